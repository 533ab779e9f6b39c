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
#include <QString>
#include <memory>

namespace {
// The selection keywords an interactive ssget offers.
const int kSelectionKeywords = 0x7F1FF;

struct Mode {
  const wchar_t* name;
  CJxUserIO::_SelectMode mode;
  int points;   // 1: one point, 2: two points, -1: a list of points, 0: none
};

const Mode kModes[] = {
  {L"W", CJxUserIO::eSelectWindow, 2},          {L"C", CJxUserIO::eSelectCrossing, 2},
  {L"F", CJxUserIO::eSelectFence, -1},          {L"WP", CJxUserIO::eSelectWindowPolygon, -1},
  {L"CP", CJxUserIO::eSelectCrossingPolygon, -1}, {L"X", CJxUserIO::eSelectAll, 0},
  {L"A", CJxUserIO::eSelectAll, 0},             {L"L", CJxUserIO::eSelectLast, 0},
  {L"P", CJxUserIO::eSelectPrevious, 0},        {L"I", CJxUserIO::eSelectMain, 0},
};

bool pointOf(const void* p, OdGePoint3d& out)
{
  if (!p)
    return false;
  const double* d = static_cast<const double*>(p);
  out = OdGePoint3d(d[0], d[1], d[2]);
  return true;
}
} // namespace

int CJxAPIImpl::krt_ssgetW(const wchar_t* mode, const void* pt1, const double* pt2, const krt_resbufW* filter,
                           krt_name out)
{
  ResetVUDUZEZ();
  if (out)
    out[0] = out[1] = 0;
  CJxDocument* document = GetJxDocument();
  CJxUserIO* io = document ? dynamic_cast<CJxUserIO*>(document->GetJxUserIO()) : nullptr;
  if (!GetJxDatabase() || !io || !out || !GetKRTSelectionSets())
    return kRtError;
  QString word = mode ? QString::fromWCharArray(mode).trimmed().toUpper() : QString();
  if (word.startsWith(QLatin1Char('_')))
    word.remove(0, 1);
  CJxUserIO::_SelectMode selectMode = CJxUserIO::eSelectAuto;
  OdArray<OdGePoint3d> points;
  if (!mode) {
    // A point alone picks there.
    OdGePoint3d p;
    if (pointOf(pt1, p)) {
      selectMode = CJxUserIO::eSelectPoint;
      points.append(p);
    }
  } else {
    const Mode* found = nullptr;
    for (const Mode& m : kModes)
      if (word == QString::fromWCharArray(m.name))
        found = &m;
    if (!found)
      return kRtError;
    selectMode = found->mode;
    OdGePoint3d p;
    if (found->points == 2) {
      if (pointOf(pt1, p))
        points.append(p);
      if (pointOf(pt2, p))
        points.append(p);
    } else if (found->points == -1) {
      for (const krt_resbufW* rb = static_cast<const krt_resbufW*>(pt1); rb; rb = rb->rbnext)
        if (rb->restype == 5009 || rb->restype == 5002)
          points.append(OdGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1],
                                    rb->restype == 5009 ? rb->resval.rpoint[2] : 0));
    }
  }
  std::unique_ptr<CJxSelectionSet> set(CreateSelectionSet(dynamic_cast<CJxCommandContext*>(document)));
  if (!set)
    return kRtError;
  const int rc = io->DoSSGet(selectMode, set.get(), kSelectionKeywords, CJxString(), CJxString(), filter,
                             points.isEmpty() ? nullptr : &points, false, CJxSelectionSet::kRemoveErased, nullptr);
  if (rc == -5002)
    return kRtCancel;
  if ((rc != kRtNormal && rc != 5000) || set->IsEmpty())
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
  CJxSelectionSet* set = GetKRTSelectionSets() ? GetKRTSelectionSets()->GetSS(ss) : nullptr;
  if (!set || !length)
    return kRtError;
  *length = set->GetLength();
  return kRtNormal;
}

int CJxAPIImpl::krt_ssname(const krt_name ss, int index, krt_name out)
{
  ResetVUDUZEZ();
  if (out)
    out[0] = out[1] = 0;
  CJxSelectionSet* set = GetKRTSelectionSets() ? GetKRTSelectionSets()->GetSS(ss) : nullptr;
  if (!set || !out || index < 0 || index >= set->GetLength())
    return kRtError;
  return CJxAPI::GetADSName(set->GetId(index), out);
}
