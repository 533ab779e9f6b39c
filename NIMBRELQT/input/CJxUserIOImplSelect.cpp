// The selection prompts of the user-input object: DoSSGet, DoEntsel, the
// interactive selection they run when the caller gave no points, the pick
// handler that takes entity names and pick sets given as answers, and the
// document's main and previous selections.
#include "CJxUserIOImpl.h"
#include "CJxCursorTrackerKeeper.h"
#include "CJxMainSelectionSet.h"
#include "CJxCommandContextImpl.h"
#include "JxCustomEvents.h"
#include <CJxAPI.h>
#include <CJxActionRecorder.h>
#include <CJxCommandToken.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxExpressionParser.h>
#include <CJxFrameTracker.h>
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <CJxView.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTableRecord.h>
#include <CJxScene.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLinetypeTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbViewport.h>
#include <CJxMainFrame.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegExp>
#include <QTimer>
#include <QWidget>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <krt_resbuf.h>

namespace {

CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("CJxUserIOImpl", text)); }

// "\n<b>text</b>»": the prompt of a step of the interactive selection.
CJxString wrapped(const char* text)
{
  return CJxString(L"\n<b>") + tr(text) + CJxString(L"</b>&raquo;");
}

// A wildcard list of a filter ("LINE,ARC", "Wall*") matched without
// regard to case; "~" at the start of a pattern negates it.
bool matchesList(const QString& list, const QString& value)
{
  for (QString pattern : list.split(QLatin1Char(','))) {
    pattern = pattern.trimmed();
    bool negate = pattern.startsWith(QLatin1Char('~'));
    if (negate)
      pattern.remove(0, 1);
    QRegExp rx(pattern, Qt::CaseInsensitive, QRegExp::Wildcard);
    if (rx.exactMatch(value) != negate)
      return true;
  }
  return false;
}

QString nameOf(const OdDbObjectId& id, bool layer)
{
  OdDbObjectPtr object = id.openObject();
  if (object.isNull())
    return QString();
  if (layer) {
    OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::cast(object.get());
    return r.isNull() ? QString() : QString::fromStdWString(r->getName().c_str());
  }
  OdDbLinetypeTableRecordPtr r = OdDbLinetypeTableRecord::cast(object.get());
  return r.isNull() ? QString() : QString::fromStdWString(r->getName().c_str());
}

// One item of an entity filter: a test of the entity's DXF name (0), line
// type (6), layer (8) or colour number (62), or (-4) a group of which one
// test must hold.
struct FilterItem {
  short code;
  QString text;
  int number;
  std::vector<FilterItem> any;
};

bool holds(const FilterItem& item, const OdDbEntity& e)
{
  switch (item.code) {
  case -4:
    for (const FilterItem& alternative : item.any)
      if (holds(alternative, e))
        return true;
    return false;
  case 0: {
    const OdRxClass* c = e.isA();
    return c && matchesList(item.text, QString::fromStdWString(c->dxfName().c_str()));
  }
  case 6:
    return matchesList(item.text, nameOf(e.linetypeId(), false));
  case 8:
    return matchesList(item.text, nameOf(e.layerId(), true));
  case 62:
    return e.colorIndex() == item.number;
  }
  return false;
}

// The host interface's entity filter as a test of entities: every item
// must hold; between (-4 "<OR") and (-4 "OR>") one of the items must. false
// in ok for an item of another kind (or another operator, or an unclosed
// or nested group), which this filter cannot test: such a prompt fails
// instead of selecting more than was asked for.
CJxSelectionSetImpl::ObjectFilter filterOf(const krt_resbufW* chain, bool& ok)
{
  ok = true;
  std::vector<FilterItem> items;
  std::vector<FilterItem>* into = &items;
  for (const krt_resbufW* rb = chain; rb; rb = rb->rbnext) {
    switch (rb->restype) {
    case 0:
    case 6:
    case 8:
      into->push_back({rb->restype, QString::fromWCharArray(rb->resval.rstring ? rb->resval.rstring : L""), 0, {}});
      break;
    case 62:
      into->push_back({rb->restype, QString(), rb->resval.rint, {}});
      break;
    case -4: {
      const QString op = QString::fromWCharArray(rb->resval.rstring ? rb->resval.rstring : L"").trimmed();
      if (op.compare(QLatin1String("<OR"), Qt::CaseInsensitive) == 0 && into == &items) {
        items.push_back({-4, QString(), 0, {}});
        into = &items.back().any;
        break;
      }
      if (op.compare(QLatin1String("OR>"), Qt::CaseInsensitive) == 0 && into != &items) {
        into = &items;
        break;
      }
      ok = false;
      return CJxSelectionSetImpl::ObjectFilter();
    }
    default:
      ok = false;
      return CJxSelectionSetImpl::ObjectFilter();
    }
  }
  if (into != &items) {
    ok = false;
    return CJxSelectionSetImpl::ObjectFilter();
  }
  if (items.empty())
    return CJxSelectionSetImpl::ObjectFilter();
  return [items](const OdDbEntity& e) {
    for (const FilterItem& item : items)
      if (!holds(item, e))
        return false;
    return true;
  };
}

// The filter as a test of entities: the document's host interface tests
// every kind of item (operators, groups, extended data); without one only
// the items filterOf knows are tested.
CJxSelectionSetImpl::ObjectFilter entityFilterOf(CJxDocument* document, const krt_resbufW* chain, bool& ok)
{
  CJxAPI* api = chain && document ? document->GetJxAPI() : nullptr;
  if (!api)
    return filterOf(chain, ok);
  ok = true;
  return [api, chain](const OdDbEntity& e) {
    krt_name name = {0, 0};
    CJxAPI::GetADSName(e.objectId(), name);
    return api->CheckFilter(name, chain);
  };
}

bool isPointMode(int mode) { return mode == 3 || mode == 5 || mode == 6 || mode == 9 || mode == 10 || mode == 12 || mode == 14; }

struct SelectionKeyword {
  int bit;
  const wchar_t* global;
  const char* local;
};

