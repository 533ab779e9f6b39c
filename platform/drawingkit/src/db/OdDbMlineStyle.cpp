// Multiline styles: their elements in offset order and their filing.
#include "OdDbMlineStyle.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"
#include "OdError.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbMlineStyle, OdDbObject, KIT_RX_CREATOR(OdDbMlineStyle), L"MLINESTYLE", nullptr)

void OdDbMlineStyle::initMlineStyle()
{
  // Resets everything but the name. The angles are in radians, a quarter turn each, and the two
  // elements at 0.5 and -0.5 are the same pair a multiline falls back on when its style can't be
  // opened.
  assertWriteEnabled();
  m_flags = 0;
  m_description = OdString();
  m_fill = OdCmColor::fromIndex(256);
  m_startAngle = m_endAngle = 1.5707963267948966;
  m_elements.clear();
  m_elements.push_back(Element{0.5, OdCmColor::fromIndex(256), L"BYLAYER"});
  m_elements.push_back(Element{-0.5, OdCmColor::fromIndex(256), L"BYLAYER"});
}

OdString OdDbMlineStyle::name() const { assertReadEnabled(); return m_name; }
void OdDbMlineStyle::setName(const OdString& name) { assertWriteEnabled(); m_name = name; }
OdString OdDbMlineStyle::description() const { assertReadEnabled(); return m_description; }
void OdDbMlineStyle::setDescription(const OdString& d) { assertWriteEnabled(); m_description = d; }
OdInt16 OdDbMlineStyle::flags() const { assertReadEnabled(); return m_flags; }
void OdDbMlineStyle::setFlags(OdInt16 flags) { assertWriteEnabled(); m_flags = flags; }
OdCmColor OdDbMlineStyle::fillColor() const { assertReadEnabled(); return m_fill; }
void OdDbMlineStyle::setFillColor(const OdCmColor& color) { assertWriteEnabled(); m_fill = color; }
double OdDbMlineStyle::startAngle() const { assertReadEnabled(); return m_startAngle; }
void OdDbMlineStyle::setStartAngle(double angle) { assertWriteEnabled(); m_startAngle = angle; }
double OdDbMlineStyle::endAngle() const { assertReadEnabled(); return m_endAngle; }
void OdDbMlineStyle::setEndAngle(double angle) { assertWriteEnabled(); m_endAngle = angle; }
int OdDbMlineStyle::numElements() const { assertReadEnabled(); return int(m_elements.size()); }
// The reference is to the live list; adding or removing an element can invalidate what was taken
// from it.
const std::vector<OdDbMlineStyle::Element>& OdDbMlineStyle::elements() const { assertReadEnabled(); return m_elements; }

// On a bad index the three outputs are left as they were, so check the result before using them.
OdResult OdDbMlineStyle::getElementAt(int index, double& offset, OdCmColor& color, OdString& linetype) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_elements.size()))
    return eInvalidIndex;
  offset = m_elements[size_t(index)].offset;
  color = m_elements[size_t(index)].color;
  linetype = m_elements[size_t(index)].linetype;
  return eOk;
}

// Inserts so that offsets run from highest to lowest and returns the index used; elements from
// there on move up by one. With 0.5 and -0.5 present, 0 goes in at 1. A second 0.5 also goes in at
// 1, because >= passes equal offsets and keeps them in order of arrival.
int OdDbMlineStyle::addElement(double offset, const OdCmColor& color, const OdString& linetype)
{
  assertWriteEnabled();
  size_t at = 0;
  while (at < m_elements.size() && m_elements[at].offset >= offset)
    ++at;
  m_elements.insert(m_elements.begin() + long(at), Element{offset, color, linetype});
  return int(at);
}

// The element stays at its index whatever the new offset is. A bad index is reported before write
// access is asked for.
OdResult OdDbMlineStyle::setElementAt(int index, double offset, const OdCmColor& color, const OdString& linetype)
{
  if (index < 0 || index >= int(m_elements.size()))
    return eInvalidIndex;
  assertWriteEnabled();
  m_elements[size_t(index)] = Element{offset, color, linetype};
  return eOk;
}

// An index out of range is ignored without an error, unlike in setElementAt. Later elements move
// down by one.
void OdDbMlineStyle::removeElementAt(int index)
{
  assertWriteEnabled();
  if (index >= 0 && index < int(m_elements.size()))
    m_elements.erase(m_elements.begin() + index);
}

OdResult OdDbMlineStyle::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The file's elements replace the present ones, including the pair from initMlineStyle, and keep
  // the order they have in the file.
  m_elements.clear();
  // 62 is the fill colour before the first element's offset (49), else
  // that element's colour.
  dxfInSubclass(pFiler, L"AcDbMlineStyle", [&](int code) {
    switch (code) {
    case 2: m_name = pFiler->rdString(); break;
    case 70: m_flags = pFiler->rdInt16(); break;
    case 3: m_description = pFiler->rdString(); break;
    case 51: m_startAngle = pFiler->rdAngle(); break;
    case 52: m_endAngle = pFiler->rdAngle(); break;
    // The stated count is read and dropped; the number of 49 groups decides how many elements
    // there are.
    case 71: pFiler->rdInt16(); break;
    // Each offset opens a new element with BYLAYER colour and linetype, which hold unless a
    // following 62 or 6 replaces them.
    case 49: m_elements.push_back(Element{pFiler->rdDouble(), OdCmColor::fromIndex(256), L"BYLAYER"}); break;
    case 62: {
      const OdInt16 index = pFiler->rdInt16();
      (m_elements.empty() ? m_fill : m_elements.back().color).setColorIndex(index);
      break;
    }
    case 6:
      // A linetype before the first offset has no element to go to, so the code is refused unread.
      if (m_elements.empty())
        return false;
      m_elements.back().linetype = pFiler->rdString();
      break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

// The order matters to the reader: the fill colour's 62 has to come before the first 49, and each
// element's 62 and 6 after its own 49, or they would be assigned to something else. Colours go out
// as their index only.
void OdDbMlineStyle::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbMlineStyle");
  pFiler->wrString(2, m_name);
  pFiler->wrInt16(70, m_flags);
  pFiler->wrString(3, m_description);
  pFiler->wrInt16(62, m_fill.colorIndex());
  pFiler->wrAngle(51, m_startAngle);
  pFiler->wrAngle(52, m_endAngle);
  pFiler->wrInt16(71, OdInt16(m_elements.size()));
  for (const Element& e : m_elements) {
    pFiler->wrDouble(49, e.offset);
    pFiler->wrInt16(62, e.color.colorIndex());
    pFiler->wrString(6, e.linetype);
  }
}

// Must follow the same sequence as dwgOutFields, which puts the description before the flags,
// unlike the DXF order.
OdResult OdDbMlineStyle::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  rdAll(pFiler, m_name, m_description, m_flags, m_fill, m_startAngle, m_endAngle);
  const OdInt32 n = pFiler->rdInt32();
  // A negative count gives no elements. The list is sized first and then filled in place, in filed
  // order without sorting.
  m_elements.assign(size_t(n > 0 ? n : 0), Element());
  for (Element& e : m_elements)
    rdAll(pFiler, e.offset, e.color, e.linetype);
  return res;
}

void OdDbMlineStyle::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  wrAll(pFiler, m_name, m_description, m_flags, m_fill, m_startAngle, m_endAngle);
  // The count goes ahead of the elements because dwgInFields sizes its list from it and reads
  // exactly that many.
  pFiler->wrInt32(OdInt32(m_elements.size()));
  for (const Element& e : m_elements)
    wrAll(pFiler, e.offset, e.color, e.linetype);
}
