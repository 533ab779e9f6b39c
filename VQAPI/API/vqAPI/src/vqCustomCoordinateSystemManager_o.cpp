// The coordinate-system manager of a document: the special systems, the
// named records and the moves of the current system.
#include "vqCustomCoordinateSystemManager_o.h"
#include "vqCurrentCoordinateSystem.h"
#include "vqCustomCoordinateSystem_o.h"
#include "vqEntityReactor.h"
#include "vqDocument_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <CJxString.h>
#include <OdDbUCSTable.h>
#include <OdDbUCSTableRecord.h>
#include <OdDbSymbolTableIterator.h>
#include <OdError.h>
#include <vqMathPoint.h>

namespace ucs = vqCurrentCoordinateSystem;

// A null document leaves the manager without a parent: document() then gives null, and the calls
// that need a database return 0.
vqCustomCoordinateSystemManager_o::vqCustomCoordinateSystemManager_o(vqDocument_o* document)
{
  setVqType(vqCustomCoordinateSystemManagerType);
  if (document)
    setVqParent(document);
}

// Null when there is no parent or the parent is not a document, so callers test the result before
// asking for the database.
vqDocument_o* vqCustomCoordinateSystemManager_o::document() const
{
  return dynamic_cast<vqDocument_o*>(getVqParent());
}

// Builds the system on the first request, stores it in the caller's slot and hands the same object
// out from then on. Its record is created in memory and not added to the UCS table, so asking for
// a special system does not change the drawing.
vqCustomCoordinateSystem_o* vqCustomCoordinateSystemManager_o::special(vqCustomCoordinateSystem_o*& slot, int kind,
                                                                       int flag)
{
  // The special systems are this manager's children and go with it.
  if (!slot) {
    slot = new vqCustomCoordinateSystem_o(this, OdDbUCSTableRecord::createObject(),
                                          vqCustomCoordinateSystemObjectType(kind));
    // Set only when the object is created, so a slot must be asked for with the same flag each
    // time; the orthographic array ensures this by having one slot for each flag.
    slot->SetDefaultFlag(vqDefaultCustomCoordinateSystem_e(flag));
  }
  return slot;
}

// Compares the parents and not the managers themselves, so two manager objects of one document
// count as the same.
int vqCustomCoordinateSystemManager_o::IsSame(vqCustomCoordinateSystemManager* other)
{
  return other && other->getVqParent() == getVqParent();
}

int vqCustomCoordinateSystemManager_o::GetWorldCustomCoordinateSystem(vqCustomCoordinateSystem** out)
{
  if (!out)
    return 0;
  *out = special(m_world, vqCustomCoordinateSystemObjectType_World);
  return 1;
}

int vqCustomCoordinateSystemManager_o::GetPreviousCustomCoordinateSystem(vqCustomCoordinateSystem** out)
{
  if (!out)
    return 0;
  *out = special(m_previous, vqCustomCoordinateSystemObjectType_Previous);
  return 1;
}

int vqCustomCoordinateSystemManager_o::GetActiveCustomCoordinateSystem(vqCustomCoordinateSystem** out)
{
  if (!out)
    return 0;
  *out = special(m_active, vqCustomCoordinateSystemObjectType_Active);
  return 1;
}

int vqCustomCoordinateSystemManager_o::GetDefaultCustomCoordinateSystem(vqDefaultCustomCoordinateSystem_e which,
                                                                        vqCustomCoordinateSystem** out)
{
  if (!out)
    return 0;
  *out = nullptr;
  // The six flags 1 to 6 map to slots 0 to 5: flag 6 uses m_orthographic[5]. Anything else would
  // index outside the array, so it is refused with *out already null.
  if (which < 1 || which > 6)
    return 0;
  *out = special(m_orthographic[which - 1], vqCustomCoordinateSystemObjectType_Default, which);
  return 1;
}