// The selection keywords in the order they are offered, by their bits.
const SelectionKeyword kSelectionKeywords[] = {
    {0x1, L"_Window", QT_TRANSLATE_NOOP("CJxUserIOImpl", "Window")},
    {0x2, L"_Last", QT_TRANSLATE_NOOP("CJxUserIOImpl", "Last")},
    {0x4, L"_Crossing", QT_TRANSLATE_NOOP("CJxUserIOImpl", "Crossing")},
    {0x10, L"_BOX", QT_TRANSLATE_NOOP("CJxUserIOImpl", "BOX")},
    {0x8, L"_ALL", QT_TRANSLATE_NOOP("CJxUserIOImpl", "ALL")},
    {0x20, L"_Fence", QT_TRANSLATE_NOOP("CJxUserIOImpl", "Fence")},
    {0x20, L"_CRossline", QT_TRANSLATE_NOOP("CJxUserIOImpl", "CRossline")},
    {0x40, L"_WPolygon", QT_TRANSLATE_NOOP("CJxUserIOImpl", "WPolygon")},
    {0x80, L"_CPolygon", QT_TRANSLATE_NOOP("CJxUserIOImpl", "CPolygon")},
    {0x100, L"_Group", QT_TRANSLATE_NOOP("CJxUserIOImpl", "EGroup")},
    {0x1000, L"_Add", QT_TRANSLATE_NOOP("CJxUserIOImpl", "Add")},
    {0x2000, L"_Remove", QT_TRANSLATE_NOOP("CJxUserIOImpl", "Remove")},
    {0x4000, L"_Multiple", QT_TRANSLATE_NOOP("CJxUserIOImpl", "Multiple")},
    {0x8000, L"_Previous", QT_TRANSLATE_NOOP("CJxUserIOImpl", "Previous")},
    {0x10000, L"_Undo", QT_TRANSLATE_NOOP("CJxUserIOImpl", "Undo")},
    {0x20000, L"_AUto", QT_TRANSLATE_NOOP("CJxUserIOImpl", "AUto")},
    {0x40000, L"_SIngle", QT_TRANSLATE_NOOP("CJxUserIOImpl", "SIngle")},
    {0x80000, L"_SUbobject", QT_TRANSLATE_NOOP("CJxUserIOImpl", "SUbobject")},
    {0x100000, L"_Object", QT_TRANSLATE_NOOP("CJxUserIOImpl", "Object")},
};

OdDbHostAppServices* hostOf(OdDbDatabase* db)
{
  return db ? odDbHostServicesOf(db) : nullptr;
}

// PICKAUTO (1: a pick on nothing starts a window) and PICKDRAG (1: a corner
// is where the button comes up), of the application's variables; the
// defaults in a host that holds none.
int pickAutoOf(OdDbDatabase* db)
{
  const CJxHostAppServices* host = dynamic_cast<CJxHostAppServices*>(hostOf(db));
  return host ? host->getPICKAUTO() : 1;
}
int pickDragOf(OdDbDatabase* db)
{
  const CJxHostAppServices* host = dynamic_cast<CJxHostAppServices*>(hostOf(db));
  return host ? host->getPICKDRAG() : 0;
}

// PICKDRAG is 0 while a single entity is picked, and has its former value
// again when the pick ends, however it ends.
class PickDragOff {
public:
  explicit PickDragOff(OdDbDatabase* db) : m_host(dynamic_cast<CJxHostAppServices*>(hostOf(db)))
  {
    if (m_host) {
      m_saved = m_host->getPICKDRAG();
      m_host->setPICKDRAG(0);
    }
  }
  ~PickDragOff()
  {
    if (m_host)
      m_host->setPICKDRAG(m_saved);
  }
  PickDragOff(const PickDragOff&) = delete;
  PickDragOff& operator=(const PickDragOff&) = delete;

private:
  CJxHostAppServices* m_host;
  int m_saved = 0;
};

// The viewport of the sheet shown whose box on the paper holds the point
// (the topmost of those that overlap), with the model point it shows there
// and the model units one paper unit is; false while model space is shown
// or no viewport that is on holds it. A viewport shows a plan view: the
// point's offset from the viewport's centre, scaled, is the offset from
// the centre of its view.
bool sheetShown(OdDbDatabase* db)
{
  return db && !db->getTILEMODE() && db->getActiveLayoutBTRId() != db->getModelSpaceId();
}

bool throughViewport(OdDbDatabase* db, const OdGePoint3d& paper, OdGePoint3d& model, double& scale)
{
  if (!sheetShown(db))
    return false;
  OdDbBlockTableRecordPtr sheet =
    OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().openObject().get());
  if (sheet.isNull())
    return false;
  bool found = false;
  for (OdDbObjectIteratorPtr it = sheet->newIterator(); !it->done(); it->step()) {
    OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get());
    // The sheet's own viewport (number 1) is the paper, not a view into the model.
    if (vp.isNull() || vp->number() == 1 || !vp->isOn() || vp->height() <= 0 || vp->width() <= 0 ||
        vp->viewHeight() <= 0)
      continue;
    const OdGePoint3d c = vp->centerPoint();
    if (std::fabs(paper.x - c.x) > vp->width() / 2 || std::fabs(paper.y - c.y) > vp->height() / 2)
      continue;
    scale = vp->viewHeight() / vp->height();
    const OdGePoint2d view = vp->viewCenter();
    const OdGePoint3d target = vp->viewTarget();
    model = OdGePoint3d(target.x + view.x + (paper.x - c.x) * scale, target.y + view.y + (paper.y - c.y) * scale,
                        target.z);
    found = true;
  }
  return found;
}

// The methods of the steps a recording keeps of a selection, by the
// keyword each is given by when played (crossing windows as "_CWINDOW").
enum StepMethod {
  kStepPick = 0, kStepBox, kStepWindow, kStepCrossing, kStepWindowPolygon, kStepCrossingPolygon, kStepFence,
  kStepAll, kStepLast, kStepGroup, kStepPrevious, kStepAdd, kStepRemove
};
const wchar_t* const kStepKeywords[] = {L"_BOX", L"_WINDOW", L"_CWINDOW", L"_WPOLYGON", L"_CPOLYGON", L"_FENCE",
                                        L"_ALL", L"_LAST", L"_GROUP", L"_PREVIOUS", L"_ADD", L"_REMOVE"};

// The selection keyword a played step gives (in upper case, "_CWINDOW" as
// "_CROSSING"); empty for any other text.
QString playedStepKeyword(const CJxString& typed)
{
  const QString k = typed.toQString().trimmed().toUpper();
  for (const wchar_t* step : kStepKeywords)
    if (k == QString::fromWCharArray(step))
      return k == QLatin1String("_CWINDOW") ? QStringLiteral("_CROSSING") : k;
  return QString();
}

// The method of the step a cycle of the interactive selection took in the
// mode, with the number of points it was given.
int stepMethodOf(int mode, size_t points)
{
  switch (mode) {
  case CJxUserIO::eSelectAuto:
  case CJxUserIO::eSelectPoint: return points > 1 ? kStepBox : kStepPick;
  case CJxUserIO::eSelectBox: return kStepBox;
  case CJxUserIO::eSelectWindow: return kStepWindow;
  case CJxUserIO::eSelectCrossing: return kStepCrossing;
  case CJxUserIO::eSelectWindowPolygon: return kStepWindowPolygon;
  case CJxUserIO::eSelectCrossingPolygon: return kStepCrossingPolygon;
  case CJxUserIO::eSelectFence: return kStepFence;
  }
  return -1;
}

