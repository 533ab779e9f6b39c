/*
 * Keeps a table as a grid model: row heights, column widths and row-major cell arrays of texts,
 * style names and formats, where an unset value defers to the row type and often to the table
 * style. Setters change the model and drop the groups kept from a DXF read, which are otherwise
 * written back as they came. layout turns the model into lines, fills and texts, and
 * recomputeTableBlock draws them into the referenced block. Formats that DXF groups cannot hold
 * also go into extended data, which the takeFiled methods read at first use and the file methods
 * rewrite; an edit must take before it files.
 */
#include "OdDbTable.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"
#include "OdDbLine.h"
#include "OdDbMText.h"
#include "OdDbSolid.h"
#include "OdCmEntityColor.h"
#include "OdDbObjectIterator.h"
#include "OdDbSymbolTableIterator.h"
#include "OdDbTableStyle.h"
#include "OdDbTextStyleTable.h"
#include "OdDbSymbolTableRecord.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdDbStructure.h"
#include "OdDbRegAppTable.h"
#include "OdResBuf.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbTable, OdDbBlockReference, KIT_RX_CREATOR(OdDbTable), L"ACAD_TABLE", L"ObjectDBX Classes")

namespace {
// Limit on the row count and on the column count. The count setters refuse more, and dxfInFields
// cuts what it reads down to it.
const OdUInt32 kMaxCount = 32767;
} // namespace

// Setters run this before they touch the model. While groups kept from a DXF read remain,
// dxfOutFields writes those and ignores the model, so an edit that skipped this call would be
// missing from the next DXF output. The drawn block is not touched; it shows the edit after
// recomputeTableBlock.
void OdDbTable::changed()
{
  assertWriteEnabled();
  m_readCodes.clear();
  m_readValues.clear();
}

// Throws before an index is formed. In the row-major arrays a column past the end would name a
// cell of the next row: with 3 columns, row 0 column 3 would land on row 1 column 0.
void OdDbTable::checkCell(OdUInt32 row, OdUInt32 column) const
{
  if (row >= numRows() || column >= numColumns())
    throw OdError(eInvalidIndex);
}

void OdDbTable::setTableStyle(const OdDbObjectId& styleId)
{
  changed();
  m_styleId = styleId;
}

// Stores a unit vector and turns the block reference to match. The angle comes from x and y alone,
// so (0, 2, 0) is kept as (0, 1, 0) with a rotation of a quarter turn. A vector shorter than 1e-12
// has no usable direction and is refused before anything changes.
void OdDbTable::setDirection(const OdGeVector3d& direction)
{
  if (direction.length() < 1e-12)
    throw OdError(eInvalidInput);
  changed();
  m_direction = direction.normal();
  setRotation(std::atan2(m_direction.y, m_direction.x));
}

// Stored as 0 or 1, the numbers DXF group 70 uses; a value other than kBtoT counts as running
// down.
void OdDbTable::setFlowDirection(FlowDirection direction)
{
  changed();
  m_flow = OdInt16(direction == kBtoT ? 1 : 0);
}

// Rebuilds the cell arrays for a new grid. rowFrom and colFrom give, for a new row or column, the
// old one it comes from, or -1 for a fresh one whose cells start empty and unset. One row put
// before row 1 of a 3-row table is {0, -1, 1, 2}. The old column count is read from numColumns, so
// callers change m_rowHeights and m_columnWidths only after this returns.
void OdDbTable::remap(OdUInt32 rows, OdUInt32 columns, const std::vector<long>& rowFrom,
                      const std::vector<long>& colFrom)
{
  // Data still waiting in extended data are keyed by old cell numbers. They have to be taken in
  // before cells move, or they would land on the wrong cells.
  takeFiledMargins();
  takeFiledCells();
  takeFiledFormats();
  const OdUInt32 oldColumns = numColumns();
  const size_t n = size_t(rows) * columns;
  std::vector<OdString> texts(n), styles(n);
  std::vector<double> formats(n * kFormatSize, std::nan(""));
  std::vector<OdDbObjectId> textStyles(n);
  const bool hadFormats = m_cellFormats.size() == m_texts.size() * kFormatSize;
  for (OdUInt32 r = 0; r < rows; ++r)
    for (OdUInt32 c = 0; c < columns; ++c) {
      if (rowFrom[r] < 0 || colFrom[c] < 0)
        continue;
      // Row-major on both sides: with 4 old columns, old row 2 column 1 is entry 9.
      const size_t to = size_t(r) * columns + c, from = size_t(rowFrom[r]) * oldColumns + size_t(colFrom[c]);
      texts[to] = m_texts[from];
      styles[to] = m_cellStyles[from];
      if (hadFormats) {
        std::copy(m_cellFormats.begin() + long(from * kFormatSize), m_cellFormats.begin() + long((from + 1) * kFormatSize),
                  formats.begin() + long(to * kFormatSize));
        textStyles[to] = m_cellTextStyles[from];
      }
    }
  m_texts.swap(texts);
  m_cellStyles.swap(styles);
  m_cellFormats.swap(formats);
  m_cellTextStyles.swap(textStyles);
  // A range keeps the cells that stay, spread over the ones put in between;
  // those left with one cell go.
  auto mapped = [](const std::vector<long>& from, OdUInt32 lo, OdUInt32 hi, OdUInt32& newLo, OdUInt32& newHi) {
    // Finds the first and last new index whose old index lay in lo..hi. With 2 rows put before row
    // 2, from is {0, 1, -1, -1, 2, 3} and the range 1..3 becomes 1..5, taking in the fresh rows
    // between. False means that nothing of the range is left.
    bool any = false;
    for (size_t i = 0; i < from.size(); ++i)
      if (from[i] >= long(lo) && from[i] <= long(hi)) {
        if (!any)
          newLo = OdUInt32(i);
        newHi = OdUInt32(i);
        any = true;
      }
    return any;
  };
  std::vector<OdUInt32> kept;
  for (size_t i = 0; i + 3 < m_merges.size(); i += 4) {
    OdUInt32 r0 = 0, r1 = 0, c0 = 0, c1 = 0;
    if (!mapped(rowFrom, m_merges[i], m_merges[i + 1], r0, r1) || !mapped(colFrom, m_merges[i + 2], m_merges[i + 3], c0, c1))
      continue;
    if (r0 == r1 && c0 == c1)
      continue;
    kept.insert(kept.end(), {r0, r1, c0, c1});
  }
  m_merges.swap(kept);
  // The cells' own margins, styles and formats go with their cells.
  fileMargins();
  fileCells();
  fileFormats();
}

// Keeps the cells that fit the new size where they are, drops the rest and starts added ones
// empty. numRows and numColumns must still give the old size here, so callers swap in new heights
// or widths afterwards.
void OdDbTable::resizeCells(OdUInt32 rows, OdUInt32 columns)
{
  std::vector<long> rowFrom(rows), colFrom(columns);
  for (OdUInt32 r = 0; r < rows; ++r)
    rowFrom[r] = r < numRows() ? long(r) : -1;
  for (OdUInt32 c = 0; c < columns; ++c)
    colFrom[c] = c < numColumns() ? long(c) : -1;
  remap(rows, columns, rowFrom, colFrom);
}

// New rows go before the given row, and a row equal to the row count appends. For 3 rows, row 1
// and count 2, rowFrom is {0, -1, -1, 1, 2}.
void OdDbTable::insertRows(OdUInt32 row, double height, OdUInt32 count)
{
  // Written as !(height > 0) so that NaN, for which the comparison is false, is refused too.
  if (row > numRows() || !(height > 0) || !std::isfinite(height) || count == 0 || numRows() + count > kMaxCount)
    throw OdError(eInvalidInput);
  changed();
  const OdUInt32 rows = numRows() + count;
  std::vector<long> rowFrom(rows), colFrom(numColumns());
  for (OdUInt32 r = 0; r < rows; ++r)
    rowFrom[r] = r < row ? long(r) : r < row + count ? -1 : long(r - count);
  for (OdUInt32 c = 0; c < numColumns(); ++c)
    colFrom[c] = long(c);
  // New rows take the style of the row they are put before (of the one
  // above at the end).
  const OdString style = numRows() == 0 ? OdString() : cellStyle(std::min(row, numRows() - 1), 0);
  // Row numbers mean the new grid from here on, which is why the style was read first. It is the
  // style of that row's first cell, and the new rows get it in every column.
  remap(rows, numColumns(), rowFrom, colFrom);
  m_rowHeights.insert(m_rowHeights.begin() + long(row), count, height);
  for (OdUInt32 r = row; r < row + count; ++r)
    for (OdUInt32 c = 0; c < numColumns(); ++c)
      m_cellStyles[cellIndex(r, c)] = style;
  // remap filed the styles before the new rows had theirs, so they are filed once more.
  fileCells();
}

// rowFrom skips the deleted rows: taking row 1 out of 4 gives {0, 2, 3}. Merged ranges shrink with
// their rows in remap. Deleting the whole table's rows is allowed and leaves a table without rows.
void OdDbTable::deleteRows(OdUInt32 row, OdUInt32 count)
{
  // count is compared with the rows left from row onwards; the subtraction cannot wrap, because
  // row was found to be below numRows just before.
  if (count == 0 || row >= numRows() || count > numRows() - row)
    throw OdError(eInvalidInput);
  changed();
  const OdUInt32 rows = numRows() - count;
  std::vector<long> rowFrom(rows), colFrom(numColumns());
  for (OdUInt32 r = 0; r < rows; ++r)
    rowFrom[r] = r < row ? long(r) : long(r + count);
  for (OdUInt32 c = 0; c < numColumns(); ++c)
    colFrom[c] = long(c);
  remap(rows, numColumns(), rowFrom, colFrom);
  m_rowHeights.erase(m_rowHeights.begin() + long(row), m_rowHeights.begin() + long(row + count));
}

// Works like insertRows turned on its side, except that the style is looked up row by row: a new
// cell takes the style of its neighbour in the column it is put before, or in the last column when
// appending.
void OdDbTable::insertColumns(OdUInt32 column, double width, OdUInt32 count)
{
  if (column > numColumns() || !(width > 0) || !std::isfinite(width) || count == 0 ||
      numColumns() + count > kMaxCount)
    throw OdError(eInvalidInput);
  changed();
  const OdUInt32 columns = numColumns() + count;
  std::vector<long> rowFrom(numRows()), colFrom(columns);
  for (OdUInt32 r = 0; r < numRows(); ++r)
    rowFrom[r] = long(r);
  for (OdUInt32 c = 0; c < columns; ++c)
    colFrom[c] = c < column ? long(c) : c < column + count ? -1 : long(c - count);
  // Collected before remap, after which the old column numbers no longer hold. With no columns yet
  // there is no neighbour, and the names stay empty.
  std::vector<OdString> styles(numRows());
  for (OdUInt32 r = 0; r < numRows() && numColumns() > 0; ++r)
    styles[r] = cellStyle(r, std::min(column, numColumns() - 1));
  remap(numRows(), columns, rowFrom, colFrom);
  // cellIndex counts with the new number of columns once the widths are in, so the styles of the
  // new cells can be set only after this.
  m_columnWidths.insert(m_columnWidths.begin() + long(column), count, width);
  for (OdUInt32 r = 0; r < numRows(); ++r)
    for (OdUInt32 c = column; c < column + count; ++c)
      m_cellStyles[cellIndex(r, c)] = styles[r];
  fileCells();
}

// colFrom jumps over the deleted columns: 2 columns at column 1 out of 5 give {0, 3, 4}. The
// widths go last, as remap reads the old column count.
void OdDbTable::deleteColumns(OdUInt32 column, OdUInt32 count)
{
  if (count == 0 || column >= numColumns() || count > numColumns() - column)
    throw OdError(eInvalidInput);
  changed();
  const OdUInt32 columns = numColumns() - count;
  std::vector<long> rowFrom(numRows()), colFrom(columns);
  for (OdUInt32 r = 0; r < numRows(); ++r)
    rowFrom[r] = long(r);
  for (OdUInt32 c = 0; c < columns; ++c)
    colFrom[c] = c < column ? long(c) : long(c + count);
  remap(numRows(), columns, rowFrom, colFrom);
  m_columnWidths.erase(m_columnWidths.begin() + long(column), m_columnWidths.begin() + long(column + count));
}

