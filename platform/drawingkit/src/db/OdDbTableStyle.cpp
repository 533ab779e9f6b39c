/*
 * Holds the look of a table's data, title and header cells and files it as DXF and DWG. Setters
 * that take row types or cell styles resolve them to slots first, then call changed(), then update
 * m_cells. Items read from DXF are kept as text, and DXF output repeats them until changed() drops
 * them. What the DXF groups can't hold, true colours and margins per cell style, goes into
 * extended data through extras() and setExtras(). Getters put the two sources together again.
 */
#include "OdDbTableStyle.h"
#include "OdCmEntityColor.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbRegAppTable.h"
#include "OdDbRegAppTableRecord.h"
#include "OdResBuf.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"
#include <algorithm>
#include <cstdlib>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbTableStyle, OdDbObject, KIT_RX_CREATOR(OdDbTableStyle), L"TABLESTYLE", L"ObjectDBX Classes")

namespace {
// The file's order of the cell styles: data, title, header.
int slotOf(int cellStyle)
{
  // Any other number throws, so cell() can index m_cells with the result directly.
  switch (cellStyle) {
  case OdDbTableStyle::kData: return 0;
  case OdDbTableStyle::kTitle: return 1;
  case OdDbTableStyle::kHeader: return 2;
  default: throw OdError(eInvalidInput);
  }
}

// The slot of one row type (1 data, 2 title, 4 header).
int slotOfRow(int rowType)
{
  // Takes a single bit only: 3, data and title together, throws. Getters pass their row type
  // straight here, while setters split a mask with slotsOfRows() first.
  switch (rowType) {
  case 1: return 0;
  case 2: return 1;
  case 4: return 2;
  default: throw OdError(eInvalidInput);
  }
}

// The slots a setter's row types name.
std::vector<int> slotsOfRows(int rowTypes)
{
  if (rowTypes < 1 || rowTypes > 7)
    throw OdError(eInvalidInput);
  std::vector<int> slots;
  // Bits are tried in the order 1, 2, 4: a mask of 5 holds 1 and 4 and gives slots 0 and 2.
  for (int bit = 1; bit <= 4; bit <<= 1)
    if (rowTypes & bit)
      slots.push_back(slotOfRow(bit));
  return slots;
}

// The index of the lowest grid line named; the indices of all named.
int lineOf(int gridLineType)
{
  // With several lines named the lowest wins: 12 holds bits 4 and 8, so a getter answers for index
  // 2.
  for (int i = 0; i < 6; ++i)
    if (gridLineType & (1 << i))
      return i;
  throw OdError(eInvalidInput);
}

// Setters act on each line named: 12 gives indices 2 and 3, and 63 gives all six. A mask outside 1
// to 63 throws instead of being cut down.
std::vector<int> linesOf(int gridLineTypes)
{
  if (gridLineTypes < 1 || gridLineTypes > 63)
    throw OdError(eInvalidInput);
  std::vector<int> lines;
  for (int i = 0; i < 6; ++i)
    if (gridLineTypes & (1 << i))
      lines.push_back(i);
  return lines;
}

// The index of a margin bit: 0 top, 1 left, 2 bottom, 3 right.
int marginOf(int cellMargin)
{
  // One side per call; a combined mask such as 3 throws.
  switch (cellMargin) {
  case 1: return 0;
  case 2: return 1;
  case 4: return 2;
  case 8: return 3;
  default: throw OdError(eInvalidInput);
  }
}

const wchar_t kExtrasApp[] = L"TESSARINE_TABLESTYLE";

// The palette index the file's groups keep of a colour: a true colour's
// nearest, by block 0, by layer 256.
OdInt16 fileIndexOf(const OdCmColor& color)
{
  // Only the nearest index reaches the DXF groups, so the exact RGB has to travel in Extras.
  if (color.isByColor())
    return OdInt16(OdCmEntityColor::lookUpACI(color.red(), color.green(), color.blue()));
  if (color.isByBlock())
    return 0;
  if (color.isByLayer())
    return 256;
  return color.colorIndex();
}

// Undoes fileIndexOf() for the reader. A true colour comes back as its nearest index, and
// colorOf() restores the RGB later.
OdCmColor colorOfIndex(OdInt16 index)
{
  if (index == 0)
    return OdCmColor(OdCmColor::kByBlock);
  if (index == 256)
    return OdCmColor(OdCmColor::kByLayer);
  return OdCmColor::fromIndex(index);
}
} // namespace

