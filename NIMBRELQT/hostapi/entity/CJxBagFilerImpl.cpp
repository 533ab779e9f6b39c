#include "CJxBagFilerImpl.h"
#include "CJxAPIImpl.h"
#include <OdDbDatabase.h>
#include <OdDbHandle.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbObject.h>
#include <OdDbSymbolTable.h>
#include <OdDbSymbolTableRecord.h>
#include <OdError.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <algorithm>

KIT_RX_DEFINE(CJxBagFilerImpl, CJxBagFiler, KIT_RX_CREATOR(OdRxObjectImpl<CJxBagFilerImpl>))

namespace {
// The kinds of value an item holds, by the type of its group code.
enum ValueKind { kText, kReal, kShort, kLong, kPoint, kName, kBinary, kNone };

ValueKind kindOfType(int type)
{
  switch (type) {
  case 5001:
  case 5004:
    return kReal;
  case 5002:
  case 5009:
    return kPoint;
  case 5003:
    return kShort;
  case 5010:
    return kLong;
  case 5006:
    return kName;
  case 5022:
    return kBinary;
  case 5000:
  case 5014:
  case 5016:
  case 5017:
  case 5018:
  case 5019:
  case 5021:
    return kNone;
  default:
    return kText;
  }
}

// The shortest text that reads back as the value.
std::string textOfReal(double v)
{
  char buf[40];
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof(buf), "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v)
      break;
  }
  return buf;
}

std::string hexOf(const char* bytes, int n)
{
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (int i = 0; i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

std::vector<OdUInt8> bytesOfHex(const std::string& hex)
{
  std::vector<OdUInt8> out;
  auto nibble = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0)
      break;
    out.push_back(OdUInt8(hi * 16 + lo));
  }
  return out;
}

// The point codes of the DXF format (10-18, 110-112, 210, 1010-1013).
bool isPointCode(int code) { return odDxfIsPointCode(code); }
} // namespace

CJxBagFilerImpl::CJxBagFilerImpl() = default;

CJxBagFilerImpl::~CJxBagFilerImpl()
{
  // A written chain nobody took goes with the filer.
  if (!m_reading && m_first && m_api)
    m_api->krt_relrbW(m_first);
}

void CJxBagFilerImpl::init(OdDbDatabase* database, int version, krt_resbufW* chain)
{
  if (!m_reading && m_first && m_api)
    m_api->krt_relrbW(m_first);
  m_db = database;
  m_version = version;
  if (!m_api)
    m_api = JXAPIIMPL();
  m_first = chain;
  m_reading = chain != nullptr;
  m_cursor = chain;
  m_next = skipMarkers(chain);
  m_cur = nullptr;
  m_nextIndex = m_curIndex = 0;
  m_defaults = false;
  m_xdataStarted = false;
  m_inSubclass = false;
  m_subclass.clear();
  m_keptWritten.clear();
  m_writeTag = 0;
}

krt_resbufW* CJxBagFilerImpl::takeResBuf()
{
  krt_resbufW* chain = m_reading ? nullptr : m_first;
  if (!m_reading)
    m_first = m_cursor = nullptr;
  return chain;
}

OdDb::DwgVersion CJxBagFilerImpl::dwgVersion(OdDb::MaintReleaseVer* pMaintVer) const
{
  if (pMaintVer)
    *pMaintVer = OdDb::kMRelease0;
  return OdDb::DwgVersion(m_version);
}

void CJxBagFilerImpl::setCurrentObject(OdDbObject* object)
{
  // The end of an object's fields: what it keeps of them follows.
  if (!m_reading && m_object && !object)
    writeKept(true);
  m_object = object;
  m_writeTag = 0;
  m_keptWritten.clear();
}

int CJxBagFilerImpl::typeOf(int code) const { return m_api ? m_api->krt_norm_dxfcode(code) : 5005; }

// --- reading

krt_resbufW* CJxBagFilerImpl::skipMarkers(krt_resbufW* item)
{
  while (item && item->restype == -3)
    item = item->rbnext;
  return item;
}