// Added rows take the height of the last one, or 1.0 if there is none: {1, 2} grown to 4 rows
// becomes {1, 2, 2, 2}. Shrinking drops cells from the bottom. Once the table has a row and more
// than one column, row 0 is merged into a title; m_titleMade stops that from happening a second
// time, even after the range has been unmerged.
void OdDbTable::setNumRows(OdUInt32 rows)
{
  if (rows > kMaxCount)
    throw OdError(eInvalidInput);
  changed();
  const OdUInt32 columns = numColumns();
  std::vector<double> heights = m_rowHeights;
  heights.resize(rows, m_rowHeights.empty() ? 1.0 : m_rowHeights.back());
  // The cells follow the row count before the heights do.
  resizeCells(rows, columns);
  m_rowHeights.swap(heights);
  if (!m_titleMade && rows > 0 && columns > 1) {
    m_merges.insert(m_merges.end(), {0, 0, 0, columns - 1});
    m_titleMade = true;
  }
}

// Mirrors setNumRows, title merge included, so whichever count is set last makes the title range.
// Later growth does not widen it: made at 3 columns and grown to 5, the title still spans columns
// 0 to 2.
void OdDbTable::setNumColumns(OdUInt32 columns)
{
  if (columns > kMaxCount)
    throw OdError(eInvalidInput);
  changed();
  const OdUInt32 rows = numRows();
  std::vector<double> widths = m_columnWidths;
  widths.resize(columns, m_columnWidths.empty() ? 1.0 : m_columnWidths.back());
  resizeCells(rows, columns);
  m_columnWidths.swap(widths);
  if (!m_titleMade && rows > 0 && columns > 1) {
    m_merges.insert(m_merges.end(), {0, 0, 0, columns - 1});
    m_titleMade = true;
  }
}

double OdDbTable::rowHeight(OdUInt32 row) const
{
  if (row >= numRows())
    throw OdError(eInvalidIndex);
  return m_rowHeights[row];
}

double OdDbTable::columnWidth(OdUInt32 column) const
{
  if (column >= numColumns())
    throw OdError(eInvalidIndex);
  return m_columnWidths[column];
}

// Reaches the rows that exist now. A table without rows keeps nothing of the value, and setNumRows
// would then start at 1.0.
void OdDbTable::setRowHeight(double height)
{
  if (!(height > 0) || !std::isfinite(height))
    throw OdError(eInvalidInput);
  changed();
  std::fill(m_rowHeights.begin(), m_rowHeights.end(), height);
}

void OdDbTable::setRowHeight(OdUInt32 row, double height)
{
  if (!(height > 0) || !std::isfinite(height) || row >= numRows())
    throw OdError(eInvalidInput);
  changed();
  m_rowHeights[row] = height;
}

void OdDbTable::setColumnWidth(double width)
{
  if (!(width > 0) || !std::isfinite(width))
    throw OdError(eInvalidInput);
  changed();
  std::fill(m_columnWidths.begin(), m_columnWidths.end(), width);
}

void OdDbTable::setColumnWidth(OdUInt32 column, double width)
{
  if (!(width > 0) || !std::isfinite(width) || column >= numColumns())
    throw OdError(eInvalidInput);
  changed();
  m_columnWidths[column] = width;
}

// Sum in the table's own units, before the block transform places it; 0 without columns.
double OdDbTable::width() const
{
  double w = 0;
  for (double c : m_columnWidths)
    w += c;
  return w;
}

double OdDbTable::height() const
{
  double h = 0;
  for (double r : m_rowHeights)
    h += r;
  return h;
}

// Texts come with the table's fields and not from extended data, so nothing has to be taken in
// first. A cell covered by a merged range still returns its own text, though layout shows that of
// the range's first cell.
OdString OdDbTable::textString(OdUInt32 row, OdUInt32 column) const
{
  checkCell(row, column);
  return m_texts[cellIndex(row, column)];
}

void OdDbTable::setTextString(OdUInt32 row, OdUInt32 column, const OdString& text)
{
  checkCell(row, column);
  changed();
  m_texts[cellIndex(row, column)] = text;
}

// m_merges holds four numbers per range: first row, last row, first column, last column. The cast
// reads them in place as a Range, whose members must keep that order. The pointer leads into the
// vector, so it is good until m_merges next changes. In an unchanged list one range gives one
// pointer, which layout uses to see whether two cells share a range.
const OdDbTable::Range* OdDbTable::rangeOf(OdUInt32 row, OdUInt32 column) const
{
  for (size_t i = 0; i + 3 < m_merges.size(); i += 4) {
    const Range* r = reinterpret_cast<const Range*>(&m_merges[i]);
    if (r->holds(row, column))
      return r;
  }
  return nullptr;
}

// Ranges that meet the new one are taken out first, so it overlaps none. A request for a single
// cell stores nothing and just ends the range that covered it.
void OdDbTable::mergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minCol, OdUInt32 maxCol)
{
  if (minRow > maxRow || minCol > maxCol || maxRow >= numRows() || maxCol >= numColumns())
    throw OdError(eInvalidInput);
  unmergeCells(minRow, maxRow, minCol, maxCol);
  if (minRow != maxRow || minCol != maxCol)
    m_merges.insert(m_merges.end(), {minRow, maxRow, minCol, maxCol});
}

// A range that shares even one cell with the area is removed entirely, not cut back: unmerging row
// 1, column 1 ends a range of rows 0 to 2 and columns 0 to 3.
void OdDbTable::unmergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minCol, OdUInt32 maxCol)
{
  if (minRow > maxRow || minCol > maxCol || maxRow >= numRows() || maxCol >= numColumns())
    throw OdError(eInvalidInput);
  changed();
  std::vector<OdUInt32> kept;
  for (size_t i = 0; i + 3 < m_merges.size(); i += 4) {
    // Two spans meet when each starts no later than the other ends, and here both the rows and the
    // columns have to meet.
    const bool meets = m_merges[i] <= maxRow && m_merges[i + 1] >= minRow && m_merges[i + 2] <= maxCol &&
                       m_merges[i + 3] >= minCol;
    if (!meets)
      kept.insert(kept.end(), m_merges.begin() + long(i), m_merges.begin() + long(i) + 4);
  }
  m_merges.swap(kept);
}

// The four out parameters are optional and stay untouched when the cell is in no range. The
// indices are not checked against the grid.
bool OdDbTable::isMergedCell(OdUInt32 row, OdUInt32 column, OdUInt32* minRow, OdUInt32* maxRow, OdUInt32* minCol,
                             OdUInt32* maxCol) const
{
  const Range* r = rangeOf(row, column);
  if (!r)
    return false;
  if (minRow) *minRow = r->minRow;
  if (maxRow) *maxRow = r->maxRow;
  if (minCol) *minCol = r->minCol;
  if (maxCol) *maxCol = r->maxCol;
  return true;
}

// Gives the name as stored, which may be empty; cellStyleNumber turns it into a kind. After a DXF
// read the names wait in extended data until a first use such as this one takes them in.
OdString OdDbTable::cellStyle(OdUInt32 row, OdUInt32 column) const
{
  checkCell(row, column);
  takeFiledCells();
  return m_cellStyles[cellIndex(row, column)];
}

// A column of -1 names the whole row. The name decides the cell's type and so the row format it
// inherits, which is why pending formats are taken in first, while the cells still have the styles
// they were filed with.
void OdDbTable::setCellStyle(OdUInt32 row, int column, const OdString& name)
{
  if (row >= numRows() || column < -1 || (column >= 0 && OdUInt32(column) >= numColumns()))
    throw OdError(eInvalidIndex);
  changed();
  takeFiledCells();
  takeFiledFormats();
  for (OdUInt32 c = column < 0 ? 0 : OdUInt32(column); c < numColumns(); ++c) {
    m_cellStyles[cellIndex(row, c)] = name;
    if (column >= 0)
      break;
  }
  fileCells();
}

// A name that gives no number leaves the choice to the row's position: row 0 is title, row 1
// header, the rest data. A row inserted above can therefore change the type of such cells: an old
// row 1 pushed to row 2 turns from header into data.
int OdDbTable::cellStyleNumber(OdUInt32 row, OdUInt32 column) const
{
  const int n = OdDbTableStyle::cellStyleNumber(cellStyle(row, column));
  if (n != 0)
    return n;
  return row == 0 ? OdDbTableStyle::kTitle : row == 1 ? OdDbTableStyle::kHeader : OdDbTableStyle::kData;
}

// The row is judged by its first cell alone. Cells further right may be of another type, which
// cellType tells.
OdDb::RowType OdDbTable::rowType(OdUInt32 row) const
{
  if (row >= numRows() || numColumns() == 0)
    throw OdError(eInvalidIndex);
  switch (cellStyleNumber(row, 0)) {
  case OdDbTableStyle::kTitle: return OdDb::kTitleRow;
  case OdDbTableStyle::kHeader: return OdDb::kHeaderRow;
  default: return OdDb::kDataRow;
  }
}

namespace {
// Table styles number their kinds apart from the row type flags. A value that is neither title nor
// header counts as data.
int styleNumberOf(int rowType)
{
  return rowType == OdDb::kTitleRow ? OdDbTableStyle::kTitle
         : rowType == OdDb::kHeaderRow ? OdDbTableStyle::kHeader
                                       : OdDbTableStyle::kData;
}
// A getter may be handed several row types at once; this picks the one it answers for, in the
// order data, title, header. Title and header together give title, and a mask with none of the
// three throws.
int firstRowType(int rowTypes)
{
  for (int t : {OdDb::kDataRow, OdDb::kTitleRow, OdDb::kHeaderRow})
    if (rowTypes & t)
      return t;
  throw OdError(eInvalidInput);
}
} // namespace

// This slot orders m_rowFormats and m_rowTextStyles and is also written into extended data, so
// another order would swap the formats of drawings already saved.
int OdDbTable::rowTypeSlot(int rowType)
{
  return rowType == OdDb::kDataRow ? 0 : rowType == OdDb::kTitleRow ? 1 : 2;
}

// Turns a grid line flag into its offset from kGridColor, kGridWeight or kGridVis. With several
// flags the lowest wins: 0x24 has bits 2 and 5 set and gives 2.
int OdDbTable::gridSlot(int line)
{
  for (int i = 0; i < 6; ++i)
    if (line & (1 << i))
      return i;
  throw OdError(eInvalidInput);
}

// Offset from kMargin. The sides are flags, and a combination of them matches no case and throws.
int OdDbTable::marginSlot(int which)
{
  switch (which) {
  case OdDb::kCellMarginTop: return 0;
  case OdDb::kCellMarginLeft: return 1;
  case OdDb::kCellMarginBottom: return 2;
  case OdDb::kCellMarginRight: return 3;
  default: throw OdError(eInvalidInput);
  }
}

// NaN tells the caller that the row type has no value, so that it can go on to the table style or
// a built-in value.
double OdDbTable::rowValue(int rowType, int field) const
{
  takeFiledRows();
  const size_t i = size_t(rowTypeSlot(firstRowType(rowType))) * kFormatSize + size_t(field);
  return i < m_rowFormats.size() ? m_rowFormats[i] : std::nan("");
}

// The cell's own value comes first, then that of its row type, and NaN is left when neither is
// set. NaN has to mean unset because 0 is a real value here, as for a visible grid line.
double OdDbTable::cellValue(OdUInt32 row, OdUInt32 column, int field) const
{
  checkCell(row, column);
  takeFiledFormats();
  const size_t i = cellIndex(row, column) * kFormatSize + size_t(field);
  const double v = i < m_cellFormats.size() ? m_cellFormats[i] : std::nan("");
  return std::isnan(v) ? rowValue(cellType(row, column), field) : v;
}

OdDb::RowType OdDbTable::cellType(OdUInt32 row, OdUInt32 column) const
{
  switch (cellStyleNumber(row, column)) {
  case OdDbTableStyle::kTitle: return OdDb::kTitleRow;
  case OdDbTableStyle::kHeader: return OdDb::kHeaderRow;
  default: return OdDb::kDataRow;
  }
}