// Per slot (data, title, header) the four margins when the row kinds have
// their own, and the true colours by slot * 8 + colour (0 text, 1 fill,
// 2 to 7 the grid lines). Kept as: (1070 slot, 1040 top, left, bottom,
// right) for each slot, then (1070 100 + key, 1071 0xRRGGBB) per colour.
struct OdDbTableStyle::Extras {
  // While false, margins only mirrors the shared pair and isn't written out.
  bool ownMargins = false;
  double margins[3][4] = {};
  // Key and RGB. keepColor() erases the old entry for a key before it adds a new one.
  std::vector<std::pair<int, OdUInt32>> colors;
};

// Decodes the extended data anew on each call. The result is a copy, so a caller that edits it
// must hand it to setExtras().
OdDbTableStyle::Extras OdDbTableStyle::extras() const
{
  Extras e;
  // Start from the shared pair, so that a style without margins of its own still answers for each
  // slot and setMargin() begins with the values in force.
  for (auto& row : e.margins) {
    row[0] = row[2] = m_vertMargin;
    row[1] = row[3] = m_horzMargin;
  }
  OdResBufPtr data = xData(OdString(kExtrasApp));
  int slot = -1, margin = 0, key = -1;
  // The first item is the application name, so the walk starts behind it. A null chain leaves the
  // defaults.
  for (OdResBufPtr rb = data.isNull() ? data : data->next(); !rb.isNull(); rb = rb->next()) {
    if (rb->restype() == 1070) {
      const int n = rb->getInt16();
      // A 1070 opens either a slot's margins (0 to 2) or a colour (100 to 123, three slots of
      // eight keys). For example, 110 is key 10: slot 1, colour 2, the title's first grid line.
      // Any other value turns both off, so the items behind it are skipped.
      slot = n >= 0 && n < 3 ? n : -1;
      key = n >= 100 && n < 124 ? n - 100 : -1;
      margin = 0;
    } else if (rb->restype() == 1040 && slot >= 0 && margin < 4) {
      e.ownMargins = true;
      e.margins[slot][margin++] = rb->getDouble();
    } else if (rb->restype() == 1071 && key >= 0) {
      e.colors.emplace_back(key, OdUInt32(rb->getInt32()) & 0xFFFFFF);
      // One RGB per key: another 1071 without a new 1070 before it is ignored.
      key = -1;
    }
  }
  return e;
}

// Writes the whole set as one new chain. Callers must start from extras(), or entries they leave
// out are lost.
void OdDbTableStyle::setExtras(const Extras& e)
{
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(kExtrasApp));
  OdResBufPtr tail = head;
  // Appends at the tail, because the reader relies on each 1070 coming before its values.
  auto add = [&](OdResBufPtr rb) { tail = tail->setNext(rb.get()); };
  // Leaving the slots out lets later reads go on following m_horzMargin and m_vertMargin.
  if (e.ownMargins)
    for (int slot = 0; slot < 3; ++slot) {
      add(OdResBuf::newRb(1070, int(slot)));
      for (double m : e.margins[slot])
        add(OdResBuf::newRb(1040, m));
    }
  for (const auto& c : e.colors) {
    // The offset keeps colour keys apart from slot numbers: the header's fill is key 2 * 8 + 1 =
    // 17, written as 117.
    add(OdResBuf::newRb(1070, 100 + c.first));
    OdResBufPtr rgb = OdResBuf::newRb(1071);
    rgb->setInt32(OdInt32(c.second));
    add(rgb);
  }
  if (OdDbDatabase* db = database()) {
    OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject(OdDb::kForRead).get());
    // The name is registered before data is attached under it, and only if something follows the
    // head, so a style without extras adds no record.
    if (!apps.isNull() && !apps->has(OdString(kExtrasApp)) && head->next().get()) {
      apps->upgradeOpen();
      OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
      app->setName(OdString(kExtrasApp));
      apps->add(app.get());
    }
    if (apps.isNull() || (!apps->has(OdString(kExtrasApp)) && !head->next().get()))
      return;   // nothing kept and nothing to keep
  }
  // If the name is registered, a head with nothing behind it is still set, so extras() finds no
  // old entries afterwards.
  setXData(head.get());
}

