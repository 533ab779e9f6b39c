// Picking one entity through the host interface: entsel (a top-level
// entity and the picked point) and nentselp (the entity inside block
// references, the matrix of its block and the references that hold it).
// Both pick into a set that lives for the call only; points cross the
// interface in the user system. And the erasing of a named set's members.
#include "CJxAPIImpl.h"
#include "CKRTSelectionSets.h"
#include <CJxDatabase.h>
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <JxResBufCodes.h>
#include <OdDb2dPolyline.h>
#include <OdDbAttribute.h>
#include <OdDbEntity.h>
#include <OdGeMatrix3d.h>
#include <QCoreApplication>
#include <memory>

namespace {
CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("CKRTWrapper", text)); }

// The first vertex of an old-style polyline, the null id when it has none.
OdDbObjectId firstVertex(const OdDb2dPolyline& polyline)
{
  OdDbObjectIteratorPtr it = polyline.vertexIterator();
  return it.isNull() || it->done() ? OdDbObjectId() : it->objectId();
}

// PICKAUTO is 0 while a pick runs and has its former value again when the
// pick ends, however it ends.
class PickAutoOff {
public:
  PickAutoOff()
  {
    CJxSystemServices* services = GetJxSystemServices();
    m_host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
    if (m_host) {
      m_saved = m_host->getPICKAUTO();
      m_host->setPICKAUTO(0);
    }
  }
  ~PickAutoOff()
  {
    if (m_host)
      m_host->setPICKAUTO(m_saved);
  }
  PickAutoOff(const PickAutoOff&) = delete;
  PickAutoOff& operator=(const PickAutoOff&) = delete;

private:
  CJxHostAppServices* m_host = nullptr;
  int m_saved = 0;
};
} // namespace

int CJxAPIImpl::krt_entselA(const char* prompt, krt_name entity, double* point)
{
  ResetVUDUZEZ();
  const CJxString wide = Conv(prompt);
  return krt_entselW(prompt ? wide.c_str() : nullptr, entity, point);
}

int CJxAPIImpl::krt_entselW(const wchar_t* prompt, krt_name entity, double* point)
{
  ResetVUDUZEZ();
  CJxDocument* document = GetJxDocument();
  CJxUserIO* io = GetUserIO();
  if (!GetJxDatabase() || !document || !io || !entity)
    return kRtError;
  std::unique_ptr<CJxSelectionSet> set(CreateSelectionSet(dynamic_cast<CJxCommandContext*>(document)));
  if (!set)
    return kRtError;
  CJxString text = prompt && *prompt ? CJxString(prompt) : tr("Specify entity");
  PreprocessPromptAndDecorate(text);
  OdGePoint3d picked;
  bool pointPicked = false;
  int rc;
  {
    PickAutoOff pickAuto;
    rc = io->DoEntsel(text, set.get(), nullptr, picked, pointPicked, 2, 32, nullptr);
  }
  if (rc != kRtNormal)
    return rc;
  double ucs[3];
  const int converted = WcsToUcs(picked, ucs);
  if (converted != kRtNormal)
    return converted;
  if (set->IsEmpty())
    return kRtError;
  krt_name name = {0, 0};
  const int named = GetADSName(set->GetId(0), name);
  set->Clear();
  if (named != kRtNormal)
    return named;
  entity[0] = name[0];
  entity[1] = name[1];
  if (point)
    for (int i = 0; i < 3; ++i)
      point[i] = ucs[i];
  return kRtNormal;
}

int CJxAPIImpl::krt_nentselpA(const char* prompt, krt_name entity, double* point, int usePoint,
                              double matrix[4][4], krt_resbufA** containers)
{
  ResetVUDUZEZ();
  const CJxString wide = Conv(prompt);
  krt_resbufW* wideContainers = nullptr;
  const int rc = krt_nentselpW(prompt ? wide.c_str() : nullptr, entity, point, usePoint, matrix, &wideContainers);
  if (containers)
    *containers = wideContainers ? ConvertToA(wideContainers, 0) : nullptr;
  krt_relrbW(wideContainers);
  return rc;
}

