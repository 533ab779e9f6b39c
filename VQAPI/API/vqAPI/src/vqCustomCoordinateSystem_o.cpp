// A coordinate system of a document: a named record, or a special system
// read from the document's state at every call.
#include "vqCustomCoordinateSystem_o.h"
#include "vqCurrentCoordinateSystem.h"
#include "vqCustomCoordinateSystemManager_o.h"
#include "vqDictionary_o.h"
#include <OdDbUCSTable.h>
#include <QCoreApplication>

namespace ucs = vqCurrentCoordinateSystem;

// For a record known by its id, which is the form of a named system.
vqCustomCoordinateSystem_o::vqCustomCoordinateSystem_o(vqObject* parent, OdDbObjectId const& id,
                                                       vqCustomCoordinateSystemObjectType kind)
  : vqDbObjectImpl(parent, id)
  , m_objectType(kind)
{
  setVqType(vqCustomCoordinateSystemType);
}

// For a record that exists only in memory, as the manager makes for its special systems.
vqCustomCoordinateSystem_o::vqCustomCoordinateSystem_o(vqObject* parent, OdDbUCSTableRecordPtr const& record,
                                                       vqCustomCoordinateSystemObjectType kind)
  : vqDbObjectImpl(parent, OdDbObjectPtr(record.get()))
  , m_objectType(kind)
{
  setVqType(vqCustomCoordinateSystemType);
}

// A system hangs either directly under the document or under the manager, whose own parent is the
// document. Both ways are tried; null means neither leads to one.
vqDocument_o* vqCustomCoordinateSystem_o::GetvqDoc()
{
  if (vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent()))
    return doc;
  if (vqCustomCoordinateSystemManager_o* manager = dynamic_cast<vqCustomCoordinateSystemManager_o*>(getVqParent()))
    return dynamic_cast<vqDocument_o*>(manager->getVqParent());
  return nullptr;
}

// The result can be null when the record cannot be opened, so the callers here test it before use.
OdDbUCSTableRecordPtr vqCustomCoordinateSystem_o::GetUCS(bool forWrite)
{
  return getObjectPtr(forWrite, false);
}

// Views count from 1 and the table from 0, so view 3 gives *FRONT*; outside 1 to 6 the result is a
// null string. The context and the note passed to translate() are part of the lookup key, and
// changing either loses the existing translations.
QString vqCustomCoordinateSystem_o::OrthographicName(int view)
{
  static const char* const names[] = {"*TOP*", "*BOTTOM*", "*FRONT*", "*BACK*", "*LEFT*", "*RIGHT*"};
  if (view < 1 || view > 6)
    return QString();
  return QCoreApplication::translate("vqCustomCoordinateSystem_o", names[view - 1],
                                     "Specifies an ortho view. Should be upper case and framed by *.", -1);
}

int vqCustomCoordinateSystem_o::IsSame(vqCustomCoordinateSystem* other)
{
  vqCustomCoordinateSystem_o* theirs = dynamic_cast<vqCustomCoordinateSystem_o*>(other);
  if (!theirs)
    return 0;
  // The documents are compared before the ids because special systems have no id to tell them
  // apart: those of two drawings would otherwise look equal.
  vqDocument_o* mine = GetvqDoc();
  vqDocument_o* their = theirs->GetvqDoc();
  if (!mine || !their || !mine->IsSame(their))
    return 0;
  // Special systems hold no record of the drawing: of one document, they
  // are all the same; a named one is never a special one.
  return GetObjectId() == theirs->GetObjectId();
}