bool CJxBagFilerImpl::atEOF()
{
  const int c = peekCode();
  return c == -9999 || c == 0 || c == 1001;
}

bool CJxBagFilerImpl::atEndOfObject()
{
  const int c = peekCode();
  return c == -9999 || c == 0;
}

bool CJxBagFilerImpl::atSubclassData(const OdChar* name)
{
  if (peekCode() == 100 && kindOfType(typeOf(100)) == kText && m_next->resval.rstring &&
      std::wcscmp(m_next->resval.rstring, name) == 0) {
    nextItem();
    m_inSubclass = true;
    return true;
  }
  m_inSubclass = false;
  return false;
}

bool CJxBagFilerImpl::atSubclassMarker() { return peekCode() == 100; }
bool CJxBagFilerImpl::atExtendedData() { return peekCode() == 1001; }
bool CJxBagFilerImpl::atEmbeddedObjectStart() { return peekCode() == 101; }

int CJxBagFilerImpl::nextItem()
{
  if (!m_next)
    return -9999;
  m_cur = m_next;
  m_curIndex = m_nextIndex;
  m_cursor = m_cur;
  m_next = skipMarkers(m_cur->rbnext);
  ++m_nextIndex;
  if (m_cur->restype == 100)
    m_subclass = OdString(m_cur->resval.rstring ? m_cur->resval.rstring : L"").toUtf8();
  return m_cur->restype;
}

void CJxBagFilerImpl::pushBackItem()
{
  if (!m_cur)
    return;
  m_next = m_cur;
  m_nextIndex = m_curIndex;
}

int CJxBagFilerImpl::currentCode() const { return m_cur ? m_cur->restype : -9999; }

OdInt64 CJxBagFilerImpl::integerOf(const krt_resbufW* item) const
{
  if (!item)
    return 0;
  switch (kindOfType(typeOf(item->restype))) {
  case kShort: return item->resval.rint;
  case kLong: return item->resval.rlong;
  case kReal:
  case kPoint: return OdInt64(std::llround(item->resval.rreal));
  case kText: return item->resval.rstring ? std::wcstoll(item->resval.rstring, nullptr, 10) : 0;
  default: return 0;
  }
}

double CJxBagFilerImpl::numberOf(const krt_resbufW* item) const
{
  if (!item)
    return 0;
  switch (kindOfType(typeOf(item->restype))) {
  case kReal:
  case kPoint: return item->resval.rreal;
  case kShort: return item->resval.rint;
  case kLong: return item->resval.rlong;
  case kText: return item->resval.rstring ? std::wcstod(item->resval.rstring, nullptr) : 0;
  default: return 0;
  }
}

OdString CJxBagFilerImpl::rdString()
{
  if (m_cur && kindOfType(typeOf(m_cur->restype)) == kText)
    return OdString(m_cur->resval.rstring ? m_cur->resval.rstring : L"");
  return OdString::fromUtf8(rdText().c_str());
}

bool CJxBagFilerImpl::rdBool() { return integerOf(m_cur) != 0; }
OdInt8 CJxBagFilerImpl::rdInt8() { return OdInt8(integerOf(m_cur)); }
OdInt16 CJxBagFilerImpl::rdInt16() { return OdInt16(integerOf(m_cur)); }
OdInt32 CJxBagFilerImpl::rdInt32() { return OdInt32(integerOf(m_cur)); }
OdInt64 CJxBagFilerImpl::rdInt64() { return integerOf(m_cur); }
double CJxBagFilerImpl::rdDouble() { return numberOf(m_cur); }

OdGePoint3d CJxBagFilerImpl::rdPoint3d()
{
  if (!m_cur)
    return OdGePoint3d();
  const int code = m_cur->restype;
  OdGePoint3d p;
  if (kindOfType(typeOf(code)) == kPoint)
    p = OdGePoint3d(m_cur->resval.rpoint[0], m_cur->resval.rpoint[1], m_cur->resval.rpoint[2]);
  else
    p.x = numberOf(m_cur);
  // The older form has y and z as items of their own behind it.
  if (peekCode() == code + 10) {
    nextItem();
    p.y = numberOf(m_cur);
    if (peekCode() == code + 20) {
      nextItem();
      p.z = numberOf(m_cur);
    }
  }
  return p;
}