// A recording of the document is told each step of the selection.
void reportStep(CJxDocument* document, CJxSelectionSet* set, int method, const OdArray<OdGePoint3d>& points)
{
  CJxActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  if (method >= 0 && recorder && recorder->IsRecording() && !recorder->IsPlaying())
    recorder->OnSelection(set, method, points, OdDbObjectId());
}

} // namespace

int CJxUserIOImpl::pickAt(CJxSelectionSetImpl* set, const OdGePoint3d& point)
{
  // A paper point picks what a viewport shows under it; while the model is
  // worked in through a viewport the points are the model's already.
  OdDbDatabase* db = GetDatabase();
  if (m_pickThroughViewports && sheetShown(db) && db->sheetViewportId().isNull()) {
    OdGePoint3d model;
    double scale = 1;
    if (throughViewport(db, point, model, scale)) {
      // The pick looks in the model for its time, not on the sheet shown.
      struct InModel {
        CJxSelectionSetImpl* set;
        OdDbObjectId was;
        ~InModel() { set->SetSpace(was); }
      } inModel{set, set->SetSpace(db->getModelSpaceId())};
      return set->SelectByPoint(model, PickAperture() * scale, true);
    }
    // Outside every viewport nothing of the model lies under the point.
    return 0;
  }
  // Nor does it outside the viewport worked in. The set picks in the space
  // shown: the sheet's own entities on its paper, the model through the
  // viewport worked in.
  const CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr;
  if (view && !view->IsPointSeen(point))
    return 0;
  return set->SelectByPoint(point, PickAperture(), true);
}

bool CJxUserIOImpl::clipWindow(OdGePoint3d& first, OdGePoint3d& second) const
{
  const CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr;
  return !view || view->ClipWindow(first, second);
}

int CJxUserIOImpl::DoPaperSpaceSelection(const CJxString& prompt, CJxSelectionSet* set, const krt_resbufW* filter,
                                         OdArray<OdGePoint3d>& points, int removeFlags,
                                         std::vector<CJxTracker*>* trackers)
{
  // The first point given is the pick; without one the user is asked.
  const bool usePoint = !points.isEmpty();
  OdGePoint3d point = usePoint ? points[0] : OdGePoint3d::kOrigin;
  OdGeMatrix3d transform;
  OdArray<OdDbObjectId> containers;
  const int result =
    DoNentsel(prompt, set, filter, point, usePoint ? 1 : 0, transform, containers, 0, removeFlags, trackers);
  if (!set || !set->IsEmpty() || result == -5002 || result == -5005 || !sheetShown(GetDatabase()))
    return result;
  // Nothing of the sheet lies under the point: the model entity that a
  // viewport shows there, at the same point without asking again.
  const bool outer = m_pickThroughViewports;
  m_pickThroughViewports = true;
  struct Restore {
    bool& flag;
    bool was;
    ~Restore() { flag = was; }
  } restore{m_pickThroughViewports, outer};
  DoNentsel(prompt, set, filter, point, 1, transform, containers, 0, removeFlags, trackers);
  return set->IsEmpty() ? result : 5100;
}

CJxSelectionSet* CJxUserIOImpl::GetJxMainSelection() { return GetJxMainSelectionSet(); }

namespace {
// The properties palette shows the main selection: it is told once the
// changes of the moment are over (a set emptied entity by entity tells it
// once), through the main window's refresh event.
void refreshPropertiesPalette()
{
  static bool pending = false;
  if (pending)
    return;
  pending = true;
  QTimer::singleShot(0, []() {
    pending = false;
    CJxSystemServices* services = GetJxSystemServices();
    CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
    if (QWidget* window = frame ? frame->GetQWidget() : nullptr)
      QCoreApplication::postEvent(window, new QEvent(QEvent::Type(kJxEventRefreshProperties)));
  });
}
} // namespace

CJxMainSelectionSet* CJxUserIOImpl::GetJxMainSelectionSet()
{
  OdDbDatabase* db = GetDatabase();
  if (!db) {
    m_mainSelection.reset();
    m_mainSelectionDb = nullptr;
    return nullptr;
  }
  // A drawing attached anew gets a main selection of its own.
  if (!m_mainSelection || m_mainSelectionDb != db) {
    m_mainSelection.reset(new CJxMainSelectionSet(db));
    m_mainSelectionDb = db;
    UpdateOnMainSelectionChanged(OdArray<OdDbObjectId>());
    // Its grips and highlighting follow it; a hot grip of an entity that
    // left goes.
    CJxMainSelectionSet* set = m_mainSelection.get();
    set->onSelectionEnded = [this, set]() {
      UpdateOnMainSelectionChanged(set->GetIdArray());
      refreshPropertiesPalette();
    };
    set->onRemoved = [this, set](const OdDbObjectId& id) {
      if (GetGripPoint() && GetGripPoint()->id == id)
        SetGripPoint(nullptr);
      UpdateOnMainSelectionChanged(set->GetIdArray());
      refreshPropertiesPalette();
    };
  }
  return m_mainSelection.get();
}

double CJxUserIOImpl::PickAperture() const
{
  OdDbHostAppServices* host = hostOf(GetDatabase());
  const double box = host ? host->getPICKBOX() : 3;
  const CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr;
  const double pixel = view && view->GetPixelSize() > 0 ? view->GetPixelSize() : 1;
  return box * pixel;
}

CJxUserIO::_SelectMode CJxUserIOImpl::EntselMode(int flags)
{
  if (flags & 16)
    return eSelectAuto;
  if ((flags & 1) && (flags & 4))
    return eSelectAuto;
  if (flags & 1)
    return eSelectWindow;
  if (flags & 4)
    return eSelectCrossing;
  if (flags & 32)
    return eSelectFence;
  if (flags & 64)
    return eSelectWindowPolygon;
  if (flags & 128)
    return eSelectCrossingPolygon;
  return eSelectPoint;
}

