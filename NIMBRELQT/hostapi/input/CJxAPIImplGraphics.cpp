// The screen through the host interface: temporary vectors drawn over the
// view until the next redraw, the redraw itself, and the object-snap mode
// word of a list of snap keywords.
#include "CJxAPIImpl.h"
#include <CJxKeywordsResolver.h>
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <CJxSelectionSet.h>
#include "CJxKRTDragGenTracker.h"
#include "CKRTSelectionSets.h"
#include <cwctype>

namespace {

CJxInputPointManagerImpl* managerOf(CJxDocument* document)
{
  return document ? dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO()) : nullptr;
}

bool startsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
  for (size_t i = 0; prefix[i]; ++i)
    if (i >= text.size() || std::towlower(text[i]) != std::towlower(prefix[i]))
      return false;
  return true;
}

// A local snap keyword at the start of the token becomes its global one.
std::wstring globalKeyword(const std::wstring& token)
{
  static const wchar_t* const localFirst[] = {L"cen", L"ins", L"mid", L"nea", L"nod", L"int", L"per",
                                              L"qua", L"tan", L"end", L"appint", L"from", L"none"};
  static const wchar_t* const globalFirst[] = {L"_cen", L"_ins", L"_mid", L"_nea", L"_nod", L"_int", L"_per",
                                               L"_qua", L"_tan", L"_end", L"_appint", L"_from", L"_none"};
  static const wchar_t* const localSecond[] = {L"nxt", L"pnt", L"imp"};
  static const wchar_t* const globalSecond[] = {L"_nxt", L"_pnt", L"_imp"};
  for (size_t i = 0; i < sizeof(localFirst) / sizeof(*localFirst); ++i)
    if (startsWithNoCase(token, localFirst[i]))
      return globalFirst[i];
  for (size_t i = 0; i < sizeof(localSecond) / sizeof(*localSecond); ++i)
    if (startsWithNoCase(token, localSecond[i]))
      return globalSecond[i];
  return token;
}

// The bit of a snap keyword (its first four characters), 0 for none.
int snapBit(const std::wstring& keyword)
{
  static const struct {
    const wchar_t* word;
    int bit;
  } table[] = {{L"_end", 1},   {L"_mid", 2},    {L"_cen", 4},   {L"_nod", 8},   {L"_qua", 16},  {L"_int", 32},
               {L"_ins", 64},  {L"_per", 128},  {L"_tan", 256}, {L"_nea", 512}, {L"_nxt", 512}, {L"_app", 1024},
               {L"_fro", 2048}, {L"_pnt", 8},   {L"_nex", 512}, {L"_imp", 1024}, {L"_non", 4096}};
  if (keyword.size() < 4)
    return 0;
  const std::wstring first(keyword, 0, 4);
  for (const auto& entry : table)
    if (startsWithNoCase(first, entry.word))
      return entry.bit;
  return 0;
}

} // namespace

int CJxAPIImpl::krt_grdraw(const double* from, const double* to, int color, int highlight)
{
  ResetVUDUZEZ();
  CJxInputPointManagerImpl* manager = managerOf(GetJxDocument());
  if (!GetJxDatabase() || !manager || !from || !to)
    return kRtError;
  OdGePoint3d a, b;
  if (UcsToWcs(from, a) != kRtNormal || UcsToWcs(to, b) != kRtNormal)
    return kRtError;
  manager->AddGrVecsVector(GetActiveJxView(), color, a, b, highlight != 0);
  return kRtNormal;
}