int vqCustomCoordinateSystem_o::GetName(QString* name)
{
  if (!name)
    return 0;
  switch (m_objectType) {
  case vqCustomCoordinateSystemObjectType_Named: {
    OdDbUCSTableRecordPtr record = GetUCS(false);
    if (record.isNull())
      return 0;
    *name = vqUtility::ConvertOdStringToQString(record->getName());
    return 1;
  }
  case vqCustomCoordinateSystemObjectType_World: *name = QStringLiteral("World"); return 1;
  case vqCustomCoordinateSystemObjectType_Previous: *name = QStringLiteral("Previous"); return 1;
  case vqCustomCoordinateSystemObjectType_Default:
    if (m_defaultFlag >= 1 && m_defaultFlag <= 6)
      *name = OrthographicName(m_defaultFlag);
    return 1;
  case vqCustomCoordinateSystemObjectType_Active: {
    CJxDatabase* db = GetJxDatabase();
    if (!db)
      return 0;
    // The orthographic kind is tried before the record, so an orthographic current system reports
    // its view name even if a name is set as well.
    const int view = ucs::CurrentOrthographic(db);
    if (view >= 1 && view <= 6) {
      *name = OrthographicName(view);
      return 1;
    }
    // An unnamed current system has no name.
    OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(ucs::CurrentName(db).openObject().get());
    if (record.isNull())
      return 0;
    *name = vqUtility::ConvertOdStringToQString(record->getName());
    return 1;
  }
  }
  return 0;
}

// *which is written only when *isDefault turns true; otherwise the caller's value stays, so the
// flag must be tested first.
int vqCustomCoordinateSystem_o::GetDefaultCustomCoordinateSystemFlag(bool* isDefault,
                                                                     vqDefaultCustomCoordinateSystem_e* which)
{
  if (!isDefault || !which)
    return 0;
  switch (m_objectType) {
  case vqCustomCoordinateSystemObjectType_Previous: {
    ucs::Axes axes;
    OdDbObjectId id;
    OdDb::OrthographicView view = OdDb::kNonOrthoView;
    // Only the view matters here; the axes and the id are filled because Previous() returns all
    // three together.
    if (!ucs::Previous(GetJxDatabase(), axes, id, view))
      return 0;
    *isDefault = view != OdDb::kNonOrthoView;
    if (*isDefault)
      *which = vqDefaultCustomCoordinateSystem_e(view);
    return 1;
  }
  case vqCustomCoordinateSystemObjectType_Active: {
    CJxDatabase* db = GetJxDatabase();
    if (!db)
      return 0;
    const int view = ucs::CurrentOrthographic(db);
    *isDefault = view != 0;
    // The view number is cast directly, so the two enumerations must keep the same numbering from
    // 1 to 6.
    if (*isDefault)
      *which = vqDefaultCustomCoordinateSystem_e(view);
    return 1;
  }
  case vqCustomCoordinateSystemObjectType_Default:
    *isDefault = true;
    *which = m_defaultFlag;
    return 1;
  // Named systems and the world system are never orthographic defaults, and that is a successful
  // answer, not a failure.
  default:
    *isDefault = false;
    return 1;
  }
}

