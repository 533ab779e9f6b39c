// Selection sets through the host interface: ssget in its modes, and the
// length, the members and the freeing of the sets it handed out. A set is
// named only while this interface holds it.
#include "CJxAPIImpl.h"
#include "CKRTSelectionSets.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <JxResBufCodes.h>
#include "JxSSGetMode.h"
#include <QCoreApplication>
#include <QString>
#include <memory>

namespace {
CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("CKRTWrapper", text)); }

// The points of a chain of 3D point items, in order, up to the first item
// that is none: false when the chain ended early or gave no point.
bool pointList(const krt_resbufW* chain, OdArray<OdGePoint3d>& points)
{
  const krt_resbufW* rb = chain;
  for (; rb && rb->restype == kRtPoint3d; rb = rb->rbnext)
    points.append(CJxAPI::GetPoint3D(rb->resval.rpoint));
  return !rb && !points.isEmpty();
}
} // namespace

int CJxAPIImpl::krt_ssgetA(const char* mode, const void* pt1, const double* pt2, const krt_resbufA* filter,
                           krt_name out)
{
  ResetVUDUZEZ();
  const CJxString wideMode = Conv(mode);
  krt_resbufW* wideFilter = filter ? ConvertToW(filter, 0) : nullptr;
  krt_resbufW* widePoints = nullptr;
  const JxSSGetMode parsed = jxParseSSGetMode(QString::fromStdWString(wideMode.str()));
  // With ":$" pt1 carries the prompt texts, never a chain.
  if (parsed.TakesPointList() && !parsed.promptsGiven && pt1)
    widePoints = ConvertToW(static_cast<const krt_resbufA*>(pt1), 0);
  const int rc = krt_ssgetW(mode ? wideMode.c_str() : nullptr, widePoints ? widePoints : pt1, pt2, wideFilter, out);
  krt_relrbW(widePoints);
  krt_relrbW(wideFilter);
  return rc;
}

int CJxAPIImpl::krt_ssgetW(const wchar_t* mode, const void* pt1, const double* pt2, const krt_resbufW* filter,
                           krt_name out)
{
  ResetVUDUZEZ();
  CJxDocument* document = GetJxDocument();
  CJxUserIO* io = document ? dynamic_cast<CJxUserIO*>(document->GetJxUserIO()) : nullptr;
  if (!GetJxDatabase() || !io || !out || !GetKRTSelectionSets())
    return kRtError;
  const JxSSGetMode parsed = jxParseSSGetMode(mode ? QString::fromWCharArray(mode) : QString());
  CJxString selectPrompt = tr("\nSelect entities: ");
  CJxString removePrompt = tr("\nRemove entities: ");
  // With ":$" pt1 points to the two prompt texts (a null one keeps its
  // default) and gives no point: a method that takes points asks for them.
  if (parsed.promptsGiven && pt1) {
    const char* const* texts = static_cast<const char* const*>(pt1);
    if (texts[0])
      selectPrompt = Conv(texts[0]);
    if (texts[1])
      removePrompt = Conv(texts[1]);
    pt1 = nullptr;
  }
  const CJxUserIO::_SelectMode selectMode = parsed.SelectMode(pt1 != nullptr);
  bool single = parsed.single;
  OdArray<OdGePoint3d> points;
  if (parsed.TakesPointList()) {
    if (!pointList(static_cast<const krt_resbufW*>(pt1), points))
      single = true;
  } else if (parsed.TakesCorners()) {
    const double* corners[2] = {static_cast<const double*>(pt1), pt2};
    for (const double* c : corners) {
      if (!c) {
        single = true;
        break;
      }
      points.append(CJxAPI::GetPoint3D(c));
    }
  } else if (selectMode == CJxUserIO::eSelectPoint) {
    points.append(CJxAPI::GetPoint3D(static_cast<const double*>(pt1)));
  }
  for (OdGePoint3d& p : points) {
    const double ucs[3] = {p.x, p.y, p.z};
    OdGePoint3d wcs;
    if (UcsToWcs(ucs, wcs) == kRtNormal)
      p = wcs;
  }
  std::unique_ptr<CJxSelectionSet> set(CreateSelectionSet(dynamic_cast<CJxCommandContext*>(document)));
  if (!set)
    return kRtError;
  const bool plain = selectMode == CJxUserIO::eSelectAuto;
  const int rc = io->DoSSGet(selectMode, set.get(), parsed.KeywordMask(), selectPrompt, removePrompt,
                             parsed.method == QLatin1String("A") ? nullptr : filter,
                             points.isEmpty() ? nullptr : &points, single, plain ? 121 : 0, nullptr);
  if (rc == -5002 || rc == -5005)
    return rc;
  if (set->IsEmpty())
    return kRtError;
  CJxSelectionSet* named = set.release();
  GetKRTSelectionSets()->AddSS(named);
  return CJxAPI::GetSSName(named, out);
}

int CJxAPIImpl::krt_ssfree(const krt_name ss)
{
  ResetVUDUZEZ();
  return GetKRTSelectionSets() ? GetKRTSelectionSets()->RemoveSS(ss) : kRtError;
}

int CJxAPIImpl::krt_sslength(const krt_name ss, int* length)
{
  ResetVUDUZEZ();
  if (length)
    *length = 0;
  if (!GetJxDatabase())
    return kRtError;
  CJxSelectionSet* set = GetKRTSelectionSets() ? GetKRTSelectionSets()->GetSS(ss) : nullptr;
  if (!set) {
    SetERRNO(2);
    return kRtError;
  }
  if (!length)
    return kRtError;
  *length = set->GetLength();
  return kRtNormal;
}

int CJxAPIImpl::krt_ssname(const krt_name ss, int index, krt_name out)
{
  ResetVUDUZEZ();
  if (out)
    out[0] = out[1] = 0;
  if (!GetJxDatabase())
    return kRtError;
  CJxSelectionSet* set = GetKRTSelectionSets() ? GetKRTSelectionSets()->GetSS(ss) : nullptr;
  if (!set) {
    SetERRNO(2);
    return kRtError;
  }
  if (index < 0 || index >= set->GetLength()) {
    SetERRNO(88);
    return kRtError;
  }
  const OdDbObjectId id = set->GetId(index);
  if (!out || id.isNull())
    return kRtError;
  return CJxAPI::GetADSName(id, out);
}
