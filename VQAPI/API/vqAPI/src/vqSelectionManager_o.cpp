#include "vqSelectionManager_o.h"
#include "vqDocument_o.h"
#include "vqSelectionFilter_o.h"
#include <CJxAPI.h>
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxSelectionSet.h>
#include <CJxString.h>
#include <OdDbObject.h>
#include <OdError.h>
#include <vqMathPoint.h>
#include <memory>

namespace {

// The keywords the host offers when a selection runs interactively.
const int kSelectionKeywords = 0x7F1FF;

} // namespace

// --- reactor

bool vqSelectionSetReactor::announcing() const
{
  return m_pManager->m_pEvents && m_bClearedPending &&
         (!m_pManager->m_bTempSetAttached || m_pManager->m_bReactorOnTempSet);
}

void vqSelectionSetReactor::changed(const OdDbObjectId& id, int sign)
{
  if (!m_pManager)
    return;
  m_pManager->m_changedIds.append(id);
  if (m_pManager->m_pEvents && !m_pManager->m_bInNotify && !m_bClearing) {
    m_pManager->m_nChangeSign = sign;
    m_pManager->notify(true);
  }
}

void vqSelectionSetReactor::OnObjectAppended(const OdDbObjectId& id) { changed(id, +1); }

void vqSelectionSetReactor::OnObjectRemoved(const OdDbObjectId& id) { changed(id, -1); }

void vqSelectionSetReactor::OnSelectionStarted(const CJxSelectionData*)
{
  if (!m_pManager)
    return;
  m_pManager->m_changedIds.clear();
  if (announcing()) {
    if (!m_pManager->m_bInNotify && !m_bClearing)
      m_pManager->notify(false);
    m_bClearedPending = false;
  }
}

void vqSelectionSetReactor::OnSelectionEnded()
{
  if (!m_pManager)
    return;
  if (announcing()) {
    if (!m_pManager->m_bInNotify && !m_bClearing)
      m_pManager->notify(true);
    m_bClearedPending = false;
  }
  m_pManager->m_changedIds.clear();
  if (CJxUserIO* io = m_pManager->userIO())
    m_pManager->m_selectedIds = io->GetPreviousSelectionSet();
}

void vqSelectionSetReactor::OnClearStarted() { m_bClearing = true; }

void vqSelectionSetReactor::OnClearEnded()
{
  m_bClearing = false;
  if (m_pManager)
    m_pManager->m_changedIds.clear();
  m_bClearedPending = true;
}

// --- manager

vqSelectionManager_o::vqSelectionManager_o(vqDocument_o* document)
{
  setVqType(vqSelectionManagerType);
  if (document)
    setVqParent(document);
  m_pFilter = new vqSelectionFilter_o(this);
  m_pReactor = new vqSelectionSetReactor(this);
  if (CJxSelectionSet* main = mainSet())
    main->AddReactor(m_pReactor);
}

vqSelectionManager_o::~vqSelectionManager_o()
{
  delete m_pFilter;
  if (CJxSelectionSet* main = mainSet())
    main->RemoveReactor(m_pReactor);
  delete m_pReactor;
}

vqDocument_o* vqSelectionManager_o::GetvqDoc() const { return dynamic_cast<vqDocument_o*>(getVqParent()); }

CJxUserIO* vqSelectionManager_o::userIO() const
{
  vqDocument_o* doc = GetvqDoc();
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  return host ? host->GetJxUserIO() : nullptr;
}

CJxSelectionSet* vqSelectionManager_o::currentSet() const
{
  CJxUserIO* io = userIO();
  return io ? io->GetJxCurrentSelectionSet() : nullptr;
}

CJxSelectionSet* vqSelectionManager_o::mainSet() const
{
  CJxUserIO* io = userIO();
  return io ? io->GetJxMainSelection() : nullptr;
}

void vqSelectionManager_o::notify(bool changed)
{
  if (!m_pEvents)
    return;
  m_bInNotify = true;
  if (changed)
    m_pEvents->SelectionChangedNotify();
  else
    m_pEvents->SelectionPreNotify();
  m_bInNotify = false;
}

int vqSelectionManager_o::IsSame(vqSelectionManager* other)
{
  if (!other)
    return 0;
  vqDocument_o* mine = GetvqDoc();
  return mine && other->getVqParent() == mine;
}

int vqSelectionManager_o::RegisterEvents(vqSelectionManagerEvents* events)
{
  m_pEvents = events;
  return 1;
}

// Clears the receiver, and answers false as the interface always has.
int vqSelectionManager_o::UnRegisterEvents(vqSelectionManagerEvents*)
{
  m_pEvents = nullptr;
  return 0;
}

int vqSelectionManager_o::GetSelectedObjectCount(vqSelectionSetType_e type, long* count)
{
  if (!count)
    return 0;
  *count = 0;
  if (type == vqSelectionSetType_Current) {
    // The host tells the reactor after its set has changed, so the set's own
    // length already holds every reported addition and removal.
    if (CJxSelectionSet* set = currentSet())
      *count = long(set->GetLength());
  } else {
    *count = long(m_selectedIds.length());
  }
  return 1;
}