// Every grid line named takes the value; a row type's value replaces that
// of its rows' cells.
void OdDbTable::setRowValues(int rowTypes, int field, int lines, double value)
{
  if ((rowTypes & OdDb::kAllRows) == 0 || (lines != 0 && (lines & OdDb::kAllGridLines) == 0))
    throw OdError(eInvalidInput);
  changed();
  // Both reads must come before the writes. Done later, they would replace m_rowFormats as a whole
  // and weigh the new cell values against old filed ones.
  takeFiledRows();
  takeFiledFormats();
  // The arrays come into being with the first value set, filled with NaN. Until then a missing
  // array reads as unset.
  if (m_rowFormats.size() != 3 * kFormatSize)
    m_rowFormats.assign(3 * kFormatSize, std::nan(""));
  if (m_cellFormats.size() != m_texts.size() * kFormatSize)
    m_cellFormats.assign(m_texts.size() * kFormatSize, std::nan(""));
  for (int t : {OdDb::kDataRow, OdDb::kTitleRow, OdDb::kHeaderRow}) {
    if (!(rowTypes & t))
      continue;
    for (int k = 0; k < (lines ? 6 : 1); ++k) {
      if (lines && !(lines & (1 << k)))
        continue;
      m_rowFormats[size_t(rowTypeSlot(t)) * kFormatSize + size_t(field + k)] = value;
      // Cells of this type lose their own value; cellValue looks at the cell first, so it would go
      // on hiding the new one. The type is asked cell by cell because the cells of one row may
      // differ in style.
      for (OdUInt32 r = 0; r < numRows(); ++r)
        for (OdUInt32 c = 0; c < numColumns(); ++c)
          if (cellType(r, c) == t)
            m_cellFormats[cellIndex(r, c) * kFormatSize + size_t(field + k)] = std::nan("");
    }
  }
  fileRows();
  fileFormats();
}

// Overrides values of one cell. A neighbour with its own setting for a shared edge keeps it, and
// layout decides which of the two is drawn.
void OdDbTable::setCellValues(OdUInt32 row, OdUInt32 column, int field, int lines, double value)
{
  checkCell(row, column);
  if (lines != 0 && (lines & OdDb::kAllGridLines) == 0)
    throw OdError(eInvalidInput);
  changed();
  takeFiledFormats();
  if (m_cellFormats.size() != m_texts.size() * kFormatSize)
    m_cellFormats.assign(m_texts.size() * kFormatSize, std::nan(""));
  for (int k = 0; k < (lines ? 6 : 1); ++k)
    if (!lines || (lines & (1 << k)))
      m_cellFormats[cellIndex(row, column) * kFormatSize + size_t(field + k)] = value;
  fileFormats();
}

// Colours are kept as their packed 32-bit number in a double, which holds it exactly, so they fit
// the same arrays as heights and weights.
OdCmColor OdDbTable::colorOf(double packed) const
{
  OdCmColor color;
  color.setColor(OdUInt32(packed));
  return color;
}

// Asks the row type, then the table style, and without a style falls back to 5, middle centre. A
// number from the style outside 1 to 9 becomes 1, top left.
OdDb::CellAlignment OdDbTable::alignment(OdDb::RowType rowType) const
{
  const double v = rowValue(rowType, kAlign);
  if (!std::isnan(v))
    return OdDb::CellAlignment(int(v));
  OdDbTableStylePtr style = OdDbTableStyle::cast(m_styleId.openObject().get());
  const int a = style.isNull() ? 5 : style->alignment(styleNumberOf(firstRowType(rowType)));
  return OdDb::CellAlignment(a >= 1 && a <= 9 ? a : 1);
}

void OdDbTable::setAlignment(OdDb::CellAlignment alignment, int rowTypes)
{
  if (alignment < OdDb::kTopLeft || alignment > OdDb::kBottomRight)
    throw OdError(eInvalidInput);
  setRowValues(rowTypes, kAlign, 0, alignment);
}

// cellValue has already tried the row type, so NaN here means that the style or the built-in value
// decides, and the row type getter knows how to ask for those. The other cell getters that end in
// a row type getter work the same way.
OdDb::CellAlignment OdDbTable::alignment(OdUInt32 row, OdUInt32 column) const
{
  const double v = cellValue(row, column, kAlign);
  return std::isnan(v) ? alignment(cellType(row, column)) : OdDb::CellAlignment(int(v));
}

void OdDbTable::setAlignment(OdUInt32 row, OdUInt32 column, OdDb::CellAlignment alignment)
{
  if (alignment < OdDb::kTopLeft || alignment > OdDb::kBottomRight)
    throw OdError(eInvalidInput);
  setCellValues(row, column, kAlign, 0, alignment);
}

// No fill is returned as a colour of kind kNone, which layout passes over. The style is asked for
// its fill by row type flag, but for alignment and text height by style number.
OdCmColor OdDbTable::backgroundColor(OdDb::RowType rowType) const
{
  const double v = rowValue(rowType, kBack);
  if (!std::isnan(v))
    return colorOf(v);
  // Unset, the style's fill of the row kind when it fills.
  OdDbTableStylePtr style = OdDbTableStyle::cast(m_styleId.openObject().get());
  const int first = firstRowType(rowType);
  if (style.isNull() || style->isBackgroundColorNone(first))
    return OdCmColor(OdCmColor::kNone);
  return style->backgroundColor(first);
}

// A colour of kind kNone is stored like another one and means explicitly no fill. That differs
// from unset, where the style's fill still shows.
void OdDbTable::setBackgroundColor(const OdCmColor& color, int rowTypes)
{
  setRowValues(rowTypes, kBack, 0, double(color.color()));
}

OdCmColor OdDbTable::backgroundColor(OdUInt32 row, OdUInt32 column) const
{
  const double v = cellValue(row, column, kBack);
  return std::isnan(v) ? backgroundColor(cellType(row, column)) : colorOf(v);
}

void OdDbTable::setBackgroundColor(OdUInt32 row, OdUInt32 column, const OdCmColor& color)
{
  setCellValues(row, column, kBack, 0, double(color.color()));
}

// Without a value and without a table style the text is by block, so it takes the colour of the
// block reference.
OdCmColor OdDbTable::contentColor(OdDb::RowType rowType) const
{
  const double v = rowValue(rowType, kContent);
  if (!std::isnan(v))
    return colorOf(v);
  OdDbTableStylePtr style = OdDbTableStyle::cast(m_styleId.openObject().get());
  return style.isNull() ? OdCmColor::fromIndex(0) : style->color(firstRowType(rowType));
}

void OdDbTable::setContentColor(const OdCmColor& color, int rowTypes)
{
  setRowValues(rowTypes, kContent, 0, double(color.color()));
}

OdCmColor OdDbTable::contentColor(OdUInt32 row, OdUInt32 column) const
{
  const double v = cellValue(row, column, kContent);
  return std::isnan(v) ? contentColor(cellType(row, column)) : colorOf(v);
}

void OdDbTable::setContentColor(OdUInt32 row, OdUInt32 column, const OdCmColor& color)
{
  setCellValues(row, column, kContent, 0, double(color.color()));
}

// Grid lines are drawn by block and in the weight of the layer unless set.
OdCmColor OdDbTable::gridColor(OdDb::GridLineType line, OdDb::RowType rowType) const
{
  // The table style is not asked for grid lines: after the row type the answer is fixed.
  const double v = rowValue(rowType, kGridColor + gridSlot(line));
  return std::isnan(v) ? OdCmColor::fromIndex(0) : colorOf(v);
}

void OdDbTable::setGridColor(const OdCmColor& color, int lines, int rowTypes)
{
  setRowValues(rowTypes, kGridColor, lines, double(color.color()));
}

// Weighs the cell's setting and its row type's for the same line. A neighbour's setting for the
// shared edge, which layout also considers, plays no part here.
OdCmColor OdDbTable::gridColor(OdUInt32 row, OdUInt32 column, OdDb::GridLineType line) const
{
  const double v = cellValue(row, column, kGridColor + gridSlot(line));
  return std::isnan(v) ? OdCmColor::fromIndex(0) : colorOf(v);
}

void OdDbTable::setGridColor(OdUInt32 row, OdUInt32 column, int lines, const OdCmColor& color)
{
  setCellValues(row, column, kGridColor, lines, double(color.color()));
}

OdDb::LineWeight OdDbTable::gridLineWeight(OdDb::GridLineType line, OdDb::RowType rowType) const
{
  const double v = rowValue(rowType, kGridWeight + gridSlot(line));
  return std::isnan(v) ? OdDb::kLnWtByLayer : OdDb::LineWeight(int(v));
}

void OdDbTable::setGridLineWeight(OdDb::LineWeight weight, int lines, int rowTypes)
{
  setRowValues(rowTypes, kGridWeight, lines, double(weight));
}

OdDb::LineWeight OdDbTable::gridLineWeight(OdUInt32 row, OdUInt32 column, OdDb::GridLineType line) const
{
  const double v = cellValue(row, column, kGridWeight + gridSlot(line));
  return std::isnan(v) ? OdDb::kLnWtByLayer : OdDb::LineWeight(int(v));
}

void OdDbTable::setGridLineWeight(OdUInt32 row, OdUInt32 column, int lines, OdDb::LineWeight weight)
{
  setCellValues(row, column, kGridWeight, lines, double(weight));
}

// The stored number says hidden, not visible: unset and 0 both come out visible, other values
// hidden. The DXF groups have it the other way round, with 1 for visible.
OdDb::Visibility OdDbTable::gridVisibility(OdDb::GridLineType line, OdDb::RowType rowType) const
{
  const double v = rowValue(rowType, kGridVis + gridSlot(line));
  return std::isnan(v) || v == 0 ? OdDb::kVisible : OdDb::kInvisible;
}

void OdDbTable::setGridVisibility(OdDb::Visibility visible, int lines, int rowTypes)
{
  setRowValues(rowTypes, kGridVis, lines, visible == OdDb::kVisible ? 0.0 : 1.0);
}

OdDb::Visibility OdDbTable::gridVisibility(OdUInt32 row, OdUInt32 column, OdDb::GridLineType line) const
{
  const double v = cellValue(row, column, kGridVis + gridSlot(line));
  return std::isnan(v) || v == 0 ? OdDb::kVisible : OdDb::kInvisible;
}

void OdDbTable::setGridVisibility(OdUInt32 row, OdUInt32 column, int lines, OdDb::Visibility visible)
{
  setCellValues(row, column, kGridVis, lines, visible == OdDb::kVisible ? 0.0 : 1.0);
}

double OdDbTable::textHeight(OdDb::RowType rowType) const
{
  const double v = rowValue(rowType, kHeight);
  if (!std::isnan(v))
    return v;
  const int n = styleNumberOf(firstRowType(rowType));
  OdDbTableStylePtr style = OdDbTableStyle::cast(m_styleId.openObject().get());
  if (!style.isNull())
    return style->textHeight(n);
  return n == OdDbTableStyle::kTitle ? 0.25 : 0.18;
}

void OdDbTable::setTextHeight(double height, int rowTypes)
{
  if (!(height > 0) || !std::isfinite(height))
    throw OdError(eInvalidInput);
  setRowValues(rowTypes, kHeight, 0, height);
}

double OdDbTable::textHeight(OdUInt32 row, OdUInt32 column) const
{
  const double v = cellValue(row, column, kHeight);
  return std::isnan(v) ? textHeight(cellType(row, column)) : v;
}

void OdDbTable::setTextHeight(OdUInt32 row, OdUInt32 column, double height)
{
  if (!(height > 0) || !std::isfinite(height))
    throw OdError(eInvalidInput);
  setCellValues(row, column, kHeight, 0, height);
}

// Text styles are ids and cannot share the arrays of numbers, so they have their own, with a null
// id for unset. The search goes from the row type to the table style to the drawing's standard
// style. A table outside a drawing gets a null id if the first two have none.
OdDbObjectId OdDbTable::textStyle(OdDb::RowType rowType) const
{
  takeFiledRows();
  const size_t slot = size_t(rowTypeSlot(firstRowType(rowType)));
  if (slot < m_rowTextStyles.size() && !m_rowTextStyles[slot].isNull())
    return m_rowTextStyles[slot];
  const int n = styleNumberOf(firstRowType(rowType));
  OdDbTableStylePtr style = OdDbTableStyle::cast(m_styleId.openObject().get());
  if (!style.isNull() && !style->textStyle(n).isNull())
    return style->textStyle(n);
  return database() ? database()->getTextStyleStandardId() : OdDbObjectId();
}

