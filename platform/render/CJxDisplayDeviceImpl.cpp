#include "CJxDisplayDeviceImpl.h"
#include "CJxImageMemory.h"
#include <CJxHighlightedSets.h>
#include <CJxSelectionSet.h>
#include <unordered_set>
#include <OdDbHostAppServices.h>
#include "CJxDisplayContext.h"
#include "CJxDrawingView.h"
#include "CJxInputPointManagerImpl.h"
#include "CJxColorPalette.h"
#include "CJxGridLayer.h"
#include "CJxSnapGrid.h"
#include "CJxScenePainter.h"
#include <CJxDocument.h>
#include <CJxTracker.h>
#include <CJxTrackerDrawer.h>
#include <CJxUserIO.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbDatabaseReactor.h>
#include <OdDbEntity.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbSortentsTable.h>
#include <OdDbLayout.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <OdGsView.h>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace {

OdDbViewportTableRecordPtr activeViewport(OdDbDatabase* db, OdDb::OpenMode mode)
{
  OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
  if (table.isNull())
    return OdDbViewportTableRecordPtr();
  return OdDbViewportTableRecord::cast(table->getAt(L"*Active").openObject(mode).get());
}

bool isActiveViewport(const OdDbObject* object)
{
  OdDbViewportTableRecordPtr vp = OdDbViewportTableRecord::cast(object->objectId().openObject().get());
  return !vp.isNull() && vp->getName().iCompare(L"*Active") == 0;
}

// Draws the temporary graphics of the trackers over the picture with the
// scene's drawing functions; the scene keeps none of them.
class OverlayDrawer : public CJxTrackerDrawer {
public:
  OverlayDrawer(CJxScene& scene, const CJxViewImpl& view, QPainter& painter, QRgb background, double dpi)
    : m_scene(scene), m_view(view), m_painter(painter), m_background(background), m_dpi(dpi)
  {
  }
  void drawEntity(const OdDbEntity& entity, const OdGeMatrix3d& transform) override
  {
    CJxEntityGraphics graphics;
    try {
      m_scene.MakeGraphics(entity, transform, graphics);
    } catch (const OdError&) {
      return;
    }
    CJxScenePainter painter(m_scene, m_view.GetPointMap(), m_background);
    painter.SetViewHeight(m_view.GetHeight());
    painter.SetWindow(QRect(0, 0, m_view.GetWidth(), m_view.GetHeight()));
    painter.SetDotsPerInch(m_dpi);
    m_painter.save();
    painter.PaintGraphics(m_painter, graphics);
    m_painter.restore();
  }
  void drawSegment(const OdGePoint3d& from, const OdGePoint3d& to) override
  {
    m_painter.drawLine(m_view.WorldToPixel(from), m_view.WorldToPixel(to));
  }
  void fillEllipseAt(const OdGePoint3d& at, const QRect& pixels, const QColor& color) override
  {
    const QPointF p = m_view.WorldToPixel(at);
    m_painter.save();
    m_painter.setBrush(QBrush(color, Qt::SolidPattern));
    m_painter.drawEllipse(QRectF(p.x() + pixels.x(), p.y() + pixels.y(), pixels.width(), pixels.height()));
    m_painter.restore();
  }

private:
  CJxScene& m_scene;
  const CJxViewImpl& m_view;
  QPainter& m_painter;
  QRgb m_background;
  double m_dpi;
};

} // namespace

// Hears the drawing for the device; the device owns it, so counting its
// references does nothing.
class CJxDisplayDeviceImpl::Reactor : public OdDbDatabaseReactor {
public:
  explicit Reactor(CJxDisplayDeviceImpl* device) : m_device(device) {}
  void addRef() override {}
  void release() override {}
  void objectAppended(const OdDbDatabase*, const OdDbObject* object) override { m_device->objectChanged(object); }
  void objectUnAppended(const OdDbDatabase*, const OdDbObject* object) override { m_device->objectChanged(object); }
  void objectReAppended(const OdDbDatabase*, const OdDbObject* object) override { m_device->objectChanged(object); }
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override { m_device->objectChanged(object); }
  void objectErased(const OdDbDatabase*, const OdDbObject* object, bool) override { m_device->objectChanged(object); }
  void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override { m_device->settingChanged(name); }
  void goodbye(const OdDbDatabase*) override { m_device->databaseGone(); }

private:
  CJxDisplayDeviceImpl* m_device;
};

// A view of the window: the viewport it shows, and that viewport's number.
class CJxDisplayDeviceImpl::GsView : public OdGsView {
public:
  explicit GsView(OdDbStub* viewport) : m_viewport(viewport) {}
  OdDbStub* Viewport() const { return m_viewport; }
  void SetNumber(long number) { m_number = number; }
  void clientViewInfo(OdGsClientViewInfo& info) const override
  {
    info.viewportId = m_number;
    info.viewportObjectId = m_viewport;
  }

private:
  OdDbStub* m_viewport;
  long m_number = -1;
};

CJxDisplayDeviceImpl::CJxDisplayDeviceImpl(CJxDocument* document) : m_document(document), m_reactor(new Reactor(this))
{
  m_viewState.SetChangeListener([this]() { viewChanged(); });
  m_viewState.SetExtentsSource([this]() { return extents(); });
  m_viewState.SetThroughSource(
    [this](const CJxScenePainter::PixelMap& sheet, CJxScenePainter::PixelMap& model, QPainterPath* outline) {
      return throughViewport(sheet, model, outline);
    });
  m_viewState.SetWindowSize(m_size.width(), m_size.height());
  // Highlighted sets are drawn over the picture: a paint shows them.
  SetJxHighlightListener(this, [this]() {
    if (m_view)
      m_view->update();
  });
}

CJxDisplayDeviceImpl::~CJxDisplayDeviceImpl()
{
  SetJxHighlightListener(this, nullptr);
  if (m_view)
    m_view->SetDevice(nullptr);
  if (m_db)
    m_db->removeReactor(m_reactor.get());
}

void CJxDisplayDeviceImpl::Bind(CJxDisplayContext* context)
{
  if (m_view)
    m_view->SetDevice(nullptr);
  m_view = context ? context->GetDrawingView() : nullptr;
  if (m_view)
    m_view->SetDevice(this);
  WindowResized();
}

