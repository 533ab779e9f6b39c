/*
 * Serves one DXF object at a time to the code that loads it, as typed values read from an array of
 * code and text pairs. A caller hands over the pairs with setItems, names the object with
 * setCurrentObject, then steps with nextItem and asks for the current value in the type it
 * expects. Two indexes carry the state: m_cur is the pair being read, m_pos the next one. Faulty
 * values go through one repair path that counts them, and reports them when audit information is
 * present. Pairs that no class claims are stored on the object by keepItem.
 */
#include "OdDbDxfReadFiler.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbObject.h"
#include "OdDbObjectExtra.h"
#include "OdDbDxfText.h"
#include "OdDbSubclassTags.h"
#include "OdDbAuditInfo.h"
#include "OdError.h"
#include <cmath>

// The audit pointer decides how strict reading is: without it a value that is no number or no
// handle raises eBadDxfFile, with it the value becomes 0 and is reported. The resolver may be null
// as long as handles are not asked for through it.
OdDbDxfReadFiler::OdDbDxfReadFiler(OdDbDatabase* db, const OdDbDxfCodec& codec, OdDbDxfSymbolResolver* resolver,
                                   OdDbAuditInfo* audit)
  : m_db(db), m_impl(OdDbDatabaseImpl::get(db)), m_codec(codec), m_resolver(resolver), m_audit(audit)
{
}

OdDb::DwgVersion OdDbDxfReadFiler::dwgVersion(OdDb::MaintReleaseVer* pMaintVer) const
{
  if (pMaintVer)
    *pMaintVer = OdDb::kMRelease0;
  return m_version;
}

void OdDbDxfReadFiler::readOnly() const { throw OdError(eInvalidFiler, L"A reading filer does not write"); }

// The pairs are borrowed, not copied, unless a y has to be put in, so the array and the text its
// views point to must stay alive while the object is read. Subclass state is not touched here;
// setCurrentObject clears that.
void OdDbDxfReadFiler::setItems(const OdDbDxfPair* items, size_t count)
{
  m_items = items;
  m_count = count;
  m_pos = m_cur = 0;
  // Forgetting the last repair lets the first fault of the new object count, even if its text has
  // the same address.
  m_lastRepaired = nullptr;
  bool lonePoint = false;
  for (size_t i = 0; i < count; ++i) {
    const OdDbDxfPair& p = items[i];
    if (p.code == 5 || p.code == 105) {
      // The object's own handle: one that is no number gets the object a
      // new handle where it is placed.
      OdUInt64 h;
      if (p.parsed != OdDbDxfPair::kHandle && !OdDbDxfText::parseHandle(p.view(), h))
        repaired(OdDbDatabase::kBadHandle, p,
                 OdString::kFormat(L"line %u: group %d holds no handle", unsigned(p.line + 1), p.code), L"a handle",
                 L"a new one");
    } else if (OdDbDxfText::startsPoint(p.code) && (i + 1 == count || items[i + 1].code != p.code + 10)) {
      // Only noted here: the copy is made once after the loop, and an object whose points are
      // complete is read in place.
      lonePoint = true;
    }
  }
  if (lonePoint)
    completePoints();
}

void OdDbDxfReadFiler::completePoints()
{
  // The caller's array is const, so the y values go into a copy owned by the filer, and m_items
  // then points there until the next setItems.
  m_completed.assign(m_items, m_items + m_count);
  completePoints(m_completed);
  m_items = m_completed.data();
  m_count = m_completed.size();
}

// Works on any pair list. Codes 10, 40 become 10, 20, 40 with "0.0" as the text of the 20; a list
// without a lone x is left as it is, with nothing allocated.
void OdDbDxfReadFiler::completePoints(std::vector<OdDbDxfPair>& items)
{
  // Static because the added pairs keep a pointer to this text after the function returns.
  static const char kZero[] = "0.0";
  auto lone = [&](size_t i) {
    return OdDbDxfText::startsPoint(items[i].code) && (i + 1 == items.size() || items[i + 1].code != items[i].code + 10);
  };
  size_t i = 0;
  while (i < items.size() && !lone(i))
    ++i;
  if (i == items.size())
    return;
  std::vector<OdDbDxfPair> completed(items.begin(), items.begin() + std::ptrdiff_t(i));
  completed.reserve(items.size() + 4);
  for (; i < items.size(); ++i) {
    const OdDbDxfPair& p = items[i];
    completed.push_back(p);
    if (!lone(i))
      continue;
    OdDbDxfPair y;
    y.code = p.code + 10;
    y.line = p.line;
    // Text and parsed number are both filled in, so the pair reads the same through keptText and
    // through number.
    y.text = kZero;
    y.length = OdUInt32(sizeof(kZero) - 1);
    y.parsed = OdDbDxfPair::kReal;
    y.number = 0;
    completed.push_back(y);
    repaired(OdDbDatabase::kMissingCoordinate, p,
             OdString::kFormat(L"line %u: the point of group %d has no y", unsigned(p.line + 1), p.code), L"", L"0");
  }
  items.swap(completed);
}