OdCmColor OdDbTableStyle::colorOf(int slot, int which) const
{
  const Cell& c = m_cells[slot];
  const OdCmColor& kept = which == 0 ? c.color : which == 1 ? c.fill : c.border[which - 2];
  if (!kept.isByACI())
    return kept;
  // A file's palette index stands for the true colour kept with it.
  for (const auto& e : extras().colors)
    if (e.first == slot * 8 + which) {
      // The casts keep the low byte: 0xFF8000 gives red 0xFF, green 0x80 and blue 0.
      const OdCmColor rgb = OdCmColor::fromRGB(OdUInt8(e.second >> 16), OdUInt8(e.second >> 8), OdUInt8(e.second));
      // The RGB counts only while its nearest index equals the stored one. If the index has
      // changed since, the index wins.
      if (fileIndexOf(rgb) == kept.colorIndex())
        return rgb;
    }
  return kept;
}

// Sets one colour and keeps the extended data in step with it. Callers run changed() first, as
// this does not drop the kept DXF items.
void OdDbTableStyle::keepColor(int slot, int which, const OdCmColor& color)
{
  Cell& c = m_cells[slot];
  (which == 0 ? c.color : which == 1 ? c.fill : c.border[which - 2]) = color;
  Extras e = extras();
  const int key = slot * 8 + which;
  const size_t before = e.colors.size();
  e.colors.erase(std::remove_if(e.colors.begin(), e.colors.end(), [&](const auto& k) { return k.first == key; }),
                 e.colors.end());
  if (color.isByColor())
    e.colors.emplace_back(key, color.rgb() & 0xFFFFFF);
  // Extended data is rewritten only when an RGB was added or an old one erased. A plain index on a
  // colour that had no RGB leaves it alone.
  if (color.isByColor() || e.colors.size() != before)
    setExtras(e);
}

OdCmColor OdDbTableStyle::color(int rowType) const { return colorOf(slotOfRow(rowType), 0); }
void OdDbTableStyle::setColor(const OdCmColor& color, int rowTypes)
{
  // Resolved before changed(), so a bad mask throws while the kept DXF items are still there. The
  // other mask setters do the same.
  const std::vector<int> slots = slotsOfRows(rowTypes);
  changed();
  for (int slot : slots)
    keepColor(slot, 0, color);
}
OdCmColor OdDbTableStyle::backgroundColor(int rowType) const { return colorOf(slotOfRow(rowType), 1); }
void OdDbTableStyle::setBackgroundColor(const OdCmColor& color, int rowTypes)
{
  const std::vector<int> slots = slotsOfRows(rowTypes);
  changed();
  for (int slot : slots) {
    keepColor(slot, 1, color);
    // A fill colour also switches the fill on, and a none colour switches it off.
    // setBackgroundColorNone() moves only this switch and leaves the colour.
    m_cells[slot].fillOn = color.isNone() ? 0 : 1;
  }
}
bool OdDbTableStyle::isBackgroundColorNone(int rowType) const { return m_cells[slotOfRow(rowType)].fillOn == 0; }
void OdDbTableStyle::setBackgroundColorNone(bool none, int rowTypes)
{
  const std::vector<int> slots = slotsOfRows(rowTypes);
  changed();
  for (int slot : slots)
    m_cells[slot].fillOn = none ? 0 : 1;
}

