// A frame's own dimension-style values: the DSTYLE group of its ACAD
// extended data, pairs of a 1070 group code and the value.
#include "OdDbFcf.h"
#include "OdDbAnnotationStyle.h"
#include "OdDbDatabase.h"
#include "OdDbDimStyleTableRecord.h"
#include "OdDbHandle.h"

using namespace OdDbFiling;

namespace {

// The codes that name each value inside the group. A text height of 2.5 is held as a 1070 item
// with 140, followed by a 1040 item with 2.5.
const int kDimscale = 40, kDimtxt = 140, kDimclrd = 176, kDimclrt = 178, kDimtxsty = 340;

// Accepts a null item and answers false, so callers can test the end of a chain without a check of
// their own.
bool isText(const OdResBuf* rb, int code, const wchar_t* text)
{
  return rb && rb->restype() == code && rb->getString() == OdString(text);
}

// The pairs of the DSTYLE group of the ACAD data (code, value), in order.
std::vector<std::pair<int, OdResBufPtr>> pairsOf(const OdResBufPtr& acad)
{
  std::vector<std::pair<int, OdResBufPtr>> pairs;
  OdResBufPtr rb = acad;
  while (!rb.isNull() && !isText(rb.get(), 1000, L"DSTYLE"))
    rb = rb->next();
  // Without the group, or without its opening brace, there are no pairs.
  if (rb.isNull() || !isText(rb->next().get(), 1002, L"{"))
    return pairs;
  for (rb = rb->next()->next(); !rb.isNull() && !isText(rb.get(), 1002, L"}"); rb = rb->next()) {
    // An item that is no code is passed over by itself, so reading picks up again at the next
    // 1070; a code with nothing after it yields no pair.
    if (rb->restype() != 1070 || rb->next().isNull())
      continue;
    const int code = rb->getInt16();
    // Moves on to the value; the loop's own step then goes to the next code.
    rb = rb->next();
    OdResBufPtr value = OdResBuf::createObject();
    value->copyFrom(rb.get());
    // Cuts the copy loose, so that setStyleOverride can link it into a new chain without dragging
    // old items along.
    value->setNext(nullptr);
    pairs.emplace_back(code, value);
  }
  return pairs;
}

OdDbDimStyleTableRecordPtr styleOf(const OdDbObjectId& id)
{
  // A style that cannot be opened counts as no style, and the colour getters then fall back to
  // ByBlock.
  try {
    return id.isNull() ? OdDbDimStyleTableRecordPtr() : OdDbDimStyleTableRecord::cast(id.openObject().get());
  } catch (const OdError&) {
    return OdDbDimStyleTableRecordPtr();
  }
}

} // namespace

OdResBufPtr OdDbFcf::styleOverride(int code) const
{
  // The first pair with the code wins. A null result means no override, which is how the getters
  // decide to ask the style.
  for (auto& pair : pairsOf(xData(L"ACAD")))
    if (pair.first == code)
      return pair.second;
  return OdResBufPtr();
}

// Rebuilds the whole ACAD chain and hands it over in one call at the end. A replaced value keeps
// its place among the pairs and a new code goes last: setting 178 on pairs 40, 140 gives 40, 140,
// 178. The DSTYLE group itself moves behind all other ACAD items.
void OdDbFcf::setStyleOverride(int code, const OdResBufPtr& value)
{
  assertWriteEnabled();
  auto pairs = pairsOf(xData(L"ACAD"));
  bool found = false;
  for (auto& pair : pairs)
    if (pair.first == code)
      pair.second = value, found = true;
  if (!found)
    pairs.emplace_back(code, value);
  // The rest of the ACAD data stays as it was; DSTYLE is written anew.
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"ACAD"));
  // Only a walking pointer; head keeps the chain alive. setNext gives back the item just linked,
  // which becomes the new tail.
  OdResBuf* tail = head.get();
  OdResBufPtr old = xData(L"ACAD");
  // Starts at the second item, since the first is the application name that head already carries.
  for (OdResBufPtr rb = old.isNull() ? OdResBufPtr() : old->next(); !rb.isNull(); rb = rb->next()) {
    if (isText(rb.get(), 1000, L"DSTYLE")) {
      // Skip the group and its braces.
      rb = rb->next();
      // Stops on the closing brace, which the loop's own step then passes. A group that is not
      // closed runs to the end of the data and ends the copying.
      if (!rb.isNull() && isText(rb.get(), 1002, L"{"))
        while (!rb.isNull() && !isText(rb.get(), 1002, L"}"))
          rb = rb->next();
      if (rb.isNull())
        break;
      continue;
    }
    OdResBufPtr copy = OdResBuf::createObject();
    copy->copyFrom(rb.get());
    copy->setNext(nullptr);
    tail = tail->setNext(copy.get());
  }
  tail = tail->setNext(OdResBuf::newRb(1000, OdString(L"DSTYLE")).get());
  tail = tail->setNext(OdResBuf::newRb(1002, OdString(L"{")).get());
  for (auto& pair : pairs) {
    OdResBufPtr code16 = OdResBuf::newRb(1070);
    code16->setInt16(OdInt16(pair.first));
    tail = tail->setNext(code16.get());
    // The value is linked in itself, not as a copy, so a caller must pass a fresh item that
    // belongs to no other chain, as the setters below do.
    tail = tail->setNext(pair.second.get());
  }
  tail->setNext(OdResBuf::newRb(1002, OdString(L"}")).get());
  setXData(head.get());
}

