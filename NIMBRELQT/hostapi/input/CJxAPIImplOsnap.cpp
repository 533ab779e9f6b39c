// Object snap at a point through the host interface: the render library's
// snaps of the drawing within the aperture around the point, for a mode
// word or a list of snap keywords.
#include "CJxAPIImpl.h"
#include "JxCommandVariables.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxObjectSnap.h>
#include <CJxView.h>
#include <OdDbDatabase.h>
#include <OdError.h>

int CJxAPIImpl::krt_osnap_mode(const double* point, int mode, double* out)
{
  ResetVUDUZEZ();
  CJxDatabase* db = GetJxDatabase();
  CJxView* view = GetActiveJxView();
  if (!db || !point || !out || !view)
    return kRtError;
  OdGePoint3d pick;
  if (UcsToWcs(point, pick) != kRtNormal)
    return kRtError;
  // The word's apparent intersection (1024) is the drawing's snap mode 2048.
  int osmode = mode & ~(1024 | 2048 | 4096);
  // The three bits were masked out first, so a 2048 in the caller's word can't pass for the
  // drawing's mode. A word of 1025 is cut to 1 and becomes 2049.
  if (mode & 1024)
    osmode |= 2048;
  // A word of only masked bits, such as 2048 alone, leaves nothing to look for.
  if (osmode == 0)
    return kRtError;
  CJxObjectSnap::Query query;
  query.database = db;
  query.pick = pick;
  // Turns an aperture in pixels into drawing units: 10 pixels of 0.5 units each give 5.
  query.aperture = JxCommandVariables::GetInt(L"APERTURE", 10) * view->GetPixelSize();
  query.worldToEye = view->worldToEyeTransform();
  // An exception of the kit becomes kRtError here and doesn't reach the caller of the interface.
  try {
    CJxOsnapPointImpl found;
    if (!CJxObjectSnap::Find(query, OdInt16(osmode), found))
      return kRtError;
    return WcsToUcs(found.GetPoint(), out);
  } catch (const OdError&) {
    return kRtError;
  }
}

// Tries the keywords from left to right and returns the first snap found, so their order is their
// priority.
int CJxAPIImpl::krt_osnapW(const double* point, const wchar_t* mode, double* out)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  if (!GetJxDocument()) {
    SetERRNO(74);
    return kRtError;
  }
  const std::wstring text(mode ? mode : L"");
  if (text.size() >= 2048)
    return kRtError;
  size_t start = 0;
  // The test includes start equal to the length, so an empty text, or what follows a trailing
  // comma, is still looked up as an empty piece.
  while (start <= text.size()) {
    const size_t comma = text.find(L',', start);
    const std::wstring piece = text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
    int word = 0;
    // A bad keyword ends the whole list, even if good ones follow it, but only when its turn
    // comes: an earlier keyword that snaps has already returned.
    if (krt_getsnapmodeW(piece.c_str(), &word) != kRtNormal || word == 0 || word == 2048) {
      SetERRNO(72);
      return kRtError;
    }
    if (krt_osnap_mode(point, word, out) == kRtNormal)
      return kRtNormal;
    if (comma == std::wstring::npos)
      break;
    start = comma + 1;
  }
  return kRtError;
}

int CJxAPIImpl::krt_osnapA(const double* point, const char* mode, double* out)
{
  return krt_osnapW(point, mode ? Conv(mode).c_str() : nullptr, out);
}
