#include "OdDbTable.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"
#include "OdDbLine.h"
#include "OdDbMText.h"
#include "OdDbObjectIterator.h"
#include "OdDbSymbolTableIterator.h"
#include "OdDbTableStyle.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbTable, OdDbBlockReference, KIT_RX_CREATOR(OdDbTable), L"ACAD_TABLE", L"ObjectDBX Classes")

namespace {
const OdUInt32 kMaxCount = 32767;
} // namespace

void OdDbTable::changed()
{
  assertWriteEnabled();
  m_readCodes.clear();
  m_readValues.clear();
}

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

void OdDbTable::setDirection(const OdGeVector3d& direction)
{
  if (direction.length() < 1e-12)
    throw OdError(eInvalidInput);
  changed();
  m_direction = direction.normal();
  setRotation(std::atan2(m_direction.y, m_direction.x));
}

void OdDbTable::setFlowDirection(FlowDirection direction)
{
  changed();
  m_flow = OdInt16(direction == kBtoT ? 1 : 0);
}

void OdDbTable::resizeCells(OdUInt32 rows, OdUInt32 columns)
{
  const OdUInt32 oldRows = numRows(), oldColumns = numColumns();
  std::vector<OdString> texts(size_t(rows) * columns), styles(size_t(rows) * columns);
  for (OdUInt32 r = 0; r < std::min(rows, oldRows); ++r)
    for (OdUInt32 c = 0; c < std::min(columns, oldColumns); ++c) {
      texts[size_t(r) * columns + c] = m_texts[size_t(r) * oldColumns + c];
      styles[size_t(r) * columns + c] = m_cellStyles[size_t(r) * oldColumns + c];
    }
  m_texts.swap(texts);
  m_cellStyles.swap(styles);
  // Ranges are cut to the table; those left with one cell go.
  std::vector<OdUInt32> kept;
  for (size_t i = 0; i + 3 < m_merges.size(); i += 4) {
    if (m_merges[i] >= rows || m_merges[i + 2] >= columns)
      continue;
    const OdUInt32 maxRow = std::min(m_merges[i + 1], rows - 1), maxCol = std::min(m_merges[i + 3], columns - 1);
    if (maxRow == m_merges[i] && maxCol == m_merges[i + 2])
      continue;
    kept.insert(kept.end(), {m_merges[i], maxRow, m_merges[i + 2], maxCol});
  }
  m_merges.swap(kept);
}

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

const OdDbTable::Range* OdDbTable::rangeOf(OdUInt32 row, OdUInt32 column) const
{
  for (size_t i = 0; i + 3 < m_merges.size(); i += 4) {
    const Range* r = reinterpret_cast<const Range*>(&m_merges[i]);
    if (r->holds(row, column))
      return r;
  }
  return nullptr;
}

void OdDbTable::mergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minCol, OdUInt32 maxCol)
{
  if (minRow > maxRow || minCol > maxCol || maxRow >= numRows() || maxCol >= numColumns())
    throw OdError(eInvalidInput);
  unmergeCells(minRow, maxRow, minCol, maxCol);
  if (minRow != maxRow || minCol != maxCol)
    m_merges.insert(m_merges.end(), {minRow, maxRow, minCol, maxCol});
}

void OdDbTable::unmergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minCol, OdUInt32 maxCol)
{
  if (minRow > maxRow || minCol > maxCol || maxRow >= numRows() || maxCol >= numColumns())
    throw OdError(eInvalidInput);
  changed();
  std::vector<OdUInt32> kept;
  for (size_t i = 0; i + 3 < m_merges.size(); i += 4) {
    const bool meets = m_merges[i] <= maxRow && m_merges[i + 1] >= minRow && m_merges[i + 2] <= maxCol &&
                       m_merges[i + 3] >= minCol;
    if (!meets)
      kept.insert(kept.end(), m_merges.begin() + long(i), m_merges.begin() + long(i) + 4);
  }
  m_merges.swap(kept);
}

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

