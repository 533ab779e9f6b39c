#pragma once
// What a drawing into a picture needs to know (the render library's GDI
// context draws with it): the drawing, the view (its centre and the width
// and height of drawing it shows; a plan view unless a view transform
// turns the drawing to the eye first), the background colour, the
// picture's size and the output transform that takes view coordinates (the
// view's centre at the origin) to the picture's pixels, and a clip box in
// view coordinates.
#include "JxKernelExport.h"
#include <OdDbObjectId.h>
#include <OdGeExtents3d.h>
#include <OdGeMatrix3d.h>
#include <OdGePoint3d.h>

class OdDbDatabase;

class JXKERNEL_API CJxViewDrawInfo {
public:
  // Flag bits of GetFlags.
  enum { kOutputToImage = 0x10 };

  void InitializeDatabase(OdDbDatabase* database);
  // A view centred on the extents that shows all of them. Empty extents
  // give a view of one unit about the origin; a flat box's missing side is
  // as long as the other one (one unit for a point).
  void InitializeViewByExtents(const OdGeExtents3d& extents);
  // A view along any direction: worldToEye takes drawing points to the
  // view's eye coordinates (looking down their z axis, as the kit's view
  // protocol gives it), eyeCenter is the centre of the field in them.
  void InitializeView(const OdGeMatrix3d& worldToEye, const OdGePoint3d& eyeCenter, double fieldWidth,
                      double fieldHeight);
  // The view of a viewport table record (its centre and height; its width
  // from the record's aspect, else from the picture's), for a picture of
  // width by height pixels. False when the id names no viewport record.
  bool InitializeFromDbViewport(const OdDbObjectId& viewportId, int width, int height, bool keepOutputTransform);
  // The background colour as a colour word (red in the lowest byte); the
  // entity colours are chosen against it.
  void InitializePalette(unsigned int backgroundColor);
  void InitializeOutputSize(unsigned int width, unsigned int height);

  OdDbDatabase* GetDatabase() const { return m_database; }
  // The picture's fill: a colour word, red in the lowest byte.
  unsigned int GetBackgroundColor() const { return m_background; }
  // As 0xAARRGGBB, opaque.
  unsigned int GetBackgroundRgb() const;
  OdGePoint3d GetViewCenter() const { return m_center; }
  double GetFieldWidth() const { return m_fieldWidth; }
  double GetFieldHeight() const { return m_fieldHeight; }
  unsigned int GetOutputWidth() const { return m_outputWidth; }
  unsigned int GetOutputHeight() const { return m_outputHeight; }
  // Drawing points to eye coordinates, in which the centre lies; identity
  // for a plan view.
  const OdGeMatrix3d& GetViewTransform() const { return m_viewTransform; }
  const OdGeMatrix3d& GetOutputTransform() const { return m_outputTransform; }
  void SetOutputTransform(const OdGeMatrix3d& transform) { m_outputTransform = transform; }
  // Where drawing is clipped, in view coordinates; empty: not clipped.
  const OdGeExtents3d& GetClipBox() const { return m_clipBox; }
  void SetClipBox(const OdGeExtents3d& box) { m_clipBox = box; }
  unsigned char& Flags() { return m_flags; }
  unsigned char GetFlags() const { return m_flags; }
  // Taken from the drawing's graphics model (whether it has one).
  bool& ModelFlag() { return m_modelFlag; }
  // Whether a view from a viewport is drawn in perspective (the preview
  // clears it; this library draws plan views only).
  bool& PerspectiveFlag() { return m_perspective; }
  // The transform from drawing points to view coordinates (the centre at
  // the origin).
  OdGeMatrix3d WorldToView() const;

private:
  OdDbDatabase* m_database = nullptr;
  unsigned int m_background = 0;
  OdGePoint3d m_center;
  double m_fieldWidth = 1, m_fieldHeight = 1;
  unsigned int m_outputWidth = 0, m_outputHeight = 0;
  OdGeMatrix3d m_viewTransform;
  OdGeMatrix3d m_outputTransform;
  OdGeExtents3d m_clipBox;
  unsigned char m_flags = 0;
  bool m_modelFlag = false;
  bool m_perspective = false;
};