int CJxAPIImpl::krt_grvecsW(const krt_resbufW* vectors, const double matrix[4][4])
{
  ResetVUDUZEZ();
  CJxInputPointManagerImpl* manager = managerOf(GetJxDocument());
  if (!GetJxDatabase() || !manager)
    return kRtError;
  if (!vectors)
    return kRtNormal;
  const OdGeMatrix3d transform = matrix ? CJxAPI::GetMatrix3D(matrix) : OdGeMatrix3d::kIdentity;
  int color = 7;
  bool haveFirst = false;
  OdGePoint3d first;
  for (const krt_resbufW* rb = vectors; rb; rb = rb->rbnext) {
    if (rb->restype == kRtShort) {
      color = rb->resval.rint;
      continue;
    }
    if (rb->restype != kRtPoint2d && rb->restype != kRtPoint3d)
      return kRtError;
    const OdGePoint3d p = transform * CJxAPI::GetPoint3D(rb->resval.rpoint);
    if (!haveFirst) {
      first = p;
      haveFirst = true;
      continue;
    }
    haveFirst = false;
    double u1[3] = {first.x, first.y, first.z}, u2[3] = {p.x, p.y, p.z};
    OdGePoint3d a, b;
    if (UcsToWcs(u1, a) != kRtNormal || UcsToWcs(u2, b) != kRtNormal)
      return kRtError;
    manager->AddGrVecsVector(GetActiveJxView(), color, a, b, false);
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_grvecsA(const krt_resbufA* vectors, const double matrix[4][4])
{
  krt_resbufW* wide = vectors ? ConvertToW(vectors, 0) : nullptr;
  const int rc = krt_grvecsW(wide, matrix);
  krt_relrbW(wide);
  return rc;
}

int CJxAPIImpl::krt_redraw(const krt_name name, int mode)
{
  ResetVUDUZEZ();
  CJxDocument* document = GetJxDocument();
  if (!GetJxDatabase() || !document)
    return kRtError;
  CJxDisplayDevice* device = document->GetJxDisplayDevice();
  OdDbObjectId id;
  if (!name || CJxAPI::GetObjectId(name, id) != kRtNormal || id.isNull() || mode == 0) {
    CJxSystemServices* services = GetJxSystemServices();
    auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
    // The temporary vectors go in any case; DEVOPTIONS 1 (the device draws
    // itself again when it must) spares the picture's redraw.
    if (CJxInputPointManagerImpl* manager = managerOf(document)) {
      manager->ClearGrVecs();
      manager->ClearRedrawStates();
    }
    if (device && !(host && (host->getDEVOPTIONS() & 1)))
      device->Redraw();
    else if (device)
      device->Refresh();
    return kRtNormal;
  }
  // One entity: shown again (1), left out (2), highlighted (3) or no
  // longer (4) until the next redraw of the whole display; temporary
  // vectors stay. Another mode draws it as it is.
  OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  if (object.isNull())
    return kRtNormal;
  CJxInputPointManagerImpl* manager = managerOf(document);
  if (manager && manager->SetRedrawState(id, mode) && device)
    device->Redraw();
  else if (device)
    device->Refresh();
  return kRtNormal;
}

int CJxAPIImpl::krt_getsnapmodeW(const wchar_t* mode, int* out)
{
  ResetVUDUZEZ();
  if (!mode || !out)
    return kRtError;
  *out = 0;
  const wchar_t* c = mode;
  while (*c == L' ' || *c == L'\t')
    ++c;
  const wchar_t* const start = c;
  int word = 0;
  std::wstring token;
  for (;; ++c) {
    if (*c == L' ' || *c == L'\t') {
      *out = 0;
      return kRtError;
    }
    if (*c != L',' && *c != 0) {
      if (token.size() >= 255) {
        *out = 0;
        return kRtError;
      }
      token += *c;
      continue;
    }
    // Every token is resolved, an empty one before a comma or at the end
    // too (it matches nothing); only an empty text gives no token.
    if (!token.empty() || *c == L',' || c != start) {
      const int bit = snapBit(globalKeyword(token));
      if (bit == 0) {
        *out = 0;
        return kRtError;
      }
      if (bit == 4096) {
        *out = 4096;
        return kRtNormal;
      }
      word |= bit;
      token.clear();
    }
    if (*c == 0)
      break;
  }
  *out = (word & 2048) ? 2048 : word;
  return kRtNormal;
}

int CJxAPIImpl::krt_getsnapmodeA(const char* mode, int* out)
{
  if (!mode)
    return krt_getsnapmodeW(nullptr, out);
  return krt_getsnapmodeW(Conv(mode).c_str(), out);
}

int CJxAPIImpl::krt_draggenW(const krt_name ss, const wchar_t* prompt, int cursor, krt_dragscanfn scan, double* out)
{
  ResetVUDUZEZ();
  CJxUserIO* io = GetUserIO();
  if (!GetJxDatabase() || !io || !out)
    return kRtError;
  CJxSelectionSet* set = GetKRTSelectionSets() ? GetKRTSelectionSets()->GetSS(ss) : nullptr;
  if (!set)
    return kRtError;
  CJxKRTDragGenTracker tracker(set, scan);
  if (cursor == 1)
    tracker.DisableCursor();
  std::vector<CJxTracker*> trackers{&tracker};
  // The keywords the input offers at the drag (the point's input clears
  // them), to tell a keyword from other text afterwards.
  const CJxKeywordsResolver keywords = io->GetKeywordsResolver() ? *io->GetKeywordsResolver() : CJxKeywordsResolver();
  OdGePoint3d point;
  const int rc = io->GetPoint(CJxString(prompt ? prompt : L""), nullptr, nullptr, &point, nullptr, CJxString(), false,
                              &trackers, nullptr);
  CJxAPI::GetPointKRT(point, out);
  if (tracker.GetScanFunctionResult() == kRtError)
    return kRtCancel;
  if (rc == kRtNormal || rc == kRtCancel || rc == kRtError)
    return rc;
  if (rc == kRtKeyword) {
    // Text typed at the drag: a keyword of the input's list, or other text.
    const CJxString typed = io->GetUserInput();
    CJxString keyword;
    OdArray<int> candidates;
    return !typed.empty() && keywords.FindKeyword(typed, keyword, candidates) == 1 ? kRtKeyword : kRtString;
  }
  return kRtError;
}

int CJxAPIImpl::krt_draggenA(const krt_name ss, const char* prompt, int cursor, krt_dragscanfn scan, double* out)
{
  return krt_draggenW(ss, prompt ? Conv(prompt).c_str() : nullptr, cursor, scan, out);
}