void OdDbDxfReadFiler::repaired(OdDbDatabase::RepairedValue kind, const OdDbDxfPair& p, const OdString& what,
                                const OdString& validation, const OdString& fix)
{
  // A value read twice (as text, then as what it is) is repaired once; a
  // pair is known by where its text stands in the file.
  if (p.text == m_lastRepaired && kind == m_lastRepair)
    return;
  // Only the latest repair is remembered, so the same fault counts again if another repair came
  // between the two reads.
  m_lastRepaired = p.text;
  m_lastRepair = kind;
  if (m_impl)
    m_impl->noteRepair(kind);
  if (m_audit)
    m_audit->reportError(L"DXF file", what, validation, fix);
}

namespace {
// The value as far as it is plain text ("nan", "1e400", "1,5"), for a report.
OdString shownValue(const OdDbDxfPair& p)
{
  std::string shown(OdDbDxfText::trim(p.view()).substr(0, 40));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127)
      c = '?';
  return OdString(shown.c_str());
}

OdDbDatabase::RepairedValue repairOf(OdDbDxfText::Fault fault)
{
  switch (fault) {
  case OdDbDxfText::kNotFinite: return OdDbDatabase::kNotFinite;
  case OdDbDxfText::kOutOfRange: return OdDbDatabase::kOutOfRange;
  case OdDbDxfText::kBadHandle: return OdDbDatabase::kBadHandle;
  case OdDbDxfText::kBadBinary: return OdDbDatabase::kBadBinary;
  default: return OdDbDatabase::kNotANumber;
  }
}
} // namespace

// Unlike number and rdHandle, this does not throw without audit information: a faulty value is
// counted and its sound form returned.
std::string OdDbDxfReadFiler::keptText(const OdDbDxfPair& p)
{
  std::string out;
  const OdDbDxfText::ValueKind kind = OdDbDxfText::kindOf(p.code);
  // Pairs already parsed as a real or a handle have proved sound and skip the check. A parsed
  // integer does not, since it can still be beyond the range of its group.
  const bool checked = OdDbDxfText::isBinary(p.code) ||
                       (kind != OdDbDxfText::kText && (p.parsed == OdDbDxfPair::kNone || p.parsed == OdDbDxfPair::kInteger));
  const OdDbDxfText::Fault fault = checked ? OdDbDxfText::faultOf(p.code, p.view()) : OdDbDxfText::kSound;
  if (fault == OdDbDxfText::kSound) {
    m_codec.toUtf8(p.view(), out);
    return out;
  }
  // The object's own handle was counted when its items were set.
  if (p.code != 5 && p.code != 105) {
    const unsigned line = unsigned(p.line + 1);
    OdString what;
    switch (fault) {
    case OdDbDxfText::kOutOfRange:
      what = OdString::kFormat(L"line %u: group %d holds a number beyond its range (\"%ls\")", line, p.code,
                               shownValue(p).c_str());
      break;
    case OdDbDxfText::kBadHandle:
      what = OdString::kFormat(L"line %u: group %d holds no handle", line, p.code);
      break;
    case OdDbDxfText::kBadBinary:
      what = OdString::kFormat(L"line %u: group %d holds no hexadecimal data", line, p.code);
      break;
    default:
      what = OdString::kFormat(L"line %u: group %d holds no finite number (\"%ls\")", line, p.code,
                               shownValue(p).c_str());
      break;
    }
    repaired(repairOf(fault), p, what, L"", fault == OdDbDxfText::kBadBinary ? L"the data before the fault" : L"0");
  }
  return OdDbDxfText::soundForm(p.code, p.view(), fault);
}

void OdDbDxfReadFiler::setCurrentObject(OdDbObject* obj)
{
  m_object = obj;
  m_inSubclass = false;
  // An empty view has a null data pointer, equal to the m_taggedName set below, so keepItem uses
  // tag 0 until a marker is read.
  m_subclass = std::string_view();
  m_subclassTag = 0;
  m_taggedName = nullptr;
}

