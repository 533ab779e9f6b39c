#pragma once
// A view of a drawing in a window: the camera the kit's views describe
// (eye position, target, up vector, the field it shows and its projection)
// and what the input layer asks of it (pixels to drawing points and back,
// the pick area, zooms and pans). The render library implements it; the
// document's display device holds the views of its window.
#include "JxKernelExport.h"
#include <OdGeExtents3d.h>
#include <OdGeMatrix3d.h>
#include <QPointF>

class QPoint;

class JXKERNEL_API CJxView {
public:
  enum Projection { kParallel = 0, kPerspective = 1 };

  virtual ~CJxView();

  // The camera. A plan view looks down the z axis; its target is the
  // drawing point at the centre of the window.
  virtual OdGePoint3d position() const = 0;
  virtual OdGePoint3d target() const = 0;
  virtual OdGeVector3d upVector() const = 0;
  // Width and height of the field shown, in drawing units.
  virtual double fieldWidth() const = 0;
  virtual double fieldHeight() const = 0;
  virtual bool isPerspective() const = 0;
  // Shows the field around the target; a field whose proportions differ
  // from the window's is widened so that all of it stays visible.
  virtual void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                       double fieldWidth, double fieldHeight, Projection projection = kParallel) = 0;
  // From world to eye coordinates: the target at the origin, x to the
  // right, y up, z towards the eye.
  virtual OdGeMatrix3d worldToEyeTransform() const = 0;
  // The box around everything the view can show, in eye coordinates; false
  // when there is nothing.
  virtual bool viewExtents(OdGeExtents3d& extents) const = 0;

  // The window of the view, in pixels.
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // Drawing units per pixel.
  virtual double GetPixelSize() const = 0;
  // The drawing point under a pixel position of the window (on the plane
  // of the target) and back.
  virtual OdGePoint3d PixelToWorld(const QPointF& pixel) const = 0;
  virtual QPointF WorldToPixel(const OdGePoint3d& point) const = 0;
  // Whether a pick at this window position lies in the view.
  virtual bool IsPixelInView(const QPoint& pixel) const = 0;
  // Whether the view shows the drawing point: through a sheet's viewport
  // only inside its outline.
  virtual bool IsPointSeen(const OdGePoint3d&) const { return true; }
  // Brings the corners of a window drawn in the view into the part of the
  // drawing it shows (through a sheet's viewport the box about its
  // outline); false when the window misses that part.
  virtual bool ClipWindow(OdGePoint3d&, OdGePoint3d&) const { return true; }
  // Whether the view's points are a sheet's paper (not the model worked in
  // through one of its viewports).
  virtual bool IsPaperSpace() const = 0;

  // Zooms so that the whole drawing fills the window.
  virtual void ZoomExtents() = 0;
  // Magnifies by the factor (above 1 closer) keeping the drawing point
  // under the pixel where it is.
  virtual void ZoomAtPixel(const QPointF& pixel, double factor) = 0;
  // Moves the drawing by a distance in pixels (right and down positive).
  virtual void PanPixels(const QPointF& delta) = 0;
};