OdCmColor OdDbFcf::dimclrt() const
{
  // Override first, then the style, then ByBlock when there is no style to ask.
  if (OdResBufPtr v = styleOverride(kDimclrt))
    return OdCmColor::fromIndex(v->getInt16());
  OdDbDimStyleTableRecordPtr s = styleOf(m_styleId);
  return s.isNull() ? OdCmColor(OdCmColor::kByBlock) : s->dimclrt();
}

void OdDbFcf::setDimclrt(const OdCmColor& color)
{
  OdResBufPtr v = OdResBuf::newRb(1070);
  // Only the colour index is filed, so the getter rebuilds the colour from the index alone.
  v->setInt16(color.colorIndex());
  setStyleOverride(kDimclrt, v);
}

OdCmColor OdDbFcf::dimclrd() const
{
  if (OdResBufPtr v = styleOverride(kDimclrd))
    return OdCmColor::fromIndex(v->getInt16());
  OdDbDimStyleTableRecordPtr s = styleOf(m_styleId);
  return s.isNull() ? OdCmColor(OdCmColor::kByBlock) : s->dimclrd();
}

void OdDbFcf::setDimclrd(const OdCmColor& color)
{
  OdResBufPtr v = OdResBuf::newRb(1070);
  v->setInt16(color.colorIndex());
  setStyleOverride(kDimclrd, v);
}

double OdDbFcf::dimtxt() const
{
  if (OdResBufPtr v = styleOverride(kDimtxt))
    return v->getDouble();
  return annotationStyleOf(m_styleId, database()).txt;
}

void OdDbFcf::setDimtxt(double height)
{
  // Refuses NaN as well as zero and negative heights.
  if (!(height > 0))
    throw OdError(eInvalidInput);
  setStyleOverride(kDimtxt, OdResBuf::newRb(1040, height));
}

double OdDbFcf::dimscale() const
{
  if (OdResBufPtr v = styleOverride(kDimscale))
    return v->getDouble();
  return annotationStyleOf(m_styleId, database()).scale;
}

void OdDbFcf::setDimscale(double scale)
{
  // Zero is allowed here, unlike for the text height; negative values and NaN are refused.
  if (!(scale >= 0))
    throw OdError(eInvalidInput);
  setStyleOverride(kDimscale, OdResBuf::newRb(1040, scale));
}

OdDbObjectId OdDbFcf::dimtxsty() const
{
  OdDbDatabase* db = database();
  // The override is a handle, held either as such or as text, and needs a database to become an
  // id. Without one the lookup goes on to the style.
  if (OdResBufPtr v = styleOverride(kDimtxsty))
    if (db)
      return db->getOdDbObjectId(v->kind() == OdResBuf::kHandle ? OdDbHandle(v->getHandle())
                                                                 : OdDbHandle(v->getString()));
  const OdDbObjectId style = annotationStyleOf(m_styleId, db).txsty;
  // A style that names no text style writes in Standard.
  return style.isNull() && db ? db->getTextStyleStandardId() : style;
}

void OdDbFcf::setDimtxsty(const OdDbObjectId& styleId)
{
  if (styleId.isNull())
    throw OdError(eInvalidInput);
  // Filed as handle text under 1005, the string form that dimtxsty() reads back.
  setStyleOverride(kDimtxsty, OdResBuf::newRb(1005, styleId.getHandle().ascii()));
}