OdDb::Visibility OdDbTableStyle::gridVisibility(int gridLineType, int rowType) const
{
  return m_cells[slotOfRow(rowType)].visible[lineOf(gridLineType)] ? OdDb::kVisible : OdDb::kInvisible;
}
void OdDbTableStyle::setGridVisibility(OdDb::Visibility visibility, int gridLineTypes, int rowTypes)
{
  const std::vector<int> slots = slotsOfRows(rowTypes), lines = linesOf(gridLineTypes);
  changed();
  for (int slot : slots)
    for (int line : lines)
      m_cells[slot].visible[line] = visibility == OdDb::kInvisible ? 0 : 1;
}
OdCmColor OdDbTableStyle::gridColor(int gridLineType, int rowType) const
{
  const int line = lineOf(gridLineType);
  return colorOf(slotOfRow(rowType), 2 + line);
}
void OdDbTableStyle::setGridColor(const OdCmColor& color, int gridLineTypes, int rowTypes)
{
  const std::vector<int> slots = slotsOfRows(rowTypes), lines = linesOf(gridLineTypes);
  changed();
  for (int slot : slots)
    for (int line : lines)
      keepColor(slot, 2 + line, color);
}
OdDb::LineWeight OdDbTableStyle::gridLineWeight(int gridLineType, int rowType) const
{
  return OdDb::LineWeight(m_cells[slotOfRow(rowType)].weight[lineOf(gridLineType)]);
}
void OdDbTableStyle::setGridLineWeight(OdDb::LineWeight weight, int gridLineTypes, int rowTypes)
{
  const std::vector<int> slots = slotsOfRows(rowTypes), lines = linesOf(gridLineTypes);
  changed();
  for (int slot : slots)
    for (int line : lines)
      m_cells[slot].weight[line] = OdInt16(weight);
}

double OdDbTableStyle::margin(int cellMargin, const OdString& cellStyle) const
{
  const int which = marginOf(cellMargin);
  const int number = cellStyleNumber(cellStyle);
  if (!number)
    throw OdError(eInvalidInput);
  return extras().margins[slotOf(number)][which];
}

void OdDbTableStyle::setMargin(int cellMargin, double value, const OdString& cellStyle)
{
  const int which = marginOf(cellMargin);
  const int number = cellStyleNumber(cellStyle);
  if (!number)
    throw OdError(eInvalidInput);
  Extras e = extras();
  changed();
  // The first call turns all twelve margins into stored ones: the eleven not named keep the values
  // extras() gave, but no longer come from the shared pair.
  e.ownMargins = true;
  e.margins[slotOf(number)][which] = value;
  // Only left and top are copied to the pair, so a new bottom or right margin of the data rows
  // leaves it unchanged.
  if (number == kData) {
    // Readers that know one pair take the data rows' left and top.
    m_horzMargin = e.margins[0][1];
    m_vertMargin = e.margins[0][0];
  }
  setExtras(e);
}

OdDbTableStyle::Cell& OdDbTableStyle::cell(int cellStyle) { return m_cells[slotOf(cellStyle)]; }
const OdDbTableStyle::Cell& OdDbTableStyle::cell(int cellStyle) const { return m_cells[slotOf(cellStyle)]; }

// Must run in each setter: without it DXF output would go on repeating the items read and hide the
// edit.
void OdDbTableStyle::changed()
{
  assertWriteEnabled();
  m_readCodes.clear();
  m_readValues.clear();
}

void OdDbTableStyle::setDescription(const OdString& text) { changed(); m_description = text; }
void OdDbTableStyle::setFlowDirection(FlowDirection direction) { changed(); m_flow = OdInt16(direction == kBtoT ? 1 : 0); }
void OdDbTableStyle::setHorzCellMargin(double margin)
{
  Extras e = extras();
  changed();
  m_horzMargin = margin;
  // Stored margins hide the pair when read, so the new value must go into each slot's left and
  // right too. Otherwise extras() takes it from the pair.
  if (e.ownMargins) {
    for (auto& row : e.margins)
      row[1] = row[3] = margin;
    setExtras(e);
  }
}
void OdDbTableStyle::setVertCellMargin(double margin)
{
  Extras e = extras();
  changed();
  m_vertMargin = margin;
  if (e.ownMargins) {
    for (auto& row : e.margins)
      row[0] = row[2] = margin;
    setExtras(e);
  }
}
void OdDbTableStyle::suppressTitleRow(bool suppress) { changed(); m_titleSuppressed = suppress ? 1 : 0; }
void OdDbTableStyle::suppressHeaderRow(bool suppress) { changed(); m_headerSuppressed = suppress ? 1 : 0; }

OdString OdDbTableStyle::cellStyleName(int cellStyle) const
{
  switch (cellStyle) {
  case kTitle: return L"_TITLE";
  case kHeader: return L"_HEADER";
  case kData: return L"_DATA";
  default: return OdString();
  }
}

// Ignores case. An unknown name gives 0, which margin() and setMargin() turn into an error.
int OdDbTableStyle::cellStyleNumber(const OdString& name)
{
  if (name.iCompare(L"_TITLE") == 0)
    return kTitle;
  if (name.iCompare(L"_HEADER") == 0)
    return kHeader;
  if (name.iCompare(L"_DATA") == 0)
    return kData;
  return 0;
}

