#include "CJxAPI.h"
#include "CJxDocument.h"
#include "CJxSelectionSet.h"
#include "CJxString.h"
#include "CJxSystemServices.h"
#include <OdDbObjectId.h>
#include <OdGeMatrix3d.h>
#include <OdGePoint3d.h>
#include <cstring>
#include <limits>

static CJxAPI* g_api = nullptr;

CJxAPI::~CJxAPI()
{
  if (g_api == this)
    g_api = nullptr;
}

CJxAPI* JXAPI()
{
  if (g_api)
    return g_api;
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetJxAPI() : nullptr;
}

void SetJXAPI(CJxAPI* api) { g_api = api; }

// The operations nobody fills yet.
#include "CJxAPISlotDefaults.inc"

// --- variadic entry points: the argument list goes to the list form through
// the table, so an implementation's list form serves both.
krt_resbufA* CJxAPI::krt_buildlistA(int code, ...)
{
  va_list args;
  va_start(args, code);
  krt_resbufA* chain = krt_buildlistA(code, args);
  va_end(args);
  return chain;
}

krt_resbufW* CJxAPI::krt_buildlistW(int code, ...)
{
  va_list args;
  va_start(args, code);
  krt_resbufW* chain = krt_buildlistW(code, args);
  va_end(args);
  return chain;
}

int CJxAPI::krt_commandA(int code, ...)
{
  ResetVUDUZEZ();
  va_list args;
  va_start(args, code);
  const int rc = krt_commandA(code, args);
  va_end(args);
  return rc;
}

int CJxAPI::krt_commandW(int code, ...)
{
  ResetVUDUZEZ();
  va_list args;
  va_start(args, code);
  const int rc = krt_commandW(code, args);
  va_end(args);
  return rc;
}

int CJxAPI::krt_printfA(const char* format, ...)
{
  ResetVUDUZEZ();
  va_list args;
  va_start(args, format);
  const int rc = krt_printfA(format, args);
  va_end(args);
  return rc;
}

int CJxAPI::krt_printfW(const wchar_t* format, ...)
{
  ResetVUDUZEZ();
  va_list args;
  va_start(args, format);
  const int rc = krt_printfW(format, args);
  va_end(args);
  return rc;
}

// --- narrow and wide conversions. Items are made by the implementation's
// own builders, so the caller frees the result with its krt_relrb.
namespace {
const int kNormal = 5100;
const int kError = -5001;

bool isStringType(int t) { return t == 5005 || t == 5023; }
} // namespace

int CJxAPI::ConvertToW(const krt_resbufA* item, krt_resbufW* out)
{
  if (!item || !out)
    return kError;
  std::memset(out, 0, sizeof(*out));
  out->restype = item->restype;
  const int t = krt_norm_dxfcode(item->restype);
  if (isStringType(t)) {
    if (item->resval.rstring) {
      const CJxString text = CJxString::from_ansi_str(item->resval.rstring);
      wchar_t* s = krt_strmallocW(int(text.length()));
      if (!s)
        return -5000;
      std::wmemcpy(s, text.c_str(), text.length());
      s[text.length()] = 0;
      out->resval.rstring = s;
    }
  } else if (t == 5022) {
    const short n = item->resval.rbinary.clen;
    if (n > 0 && item->resval.rbinary.buf) {
      char* bytes = static_cast<char*>(krt_malloc(unsigned(n) + 1));
      if (!bytes)
        return -5000;
      std::memcpy(bytes, item->resval.rbinary.buf, size_t(n));
      bytes[n] = 0;
      out->resval.rbinary.buf = bytes;
      out->resval.rbinary.clen = n;
    }
  } else {
    std::memcpy(&out->resval, &item->resval, sizeof(item->resval));
  }
  return kNormal;
}

int CJxAPI::ConvertToA(const krt_resbufW* item, krt_resbufA* out)
{
  if (!item || !out)
    return kError;
  std::memset(out, 0, sizeof(*out));
  out->restype = item->restype;
  const int t = krt_norm_dxfcode(item->restype);
  if (isStringType(t)) {
    if (item->resval.rstring) {
      const std::string text = CJxString(item->resval.rstring).ansi_str();
      char* s = krt_strmallocA(int(text.size()));
      if (!s)
        return -5000;
      std::memcpy(s, text.c_str(), text.size() + 1);
      out->resval.rstring = s;
    }
  } else if (t == 5022) {
    const short n = item->resval.rbinary.clen;
    if (n > 0 && item->resval.rbinary.buf) {
      char* bytes = static_cast<char*>(krt_malloc(unsigned(n) + 1));
      if (!bytes)
        return -5000;
      std::memcpy(bytes, item->resval.rbinary.buf, size_t(n));
      bytes[n] = 0;
      out->resval.rbinary.buf = bytes;
      out->resval.rbinary.clen = n;
    }
  } else {
    std::memcpy(&out->resval, &item->resval, sizeof(out->resval));
  }
  return kNormal;
}