// The one source of geometry for the four getters below. Each call reads the state afresh, so the
// previous and active systems follow the document as it changes. False means the state or record
// could not be read, and the outputs are then not to be used.
bool vqCustomCoordinateSystem_o::axes(OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y)
{
  switch (m_objectType) {
  case vqCustomCoordinateSystemObjectType_Named: {
    OdDbUCSTableRecordPtr record = GetUCS(false);
    if (record.isNull())
      return false;
    origin = record->origin();
    x = record->xAxis();
    y = record->yAxis();
    return true;
  }
  case vqCustomCoordinateSystemObjectType_World:
    origin = OdGePoint3d();
    x = OdGeVector3d(1, 0, 0);
    y = OdGeVector3d(0, 1, 0);
    return true;
  // Three cases in order: an orthographic view takes its standard axes, a named system takes its
  // record's present ones, and the rest keep the axes that Previous() gave. Those also stand in
  // when the named record no longer opens.
  case vqCustomCoordinateSystemObjectType_Previous: {
    ucs::Axes axes;
    OdDbObjectId id;
    OdDb::OrthographicView view = OdDb::kNonOrthoView;
    if (!ucs::Previous(GetJxDatabase(), axes, id, view))
      return false;
    // A previous orthographic or named system is told by its kind or its
    // record: its axes are theirs.
    if (view != OdDb::kNonOrthoView) {
      axes = ucs::Orthographic(view);
    } else if (!id.isNull()) {
      OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(id.openObject().get());
      if (!record.isNull())
        axes = ucs::Axes{record->origin(), record->xAxis(), record->yAxis()};
    }
    origin = axes.origin;
    x = axes.x;
    y = axes.y;
    return true;
  }
  case vqCustomCoordinateSystemObjectType_Default:
    origin = OdGePoint3d();
    if (m_defaultFlag < 1 || m_defaultFlag > 6) {
      // A flag outside 1 to 6 yields zero axes and still succeeds, so a caller may receive a
      // vector without direction.
      x = y = OdGeVector3d(0, 0, 0);
      return true;
    }
    // Only the directions come from the view; the origin of a default system is always the
    // world's.
    x = ucs::Orthographic(m_defaultFlag).x;
    y = ucs::Orthographic(m_defaultFlag).y;
    return true;
  case vqCustomCoordinateSystemObjectType_Active: {
    CJxDatabase* db = GetJxDatabase();
    if (!db)
      return false;
    const ucs::Axes axes = ucs::Current(db);
    origin = axes.origin;
    x = axes.x;
    y = axes.y;
    return true;
  }
  }
  return false;
}

namespace {

// Writes all three outputs or none, so a failed read leaves the caller's values as they were.
int give(bool ok, double const* v, double* x, double* y, double* z)
{
  if (!x || !y || !z || !ok)
    return 0;
  *x = v[0];
  *y = v[1];
  *z = v[2];
  return 1;
}

} // namespace

// The three axis getters follow this same pattern: test the pointers before any reading, fetch the
// whole system, pick one triple and let give() decide on the outcome.
int vqCustomCoordinateSystem_o::GetOrigin(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdGePoint3d o;
  OdGeVector3d ax, ay;
  const bool ok = axes(o, ax, ay);
  const double v[3] = {o.x, o.y, o.z};
  return give(ok, v, x, y, z);
}

int vqCustomCoordinateSystem_o::GetXAxisDirection(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdGePoint3d o;
  OdGeVector3d ax, ay;
  const bool ok = axes(o, ax, ay);
  const double v[3] = {ax.x, ax.y, ax.z};
  return give(ok, v, x, y, z);
}

int vqCustomCoordinateSystem_o::GetYAxisDirection(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdGePoint3d o;
  OdGeVector3d ax, ay;
  const bool ok = axes(o, ax, ay);
  const double v[3] = {ay.x, ay.y, ay.z};
  return give(ok, v, x, y, z);
}

int vqCustomCoordinateSystem_o::GetZAxisDirection(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdGePoint3d o;
  OdGeVector3d ax, ay;
  const bool ok = axes(o, ax, ay);
  // Z is not stored but derived, right-handed, from the other two: (1,0,0) cross (0,1,0) is
  // (0,0,1). Its length is 1 only when X and Y are perpendicular unit vectors.
  const OdGeVector3d az = ax.crossProduct(ay);
  const double v[3] = {az.x, az.y, az.z};
  return give(ok, v, x, y, z);
}

// Only a named system has a record to rename. *result tells an existing name apart from the other
// refusals, which all report an error.
int vqCustomCoordinateSystem_o::Rename(QString const& name, vqCreateObjectResult_e* result)
{
  if (!result)
    return 0;
  *result = vqCreateObjectResult_Error;
  if (m_objectType != vqCustomCoordinateSystemObjectType_Named)
    return 0;
  // Asks for the document as direct parent, without the detour over the manager that GetvqDoc()
  // offers.
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    OdDbUCSTablePtr table = OdDbUCSTable::cast(db->getUCSTableId().openObject().get());
    const OdString newName = vqUtility::ConvertQStringToOdString(name);
    if (table.isNull())
      return 0;
    // The table also holds this record, so renaming it to the name it already has reports
    // AlreadyExists.
    if (table->has(newName)) {
      *result = vqCreateObjectResult_AlreadyExists;
      return 0;
    }
    table.release();
    // Tested before the undo record starts, so a blank name or a record that does not open adds no
    // undo step.
    if (name.trimmed().isEmpty() || GetUCS(false).isNull())
      return 0;
    doc->StartUndoRecord(CJxString());
    OdDbUCSTableRecordPtr record = GetUCS(true);
    if (record.isNull())
      return 0;
    record->setName(newName);
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}