// Each name is a QString allocated here, which the caller must delete.
int vqCustomCoordinateSystemManager_o::GetNamedCustomCoordinateSystemList(QList<QString*>* names)
{
  vqDocument_o* doc = document();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!names || !db)
    return 0;
  // Drops the old pointers without deleting their strings. The list is emptied before the table is
  // opened, so after a later failure it holds nothing or only the names read so far.
  names->clear();
  try {
    OdDbUCSTablePtr table = OdDbUCSTable::cast(db->getUCSTableId().openObject().get());
    if (table.isNull())
      return 0;
    // Starts at the beginning of the table and skips erased records, so a system removed earlier
    // is not listed.
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step()) {
      OdDbSymbolTableRecordPtr record = it->getRecord();
      if (!record.isNull())
        names->append(new QString(vqUtility::ConvertOdStringToQString(record->getName())));
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqCustomCoordinateSystemManager_o::GetNamedCustomCoordinateSystem(QString const& name,
                                                                      vqCustomCoordinateSystem** out)
{
  if (!out)
    return 0;
  *out = nullptr;
  vqDocument_o* doc = document();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    OdDbUCSTablePtr table = OdDbUCSTable::cast(db->getUCSTableId().openObject().get());
    if (table.isNull())
      return 0;
    const OdDbObjectId id = table->getAt(vqUtility::ConvertQStringToOdString(name));
    // Only the id is needed from here on, so the table is closed before the object for the record
    // is fetched.
    table.release();
    if (id.isNull())
      return 0;
    *out = vqDocument_o::getVqObject<vqCustomCoordinateSystem_o>(id, doc);
    return *out != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

// Refusals are decided in order: no such record, a dependent one, one still referred to, one that
// is current. Only after these is the record opened for write and erased, and *removed turns true
// only once the erase succeeds.
int vqCustomCoordinateSystemManager_o::RemoveCustomCoordinateSystem(QString const& name, bool* removed)
{
  if (!removed)
    return 0;
  *removed = false;
  vqDocument_o* doc = document();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    OdDbUCSTablePtr table = OdDbUCSTable::cast(db->getUCSTableId().openObject().get());
    if (table.isNull())
      return 0;
    const OdDbObjectId id = table->getAt(vqUtility::ConvertQStringToOdString(name));
    table.release();
    // An unknown name gives a null id, which opens as a null object, so the test below covers a
    // missing record too. A dependent record comes from an external reference and cannot be erased
    // here.
    OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(id.openObject().get());
    if (record.isNull() || record->isDependent())
      return 0;
    record.release();
    // A record the drawing still refers to stays.
    OdDbObjectIdArray ids;
    ids.append(id);
    // purge() erases nothing: it takes out of the array the ids that are still referenced. An
    // empty array therefore means the record is in use. The current system's ids in the header are
    // compared separately.
    db->purge(ids);
    if (ids.isEmpty() || id == db->getUCSNAME() || id == db->getPUCSNAME())
      return 0;
    // Started after the checks, so a removal they refuse adds no undo step.
    doc->StartUndoRecord(CJxString());
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (object.isNull() || object->erase(true) != eOk)
      return 0;
    vqEntityReactor::ReleaseBound(object.get());
    *removed = true;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Stores the current axes under a new name. *result starts as an error and changes only for a name
// already in the table or for complete success, so the other early returns need not set it.
int vqCustomCoordinateSystemManager_o::SaveActiveViewAs(QString const& name, vqCustomCoordinateSystem** out,
                                                        vqCreateObjectResult_e* result)
{
  if (!out || !result)
    return 0;
  *out = nullptr;
  *result = vqCreateObjectResult_Error;
  vqDocument_o* doc = document();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    const OdString recordName = vqUtility::ConvertQStringToOdString(name);
    OdDbUCSTablePtr table = OdDbUCSTable::cast(db->getUCSTableId().openObject().get());
    if (table.isNull())
      return 0;
    if (table->has(recordName)) {
      *result = vqCreateObjectResult_AlreadyExists;
      return 0;
    }
    table.release();
    // Trimming serves the test alone: a name of nothing but blanks is refused, while recordName
    // keeps the text as it was passed.
    if (name.trimmed().isEmpty())
      return 0;
    // The model's system, whichever space is shown and in per-viewport
    // mode too.
    OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::createObject();
    record->setName(recordName);
    record->setOrigin(db->getUCSORG());
    record->setXAxis(db->getUCSXDIR());
    record->setYAxis(db->getUCSYDIR());
    doc->StartUndoRecord(CJxString());
    // The table was opened for read above and closed again; adding a record needs it open for
    // write.
    table = OdDbUCSTable::cast(db->getUCSTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull())
      return 0;
    // Adding makes the record part of the database and yields its id. Both table and record are
    // closed before the object for that id is fetched.
    const OdDbObjectId id = table->add(record.get());
    table.release();
    record.release();
    *out = vqDocument_o::getVqObject<vqCustomCoordinateSystem_o>(id, doc);
    if (!*out)
      return 0;
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Turns on UCSVP, which lets a viewport keep its own system. When per-viewport mode is already on,
// nothing is set and no undo step starts, yet the call succeeds; the current system has been saved
// by then in either case.
int vqCustomCoordinateSystemManager_o::AlignActiveCustomCoordinateSystemByView()
{
  vqDocument_o* doc = document();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db || !ucs::SaveCurrent(db))
    return 0;
  try {
    if (ucs::IsPerViewport(db))
      return 1;
    doc->StartUndoRecord(CJxString());
    db->setSysVar(L"UCSVP", OdResBuf::newRb(5003, 1).get());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// The common last step of the moves by origin, Z axis, three points and entity. Callers may pass
// axes of any length. Orthonormal works on copies, which are what SetByAxes receives, and its
// refusal comes before SaveCurrent, so bad axes leave the saved state as it was.
bool vqCustomCoordinateSystemManager_o::SetUCS(OdGePoint3d const& origin, OdGeVector3d const& x,
                                               OdGeVector3d const& y)
{
  vqDocument_o* doc = document();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  OdGeVector3d ax = x, ay = y;
  if (!db || !ucs::Orthonormal(ax, ay))
    return false;
  try {
    // Must come before SetByAxes, while the system being left is still the current one.
    if (!ucs::SaveCurrent(db))
      return false;
    ucs::SetByAxes(doc, origin, ax, ay);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

int vqCustomCoordinateSystemManager_o::SetActiveCustomCoordinateSystemOrigin(double x, double y, double z)
{
  vqDocument_o* doc = document();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  // Only the origin moves: the current X and Y go back in unchanged.
  const ucs::Axes current = ucs::Current(db);
  return SetUCS(OdGePoint3d(x, y, z), current.x, current.y);
}

int vqCustomCoordinateSystemManager_o::AlignActiveCustomCoordinateSystemZAxis(double ox, double oy, double oz,
                                                                               double px, double py, double pz)
{
  const OdGePoint3d origin(ox, oy, oz);
  OdGeVector3d z = OdGePoint3d(px, py, pz) - origin;
  if (z.isZeroLength())
    return 0;
  z.normalize();
  // Z alone leaves the turn about it open, so any perpendicular serves as X. Z cross X then
  // completes a right-handed system: Z (0,0,1) with X (1,0,0) gives Y (0,1,0).
  const OdGeVector3d x = z.perpVector();
  return SetUCS(origin, x, z.crossProduct(x));
}

// The third point only tells which side of X the Y axis lies on and need not be at a right angle.
// With (0,0,0), (2,0,0) and (1,3,0) the normal is (0,0,6) and Y becomes (0,12,0), made a unit
// vector later.
int vqCustomCoordinateSystemManager_o::AlignActiveCustomCoordinateSystemXYPlane(vqMathPoint* origin,
                                                                                 vqMathPoint* onX, vqMathPoint* onY)
{
  if (!origin || !onX || !onY)
    return 0;
  OdGePoint3d p[3];
  vqMathPoint* points[3] = {origin, onX, onY};
  for (int i = 0; i < 3; ++i)
    if (!points[i]->GetPosition(&p[i].x, &p[i].y, &p[i].z))
      return 0;
  if (p[1].isEqualTo(p[2]))
    return 0;
  const OdGeVector3d u = p[1] - p[0], v = p[2] - p[0];
  const OdGeVector3d normal = u.crossProduct(v);
  // Zero when the three points lie on one line or when either of the others coincides with the
  // origin: no plane is defined.
  if (normal.isZeroLength())
    return 0;
  return SetUCS(p[0], u, normal.crossProduct(u));
}