OdString OdDbTable::cellStyle(OdUInt32 row, OdUInt32 column) const
{
  checkCell(row, column);
  return m_cellStyles[cellIndex(row, column)];
}

void OdDbTable::setCellStyle(OdUInt32 row, int column, const OdString& name)
{
  if (row >= numRows() || column < -1 || (column >= 0 && OdUInt32(column) >= numColumns()))
    throw OdError(eInvalidIndex);
  changed();
  for (OdUInt32 c = column < 0 ? 0 : OdUInt32(column); c < numColumns(); ++c) {
    m_cellStyles[cellIndex(row, c)] = name;
    if (column >= 0)
      break;
  }
}

int OdDbTable::cellStyleNumber(OdUInt32 row, OdUInt32 column) const
{
  const int n = OdDbTableStyle::cellStyleNumber(cellStyle(row, column));
  if (n != 0)
    return n;
  return row == 0 ? OdDbTableStyle::kTitle : row == 1 ? OdDbTableStyle::kHeader : OdDbTableStyle::kData;
}

double OdDbTable::textHeight(OdUInt32 row, OdUInt32 column) const
{
  const int n = cellStyleNumber(row, column);
  OdDbTableStylePtr style = OdDbTableStyle::cast(m_styleId.openObject().get());
  if (!style.isNull())
    return style->textHeight(n);
  return n == OdDbTableStyle::kTitle ? 0.25 : 0.18;
}

OdDbObjectId OdDbTable::textStyle(OdUInt32 row, OdUInt32 column) const
{
  const int n = cellStyleNumber(row, column);
  OdDbTableStylePtr style = OdDbTableStyle::cast(m_styleId.openObject().get());
  if (!style.isNull() && !style->textStyle(n).isNull())
    return style->textStyle(n);
  return database() ? database()->getTextStyleStandardId() : OdDbObjectId();
}

void OdDbTable::subAppendedToDatabase()
{
  OdDbBlockReference::subAppendedToDatabase();
  if (m_styleId.isNull())
    if (OdDbDatabase* db = database())
      m_styleId = db->getCTABLESTYLE();
}