// Makes this the current system, saving the one being left beforehand. The active system cannot be
// activated, since it already is the current one, and it returns 0.
int vqCustomCoordinateSystem_o::Activate()
{
  vqDocument_o* doc = GetvqDoc();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db || m_objectType == vqCustomCoordinateSystemObjectType_Active)
    return 0;
  try {
    switch (m_objectType) {
    case vqCustomCoordinateSystemObjectType_Named: {
      // Confirms that the record still opens before SaveCurrent, so a lost record leaves the saved
      // state unchanged.
      if (GetUCS(false).isNull())
        return 0;
      ucs::SaveCurrent(db);
      ucs::SetByRecord(doc, GetObjectId());
      return 1;
    }
    case vqCustomCoordinateSystemObjectType_World:
      ucs::SaveCurrent(db);
      ucs::SetByAxes(doc, OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
      return 1;
    case vqCustomCoordinateSystemObjectType_Previous: {
      ucs::Axes axes;
      OdDbObjectId id;
      OdDb::OrthographicView view = OdDb::kNonOrthoView;
      // Read into locals before SaveCurrent runs, so that saving cannot alter what is about to be
      // restored. Without a previous system nothing is saved or set.
      if (!ucs::Previous(db, axes, id, view))
        return 0;
      ucs::SaveCurrent(db);
      // Same order as in axes(): view, then record, then bare axes. Restoring by view or record
      // keeps the system's identity, which its axes alone would lose.
      if (view != OdDb::kNonOrthoView)
        ucs::SetByOrthographic(doc, view);
      else if (!id.isNull())
        ucs::SetByRecord(doc, id);
      else
        ucs::SetByAxes(doc, axes.origin, axes.x, axes.y);
      return 1;
    }
    case vqCustomCoordinateSystemObjectType_Default:
      ucs::SaveCurrent(db);
      ucs::SetByOrthographic(doc, m_defaultFlag);
      return 1;
    default:
      return 0;
    }
  } catch (const OdError&) {
    return 0;
  }
}

int vqCustomCoordinateSystem_o::CreateExtensionDictionary(vqDictionary** dictionary)
{
  if (!dictionary)
    return 0;
  *dictionary = nullptr;
  // Stays null for named, world and default systems, which sends them straight to the base class
  // with their own object.
  OdDbObjectId named;
  CJxDatabase* db = GetJxDatabase();
  if (m_objectType == vqCustomCoordinateSystemObjectType_Previous) {
    ucs::Axes axes;
    OdDb::OrthographicView view = OdDb::kNonOrthoView;
    if (!ucs::Previous(db, axes, named, view))
      return 0;
  } else if (m_objectType == vqCustomCoordinateSystemObjectType_Active) {
    if (!db)
      return 0;
    // Null when the current system has no name; the request then falls back to this object's own
    // record.
    named = ucs::CurrentName(db);
  }
  if (named.isNull())
    return vqDbObjectImpl::CreateExtensionDictionary(dictionary);
  // The named record the special system stands for now.
  vqCustomCoordinateSystem_o* record = vqDocument_o::getVqObject<vqCustomCoordinateSystem_o>(named, GetvqDoc());
  // Repeats the call on the record's object, and gives 0 with *dictionary still null when no such
  // object can be had.
  return record ? record->CreateExtensionDictionary(dictionary) : 0;
}