void CJxDisplayDeviceImpl::SetDatabase(OdDbDatabase* database, const OdDbObjectId& block)
{
  if (m_db)
    m_db->removeReactor(m_reactor.get());
  if (database != m_db)
    m_previousFields.clear();
  m_db = database;
  m_scene.reset();
  forgetSheetViews();
  m_changed.clear();
  m_remakeAll = false;
  m_viewRead = false;
  m_needExtents = false;
  if (m_db) {
    m_db->addReactor(m_reactor.get());
    m_blockGiven = !block.isNull();
    m_block = m_blockGiven ? block : m_db->getActiveLayoutBTRId();
    m_viewState.SetPaperSpace(m_block != m_db->getModelSpaceId());
    readDrawingView();
  }
  invalidateAll();
}

void CJxDisplayDeviceImpl::SetSize(const QSize& size)
{
  m_size = size.expandedTo(QSize(1, 1));
  WindowResized();
}

bool CJxDisplayDeviceImpl::isModelSpace() const { return m_db && m_block == m_db->getModelSpaceId(); }

std::function<bool()> CJxDisplayDeviceImpl::abandonCheck() const
{
  auto* manager = m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr;
  if (!manager)
    return {};
  return [this, manager]() {
    const CJxTracker* main = manager->GetMainTracker();
    if (!main || !main->CheckRegenAbort(manager))
      return false;
    ++m_abandoned;
    return true;
  };
}

CJxScene& CJxDisplayDeviceImpl::Scene()
{
  if (!m_scene)
    m_scene.reset(new CJxScene(m_db));
  if (!m_scene->IsBuilt() && m_db) {
    // Made whole: a partial one goes on where the picture left it.
    if (m_scene->IsAbandoned())
      m_scene->Resume();
    else
      m_scene->Build(m_block);
    if (m_needExtents) {
      m_needExtents = false;
      m_loadingView = true;
      m_viewState.ZoomExtents();
      m_loadingView = false;
      m_viewRead = true;
    }
  }
  return *m_scene;
}

CJxScene& CJxDisplayDeviceImpl::pictureScene()
{
  if (!m_scene)
    m_scene.reset(new CJxScene(m_db));
  if (!m_scene->IsBuilt() && m_db) {
    // The view waits for the drawing's extents: they need the whole scene.
    if (m_needExtents)
      return Scene();
    if (m_scene->IsAbandoned())
      m_scene->Resume(abandonCheck());
    else
      m_scene->Build(m_block, abandonCheck());
  }
  return *m_scene;
}

bool CJxDisplayDeviceImpl::dropPartialScene()
{
  if (!m_scene || !m_scene->IsAbandoned())
    return false;
  m_scene->Clear();
  invalidateAll();
  return true;
}

void CJxDisplayDeviceImpl::paintAgainLater()
{
  // After what waits in the event loop (what the user did), not inside
  // this paint.
  QTimer::singleShot(0, &m_timerOwner, [this]() {
    if (m_view)
      m_view->update();
  });
}

CJxScene* CJxDisplayDeviceImpl::PointScene()
{
  CJxScenePainter::PixelMap model;
  if (!throughViewport(m_viewState.GetPixelMap(), model, nullptr))
    return CurrentScene();
  // With the changes heard so far taken in (a change of the model makes
  // its scene anew).
  FlushChanges();
  return &modelScene();
}

CJxScene* CJxDisplayDeviceImpl::CurrentScene()
{
  if (!m_scene || !m_scene->IsBuilt())
    return nullptr;
  FlushChanges();
  return m_scene && m_scene->IsBuilt() ? m_scene.get() : nullptr;
}

CJxScene::Box CJxDisplayDeviceImpl::extents()
{
  if (!m_db)
    return CJxScene::Box();
  CJxScene::Box box = Scene().Extents();
  if (!box.IsValid()) {
    const bool paper = !isModelSpace();
    const OdGePoint2d lo = paper ? m_db->getPLIMMIN() : m_db->getLIMMIN();
    const OdGePoint2d hi = paper ? m_db->getPLIMMAX() : m_db->getLIMMAX();
    box.Add(lo.x, lo.y);
    box.Add(hi.x, hi.y);
  }
  return box;
}

// --- the drawing's view

void CJxDisplayDeviceImpl::readDrawingView()
{
  if (!m_db)
    return;
  if (isModelSpace()) {
    try {
      OdDbViewportTableRecordPtr vp = activeViewport(m_db, OdDb::kForRead);
      if (!vp.isNull() && vp->height() > 0) {
        const OdGePoint3d target = vp->target();
        m_viewState.SetCenterAndHeight(OdGePoint2d(vp->centerPoint().x + target.x, vp->centerPoint().y + target.y),
                                       vp->height());
        m_viewRead = true;
        return;
      }
    } catch (const OdError&) {
    }
  }
  m_needExtents = true;
}

void CJxDisplayDeviceImpl::writeDrawingView()
{
  if (!m_db || !isModelSpace())
    return;
  const bool undoWasOff = m_db->isUndoRecordingDisabled();
  m_writingView = true;
  // A zoom or a pan is no step to undo, but for one the caller recorded.
  m_db->disableUndoRecording(!m_recordView);
  try {
    OdDbViewportTableRecordPtr vp = activeViewport(m_db, OdDb::kForWrite);
    if (!vp.isNull()) {
      const OdGePoint3d target = vp->target();
      const OdGePoint2d center = m_viewState.GetCenter();
      vp->setCenterPoint(OdGePoint2d(center.x - target.x, center.y - target.y));
      vp->setHeight(m_viewState.GetViewHeight());
      vp->setWidth(m_viewState.fieldWidth());
      vp->setAspectRatio(double(m_viewState.GetWidth()) / m_viewState.GetHeight());
    }
  } catch (const OdError&) {
    // A drawing that refuses the view keeps its own.
  }
  m_db->disableUndoRecording(undoWasOff);
  m_writingView = false;
}

void CJxDisplayDeviceImpl::viewChanged()
{
  if (!m_scrolling)
    invalidateAll();
  if (!m_loadingView && m_viewRead)
    writeDrawingView();
}

// --- changes of the drawing