OdResult OdDbTable::recomputeTableBlock(bool)
{
  OdDbDatabase* db = database();
  if (!db)
    return eNoDatabase;
  assertWriteEnabled();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockTableRecord().openObject(OdDb::kForWrite).get());
  if (block.isNull()) {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    unsigned long highest = 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      const std::string name = it->getRecord()->getName().toUtf8();
      if (name.size() > 2 && name[0] == '*' && (name[1] == 'T' || name[1] == 't') && name.size() < 12 &&
          name.find_first_not_of("0123456789", 2) == std::string::npos)
        highest = std::max(highest, std::stoul(name.substr(2)));
    }
    block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(("*T" + std::to_string(highest + 1)).c_str()));
    const OdDbObjectId id = table->add(block);
    setBlockTableRecord(id);
  } else {
    std::vector<OdDbObjectId> old;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      old.push_back(it->objectId());
    for (const OdDbObjectId& id : old)
      if (OdDbObjectPtr o = id.openObject(OdDb::kForWrite))
        o->erase();
  }
  auto add = [&](OdDbEntity* e) {
    e->setDatabaseDefaults(db);
    e->setColorIndex(0);   // by block
    block->appendOdDbEntity(e);
  };
  auto line = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    add(l);
  };
  const OdUInt32 rows = numRows(), columns = numColumns();
  if (rows > 0 && columns > 0) {
    std::vector<double> xs(columns + 1, 0.0), ys(rows + 1, 0.0);
    for (OdUInt32 c = 0; c < columns; ++c)
      xs[c + 1] = xs[c] + m_columnWidths[c];
    const double down = m_flow == kBtoT ? 1.0 : -1.0;
    for (OdUInt32 r = 0; r < rows; ++r)
      ys[r + 1] = ys[r] + down * m_rowHeights[r];
    if (m_flow == kBtoT) {
      // Row 0 at the bottom: the table still hangs from its insertion point.
      const double top = ys[rows];
      for (double& y : ys)
        y -= top;
    }
    // Horizontal lines: between rows r-1 and r, column by column, unless
    // both cells are one range.
    for (OdUInt32 r = 0; r <= rows; ++r)
      for (OdUInt32 c = 0; c < columns; ++c) {
        if (r > 0 && r < rows) {
          const Range* a = rangeOf(r - 1, c);
          if (a && a == rangeOf(r, c))
            continue;
        }
        line(OdGePoint3d(xs[c], ys[r], 0), OdGePoint3d(xs[c + 1], ys[r], 0));
      }
    for (OdUInt32 c = 0; c <= columns; ++c)
      for (OdUInt32 r = 0; r < rows; ++r) {
        if (c > 0 && c < columns) {
          const Range* a = rangeOf(r, c - 1);
          if (a && a == rangeOf(r, c))
            continue;
        }
        line(OdGePoint3d(xs[c], ys[r], 0), OdGePoint3d(xs[c], ys[r + 1], 0));
      }
    // The texts, in the middle of their cell or range.
    OdDbTableStylePtr style = OdDbTableStyle::cast(m_styleId.openObject().get());
    const double margin = style.isNull() ? 0.06 : style->horzCellMargin();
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
        OdDbMTextPtr m = OdDbMText::createObject();
        add(m);
        m->setContents(text);
        m->setTextHeight(textHeight(r, c));
        m->setTextStyle(textStyle(r, c));
        m->setAttachment(OdDbMText::kMiddleCenter);
        m->setWidth(std::max(0.0, xs[c1 + 1] - xs[c] - 2 * margin));
        m->setLocation(OdGePoint3d((xs[c] + xs[c1 + 1]) / 2, (ys[r] + ys[r1 + 1]) / 2, 0));
      }
  }
  return eOk;
}

// Items of the table subclass: every one kept as read, the known ones
// taken too. Before the first cell (171): rows (91), columns (92), the
// heights (141) and widths (142), style (342) and direction (11, 21, 31);
// in a cell: its span (175 columns, 176 rows) and text (1, continued by 2).
OdResult OdDbTable::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbBlockReference::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  m_readCodes.clear();
  m_readValues.clear();
  std::vector<double> heights, widths;
  std::vector<OdString> texts;
  std::vector<OdUInt32> spans;   // columns and rows spanned, two per cell
  long rows = -1, columns = -1;
  bool inCells = false;
  OdGeVector3d direction = m_direction;
  dxfInSubclass(pFiler, L"AcDbTable", [&](int code) {
    const std::string text = pFiler->rdText();
    m_readCodes.push_back(OdInt16(code));
    m_readValues.push_back(OdString::fromUtf8(text.c_str()));
    const double number = std::atof(text.c_str());
    if (code == 171) {
      inCells = true;
      texts.emplace_back();
      spans.insert(spans.end(), {1, 1});
      return true;
    }
    if (!inCells) {
      switch (code) {
      case 91: if (rows < 0) rows = long(number); break;
      case 92: if (columns < 0) columns = long(number); break;
      case 141: heights.push_back(number); break;
      case 142: widths.push_back(number); break;
      case 342: m_styleId = pFiler->rdObjectId(); break;
      case 11: direction.x = number; break;
      case 21: direction.y = number; break;
      case 31: direction.z = number; break;
      case 70: m_flow = OdInt16(number); break;
      default: break;
      }
      return true;
    }
    switch (code) {
    case 175: spans[spans.size() - 2] = OdUInt32(std::max(1.0, number)); break;
    case 176: spans.back() = OdUInt32(std::max(1.0, number)); break;
    case 1: texts.back() = m_readValues.back(); break;
    case 2: texts.back() += m_readValues.back(); break;
    default: break;
    }
    return true;
  });
  if (direction.length() > 1e-12)
    m_direction = direction.normal();
  // The model, as far as the items make one.
  const OdUInt32 r = OdUInt32(std::max(0L, std::min(rows, long(kMaxCount))));
  const OdUInt32 c = OdUInt32(std::max(0L, std::min(columns, long(kMaxCount))));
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
  m_titleMade = true;
  for (size_t i = 0; i < texts.size() && i < m_texts.size(); ++i) {
    m_texts[i] = texts[i];
    const OdUInt32 row = OdUInt32(i / c), col = OdUInt32(i % c);
    const OdUInt32 spanC = spans[2 * i], spanR = spans[2 * i + 1];
    if (spanC > 1 || spanR > 1)
      m_merges.insert(m_merges.end(), {row, std::min(r - 1, row + spanR - 1), col, std::min(c - 1, col + spanC - 1)});
  }
  return eOk;
}