int CJxAPIImpl::krt_nentselpW(const wchar_t* prompt, krt_name entity, double* point, int usePoint,
                              double matrix[4][4], krt_resbufW** containers)
{
  ResetVUDUZEZ();
  if (containers)
    *containers = nullptr;
  if (matrix)
    GetMatrixKRT(OdGeMatrix3d(), matrix);
  if (entity)
    entity[0] = entity[1] = 0;
  CJxDocument* document = GetJxDocument();
  CJxUserIO* io = GetUserIO();
  if (!GetJxDatabase() || !document || !io || !entity || !point)
    return kRtError;
  std::unique_ptr<CJxSelectionSet> set(CreateSelectionSet(dynamic_cast<CJxCommandContext*>(document)));
  if (!set)
    return kRtError;
  CJxString text = prompt && *prompt ? CJxString(prompt) : tr("Specify entity: ");
  OdGePoint3d at;
  if (UcsToWcs(point, at) != kRtNormal)
    return kRtError;
  PreprocessPromptAndDecorate(text);
  OdGeMatrix3d transform;
  OdArray<OdDbObjectId> ids;
  int rc;
  {
    PickAutoOff pickAuto;
    rc = io->DoNentsel(text, set.get(), nullptr, at, usePoint, transform, ids, 0, 0, nullptr);
  }
  if (rc != kRtNormal) {
    set->Clear();
    return rc;
  }
  if (set->IsEmpty())
    return kRtError;
  double ucs[3];
  const int converted = WcsToUcs(at, ucs);
  if (converted != kRtNormal)
    return converted;
  for (int i = 0; i < 3; ++i)
    point[i] = ucs[i];
  // The set holds the innermost entity under the point; a top-level
  // old-style polyline answers its first vertex, whichever segment was hit.
  OdDbObjectId picked = set->GetId(0);
  const OdDbObjectId top = ids.isEmpty() ? picked : ids[0];
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(top.openObject().get());
  if (!polyline.isNull()) {
    const OdDbObjectId vertex = firstVertex(*polyline);
    if (!vertex.isNull())
      picked = vertex;
  }
  const int named = GetADSName(picked, entity);
  if (named != kRtNormal) {
    set->Clear();
    return named;
  }
  if (matrix)
    GetMatrixKRT(transform, matrix);
  // The references that hold it, the innermost first.
  int n = int(ids.size());
  if (OdDbAttribute::cast(top.openObject().get()).get())
    --n;
  krt_resbufW* last = nullptr;
  for (int i = n - 1; i >= 0 && containers; --i) {
    krt_resbufW* item = krt_newrbW(kRtEntName);
    if (!item)
      break;
    if (GetADSName(ids[i], item->resval.rlname) != kRtNormal) {
      krt_relrbW(item);
      set->Clear();
      return kRtError;
    }
    (last ? last->rbnext : *containers) = item;
    last = item;
  }
  set->Clear();
  return kRtNormal;
}

int CJxAPIImpl::krt_nentselA(const char* prompt, krt_name entity, double* point, double matrix[4][4],
                             krt_resbufA** containers)
{
  double at[3] = {0, 0, 0};
  const int rc = krt_nentselpA(prompt, entity, at, 0, matrix, containers);
  if (rc == kRtNormal && point)
    for (int i = 0; i < 3; ++i)
      point[i] = at[i];
  return rc;
}

int CJxAPIImpl::krt_nentselW(const wchar_t* prompt, krt_name entity, double* point, double matrix[4][4],
                             krt_resbufW** containers)
{
  double at[3] = {0, 0, 0};
  const int rc = krt_nentselpW(prompt, entity, at, 0, matrix, containers);
  if (rc == kRtNormal && point)
    for (int i = 0; i < 3; ++i)
      point[i] = at[i];
  return rc;
}

// Erases every member of a named set as one undo step (the earlier steps
// stay: an undo brings the members back) and empties the set, which keeps
// its name. Stops at the first entity that cannot be erased.
int CJxAPIImpl::krt_remove(const krt_name ss)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  CJxSelectionSet* set = GetKRTSelectionSets() ? GetKRTSelectionSets()->GetSS(ss) : nullptr;
  if (!set) {
    SetERRNO(2);
    return kRtError;
  }
  StartUndo();
  for (int i = 0; i < set->GetLength(); ++i) {
    OdDbEntityPtr entity = OdDbEntity::cast(set->GetId(i).openObject(OdDb::kForWrite).get());
    if (entity.isNull())
      continue;
    try {
      if (entity->erase(true) != eOk)
        return kRtError;
    } catch (const OdError&) {
      return kRtError;
    }
  }
  // The set is emptied and the undo history goes with the erased entities.
  set->Clear();
  GetJxDatabase()->clearUndo();
  return kRtNormal;
}
