#pragma once
// The plan view of a drawing in a window: the drawing point at the centre
// of the window and the height of drawing shown (the drawing's VIEWCTR and
// VIEWSIZE), the window's size in pixels, and the maps between pixels and
// drawing points. Zooms and pans change the centre and the height; whoever
// shows the view hears of every change. While the model is worked in
// through a viewport of the sheet shown, the view's points are the model's
// as that viewport shows them.
#include "CJxScenePainter.h"
#include <CJxView.h>
#include <QPainterPath>
#include <functional>

class CJxViewImpl : public CJxView {
public:
  CJxViewImpl();

  // What the view can show: the box zoom extents fits into the window.
  void SetExtentsSource(std::function<CJxScene::Box()> source) { m_extents = std::move(source); }
  // Called after every change of the centre or the height.
  void SetChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }
  void SetPaperSpace(bool paperSpace) { m_paperSpace = paperSpace; }
  // The window's size; the centre and the height stay.
  void SetWindowSize(int width, int height);
  // The centre and the height of the field shown, without telling anyone
  // (when the drawing's own view is taken over).
  void SetCenterAndHeight(const OdGePoint2d& center, double height);
  OdGePoint2d GetCenter() const { return m_center; }
  double GetViewHeight() const { return m_height; }
  // The map of the drawing shown (the sheet's on a sheet) to pixels.
  CJxScenePainter::PixelMap GetPixelMap() const;

  // Gives, from the sheet's map, the map of the model to pixels through the
  // viewport worked in and, when asked, its outline in pixels; false while
  // no viewport is worked in.
  using ThroughSource = std::function<bool(const CJxScenePainter::PixelMap& sheet, CJxScenePainter::PixelMap& model,
                                           QPainterPath* outline)>;
  void SetThroughSource(ThroughSource source) { m_through = std::move(source); }
  // The map of the view's points to pixels: through the viewport worked
  // in, else the drawing's own. The camera (target, field, eye transform)
  // stays the sheet's: the scroll bars move the sheet, while the device's
  // zooms and pans change the viewport's view.
  CJxScenePainter::PixelMap GetPointMap() const;
  // The outline in pixels of the viewport worked in; false while none is.
  bool GetThroughOutline(QPainterPath& outline) const;

  // --- CJxView
  OdGePoint3d position() const override;
  OdGePoint3d target() const override;
  OdGeVector3d upVector() const override;
  double fieldWidth() const override;
  double fieldHeight() const override { return m_height; }
  bool isPerspective() const override { return false; }
  void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector, double fieldWidth,
               double fieldHeight, Projection projection = kParallel) override;
  OdGeMatrix3d worldToEyeTransform() const override;
  bool viewExtents(OdGeExtents3d& extents) const override;
  int GetWidth() const override { return m_width; }
  int GetHeight() const override { return m_pixelHeight; }
  double GetPixelSize() const override;
  OdGePoint3d PixelToWorld(const QPointF& pixel) const override;
  QPointF WorldToPixel(const OdGePoint3d& point) const override;
  bool IsPixelInView(const QPoint& pixel) const override;
  bool IsPointSeen(const OdGePoint3d& point) const override;
  bool ClipWindow(OdGePoint3d& first, OdGePoint3d& second) const override;
  // A sheet's paper, not the model worked in through one of its viewports.
  bool IsPaperSpace() const override;
  void ZoomExtents() override;
  // Shows the field about the centre, widened to the window's shape; false
  // when the field is refused (nothing changes).
  bool Show(const OdGePoint2d& center, double fieldWidth, double fieldHeight);
  // Refuses (false, nothing changes) a factor that is not a finite
  // positive number or that would make the height 0, negative, not finite
  // or beyond the sizes a view can show.
  bool Zoom(const QPointF& pixel, double factor);
  void ZoomAtPixel(const QPointF& pixel, double factor) override { Zoom(pixel, factor); }
  void PanPixels(const QPointF& delta) override;

private:
  // The map of the model through the viewport worked in; false while none is.
  bool through(CJxScenePainter::PixelMap& model) const;
  // Takes a new centre and height when they are usable; tells the listener.
  bool change(const OdGePoint2d& center, double height);

  std::function<CJxScene::Box()> m_extents;
  std::function<void()> m_listener;
  ThroughSource m_through;
  OdGePoint2d m_center{0, 0};
  double m_height = 9;
  int m_width = 1, m_pixelHeight = 1;
  bool m_paperSpace = false;
};