int vqSelectionManager_o::GetSelectedObject(vqSelectionSetType_e type, long index, vqObjectType_e* objType,
                                            vqObject** object)
{
  if (!object || !objType)
    return 0;
  *object = nullptr;
  long count = 0;
  if (!GetSelectedObjectCount(type, &count) || count == 0 || index < 0 || index >= count)
    return 0;
  OdDbObjectId id;
  if (type == vqSelectionSetType_Current) {
    // As for the count: the set as it stands, its reported changes included.
    if (CJxSelectionSet* set = currentSet()) {
      if (index >= long(set->GetLength()))
        return 0;
      id = set->GetId(int(index));
    }
  } else {
    id = m_selectedIds[unsigned(index)];
  }
  *object = vqDocument_o::getVqObjectById(id, GetvqDoc(), *objType);
  return *object != nullptr;
}

int vqSelectionManager_o::GetSelectedObjects(vqSelectionSetType_e type, QList<long>* types,
                                             QList<vqObject*>* objects)
{
  if (!types || !objects)
    return 0;
  types->clear();
  objects->clear();
  OdArray<OdDbObjectId> ids;
  if (type == vqSelectionSetType_Current) {
    if (CJxSelectionSet* set = currentSet())
      ids = set->GetIdArray();
  } else {
    ids = m_selectedIds;
  }
  vqDocument_o* doc = GetvqDoc();
  for (const OdDbObjectId& id : ids) {
    vqObjectType_e t = vqObjectUndefinedType;
    vqObject* o = vqDocument_o::getVqObjectById(id, doc, t);
    objects->append(o);
    types->append(long(t));
  }
  return 1;
}

int vqSelectionManager_o::ClearSelections(vqSelectionSetType_e type)
{
  vqDocument_o* doc = GetvqDoc();
  if (!doc || !doc->GetJXDocument())
    return 0;
  if (type == vqSelectionSetType_Current) {
    if (CJxSelectionSet* set = currentSet())
      set->Clear();
  } else {
    m_selectedIds.clear();
  }
  return 1;
}

int vqSelectionManager_o::GetSelectionFilter(vqSelectionFilter** filter)
{
  if (!filter)
    return 0;
  *filter = m_pFilter;
  return 1;
}

int vqSelectionManager_o::GetPickPoints(vqSelectionSetType_e type, QList<double>* coordinates)
{
  if (!coordinates)
    return 0;
  OdArray<OdGePoint3d> points;
  if (type == vqSelectionSetType_Current) {
    if (CJxSelectionSet* set = currentSet())
      points = set->GetPickPoints();
  } else {
    vqDocument_o* doc = GetvqDoc();
    if (doc && doc->GetJXDocument())
      points = m_pickPoints;
  }
  for (const OdGePoint3d& p : points)
    *coordinates << p.x << p.y << p.z;
  return 1;
}

int vqSelectionManager_o::get_PaperSpaceSelectionEnabled(bool* enabled)
{
  if (!enabled)
    return 0;
  *enabled = m_bPaperSpaceSelection;
  return 1;
}

int vqSelectionManager_o::put_PaperSpaceSelectionEnabled(bool enabled)
{
  m_bPaperSpaceSelection = enabled;
  return 1;
}

int vqSelectionManager_o::get_RemoveOptions(long* options)
{
  if (!options)
    return 0;
  *options = long(m_nRemoveOptions);
  return 1;
}

int vqSelectionManager_o::put_RemoveOptions(long options)
{
  m_nRemoveOptions = std::int32_t(std::uint32_t(options));
  return 1;
}

// --- selection by geometry

bool vqSelectionManager_o::pointsOf(QList<double> const& coordinates, OdArray<OdGePoint3d>& points)
{
  if (coordinates.size() % 3 != 0)
    return false;
  for (int i = 0; i < coordinates.size(); i += 3)
    points.append(OdGePoint3d(coordinates[i], coordinates[i + 1], coordinates[i + 2]));
  return true;
}

int vqSelectionManager_o::select(CJxUserIO::_SelectMode mode, OdArray<OdGePoint3d>& points, bool* selected)
{
  const bool any = DoSSGet(mode, &points) == kRtNormal;
  *selected = any;
  return any;
}

int vqSelectionManager_o::SelectByPoint(vqMathPoint* point, bool* selected)
{
  if (!selected)
    return 0;
  *selected = false;
  if (!point)
    return 0;
  double x = 0, y = 0, z = 0;
  point->GetPosition(&x, &y, &z);
  OdArray<OdGePoint3d> points;
  points.append(OdGePoint3d(x, y, z));
  return select(CJxUserIO::eSelectPoint, points, selected);
}