OdGePoint2d CJxBagFilerImpl::rdPoint2d()
{
  const OdGePoint3d p = rdPoint3d();
  return OdGePoint2d(p.x, p.y);
}

OdDbHandle CJxBagFilerImpl::rdHandle()
{
  if (!m_cur)
    return OdDbHandle();
  if (kindOfType(typeOf(m_cur->restype)) == kName) {
    OdDbObjectId id;
    CJxAPI::GetObjectId(m_cur->resval.rlname, id);
    return id.getHandle();
  }
  return OdDbHandle(rdString());
}

OdDbObjectId CJxBagFilerImpl::rdObjectId()
{
  if (!m_cur)
    return OdDbObjectId();
  OdDbObjectId id;
  if (kindOfType(typeOf(m_cur->restype)) == kName) {
    CJxAPI::GetObjectId(m_cur->resval.rlname, id);
    return id;
  }
  const OdDbHandle h = rdHandle();
  return m_db && !h.isNull() ? m_db->getOdDbObjectId(h) : OdDbObjectId();
}

void CJxBagFilerImpl::rdBinaryChunk(std::vector<OdUInt8>& bytes)
{
  bytes.clear();
  if (!m_cur)
    return;
  if (kindOfType(typeOf(m_cur->restype)) == kBinary) {
    const short n = m_cur->resval.rbinary.clen;
    const char* b = m_cur->resval.rbinary.buf;
    if (n > 0 && b)
      bytes.assign(reinterpret_cast<const OdUInt8*>(b), reinterpret_cast<const OdUInt8*>(b) + n);
    return;
  }
  bytes = bytesOfHex(rdText());
}

std::string CJxBagFilerImpl::rdText()
{
  if (!m_cur)
    return std::string();
  const krt_u_valW& v = m_cur->resval;
  switch (kindOfType(typeOf(m_cur->restype))) {
  case kText: return OdString(v.rstring ? v.rstring : L"").toUtf8();
  case kReal:
  case kPoint: return textOfReal(v.rreal);
  case kShort: return std::to_string(v.rint);
  case kLong: return std::to_string(v.rlong);
  case kName: {
    OdDbObjectId id;
    CJxAPI::GetObjectId(v.rlname, id);
    return id.isNull() ? std::string("0") : id.getHandle().ascii().toUtf8();
  }
  case kBinary: return v.rbinary.buf && v.rbinary.clen > 0 ? hexOf(v.rbinary.buf, v.rbinary.clen) : std::string();
  default: return std::string();
  }
}

// A layer the items name that the drawing does not have is made, as a user
// gets it who names a new layer; other records must exist.
void CJxBagFilerImpl::rdSymbolId(OdDb::SymbolTableKind table, OdDbObjectId& target)
{
  OdDbDxfFiler::rdSymbolId(table, target);
  if (!target.isNull() || table != OdDb::kLayerTable || !m_db)
    return;
  const OdString name = rdString();
  if (name.isEmpty() || !OdDbSymbolTableRecord::isValidName(name))
    return;
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(m_db->getLayerTableId().openObject(OdDb::kForWrite).get());
  if (layers.isNull())
    return;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setLinetypeObjectId(m_db->getLinetypeContinuousId());
  target = layers->add(layer);
}

bool CJxBagFilerImpl::keepItem(bool force)
{
  if (!force && !m_inSubclass) {
    pushBackItem();
    return false;
  }
  if (!m_object || !m_cur)
    return true;
  const int code = m_cur->restype;
  const int tag = subclassTag(m_subclass);
  if (kindOfType(typeOf(code)) == kPoint && isPointCode(code)) {
    // Kept as a file has it: x, y and z apart.
    const OdGePoint3d p = rdPoint3d();
    keepItemWith(m_object, code, textOfReal(p.x), tag);
    keepItemWith(m_object, code + 10, textOfReal(p.y), tag);
    keepItemWith(m_object, code + 20, textOfReal(p.z), tag);
    return true;
  }
  keepItemWith(m_object, code, rdText(), tag);
  return true;
}