// Consumes the marker only when the whole trimmed name matches; a name that is merely a prefix of
// the other fails. On failure the position stays, so another class can try the same marker, but
// m_inSubclass is cleared and an unforced keepItem will then refuse pairs.
bool OdDbDxfReadFiler::atSubclassData(const OdChar* name)
{
  if (m_pos < m_count && m_items[m_pos].code == 100) {
    const std::string_view v = OdDbDxfText::trim(m_items[m_pos].view());
    size_t i = 0;
    while (i < v.size() && name[i] && OdChar(static_cast<unsigned char>(v[i])) == name[i])
      ++i;
    const bool same = i == v.size() && name[i] == 0;
    if (same) {
      m_cur = m_pos++;
      m_subclass = v;
      m_inSubclass = true;
      return true;
    }
  }
  m_inSubclass = false;
  return false;
}

int OdDbDxfReadFiler::nextItem()
{
  if (m_pos >= m_count)
    return -1;
  m_cur = m_pos++;
  const int code = m_items[m_cur].code;
  // Markers passed over this way still change the name that kept pairs are tagged with, though
  // they do not set m_inSubclass.
  if (code == 100)
    m_subclass = OdDbDxfText::trim(m_items[m_cur].view());
  return code;
}

double OdDbDxfReadFiler::badNumber(const OdDbDxfPair& p)
{
  const OdString msg = OdString::kFormat(L"line %u: group %d holds no finite number (\"%ls\")", unsigned(p.line + 1),
                                         p.code, shownValue(p).c_str());
  if (!m_audit)
    throw OdError(eBadDxfFile, OdString(L"Bad DXF file: ") + msg);
  repaired(OdDbDxfText::notFinite(p.view()) ? OdDbDatabase::kNotFinite : OdDbDatabase::kNotANumber, p, msg, L"a number",
           L"0");
  return 0;
}

double OdDbDxfReadFiler::number(const OdDbDxfPair& p)
{
  // A pair split as kInteger has no number field set, so an integer read as a double is parsed
  // from its text again.
  if (p.parsed == OdDbDxfPair::kReal)
    return p.number;
  double v;
  if (OdDbDxfText::parseDoubleQuick(p.view(), v) || OdDbDxfText::parseDouble(p.view(), v))
    return v;
  return badNumber(p);
}

// Two kinds of failure differ here: a whole number too large for its group gives 0 even without
// audit information, while text that is no integer goes to badNumber, which may throw. Groups that
// are not of integer kind get no range check.
OdInt64 OdDbDxfReadFiler::integer(const OdDbDxfPair& p)
{
  const bool integerCode = OdDbDxfText::kindOf(p.code) == OdDbDxfText::kInteger;
  // A number its group cannot hold is taken as 0, as one that is none.
  auto beyondRange = [&] {
    repaired(OdDbDatabase::kOutOfRange, p,
             OdString::kFormat(L"line %u: group %d holds a number beyond its range (\"%ls\")", unsigned(p.line + 1),
                               p.code, shownValue(p).c_str()),
             L"", L"0");
    return OdInt64(0);
  };
  OdInt64 v;
  if (p.parsed == OdDbDxfPair::kInteger) {
    v = p.integer;
  } else if (!OdDbDxfText::parseInt(p.view(), v)) {
    // A whole number beyond 64 bits is one beyond the range; anything else
    // is no number.
    if (integerCode && OdDbDxfText::faultOf(p.code, p.view()) == OdDbDxfText::kOutOfRange)
      return beyondRange();
    return OdInt64(badNumber(p));
  }
  if (integerCode && !OdDbDxfText::inRange(p.code, v))
    return beyondRange();
  return v;
}

OdString OdDbDxfReadFiler::rdString()
{
  OdString s = m_codec.decode(cur().view());
  OdDbDxfCodec::decodeCarets(s.str());
  return s;
}
bool OdDbDxfReadFiler::rdBool() { return integer(cur()) != 0; }
// The range check in integer follows the group code, not the width asked for, so callers must
// choose a width that holds what the group can hold.
OdInt8 OdDbDxfReadFiler::rdInt8() { return OdInt8(integer(cur())); }
OdInt16 OdDbDxfReadFiler::rdInt16() { return OdInt16(integer(cur())); }
OdInt32 OdDbDxfReadFiler::rdInt32() { return OdInt32(integer(cur())); }
OdInt64 OdDbDxfReadFiler::rdInt64() { return integer(cur()); }
double OdDbDxfReadFiler::rdDouble() { return number(cur()); }