bool CJxUserIOImpl::ProcessSSGet(const OdResBufPtr& answer, int& code, CJxUserIOImpl* io)
{
  CJxUserIOContext* context = io ? io->GetCurrentIOContext() : nullptr;
  if (!context)
    return false;
  context->m_selectionTaken = false;
  context->m_pointTaken = false;
  CJxSelectionSet* set = context->m_handlerSelectionSet;
  for (OdResBufPtr rb = answer; !rb.isNull(); rb = rb->next()) {
    switch (rb->restype()) {
    case 5016:
    case 5017:
      break;
    case 5009:
    case 5002:
      context->m_pickedPoint = rb->getPoint3d();
      context->m_pointTaken = true;
      break;
    case 5006: {
      if (!set)
        break;
      OdArray<OdDbObjectId> ids;
      ids.append(rb->getObjectId());
      set->SetIdArray(ids);
      context->m_selectionTaken = true;
      break;
    }
    case 5007: {
      if (!set)
        break;
      // The host interface checked the set it put in the item.
      if (CJxSelectionSet* from = reinterpret_cast<CJxSelectionSet*>(std::intptr_t(rb->getInt64())))
        set->SetIdArray(from->GetIdArray());
      context->m_selectionTaken = true;
      break;
    }
    default:
      code = -5001;
      return false;
    }
  }
  code = -5001;
  return true;
}

void CJxUserIOImpl::printResults(CJxSelectionSetImpl* set)
{
  CJxExpressionParser* parser = GetParameterParser();
  if (!m_printSelectResults || (parser && parser->IsSystemOutputSuppressed()) || !set)
    return;
  // What the last step found, the duplicates and the removed; a set
  // filled otherwise (by ids) tells its length.
  // The count is a line of its own: the prompt asked next starts below it.
  const CJxString counts = set->GetResultsText();
  ExactWrite(CJxString(L"\n") +
             (counts.isEmpty()
                  ? CJxString(QCoreApplication::translate("CJxUserIOImpl", "Entities in set: %1").arg(set->GetLength()))
                  : counts) +
             CJxString(L"\n"));
}

bool CJxUserIOImpl::CanSelect(const krt_resbufW* filter) const
{
  if (!GetDatabase())
    return false;
  bool filterOk = true;
  entityFilterOf(m_document, filter, filterOk);
  return filterOk;
}

int CJxUserIOImpl::DoSSGet(_SelectMode mode, CJxSelectionSet* set, int options, const CJxString& prompt,
                           const CJxString& removePrompt, const krt_resbufW* filter, OdArray<OdGePoint3d>* points,
                           bool single, int removeFlags, std::vector<CJxTracker*>* trackers)
{
  CJxSelectionSetImpl* impl = dynamic_cast<CJxSelectionSetImpl*>(set);
  if (!impl || !GetDatabase())
    return -5001;
  bool filterOk = true;
  CJxSelectionSetImpl::ObjectFilter test = entityFilterOf(m_document, filter, filterOk);
  if (!filterOk) {
    ExactWrite(CJxString(L"\n") + tr("The selection filter holds an item that cannot be tested."));
    return -5001;
  }
  BeginInput();
  CJxUserIOContext* context = GetCurrentIOContext();
  context->m_insideSelect = true;
  context->m_insideEntsel = false;
  context->m_selectionSet = set;
  Fire_BeginSSGet();
  const int savedFlags = set->GetRemoveFlags();
  set->SetRemoveFlags(removeFlags);
  OdArray<OdGePoint3d> local;
  OdArray<OdGePoint3d>& pts = points ? *points : local;
  const CJxString selectPrompt = prompt.isEmpty() ? GetPrompt(tr("Specify entities")) : prompt;
  const CJxString removeText = removePrompt.isEmpty() ? GetPrompt(tr("Remove entities")) : removePrompt;
  impl->SetObjectFilter(test);
  context->m_handlerSelectionSet = set;
  int result = -5001;
  for (;;) {
    context->m_selectionTaken = false;
    context->m_pointTaken = false;
    context->m_pickHandler = &CJxUserIOImpl::ProcessSSGet;
    result = doSSGetInternal(mode, selectPrompt, removeText, impl, pts, options, single, trackers);
    if (result == -5002)
      break;
    if (mode != eSelectAuto && set->IsEmpty())
      result = -5001;
    if (context->m_selectionTaken) {
      printResults(impl);
      result = 5100;
    }
    if (context->m_pointTaken) {
      pts.append(context->m_pickedPoint);
      SetLASTPOINTImpl(context->m_pickedPoint);
    }
    if (result == -5001 || result == 5000)
      break;
    if (result == -5005) {
      if (GetUserInput().isEmpty())
        result = set->IsEmpty() ? 5000 : 5100;
      break;
    }
    if (mode != eSelectAuto)
      break;
  }
  m_printSelectResults = true;
  impl->ClearObjectFilters();
  if (result != -5002)
    SetPreviousSelectionSet(set->GetIdArray());
  set->SetRemoveFlags(savedFlags);
  if (removeFlags & 16)
    set->Remove(16, nullptr, false);
  context->m_pickHandler = nullptr;
  context->m_handlerSelectionSet = nullptr;
  Fire_EndSSGet(result, set->GetIdArray());
  EndInput();
  return result;
}

// The start of an entity pick into the set: the filter tested, the input
// begun and the context told of the set; null (nothing begun) when the set
// cannot select or the filter holds an item that cannot be tested.
CJxSelectionSetImpl* CJxUserIOImpl::beginEntityPick(CJxSelectionSet* set, const krt_resbufW* filter, int removeFlags,
                                                    int& savedFlags)
{
  CJxSelectionSetImpl* impl = dynamic_cast<CJxSelectionSetImpl*>(set);
  if (!impl || !GetDatabase())
    return nullptr;
  bool filterOk = true;
  CJxSelectionSetImpl::ObjectFilter test = entityFilterOf(m_document, filter, filterOk);
  if (!filterOk) {
    ExactWrite(CJxString(L"\n") + tr("The selection filter holds an item that cannot be tested."));
    return nullptr;
  }
  BeginInput();
  CJxUserIOContext* context = GetCurrentIOContext();
  context->m_insideSelect = true;
  context->m_selectionSet = set;
  savedFlags = set->GetRemoveFlags();
  set->SetRemoveFlags(removeFlags);
  impl->SetObjectFilter(test);
  context->m_handlerSelectionSet = set;
  context->m_pickHandler = &CJxUserIOImpl::ProcessSSGet;
  context->m_selectionTaken = false;
  context->m_pointTaken = false;
  return impl;
}

void CJxUserIOImpl::endEntityPick(CJxSelectionSetImpl* set, int savedFlags, int removeFlags)
{
  m_printSelectResults = true;
  set->ClearObjectFilters();
  set->SetRemoveFlags(savedFlags);
  if (removeFlags & 16)
    set->Remove(16, nullptr, false);
  CJxUserIOContext* context = GetCurrentIOContext();
  context->m_selectionSet = nullptr;
  context->m_pickHandler = nullptr;
  context->m_handlerSelectionSet = nullptr;
  EndInput();
}