bool CJxBagFilerImpl::holdsGroup(int groupCode) const
{
  for (const krt_resbufW* p = m_first; p; p = p->rbnext)
    if (p->restype == groupCode)
      return true;
  return false;
}

// --- writing

krt_resbufW* CJxBagFilerImpl::append(int code)
{
  if (!m_api)
    throw OdError(eNoInterface, L"No host interface to make result buffers");
  if (code >= 1000 && !m_xdataStarted) {
    m_xdataStarted = true;
    append(-3);
  }
  krt_resbufW* item = m_api->krt_newrbW(code);
  if (!item)
    throw OdError(eOutOfMemory);
  if (m_cursor)
    m_cursor->rbnext = item;
  else
    m_first = item;
  m_cursor = item;
  return item;
}

int CJxBagFilerImpl::coordinateOf(int code, krt_resbufW*& point) const
{
  point = m_cursor;
  if (!point || kindOfType(typeOf(point->restype)) != kPoint || !isPointCode(point->restype))
    return -1;
  if (code == point->restype + 10)
    return 1;
  if (code == point->restype + 20)
    return 2;
  return -1;
}

void CJxBagFilerImpl::setNumber(krt_resbufW* item, double value)
{
  switch (kindOfType(typeOf(item->restype))) {
  case kShort: item->resval.rint = short(value); break;
  case kLong: item->resval.rlong = std::int32_t(value); break;
  case kText: setString(item, OdString::fromUtf8(textOfReal(value).c_str())); break;
  case kPoint: item->resval.rpoint[0] = value; break;
  default: item->resval.rreal = value; break;
  }
}

void CJxBagFilerImpl::setInteger(krt_resbufW* item, OdInt64 value)
{
  switch (kindOfType(typeOf(item->restype))) {
  case kShort: item->resval.rint = short(value); break;
  // The value as a 64-bit integer, whose first four bytes are the 32-bit one.
  case kLong: std::memcpy(&item->resval, &value, sizeof(value)); break;
  case kReal:
  case kPoint: item->resval.rreal = double(value); break;
  case kText: setString(item, OdString::fromUtf8(std::to_string(value).c_str())); break;
  default: break;
  }
}

void CJxBagFilerImpl::setString(krt_resbufW* item, const OdString& value)
{
  item->resval.rstring = m_api->string_duplicateW(value.c_str());
}

void CJxBagFilerImpl::setName(krt_resbufW* item, const OdDbObjectId& id)
{
  CJxAPI::GetADSName(id, item->resval.rlname);
}

void CJxBagFilerImpl::writeKept(bool all)
{
  if (!m_object)
    return;
  const std::vector<KeptItem> kept = keptItems(m_object);
  if (kept.empty())
    return;
  OdDbObject* object = m_object;
  m_object = nullptr;   // the kept markers are no subclasses of their own
  auto written = [&](int tag) {
    for (int t : m_keptWritten)
      if (t == tag)
        return true;
    return false;
  };
  std::vector<int> tags;
  if (all) {
    for (const KeptItem& k : kept)
      if (!written(k.tag) && std::find(tags.begin(), tags.end(), k.tag) == tags.end())
        tags.push_back(k.tag);
  } else if (!written(m_writeTag)) {
    tags.push_back(m_writeTag);
  }
  for (int tag : tags) {
    m_keptWritten.push_back(tag);
    for (const KeptItem& k : kept)
      if (k.tag == tag)
        wrText(k.code, k.text);
  }
  m_object = object;
}

void CJxBagFilerImpl::wrString(int groupCode, const OdString& value)
{
  if (groupCode == 100 && m_object) {
    writeKept(false);
    m_writeTag = subclassTag(value.toUtf8());
  }
  switch (kindOfType(typeOf(groupCode))) {
  case kText:
    setString(append(groupCode), value);
    break;
  default:
    wrText(groupCode, value.toUtf8());
    break;
  }
}