void CJxDisplayDeviceImpl::objectChanged(const OdDbObject* object)
{
  if (!object || m_writingView || !m_db)
    return;
  try {
    // The kit's own classes tell the kind: every entity appended or changed
    // passes here, and a C++ cast between the libraries compares names.
    if (object->isKindOf(OdDbViewportTableRecord::desc())) {
      // The drawing's view was changed by someone else (a command, an undo).
      if (isModelSpace() && isActiveViewport(object)) {
        const OdGePoint2d center = m_viewState.GetCenter();
        const double height = m_viewState.GetViewHeight();
        readDrawingView();
        m_needExtents = false;
        // The snap and grid settings live in the same record: when they
        // alone changed, the picture stays (the grid is laid under it).
        if (center != m_viewState.GetCenter() || height != m_viewState.GetViewHeight())
          invalidateAll();
        else
          Refresh();
      }
      return;
    }
    // A viewport of the sheet shown that changed, came or went: the
    // sheet's viewports are read again when next asked.
    if (!isModelSpace() && object->isKindOf(OdDbViewport::desc()))
      m_sheetViewsRead = false;
    // A scene the picture left partial cannot go on over a changed drawing.
    if (dropPartialScene())
      return;
    if (!m_scene || !m_scene->IsBuilt())
      return;
    if (object->isKindOf(OdDbLayerTableRecord::desc()) || object->isKindOf(OdDbTextStyleTableRecord::desc())) {
      m_remakeAll = true;
      scheduleFlush();
      return;
    }
    if (object->isKindOf(OdDbSortentsTable::desc())) {
      // The draw order of the block shown changed: everything is drawn again in it.
      if (static_cast<const OdDbSortentsTable*>(object)->blockId() == m_scene->Block()) {
        m_remakeAll = true;
        scheduleFlush();
      }
      return;
    }
    if (object->isKindOf(OdDbBlockTableRecord::desc())) {
      const OdDbBlockTableRecord* block = static_cast<const OdDbBlockTableRecord*>(object);
      // A block definition changed (appending to a layout changes its block too).
      if (!block->isLayout()) {
        m_remakeAll = true;
        scheduleFlush();
      }
      return;
    }
    if (!object->isKindOf(OdDbEntity::desc()))
      return;
    const OdDbObjectId owner = object->ownerId();
    if (!isModelSpace()) {
      // The sheet's viewports are read again; the model they show is made
      // anew when it changes.
      m_sheetViewsRead = false;
      if (m_modelScene && owner == m_db->getModelSpaceId()) {
        m_remakeAll = true;
        scheduleFlush();
        return;
      }
    }
    if (owner == m_scene->Block()) {
      m_changed.insert(object->objectId());
      scheduleFlush();
      return;
    }
    OdDbObjectPtr ownerObject = owner.openObject(OdDb::kForRead, true);
    if (ownerObject.isNull())
      return;
    if (dynamic_cast<OdDbEntity*>(ownerObject.get())) {
      // A vertex or attribute: its entity changed.
      if (ownerObject->ownerId() == m_scene->Block())
        m_changed.insert(owner);
      else
        m_remakeAll = true;
      scheduleFlush();
      return;
    }
    // An entity of a block definition: the references show it.
    OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(ownerObject.get());
    if (block && !block->isLayout()) {
      m_remakeAll = true;
      scheduleFlush();
    }
  } catch (const OdError&) {
    m_remakeAll = true;
    scheduleFlush();
  }
}

void CJxDisplayDeviceImpl::settingChanged(const OdString& name)
{
  if (name.iCompare(L"TILEMODE") == 0 || name.iCompare(L"CTAB") == 0) {
    if (!m_blockGiven && m_db && m_db->getActiveLayoutBTRId() != m_block)
      SetDatabase(m_db);
    return;
  }
  // What the grid is laid out by: the next paint lays it out anew.
  for (const wchar_t* grid : {L"GRIDDISPLAY", L"LIMMIN", L"LIMMAX", L"PLIMMIN", L"PLIMMAX", L"UCSORG",
                              L"UCSXDIR", L"UCSYDIR", L"PUCSORG", L"PUCSXDIR", L"PUCSYDIR"})
    if (name.iCompare(grid) == 0) {
      Refresh();
      return;
    }
  // A partial scene made with other settings is made anew.
  if (m_scene && m_scene->IsAbandoned()) {
    if (name.iCompare(L"FILLMODE") == 0 || m_scene->ReadSettings())
      dropPartialScene();
    return;
  }
  if (!m_scene || !m_scene->IsBuilt())
    return;
  if (name.iCompare(L"FILLMODE") == 0) {
    m_remakeAll = true;
    scheduleFlush();
    return;
  }
  if (m_modelScene)
    m_modelScene->ReadSettings();
  if (m_scene->ReadSettings())
    invalidateAll();
}

void CJxDisplayDeviceImpl::databaseGone()
{
  m_db = nullptr;
  m_scene.reset();
  forgetSheetViews();
  m_changed.clear();
  invalidateAll();
}

void CJxDisplayDeviceImpl::scheduleFlush()
{
  if (m_flushScheduled)
    return;
  m_flushScheduled = true;
  QTimer::singleShot(0, &m_timerOwner, [this]() { FlushChanges(); });
}

void CJxDisplayDeviceImpl::FlushChanges()
{
  m_flushScheduled = false;
  if (!m_scene || !m_scene->IsBuilt()) {
    m_changed.clear();
    m_remakeAll = false;
    return;
  }
  if (m_remakeAll) {
    m_remakeAll = false;
    m_changed.clear();
    forgetSheetViews();
    m_scene->Build(m_scene->Block());
    invalidateAll();
    return;
  }
  if (m_changed.empty())
    return;
  std::vector<CJxScene::Area> areas;
  bool everywhere = false;
  for (OdDbStub* id : m_changed)
    m_scene->Update(OdDbObjectId(id), areas, everywhere);
  m_changed.clear();
  if (everywhere) {
    invalidateAll();
    return;
  }
  CJxScenePainter painter(*m_scene, m_viewState.GetPixelMap(), m_background);
  painter.SetViewHeight(m_viewState.GetHeight());
  const QRect window(QPoint(0, 0), windowSize());
  for (const CJxScene::Area& area : areas)
    invalidate(painter.PixelBox(area).intersected(window));
}

QRegion CJxDisplayDeviceImpl::GetInvalidRegion() const
{
  if (m_pictureStale)
    return QRegion(QRect(QPoint(0, 0), windowSize()));
  return m_stale;
}

void CJxDisplayDeviceImpl::invalidate(const QRect& rect)
{
  if (rect.isEmpty())
    return;
  m_stale += rect;
  if (m_view)
    m_view->update(rect);
}

void CJxDisplayDeviceImpl::invalidateAll()
{
  m_pictureStale = true;
  m_resumeAt = 0;
  m_stale = QRegion();
  if (m_view)
    m_view->update();
}

// --- drawing

QSize CJxDisplayDeviceImpl::windowSize() const { return m_view ? m_view->size().expandedTo(QSize(1, 1)) : m_size; }