OdDbObjectId OdDbTableStyle::textStyle(int cellStyle) const { return cell(cellStyle).textStyle; }
void OdDbTableStyle::setTextStyle(const OdDbObjectId& styleId, int cellStyle)
{
  // An unknown style throws here, before changed() has dropped anything.
  Cell& c = cell(cellStyle);
  changed();
  c.textStyle = styleId;
}
double OdDbTableStyle::textHeight(int cellStyle) const { return cell(cellStyle).height; }
void OdDbTableStyle::setTextHeight(double height, int cellStyle)
{
  // Written as a negation so that NaN is refused along with 0 and negative heights.
  if (!(height > 0))
    throw OdError(eInvalidInput);
  Cell& c = cell(cellStyle);
  changed();
  c.height = height;
}
OdInt16 OdDbTableStyle::alignment(int cellStyle) const { return cell(cellStyle).alignment; }
void OdDbTableStyle::setAlignment(OdInt16 alignment, int cellStyle)
{
  if (alignment < 1 || alignment > 9)
    throw OdError(eInvalidInput);
  Cell& c = cell(cellStyle);
  changed();
  c.alignment = alignment;
}
OdInt16 OdDbTableStyle::colorIndex(int cellStyle) const { return fileIndexOf(cell(cellStyle).color); }

// Finds the style named Standard and builds it only if create is set. The id is null without a
// database or dictionary, or when the style is absent and create is false.
OdDbObjectId OdDbTableStyle::standardStyleOf(OdDbDatabase* db, bool create)
{
  if (!db)
    return OdDbObjectId();
  OdDbDictionaryPtr dict = OdDbDictionary::cast(db->getTableStyleDictionaryId(create).openObject(OdDb::kForRead).get());
  if (dict.isNull())
    return OdDbObjectId();
  OdDbObjectId id = dict->getAt(L"Standard");
  if (id.isNull() && create) {
    dict->upgradeOpen();
    OdDbTableStylePtr style = OdDbTableStyle::createObject();
    const bool metric = db->getMEASUREMENT() != 0;
    const OdDbObjectId text = db->getTextStyleStandardId();
    // All three slots get the smaller height, then the title its own: metric ends as 4.5 for data
    // and header and 6.0 for the title.
    for (Cell& c : style->m_cells) {
      c.textStyle = text;
      c.height = metric ? 4.5 : 0.18;
    }
    style->m_cells[1].height = metric ? 6.0 : 0.25;   // title
    style->m_horzMargin = style->m_vertMargin = metric ? 1.5 : 0.06;
    id = dict->setAt(L"Standard", style);
  }
  // Also done when create is false, but a current style already chosen is left alone.
  if (!id.isNull() && db->getCTABLESTYLE().isNull())
    db->setCTABLESTYLE(id);
  return id;
}

// Every item is kept as read; the known ones are taken as well. The first
// 280 is the version, the second whether the title is suppressed; each 7
// begins the next cell style.
OdResult OdDbTableStyle::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  m_readCodes.clear();
  m_readValues.clear();
  int seen280 = 0, slot = -1;
  dxfInSubclass(pFiler, L"AcDbTableStyle", [&](int code) {
    const std::string text = pFiler->rdText();
    m_readCodes.push_back(OdInt16(code));
    m_readValues.push_back(OdString::fromUtf8(text.c_str()));
    const double number = std::atof(text.c_str());
    // Null before the first 7 and past the third cell style; cell groups found there are kept as
    // text but set no member.
    Cell* c = slot >= 0 && slot < 3 ? &m_cells[slot] : nullptr;
    switch (code) {
    case 3: m_description = m_readValues.back(); break;
    case 70: m_flow = OdInt16(number); break;
    case 71: m_flags = OdInt16(number); break;
    case 40: m_horzMargin = number; break;
    case 41: m_vertMargin = number; break;
    case 280: (seen280++ == 0 ? m_version : m_titleSuppressed) = OdInt16(number); break;
    case 281: m_headerSuppressed = OdInt16(number); break;
    case 7:
      // The slot moves on first. c was worked out before that and still means the previous cell,
      // so it isn't used here.
      ++slot;
      if (slot < 3)
        pFiler->rdSymbolId(OdDb::kTextStyleTable, m_cells[slot].textStyle);
      break;
    case 140: if (c) c->height = number; break;
    case 170: if (c) c->alignment = OdInt16(number); break;
    case 62: if (c) c->color = colorOfIndex(OdInt16(number)); break;
    case 63: if (c) c->fill = colorOfIndex(OdInt16(number)); break;
    case 283: if (c) c->fillOn = OdInt16(number); break;
    case 90: if (c) c->dataType = OdInt16(number); break;
    case 91: if (c) c->unitType = OdInt16(number); break;
    default:
      if (!c)
        break;
      if (code >= 274 && code <= 279)
        c->weight[code - 274] = OdInt16(number);
      else if (code >= 284 && code <= 289)
        c->visible[code - 284] = OdInt16(number);
      else if (code >= 64 && code <= 69)
        c->border[code - 64] = colorOfIndex(OdInt16(number));
      break;
    }
    return true;
  });
  return eOk;
}

