#pragma once
// A table (the file's ACAD_TABLE): a block reference whose anonymous block
// ("*T<n>") holds the table's grid lines and cell texts, so that readers
// that know no tables draw it, and the table's own model: its style, rows
// and columns with their heights and widths (rows run down from the
// insertion point, the top left corner; columns along the direction),
// cell texts, merged ranges and the cell style of each cell. A table read
// from a file writes back the items of its table subclass as read, in
// their order, until it is changed.
#include "OdDbBlockReference.h"
#include <vector>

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

  // Makes the block again from the model: the grid lines without those
  // inside merged ranges, and a multi-line text in each cell that has
  // text. The table must be in a drawing and open for write.
  OdResult recomputeTableBlock(bool forceUpdate = true);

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

  OdDbObjectId m_styleId;
  OdGeVector3d m_direction{1, 0, 0};
  OdInt16 m_flow = kTtoB;
  std::vector<double> m_rowHeights, m_columnWidths;
  std::vector<OdString> m_texts, m_cellStyles;
  std::vector<OdUInt32> m_merges;   // four per range
  bool m_titleMade = false;
  // The items of the table subclass as read, while nothing changed.
  std::vector<OdInt16> m_readCodes;
  std::vector<OdString> m_readValues;
};
typedef OdSmartPtr<OdDbTable> OdDbTablePtr;
