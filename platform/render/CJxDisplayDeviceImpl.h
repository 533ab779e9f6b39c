#pragma once
// Draws one drawing into a drawing view: the scene of the block shown (the
// current layout's), its plan view, the picture kept between paints, the
// trackers of a waiting prompt and the cursor on top. It hears the
// drawing's changes: an entity that changed repaints only the area it
// covered and covers, a layer, style or block definition that changed
// makes everything anew. The view's centre and height are the drawing's
// VIEWCTR and VIEWSIZE (model space): read when the drawing is bound,
// written back after every zoom and pan.
#include "CJxGridLayer.h"
#include "CJxScene.h"
#include "CJxSheetViews.h"
#include "CJxViewImpl.h"
#include <CJxDisplayDevice.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <OdSmartPtr.h>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CJxDisplayContext;
class CJxDocument;
class CJxDrawingView;
class OdDbDatabase;
class OdDbObject;
class QMouseEvent;
class QPainter;

class CJxDisplayDeviceImpl : public CJxDisplayDevice {
public:
  explicit CJxDisplayDeviceImpl(CJxDocument* document = nullptr);
  ~CJxDisplayDeviceImpl() override;
  CJxDisplayDeviceImpl(const CJxDisplayDeviceImpl&) = delete;
  CJxDisplayDeviceImpl& operator=(const CJxDisplayDeviceImpl&) = delete;

  CJxDocument* GetDocument() const { return m_document; }
  // Draws into the drawing view of the context; null lets go of the view.
  void Bind(CJxDisplayContext* context);
  CJxDrawingView* GetDrawingView() const { return m_view; }
  // The drawing and the block shown (null: the current layout's block);
  // the view takes the drawing's own view. Null lets go of the drawing.
  void SetDatabase(OdDbDatabase* database, const OdDbObjectId& block = OdDbObjectId::kNull);
  OdDbDatabase* GetDatabase() const { return m_db; }
  // The size drawn at while no view is bound.
  void SetSize(const QSize& size);
  CJxViewImpl& View() { return m_viewState; }
  // The scene, made from the drawing the first time it is needed.
  CJxScene& Scene();
  // The scene once made, with the drawing's changes heard so far taken in;
  // null before it is made (nothing is made for the asking).
  CJxScene* CurrentScene();
  // The scene of the block the view's points are in: the model's while it
  // is worked in through a viewport of the sheet (made when asked), else
  // the current one.
  CJxScene* PointScene();

  // Takes in the drawing's changes heard so far (they are taken in before
  // every paint anyway, and soon after they happen).
  void FlushChanges();
  // What waits to be drawn again, in pixels of the window.
  QRegion GetInvalidRegion() const;

  // --- for the drawing view
  void Paint(QPainter& painter, const QRect& area);
  void WindowResized();
  // A turn of the wheel (120 a notch) at a pixel: zooms about it.
  void Wheel(const QPointF& at, int delta);
  void Pan(const QPoint& delta);
  void ZoomExtents();
  void PointerMoved(QMouseEvent* event);
  void PointerLeft();
  // Hands the event to the document's main tracker while no prompt waits;
  // true when it took it.
  bool MainTrackerEvent(QEvent* event, int kind, int wheelDelta = 0, double magnification = 1);
  // A pan that follows the pointer while the middle button is held (the
  // pan command's, begun on a middle press).
  void BeginRealtimePan() { m_realtimePan = true; }
  bool TakeRealtimePan() { const bool on = m_realtimePan; m_realtimePan = false; return on; }
  // Zooms by the factor about the pixel; with recorded the drawing's view
  // change is a step to undo (the caller began the undo record). False when
  // the view refused the zoom.
  bool ZoomAt(const QPointF& pixel, double factor, bool recorded);
  // Moves the drawing by the pixels (the view the other way); recorded as
  // a step to undo when the caller started one.
  void PanBy(const QPointF& delta, bool recorded);
  // The number of the sheet's viewport under the pixel (the one drawn last
  // where they overlap), 1 on the paper outside them; 0 when the device
  // shows the model.
  int ViewportNumberAt(const QPointF& pixel);

