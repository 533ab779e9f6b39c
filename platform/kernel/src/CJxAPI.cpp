/*
 * Finds the API object that host calls go through and supplies the parts shared by its
 * implementations: variadic entry points, conversions between narrow and wide items, and static
 * helpers that move names, points and matrices between kit classes and plain arrays. A variadic
 * call packs its arguments and lands in the va_list overload of the same name. The conversions
 * pass the object itself to the shared copy templates, so its own builders make the strings and
 * items. The static helpers need no API object and report a null output pointer as kRtError.
 */
#include "CJxAPI.h"
#include "CJxDocument.h"
#include "CJxSelectionSet.h"
#include "CJxString.h"
#include "CJxSystemServices.h"
#include "JxResBufTwins.h"
#include <OdDbObjectId.h>
#include <OdDbStubCheck.h>
#include <OdGeMatrix3d.h>
#include <OdGePoint3d.h>
#include <cstring>
#include <limits>

// The API set by SetJXAPI, not owned. While it is null, JXAPI() takes the active document's API
// instead.
static CJxAPI* g_api = nullptr;

CJxAPI::~CJxAPI()
{
  // Only the object that was set withdraws itself here, so JXAPI() does not go on returning it
  // after its destruction; destroying any other instance leaves the pointer alone.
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
  // The reset comes before the list form runs; the two krt_buildlist entry points make no such
  // call.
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
int CJxAPI::ConvertToW(const krt_resbufA* item, krt_resbufW* out)
{
  if (!item || !out)
    return kRtError;
  // Clearing first leaves a null link and an empty value if the copy fails. Whatever the item held
  // before is overwritten without being freed, so pass one that owns nothing.
  std::memset(out, 0, sizeof(*out));
  out->restype = item->restype;
  return JxResBufCopyValue(*this, *item, *out);
}

int CJxAPI::ConvertToA(const krt_resbufW* item, krt_resbufA* out)
{
  if (!item || !out)
    return kRtError;
  std::memset(out, 0, sizeof(*out));
  out->restype = item->restype;
  return JxResBufCopyValue(*this, *item, *out);
}

krt_resbufW* CJxAPI::ConvertToW(const krt_resbufA* chain, int count)
{
  // Starts as null, so a copy that builds nothing returns null; the caller gets the chain alone
  // and no status code.
  krt_resbufW* wide = nullptr;
  JxResBufCopyChain(*this, chain, count, &wide);
  return wide;
}

krt_resbufA* CJxAPI::ConvertToA(const krt_resbufW* chain, int count)
{
  krt_resbufA* narrow = nullptr;
  JxResBufCopyChain(*this, chain, count, &narrow);
  return narrow;
}

// --- statics
int CJxAPI::GetObjectId(const krt_name name, OdDbObjectId& id)
{
  // The id is reset before any check, so a failed call leaves the null id. An entity name has zero
  // in its first word, which is how a selection-set name, with an address there, is refused. For
  // example, {0, 0} gives the null id and kRtNormal, while {4096, 7} gives kRtError.
  id = OdDbObjectId();
  if (!name || name[0] != 0)
    return kRtError;
  // A name never handed out names nothing (the null name stays the null id).
  void* stub = reinterpret_cast<void*>(static_cast<std::intptr_t>(name[1]));
  if (stub && !odDbIsStubAddress(stub))
    return kRtError;
  id = OdDbObjectId(static_cast<OdDbStub*>(stub));
  return kRtNormal;
}

int CJxAPI::GetADSName(const OdDbObjectId& id, krt_name name)
{
  if (!name)
    return kRtError;
  // This is the layout GetObjectId reads back: zero, then the stub's address. The null id yields
  // two zero words, the name of nothing.
  name[0] = 0;
  name[1] = std::int64_t(reinterpret_cast<std::intptr_t>(static_cast<OdDbStub*>(id)));
  return kRtNormal;
}

int CJxAPI::GetSSName(const CJxSelectionSet* set, krt_name name)
{
  if (!name)
    return kRtError;
  // The address goes in the first word and the serial in the second, the reverse of an entity
  // name, whose first word is zero. A null set gives both words zero.
  name[0] = std::int64_t(reinterpret_cast<std::intptr_t>(set));
  name[1] = set ? std::int64_t(set->GetSerial()) : 0;
  return kRtNormal;
}

CJxSelectionSet* CJxAPI::GetSSPtr(const krt_name name)
{
  // An entity name gives null here because its first word is zero. The serial is not compared;
  // GetSSSerial returns it separately.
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
    return kRtError;
  xyz[0] = point.x;
  xyz[1] = point.y;
  xyz[2] = point.z;
  return kRtNormal;
}

int CJxAPI::GetPointKRT(const OdGeVector3d& vector, double* xyz)
{
  if (!xyz)
    return kRtError;
  xyz[0] = vector.x;
  xyz[1] = vector.y;
  xyz[2] = vector.z;
  return kRtNormal;
}

int CJxAPI::GetPointKRT(const OdGePoint2d& point, double* xy)
{
  if (!xy)
    return kRtError;
  // Writes two doubles only; a third element in the caller's array keeps its old value.
  xy[0] = point.x;
  xy[1] = point.y;
  return kRtNormal;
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
    return kRtError;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      matrix[r][c] = m.entry[r][c];
  return kRtNormal;
}

int CJxAPI::GetResBuf(const krt_resbufW* chain, int code, const krt_resbufW** item)
{
  // Cleared before the search, so a miss leaves null. The pointer itself may be null when the
  // caller only asks whether the code occurs. The first match wins; to find the next one, search
  // again from the found item's rbnext.
  if (item)
    *item = nullptr;
  for (const krt_resbufW* p = chain; p; p = p->rbnext)
    if (p->restype == code) {
      if (item)
        *item = p;
      return kRtNormal;
    }
  return kRtError;
}

int CJxAPI::GetResBuf(krt_resbufW* chain, int code, krt_resbufW** item)
{
  const krt_resbufW* found = nullptr;
  const int rc = GetResBuf(static_cast<const krt_resbufW*>(chain), code, &found);
  // The cast removes only the const added for the call above, since the chain came in as mutable.
  if (item)
    *item = const_cast<krt_resbufW*>(found);
  return rc;
}