int CJxUserIOImpl::DoEntsel(const CJxString& prompt, CJxSelectionSet* set, const krt_resbufW* filter,
                            OdGePoint3d& point, bool& pointPicked, int flags, int removeFlags,
                            std::vector<CJxTracker*>* trackers)
{
  pointPicked = false;
  // The caller's "no empty answer" (initget 1): the selection's own initget
  // replaces the flags while it asks.
  const bool answerRequired = (InitgetFlags() & 1) != 0;
  int savedFlags = 0;
  CJxSelectionSetImpl* impl = beginEntityPick(set, filter, removeFlags, savedFlags);
  if (!impl)
    return -5001;
  CJxUserIOContext* context = GetCurrentIOContext();
  context->m_insideEntsel = true;
  const PickDragOff pickDragOff(GetDatabase());
  Fire_BeginEntsel();
  const int length = set->GetLength();
  OdArray<OdGePoint3d> local;
  int result = doSSGetInternal(EntselMode(flags), prompt, prompt, impl, local, flags, true, trackers);
  if (result != 5000 && result != -5002) {
    bool keyword = false;
    if (context->m_selectionTaken) {
      printResults(impl);
      result = 5100;
    }
    if (context->m_pointTaken) {
      point = context->m_pickedPoint;
      SetLASTPOINTImpl(point);
      pointPicked = true;
    }
    if (result == -5005 && GetUserInput().isEmpty()) {
      if (answerRequired)
        result = -5001;
      else if (set->GetLength() == length)
        keyword = true;
      else
        result = 5100;
    } else if (result == -5005) {
      keyword = true;
    }
    if (!keyword && set->IsEmpty())
      result = -5001;
    if (!local.isEmpty() && (result != -5001 || !pointPicked)) {
      point = local[0];
      pointPicked = true;
    }
  }
  Fire_EndEntsel(result, result == 5100 ? set->GetIdArray() : OdArray<OdDbObjectId>());
  endEntityPick(impl, savedFlags, removeFlags);
  return result;
}

namespace {
// The entity inside the block reference nearest the point (of the drawing)
// within the aperture, the reference's transform taken into account.
OdDbObjectId pickInside(OdDbDatabase* db, const OdDbBlockReference& reference, const OdGeMatrix3d& toWorld,
                        const OdGePoint3d& point, double aperture)
{
  OdGeMatrix3d toBlock;
  if (!toWorld.inverse(toBlock, 1e-12))
    return OdDbObjectId();
  // The aperture in the block's units: the length a unit vector keeps.
  const double scale = (toBlock * OdGeVector3d(1, 0, 0)).length();
  CJxScene scene(db);
  scene.Build(reference.blockTableRecord());
  CJxSelectionSetImpl inside(db, &scene);
  if (inside.SelectByPoint(toBlock * point, aperture * scale, true) == 0)
    return OdDbObjectId();
  return inside.GetId(0);
}
} // namespace

int CJxUserIOImpl::DoNentsel(const CJxString& prompt, CJxSelectionSet* set, const krt_resbufW* filter,
                             OdGePoint3d& point, int usePoint, OdGeMatrix3d& transform,
                             OdArray<OdDbObjectId>& containers, int flags, int removeFlags,
                             std::vector<CJxTracker*>* trackers)
{
  transform = OdGeMatrix3d::kIdentity;
  containers.clear();
  int savedFlags = 0;
  CJxSelectionSetImpl* impl = beginEntityPick(set, filter, removeFlags, savedFlags);
  if (!impl)
    return -5001;
  CJxUserIOContext* context = GetCurrentIOContext();
  context->m_insideNentsel = true;
  const int total = set->GetLength();
  Fire_BeginNentsel();
  OdArray<OdGePoint3d> local;
  if (usePoint)
    local.append(point);
  int result = doSSGetInternal(EntselMode(flags), prompt, prompt, impl, local, flags, true, trackers);
  bool found = false;
  if (result != -5002) {
    bool keyword = false;
    if (context->m_selectionTaken) {
      printResults(impl);
      result = 5100;
    }
    if (context->m_pointTaken)
      point = context->m_pickedPoint;
    if (result == -5005 && GetUserInput().isEmpty()) {
      if (set->GetLength() == total)
        keyword = true;
      else
        result = 5100;
    } else if (result == -5005) {
      keyword = true;
    }
    if (!keyword && set->IsEmpty()) {
      if (!local.isEmpty())
        point = local[0];
      result = -5001;
    } else if (!keyword && result != -5001) {
      if (!local.isEmpty()) {
        point = local[0];
        SetLASTPOINTImpl(point);
      }
      found = true;
    }
  }
  // Down through the references under the point to the innermost entity.
  if (found && !set->IsEmpty()) {
    OdDbObjectId id = set->GetId(0);
    OdGeMatrix3d toWorld;
    const double aperture = PickAperture();
    for (int depth = 0; depth < 64; ++depth) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject().get());
      if (reference.isNull())
        break;
      const OdGeMatrix3d inner = toWorld * reference->blockTransform();
      const OdDbObjectId below = pickInside(GetDatabase(), *reference, inner, point, aperture);
      if (below.isNull())
        break;
      containers.append(id);
      toWorld = inner;
      id = below;
    }
    transform = toWorld;
    if (!containers.isEmpty()) {
      OdArray<OdDbObjectId> leaf;
      leaf.append(id);
      set->SetIdArray(leaf);
    }
  }
  // The path told: the references from the outermost in, then the entity.
  OdDbFullSubentPath path;
  if (found && !set->IsEmpty()) {
    path.objectIds() = containers;
    path.objectIds().append(set->GetId(0));
  }
  Fire_EndNentsel(result, path, point);
  endEntityPick(impl, savedFlags, removeFlags);
  return result;
}