  // --- the view zooms and pans change: while the model is worked in
  // through a viewport of the sheet, that viewport's view of the model (the
  // sheet stays as it is); else the window's own. The wheel, the pans,
  // ZoomAt, PanBy and ZoomExtents all act on it.
  struct ZoomField {
    OdGePoint2d center;             // in the view's points (the model's through a viewport)
    double width = 0, height = 0;   // the field shown
  };
  ZoomField GetZoomField();
  // Shows the field about its centre, widened to the shape of the window
  // or of the viewport; recorded makes it a step to undo (the caller began
  // the undo record). False when the field is refused (nothing changes).
  bool SetZoomField(const OdGePoint2d& center, double width, double height, bool recorded = false);
  // The box zoom to the extents fits: the model's through a viewport, else
  // the layout's; with the limits (LIMMIN/LIMMAX of the model, PLIMMIN/
  // PLIMMAX of a sheet's paper) added when asked.
  CJxScene::Box ZoomBox(bool withLimits);
  // Keeps a field the zoom view showed for going back (up to ten for each
  // view); Previous shows the last kept again and forgets it, false when
  // none is kept.
  void KeepZoomField(const ZoomField& field);
  bool PreviousZoomField();
  // The viewport the model is worked in through, null when none is.
  OdDbObjectId GetZoomViewport();

  // --- CJxDisplayDevice
  CJxView* GetActiveJxView() const override;
  void Redraw() override;
  void Refresh() override;
  void ShrinkMemory() override;
  int GetWidth() const override;
  int GetHeight() const override;
  QRgb GetBackgroundColor() const override { return m_background; }
  void SetBackgroundColor(QRgb color) override;
  bool Capture(QImage& image) override;
  // The picture at the window's size with the trackers of a waiting prompt
  // drawn over it, as the view shows them.
  bool CaptureWithTrackers(QImage& image);
  void Update() override;
  void Regenerate() override;
  void AfterCommand() override { FlushChanges(); }
  // The graphics system's views of what the window shows: while the model
  // is shown, one for its viewport (the "*Active" record); on a sheet, one
  // for its paper (the sheet's own viewport), then one for each viewport
  // that shows the model, in the order they are drawn. A view stays the
  // same object while its viewport is shown.
  int GetGsViewCount() const override;
  OdGsView* GetGsViewAt(int index) const override;
  bool IsInteractiveDrawing() const override { return m_interactive; }
  // Makes the graphics of one entity anew from the drawing, though nothing
  // told of a change, and repaints what they cover.
  void EntityModified(const OdDbObject* entity);
  // How many times the graphics were made anew by Regenerate.
  int GetRegenerationCount() const { return m_regenerations; }
  // How often a long redraw or regeneration was abandoned at the user's
  // asking (the main tracker's CheckRegenAbort).
  int GetAbandonedCount() const { return m_abandoned; }

