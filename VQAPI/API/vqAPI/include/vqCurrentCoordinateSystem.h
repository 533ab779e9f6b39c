#pragma once
// vqCurrentCoordinateSystem: the current coordinate system of a document's
// drawing as the coordinate-system objects read and make it. The space is
// the model while TILEMODE is on, else the current sheet; the active
// viewport is the model's "*Active" configuration or the sheet's own
// viewport. The drawing's variables of the space (UCSORG, UCSXDIR,
// UCSYDIR, UCSNAME, UCSORTHOVIEW or their paper-space forms) always hold
// the current system; in per-viewport mode (UCSVP 1) the active viewport keeps it too.
#include <OdDb.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <OdGeVector3d.h>

class CJxDatabase;
class vqDocument_o;

namespace vqCurrentCoordinateSystem {

struct Axes {
  OdGePoint3d origin;
  OdGeVector3d x, y;
};

// Whether the model is the space: TILEMODE on, or a sheet's viewport
// worked in (CVPORT above 1).
bool IsModelSpace(CJxDatabase* db);
// Whether each viewport keeps its own system (UCSVP 1).
bool IsPerViewport(CJxDatabase* db);
// The active viewport: the "*Active" record or the sheet's viewport; null
// when the drawing has none.
OdDbObjectId ActiveViewportId(CJxDatabase* db);
// The current origin and axes of the space.
Axes Current(CJxDatabase* db);
// The named record the space's system is (null when unnamed).
OdDbObjectId CurrentName(CJxDatabase* db);
// The orthographic kind the active viewport keeps in per-viewport mode (0
// when none, outside that mode too).
OdDb::OrthographicView CurrentOrthographic(CJxDatabase* db);
// The row of an orthographic kind (1 to 6; another value takes Top).
Axes Orthographic(int view);

// Makes a system current within an undo record the caller started: the
// space's variables, with the orthographic kind (UCSORTHOVIEW; 0 outside 1
// to 6), and the active viewport as below; a kit error passes to the caller.
void Apply(CJxDatabase* db, Axes const& axes, OdDbObjectId const& name, int view);
// Makes a system current: by origin and axes, by a named record, by an
// orthographic kind. Each starts the document's undo record first; a kit
// error passes to the caller.
void SetByAxes(vqDocument_o* doc, OdGePoint3d const& origin, OdGeVector3d const& x, OdGeVector3d const& y);
void SetByRecord(vqDocument_o* doc, OdDbObjectId const& ucs);
void SetByOrthographic(vqDocument_o* doc, int view);

// Pushes the current system on the drawing's history of previous ones.
bool SaveCurrent(CJxDatabase* db);
// The newest previous system without removing it: its record (null when
// unnamed), orthographic kind and origin and axes.
bool Previous(CJxDatabase* db, Axes& axes, OdDbObjectId& ucs, OdDb::OrthographicView& view);

// Axes fit for the variables: X normalised, Y made orthogonal to X in their
// plane and normalised; false when either is zero or they are parallel.
bool Orthonormal(OdGeVector3d& x, OdGeVector3d& y);

} // namespace vqCurrentCoordinateSystem