int vqSelectionManager_o::SelectByWindow(vqMathPoint* first, vqMathPoint* second, bool crossing, bool* selected)
{
  if (!selected)
    return 0;
  *selected = false;
  if (!first || !second)
    return 0;
  OdArray<OdGePoint3d> points;
  for (vqMathPoint* p : {first, second}) {
    double x = 0, y = 0, z = 0;
    p->GetPosition(&x, &y, &z);
    points.append(OdGePoint3d(x, y, z));
  }
  return select(crossing ? CJxUserIO::eSelectCrossing : CJxUserIO::eSelectWindow, points, selected);
}

int vqSelectionManager_o::SelectByPolygon(QList<double> const& coordinates, bool crossing, bool* selected)
{
  if (!selected)
    return 0;
  *selected = false;
  OdArray<OdGePoint3d> points;
  if (!pointsOf(coordinates, points))
    return 0;
  return select(crossing ? CJxUserIO::eSelectCrossingPolygon : CJxUserIO::eSelectWindowPolygon, points, selected);
}

int vqSelectionManager_o::SelectByCrossline(QList<double> const& coordinates, bool* selected)
{
  if (!selected)
    return 0;
  *selected = false;
  OdArray<OdGePoint3d> points;
  if (!pointsOf(coordinates, points))
    return 0;
  return select(CJxUserIO::eSelectFence, points, selected);
}

int vqSelectionManager_o::DoSSGet(CJxUserIO::_SelectMode mode, OdArray<OdGePoint3d>* points)
{
  vqDocument_o* doc = GetvqDoc();
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  CJxUserIO* io = host ? host->GetJxUserIO() : nullptr;
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(host);
  if (!io || !context)
    return kRtError;
  std::unique_ptr<CJxSelectionSet> set(CreateSelectionSet(context));
  if (!set)
    return kRtError;
  CJxAPI* api = host->GetJxAPI();
  krt_resbufW* filter = nullptr;
  OdResBufPtr chain = m_pFilter->GetResbuf();
  if (!chain.isNull()) {
    // A filter that cannot be handed over would select what it keeps out.
    if (!api || api->GetResBufKRTW(chain, &filter, true, true) != kRtNormal || !filter)
      return kRtError;
  }
  // Paper-space picks go through the same selection: the host selects in
  // the space that is shown.
  int result = io->DoSSGet(mode, set.get(), kSelectionKeywords, CJxString(), CJxString(), filter, points, false,
                           m_nRemoveOptions, nullptr);
  if (filter)
    api->krt_relrbW(filter);
  // The chain names DXF names, which kinds of entity share; the filter's
  // own classes decide.
  if (!chain.isNull()) {
    set->RemoveIf([this](const OdDbObjectId& id) {
      OdDbObjectPtr object;
      if (id.openObject(object, OdDb::kForRead, true) != eOk || object.isNull())
        return true;
      return !m_pFilter->Passes(object->isA());
    });
    if (result == kRtNormal && set->IsEmpty())
      result = kRtError;
  }
  UpdateSelection(*set);
  return result;
}

void vqSelectionManager_o::UpdateSelection(OdArray<OdDbObjectId> const& ids) { m_selectedIds = ids; }

void vqSelectionManager_o::UpdateSelection(CJxSelectionSet const& set)
{
  m_selectedIds.clear();
  m_pickPoints.clear();
  for (int i = 0; i < set.GetLength(); ++i)
    m_selectedIds.append(set.GetId(i));
  for (CJxSelectionSetIterator it = set.CreateIterator(); !it.Done(); it.Next())
    if (const CJxSelectionData* data = it.GetSelectionData())
      for (const OdGePoint3d& p : data->GetInputPoints())
        m_pickPoints.append(p);
}

bool vqSelectionManager_o::AttachTemporarySelectionSet(CJxSelectionSet* set)
{
  vqDocument_o* doc = GetvqDoc();
  if (!doc || !doc->GetJXDocument())
    return false;
  m_bTempSetAttached = true;
  CJxSelectionSet* main = mainSet();
  if (set && (!main || main->GetLength() == 0)) {
    m_bReactorOnTempSet = true;
    set->AddReactor(m_pReactor);
  }
  return true;
}

bool vqSelectionManager_o::DetachTemporarySelectionSet(CJxSelectionSet* set)
{
  vqDocument_o* doc = GetvqDoc();
  if (!doc || !doc->GetJXDocument())
    return false;
  if (m_bReactorOnTempSet) {
    if (set)
      set->RemoveReactor(m_pReactor);
    m_bReactorOnTempSet = false;
  }
  m_bTempSetAttached = false;
  return true;
}

bool vqSelectionManager_o::SelectEntity(OdDbObjectId& id, bool add, bool* changed)
{
  CJxSelectionSet* set = currentSet();
  if (!set)
    return false;
  m_bInNotify = true;
  m_pReactor->OnSelectionStarted(nullptr);
  const bool did = add ? set->Add(id) : set->Remove(id);
  if (changed)
    *changed = did;
  m_pReactor->OnSelectionEnded();
  m_bInNotify = false;
  if (m_pEvents) {
    m_nChangeSign = add ? 1 : -1;
    notify(true);
  }
  return true;
}