int CJxUserIOImpl::doSSGetInternal(int mode, const CJxString& prompt, const CJxString& removePrompt,
                                   CJxSelectionSetImpl* set, OdArray<OdGePoint3d>& points, int options, bool single,
                                   std::vector<CJxTracker*>* trackers)
{
  if (mode == eSelectBox && points.size() > 2)
    return -5001;
  if (mode == eSelectPoint && points.size() > 1)
    return -5001;
  if ((mode == eSelectCrossing || mode == eSelectWindow || mode == eSelectBox) && points.size() == 1) {
    const OdGePoint3d first = points[0];
    points.clear();
    return doInteractiveSelect(prompt, removePrompt, mode, set, points, options, single, trackers, &first);
  }
  if (mode == eSelectAuto || (isPointMode(mode) && points.isEmpty()))
    return doInteractiveSelect(prompt, removePrompt, mode, set, points, options, single, trackers, nullptr);
  switch (mode) {
  case eSelectMain: {
    CJxMainSelectionSet* main = GetJxMainSelectionSet();
    set->SetIdArray(main ? main->GetIdArray() : OdArray<OdDbObjectId>());
    if (main && !main->IsEmpty())
      markPickFirstUsed();
    return 5100;
  }
  case eSelectCrossing:
  case eSelectWindow:
  case eSelectBox:
    if (points.size() < 2)
      return -5001;
    if (mode == eSelectCrossing)
      set->SelectByCrossingWindow(points[0], points[1]);
    else if (mode == eSelectWindow)
      set->SelectByWindow(points[0], points[1]);
    else
      set->SelectByBox(points[0], points[1]);
    return 5100;
  case eSelectNothing:
    return 5100;
  case eSelectCrossingPolygon:
    set->SelectByCrossingPolygon(points);
    return 5100;
  case eSelectFence:
    set->SelectByFence(points);
    return 5100;
  case eSelectLast:
    set->SelectLast();
    return 5100;
  case eSelectPrevious:
    set->SelectPrevious(m_previousSelection);
    return 5100;
  case eSelectWindowPolygon:
    set->SelectByPolygon(points);
    return 5100;
  case eSelectAll:
    set->SelectAll();
    return 5100;
  case eSelectPoint:
    pickAt(set, points[0]);
    return 5100;
  default:
    return -5002;
  }
}

int CJxUserIOImpl::doInteractiveSelect(const CJxString& prompt, const CJxString& removePrompt, int callerMode,
                                       CJxSelectionSetImpl* set, OdArray<OdGePoint3d>& points, int options,
                                       bool callerSingle, std::vector<CJxTracker*>* trackers,
                                       const OdGePoint3d* firstCorner)
{
  m_userInput.clear();
  // The pick-first set, when the drawing keeps one, is the selection.
  if (processPickFirst(set, true) == -5005)
    return -5005;
  // The keywords of the selection, then the caller's own.
  CJxKeywordArray selection;
  for (const SelectionKeyword& k : kSelectionKeywords)
    if (options & k.bit)
      selection.push_back(CJxString(k.global), tr(k.local));
  CJxKeywordsResolver resolver;
  resolver.SetKeywords(selection);
  CJxKeywordArray all = selection;
  // A played macro gives each step by its recorded keyword, whichever the
  // caller offers.
  CJxActionRecorder* recorder = m_document ? m_document->GetActionRecorder() : nullptr;
  const bool playing = recorder && recorder->IsPlaying();
  if (playing)
    for (const wchar_t* step : kStepKeywords) {
      bool there = false;
      for (size_t j = 0; j < all.size() && !there; ++j)
        there = all.GetGlobal(j).toQString().compare(QString::fromWCharArray(step), Qt::CaseInsensitive) == 0;
      if (!there)
        all.push_back(CJxString(step), CJxString(step));
    }
  // A played window step ends with an Enter of its own, which does not end
  // the selection.
  bool playedWindow = false;
  bool modeByKeyword = false;
  {
    const std::vector<CJxString>& global = m_keywords.GetKeywords();
    const std::vector<CJxString>& localWords = m_keywords.GetKeywordsLocal();
    for (size_t i = 0; i < global.size(); ++i) {
      bool there = false;
      for (size_t j = 0; j < all.size() && !there; ++j)
        there = all.GetGlobal(j) == global[i];
      if (!there)
        all.push_back(global[i], i < localWords.size() ? localWords[i] : global[i]);
    }
  }
  int status = -5001;
  int mode = callerMode;
  bool single = callerSingle;
  std::vector<OdArray<OdDbObjectId>> undo;
  bool cornerUsed = false;
  CJxUserIOContext* context = GetCurrentIOContext();
  const CJxUserIOContext::PickHandler handler = context ? context->m_pickHandler : nullptr;
  // The running object snap places the points of a contour (fence and
  // polygons), as the selection's prompt had it switched when it began; a
  // pick, a box or a window corner takes the pointer's own point.
  const bool osnapAtStart = IsOsnapCalculationEnabled();
  auto byTheSingleRule = [&]() {
    if (single) {
      status = 5100;
      return false;
    }
    return true;
  };
  for (;;) {
    CJxString cyclePrompt = set->IsRemoveMode() ? removePrompt : prompt;
    Initget(8 | (context && (context->m_initgetFlags & 128) ? 128 : 0), all);
    CJxString errorPrompt;
    switch (mode) {
    case eSelectAuto:
    case eSelectPoint: {
      const CJxString keywords = m_keywords.GetKeywordsPrompt(&m_promptExplanation);
      errorPrompt = CJxString(L"\n") + CJxUtils::quoteString(tr("Invalid selection"), true) + CJxString(L" ") +
                    (keywords.isEmpty()
                         ? tr("Specify a point")
                         : CJxString(QCoreApplication::translate("CJxUserIOImpl", "Specify a point or %1")
                                         .arg(keywords.toQString())));
      break;
    }
    case eSelectCrossing:
    case eSelectWindow:
    case eSelectBox:
      cyclePrompt = wrapped("Specify first corner");
      break;
    case eSelectCrossingPolygon:
    case eSelectWindowPolygon:
      cyclePrompt = wrapped("First polygon point");
      if (context)
        context->m_insideDragSequence = true;
      break;
    case eSelectFence:
      cyclePrompt = wrapped("Specify crossline start point");
      if (context)
        context->m_insideDragSequence = true;
      break;
    }
    const bool contour = mode == eSelectCrossingPolygon || mode == eSelectWindowPolygon || mode == eSelectFence;
    EnableOsnapCalculation(contour && osnapAtStart);
    if (context) {
      context->m_insideDragSequence = contour;
      context->m_pickHandler = handler;
    }
    OdGePoint3d point;
    bool givenCorner = false;
    // A first corner the caller gave is the point of the first cycle only:
    // later cycles ask as usual, so that Enter or Escape can end them.
    if (firstCorner && !cornerUsed) {
      point = *firstCorner;
      cornerUsed = true;
      givenCorner = true;
      status = 5100;
    } else {
      // The cycle's cursor: the pick box where a point picks, the big cross
      // where it starts a window, a polygon or a fence.
      const bool picks = mode == eSelectAuto || mode == eSelectPoint;
      std::vector<CJxTracker*> none;
      std::vector<CJxTracker*>* cycleTrackers = trackers ? trackers : &none;
      CJxCursorTrackerKeeper cursor(picks, !picks, cycleTrackers);
      status = GetPointInternal(false, cyclePrompt, nullptr, &point, nullptr, errorPrompt, cycleTrackers);
    }
    if (status == -5005) {
      CJxString typed = GetUserInput();
      if (typed.isEmpty()) {
        if (playedWindow) {
          playedWindow = false;
          continue;
        }
        break;
      }
      playedWindow = false;
      CJxString keyword;
      OdArray<int> candidates;
      const QString played = playing ? playedStepKeyword(typed) : QString();
      const int found = played.isEmpty() ? resolver.FindKeyword(typed, keyword, candidates) : 1;
      if (!played.isEmpty())
        keyword = CJxString(played);
      if (found == 0)
        break;
      if (found > 1) {
        status = ProcessAmbiguousKeywords(this, resolver, candidates, keyword);
        if (status == -5002) {
          set->Clear();
          break;
        }
        // An answer that chose none of them is refused, and the cycle
        // asks again.
        if (status == -5001) {
          CJxExpressionParser* parser = GetParameterParser();
          if (!(parser && parser->IsSystemOutputSuppressed()))
            ExactWrite(errorPrompt);
          continue;
        }
        if (status != 5100)
          break;
        status = -5005;
      }
      const QString k = keyword.toQString().toUpper();
      bool goOn = true;
      // The recording keeps "_ADD" and "_REMOVE" typed as such itself.
      const bool typedWhole = LastTypedText().toQString().trimmed().toUpper() == k;
      modeByKeyword = true;
      if (k == QLatin1String("_WINDOW"))
        mode = eSelectWindow;
      else if (k == QLatin1String("_CROSSING"))
        mode = eSelectCrossing;
      else if (k == QLatin1String("_WPOLYGON"))
        mode = eSelectWindowPolygon;
      else if (k == QLatin1String("_CPOLYGON"))
        mode = eSelectCrossingPolygon;
      else if (k == QLatin1String("_ADD")) {
        set->SetRemoveMode(false);
        if (!typedWhole)
          reportStep(m_document, set, kStepAdd, OdArray<OdGePoint3d>());
      } else if (k == QLatin1String("_REMOVE")) {
        set->SetRemoveMode(true);
        if (!typedWhole)
          reportStep(m_document, set, kStepRemove, OdArray<OdGePoint3d>());
      }
      else if (k == QLatin1String("_BOX"))
        mode = eSelectBox;
      else if (k == QLatin1String("_FENCE") || k == QLatin1String("_CROSSLINE"))
        mode = eSelectFence;
      else if (k == QLatin1String("_AUTO"))
        mode = eSelectAuto;
      else if (k == QLatin1String("_SINGLE"))
        single = true;
      else if (k == QLatin1String("_MULTIPLE"))
        ;
      else if (k == QLatin1String("_LAST")) {
        undo.push_back(set->GetIdArray());
        set->SelectLast();
        reportStep(m_document, set, kStepLast, OdArray<OdGePoint3d>());
        printResults(set);
        goOn = byTheSingleRule();
      } else if (k == QLatin1String("_ALL")) {
        undo.push_back(set->GetIdArray());
        // Everything of the space worked in, not of the whole drawing.
        const int removeFlags = set->GetRemoveFlags();
        set->SetRemoveFlags(removeFlags | CJxSelectionSet::kAllInCurrentSpace);
        set->SelectAll();
        set->SetRemoveFlags(removeFlags);
        reportStep(m_document, set, kStepAll, OdArray<OdGePoint3d>());
        printResults(set);
        goOn = byTheSingleRule();
      } else if (k == QLatin1String("_PREVIOUS")) {
        undo.push_back(set->GetIdArray());
        reportStep(m_document, set, kStepPrevious, OdArray<OdGePoint3d>());
        if (set->SelectPrevious(m_previousSelection)) {
          printResults(set);
        } else {
          undo.pop_back();
          ExactWrite(CJxString(L"\n") + tr("No previous selection set."));
        }
        goOn = byTheSingleRule();
      } else if (k == QLatin1String("_GROUP")) {
        reportStep(m_document, set, kStepGroup, OdArray<OdGePoint3d>());
        selectGroup(set);
      } else if (k == QLatin1String("_UNDO")) {
        if (undo.empty()) {
          ExactWrite(CJxString(L"\n") + tr("All selections have been undone."));
        } else {
          set->SetIdArray(undo.back());
          undo.pop_back();
        }
      } else {
        status = -5001;
        goOn = false;
      }
      if (!goOn)
        break;
      continue;
    }
    if (status == -5002) {
      set->Clear();
      break;
    }
    if (status == -5001)
      break;
    if (status != 5100)
      continue;
    // Shift held with the pick takes out what it finds among the selected,
    // as on the main set; a set taking out, or a single entity's pick,
    // takes no toggle.
    const bool shift = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    set->SetToggleMode(!set->IsRemoveMode() && !(context && context->m_insideEntsel) && shift);
    undo.push_back(set->GetIdArray());
    const unsigned int before = points.size();
    status = selectEntities(point, set, mode, points, trackers);
    set->SetToggleMode(false);
    // The step for a recording, with the points it was given (a corner the
    // caller gave is the caller's again when played).
    if (status != -5002 && !givenCorner) {
      OdArray<OdGePoint3d> given;
      for (unsigned int i = before; i < points.size(); ++i)
        given.append(points[i]);
      const int method = stepMethodOf(mode, given.size());
      if (method != kStepBox || given.size() >= 2)
        reportStep(m_document, set, method, given);
      playedWindow = playing && modeByKeyword && (mode == eSelectWindow || mode == eSelectCrossing);
    }
    modeByKeyword = false;
    if (mode == eSelectPoint || (context && context->m_insideEntsel))
      break;
    mode = callerMode;
    printResults(set);
    if (single) {
      status = set->GetFound() == 0 ? 5000 : -5005;
      m_userInput.clear();
      break;
    }
  }
  return status;
}