bool CJxDisplayDeviceImpl::renderInto(QImage& image, const QRect& area, const CJxViewImpl& view, bool forWindow,
                                      size_t* resumeAt)
{
  QPainter painter(&image);
  // After the painter has the pixels to itself (a shared image is copied).
  CJxImageMemory::PreferHugePages(image);
  painter.setClipRect(area);
  const bool goOn = resumeAt && *resumeAt > 0;
  if (!goOn)
    painter.fillRect(area, QColor(m_background));
  if (!m_db)
    return true;
  // (A paint has asked for the picture's scene once already.)
  CJxScene& scene = !forWindow ? Scene() : m_painting && m_scene ? *m_scene : pictureScene();
  CJxScenePainter scenePainter(scene, view.GetPixelMap(), m_background);
  scenePainter.SetViewHeight(view.GetHeight());
  scenePainter.SetWindow(QRect(0, 0, view.GetWidth(), view.GetHeight()));
  scenePainter.SetDotsPerInch(image.logicalDpiX());
  if (auto* manager = m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr)
    scenePainter.SetLeftOut(&manager->GetUndrawn());
  // Only the window's picture is given up for the user: a capture is whole.
  if (forWindow)
    scenePainter.SetAbandonCheck(abandonCheck());
  if (!isModelSpace() && !goOn)
    paintSheetViews(painter, area, view, image.logicalDpiX());
  if (goOn)
    scenePainter.SetStartAt(*resumeAt);
  scenePainter.Paint(painter, area);
  if (resumeAt)
    *resumeAt = scenePainter.Abandoned() ? scenePainter.StoppedAt() : 0;
  return !scenePainter.Abandoned() && !scene.IsAbandoned();
}

void CJxDisplayDeviceImpl::forgetSheetViews()
{
  m_modelScene.reset();
  m_sheetViewsRead = false;
}

const CJxSheetViews& CJxDisplayDeviceImpl::sheetViews()
{
  if (!m_sheetViewsRead) {
    m_sheetViews.Read(m_block);
    m_sheetViewsRead = true;
  }
  return m_sheetViews;
}

CJxScene& CJxDisplayDeviceImpl::modelScene()
{
  if (!m_modelScene)
    m_modelScene.reset(new CJxScene(m_db));
  if (!m_modelScene->IsBuilt() && m_db)
    m_modelScene->Build(m_db->getModelSpaceId());
  return *m_modelScene;
}

void CJxDisplayDeviceImpl::paintSheetViews(QPainter& painter, const QRect& area, const CJxViewImpl& view, double dpi)
{
  if (sheetViews().Views().empty())
    return;
  m_sheetViews.Paint(painter, area, Scene(), modelScene(), view.GetPixelMap(), m_background, dpi,
                     QRect(0, 0, view.GetWidth(), view.GetHeight()));
}

bool CJxDisplayDeviceImpl::workedViewport(CJxSheetViews::View& worked)
{
  if (!m_db || isModelSpace())
    return false;
  const OdDbObjectId current = m_db->sheetViewportId();
  if (current.isNull())
    return false;
  for (const CJxSheetViews::View& view : sheetViews().Views())
    if (OdDbObjectId(view.viewport) == current) {
      worked = view;
      return true;
    }
  return false;
}

bool CJxDisplayDeviceImpl::throughViewport(const CJxScenePainter::PixelMap& sheet, CJxScenePainter::PixelMap& model,
                                           QPainterPath* outline)
{
  CJxSheetViews::View view;
  if (!workedViewport(view))
    return false;
  model = CJxSheetViews::ModelMap(view, sheet);
  if (outline)
    *outline = CJxSheetViews::Outline(view, Scene(), sheet);
  return true;
}

CJxScenePainter::PixelMap CJxDisplayDeviceImpl::workedMap(const CJxSheetViews::View& view)
{
  return CJxSheetViews::ModelMap(view, m_viewState.GetPixelMap());
}

namespace {
// The model a viewport shows, in model units.
double modelHeightOf(const CJxSheetViews::View& view) { return (view.paper.maxY - view.paper.minY) / view.scale; }
double modelWidthOf(const CJxSheetViews::View& view) { return (view.paper.maxX - view.paper.minX) / view.scale; }
// The heights of model a viewport may show, as the window's view.
const double kSmallestViewHeight = 1e-9;
const double kLargestViewHeight = 1e15;
// Zoom to the extents leaves this share of the view free on each side.
const double kExtentsMargin = 0.02;
} // namespace

bool CJxDisplayDeviceImpl::setViewportView(const CJxSheetViews::View& view, const OdGePoint2d& center, double height,
                                           bool recorded)
{
  if (!m_db || !std::isfinite(center.x) || !std::isfinite(center.y) || !(height >= kSmallestViewHeight) ||
      !(height <= kLargestViewHeight))
    return false;
  const bool undoWasOff = m_db->isUndoRecordingDisabled();
  // A zoom or a pan is no step to undo, but for one the caller recorded.
  m_db->disableUndoRecording(undoWasOff || !recorded);
  m_writingView = true;
  bool done = false;
  try {
    OdDbViewportPtr vp = OdDbViewport::cast(OdDbObjectId(view.viewport).openObject(OdDb::kForWrite).get());
    if (!vp.isNull()) {
      const OdGePoint3d target = vp->viewTarget();
      vp->setViewCenter(OdGePoint2d(center.x - target.x, center.y - target.y));
      vp->setViewHeight(height);
      done = true;
    }
  } catch (const OdError&) {
    // A viewport that cannot be changed keeps its view.
  }
  m_writingView = false;
  m_db->disableUndoRecording(undoWasOff);
  if (!done)
    return false;
  // The sheet's viewports are read again; only the viewport's own area is
  // drawn again.
  m_sheetViewsRead = false;
  const QRect window(QPoint(0, 0), windowSize());
  invalidate(m_viewState.GetPixelMap().PixelsOf(view.paper).toAlignedRect().adjusted(-4, -4, 4, 4).intersected(window));
  return true;
}

CJxDisplayDeviceImpl::ZoomField CJxDisplayDeviceImpl::GetZoomField()
{
  if (m_db)
    Scene();
  CJxSheetViews::View view;
  if (workedViewport(view))
    return {OdGePoint2d(view.modelX, view.modelY), modelWidthOf(view), modelHeightOf(view)};
  return {m_viewState.GetCenter(), m_viewState.fieldWidth(), m_viewState.GetViewHeight()};
}

bool CJxDisplayDeviceImpl::SetZoomField(const OdGePoint2d& center, double width, double height, bool recorded)
{
  if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0 || height > 0))
    return false;
  // The drawing's own view is taken (or its extents shown) first, so that
  // it does not come after this one.
  if (m_db)
    Scene();
  CJxSheetViews::View view;
  if (workedViewport(view)) {
    const double shape = modelHeightOf(view) / modelWidthOf(view);
    return setViewportView(view, center, std::max(height, width * shape), recorded);
  }
  m_recordView = recorded;
  const bool shown = m_viewState.Show(center, width, height);
  m_recordView = false;
  return shown;
}

