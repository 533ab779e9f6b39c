#pragma once
// vqTable_o: a table of a document (vqTableType), over the kit's OdDbTable; the
// common entity members are the entity layer's. Every change makes the
// table's block again, which other readers (and the screen) draw. Row and
// column indices past the table's size are refused before the kit is asked;
// getters open the table for read, so they answer on erased tables and on
// locked layers too.
#include "vqEntityImpl.h"
#include <OdDbTable.h>
#include <vqTable_d.h>

class vqTable_o : public vqEntityImpl<vqTable, vqTable_d, OdDbTable>
{
public:
  vqTable_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqTable_o(vqObject* parent, OdSmartPtr<OdDbTable> const& entity);

  // The table's style as its API object; a style that is gone or is no
  // record of the drawing (a temporary one) is refused.
  int get_TableStyle(vqTableStyle** style) override;
  int put_TableStyle(vqTableStyle* style) override;
  int GetNormal(vqMathVector** normal) override;
  int SetNormal(vqMathVector* normal) override;
  int GetText(long row, long column, QString* text) override;
  int SetText(long row, long column, QString const& text) override;
  int DeleteColumn(long index, bool* done) override;
  int DeleteRow(long index, bool* done) override;
  int TotalColumnCount(long* count) override;
  int TotalRowCount(long* count) override;
  int InsertColumn(long index, double width, bool* done) override;
  int InsertRow(long index, double height, bool* done) override;
  int GetRowHeight(long row, double* height) override;
  int SetRowHeight(double height) override;
  int SetRowHeightAt(long row, double height) override;
  int GetColumnWidth(long column, double* width) override;
  int SetColumnWidth(double width) override;
  int SetColumnWidthAt(long column, double width) override;
  // Cells joined by ", ", a title row's first cell alone, two empty lines
  // at the end, UTF-8; a cell that would break the layout is quoted. The
  // file is written aside and renamed over a regular file only.
  int SaveAsCSVFile(QString const& fileName, bool* done) override;
  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int get_Direction(vqTableDirection_e* direction) override;
  // The table stays where it lies: the insertion point moves to the edge
  // the rows now start from.
  int put_Direction(vqTableDirection_e direction) override;
  int GetCellType(long row, long column, vqTableCellType_e* type) override;
  // A negative row or column stands for every one.
  int SetCellType(long row, long column, vqTableCellType_e type) override;
  int MergeCells(long minRow, long maxRow, long minColumn, long maxColumn) override;
  int UnmergeCells(long minRow, long maxRow, long minColumn, long maxColumn) override;

  int GetAlignment(vqTableCellType_e type, vqTableCellAlignment_e* alignment) override;
  int SetAlignment(vqTableCellType_e type, vqTableCellAlignment_e alignment) override;
  int GetCellAlignment(long row, long column, vqTableCellAlignment_e* alignment) override;
  int SetCellAlignment(long row, long column, vqTableCellAlignment_e alignment) override;
  int GetBackgroundColor(vqTableCellType_e type, vqColor** color) override;
  int SetBackgroundColor(vqTableCellType_e type, vqColor* color) override;
  int GetCellBackgroundColor(long row, long column, vqColor** color) override;
  int SetCellBackgroundColor(long row, long column, vqColor* color) override;
  int GetBordersColor(vqTableCellType_e type, vqTableBordersLineType_e line, vqColor** color) override;
  int SetBordersColor(vqTableCellType_e type, vqTableBordersLineType_e line, vqColor* color) override;
  int GetCellBordersColor(long row, long column, vqTableBordersLineType_e line, vqColor** color) override;
  int SetCellBordersColor(long row, long column, vqTableBordersLineType_e line, vqColor* color) override;
  int GetBordersLineWeight(vqTableCellType_e type, vqTableBordersLineType_e line, vqLineWeight_e* weight) override;
  int SetBordersLineWeight(vqTableCellType_e type, vqTableBordersLineType_e line, vqLineWeight_e weight) override;
  int GetCellBordersLineWeight(long row, long column, vqTableBordersLineType_e line, vqLineWeight_e* weight) override;
  int SetCellBordersLineWeight(long row, long column, vqTableBordersLineType_e line, vqLineWeight_e weight) override;
  int GetBordersVisibility(vqTableCellType_e type, vqTableBordersLineType_e line, bool* visible) override;
  int SetBordersVisibility(vqTableCellType_e type, vqTableBordersLineType_e line, bool visible) override;
  int GetCellBordersVisibility(long row, long column, vqTableBordersLineType_e line, bool* visible) override;
  int SetCellBordersVisibility(long row, long column, vqTableBordersLineType_e line, bool visible) override;
  int GetHorizontalMargin(double* margin) override;
  int SetHorizontalMargin(double margin) override;
  int GetCellHorizontalMargin(long row, long column, double* margin) override;
  int SetCellHorizontalMargin(long row, long column, double margin) override;
  int GetVerticalMargin(double* margin) override;
  int SetVerticalMargin(double margin) override;
  int GetCellVerticalMargin(long row, long column, double* margin) override;
  int SetCellVerticalMargin(long row, long column, double margin) override;
  int GetTextColor(vqTableCellType_e type, vqColor** color) override;
  int SetTextColor(vqTableCellType_e type, vqColor* color) override;
  int GetCellTextColor(long row, long column, vqColor** color) override;
  int SetCellTextColor(long row, long column, vqColor* color) override;
  int GetTextHeight(vqTableCellType_e type, double* height) override;
  int SetTextHeight(vqTableCellType_e type, double height) override;
  int GetCellTextHeight(long row, long column, double* height) override;
  int SetCellTextHeight(long row, long column, double height) override;
  int GetTextStyle(vqTableCellType_e type, QString* style) override;
  int SetTextStyle(vqTableCellType_e type, QString const& style) override;
  int GetCellTextStyle(long row, long column, QString* style) override;
  int SetCellTextStyle(long row, long column, QString const& style) override;

  // The kit's row type of a cell type (0 for none), and whether a border
  // value is one of the eleven accepted.
  static int RowTypeOf(long cellType);
  static bool IsBorderLineType(long lineType);

private:
  OdDbTablePtr table(bool forWrite = false);
  // Lets the change act on the table opened for write and makes its block
  // again; false when it does not open or the change refuses.
  template <class Change> int changeTable(Change act);
  // One value of a cell the table holds, read by read (with zeroFirst the
  // output is cleared once the arguments pass; with forWrite the table is
  // opened as the formats open it); 0 for any other.
  template <class T, class Read>
  int readCell(long row, long column, T* out, Read read, bool zeroFirst = false, bool forWrite = false);
  // Changes a cell the table holds (apply gets the table and the cell's
  // row and column); 0 for any other.
  template <class Change> int changeCell(long row, long column, Change apply);
  // The cell is in the table.
  static bool holds(const OdDbTable& t, long row, long column);
  int styleIdByName(const OdDbTable& t, QString const& name, OdDbObjectId& id);
};
