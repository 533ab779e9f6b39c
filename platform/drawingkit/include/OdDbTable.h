#pragma once
// A table (the file's ACAD_TABLE): a block reference whose anonymous block
// ("*T<n>") holds the table's grid lines and cell texts, so that readers
// that know no tables draw it, and the table's own model: its style, rows
// and columns with their heights and widths (rows run down from the
// insertion point, the top left corner; columns along the direction),
// cell texts, merged ranges and the cell style of each cell. A table read
// from a file writes back the items of its table subclass as read, in
// their order, until it is changed.
#include "OdCmColor.h"
#include "OdDbBlockReference.h"
#include <vector>

namespace OdDb {
// A row's type by its cell style, as bits so that several are named at once.
enum RowType { kUnknownRow = 0, kDataRow = 1, kTitleRow = 2, kHeaderRow = 4, kAllRows = 7 };
// 1 top left to 9 bottom right, as the multi-line text's attachment.
enum CellAlignment {
  kTopLeft = 1, kTopCenter = 2, kTopRight = 3, kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
  kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
};
// The grid lines of a row type or a cell, as bits.
enum GridLineType {
  kInvalidGridLine = 0, kHorzTop = 1, kHorzInside = 2, kHorzBottom = 4, kVertLeft = 8, kVertInside = 16,
  kVertRight = 32, kAllGridLines = 63
};
enum CellMargin { kCellMarginTop = 1, kCellMarginLeft = 2, kCellMarginBottom = 4, kCellMarginRight = 8 };
} // namespace OdDb

class ODKIT_API OdDbTable : public OdDbBlockReference {
  KIT_RX_DECLARE(OdDbTable)
public:
  // 0 rows run down, 1 up.
  enum FlowDirection { kTtoB = 0, kBtoT = 1 };

  OdDbObjectId tableStyle() const { return m_styleId; }
  void setTableStyle(const OdDbObjectId& styleId);
  OdGeVector3d direction() const { return m_direction; }
  void setDirection(const OdGeVector3d& direction);
  FlowDirection flowDirection() const { return FlowDirection(m_flow); }
  void setFlowDirection(FlowDirection direction);

  OdUInt32 numRows() const { return OdUInt32(m_rowHeights.size()); }
  OdUInt32 numColumns() const { return OdUInt32(m_columnWidths.size()); }
  // New rows and columns take the height or width of the last one (a
  // first one 1); a new table's first row is merged across its columns,
  // as a title. Raises eInvalidInput for a count over 32767.
  void setNumRows(OdUInt32 rows);
  void setNumColumns(OdUInt32 columns);
  double rowHeight(OdUInt32 row) const;
  double columnWidth(OdUInt32 column) const;
  // Every row or column, or one; eInvalidInput (raised) for a size that
  // is not positive or an index out of range.
  void setRowHeight(double height);
  void setRowHeight(OdUInt32 row, double height);
  void setColumnWidth(double width);
  void setColumnWidth(OdUInt32 column, double width);
  double width() const;
  double height() const;

  OdString textString(OdUInt32 row, OdUInt32 column) const;
  void setTextString(OdUInt32 row, OdUInt32 column, const OdString& text);

  // Rows or columns put in before index (index = count appends) with
  // the size given, or taken out: texts, cell styles, formats and merged
  // ranges move with their cells. eInvalidInput (raised) for an index
  // out of range, a size that is not positive, or a count over 32767.
  void insertRows(OdUInt32 row, double height, OdUInt32 count = 1);
  void deleteRows(OdUInt32 row, OdUInt32 count = 1);
  void insertColumns(OdUInt32 column, double width, OdUInt32 count = 1);
  void deleteColumns(OdUInt32 column, OdUInt32 count = 1);