CJxScene::Box CJxDisplayDeviceImpl::ZoomBox(bool withLimits)
{
  if (!m_db)
    return CJxScene::Box();
  FlushChanges();
  CJxSheetViews::View view;
  const bool model = workedViewport(view);
  CJxScene::Box box = model ? modelScene().Extents() : Scene().Extents();
  if (withLimits || !box.IsValid()) {
    const bool paper = !model && !isModelSpace();
    const OdGePoint2d lo = paper ? m_db->getPLIMMIN() : m_db->getLIMMIN();
    const OdGePoint2d hi = paper ? m_db->getPLIMMAX() : m_db->getLIMMAX();
    box.Add(lo.x, lo.y);
    box.Add(hi.x, hi.y);
  }
  return box;
}

OdDbObjectId CJxDisplayDeviceImpl::GetZoomViewport()
{
  CJxSheetViews::View view;
  return workedViewport(view) ? OdDbObjectId(view.viewport) : OdDbObjectId();
}

void CJxDisplayDeviceImpl::KeepZoomField(const ZoomField& field)
{
  const OdDbObjectId viewport = GetZoomViewport();
  std::vector<ZoomField>& kept = m_previousFields[viewport.isNull() ? static_cast<OdDbStub*>(m_block)
                                                                     : static_cast<OdDbStub*>(viewport)];
  kept.push_back(field);
  if (kept.size() > 10)
    kept.erase(kept.begin());
}

bool CJxDisplayDeviceImpl::PreviousZoomField()
{
  const OdDbObjectId viewport = GetZoomViewport();
  auto found = m_previousFields.find(viewport.isNull() ? static_cast<OdDbStub*>(m_block)
                                                       : static_cast<OdDbStub*>(viewport));
  if (found == m_previousFields.end() || found->second.empty())
    return false;
  const ZoomField field = found->second.back();
  found->second.pop_back();
  return SetZoomField(field.center, field.width, field.height);
}

int CJxDisplayDeviceImpl::ViewportNumberAt(const QPointF& pixel)
{
  if (!m_db || isModelSpace())
    return 0;
  const std::vector<CJxSheetViews::View>& views = sheetViews().Views();
  for (auto view = views.rbegin(); view != views.rend(); ++view) {
    if (!CJxSheetViews::Outline(*view, Scene(), m_viewState.GetPixelMap()).contains(pixel))
      continue;
    try {
      OdDbViewportPtr vp = OdDbViewport::cast(OdDbObjectId(view->viewport).openObject().get());
      if (!vp.isNull())
        return vp->number();
    } catch (const OdError&) {
      // Taken for the paper.
    }
  }
  return 1;
}

void CJxDisplayDeviceImpl::Paint(QPainter& painter, const QRect& area)
{
  // A paint inside a paint (long work lets events through): the picture
  // as far as it is drawn.
  if (m_painting) {
    if (!m_picture.isNull())
      painter.drawImage(area, m_picture, area);
    return;
  }
  struct Painting {
    bool& flag;
    explicit Painting(bool& f) : flag(f) { flag = true; }
    ~Painting() { flag = false; }
  } painting(m_painting);
  FlushChanges();
  if (m_db)
    pictureScene();
  const QSize size = windowSize();
  m_viewState.SetWindowSize(size.width(), size.height());
  if (m_picture.size() != size) {
    m_picture = QImage(size, QImage::Format_RGB32);
    m_pictureStale = true;
    m_resumeAt = 0;
  }
  // A picture the user moved on from is drawn on by the next paint: over
  // the same records and view from where it stopped, else anew; it is never
  // left unfinished.
  QRegion rendered;
  bool whole = true;
  if (m_pictureStale) {
    const CJxScenePainter::PixelMap map = m_viewState.GetPixelMap();
    const bool sameView = map.scale == m_resumeMap.scale && map.originX == m_resumeMap.originX &&
                          map.originY == m_resumeMap.originY && size == m_resumeSize;
    size_t resume = m_resumeAt && m_scene && m_scene->Generation() == m_resumeGeneration && sameView ? m_resumeAt : 0;
    whole = renderInto(m_picture, m_picture.rect(), m_viewState, true, &resume);
    m_resumeAt = resume;
    if (resume) {
      m_resumeGeneration = m_scene ? m_scene->Generation() : 0;
      m_resumeMap = map;
      m_resumeSize = size;
    }
    m_pictureStale = !whole;
    m_stale = QRegion();
    rendered = m_picture.rect();
  } else if (!m_stale.isEmpty()) {
    QRegion unfinished;
    for (const QRect& rect : m_stale)
      if (!renderInto(m_picture, rect, m_viewState, true))
        unfinished += rect;
    rendered = m_stale;
    m_stale = unfinished;
    whole = unfinished.isEmpty();
  }
  if (whole)
    m_interactive = false;
  else
    paintAgainLater();
  // The grid lies under the drawing: the picture kept with the grid laid
  // under it, composed anew where the picture was drawn again, or all over
  // when the grid's lines changed.
  CJxGridLayer::Lines lines;
  if (layOutGrid(m_viewState, size, lines)) {
    const bool changed = m_grid.Prepare(lines);
    if (changed || m_shown.size() != size) {
      m_shown = QImage(size, QImage::Format_RGB32);
      m_grid.Compose(m_picture, m_shown, m_shown.rect());
    } else {
      for (const QRect& rect : rendered)
        m_grid.Compose(m_picture, m_shown, rect);
    }
    painter.drawImage(area, m_shown, area);
  } else {
    if (!m_shown.isNull()) {
      m_shown = QImage();
      m_grid.Release();
    }
    painter.drawImage(area, m_picture, area);
  }
  paintOverlay(painter);
}

