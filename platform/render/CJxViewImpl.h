#pragma once
// The plan view of a drawing in a window: the drawing point at the centre
// of the window and the height of drawing shown (the drawing's VIEWCTR and
// VIEWSIZE), the window's size in pixels, and the maps between pixels and
// drawing points. Zooms and pans change the centre and the height; whoever
// shows the view hears of every change.
#include "CJxScenePainter.h"
#include <CJxView.h>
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
  CJxScenePainter::PixelMap GetPixelMap() const;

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
  bool IsPaperSpace() const override { return m_paperSpace; }
  void ZoomExtents() override;
  // Refuses (false, nothing changes) a factor that is not a finite
  // positive number or that would make the height 0, negative, not finite
  // or beyond the sizes a view can show.
  bool Zoom(const QPointF& pixel, double factor);
  void ZoomAtPixel(const QPointF& pixel, double factor) override { Zoom(pixel, factor); }
  void PanPixels(const QPointF& delta) override;

private:
  // Takes a new centre and height when they are usable; tells the listener.
  bool change(const OdGePoint2d& center, double height);

  std::function<CJxScene::Box()> m_extents;
  std::function<void()> m_listener;
  OdGePoint2d m_center{0, 0};
  double m_height = 9;
  int m_width = 1, m_pixelHeight = 1;
  bool m_paperSpace = false;
};