  // Merged ranges, rows and columns both inclusive. Merging takes out the
  // ranges the new one meets; unmerging takes out every range that meets
  // the one given. eInvalidInput (raised) for a range out of the table.
  void mergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minCol, OdUInt32 maxCol);
  void unmergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minCol, OdUInt32 maxCol);
  bool isMergedCell(OdUInt32 row, OdUInt32 column, OdUInt32* minRow = nullptr, OdUInt32* maxRow = nullptr,
                    OdUInt32* minCol = nullptr, OdUInt32* maxCol = nullptr) const;

  // A cell's style name ("_TITLE", "_HEADER", "_DATA" of the table style);
  // column -1 sets every column of the row. Empty until set: the row's
  // place then decides (first row title, second header, others data).
  OdString cellStyle(OdUInt32 row, OdUInt32 column) const;
  void setCellStyle(OdUInt32 row, int column, const OdString& name);
  // The cell style number (1 title, 2 header, 3 data) that sizes a cell.
  int cellStyleNumber(OdUInt32 row, OdUInt32 column) const;
  // The text height and text style of a cell, from the table style.
  double textHeight(OdUInt32 row, OdUInt32 column) const;
  OdDbObjectId textStyle(OdUInt32 row, OdUInt32 column) const;

  // The row type of a row by the style of its first cell.
  OdDb::RowType rowType(OdUInt32 row) const;

  // Formatting, by row type (the first of the bits given for a getter;
  // a setter sets every row type named and drops those cells' own value)
  // or by cell. What is not set follows the table style. Getters and
  // setters raise eInvalidInput for no row type or no grid line, and
  // eInvalidIndex for a cell out of the table.
  OdDb::CellAlignment alignment(OdDb::RowType rowType) const;
  void setAlignment(OdDb::CellAlignment alignment, int rowTypes);
  OdDb::CellAlignment alignment(OdUInt32 row, OdUInt32 column) const;
  void setAlignment(OdUInt32 row, OdUInt32 column, OdDb::CellAlignment alignment);
  OdCmColor backgroundColor(OdDb::RowType rowType) const;
  void setBackgroundColor(const OdCmColor& color, int rowTypes);
  OdCmColor backgroundColor(OdUInt32 row, OdUInt32 column) const;
  void setBackgroundColor(OdUInt32 row, OdUInt32 column, const OdCmColor& color);
  OdCmColor contentColor(OdDb::RowType rowType) const;
  void setContentColor(const OdCmColor& color, int rowTypes);
  OdCmColor contentColor(OdUInt32 row, OdUInt32 column) const;
  void setContentColor(OdUInt32 row, OdUInt32 column, const OdCmColor& color);
  OdCmColor gridColor(OdDb::GridLineType line, OdDb::RowType rowType) const;
  void setGridColor(const OdCmColor& color, int lines, int rowTypes);
  OdCmColor gridColor(OdUInt32 row, OdUInt32 column, OdDb::GridLineType line) const;
  void setGridColor(OdUInt32 row, OdUInt32 column, int lines, const OdCmColor& color);
  OdDb::LineWeight gridLineWeight(OdDb::GridLineType line, OdDb::RowType rowType) const;
  void setGridLineWeight(OdDb::LineWeight weight, int lines, int rowTypes);
  OdDb::LineWeight gridLineWeight(OdUInt32 row, OdUInt32 column, OdDb::GridLineType line) const;
  void setGridLineWeight(OdUInt32 row, OdUInt32 column, int lines, OdDb::LineWeight weight);
  OdDb::Visibility gridVisibility(OdDb::GridLineType line, OdDb::RowType rowType) const;
  void setGridVisibility(OdDb::Visibility visible, int lines, int rowTypes);
  OdDb::Visibility gridVisibility(OdUInt32 row, OdUInt32 column, OdDb::GridLineType line) const;
  void setGridVisibility(OdUInt32 row, OdUInt32 column, int lines, OdDb::Visibility visible);
  double textHeight(OdDb::RowType rowType) const;
  void setTextHeight(double height, int rowTypes);
  void setTextHeight(OdUInt32 row, OdUInt32 column, double height);
  OdDbObjectId textStyle(OdDb::RowType rowType) const;
  void setTextStyle(const OdDbObjectId& styleId, int rowTypes);
  void setTextStyle(OdUInt32 row, OdUInt32 column, const OdDbObjectId& styleId);
  // The whole table's cell margins, and one margin of a cell.
  double horzCellMargin() const;
  void setHorzCellMargin(double margin);
  double vertCellMargin() const;
  void setVertCellMargin(double margin);
  double margin(OdUInt32 row, OdUInt32 column, OdDb::CellMargin which) const;
  void setMargin(OdUInt32 row, OdUInt32 column, OdDb::CellMargin which, double margin);

  // One line of the grid or one text, in the table's block coordinates,
  // as the block and the screen draw them.
  struct GridLine {
    OdGePoint3d from, to;
    OdCmColor color;
    OdDb::LineWeight weight;
  };
  struct CellText {
    OdString text;
    OdGePoint3d location;
    double width, height;
    OdDb::CellAlignment alignment;
    OdDbObjectId style;
    OdCmColor color;
  };
  // A filled cell (or merged range): its corners and background colour.
  struct CellFill {
    OdGePoint3d corners[4];
    OdCmColor color;
  };
  void layout(std::vector<GridLine>& lines, std::vector<CellText>& texts,
              std::vector<CellFill>* fills = nullptr) const;

  // Makes the block again from the model: a solid behind each cell with
  // a background colour, the grid lines without those inside merged
  // ranges, and a multi-line text in each cell that has text. The table must be in a drawing and open for write.
  OdResult recomputeTableBlock(bool forceUpdate = true);
  // Makes a new block of the table's own and draws it: for a copy, which
  // came with the block of the table it was copied from.
  OdResult makeOwnTableBlock();

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  void subAppendedToDatabase() override;