bool CJxDisplayDeviceImpl::layOutGrid(const CJxViewImpl& view, const QSize& size, CJxGridLayer::Lines& lines)
{
  if (!m_db)
    return false;
  // The model's grid through the viewport worked in, cut to it; else the
  // grid of the space shown (the sheet's paper has its own limits).
  QPainterPath outline;
  const bool through = view.GetThroughOutline(outline);
  const CJxSnapGrid grid(m_db, !through && !isModelSpace());
  if (!grid.IsGridOn())
    return false;
  OdGeMatrix3d toWorld;
  if (auto* manager = m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr)
    toWorld = manager->WorldToWorkingPlaneMatrix().inverse();
  const QPointF origin = view.WorldToPixel(toWorld * OdGePoint3d(0, 0, 0));
  const QPointF xEnd = view.WorldToPixel(toWorld * OdGePoint3d(1, 0, 0));
  const QPointF yEnd = view.WorldToPixel(toWorld * OdGePoint3d(0, 1, 0));
  QRectF limits;
  if (!grid.IsGridBeyondLimits()) {
    const OdGePoint2d lo = grid.LimitsMin(), hi = grid.LimitsMax();
    if (!(lo.x <= hi.x && lo.y <= hi.y))
      return false;
    limits = QRectF(view.WorldToPixel(OdGePoint3d(lo.x, lo.y, 0)), view.WorldToPixel(OdGePoint3d(hi.x, hi.y, 0)))
               .normalized()
               .adjusted(-0.5, -0.5, 0.5, 0.5);
  }
  lines = CJxGridLayer::Layout(grid, origin, xEnd, yEnd, grid.IsGridBeyondLimits() ? nullptr : &limits,
                               through ? &outline : nullptr, size, m_background);
  return !lines.IsEmpty();
}

void CJxDisplayDeviceImpl::paintOverlay(QPainter& painter)
{
  const QColor foreground(CJxColorPalette::Foreground(m_background));
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(foreground, 0));
  painter.setBrush(Qt::NoBrush);
  // The viewport of the sheet worked in, its outline drawn thick; what is
  // drawn of the model over it stays inside it.
  painter.save();
  QPainterPath outline;
  if (m_viewState.GetThroughOutline(outline)) {
    painter.setPen(QPen(foreground, 3));
    painter.drawPath(outline);
    painter.setPen(QPen(foreground, 0));
    painter.setClipPath(outline, Qt::IntersectClip);
  }
  paintSelection(painter);
  painter.setPen(QPen(foreground, 0));
  painter.setBrush(Qt::NoBrush);
  // The trackers of a waiting prompt (rubber bands, frames).
  if (CJxInputPointManagerImpl* manager =
          m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr) {
    const std::vector<OdGePoint3d> segments = manager->GetTrackerSegments();
    for (size_t i = 0; i + 1 < segments.size(); i += 2)
      painter.drawLine(m_viewState.WorldToPixel(segments[i]), m_viewState.WorldToPixel(segments[i + 1]));
    // Temporary vectors of the host interface, in their colour numbers;
    // highlighted ones dashed.
    for (const CJxInputPointManagerImpl::GrVector& v : manager->GetGrVecs()) {
      QPen pen(QColor(CJxColorPalette::IndexColor(v.color)), 0);
      if (v.highlight)
        pen.setStyle(Qt::DashLine);
      painter.setPen(pen);
      painter.drawLine(m_viewState.WorldToPixel(v.from), m_viewState.WorldToPixel(v.to));
    }
    painter.setPen(QPen(foreground, 0));
    // Previews (a block following the cursor), drawn as the drawing is;
    // geometry dragged over the view, drawn by the main tracker.
    if (m_db) {
      OverlayDrawer drawer(Scene(), m_viewState, painter, m_background, painter.device()->logicalDpiX());
      manager->DrawTrackerGraphics(drawer);
      if (manager->GetHitTestInfo().HasDragData() && manager->GetMainTracker())
        manager->GetMainTracker()->DrawDDTracker(drawer, manager->GetHitTestInfo());
    }
  }
  painter.restore();
  if (!m_pointerInside)
    return;
  // A tracker of the waiting prompt may have asked that the cursor be hidden.
  if (CJxInputPointManagerImpl* manager =
          m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr)
    if (manager->GetHitTestInfo().GetCursorDisableCount() > 0)
      return;
  // The cursor: a cross with the pick box at its centre, at the snap
  // lattice's point while the grid snap moves it.
  const QSize size = windowSize();
  const int arm = std::max(12, int(0.05 * std::max(size.width(), size.height())));
  const int box = 3;
  QPoint p = m_pointer;
  OdGePoint3d snapped;
  if (CJxInputPointManagerImpl* manager =
          m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr)
    if (manager->GetSnappedCursorPoint(snapped)) {
      const QPointF at = m_viewState.WorldToPixel(snapped);
      if (std::isfinite(at.x()) && std::isfinite(at.y()) && std::fabs(at.x()) < 1e6 && std::fabs(at.y()) < 1e6)
        p = QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
    }
  painter.drawLine(p.x() - arm, p.y(), p.x() - box - 1, p.y());
  painter.drawLine(p.x() + box + 1, p.y(), p.x() + arm, p.y());
  painter.drawLine(p.x(), p.y() - arm, p.x(), p.y() - box - 1);
  painter.drawLine(p.x(), p.y() + box + 1, p.x(), p.y() + arm);
  painter.drawRect(QRect(p.x() - box, p.y() - box, 2 * box, 2 * box));
}