void CJxBagFilerImpl::wrBool(int groupCode, bool value) { setInteger(append(groupCode), value ? 1 : 0); }
void CJxBagFilerImpl::wrInt8(int groupCode, OdInt8 value) { setInteger(append(groupCode), value); }
void CJxBagFilerImpl::wrInt16(int groupCode, OdInt16 value) { setInteger(append(groupCode), value); }
void CJxBagFilerImpl::wrInt32(int groupCode, OdInt32 value) { setInteger(append(groupCode), value); }
void CJxBagFilerImpl::wrInt64(int groupCode, OdInt64 value) { setInteger(append(groupCode), value); }

void CJxBagFilerImpl::wrDouble(int groupCode, double value, int)
{
  // The y or z of the point just written joins it.
  krt_resbufW* point = nullptr;
  const int at = coordinateOf(groupCode, point);
  if (at > 0) {
    point->resval.rpoint[at] = value;
    return;
  }
  setNumber(append(groupCode), value);
}

void CJxBagFilerImpl::wrPoint2d(int groupCode, const OdGePoint2d& value, int)
{
  wrPoint3d(groupCode, OdGePoint3d(value.x, value.y, 0));
}

void CJxBagFilerImpl::wrPoint3d(int groupCode, const OdGePoint3d& value, int)
{
  krt_resbufW* item = append(groupCode);
  if (kindOfType(typeOf(groupCode)) == kPoint) {
    item->resval.rpoint[0] = value.x;
    item->resval.rpoint[1] = value.y;
    item->resval.rpoint[2] = value.z;
  } else {
    setNumber(item, value.x);
  }
}

void CJxBagFilerImpl::wrHandle(int groupCode, const OdDbHandle& value)
{
  if (kindOfType(typeOf(groupCode)) == kName) {
    // A reference: the entity name of the object, when it has one.
    const OdDbObjectId id = m_db && !value.isNull() ? m_db->getOdDbObjectId(value) : OdDbObjectId();
    if (id.isValid())
      setName(append(groupCode), id);
    return;
  }
  wrString(groupCode, value.ascii());
}

void CJxBagFilerImpl::wrObjectId(int groupCode, const OdDbObjectId& id)
{
  if (kindOfType(typeOf(groupCode)) != kName) {
    wrHandle(groupCode, id.getHandle());
    return;
  }
  // An id of no object writes nothing.
  if (id.isValid())
    setName(append(groupCode), id);
}

void CJxBagFilerImpl::wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes)
{
  krt_resbufW* item = append(groupCode);
  if (kindOfType(typeOf(groupCode)) != kBinary) {
    setString(item, OdString::fromUtf8(hexOf(reinterpret_cast<const char*>(bytes), int(numBytes)).c_str()));
    return;
  }
  const unsigned n = std::min<OdUInt32>(numBytes, 32767);
  char* copy = static_cast<char*>(m_api->krt_malloc(n + 1));
  if (copy) {
    if (n && bytes)
      std::memcpy(copy, bytes, n);
    copy[n] = 0;
  }
  item->resval.rbinary.clen = short(copy ? n : 0);
  item->resval.rbinary.buf = copy;
}

void CJxBagFilerImpl::wrText(int groupCode, const std::string& utf8Value)
{
  switch (kindOfType(typeOf(groupCode))) {
  case kText:
    if (groupCode == 100 && m_object) {
      writeKept(false);
      m_writeTag = subclassTag(utf8Value);
    }
    setString(append(groupCode), OdString::fromUtf8(utf8Value.c_str()));
    break;
  case kReal:
  case kPoint:
    wrDouble(groupCode, std::strtod(utf8Value.c_str(), nullptr));
    break;
  case kShort:
  case kLong:
    setInteger(append(groupCode), std::strtoll(utf8Value.c_str(), nullptr, 10));
    break;
  case kName:
    wrHandle(groupCode, OdDbHandle(utf8Value.c_str()));
    break;
  case kBinary: {
    const std::vector<OdUInt8> bytes = bytesOfHex(utf8Value);
    wrBinaryChunk(groupCode, bytes.data(), OdUInt32(bytes.size()));
    break;
  }
  default:
    append(groupCode);
    break;
  }
}