private:
  struct Range {
    OdUInt32 minRow, maxRow, minCol, maxCol;
    bool holds(OdUInt32 r, OdUInt32 c) const { return r >= minRow && r <= maxRow && c >= minCol && c <= maxCol; }
  };
  void changed();
  void checkCell(OdUInt32 row, OdUInt32 column) const;
  size_t cellIndex(OdUInt32 row, OdUInt32 column) const { return size_t(row) * m_columnWidths.size() + column; }
  void resizeCells(OdUInt32 rows, OdUInt32 columns);
  const Range* rangeOf(OdUInt32 row, OdUInt32 column) const;
  // Formats: kFormatSize numbers each (NaN where not set), one per row
  // type (data, title, header) and one per cell, and a text style each.
  enum {
    kAlign = 0, kBack = 1, kContent = 2, kGridColor = 3, kGridWeight = 9, kGridVis = 15, kHeight = 21,
    kMargin = 22, kFormatSize = 26
  };
  static int rowTypeSlot(int rowType);
  static int gridSlot(int line);
  static int marginSlot(int which);
  double rowValue(int rowType, int field) const;
  // The row type a cell's own style stands for; it decides the cell's
  // formats where the cell has none of its own.
  OdDb::RowType cellType(OdUInt32 row, OdUInt32 column) const;
  double cellValue(OdUInt32 row, OdUInt32 column, int field) const;
  void setRowValues(int rowTypes, int field, int count, double value);
  void setCellValues(OdUInt32 row, OdUInt32 column, int field, int lines, double value);
  OdCmColor colorOf(double packed) const;
  // The cell's override groups as they are written, and the bits of the
  // cell override flag (91) that name them.
  struct FiledGroup { int code; double value; };
  OdUInt32 cellOverrides(OdUInt32 row, OdUInt32 column, std::vector<FiledGroup>& groups) const;
  // What a format field reads back as from its group (NaN: it has none).
  static double readBackOf(int field, double value);
  // Puts the cells of the old grid where map sends them (-1: a new cell).
  void remap(OdUInt32 rows, OdUInt32 columns, const std::vector<long>& rowFrom, const std::vector<long>& colFrom);

  OdDbObjectId m_styleId;
  OdGeVector3d m_direction{1, 0, 0};
  OdInt16 m_flow = kTtoB;
  std::vector<double> m_rowHeights, m_columnWidths;
  std::vector<OdString> m_texts, m_cellStyles;
  std::vector<OdUInt32> m_merges;   // four per range
  std::vector<double> m_rowFormats, m_cellFormats;
  std::vector<OdDbObjectId> m_rowTextStyles, m_cellTextStyles;
  double m_horzMargin = -1, m_vertMargin = -1;   // negative: the style's
  // The cells' own margins have no groups of the table's subclass (the
  // table's have, 40 and 41 after the cells, which files written elsewhere
  // may hold alone): files keep them all as the table's extended data of
  // TSR_TABLE_MARGINS (1040 the horizontal and 1040 the vertical margin of
  // the table, -1 where the style's holds; then for each cell with margins
  // of its own 1071 its index, row by row, 1070 the sides as the
  // OdDb::CellMargin bits and a 1040 for each side, in the bits' order).
  // A table read from a file takes them from there when first asked.
  void takeFiledMargins() const;
  OdResBufPtr filedMargins() const;
  // Files them again after a change of margins or of the grid.
  void fileMargins();
  mutable bool m_marginsFiled = false;   // not filed
  // The row types' own formats have no groups of the table's subclass
  // either (the cells' groups carry them as the cells show them): files keep
  // them as the table's extended data of TSR_TABLE_ROWS: for each row type
  // with formats of its own 1070 its slot (0 data, 1 title, 2 header), 1071
  // the fields set, as bits of their index, a 1040 for each, in the bits'
  // order, and 1000 the name of its text style (empty when the table
  // style's holds). A table read from a file takes them when first asked.
  void takeFiledRows() const;
  OdResBufPtr filedRows() const;
  // Files them again after a change of a row type's formats.
  void fileRows();
  mutable bool m_rowsFiled = false;   // not filed
  // The cells' own styles (SetCellType) have no groups either: files keep
  // them as the table's extended data of TSR_TABLE_CELLS, for each run of
  // cells (row by row) with one style of their own 1071 the index of the
  // first, 1071 their number and 1000 the name.
  void takeFiledCells() const;
  OdResBufPtr filedCells() const;
  void fileCells();
  mutable bool m_cellsFiled = false;   // not filed
  // The cells' groups carry four edges of a cell, palette colours and what
  // a cell shows (its own formats and its row type's alike). What the model
  // holds beyond them goes to the table's extended data of
  // TSR_TABLE_FORMATS: 1070 1 (the layout), then for each cell with formats
  // of its own 1071 its index, row by row, 1071 the fields it has, as bits
  // of their index (bit 26: the text style its group 7 names is its own),
  // and a 1040 for each field in the bits' order. They are filed while
  // any cell or row type has formats of its own.
  // The inside lines of a cell (kHorzInside, kVertInside) have no edge of
  // the cell in the groups: the edges there are the adjoining cells' own
  // top and left edges, which carry their own values and draw, so the
  // inside lines go to these data only. Read back, a field the data hold
  // takes their value where the cell's group still says what that value
  // would write (a program that knew nothing of the data may have changed
  // the group: then the group's value holds); a field the data do not hold
  // follows the row type again where its group is what the row type writes.
  // A file without these data gives each cell the formats of its groups.
  void takeFiledFormats() const;
  OdResBufPtr filedFormats() const;
  void fileFormats();
  mutable bool m_formatsFiled = false;   // not filed
  bool m_titleMade = false;
  bool m_ownBlockWanted = false;   // not filed
  // The items of the table subclass as read, while nothing changed.
  std::vector<OdInt16> m_readCodes;
  std::vector<OdString> m_readValues;
};
typedef OdSmartPtr<OdDbTable> OdDbTablePtr;
