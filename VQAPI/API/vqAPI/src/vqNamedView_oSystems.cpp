// The coordinate system a named view keeps: the record's UCS association,
// written to the file with the view.
#include "vqNamedView_o.h"
#include "vqCustomCoordinateSystemManager_o.h"
#include "vqCustomCoordinateSystem_o.h"
#include "vqDocument_o.h"
#include <OdDbUCSTableRecord.h>
#include <OdError.h>

// A view with no associated system answers 1 at once, without an undo record. Otherwise the record
// is closed after the check and reopened for write.
int vqNamedView_o::RemoveCustomCoordinateSystem()
{
  auto* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  if (!doc)
    return 0;
  try {
    OdDbViewTableRecordPtr record = getObjectPtr(false, false);
    if (record.isNull())
      return 0;
    if (!record->isUcsAssociatedToView())
      return 1;
    record.release();
    doc->StartUndoRecord(CJxString(L"RemoveCustomCoordinateSystem"));
    record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    record->disassociateUcsFromView();
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Success with a null result means that the view keeps no system. Otherwise the sources are tried
// in order: a live named record, then an orthographic default, then the origin and axes stored in
// the view itself.
int vqNamedView_o::GetCustomCoordinateSystem(vqCustomCoordinateSystem** out)
{
  if (!out)
    return 0;
  *out = nullptr;
  auto* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  OdDbViewTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  if (!record->isUcsAssociatedToView())
    return 1;
  if (!doc)
    return 0;
  const OdDbObjectId named = record->ucsName();
  if (!named.isNull()) {
    // A named record erased since is read as the system it was.
    if (!named.isErased()) {
      OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::cast(named.openObject().get());
      if (ucs.isNull())
        return 0;
      *out = vqDocument_o::getVqObject<vqCustomCoordinateSystem_o>(named, doc);
      return *out != nullptr;
    }
  }
  OdDb::OrthographicView view = OdDb::kNonOrthoView;
  // The null test matters: a view whose named record was erased must skip this branch and be read
  // from its stored origin and axes.
  if (named.isNull() && record->isUcsOrthographic(view)) {
    vqCustomCoordinateSystemManager* manager = nullptr;
    if (!doc->GetCustomCoordinateSystemManager(&manager) || !manager)
      return 0;
    // The orthographic view's number is used directly as the default system's number, and
    // SetCustomCoordinateSystem casts the other way, so the values of the two enumerations must
    // stay in step.
    manager->GetDefaultCustomCoordinateSystem(vqDefaultCustomCoordinateSystem_e(view), out);
    return 1;
  }
  OdGePoint3d origin;
  OdGeVector3d x, y;
  record->getUcs(origin, x, y);
  // This record is filled from the view but added to no database, so the wrapper gets a system
  // without an object id.
  OdDbUCSTableRecordPtr own = OdDbUCSTableRecord::createObject();
  own->setOrigin(origin);
  own->setXAxis(x);
  own->setYAxis(y);
  *out = new vqCustomCoordinateSystem_o(doc, own, vqCustomCoordinateSystemObjectType_Named);
  return 1;
}

// Takes a system in one of three forms: a stored record by its id, a default one by its number, or
// a loose one by origin and axes. Which form applies is settled and checked before the undo record
// starts, so a refused system changes nothing.
int vqNamedView_o::SetCustomCoordinateSystem(vqCustomCoordinateSystem* ucs)
{
  auto* system = dynamic_cast<vqCustomCoordinateSystem_o*>(ucs);
  auto* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  if (!system || !doc)
    return 0;
  // A system of another drawing names nothing here.
  vqDocument_o* theirs = system->GetvqDoc();
  if (theirs && !doc->IsSame(theirs))
    return 0;
  try {
    if (getObjectPtr(false, false).isNull())
      return 0;
    const OdDbObjectId id = system->GetObjectId();
    bool isDefault = false;
    vqDefaultCustomCoordinateSystem_e which = vqDefaultCustomCoordinateSystem_e(0);
    OdGePoint3d origin;
    OdGeVector3d x, y;
    if (!id.isNull()) {
      // A stored system must be live, be a UCS record and lie in the same database as the view,
      // since the view will refer to it by id.
      if (id.isErased() || OdDbUCSTableRecord::cast(id.openObject().get()).isNull() || id.database() != GetObjectId().database())
        return 0;
    } else if (!(system->GetDefaultCustomCoordinateSystemFlag(&isDefault, &which) && isDefault && which != 0)) {
      // The flag may have come back true with number 0, which is not taken as a default. Clearing
      // it makes the choice below use the origin and axes read here.
      isDefault = false;
      if (system->GetOrigin(&origin.x, &origin.y, &origin.z) != 1 || system->GetXAxisDirection(&x.x, &x.y, &x.z) != 1 ||
          system->GetYAxisDirection(&y.x, &y.y, &y.z) != 1)
        return 0;
      // Axes that span no plane make no system.
      if (x.isZeroLength() || y.isZeroLength() || x.isParallelTo(y))
        return 0;
    }
    doc->StartUndoRecord(CJxString(L"SetCustomCoordinateSystem"));
    OdDbViewTableRecordPtr record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    if (!id.isNull())
      record->setUcs(id);
    else if (isDefault)
      record->setUcs(OdDb::OrthographicView(which), nullptr);
    else
      record->setUcs(origin, x, y);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