// A null id is refused because it would mean unset. As with the other formats, cells of the types
// named lose their own text style so that the new one shows.
void OdDbTable::setTextStyle(const OdDbObjectId& styleId, int rowTypes)
{
  if ((rowTypes & OdDb::kAllRows) == 0 || styleId.isNull())
    throw OdError(eInvalidInput);
  changed();
  takeFiledRows();
  takeFiledFormats();
  m_rowTextStyles.resize(3);
  if (m_cellTextStyles.size() != m_texts.size())
    m_cellTextStyles.assign(m_texts.size(), OdDbObjectId());
  for (int t : {OdDb::kDataRow, OdDb::kTitleRow, OdDb::kHeaderRow})
    if (rowTypes & t) {
      m_rowTextStyles[size_t(rowTypeSlot(t))] = styleId;
      for (OdUInt32 r = 0; r < numRows(); ++r)
        for (OdUInt32 c = 0; c < numColumns(); ++c)
          if (cellType(r, c) == t)
            m_cellTextStyles[cellIndex(r, c)] = OdDbObjectId();
    }
  fileRows();
  fileFormats();
}

OdDbObjectId OdDbTable::textStyle(OdUInt32 row, OdUInt32 column) const
{
  checkCell(row, column);
  takeFiledFormats();
  const size_t i = cellIndex(row, column);
  if (i < m_cellTextStyles.size() && !m_cellTextStyles[i].isNull())
    return m_cellTextStyles[i];
  return textStyle(cellType(row, column));
}

void OdDbTable::setTextStyle(OdUInt32 row, OdUInt32 column, const OdDbObjectId& styleId)
{
  checkCell(row, column);
  if (styleId.isNull())
    throw OdError(eInvalidInput);
  changed();
  takeFiledFormats();
  if (m_cellTextStyles.size() != m_texts.size())
    m_cellTextStyles.assign(m_texts.size(), OdDbObjectId());
  m_cellTextStyles[cellIndex(row, column)] = styleId;
  fileFormats();
}

// A stored margin below 0 means that the table has none of its own, while 0 is a real margin. The
// style answers then, or 0.06 without one.
double OdDbTable::horzCellMargin() const
{
  takeFiledMargins();
  if (m_horzMargin >= 0)
    return m_horzMargin;
  OdDbTableStylePtr style = OdDbTableStyle::cast(m_styleId.openObject().get());
  return style.isNull() ? 0.06 : style->horzCellMargin();
}

double OdDbTable::vertCellMargin() const
{
  takeFiledMargins();
  if (m_vertMargin >= 0)
    return m_vertMargin;
  OdDbTableStylePtr style = OdDbTableStyle::cast(m_styleId.openObject().get());
  return style.isNull() ? 0.06 : style->vertCellMargin();
}

void OdDbTable::setHorzCellMargin(double margin)
{
  if (!(margin >= 0) || !std::isfinite(margin))
    throw OdError(eInvalidInput);
  // That read sets m_horzMargin itself, so coming after the assignment it would overwrite the
  // value given here.
  takeFiledMargins();
  changed();
  m_horzMargin = margin;
  fileMargins();
}

void OdDbTable::setVertCellMargin(double margin)
{
  if (!(margin >= 0) || !std::isfinite(margin))
    throw OdError(eInvalidInput);
  takeFiledMargins();
  changed();
  m_vertMargin = margin;
  fileMargins();
}

// Margins sit in the cell format array but are read straight from it, since they are given to
// cells and to the table, not to row types. An unset side falls back to the table's horizontal or
// vertical margin.
double OdDbTable::margin(OdUInt32 row, OdUInt32 column, OdDb::CellMargin which) const
{
  checkCell(row, column);
  takeFiledMargins();
  const size_t i = cellIndex(row, column) * kFormatSize + size_t(kMargin + marginSlot(which));
  const double v = i < m_cellFormats.size() ? m_cellFormats[i] : std::nan("");
  if (!std::isnan(v))
    return v;
  return which == OdDb::kCellMarginLeft || which == OdDb::kCellMarginRight ? horzCellMargin() : vertCellMargin();
}

void OdDbTable::setMargin(OdUInt32 row, OdUInt32 column, OdDb::CellMargin which, double margin)
{
  if (!(margin >= 0) || !std::isfinite(margin))
    throw OdError(eInvalidInput);
  takeFiledMargins();
  setCellValues(row, column, kMargin + marginSlot(which), 0, margin);
  // setCellValues files the formats, which leave margins out. Without this call the new margin
  // would be missing from the extended data.
  fileMargins();
}

namespace {

// The items an application's extended data of the object holds after its
// name; false when the object has none of it.
bool filedItems(const OdDbObject& object, const OdChar* app, std::vector<OdResBufPtr>& items)
{
  // The chain starts with the application name, so the walk begins at the second item. A chain of
  // the name alone gives true and no items.
  OdResBufPtr data = object.xData(OdString(app));
  if (data.isNull())
    return false;
  for (OdResBufPtr rb = data->next(); !rb.isNull(); rb = rb->next())
    items.push_back(rb);
  return true;
}

// The name marks this data in saved drawings. Under another name, margins filed earlier would no
// longer be found.
const OdChar kMarginsApp[] = L"TSR_TABLE_MARGINS";
// The order in which a cell's margin values follow its side mask. filedMargins writes by it and
// takeFiledMargins reads by it.
const int kSides[4] = {OdDb::kCellMarginTop, OdDb::kCellMarginLeft, OdDb::kCellMarginBottom, OdDb::kCellMarginRight};

} // namespace

// Runs once after a DXF read. The data hold the horizontal and vertical table margins (1040, -1
// for none), then for a cell its number (1071), a mask of sides (1070) and a 1040 for each side in
// the mask. The two table margins replace what groups 40 and 41 gave, even with -1. An item of the
// wrong type ends the reading, and cells read before it keep their margins.
void OdDbTable::takeFiledMargins() const
{
  if (!m_marginsFiled)
    return;
  // Lowered before the reading starts, so data that turn out unreadable are not tried again at the
  // next call.
  m_marginsFiled = false;
  std::vector<OdResBufPtr> items;
  if (!filedItems(*this, kMarginsApp, items))
    return;
  // The table is no const object: what the file holds becomes its own.
  OdDbTable* self = const_cast<OdDbTable*>(this);
  // False for a missing item, for one that is not a 1040 and for a number that is infinite or NaN.
  auto real = [&](size_t i, double& value) {
    if (i >= items.size() || items[i]->restype() != 1040)
      return false;
    value = items[i]->getDouble();
    return std::isfinite(value);
  };
  double h = -1, v = -1;
  if (!real(0, h) || !real(1, v))
    return;
  self->m_horzMargin = h >= 0 ? h : -1;
  self->m_vertMargin = v >= 0 ? v : -1;
  const size_t cells = m_texts.size();
  for (size_t i = 2; i + 1 < items.size();) {
    if (items[i]->restype() != 1071 || items[i + 1]->restype() != 1070)
      return;
    const long index = long(items[i]->getInt32());
    const int sides = items[i + 1]->getInt16();
    i += 2;
    for (int k = 0; k < 4; ++k) {
      if (!(sides & kSides[k]))
        continue;
      double value = 0;
      // The value is stepped over before it is judged, so a cell number outside the grid costs
      // just its own values and the next cell is still found.
      if (!real(i++, value))
        return;
      if (index < 0 || size_t(index) >= cells || value < 0)
        continue;
      if (self->m_cellFormats.size() != cells * kFormatSize)
        self->m_cellFormats.assign(cells * kFormatSize, std::nan(""));
      self->m_cellFormats[size_t(index) * kFormatSize + size_t(kMargin + marginSlot(kSides[k]))] = value;
    }
  }
}

// Builds what takeFiledMargins reads, or null when neither the table nor a cell has a margin of
// its own. Cell 4 with left and right margins gives 1071 with 4, 1070 with both flags, then the
// left value and the right one.
OdResBufPtr OdDbTable::filedMargins() const
{
  OdResBufPtr chain = OdResBuf::newRb(1001, OdString(kMarginsApp));
  OdResBuf* tail = chain.get();
  tail = tail->setNext(OdResBuf::newRb(1040, m_horzMargin >= 0 ? m_horzMargin : -1.0).get());
  tail = tail->setNext(OdResBuf::newRb(1040, m_vertMargin >= 0 ? m_vertMargin : -1.0).get());
  bool any = m_horzMargin >= 0 || m_vertMargin >= 0;
  for (size_t cell = 0; cell < m_texts.size() && m_cellFormats.size() == m_texts.size() * kFormatSize; ++cell) {
    int sides = 0;
    for (int k = 0; k < 4; ++k)
      if (!std::isnan(m_cellFormats[cell * kFormatSize + size_t(kMargin + marginSlot(kSides[k]))]))
        sides |= kSides[k];
    if (!sides)
      continue;
    any = true;
    tail = tail->setNext(OdResBuf::newRb(1071, int(cell)).get());
    OdResBufPtr mask = OdResBuf::newRb(1070);
    mask->setInt16(OdInt16(sides));
    tail = tail->setNext(mask.get());
    for (int k = 0; k < 4; ++k)
      if (sides & kSides[k])
        tail = tail->setNext(
          OdResBuf::newRb(1040, m_cellFormats[cell * kFormatSize + size_t(kMargin + marginSlot(kSides[k]))]).get());
  }
  return any ? chain : OdResBufPtr();
}

// Brings the extended data in line with the model. An equal chain is left alone; the comparison
// walks both chains together and needs them to end together, so a longer or shorter one counts as
// different. In a drawing the application name must be registered before data are set under it.
// Outside one, that waits for subAppendedToDatabase.
void OdDbTable::fileMargins()
{
  OdResBufPtr wanted = filedMargins();
  OdResBufPtr held = xData(OdString(kMarginsApp));
  if (wanted.isNull()) {
    // Margins the table no longer has leave the file too.
    if (!held.isNull() && !held->next().isNull())
      setXData(OdResBuf::newRb(1001, OdString(kMarginsApp)).get());
    return;
  }
  bool same = !held.isNull();
  OdResBufPtr a = wanted, b = held;
  for (; same && !a.isNull() && !b.isNull(); a = a->next(), b = b->next())
    same = *a == *b;
  if (same && a.isNull() && b.isNull())
    return;
  if (OdDbDatabase* db = database())
    if (!odDbRegisterApp(db, OdString(kMarginsApp)))
      return;
  setXData(wanted.get());
}

namespace {

// Separate applications let refile replace one set of data and leave the others as they are.
const OdChar kRowsApp[] = L"TSR_TABLE_ROWS";
const OdChar kCellsApp[] = L"TSR_TABLE_CELLS";
const OdChar kFormatsApp[] = L"TSR_TABLE_FORMATS";

// Puts the chain as the object's extended data of the application unless
// it holds it already; no chain takes the application's data away.
void refile(OdDbObject* object, const OdChar* app, const OdResBufPtr& wanted)
{
  OdResBufPtr held = object->xData(OdString(app));
  // Setting the name by itself takes the data away. If the chain held is already no more than the
  // name, there is nothing to remove and the object is not touched.
  if (wanted.isNull()) {
    if (!held.isNull() && !held->next().isNull())
      object->setXData(OdResBuf::newRb(1001, OdString(app)).get());
    return;
  }
  bool same = !held.isNull();
  OdResBufPtr a = wanted, b = held;
  for (; same && !a.isNull() && !b.isNull(); a = a->next(), b = b->next())
    same = *a == *b;
  if (same && a.isNull() && b.isNull())
    return;
  if (OdDbDatabase* db = object->database())
    if (!odDbRegisterApp(db, OdString(app)))
      return;
  object->setXData(wanted.get());
}

} // namespace