krt_resbufW* CJxAPI::ConvertToW(const krt_resbufA* chain, int count)
{
  krt_resbufW* head = nullptr;
  krt_resbufW* tail = nullptr;
  int n = 0;
  for (const krt_resbufA* p = chain; p && (count <= 0 || n < count); p = p->rbnext, ++n) {
    krt_resbufW* item = krt_newrbW(p->restype);
    if (!item || ConvertToW(p, item) != kNormal) {
      if (item)
        krt_relrbW(item);
      krt_relrbW(head);
      return nullptr;
    }
    // The builder's item keeps its own bookkeeping; only the value is set.
    item->rbnext = nullptr;
    if (tail)
      tail->rbnext = item;
    else
      head = item;
    tail = item;
  }
  return head;
}

krt_resbufA* CJxAPI::ConvertToA(const krt_resbufW* chain, int count)
{
  krt_resbufA* head = nullptr;
  krt_resbufA* tail = nullptr;
  int n = 0;
  for (const krt_resbufW* p = chain; p && (count <= 0 || n < count); p = p->rbnext, ++n) {
    krt_resbufA* item = krt_newrbA(p->restype);
    if (!item || ConvertToA(p, item) != kNormal) {
      if (item)
        krt_relrbA(item);
      krt_relrbA(head);
      return nullptr;
    }
    item->rbnext = nullptr;
    if (tail)
      tail->rbnext = item;
    else
      head = item;
    tail = item;
  }
  return head;
}

// --- statics
int CJxAPI::GetObjectId(const krt_name name, OdDbObjectId& id)
{
  id = OdDbObjectId();
  if (!name || name[0] != 0)
    return kError;
  id = OdDbObjectId(reinterpret_cast<OdDbStub*>(static_cast<std::intptr_t>(name[1])));
  return kNormal;
}

int CJxAPI::GetADSName(const OdDbObjectId& id, krt_name name)
{
  if (!name)
    return kError;
  name[0] = 0;
  name[1] = std::int64_t(reinterpret_cast<std::intptr_t>(static_cast<OdDbStub*>(id)));
  return kNormal;
}

int CJxAPI::GetSSName(const CJxSelectionSet* set, krt_name name)
{
  if (!name)
    return kError;
  name[0] = std::int64_t(reinterpret_cast<std::intptr_t>(set));
  name[1] = set ? std::int64_t(set->GetSerial()) : 0;
  return kNormal;
}

CJxSelectionSet* CJxAPI::GetSSPtr(const krt_name name)
{
  return name ? reinterpret_cast<CJxSelectionSet*>(static_cast<std::intptr_t>(name[0])) : nullptr;
}

std::uint64_t CJxAPI::GetSSSerial(const krt_name name) { return name ? std::uint64_t(name[1]) : 0; }

OdGePoint3d CJxAPI::GetPoint3D(const double* xyz)
{
  return xyz ? OdGePoint3d(xyz[0], xyz[1], xyz[2]) : OdGePoint3d();
}

OdGeVector3d CJxAPI::GetVector3D(const double* xyz)
{
  return xyz ? OdGeVector3d(xyz[0], xyz[1], xyz[2]) : OdGeVector3d();
}

int CJxAPI::GetPointKRT(const OdGePoint3d& point, double* xyz)
{
  if (!xyz)
    return kError;
  xyz[0] = point.x;
  xyz[1] = point.y;
  xyz[2] = point.z;
  return kNormal;
}

int CJxAPI::GetPointKRT(const OdGeVector3d& vector, double* xyz)
{
  if (!xyz)
    return kError;
  xyz[0] = vector.x;
  xyz[1] = vector.y;
  xyz[2] = vector.z;
  return kNormal;
}

int CJxAPI::GetPointKRT(const OdGePoint2d& point, double* xy)
{
  if (!xy)
    return kError;
  xy[0] = point.x;
  xy[1] = point.y;
  return kNormal;
}

OdGeMatrix3d CJxAPI::GetMatrix3D(const double matrix[4][4])
{
  OdGeMatrix3d m;
  if (matrix)
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        m.entry[r][c] = matrix[r][c];
  return m;
}

int CJxAPI::GetMatrixKRT(const OdGeMatrix3d& m, double matrix[4][4])
{
  if (!matrix)
    return kError;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      matrix[r][c] = m.entry[r][c];
  return kNormal;
}

int CJxAPI::GetResBuf(const krt_resbufW* chain, int code, const krt_resbufW** item)
{
  if (item)
    *item = nullptr;
  for (const krt_resbufW* p = chain; p; p = p->rbnext)
    if (p->restype == code) {
      if (item)
        *item = p;
      return kNormal;
    }
  return kError;
}

int CJxAPI::GetResBuf(krt_resbufW* chain, int code, krt_resbufW** item)
{
  const krt_resbufW* found = nullptr;
  const int rc = GetResBuf(static_cast<const krt_resbufW*>(chain), code, &found);
  if (item)
    *item = const_cast<krt_resbufW*>(found);
  return rc;
}