void OdDbTable::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbBlockReference::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTable");
  if (!m_readCodes.empty()) {
    for (size_t i = 0; i < m_readCodes.size(); ++i)
      pFiler->wrText(m_readCodes[i], m_readValues[i].toUtf8());
    return;
  }
  pFiler->wrInt16(280, 0);
  pFiler->wrObjectIdOpt(342, m_styleId);
  pFiler->wrObjectIdOpt(343, blockTableRecord());
  pFiler->wrVector3d(11, m_direction);
  pFiler->wrInt32(90, 22);
  pFiler->wrInt32(91, OdInt32(numRows()));
  pFiler->wrInt32(92, OdInt32(numColumns()));
  pFiler->wrInt32(93, 0);
  pFiler->wrInt32(94, 0);
  pFiler->wrInt32(95, 0);
  pFiler->wrInt32(96, 0);
  for (double h : m_rowHeights)
    pFiler->wrDouble(141, h);
  for (double w : m_columnWidths)
    pFiler->wrDouble(142, w);
  for (OdUInt32 r = 0; r < numRows(); ++r)
    for (OdUInt32 c = 0; c < numColumns(); ++c) {
      const Range* range = rangeOf(r, c);
      const bool first = range && range->minRow == r && range->minCol == c;
      pFiler->wrInt16(171, 1);
      pFiler->wrInt16(172, 0);
      pFiler->wrInt16(173, OdInt16(range && !first ? 1 : 0));
      pFiler->wrInt16(174, 0);
      pFiler->wrInt32(175, OdInt32(first ? range->maxCol - range->minCol + 1 : 1));
      pFiler->wrInt32(176, OdInt32(first ? range->maxRow - range->minRow + 1 : 1));
      pFiler->wrInt32(91, 0);
      pFiler->wrInt16(178, 0);
      pFiler->wrDouble(145, 0.0);
      // Long texts in pieces of 250 characters: the first in 1, the rest in 2.
      const std::wstring t = m_texts[cellIndex(r, c)].c_str();
      pFiler->wrString(1, OdString(t.substr(0, 250).c_str()));
      for (size_t at = 250; at < t.size(); at += 250)
        pFiler->wrString(2, OdString(t.substr(at, 250).c_str()));
    }
}

OdResult OdDbTable::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbBlockReference::dwgInFields(pFiler);
  rdAll(pFiler, m_styleId, m_direction, m_flow, m_rowHeights, m_columnWidths, m_texts, m_cellStyles, m_merges,
        m_titleMade, m_readCodes, m_readValues);
  return res;
}

void OdDbTable::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbBlockReference::dwgOutFields(pFiler);
  wrAll(pFiler, m_styleId, m_direction, m_flow, m_rowHeights, m_columnWidths, m_texts, m_cellStyles, m_merges,
        m_titleMade, m_readCodes, m_readValues);
}

// The frame of the table, placed as its block is.
OdResult OdDbTable::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  if (numRows() == 0 || numColumns() == 0)
    return eInvalidExtents;
  const OdGeMatrix3d place = blockTransform();
  const double top = m_flow == kBtoT ? height() : 0.0;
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