// Reads groups of three: first cell, number of cells, style name. A run that starts outside the
// grid is skipped, and one that goes past its end is cut: with 6 cells, a run of 5 from cell 4
// names cells 4 and 5. A group of the wrong types ends the reading.
void OdDbTable::takeFiledCells() const
{
  if (!m_cellsFiled)
    return;
  m_cellsFiled = false;
  std::vector<OdResBufPtr> items;
  if (!filedItems(*this, kCellsApp, items))
    return;
  OdDbTable* self = const_cast<OdDbTable*>(this);
  const size_t cells = m_cellStyles.size();
  for (size_t i = 0; i + 2 < items.size(); i += 3) {
    if (items[i]->restype() != 1071 || items[i + 1]->restype() != 1071 || items[i + 2]->restype() != 1000)
      return;
    const long first = long(items[i]->getInt32()), count = long(items[i + 1]->getInt32());
    if (first < 0 || count < 1 || size_t(first) >= cells)
      continue;
    const size_t end = std::min(cells, size_t(first) + size_t(count));
    for (size_t k = size_t(first); k < end; ++k)
      self->m_cellStyles[k] = items[i + 2]->getString();
  }
}

// Four cells with the styles A, A, none and B give (0, 2, A) and (3, 1, B). The unnamed run is
// left out, because dxfInFields starts cells without a name.
OdResBufPtr OdDbTable::filedCells() const
{
  OdResBufPtr chain = OdResBuf::newRb(1001, OdString(kCellsApp));
  OdResBuf* tail = chain.get();
  bool any = false;
  // Runs of cells of one style, row by row: a whole table in a few groups.
  for (size_t i = 0; i < m_cellStyles.size();) {
    size_t end = i + 1;
    while (end < m_cellStyles.size() && m_cellStyles[end] == m_cellStyles[i])
      ++end;
    if (!m_cellStyles[i].isEmpty()) {
      any = true;
      tail = tail->setNext(OdResBuf::newRb(1071, int(i)).get());
      tail = tail->setNext(OdResBuf::newRb(1071, int(end - i)).get());
      tail = tail->setNext(OdResBuf::newRb(1000, m_cellStyles[i]).get());
    }
    i = end;
  }
  return any ? chain : OdResBufPtr();
}

void OdDbTable::fileCells()
{
  refile(this, kCellsApp, filedCells());
}

// A group is the row type's slot (1070), a mask of fields (1071), a 1040 for each bit set from the
// lowest up, and a text style name (1000), which may be empty. Mask 0x5 announces values for
// fields 0 and 2. Local arrays collect the groups and are swapped in if at least one was whole,
// replacing the row formats altogether.
void OdDbTable::takeFiledRows() const
{
  if (!m_rowsFiled)
    return;
  m_rowsFiled = false;
  std::vector<OdResBufPtr> items;
  if (!filedItems(*this, kRowsApp, items))
    return;
  OdDbTable* self = const_cast<OdDbTable*>(this);
  std::vector<double> formats(3 * kFormatSize, std::nan(""));
  std::vector<OdDbObjectId> styles(3);
  // Text styles are filed by name and looked up here in the table's own drawing. Without a drawing
  // the names are dropped.
  OdDbTextStyleTablePtr table;
  if (OdDbDatabase* db = database())
    table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject().get());
  bool any = false;
  // A group that does not read whole ends the reading; what came before stays.
  for (size_t i = 0; i + 1 < items.size();) {
    if (items[i]->restype() != 1070 || items[i + 1]->restype() != 1071)
      break;
    const int slot = items[i]->getInt16();
    const OdUInt32 fields = OdUInt32(items[i + 1]->getInt32());
    size_t at = i + 2;
    // Held back until the group has proved whole, so that one broken off halfway leaves nothing of
    // itself in formats.
    std::vector<double> values;
    // Bits from kFormatSize up would announce fields that a row type does not have, and the values
    // after them could not be placed.
    bool whole = slot >= 0 && slot < 3 && (fields >> kFormatSize) == 0;
    for (int f = 0; whole && f < kFormatSize; ++f) {
      if (!(fields & (1u << f)))
        continue;
      whole = at < items.size() && items[at]->restype() == 1040 && std::isfinite(items[at]->getDouble());
      if (whole)
        values.push_back(items[at++]->getDouble());
    }
    if (!whole || at >= items.size() || items[at]->restype() != 1000)
      break;
    const OdString styleName = items[at++]->getString();
    size_t v = 0;
    for (int f = 0; f < kFormatSize; ++f)
      if (fields & (1u << f))
        formats[size_t(slot) * kFormatSize + size_t(f)] = values[v++];
    if (!styleName.isEmpty() && !table.isNull())
      styles[size_t(slot)] = table->getAt(styleName);
    any = true;
    i = at;
  }
  if (!any)
    return;
  self->m_rowFormats.swap(formats);
  self->m_rowTextStyles.swap(styles);
}

// Leaves out a slot that has neither a format nor a named text style. The name is read from the
// style record at the moment of filing. It closes the group even when empty, because the reader
// expects it there.
OdResBufPtr OdDbTable::filedRows() const
{
  OdResBufPtr chain = OdResBuf::newRb(1001, OdString(kRowsApp));
  OdResBuf* tail = chain.get();
  bool any = false;
  for (int slot = 0; slot < 3; ++slot) {
    OdUInt32 fields = 0;
    if (m_rowFormats.size() == 3 * kFormatSize)
      for (int f = 0; f < kFormatSize; ++f)
        if (!std::isnan(m_rowFormats[size_t(slot) * kFormatSize + size_t(f)]))
          fields |= 1u << f;
    OdString styleName;
    if (size_t(slot) < m_rowTextStyles.size() && !m_rowTextStyles[size_t(slot)].isNull()) {
      OdDbSymbolTableRecordPtr r =
        OdDbSymbolTableRecord::cast(m_rowTextStyles[size_t(slot)].openObject(OdDb::kForRead).get());
      if (!r.isNull())
        styleName = r->getName();
    }
    if (!fields && styleName.isEmpty())
      continue;
    any = true;
    OdResBufPtr slotRb = OdResBuf::newRb(1070);
    slotRb->setInt16(OdInt16(slot));
    tail = tail->setNext(slotRb.get());
    tail = tail->setNext(OdResBuf::newRb(1071, int(fields)).get());
    for (int f = 0; f < kFormatSize; ++f)
      if (fields & (1u << f))
        tail = tail->setNext(OdResBuf::newRb(1040, m_rowFormats[size_t(slot) * kFormatSize + size_t(f)]).get());
    tail = tail->setNext(OdResBuf::newRb(1000, styleName).get());
  }
  return any ? chain : OdResBufPtr();
}

void OdDbTable::fileRows()
{
  refile(this, kRowsApp, filedRows());
}

// Rows run down from the insertion point, or up from it when they flow
// up. A line between two cells takes the lower (or right) cell's own top
// (left) line, else the upper (left) cell's own bottom (right) line, else
// its row type's line: top, bottom or inside for horizontal lines, left,
// right or inside for vertical ones. Lines inside merged ranges and
// hidden lines are not drawn.
void OdDbTable::layout(std::vector<GridLine>& lines, std::vector<CellText>& texts,
                       std::vector<CellFill>* fills) const
{
  // lines and texts start empty, while fills, if given, are added to. Pending formats are taken in
  // here because own below looks straight into m_cellFormats.
  lines.clear();
  texts.clear();
  takeFiledFormats();
  const OdUInt32 rows = numRows(), columns = numColumns();
  if (rows == 0 || columns == 0)
    return;
  // Running sums place the grid lines: heights 2 and 3 make ys {0, -2, -5} for rows running down
  // and {0, 2, 5} for rows running up.
  std::vector<double> xs(columns + 1, 0.0), ys(rows + 1, 0.0);
  for (OdUInt32 c = 0; c < columns; ++c)
    xs[c + 1] = xs[c] + m_columnWidths[c];
  const double down = m_flow == kBtoT ? 1.0 : -1.0;
  for (OdUInt32 r = 0; r < rows; ++r)
    ys[r + 1] = ys[r] + down * m_rowHeights[r];
  // Reads a cell's own settings for one edge and passes over its row type, which emit asks later
  // under the line's place in the table, such as top or inside. True as soon as one of the three
  // numbers is set.
  auto own = [&](OdUInt32 r, OdUInt32 c, int line, double& color, double& weight, double& vis) {
    const size_t base = cellIndex(r, c) * kFormatSize;
    if (base + kFormatSize > m_cellFormats.size())
      return false;
    const int k = gridSlot(line);
    color = m_cellFormats[base + kGridColor + k];
    weight = m_cellFormats[base + kGridWeight + k];
    vis = m_cellFormats[base + kGridVis + k];
    return !std::isnan(color) || !std::isnan(weight) || !std::isnan(vis);
  };
  // The first cell with a setting of its own supplies the edge as a set. If the lower cell has
  // just a colour, the upper cell's weight is not mixed in; what is missing comes from the row
  // type of cell r, c under typeLine.
  auto emit = [&](const OdGePoint3d& a, const OdGePoint3d& b, OdUInt32 r, OdUInt32 c, int cellLine, OdUInt32 r2,
                  OdUInt32 c2, int otherLine, bool hasOther, int typeLine) {
    double color = std::nan(""), weight = std::nan(""), vis = std::nan("");
    if (!own(r, c, cellLine, color, weight, vis) && hasOther)
      own(r2, c2, otherLine, color, weight, vis);
    const OdDb::RowType t = cellType(r, c);
    const bool hidden = !std::isnan(vis) ? vis != 0 : gridVisibility(OdDb::GridLineType(typeLine), t) != OdDb::kVisible;
    if (hidden)
      return;
    GridLine l;
    l.from = a;
    l.to = b;
    l.color = !std::isnan(color) ? colorOf(color) : gridColor(OdDb::GridLineType(typeLine), t);
    l.weight = !std::isnan(weight) ? OdDb::LineWeight(int(weight)) : gridLineWeight(OdDb::GridLineType(typeLine), t);
    lines.push_back(l);
  };
  // One pass more than there are rows. The last one draws the bottom edge and takes its settings
  // from the cells of the last row.
  for (OdUInt32 r = 0; r <= rows; ++r)
    for (OdUInt32 c = 0; c < columns; ++c) {
      const OdGePoint3d a(xs[c], ys[r], 0), b(xs[c + 1], ys[r], 0);
      if (r == rows) {
        emit(a, b, r - 1, c, OdDb::kHorzBottom, 0, 0, 0, false, OdDb::kHorzBottom);
        continue;
      }
      if (r > 0) {
        // The same pointer means the same range, so the line would run inside merged cells. Two
        // ranges that touch give different pointers and keep the line between them.
        const Range* range = rangeOf(r - 1, c);
        if (range && range == rangeOf(r, c))
          continue;
      }
      // Where the type changes, as from title to header, the line is the lower type's top line and
      // not an inside line.
      const bool inside = r > 0 && cellType(r - 1, c) == cellType(r, c);
      emit(a, b, r, c, OdDb::kHorzTop, r > 0 ? r - 1 : 0, c, OdDb::kHorzBottom, r > 0,
           inside ? OdDb::kHorzInside : OdDb::kHorzTop);
    }
  // Vertical lines are made in pieces one row high, so an edge may look different from row to row.
  // Between two columns the row type's inside line counts, even if the cells differ in type.
  for (OdUInt32 c = 0; c <= columns; ++c)
    for (OdUInt32 r = 0; r < rows; ++r) {
      const OdGePoint3d a(xs[c], ys[r], 0), b(xs[c], ys[r + 1], 0);
      if (c == columns) {
        emit(a, b, r, c - 1, OdDb::kVertRight, 0, 0, 0, false, OdDb::kVertRight);
        continue;
      }
      if (c > 0) {
        const Range* range = rangeOf(r, c - 1);
        if (range && range == rangeOf(r, c))
          continue;
      }
      emit(a, b, r, c, OdDb::kVertLeft, r, c > 0 ? c - 1 : 0, OdDb::kVertRight, c > 0,
           c > 0 ? OdDb::kVertInside : OdDb::kVertLeft);
    }
  // A merged range is painted once, by its first cell and over its whole extent; fills of the
  // covered cells are passed over. The loop does not run when the caller wants no fills.
  for (OdUInt32 r = 0; fills && r < rows; ++r)
    for (OdUInt32 c = 0; c < columns; ++c) {
      OdUInt32 r1 = r, c1 = c;
      if (const Range* range = rangeOf(r, c)) {
        if (range->minRow != r || range->minCol != c)
          continue;
        r1 = range->maxRow;
        c1 = range->maxCol;
      }
      const OdCmColor back = backgroundColor(r, c);
      if (back.isNone())
        continue;
      CellFill f;
      // In the order of a solid's corners: the third and fourth swap.
      f.corners[0] = OdGePoint3d(xs[c], ys[r], 0);
      f.corners[1] = OdGePoint3d(xs[c1 + 1], ys[r], 0);
      f.corners[2] = OdGePoint3d(xs[c], ys[r1 + 1], 0);
      f.corners[3] = OdGePoint3d(xs[c1 + 1], ys[r1 + 1], 0);
      f.color = back;
      fills->push_back(f);
    }
  // In a merged range the first cell's text is placed in the space of the whole range. Text in the
  // covered cells stays in the model but is not shown.
  for (OdUInt32 r = 0; r < rows; ++r)
    for (OdUInt32 c = 0; c < columns; ++c) {
      const OdString& text = m_texts[cellIndex(r, c)];
      if (text.isEmpty())
        continue;
      OdUInt32 r1 = r, c1 = c;
      if (const Range* range = rangeOf(r, c)) {
        if (range->minRow != r || range->minCol != c)
          continue;
        r1 = range->maxRow;
        c1 = range->maxCol;
      }
      CellText t;
      t.text = text;
      t.alignment = alignment(r, c);
      t.height = textHeight(r, c);
      t.style = textStyle(r, c);
      t.color = contentColor(r, c);
      const double left = margin(r, c, OdDb::kCellMarginLeft), right = margin(r, c, OdDb::kCellMarginRight);
      const double top = margin(r, c, OdDb::kCellMarginTop), bottom = margin(r, c, OdDb::kCellMarginBottom);
      // Margins wider than the cell give a width of 0 and not a negative one.
      t.width = std::max(0.0, xs[c1 + 1] - xs[c] - left - right);
      const int column = (int(t.alignment) - 1) % 3, line = (int(t.alignment) - 1) / 3;
      const double x = column == 0 ? xs[c] + left : column == 1 ? (xs[c] + xs[c1 + 1]) / 2 : xs[c1 + 1] - right;
      // With rows running up, the line at r1 + 1 is the higher one, so top and bottom are sorted.
      // The top margin is then measured from the upper edge in both directions.
      const double yTop = std::max(ys[r], ys[r1 + 1]), yBottom = std::min(ys[r], ys[r1 + 1]);
      const double y = line == 0 ? yTop - top : line == 1 ? (yTop + yBottom) / 2 : yBottom + bottom;
      t.location = OdGePoint3d(x, y, 0);
      texts.push_back(t);
    }
}

