#include "OdDbDxfReadFiler.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbObject.h"
#include "OdDbObjectExtra.h"
#include "OdDbDxfText.h"
#include "OdDbSubclassTags.h"
#include "OdDbAuditInfo.h"
#include "OdError.h"
#include <cmath>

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

void OdDbDxfReadFiler::setItems(const OdDbDxfPair* items, size_t count)
{
  m_items = items;
  m_count = count;
  m_pos = m_cur = 0;
}

void OdDbDxfReadFiler::setCurrentObject(OdDbObject* obj)
{
  m_object = obj;
  m_inSubclass = false;
  m_subclass = std::string_view();
  m_subclassTag = 0;
  m_taggedName = nullptr;
}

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
  if (code == 100)
    m_subclass = OdDbDxfText::trim(m_items[m_cur].view());
  return code;
}

double OdDbDxfReadFiler::badNumber(const OdDbDxfPair& p)
{
  // The value is shown as far as it is plain text ("nan", "1e400", "1,5").
  std::string shown(OdDbDxfText::trim(p.view()).substr(0, 40));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127)
      c = '?';
  const OdString msg = OdString::kFormat(L"line %u: group %d holds no finite number (\"%ls\")", unsigned(p.line + 1),
                                         p.code, OdString(shown.c_str()).c_str());
  if (!m_audit)
    throw OdError(eBadDxfFile, OdString(L"Bad DXF file: ") + msg);
  m_audit->reportError(L"DXF file", msg, L"a number", L"0");
  return 0;
}

double OdDbDxfReadFiler::number(const OdDbDxfPair& p)
{
  if (p.parsed == OdDbDxfPair::kReal)
    return p.number;
  double v;
  if (OdDbDxfText::parseDoubleQuick(p.view(), v) || OdDbDxfText::parseDouble(p.view(), v))
    return v;
  return badNumber(p);
}

OdInt64 OdDbDxfReadFiler::integer(const OdDbDxfPair& p)
{
  if (p.parsed == OdDbDxfPair::kInteger)
    return p.integer;
  OdInt64 v;
  if (OdDbDxfText::parseInt(p.view(), v))
    return v;
  return OdInt64(badNumber(p));
}

OdString OdDbDxfReadFiler::rdString()
{
  OdString s = m_codec.decode(cur().view());
  OdDbDxfCodec::decodeCarets(s.str());
  return s;
}
bool OdDbDxfReadFiler::rdBool() { return integer(cur()) != 0; }
OdInt8 OdDbDxfReadFiler::rdInt8() { return OdInt8(integer(cur())); }
OdInt16 OdDbDxfReadFiler::rdInt16() { return OdInt16(integer(cur())); }
OdInt32 OdDbDxfReadFiler::rdInt32() { return OdInt32(integer(cur())); }
OdInt64 OdDbDxfReadFiler::rdInt64() { return integer(cur()); }
double OdDbDxfReadFiler::rdDouble() { return number(cur()); }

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
    m_audit->reportError(L"DXF file", msg, L"a handle", L"0");
    h = 0;
  }
  return OdDbHandle(h);
}

OdDbObjectId OdDbDxfReadFiler::rdObjectId()
{
  const OdDbHandle h = rdHandle();
  if (m_handlesThroughResolver)
    return OdDbObjectId(m_resolver->stubOf(OdUInt64(h)));
  return OdDbObjectId(m_impl->stubFor(OdUInt64(h), true));
}

void OdDbDxfReadFiler::rdBinaryChunk(std::vector<OdUInt8>& bytes)
{
  bytes = OdDbDxfText::bytesOfHex(OdDbDxfText::trim(cur().view()));
}

std::string OdDbDxfReadFiler::rdText()
{
  std::string out;
  m_codec.toUtf8(cur().view(), out);
  return out;
}

void OdDbDxfReadFiler::rdSymbolId(OdDb::SymbolTableKind table, OdDbObjectId& target)
{
  if (m_resolver)
    m_resolver->resolve(table, cur().view(), target);
  else
    OdDbDxfFiler::rdSymbolId(table, target);
}

bool OdDbDxfReadFiler::keepItem(bool force)
{
  if (!force && !m_inSubclass) {
    pushBackItem();
    return false;
  }
  if (!m_object)
    return true;
  if (m_audit && !OdDbDxfText::fits(cur().code, cur().view())) {
    // Recovery keeps no value its group cannot hold.
    m_audit->reportError(L"DXF file",
                         OdString::kFormat(L"line %u: group %d holds a bad value", unsigned(cur().line + 1), cur().code),
                         L"", L"dropped");
    return true;
  }
  if (m_subclass.data() != m_taggedName) {
    m_taggedName = m_subclass.data();
    m_subclassTag = m_subclass.empty() ? 0 : odDbSubclassTag(m_subclass);
  }
  std::string text;
  m_codec.toUtf8(cur().view(), text);
  m_object->ensureExtra()->kept.append(cur().code, text, m_subclassTag);
  return true;
}