void CJxUserIOImpl::markPickFirstUsed()
{
  const CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(m_document);
  if (const CJxCommandToken* token = context ? context->GetActiveCommandToken() : nullptr)
    token->SetUsedPickFirst();
}

int CJxUserIOImpl::processPickFirst(CJxSelectionSetImpl* set, bool usePickFirst)
{
  CJxMainSelectionSet* main = GetJxMainSelectionSet();
  if (!main)
    return 5100;
  OdDbHostAppServices* host = hostOf(GetDatabase());
  if (usePickFirst && host && host->getPICKFIRST()) {
    if (set == main || main->IsEmpty())
      return 5100;
    set->SetIdArray(main->GetIdArray());
    main->Clear();
    markPickFirstUsed();
    printResults(set);
    return -5005;
  }
  main->Clear();
  return 5100;
}

void CJxUserIOImpl::selectGroup(CJxSelectionSetImpl* set)
{
  OdDbDatabase* db = GetDatabase();
  if (!db)
    return;
  for (;;) {
    Initget(8);
    CJxString name;
    const int rc = GetString(true, wrapped("Specify EGroup name"), CJxString(), &name, nullptr, nullptr);
    if (rc == -5002) {
      printResults(set);
      return;
    }
    const QString text = name.toQString().trimmed();
    if (rc != 5100 || text.isEmpty())
      return;
    OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId(true).openObject().get());
    if (groups.isNull())
      return;
    if (text == QLatin1String("?")) {
      if (CJxSystemServices* services = GetJxSystemServices())
        for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
          services->WriteLine(CJxString(QString::fromStdWString(it->name().c_str())));
      continue;
    }
    if (text == QLatin1String("*")) {
      for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
        set->SelectGroup(it->objectId());
      printResults(set);
      return;
    }
    const OdDbObjectId group = groups->getAt(OdString(text.toStdWString().c_str()));
    if (!group.isNull()) {
      set->SelectGroup(group);
      printResults(set);
      return;
    }
    ExactWrite(CJxString(L"\n") + tr("Invalid EGroup name."));
  }
}