// Codes 10, 20, 30 are taken in one call: m_pos moves past all three while m_cur stays on the 10,
// so pushBackItem afterwards returns to the x and not to the middle of the point.
OdGePoint2d OdDbDxfReadFiler::rdPoint2d()
{
  const int code = cur().code;
  OdGePoint2d p(number(cur()), 0);
  if (m_pos < m_count && m_items[m_pos].code == code + 10)
    p.y = number(m_items[m_pos++]);
  // A z of a point the class keeps in two dimensions is dropped.
  if (m_pos < m_count && m_items[m_pos].code == code + 20)
    ++m_pos;
  return p;
}

OdGePoint3d OdDbDxfReadFiler::rdPoint3d()
{
  const int code = cur().code;
  OdGePoint3d p(number(cur()), 0, 0);
  if (m_pos < m_count && m_items[m_pos].code == code + 10) {
    p.y = number(m_items[m_pos++]);
    // A z counts only directly after a y; otherwise it stays 0 and the pair is left for nextItem.
    if (m_pos < m_count && m_items[m_pos].code == code + 20)
      p.z = number(m_items[m_pos++]);
  }
  return p;
}

OdDbHandle OdDbDxfReadFiler::rdHandle()
{
  OdUInt64 h = 0;
  if (cur().parsed == OdDbDxfPair::kHandle) {
    h = cur().handle;
  } else if (!OdDbDxfText::parseHandle(cur().view(), h)) {
    const OdString msg = OdString::kFormat(L"line %u: group %d holds no handle", unsigned(cur().line + 1), cur().code);
    if (!m_audit)
      throw OdError(eBadDxfFile, OdString(L"Bad DXF file: ") + msg);
    // If setItems has just reported this same pair as a bad handle, repaired drops the second
    // report.
    repaired(OdDbDatabase::kBadHandle, cur(), msg, L"a handle", L"0");
    h = 0;
  }
  return OdDbHandle(h);
}

OdDbObjectId OdDbDxfReadFiler::rdObjectId()
{
  const OdDbHandle h = rdHandle();
  // The resolver is used without a null check, so setHandlesThroughResolver(true) requires one to
  // have been given.
  if (m_handlesThroughResolver)
    return OdDbObjectId(m_resolver->stubOf(OdUInt64(h)));
  return OdDbObjectId(m_impl->stubFor(OdUInt64(h), true));
}

void OdDbDxfReadFiler::rdBinaryChunk(std::vector<OdUInt8>& bytes)
{
  // Replaces what the vector held; a caller joining several chunks must append them itself.
  bytes = OdDbDxfText::bytesOfHex(OdDbDxfText::trim(cur().view()));
  // The bytes before a pair that is no hexadecimal number are the data.
  if (OdDbDxfText::faultOf(cur().code, cur().view()) == OdDbDxfText::kBadBinary)
    repaired(OdDbDatabase::kBadBinary, cur(),
             OdString::kFormat(L"line %u: group %d holds no hexadecimal data", unsigned(cur().line + 1), cur().code),
             L"", L"the data before the fault");
}

std::string OdDbDxfReadFiler::rdText() { return keptText(cur()); }

void OdDbDxfReadFiler::rdSymbolId(OdDb::SymbolTableKind table, OdDbObjectId& target)
{
  if (m_resolver)
    m_resolver->resolve(table, cur().view(), target);
  else
    OdDbDxfFiler::rdSymbolId(table, target);
}

// False means the pair was not taken: it is pushed back for the next reader, so a caller must not
// loop on it. With no current object the pair counts as taken but is dropped.
bool OdDbDxfReadFiler::keepItem(bool force)
{
  if (!force && !m_inSubclass) {
    pushBackItem();
    return false;
  }
  if (!m_object)
    return true;
  // The tag lookup is cached by the address of the marker's text, so a run of pairs under one
  // marker looks its name up once.
  if (m_subclass.data() != m_taggedName) {
    m_taggedName = m_subclass.data();
    m_subclassTag = m_subclass.empty() ? 0 : odDbSubclassTag(m_subclass);
  }
  // A value its group cannot hold is kept in its sound form.
  m_object->ensureExtra()->kept.append(cur().code, keptText(cur()), m_subclassTag);
  return true;
}