void OdDbTableStyle::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTableStyle");
  // Not edited since it was read, so the items go out again in their order, including groups that
  // have no member.
  if (!m_readCodes.empty()) {
    for (size_t i = 0; i < m_readCodes.size(); ++i)
      pFiler->wrText(m_readCodes[i], m_readValues[i].toUtf8());
    return;
  }
  // Must come before the 280 for the title, since the reader tells them apart by order alone.
  pFiler->wrInt16(280, m_version);
  pFiler->wrString(3, m_description);
  pFiler->wrInt16(70, m_flow);
  pFiler->wrInt16(71, m_flags);
  pFiler->wrDouble(40, m_horzMargin);
  pFiler->wrDouble(41, m_vertMargin);
  pFiler->wrInt16(280, m_titleSuppressed);
  pFiler->wrInt16(281, m_headerSuppressed);
  for (const Cell& c : m_cells) {
    // Group 7 has to lead each cell because the reader moves to the next slot on it, so a null
    // style still writes one.
    if (c.textStyle.isNull())
      pFiler->wrString(7, L"Standard");
    else
      pFiler->wrSymbolName(7, c.textStyle);
    pFiler->wrDouble(140, c.height);
    pFiler->wrInt16(170, c.alignment);
    pFiler->wrInt16(62, fileIndexOf(c.color));
    pFiler->wrInt16(63, fileIndexOf(c.fill));
    pFiler->wrInt16(283, c.fillOn);
    pFiler->wrInt16(90, c.dataType);
    pFiler->wrInt16(91, c.unitType);
    pFiler->wrString(1, L"");
    for (int i = 0; i < 6; ++i)
      pFiler->wrInt16(274 + i, c.weight[i]);
    for (int i = 0; i < 6; ++i)
      pFiler->wrInt16(284 + i, c.visible[i]);
    for (int i = 0; i < 6; ++i)
      pFiler->wrInt16(64 + i, fileIndexOf(c.border[i]));
  }
}

OdResult OdDbTableStyle::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  // The sequence must match dwgOutFields() item by item. The kept DXF items are filed too, so DXF
  // output can still repeat them after a DWG round trip.
  rdAll(pFiler, m_description, m_horzMargin, m_vertMargin, m_version, m_flow, m_flags, m_titleSuppressed,
        m_headerSuppressed, m_readCodes, m_readValues);
  for (Cell& c : m_cells) {
    rdAll(pFiler, c.textStyle, c.height, c.alignment, c.color, c.fill, c.fillOn, c.dataType, c.unitType);
    for (int i = 0; i < 6; ++i)
      rdAll(pFiler, c.visible[i], c.weight[i], c.border[i]);
  }
  return res;
}

void OdDbTableStyle::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  wrAll(pFiler, m_description, m_horzMargin, m_vertMargin, m_version, m_flow, m_flags, m_titleSuppressed,
        m_headerSuppressed, m_readCodes, m_readValues);
  for (const Cell& c : m_cells) {
    wrAll(pFiler, c.textStyle, c.height, c.alignment, c.color, c.fill, c.fillOn, c.dataType, c.unitType);
    for (int i = 0; i < 6; ++i)
      wrAll(pFiler, c.visible[i], c.weight[i], c.border[i]);
  }
}