int CJxUserIOImpl::selectEntities(const OdGePoint3d& point, CJxSelectionSetImpl* set, int mode,
                                  OdArray<OdGePoint3d>& points, std::vector<CJxTracker*>* trackers)
{
  points.append(point);
  const std::vector<CJxString> global = m_keywords.GetKeywords();
  const std::vector<CJxString> localWords = m_keywords.GetKeywordsLocal();
  Initget(8);
  int result = 5100;
  OdDbHostAppServices* host = hostOf(GetDatabase());
  // With PICKDRAG 1 a corner is given by pressing, dragging and releasing.
  const bool pickOnRelease = pickDragOf(GetDatabase()) == 1;
  if (mode == eSelectAuto || mode == eSelectBox || mode == eSelectPoint) {
    // With PICKADD 0 a pick replaces the selection, unless Shift held with
    // it adds (or toggles).
    if (host && host->getPICKADD() == 0 && !set->IsRemoveMode() && mode != eSelectPoint &&
        !GetHitTestInfo().IsShiftHeld() && !(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier))
      set->Clear();
    bool hit = false;
    if (mode != eSelectBox)
      hit = pickAt(set, point) > 0;
    // Without PICKAUTO a pick that finds nothing starts no implied window.
    if (mode == eSelectAuto && pickAutoOf(GetDatabase()) == 0)
      return 5100;
    // A played pick is a pick alone: a window made from a missed pick was
    // recorded as a box step with both its corners.
    CJxActionRecorder* recorder = m_document ? m_document->GetActionRecorder() : nullptr;
    const bool playedPick = mode == eSelectAuto && recorder && recorder->IsPlaying();
    if (!(hit || mode == eSelectPoint || playedPick)) {
      OdArray<OdGePoint3d> corner;
      corner.append(point);
      CJxFrameTracker frame(CJxFrameTracker::kRectangle, CJxFrameTracker::kSolid, corner);
      OdGePoint3d opposite;
      const CJxString cornerPrompt = mode == eSelectBox ? wrapped("Specify opposite corner") : CJxString();
      EnableOsnapCalculation(false);
      const int rc = GetPointInternal(pickOnRelease, cornerPrompt, nullptr, &opposite, &frame, CJxString(), trackers);
      OdGePoint3d from = point;
      if (rc == 5100) {
        points.append(opposite);
        if (clipWindow(from, opposite))
          set->SelectByBox(from, opposite);
      } else if (rc == -5002) {
        return -5002;
      }
    }
  } else if (mode == eSelectCrossingPolygon || mode == eSelectFence || mode == eSelectWindowPolygon) {
    OdArray<OdGePoint3d> contour;
    contour.append(point);
    if (selectionContour(contour, trackers, mode) == 5100) {
      for (size_t i = 1; i < contour.size(); ++i)
        points.append(contour[i]);
      if (mode == eSelectWindowPolygon)
        set->SelectByPolygon(contour);
      else if (mode == eSelectFence)
        set->SelectByFence(contour);
      else
        set->SelectByCrossingPolygon(contour);
    }
  } else if (mode == eSelectCrossing || mode == eSelectWindow) {
    OdArray<OdGePoint3d> corner;
    corner.append(point);
    CJxFrameTracker frame(CJxFrameTracker::kRectangle, CJxFrameTracker::kSolid, corner);
    EnableOsnapCalculation(false);
    Initget(8);
    OdGePoint3d opposite;
    if (GetPointInternal(pickOnRelease, wrapped("Specify opposite corner"), nullptr, &opposite, &frame,
                         CJxString(L"\n") + tr("Invalid response."), trackers) == 5100) {
      points.append(opposite);
      OdGePoint3d from = point;
      if (clipWindow(from, opposite)) {
        if (mode == eSelectCrossing)
          set->SelectByCrossingWindow(from, opposite);
        else
          set->SelectByWindow(from, opposite);
      }
    }
  }
  Initget(0, global, localWords);
  return result;
}

int CJxUserIOImpl::selectionContour(OdArray<OdGePoint3d>& contour, std::vector<CJxTracker*>* trackers, int mode)
{
  const bool fence = mode == eSelectFence;
  CJxKeywordArray undo;
  undo.push_back(CJxString(L"_Undo"), tr("Undo"));
  const bool pickOnRelease = pickDragOf(GetDatabase()) == 1;
  int result = 5100;
  std::vector<CJxTracker*> none;
  if (!trackers)
    trackers = &none;
  for (;;) {
    // The big cross for each pass.
    CJxCursorTrackerKeeper cursor(false, true, trackers);
    OdGePoint3d point;
    if (contour.isEmpty()) {
      result = GetPointInternal(pickOnRelease,
                                GetPrompt(fence ? tr("Specify crossline start point") : tr("Specify polygon start point")),
                                nullptr, &point, nullptr, CJxString(), trackers);
      if (result == 5100)
        contour.append(point);
      else if (result == -5005 || result == -5002)
        return result;
      continue;
    }
    CJxFrameTracker frame(fence ? CJxFrameTracker::kFence : CJxFrameTracker::kPolygon,
                          fence ? CJxFrameTracker::kDashed : CJxFrameTracker::kSolid, contour);
    Initget(8, undo);
    SetPromptExplanation(tr("Enter to exit"));
    result = GetPointInternal(pickOnRelease, GetPrompt(fence ? tr("Specify next crossline point") : tr("Specify next point")),
                              nullptr, &point, &frame, CJxString(L"\n") + tr("Invalid response."), trackers);
    if (result == 5100) {
      contour.append(point);
    } else if (result == -5005) {
      if (GetUserInput().toQString().compare(QLatin1String("_UNDO"), Qt::CaseInsensitive) == 0) {
        if (!contour.isEmpty())
          contour.removeLast();
        continue;
      }
      return 5100;
    } else if (result == -5002) {
      return -5002;
    }
  }
}
