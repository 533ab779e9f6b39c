// The current coordinate system of a drawing, read and made current.
#include "vqCurrentCoordinateSystem.h"
#include "vqDocument_o.h"
#include <CJxDatabase.h>
#include <CJxString.h>
#include <CJxVQAPIManager.h>
#include <OdDbLayout.h>
#include <OdDbUCSTableRecord.h>
#include <OdDbViewport.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdGeMatrix3d.h>
#include <OdResBuf.h>

namespace vqCurrentCoordinateSystem {

namespace {

// The orthographic rows: X and Y axes of Top to Right.
const double kRows[6][6] = {
  {1, 0, 0, 0, 1, 0},  {-1, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 1},
  {-1, 0, 0, 0, 0, 1}, {0, -1, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1},
};

// The active viewport keeps the system in per-viewport mode. The model's
// active viewport record keeps it in any mode, so that which orthographic
// system is current (the variables do not tell) is known; outside
// per-viewport mode nothing restores a viewport's system from it.
void setViewport(CJxDatabase* db, Axes const& axes, OdDbObjectId const& name, int view)
{
  // Working inside a sheet's viewport counts as model space, but TILEMODE is off there, so outside
  // per-viewport mode no viewport is touched in that case.
  if (!IsPerViewport(db) && !(IsModelSpace(db) && db->getTILEMODE()))
    return;
  OdDbObjectPtr object;
  const OdDbObjectId id = ActiveViewportId(db);
  if (id.isNull() || id.openObject(object, OdDb::kForWrite) != eOk || object.isNull())
    return;
  // The active viewport is a table record in model space and an entity on a sheet, hence the two
  // casts.
  if (OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(object.get()).get()) {
    record->setUcs(axes.origin, axes.x, axes.y);
    record->setUcsName(name);
    record->setOrthographicUcs(OdDb::OrthographicView(view));
  } else if (OdDbViewport* port = OdDbViewport::cast(object.get()).get()) {
    port->setUcs(axes.origin, axes.x, axes.y);
  }
}

// The variables of the space hold the system, with its orthographic kind
// (0 outside 1 to 6).
void setSpace(CJxDatabase* db, Axes const& axes, OdDbObjectId const& name, int view)
{
  const OdInt16 kind = OdInt16(view >= OdDb::kTopView && view <= OdDb::kRightView ? view : OdDb::kNonOrthoView);
  // Model and paper space keep separate sets of variables. The choice is made by the same test as
  // in Current and CurrentName, so what is written here is what they read back.
  if (IsModelSpace(db)) {
    odDbSetUCSORG(db, axes.origin, true);
    odDbSetUCSXDIR(db, axes.x, true);
    odDbSetUCSYDIR(db, axes.y, true);
    odDbSetUCSNAME(db, name, true);
    odDbSetUCSORTHOVIEW(db, kind, true);
  } else {
    odDbSetPUCSORG(db, axes.origin, true);
    odDbSetPUCSXDIR(db, axes.x, true);
    odDbSetPUCSYDIR(db, axes.y, true);
    odDbSetPUCSNAME(db, name, true);
    odDbSetPUCSORTHOVIEW(db, kind, true);
  }
}

// The way in for the SetBy functions: it starts an undo record before the first change. Apply
// starts none, so its direct callers look after undo themselves.
void set(vqDocument_o* doc, Axes const& axes, OdDbObjectId const& name, int view)
{
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return;
  doc->StartUndoRecord(CJxString());
  Apply(db, axes, name, view);
}

} // namespace

// Writes both places that hold the system. CurrentOrthographic compares them, so changing only the
// variables would make an orthographic system read as an ordinary one. The database must not be
// null; set checks that beforehand.
void Apply(CJxDatabase* db, Axes const& axes, OdDbObjectId const& name, int view)
{
  setSpace(db, axes, name, view);
  setViewport(db, axes, name, view);
}

bool IsModelSpace(CJxDatabase* db)
{
  if (!db)
    return false;
  if (db->getTILEMODE())
    return true;
  // Working inside one of a sheet's viewports is working in the model.
  OdResBufPtr viewport = db->getSysVar(L"CVPORT");
  // CVPORT is 1 on the sheet itself and 2 or more inside one of its viewports.
  return !viewport.isNull() && viewport->getInt16() > 1;
}

bool IsPerViewport(CJxDatabase* db)
{
  if (!db)
    return false;
  OdResBufPtr value = db->getSysVar(L"UCSVP");
  // A variable that cannot be read counts as per-viewport mode being off.
  return !value.isNull() && value->getInt16() == 1;
}

// Gives a null id when there is no database or the table or layout cannot be opened; setViewport
// then leaves the viewport alone.
OdDbObjectId ActiveViewportId(CJxDatabase* db)
{
  if (!db)
    return OdDbObjectId();
  if (IsModelSpace(db)) {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    return table.isNull() ? OdDbObjectId() : table->getAt(L"*Active");
  }
  OdDbLayoutPtr layout = OdDbLayout::cast(db->currentLayoutId().openObject().get());
  return layout.isNull() ? OdDbObjectId() : layout->activeViewportId();
}

Axes Current(CJxDatabase* db)
{
  Axes axes;
  if (!db)
    return axes;
  if (IsModelSpace(db)) {
    axes.origin = db->getUCSORG();
    axes.x = db->getUCSXDIR();
    axes.y = db->getUCSYDIR();
  } else {
    axes.origin = db->getPUCSORG();
    axes.x = db->getPUCSXDIR();
    axes.y = db->getPUCSYDIR();
  }
  return axes;
}

OdDbObjectId CurrentName(CJxDatabase* db)
{
  if (!db)
    return OdDbObjectId();
  return IsModelSpace(db) ? db->getUCSNAME() : db->getPUCSNAME();
}

OdDb::OrthographicView CurrentOrthographic(CJxDatabase* db)
{
  if (!db)
    return OdDb::kNonOrthoView;
  OdDbViewportTableRecordPtr record =
    OdDbViewportTableRecord::cast(ActiveViewportId(db).openObject().get());
  if (record.isNull())
    return OdDb::kNonOrthoView;
  // Outside per-viewport mode the record's kind holds while the current
  // system is still the one it was set with.
  if (!IsPerViewport(db)) {
    // Suppose Front was set and the variables have since been turned to other axes: the record
    // still says Front, but its axes no longer match, so the answer is kNonOrthoView. A named
    // system is never reported as orthographic here either.
    OdGePoint3d origin;
    OdGeVector3d x, y;
    record->getUcs(origin, x, y);
    const Axes now = Current(db);
    if (!origin.isEqualTo(now.origin) || !x.isEqualTo(now.x) || !y.isEqualTo(now.y) || !CurrentName(db).isNull())
      return OdDb::kNonOrthoView;
  }
  return record->orthographicUcs();
}

Axes Orthographic(int view)
{
  // Views count from 1, rows from 0: view 3 reads row 2, giving X (1,0,0) and Y (0,0,1). Anything
  // outside 1 to 6 falls back to Top, and SetByOrthographic stores kind 1 for it, so axes and kind
  // agree.
  const double* row = kRows[view >= 1 && view <= 6 ? view - 1 : 0];
  Axes axes;
  axes.x = OdGeVector3d(row[0], row[1], row[2]);
  axes.y = OdGeVector3d(row[3], row[4], row[5]);
  return axes;
}

// The axes are stored as given, neither normalized nor squared. The null name and view 0 mark the
// system as unnamed and not orthographic.
void SetByAxes(vqDocument_o* doc, OdGePoint3d const& origin, OdGeVector3d const& x, OdGeVector3d const& y)
{
  set(doc, Axes{origin, x, y}, OdDbObjectId(), 0);
}

void SetByRecord(vqDocument_o* doc, OdDbObjectId const& ucs)
{
  OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(ucs.openObject().get());
  if (record.isNull())
    return;
  const Axes axes{record->origin(), record->xAxis(), record->yAxis()};
  // The axes are already copied, so the record is let go before the undo record starts and the
  // database is written.
  record.release();
  set(doc, axes, ucs, 0);
}

void SetByOrthographic(vqDocument_o* doc, int view)
{
  set(doc, Orthographic(view), OdDbObjectId(), view >= 1 && view <= 6 ? view : 1);
}

bool SaveCurrent(CJxDatabase* db)
{
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  return db && helper && helper->SaveCurrentUCS(CJxDatabasePtr(db));
}

// Only fetches the earlier system; making it current is left to the caller. The axes are filled in
// only on success.
bool Previous(CJxDatabase* db, Axes& axes, OdDbObjectId& ucs, OdDb::OrthographicView& view)
{
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  OdGeMatrix3d matrix;
  if (!db || !helper || !helper->GetPreviousUCS(CJxDatabasePtr(db), matrix, ucs, view))
    return false;
  axes.origin = matrix.getCsOrigin();
  axes.x = matrix.getCsXAxis();
  axes.y = matrix.getCsYAxis();
  return true;
}

// Keeps the direction of x and turns y within their common plane until it is square to x. With x
// (2,0,0) and y (1,1,0), z is (0,0,2) and the results are (1,0,0) and (0,1,0). Zero or parallel
// vectors give false and stay unchanged.
bool Orthonormal(OdGeVector3d& x, OdGeVector3d& y)
{
  const OdGeVector3d z = x.crossProduct(y);
  if (x.isZeroLength() || y.isZeroLength() || z.isZeroLength())
    return false;
  x.normalize();
  y = z.crossProduct(x);
  y.normalize();
  return true;
}

} // namespace vqCurrentCoordinateSystem