void OdDbTable::subAppendedToDatabase()
{
  OdDbBlockReference::subAppendedToDatabase();
  // Data filed before the table had a drawing name their applications now.
  for (const OdChar* app : {kMarginsApp, kRowsApp, kCellsApp, kFormatsApp})
    if (!xData(OdString(app)).isNull())
      odDbRegisterApp(database(), OdString(app));
  // A table added without a style gets the drawing's current one. A style set earlier stays.
  if (m_styleId.isNull())
    if (OdDbDatabase* db = database())
      m_styleId = db->getCTABLESTYLE();
}

// Redraws the block from the model. It does not go through changed, so groups kept from a DXF read
// stay and are still written. An existing block is emptied and filled again, which shows in other
// references to it too. A new anonymous block is made when none can be opened or when
// makeOwnTableBlock asked for one. The bool has no effect.
OdResult OdDbTable::recomputeTableBlock(bool)
{
  OdDbDatabase* db = database();
  if (!db)
    return eNoDatabase;
  assertWriteEnabled();
  OdDbBlockTableRecordPtr block;
  // When an own block is wanted, the present one is not opened and keeps its contents for other
  // references to it. The request is met once and then cleared.
  if (!m_ownBlockWanted)
    block = OdDbBlockTableRecord::cast(blockTableRecord().openObject(OdDb::kForWrite).get());
  m_ownBlockWanted = false;
  if (block.isNull()) {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbObjectId id;
    block = odDbAddAnonymousBlock(table.get(), 'T', &id);
    setBlockTableRecord(id);
  } else {
    odDbEraseBlockEntities(block.get());
  }
  // Colour and line weight are set after this call, because setDatabaseDefaults gives the entity
  // the drawing's current ones.
  auto add = [&](OdDbEntity* e) {
    e->setDatabaseDefaults(db);
    block->appendOdDbEntity(e);
  };
  std::vector<GridLine> lines;
  std::vector<CellText> texts;
  std::vector<CellFill> fills;
  layout(lines, texts, &fills);
  // Fills are appended first, then lines, then texts, so in drawing order the lines and texts lie
  // over the fills.
  for (const CellFill& f : fills) {
    OdDbSolidPtr solid = OdDbSolid::createObject();
    for (OdUInt16 i = 0; i < 4; ++i)
      solid->setPointAt(i, f.corners[i]);
    add(solid);
    solid->setColor(f.color);
  }
  for (const GridLine& g : lines) {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(g.from);
    l->setEndPoint(g.to);
    add(l);
    l->setColor(g.color);
    l->setLineWeight(g.weight);
  }
  for (const CellText& t : texts) {
    OdDbMTextPtr m = OdDbMText::createObject();
    add(m);
    m->setColor(t.color);
    m->setContents(t.text);
    m->setTextHeight(t.height);
    m->setTextStyle(t.style);
    // The cast relies on both numberings running from 1 at top left to 9 at bottom right.
    m->setAttachment(OdDbMText::AttachmentPoint(int(t.alignment)));
    m->setWidth(t.width);
    m->setLocation(t.location);
  }
  return eOk;
}

// Gives the table a new anonymous block even if it has one, after which redrawing it no longer
// changes other references to the old block. Without a database the call fails, and the request
// stays set for the next redraw.
OdResult OdDbTable::makeOwnTableBlock()
{
  assertWriteEnabled();
  m_ownBlockWanted = true;
  return recomputeTableBlock();
}

namespace {
// A cell's own edges in the file's override groups: top, right, bottom,
// left, each with the grid slot of the model (the bit's index). The cell
// override flag (91) names the colour of edge k with bit 0x40 << k, its
// weight with 0x400 << k and its visibility with 0x4000 << k.
struct EdgeCodes { int slot, color, weight, visible; };
// Edge 1, the right one, has slot 5 in the model and colour group 65, and its flag bits are 0x80,
// 0x800 and 0x8000. The order of the entries fixes both those bits and the order in which
// cellOverrides gives the groups.
const EdgeCodes kEdgeCodes[] = {{0, 69, 279, 289}, {5, 65, 275, 285}, {2, 66, 276, 286}, {3, 68, 278, 288}};
// The other bits of the cell override flag.
enum : OdUInt32 {
  kOverAlign = 0x1, kOverFill = 0x2, kOverBack = 0x4, kOverContent = 0x8, kOverStyle = 0x10, kOverHeight = 0x20,
  kOverEdgeColor = 0x40, kOverEdgeWeight = 0x400, kOverEdgeVisible = 0x4000
};

// Groups of the table level, which follow the cells: they end the last
// cell's groups.
bool tableLevelCode(int code)
{
  switch (code) {
  case 70: case 40: case 41: case 280: case 281: case 274: case 277: case 284: case 287: case 97: case 98: case 4:
    return true;
  default:
    return false;
  }
}

// dxfInFields notes which of these a cell has had. One that comes a second time in the last cell
// marks the start of the table's own groups.
bool cellOverrideCode(int code)
{
  switch (code) {
  case 7: case 140: case 170: case 64: case 63: case 283:
    return true;
  default:
    for (const EdgeCodes& e : kEdgeCodes)
      if (code == e.color || code == e.weight || code == e.visible)
        return true;
    return false;
  }
}

// The override groups hold a palette index. An RGB colour is replaced by the index looked up for
// it and loses its exact value there; the exact one is kept in the filed formats. By block is 0
// and by layer 256.
OdInt16 fileIndexOfPacked(double packed)
{
  OdCmColor color;
  color.setColor(OdUInt32(packed));
  if (color.isByColor())
    return OdInt16(OdCmEntityColor::lookUpACI(color.red(), color.green(), color.blue()));
  if (color.isByBlock())
    return 0;
  if (color.isByLayer())
    return 256;
  return color.colorIndex();
}

// The way back from an index, with 0 and 256 again by block and by layer. A colour that was RGB
// before it was written comes back as a palette colour.
double packedOfIndex(int index)
{
  OdCmColor color;
  if (index == 0)
    color.setColorMethod(OdCmColor::kByBlock);
  else if (index == 256)
    color.setColorMethod(OdCmColor::kByLayer);
  else
    color.setColorIndex(OdInt16(index));
  return double(color.color());
}
} // namespace

// What a cell's format field reads back as from the group it is written
// in; NaN for a field with no group (the inside lines).
double OdDbTable::readBackOf(int field, double value)
{
  // Foretells the result of a trip through cellOverrides and dxfInFields, so that takeFiledFormats
  // can tell an untouched group from an edited one. A change to how those two write or read a
  // field must be matched here. Slots 1 and 4 are the inside lines, for which a cell has no group.
  auto edge = [](int slot) { return slot == 0 || slot == 2 || slot == 3 || slot == 5; };
  if (field == kAlign)
    return double(OdInt16(value));
  if (field == kHeight)
    return value;
  if (field == kBack) {
    // No fill is written without a colour, as fill on being 0, and is read back as the same value.
    OdCmColor color;
    color.setColor(OdUInt32(value));
    return color.isNone() ? value : packedOfIndex(fileIndexOfPacked(value));
  }
  if (field == kContent)
    return packedOfIndex(fileIndexOfPacked(value));
  if (field >= kGridColor && field < kGridColor + 6)
    return edge(field - kGridColor) ? packedOfIndex(fileIndexOfPacked(value)) : std::nan("");
  if (field >= kGridWeight && field < kGridWeight + 6)
    return edge(field - kGridWeight) ? double(OdInt16(value)) : std::nan("");
  if (field >= kGridVis && field < kGridVis + 6)
    return edge(field - kGridVis) ? (value == 0 ? 0.0 : 1.0) : std::nan("");
  return std::nan("");
}