  // --- layouts
  // Lets go of the graphics of the layout shown (a layout is being left);
  // they are made again when next needed.
  void ReleaseLayout();
  // Shows the layout's block (the current layout's when it is the one
  // shown); a null or unknown id shows the current layout.
  void BindLayout(const OdDbObjectId& layoutId);
  OdDbObjectId GetBlock() const { return m_block; }
  // The drawing view takes input again.
  void Enable();
  // The size drawn at; with a view bound the view's own size rules, and
  // force makes the view lay out the drawing anew at once.
  void Resize(int width, int height, bool force);

private:
  // Asks the document's main tracker whether the user abandons long work.
  std::function<bool()> abandonCheck() const;
  class Reactor;
  friend class Reactor;
  class GsView;
  // The views as the window shows them now.
  const std::vector<OdSmartPtr<GsView>>& gsViews();
  void objectChanged(const OdDbObject* object);
  void settingChanged(const OdString& name);
  void databaseGone();
  void scheduleFlush();
  void readDrawingView();
  void writeDrawingView();
  void viewChanged();
  void invalidate(const QRect& rect);
  void invalidateAll();
  QSize windowSize() const;
  bool isModelSpace() const;
  // The box around the drawing, or its limits when nothing is drawn.
  CJxScene::Box extents();
  // Draws the area of the view into the image, in full (a capture), or
  // for the window's picture, which long work the user moves on from may
  // leave unfinished: false then. resumeAt, when given, holds the record
  // of the scene's query of the area to go on from (the area already
  // drawn up to it) and receives the one it stopped at.
  bool renderInto(QImage& image, const QRect& area, const CJxViewImpl& view, bool forWindow = false,
                  size_t* resumeAt = nullptr);
  // The scene as the window's picture asks for it: made, or made further,
  // as long as the user does nothing (it may stay partial); Scene() makes
  // it whole for everything else.
  CJxScene& pictureScene();
  // A scene left partial by the picture is dropped for a change of the
  // drawing; true when it was.
  bool dropPartialScene();
  // Another paint, to go on with a picture left unfinished.
  void paintAgainLater();
  // What the viewports of the sheet shown show of the model.
  // The sheet's viewports, read when first asked after a change.
  const CJxSheetViews& sheetViews();
  void paintSheetViews(QPainter& painter, const QRect& area, const CJxViewImpl& view, double dpi);
  // The scene of model space the viewports show, made when first asked.
  CJxScene& modelScene();
  // The map of the model through the viewport of the sheet worked in, from
  // the sheet's map, and its outline when asked; false while none is.
  bool throughViewport(const CJxScenePainter::PixelMap& sheet, CJxScenePainter::PixelMap& model,
                       QPainterPath* outline);
  void forgetSheetViews();
  // The viewport of the sheet the model is worked in through, as the sheet
  // shows it; false while none is.
  bool workedViewport(CJxSheetViews::View& view);
  // The map of the model to pixels through that viewport.
  CJxScenePainter::PixelMap workedMap(const CJxSheetViews::View& view);
  // Gives the viewport the model point at its centre and the height of
  // model it shows; false when they are refused.
  bool setViewportView(const CJxSheetViews::View& view, const OdGePoint2d& center, double height, bool recorded);
  // Pans the viewport worked in by the pixels; false while none is.
  bool panWorkedViewport(const QPointF& delta, bool recorded);
  void paintOverlay(QPainter& painter);
  // The lines of the grid the view shows at the size; false when it shows
  // none (off, or too dense).
  bool layOutGrid(const CJxViewImpl& view, const QSize& size, CJxGridLayer::Lines& lines);
  // The main selection highlighted, its grips as squares.
  void paintSelection(QPainter& painter);
  int readSetting(const wchar_t* name, int fallback) const;

  CJxDocument* m_document;
  CJxDrawingView* m_view = nullptr;
  OdDbDatabase* m_db = nullptr;
  OdDbObjectId m_block;
  bool m_blockGiven = false;
  std::unique_ptr<Reactor> m_reactor;
  std::unique_ptr<CJxScene> m_scene;
  // While a sheet is shown: the model its viewports show, made when first
  // needed, and the views of its viewports.
  std::unique_ptr<CJxScene> m_modelScene;
  CJxSheetViews m_sheetViews;
  bool m_sheetViewsRead = false;
  std::vector<OdSmartPtr<GsView>> m_gsViews;
  CJxViewImpl m_viewState;
  QSize m_size{640, 480};
  QRgb m_background = 0x000000;
  int m_regenerations = 0;
  mutable int m_abandoned = 0;
  bool m_painting = false;

  // The picture kept between paints and what of it is out of date.
  QImage m_picture;
  bool m_pictureStale = true;
  QRegion m_stale;
  // A whole picture left unfinished: the record to go on from, over the
  // scene's records and the view it was drawn for (0: none to go on).
  size_t m_resumeAt = 0;
  std::uint64_t m_resumeGeneration = 0;
  CJxScenePainter::PixelMap m_resumeMap;
  QSize m_resumeSize;
  // The picture follows the user's own moves of the view (the wheel, the
  // pans): until it is drawn whole, only the wheel gives it up.
  bool m_interactive = false;
  // While the grid shows: its lines, and the picture with them under it.
  CJxGridLayer m_grid;
  QImage m_shown;

  // Changes heard and not yet taken in.
  std::unordered_set<OdDbStub*> m_changed;
  bool m_remakeAll = false;
  bool m_flushScheduled = false;
  QObject m_timerOwner;

  bool m_viewRead = false;       // the drawing's own view was taken
  bool m_needExtents = false;    // the drawing has none: zoom to the extents once drawn
  bool m_loadingView = false;    // taking the drawing's view: nothing is written back
  bool m_writingView = false;    // writing it back: the change is not heard as the drawing's
  bool m_scrolling = false;      // a pan moves the picture kept
  bool m_pointerInside = false;
  bool m_realtimePan = false;
  bool m_recordView = false;     // the next write of the view is a step to undo
  // The fields kept for ZOOM Previous, by the viewport or block they show.
  std::unordered_map<OdDbStub*, std::vector<ZoomField>> m_previousFields;
  QPoint m_pointer;
};
