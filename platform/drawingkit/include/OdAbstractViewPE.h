#pragma once
// The view protocol over the kit's views: viewport configurations and
// named views (OdDbAbstractViewTableRecord) and paper-space viewports
// (OdDbViewport). A view looks at its target along its direction (the
// direction points from the target to the eye), turned by its twist; its
// centre, width and height are eye coordinates, in the plane through the
// target.
#include "OdDb.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"

class OdRxObject;
class OdDbDatabase;

class ODKIT_API OdAbstractViewPE {
public:
  // Whether the object is a view of the protocol.
  static bool isView(const OdRxObject* view);
  // Copies the view of the source (target, direction, twist, centre,
  // height, width, lens, clipping, view and render modes) into the
  // destination (open for write); false when either is no view.
  static bool setView(OdRxObject* destination, const OdRxObject* source);
  // World to eye coordinates of the view: the target to the origin, the
  // direction to +z; x and y turned by the twist. Identity for no view.
  static OdGeMatrix3d worldToEye(const OdRxObject* view);
  // Fits the view to the box (eye coordinates; null: the extents of the
  // drawing's model space) enlarged by the factor; a viewport keeps its
  // shape, a named view takes the box's. False for no view, an empty box
  // or a factor not above 0.
  static bool zoomExtents(OdRxObject* view, const OdGeExtents3d* eyeBox, double factor);
  // The orthographic coordinate system of the kind (top to right) as the
  // view's; false for no view or kind 0.
  static bool setUcs(OdRxObject* view, OdDb::OrthographicView kind, OdDbDatabase* database);
  // The axes of an orthographic coordinate system; false for kind 0 or
  // one out of range.
  static bool orthographicAxes(OdDb::OrthographicView kind, OdGeVector3d& xAxis, OdGeVector3d& yAxis);
};