// Items of the table subclass: every one kept as read, the known ones
// taken too. Before the first cell (171): rows (91), columns (92), the
// heights (141) and widths (142), style (342) and direction (11, 21, 31);
// in a cell: its span (175 columns, 176 rows) and text (chunks in 2, the
// rest in 1; the kit once wrote 1 first, which reads too) and its override
// groups (see cellOverrides); a cell's value (301 CELL_VALUE up to 304
// ACVALUE_END) repeats its text and is skipped. After the last cell the
// table's own overrides: the flow (70) and the margins (40, 41).
OdResult OdDbTable::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbBlockReference::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The margins come with the extended data, after the fields.
  m_marginsFiled = true;
  // The flags just mark data as waiting. The first method that needs them runs the matching
  // takeFiled method, by which time the extended data are there.
  m_rowsFiled = true;
  m_cellsFiled = true;
  m_formatsFiled = true;
  m_horzMargin = m_vertMargin = -1;
  m_readCodes.clear();
  m_readValues.clear();
  std::vector<double> heights, widths;
  std::vector<OdString> texts;
  std::vector<OdUInt32> spans;   // columns and rows spanned, two per cell
  // Each cell's override groups: formats (empty when none), fill.
  struct CellRead {
    std::vector<double> formats;
    OdDbObjectId textStyle;
    // Fill colour and fill on arrive in separate groups, in either order, so they are kept apart
    // until the cell is complete. NaN and -1 mean that the group did not come.
    double fill = std::nan("");
    int fillOn = -1;
    bool textOne = false;   // its 1 came
    OdString chunks;        // its 2s before the 1
    std::vector<int> seen;  // override groups read
  };
  std::vector<CellRead> cells;
  long rows = -1, columns = -1;
  bool inCells = false, inValue = false, tableLevel = false;
  OdGeVector3d direction = m_direction;
  dxfInSubclass(pFiler, L"AcDbTable", [&](int code) {
    const std::string text = pFiler->rdText();
    // This record is what dxfOutFields repeats for as long as the table is not edited.
    m_readCodes.push_back(OdInt16(code));
    m_readValues.push_back(OdString::fromUtf8(text.c_str()));
    const double number = std::atof(text.c_str());
    if (code == 171 && !tableLevel) {
      // Group 171 opens a cell and also ends a value section that the cell before left open.
      inCells = true;
      inValue = false;
      cells.emplace_back();
      texts.emplace_back();
      spans.insert(spans.end(), {1, 1});
      return true;
    }
    if (!inCells) {
      switch (code) {
      // The first 91 and 92 count, and a repeat does not replace them. Inside a cell 91 is the
      // override flag, which is not evaluated: the groups present tell what is overridden.
      case 91: if (rows < 0) rows = long(number); break;
      case 92: if (columns < 0) columns = long(number); break;
      case 141: heights.push_back(number); break;
      case 142: widths.push_back(number); break;
      case 342: m_styleId = pFiler->rdObjectId(); break;
      case 11: direction.x = number; break;
      case 21: direction.y = number; break;
      case 31: direction.z = number; break;
      case 70: m_flow = OdInt16(number == 1 ? kBtoT : kTtoB); break;
      default: break;
      }
      return true;
    }
    if (inValue) {
      if (code == 304)
        inValue = false;
      return true;
    }
    if (code == 301 && text.compare(0, 10, "CELL_VALUE") == 0) {
      inValue = true;
      return true;
    }
    CellRead& cell = cells.back();
    // The last cell ends where the table's own groups begin: at a group
    // only the table has, or at an override group the cell had already.
    const bool lastCell = rows > 0 && columns > 0 && cells.size() >= size_t(rows) * size_t(columns);
    if (!tableLevel && lastCell &&
        (tableLevelCode(code) ||
         (cellOverrideCode(code) && std::find(cell.seen.begin(), cell.seen.end(), code) != cell.seen.end())))
      tableLevel = true;
    // Group 70 is taken as the flow even before the last cell is reached. The margins are taken
    // only once the table's own groups have begun, and from then on no group reaches a cell any
    // more.
    if (tableLevel || code == 70) {
      switch (code) {
      case 70: m_flow = OdInt16(number == 1 ? kBtoT : kTtoB); break;
      case 40: if (number >= 0 && std::isfinite(number)) m_horzMargin = number; break;
      case 41: if (number >= 0 && std::isfinite(number)) m_vertMargin = number; break;
      default: break;
      }
      return true;
    }
    if (cellOverrideCode(code))
      cell.seen.push_back(code);
    // The list is made with the first usable override, so a cell without one stays empty and
    // causes no format array below.
    auto put = [&](int field, double v) {
      cell.formats.resize(kFormatSize, std::nan(""));
      cell.formats[size_t(field)] = v;
    };
    switch (code) {
    // Spans below 1 count as 1. Columns come first in the pair, then rows.
    case 175: spans[spans.size() - 2] = OdUInt32(std::max(1.0, number)); break;
    case 176: spans.back() = OdUInt32(std::max(1.0, number)); break;
    // For the order 2, 2, 1 the collected chunks go in front of the text of the 1. For 1, 2, 2 the
    // chunks after it are appended.
    case 1:
      texts.back() = cell.chunks + m_readValues.back();
      cell.textOne = true;
      break;
    case 2:
      if (cell.textOne)
        texts.back() += m_readValues.back();
      else
        cell.chunks += m_readValues.back();
      break;
    case 7: pFiler->rdSymbolId(OdDb::kTextStyleTable, cell.textStyle); break;
    case 140: if (number > 0) put(kHeight, number); break;
    case 170: if (number >= 1 && number <= 9) put(kAlign, number); break;
    case 64: put(kContent, packedOfIndex(int(number))); break;
    case 63: cell.fill = packedOfIndex(int(number)); break;
    case 283: cell.fillOn = int(number); break;
    default:
      for (const EdgeCodes& e : kEdgeCodes) {
        if (code == e.color)
          put(kGridColor + e.slot, packedOfIndex(int(number)));
        else if (code == e.weight)
          put(kGridWeight + e.slot, number);
        else if (code == e.visible)
          put(kGridVis + e.slot, number != 0 ? 0.0 : 1.0);
      }
      break;
    }
    return true;
  });
  // A missing or null direction leaves the one the table had.
  if (direction.length() > 1e-12)
    m_direction = direction.normal();
  // The model, as far as the items make one.
  const OdUInt32 r = OdUInt32(std::max(0L, std::min(rows, long(kMaxCount))));
  // A missing count is still -1 and becomes 0, and a huge one is cut to the limit. Cells read
  // beyond the resulting grid are ignored, and cells that did not come stay empty.
  const OdUInt32 c = OdUInt32(std::max(0L, std::min(columns, long(kMaxCount))));
  // Rows and columns with no size in the file, or with one not above 0, keep 1.0.
  m_rowHeights.assign(r, 1.0);
  m_columnWidths.assign(c, 1.0);
  for (OdUInt32 i = 0; i < r && i < heights.size(); ++i)
    if (heights[i] > 0)
      m_rowHeights[i] = heights[i];
  for (OdUInt32 i = 0; i < c && i < widths.size(); ++i)
    if (widths[i] > 0)
      m_columnWidths[i] = widths[i];
  m_texts.assign(size_t(r) * c, OdString());
  m_cellStyles.assign(size_t(r) * c, OdString());
  m_merges.clear();
  m_cellFormats.clear();
  m_rowFormats.clear();
  m_cellTextStyles.clear();
  m_rowTextStyles.clear();
  // Keeps setNumRows and setNumColumns from merging the first row of a table that came from a
  // file.
  m_titleMade = true;
  for (size_t i = 0; i < texts.size() && i < m_texts.size(); ++i) {
    // Chunks with no 1 after them are the text still.
    m_texts[i] = cells[i].textOne ? texts[i] : cells[i].chunks;
    // The divisor is not 0 here: the loop runs while i is below r * c, which rules out a table
    // without columns.
    const OdUInt32 row = OdUInt32(i / c), col = OdUInt32(i % c);
    const OdUInt32 spanC = spans[2 * i], spanR = spans[2 * i + 1];
    // Spans are cut at the edge of the grid: 5 columns from column 2 of 4 end at column 3.
    if (spanC > 1 || spanR > 1)
      m_merges.insert(m_merges.end(), {row, std::min(r - 1, row + spanR - 1), col, std::min(c - 1, col + spanC - 1)});
    CellRead& cell = cells[i];
    // Fill on 0 beats a colour that came with it and means explicitly none. Fill on 1 needs a
    // colour to have an effect, and a colour without the fill on group sets nothing.
    if (cell.fillOn == 0)
      cell.fill = double(OdCmColor(OdCmColor::kNone).color());
    if (cell.fillOn == 0 || (cell.fillOn == 1 && !std::isnan(cell.fill))) {
      cell.formats.resize(kFormatSize, std::nan(""));
      cell.formats[kBack] = cell.fill;
    }
    // These formats may include values that the cell merely showed for its row type when it was
    // written. takeFiledFormats separates the two later with the help of the filed data.
    if (!cell.formats.empty()) {
      if (m_cellFormats.size() != m_texts.size() * kFormatSize)
        m_cellFormats.assign(m_texts.size() * kFormatSize, std::nan(""));
      std::copy(cell.formats.begin(), cell.formats.end(), m_cellFormats.begin() + long(i * kFormatSize));
    }
    if (!cell.textStyle.isNull()) {
      if (m_cellTextStyles.size() != m_texts.size())
        m_cellTextStyles.assign(m_texts.size(), OdDbObjectId());
      m_cellTextStyles[i] = cell.textStyle;
    }
  }
  return eOk;
}

void OdDbTable::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbBlockReference::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTable");
  // Kept groups mean that no setter has run since the DXF read. They are repeated item by item,
  // including those the model knows nothing of; the rest of the method writes new and edited
  // tables from the model.
  if (!m_readCodes.empty()) {
    for (size_t i = 0; i < m_readCodes.size(); ++i)
      pFiler->wrText(m_readCodes[i], m_readValues[i].toUtf8());
    return;
  }
  // The flags in 93 and the groups 40 and 41 depend on the margins, which may still wait in
  // extended data.
  takeFiledMargins();
  pFiler->wrInt16(280, 0);
  pFiler->wrObjectIdOpt(342, m_styleId);
  pFiler->wrObjectIdOpt(343, blockTableRecord());
  pFiler->wrVector3d(11, m_direction);
  pFiler->wrInt32(90, 22);
  pFiler->wrInt32(91, OdInt32(numRows()));
  pFiler->wrInt32(92, OdInt32(numColumns()));
  // The table's overrides, written after the cells: 4 the flow, 8 and 16
  // the horizontal and vertical margins.
  pFiler->wrInt32(93, (m_flow == kBtoT ? 4 : 0) | (m_horzMargin >= 0 ? 8 : 0) | (m_vertMargin >= 0 ? 16 : 0));
  pFiler->wrInt32(94, 0);
  pFiler->wrInt32(95, 0);
  pFiler->wrInt32(96, 0);
  for (double h : m_rowHeights)
    pFiler->wrDouble(141, h);
  for (double w : m_columnWidths)
    pFiler->wrDouble(142, w);
  std::vector<FiledGroup> groups;
  for (OdUInt32 r = 0; r < numRows(); ++r)
    for (OdUInt32 c = 0; c < numColumns(); ++c) {
      const Range* range = rangeOf(r, c);
      // The first cell of a range carries its spans. The cells it covers are marked by 173 and
      // written with spans of 1.
      const bool first = range && range->minRow == r && range->minCol == c;
      // Runs ahead of the cell's groups, as its bits go out in 91 before the overrides they
      // announce.
      const OdUInt32 overrides = cellOverrides(r, c, groups);
      pFiler->wrInt16(171, 1);
      pFiler->wrInt16(172, 0);
      pFiler->wrInt16(173, OdInt16(range && !first ? 1 : 0));
      pFiler->wrInt16(174, 0);
      pFiler->wrInt32(175, OdInt32(first ? range->maxCol - range->minCol + 1 : 1));
      pFiler->wrInt32(176, OdInt32(first ? range->maxRow - range->minRow + 1 : 1));
      pFiler->wrInt32(91, OdInt32(overrides));
      pFiler->wrInt16(178, 0);
      pFiler->wrDouble(145, 0.0);
      // Long texts in chunks of 250 characters in 2, the rest in 1.
      const std::wstring t = m_texts[cellIndex(r, c)].c_str();
      size_t at = 0;
      // The rest may be a full chunk: 500 characters give one 2 and a 1 of 250 each, and 600 give
      // two 2s and a 1 of 100. An empty text still writes its 1.
      for (; t.size() - at > 250; at += 250)
        pFiler->wrString(2, OdString(t.substr(at, 250).c_str()));
      pFiler->wrString(1, OdString(t.substr(at).c_str()));
      if (overrides & kOverStyle)
        pFiler->wrSymbolName(7, textStyle(r, c));
      // The height is a real number; the colours, weights, alignment and switches go out as 16-bit
      // integers.
      for (const FiledGroup& g : groups)
        if (g.code == 140)
          pFiler->wrDouble(g.code, g.value);
        else
          pFiler->wrInt16(g.code, OdInt16(g.value));
    }
  // The table's overrides of its style follow the cells: rows running up,
  // margins of its own (which its extended data hold too, with the cells').
  if (m_flow == kBtoT)
    pFiler->wrInt16(70, m_flow);
  if (m_horzMargin >= 0)
    pFiler->wrDouble(40, m_horzMargin);
  if (m_vertMargin >= 0)
    pFiler->wrDouble(41, m_vertMargin);
}