void CJxDisplayDeviceImpl::paintSelection(QPainter& painter)
{
  CJxInputPointManagerImpl* manager =
    m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr;
  if (!manager || !m_db)
    return;
  // The members of highlighted sets of this drawing, then the main
  // selection's entities.
  OdArray<OdDbObjectId> lit = manager->GetHighlighted();
  for (const OdDbObjectId& id : manager->GetRedrawHighlighted())
    if (!lit.contains(id))
      lit.push_back(id);
  const std::vector<const CJxSelectionSet*> sets = JxHighlightedSets();
  if (!sets.empty()) {
    std::unordered_set<OdDbStub*> seen;
    for (const OdDbObjectId& id : lit)
      seen.insert(static_cast<OdDbStub*>(id));
    for (const CJxSelectionSet* set : sets)
      for (const OdDbObjectId& id : set->GetIdArray())
        if (!id.isNull() && id.database() == m_db && seen.insert(static_cast<OdDbStub*>(id)).second)
          lit.push_back(id);
  }
  if (lit.isEmpty())
    return;
  // Highlighted: drawn again over the picture in the highlight colour, the
  // model's entities through the viewport worked in.
  CJxScene* points = PointScene();
  CJxScene& scene = points ? *points : Scene();
  CJxScenePainter scenePainter(scene, m_viewState.GetPointMap(), m_background);
  scenePainter.SetViewHeight(m_viewState.GetHeight());
  scenePainter.SetWindow(QRect(0, 0, m_viewState.GetWidth(), m_viewState.GetHeight()));
  scenePainter.SetDotsPerInch(painter.device()->logicalDpiX());
  for (const OdDbObjectId& id : lit) {
    const CJxEntityGraphics* graphics = scene.GraphicsOf(id);
    if (!graphics)
      continue;
    CJxEntityGraphics lit = *graphics;
    for (CJxGraphicsPrimitive& p : lit.primitives)
      p.color = 0xFF4DA6FFu;
    painter.save();
    scenePainter.PaintGraphics(painter, lit);
    painter.restore();
  }
  // The grips: GRIPSIZE pixels each way, blue, the hot one red.
  OdDbHostAppServices* host = odDbHostServicesOf(m_db);
  const int size = host ? std::max<int>(1, host->getGRIPSIZE()) : 5;
  const CJxGrip* hot = manager->GetGripPoint();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const CJxGrip& grip : manager->GetGrips()) {
    const QPoint at = m_viewState.WorldToPixel(grip.point).toPoint();
    const bool isHot = hot && hot->id == grip.id && hot->index == grip.index;
    const QRect square(at.x() - size, at.y() - size, 2 * size, 2 * size);
    painter.fillRect(square, isHot ? QColor(255, 0, 0) : QColor(0, 0, 255));
    painter.setPen(QPen(QColor(255, 255, 255), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(square);
  }
}

bool CJxDisplayDeviceImpl::MainTrackerEvent(QEvent* event, int kind, int wheelDelta, double magnification)
{
  CJxInputPointManagerImpl* manager =
    m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr;
  if (!manager || !m_db)
    return false;
  // A pick needs every entity's graphics; the pointer's moves and the
  // wheel need none, and leave a picture the user moves on from as it is.
  if (kind == CJxHitTestInfoImpl::kMove || kind == CJxHitTestInfoImpl::kWheel)
    pictureScene();
  else
    Scene();
  return manager->DispatchToMainTracker(event, CJxHitTestInfoImpl::Event(kind), wheelDelta, magnification);
}

bool CJxDisplayDeviceImpl::ZoomAt(const QPointF& pixel, double factor, bool recorded)
{
  if (m_db)
    pictureScene();
  CJxSheetViews::View view;
  if (workedViewport(view)) {
    // The model point under the pixel stays where it is in the viewport.
    if (!(factor > 0) || !std::isfinite(factor))
      return false;
    const QPointF fixed = workedMap(view).Unmap(pixel);
    const OdGePoint2d center(fixed.x() + (view.modelX - fixed.x()) / factor,
                             fixed.y() + (view.modelY - fixed.y()) / factor);
    if (!setViewportView(view, center, modelHeightOf(view) / factor, recorded))
      return false;
    m_interactive = true;
    return true;
  }
  const double before = m_viewState.GetViewHeight();
  m_recordView = recorded;
  const bool zoomed = m_viewState.Zoom(pixel, factor);
  m_recordView = false;
  if (!zoomed || m_viewState.GetViewHeight() == before)
    return false;
  m_interactive = true;
  return true;
}

bool CJxDisplayDeviceImpl::Capture(QImage& image)
{
  FlushChanges();
  if (image.isNull()) {
    // The picture the window shows, at the window's size.
    const QSize size = windowSize();
    m_viewState.SetWindowSize(size.width(), size.height());
    image = QImage(size, QImage::Format_RGB32);
    renderInto(image, image.rect(), m_viewState);
    return true;
  }
  CJxViewImpl view;
  view.SetWindowSize(image.width(), image.height());
  view.SetCenterAndHeight(m_viewState.GetCenter(), m_viewState.GetViewHeight());
  renderInto(image, image.rect(), view);
  return true;
}

bool CJxDisplayDeviceImpl::CaptureWithTrackers(QImage& image)
{
  FlushChanges();
  const QSize size = windowSize();
  m_viewState.SetWindowSize(size.width(), size.height());
  image = QImage(size, QImage::Format_RGB32);
  renderInto(image, image.rect(), m_viewState);
  CJxGridLayer::Lines lines;
  if (layOutGrid(m_viewState, size, lines)) {
    CJxGridLayer grid;
    grid.Prepare(lines);
    grid.Compose(image, image, image.rect());
  }
  QPainter painter(&image);
  paintOverlay(painter);
  return true;
}

// --- the view's window

void CJxDisplayDeviceImpl::WindowResized()
{
  const QSize size = windowSize();
  m_viewState.SetWindowSize(size.width(), size.height());
  invalidateAll();
}

int CJxDisplayDeviceImpl::readSetting(const wchar_t* name, int fallback) const
{
  if (!m_db)
    return fallback;
  try {
    OdResBufPtr rb = m_db->getSysVar(OdString(name));
    if (!rb.isNull() && (rb->kind() == OdResBuf::kInt16 || rb->kind() == OdResBuf::kInt32 || rb->kind() == OdResBuf::kInt64))
      return int(rb->getInt64());
  } catch (const OdError&) {
  }
  return fallback;
}

void CJxDisplayDeviceImpl::Wheel(const QPointF& at, int delta)
{
  // ZOOMFACTOR (3 to 100) sets how far one notch zooms; ZOOMWHEEL 1 turns
  // the direction round.
  const int factor = std::max(3, std::min(100, readSetting(L"ZOOMFACTOR", 60)));
  const double notch = 1.0 + factor / 240.0;
  double notches = delta / 120.0;
  if (readSetting(L"ZOOMWHEEL", 0) == 1)
    notches = -notches;
  ZoomAt(at + QPointF(0.5, 0.5), std::pow(notch, notches), false);
}

bool CJxDisplayDeviceImpl::panWorkedViewport(const QPointF& delta, bool recorded)
{
  CJxSheetViews::View view;
  if (!workedViewport(view))
    return false;
  // The model moves with the pointer inside the viewport.
  const double scale = workedMap(view).scale;
  setViewportView(view, OdGePoint2d(view.modelX - delta.x() / scale, view.modelY + delta.y() / scale),
                  modelHeightOf(view), recorded);
  return true;
}

void CJxDisplayDeviceImpl::Pan(const QPoint& delta)
{
  if (delta.isNull())
    return;
  m_interactive = true;
  if (panWorkedViewport(QPointF(delta), m_recordView))
    return;
  const QSize size = windowSize();
  const bool keep = !m_pictureStale && m_picture.size() == size;
  m_scrolling = keep;
  m_viewState.PanPixels(QPointF(delta));
  m_scrolling = false;
  if (!keep)
    return;
  // The picture moves with the drawing; only what comes into sight is drawn.
  QImage moved(size, QImage::Format_RGB32);
  moved.fill(QColor(m_background));
  {
    QPainter p(&moved);
    p.drawImage(delta, m_picture);
  }
  m_picture = moved;
  const QRect window(QPoint(0, 0), size);
  m_stale = m_stale.translated(delta).intersected(QRegion(window)) + (QRegion(window) - QRegion(window.translated(delta)));
  if (m_view)
    m_view->update();
}

void CJxDisplayDeviceImpl::PanBy(const QPointF& delta, bool recorded)
{
  if (m_db)
    pictureScene();
  m_interactive = true;
  if (panWorkedViewport(delta, recorded))
    return;
  m_recordView = recorded;
  const QPoint whole = delta.toPoint();
  if (QPointF(whole) == delta) {
    Pan(whole);
  } else {
    // A part of a pixel: the picture cannot scroll by it.
    m_viewState.PanPixels(delta);
  }
  m_recordView = false;
}

void CJxDisplayDeviceImpl::ZoomExtents()
{
  // The extents of the drawing as it is now, its changes heard so far
  // taken in.
  if (m_db) {
    Scene();
    FlushChanges();
  }
  if (GetZoomViewport().isNull()) {
    m_viewState.ZoomExtents();
    return;
  }
  const CJxScene::Box box = ZoomBox(false);
  if (!box.IsValid())
    return;
  SetZoomField(OdGePoint2d((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2),
               (box.maxX - box.minX) / (1 - 2 * kExtentsMargin), (box.maxY - box.minY) / (1 - 2 * kExtentsMargin));
}

void CJxDisplayDeviceImpl::PointerMoved(QMouseEvent* event)
{
  m_pointerInside = true;
  m_pointer = event->pos();
  if (CJxInputPointManagerImpl* manager =
          m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr)
    manager->UpdateTrackers(event);
  if (m_view)
    m_view->update();
}

void CJxDisplayDeviceImpl::PointerLeft()
{
  m_pointerInside = false;
  if (m_view)
    m_view->update();
}

// --- CJxDisplayDevice

CJxView* CJxDisplayDeviceImpl::GetActiveJxView() const { return const_cast<CJxViewImpl*>(&m_viewState); }

void CJxDisplayDeviceImpl::Redraw()
{
  // A redraw takes the temporary vectors away.
  if (auto* manager = m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr)
    manager->ClearGrVecs();
  invalidateAll();
}

void CJxDisplayDeviceImpl::Refresh()
{
  if (m_view)
    m_view->update();
}

void CJxDisplayDeviceImpl::ShrinkMemory()
{
  m_picture = QImage();
  m_shown = QImage();
  m_grid.Release();
  m_pictureStale = true;
}

int CJxDisplayDeviceImpl::GetWidth() const { return windowSize().width(); }
int CJxDisplayDeviceImpl::GetHeight() const { return windowSize().height(); }

void CJxDisplayDeviceImpl::SetBackgroundColor(QRgb color)
{
  m_background = color & 0xFFFFFFu;
  invalidateAll();
}

void CJxDisplayDeviceImpl::Update()
{
  FlushChanges();
  Refresh();
}

void CJxDisplayDeviceImpl::EntityModified(const OdDbObject* entity)
{
  objectChanged(entity);
  Update();
}

void CJxDisplayDeviceImpl::Regenerate()
{
  ++m_regenerations;
  m_changed.clear();
  m_remakeAll = false;
  forgetSheetViews();
  if (m_scene && (m_scene->IsBuilt() || m_scene->IsAbandoned()))
    m_scene->Build(m_block, abandonCheck());
  invalidateAll();
  Refresh();
}

const std::vector<OdSmartPtr<CJxDisplayDeviceImpl::GsView>>& CJxDisplayDeviceImpl::gsViews()
{
  // The viewports shown, with their numbers.
  std::vector<std::pair<OdDbStub*, long>> shown;
  if (m_db) {
    try {
      if (isModelSpace()) {
        OdDbViewportTableRecordPtr active = activeViewport(m_db, OdDb::kForRead);
        if (!active.isNull())
          shown.emplace_back(active->objectId(), readSetting(L"CVPORT", 2));
      } else {
        const CJxSheetViews& views = sheetViews();
        if (views.Paper())
          shown.emplace_back(views.Paper(), 1);
        for (const CJxSheetViews::View& view : views.Views())
          shown.emplace_back(view.viewport, view.number);
      }
    } catch (const OdError&) {
      shown.clear();
    }
  }
  std::vector<OdSmartPtr<GsView>> views;
  views.reserve(shown.size());
  for (const auto& viewport : shown) {
    OdSmartPtr<GsView> view;
    for (const OdSmartPtr<GsView>& kept : m_gsViews)
      if (kept->Viewport() == viewport.first)
        view = kept;
    if (view.isNull())
      view = OdSmartPtr<GsView>(new OdRxObjectImpl<GsView>(viewport.first), kOdRxObjAttach);
    view->SetNumber(viewport.second);
    views.push_back(view);
  }
  m_gsViews.swap(views);
  return m_gsViews;
}

int CJxDisplayDeviceImpl::GetGsViewCount() const
{
  return int(const_cast<CJxDisplayDeviceImpl*>(this)->gsViews().size());
}

OdGsView* CJxDisplayDeviceImpl::GetGsViewAt(int index) const
{
  const std::vector<OdSmartPtr<GsView>>& views = const_cast<CJxDisplayDeviceImpl*>(this)->gsViews();
  return index >= 0 && size_t(index) < views.size() ? views[size_t(index)].get() : nullptr;
}

void CJxDisplayDeviceImpl::ReleaseLayout()
{
  m_scene.reset();
  forgetSheetViews();
  m_changed.clear();
  m_remakeAll = false;
  invalidateAll();
}

void CJxDisplayDeviceImpl::BindLayout(const OdDbObjectId& layoutId)
{
  if (!m_db)
    return;
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
  const OdDbObjectId block = layout.isNull() ? OdDbObjectId() : layout->getBlockTableRecordId();
  // The current layout's block is followed as the drawing changes it.
  const OdDbObjectId shown = block.isNull() || block == m_db->getActiveLayoutBTRId() ? OdDbObjectId() : block;
  const OdDbObjectId wanted = shown.isNull() ? m_db->getActiveLayoutBTRId() : shown;
  if (wanted == m_block && m_blockGiven == !shown.isNull() && m_scene)
    return;
  SetDatabase(m_db, shown);
}

void CJxDisplayDeviceImpl::Enable()
{
  if (m_view)
    m_view->setEnabled(true);
}

void CJxDisplayDeviceImpl::Resize(int width, int height, bool force)
{
  if (!m_view) {
    SetSize(QSize(width, height));
    return;
  }
  if (force)
    WindowResized();
}
