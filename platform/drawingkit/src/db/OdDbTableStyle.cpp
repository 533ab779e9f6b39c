#include "OdDbTableStyle.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"
#include <cstdlib>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbTableStyle, OdDbObject, KIT_RX_CREATOR(OdDbTableStyle), L"TABLESTYLE", L"ObjectDBX Classes")

namespace {
// The file's order of the cell styles: data, title, header.
int slotOf(int cellStyle)
{
  switch (cellStyle) {
  case OdDbTableStyle::kData: return 0;
  case OdDbTableStyle::kTitle: return 1;
  case OdDbTableStyle::kHeader: return 2;
  default: throw OdError(eInvalidInput);
  }
}
} // namespace

OdDbTableStyle::Cell& OdDbTableStyle::cell(int cellStyle) { return m_cells[slotOf(cellStyle)]; }
const OdDbTableStyle::Cell& OdDbTableStyle::cell(int cellStyle) const { return m_cells[slotOf(cellStyle)]; }

void OdDbTableStyle::changed()
{
  assertWriteEnabled();
  m_readCodes.clear();
  m_readValues.clear();
}

void OdDbTableStyle::setDescription(const OdString& text) { changed(); m_description = text; }
void OdDbTableStyle::setFlowDirection(FlowDirection direction) { changed(); m_flow = OdInt16(direction == kBtoT ? 1 : 0); }
void OdDbTableStyle::setHorzCellMargin(double margin) { changed(); m_horzMargin = margin; }
void OdDbTableStyle::setVertCellMargin(double margin) { changed(); m_vertMargin = margin; }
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
  Cell& c = cell(cellStyle);
  changed();
  c.textStyle = styleId;
}
double OdDbTableStyle::textHeight(int cellStyle) const { return cell(cellStyle).height; }
void OdDbTableStyle::setTextHeight(double height, int cellStyle)
{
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
OdInt16 OdDbTableStyle::colorIndex(int cellStyle) const { return cell(cellStyle).color; }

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
    for (Cell& c : style->m_cells) {
      c.textStyle = text;
      c.height = metric ? 4.5 : 0.18;
    }
    style->m_cells[1].height = metric ? 6.0 : 0.25;   // title
    style->m_horzMargin = style->m_vertMargin = metric ? 1.5 : 0.06;
    id = dict->setAt(L"Standard", style);
  }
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
      ++slot;
      if (slot < 3)
        pFiler->rdSymbolId(OdDb::kTextStyleTable, m_cells[slot].textStyle);
      break;
    case 140: if (c) c->height = number; break;
    case 170: if (c) c->alignment = OdInt16(number); break;
    case 62: if (c) c->color = OdInt16(number); break;
    case 63: if (c) c->fill = OdInt16(number); break;
    case 283: if (c) c->fillOn = OdInt16(number); break;
    default: break;
    }
    return true;
  });
  return eOk;
}

void OdDbTableStyle::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTableStyle");
  if (!m_readCodes.empty()) {
    for (size_t i = 0; i < m_readCodes.size(); ++i)
      pFiler->wrText(m_readCodes[i], m_readValues[i].toUtf8());
    return;
  }
  pFiler->wrInt16(280, m_version);
  pFiler->wrString(3, m_description);
  pFiler->wrInt16(70, m_flow);
  pFiler->wrInt16(71, m_flags);
  pFiler->wrDouble(40, m_horzMargin);
  pFiler->wrDouble(41, m_vertMargin);
  pFiler->wrInt16(280, m_titleSuppressed);
  pFiler->wrInt16(281, m_headerSuppressed);
  for (const Cell& c : m_cells) {
    if (c.textStyle.isNull())
      pFiler->wrString(7, L"Standard");
    else
      pFiler->wrSymbolName(7, c.textStyle);
    pFiler->wrDouble(140, c.height);
    pFiler->wrInt16(170, c.alignment);
    pFiler->wrInt16(62, c.color);
    pFiler->wrInt16(63, c.fill);
    pFiler->wrInt16(283, c.fillOn);
    pFiler->wrInt16(90, 512);
    pFiler->wrInt16(91, 0);
    pFiler->wrString(1, L"");
    for (int code = 274; code <= 279; ++code)
      pFiler->wrInt16(code, -2);
    for (int code = 284; code <= 289; ++code)
      pFiler->wrInt16(code, 1);
    for (int code = 64; code <= 69; ++code)
      pFiler->wrInt16(code, 0);
  }
}

OdResult OdDbTableStyle::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  rdAll(pFiler, m_description, m_horzMargin, m_vertMargin, m_version, m_flow, m_flags, m_titleSuppressed,
        m_headerSuppressed, m_readCodes, m_readValues);
  for (Cell& c : m_cells)
    rdAll(pFiler, c.textStyle, c.height, c.alignment, c.color, c.fill, c.fillOn);
  return res;
}

void OdDbTableStyle::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  wrAll(pFiler, m_description, m_horzMargin, m_vertMargin, m_version, m_flow, m_flags, m_titleSuppressed,
        m_headerSuppressed, m_readCodes, m_readValues);
  for (const Cell& c : m_cells)
    wrAll(pFiler, c.textStyle, c.height, c.alignment, c.color, c.fill, c.fillOn);
}