// The formats a cell has of its own or from its row type, as the cell
// record's override groups, in their order: (text style, 7, by name, not
// among the groups given) height, alignment, text and fill colours
// (palette indices), the edges' colours and weights, fill on, the edges'
// visibility.
OdUInt32 OdDbTable::cellOverrides(OdUInt32 r, OdUInt32 c, std::vector<FiledGroup>& groups) const
{
  // A cell whose set values are height 0.5 and alignment 5 gives (140, 0.5) and (170, 5) and
  // returns 0x21. Values that come from the table style alone are not written, so the cell goes on
  // following the style.
  takeFiledFormats();
  groups.clear();
  OdUInt32 bits = 0;
  const size_t i = cellIndex(r, c);
  const int slot = rowTypeSlot(cellType(r, c));
  if ((i < m_cellTextStyles.size() && !m_cellTextStyles[i].isNull()) ||
      (size_t(slot) < m_rowTextStyles.size() && !m_rowTextStyles[size_t(slot)].isNull()))
    bits |= kOverStyle;
  auto value = [&](int field) { return cellValue(r, c, field); };
  auto add = [&](int code, double v, OdUInt32 bit) {
    groups.push_back({code, v});
    bits |= bit;
  };
  if (!std::isnan(value(kHeight)))
    add(140, value(kHeight), kOverHeight);
  if (!std::isnan(value(kAlign)))
    add(170, double(OdInt16(value(kAlign))), kOverAlign);
  if (!std::isnan(value(kContent)))
    add(64, fileIndexOfPacked(value(kContent)), kOverContent);
  const double back = value(kBack);
  OdCmColor backColor;
  // A fill gives its colour in 63 and later 283 with 1; no fill gives 283 with 0 and no colour.
  if (!std::isnan(back)) {
    backColor.setColor(OdUInt32(back));
    if (!backColor.isNone())
      add(63, fileIndexOfPacked(back), kOverBack);
  }
  // Going through kEdgeCodes leaves out the inside lines, which have no group in a cell. They are
  // kept in the filed formats alone.
  for (int k = 0; k < 4; ++k)
    if (!std::isnan(value(kGridColor + kEdgeCodes[k].slot)))
      add(kEdgeCodes[k].color, fileIndexOfPacked(value(kGridColor + kEdgeCodes[k].slot)), kOverEdgeColor << k);
  for (int k = 0; k < 4; ++k)
    if (!std::isnan(value(kGridWeight + kEdgeCodes[k].slot)))
      add(kEdgeCodes[k].weight, double(OdInt16(value(kGridWeight + kEdgeCodes[k].slot))), kOverEdgeWeight << k);
  if (!std::isnan(back))
    add(283, backColor.isNone() ? 0 : 1, kOverFill);
  for (int k = 0; k < 4; ++k)
    if (!std::isnan(value(kGridVis + kEdgeCodes[k].slot)))
      add(kEdgeCodes[k].visible, value(kGridVis + kEdgeCodes[k].slot) == 0.0 ? 1 : 0, kOverEdgeVisible << k);
  return bits;
}

void OdDbTable::takeFiledFormats() const
{
  if (!m_formatsFiled)
    return;
  m_formatsFiled = false;
  // Read against the row types' formats and the cells' styles of the file.
  takeFiledRows();
  takeFiledCells();
  std::vector<OdResBufPtr> items;
  if (!filedItems(*this, kFormatsApp, items))
    return;
  OdDbTable* self = const_cast<OdDbTable*>(this);
  // The leading 1 marks the arrangement of the entries. With another number the data are left
  // unread and the cells keep what their groups gave.
  if (items.empty() || items[0]->restype() != 1070 || items[0]->getInt16() != 1)
    return;
  const size_t cells = m_texts.size();
  // One bit past the fields says that the cell has a text style of its own. Which style that is
  // comes from group 7.
  const OdUInt32 styleBit = 1u << kFormatSize;
  std::vector<double> filed(cells * kFormatSize, std::nan(""));
  std::vector<char> ownStyle(cells, 0);
  // An entry that does not read whole ends the reading; what came before stays.
  for (size_t i = 1; i + 1 < items.size();) {
    if (items[i]->restype() != 1071 || items[i + 1]->restype() != 1071)
      break;
    const long index = long(items[i]->getInt32());
    const OdUInt32 fields = OdUInt32(items[i + 1]->getInt32());
    size_t at = i + 2;
    // Margins are filed with the margins.
    bool whole = (fields >> (kFormatSize + 1)) == 0 && (fields & ((styleBit - 1) & ~((1u << kMargin) - 1))) == 0;
    // The mask test above refuses bits from kMargin up to the style bit as well as bits beyond it.
    // It and the loops below rely on the margins being the last fields of a cell.
    std::vector<double> values;
    for (int f = 0; whole && f < kMargin; ++f) {
      if (!(fields & (1u << f)))
        continue;
      whole = at < items.size() && items[at]->restype() == 1040 && std::isfinite(items[at]->getDouble());
      if (whole)
        values.push_back(items[at++]->getDouble());
    }
    if (!whole)
      break;
    // Moved on before the cell number is tested, so an entry for a cell outside the grid is passed
    // over and the next one is still read.
    i = at;
    if (index < 0 || size_t(index) >= cells)
      continue;
    size_t v = 0;
    for (int f = 0; f < kMargin; ++f)
      if (fields & (1u << f))
        filed[size_t(index) * kFormatSize + size_t(f)] = values[v++];
    ownStyle[size_t(index)] = (fields & styleBit) ? 1 : 0;
  }
  // From here two sources are weighed against each other: m_cellFormats holds what the groups
  // said, filed what the table had when it was filed.
  if (self->m_cellFormats.size() != cells * kFormatSize)
    self->m_cellFormats.assign(cells * kFormatSize, std::nan(""));
  if (self->m_cellTextStyles.size() != cells)
    self->m_cellTextStyles.resize(cells);
  auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); };
  for (OdUInt32 r = 0; r < numRows(); ++r)
    for (OdUInt32 c = 0; c < numColumns(); ++c) {
      const size_t cell = cellIndex(r, c), base = cell * kFormatSize;
      const OdDb::RowType type = cellType(r, c);
      // Decides whose value stands. A filed value that has no group counts on its own. One whose
      // read-back form matches the group is taken because it is the exact one: an RGB colour is
      // filed in full, while the group has just its palette index. Where the two differ the group
      // wins, as the table was then changed after filing, and a group now gone unsets the value.
      for (int f = 0; f < kMargin; ++f) {
        const double read = m_cellFormats[base + size_t(f)], held = filed[base + size_t(f)];
        const double heldOnFile = std::isnan(held) ? held : readBackOf(f, held);
        double own = read;
        if (!std::isnan(held) && std::isnan(heldOnFile))
          own = held;   // no group: the data alone
        else if (!std::isnan(held))
          own = !std::isnan(read) && same(heldOnFile, read) ? held : read;
        else if (!std::isnan(read)) {
          // The group has a value but nothing was filed for it. If the row type's value would read
          // the same, the cell was just showing it and goes back to inheriting. With 0.18 for data
          // rows and 0.18 in the group the height becomes unset, so the cell takes another type's
          // height if its style name changes later.
          const double row = rowValue(type, f);
          if (!std::isnan(row) && same(readBackOf(f, row), read))
            own = std::nan("");
        }
        self->m_cellFormats[base + size_t(f)] = own;
      }
      // The style group names the cell's own style or its row type's.
      const OdDbObjectId read = m_cellTextStyles[cell];
      const int slot = rowTypeSlot(type);
      // A style not flagged as the cell's own and equal to its row type's was inherited, so it is
      // cleared. A different one stays as the cell's own even without the flag.
      if (!ownStyle[cell] && !read.isNull() && size_t(slot) < m_rowTextStyles.size() &&
          m_rowTextStyles[size_t(slot)] == read)
        self->m_cellTextStyles[cell] = OdDbObjectId();
    }
}

// An entry is the cell's number, its mask and the values from the lowest field up. The leading 1
// is what takeFiledFormats checks before it reads on.
OdResBufPtr OdDbTable::filedFormats() const
{
  OdResBufPtr chain = OdResBuf::newRb(1001, OdString(kFormatsApp));
  OdResBuf* tail = chain.get();
  OdResBufPtr layout = OdResBuf::newRb(1070);
  layout->setInt16(1);
  tail = tail->setNext(layout.get());
  // Row types' formats make the data worth filing even with no cell's own:
  // they tell the groups that only show a row type's value.
  bool any = false;
  for (double v : m_rowFormats)
    any = any || !std::isnan(v);
  for (const OdDbObjectId& id : m_rowTextStyles)
    any = any || !id.isNull();
  // A format array of another size cannot be addressed by cell number, so in that case just the
  // marks for own text styles are filed.
  const bool formats = m_cellFormats.size() == m_texts.size() * kFormatSize;
  for (size_t cell = 0; cell < m_texts.size(); ++cell) {
    OdUInt32 fields = 0;
    for (int f = 0; formats && f < kMargin; ++f)
      if (!std::isnan(m_cellFormats[cell * kFormatSize + size_t(f)]))
        fields |= 1u << f;
    if (cell < m_cellTextStyles.size() && !m_cellTextStyles[cell].isNull())
      fields |= 1u << kFormatSize;
    if (!fields)
      continue;
    any = true;
    tail = tail->setNext(OdResBuf::newRb(1071, int(cell)).get());
    tail = tail->setNext(OdResBuf::newRb(1071, int(fields)).get());
    for (int f = 0; f < kMargin; ++f)
      if (fields & (1u << f))
        tail = tail->setNext(OdResBuf::newRb(1040, m_cellFormats[cell * kFormatSize + size_t(f)]).get());
  }
  return any ? chain : OdResBufPtr();
}

void OdDbTable::fileFormats()
{
  refile(this, kFormatsApp, filedFormats());
}

OdResult OdDbTable::dwgInFields(OdDbDwgFiler* pFiler)
{
  // The fields read here include the row formats, cell styles, cell formats and margins, so
  // nothing is left waiting in extended data.
  m_marginsFiled = false;
  m_rowsFiled = false;
  m_cellsFiled = false;
  m_formatsFiled = false;
  OdResult res = OdDbBlockReference::dwgInFields(pFiler);
  // The list must name the same members in the same order as the one in dwgOutFields, or values
  // end up in the wrong members.
  rdAll(pFiler, m_styleId, m_direction, m_flow, m_rowHeights, m_columnWidths, m_texts, m_cellStyles, m_merges,
        m_titleMade, m_readCodes, m_readValues, m_rowFormats, m_cellFormats, m_rowTextStyles, m_cellTextStyles,
        m_horzMargin, m_vertMargin);
  return res;
}

void OdDbTable::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  // Whatever still waits in extended data has to be in the members before they are written:
  // dwgInFields lowers the flags, so it would not be looked for again.
  takeFiledMargins();
  takeFiledRows();
  takeFiledCells();
  takeFiledFormats();
  OdDbBlockReference::dwgOutFields(pFiler);
  wrAll(pFiler, m_styleId, m_direction, m_flow, m_rowHeights, m_columnWidths, m_texts, m_cellStyles, m_merges,
        m_titleMade, m_readCodes, m_readValues, m_rowFormats, m_cellFormats, m_rowTextStyles, m_cellTextStyles,
        m_horzMargin, m_vertMargin);
}

// The frame of the table, placed as its block is.
OdResult OdDbTable::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // Worked out from the model and not from the drawn block, so the result is right even before
  // recomputeTableBlock has run. Text that sticks out of its cell is not counted.
  extents = OdGeExtents3d();
  if (numRows() == 0 || numColumns() == 0)
    return eInvalidExtents;
  const OdGeMatrix3d place = blockTransform();
  const double top = m_flow == kBtoT ? height() : 0.0;   // rows run up from the insertion point
  // All four corners are needed, since after a turn two opposite ones no longer span the box. With
  // a height of 10, y runs from 0 to 10 for rows running up and from -10 to 0 for rows running
  // down, before the transform.
  for (OdGePoint3d p : {OdGePoint3d(0, top, 0), OdGePoint3d(width(), top, 0), OdGePoint3d(0, top - height(), 0),
                        OdGePoint3d(width(), top - height(), 0)}) {
    p.transformBy(place);
    extents.addPoint(p);
  }
  return eOk;
}

OdResult OdDbTable::askGeomExtents(CJxDbExtension*, OdGeExtents3d& extents) const
{
  return subGetGeomExtents(extents);
}

// The direction is tried first, so a transform that flattens it to nothing is refused before the
// block reference moves. Row heights and column widths are not scaled. The kept DXF groups are
// dropped only once the base class has succeeded, as they still hold the old direction.
OdResult OdDbTable::transformBy(const OdGeMatrix3d& xform)
{
  OdGeVector3d d = m_direction;
  d.transformBy(xform);
  if (d.length() < 1e-12)
    return eNotApplicable;
  const OdResult res = OdDbBlockReference::transformBy(xform);
  if (res != eOk)
    return res;
  m_readCodes.clear();
  m_readValues.clear();
  m_direction = d.normal();
  return eOk;
}
