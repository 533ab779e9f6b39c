#include "vqDatabaseReactor.h"
#include "vqDbObject.h"
#include "vqDocument_o.h"
#include "vqEntityReactor.h"
#include <CJxDatabase.h>
#include <NimbrelAssert.h>
#include <OdDbObject.h>

vqObject* vqDatabaseReactor::apiObject(const OdDbObject* object, bool inDrawing)
{
  if (!m_pDocument || !object)
    return nullptr;
  // Nobody to tell: no sink, or the interface's event manager with no sink
  // of an add-in registered.
  vqDocumentEvents* sink = m_pDocument->GetEventSink();
  if (!sink || !m_pDocument->isVqListenerHeard(sink))
    return nullptr;
  // An API object bound to a notifying object of the drawing is found on
  // it as it is: the model's space and each new line notify on every
  // insert, and opening them again by id (and closing them, with notices
  // of their own) is the dearer part of the notice.
  if (inDrawing)
    if (vqObject* bound = vqDocument_o::boundVqObject(object, m_pDocument))
      return bound;
  // The notifying object is the drawing's own: its id finds its API object
  // directly, without a round trip through its handle's text.
  vqObjectType_e type = vqObjectUndefinedType;
  if (vqObject* found = vqDocument_o::getVqObjectById(object->objectId(), m_pDocument, type))
    return found;
  // An object an undo took out no longer opens by its id: the API object
  // bound to it still stands for it.
  for (vqEntityReactor* reactor : vqEntityReactor::ReactorsOf(object))
    if (vqObject* bound = reactor->GetVqObject())
      return bound;
  return nullptr;
}

bool vqDatabaseReactor::drawingModified() const
{
  CJxDatabase* db = m_pDocument ? m_pDocument->GetJxDatabase() : nullptr;
  return db && db->IsModified();
}

void vqDatabaseReactor::checkDatabase(const OdDbDatabase* db) const
{
  if (m_pDocument && db != m_pDocument->GetJxDatabase())
    NimbrelAssertFuncW(L"pDb == m_pDocument->GetJxDatabase()", L"vqDatabaseReactor", __LINE__);
}

void vqDatabaseReactor::objectOpenedForModify(const OdDbDatabase*, const OdDbObject*)
{
  if (!m_pDocument)
    return;
  m_bCleanDrawing = !drawingModified();
}

void vqDatabaseReactor::fireAppend(const OdDbDatabase* db, const OdDbObject* object, bool appended)
{
  if (!m_pDocument)
    return;
  checkDatabase(db);
  // An unappended object no longer opens by its id: it is found as before.
  if (vqObject* o = apiObject(object, appended))
    if (vqDocumentEvents* sink = m_pDocument ? m_pDocument->GetEventSink() : nullptr)
      sink->ObjectAppendNotify(o, appended);
}

void vqDatabaseReactor::objectAppended(const OdDbDatabase* db, const OdDbObject* object)
{
  fireAppend(db, object, true);
}

void vqDatabaseReactor::objectUnAppended(const OdDbDatabase* db, const OdDbObject* object)
{
  fireAppend(db, object, false);
}

void vqDatabaseReactor::objectReAppended(const OdDbDatabase* db, const OdDbObject* object)
{
  fireAppend(db, object, true);
}

void vqDatabaseReactor::objectModified(const OdDbDatabase* db, const OdDbObject* object)
{
  if (!m_pDocument)
    return;
  checkDatabase(db);
  if (!m_pDocument->GetEventSink())
    return;
  // The change that takes the drawing from saved to modified; the next one
  // comes after a save, when an object is opened for change again.
  bool fire = false;
  if (m_pDocument->GetJXDocument()) {
    fire = m_bCleanDrawing && drawingModified();
    if (fire)
      m_bCleanDrawing = false;
  } else {
    fire = !m_bModified;
    m_bModified = true;
  }
  if (fire)
    m_pDocument->GetEventSink()->ModifyNotify();
  // The sink is asked again: a hook may have unregistered it, or closed
  // the document (which detaches this reactor).
  if (vqObject* o = apiObject(object))
    if (vqDocumentEvents* sink = m_pDocument ? m_pDocument->GetEventSink() : nullptr)
      sink->ObjectModifyNotify(o);
}

void vqDatabaseReactor::objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased)
{
  if (!m_pDocument)
    return;
  checkDatabase(db);
  if (vqObject* o = apiObject(object))
    if (vqDocumentEvents* sink = m_pDocument ? m_pDocument->GetEventSink() : nullptr)
      sink->ObjectEraseNotify(o, erased);
}

void vqDatabaseReactor::goodbye(const OdDbDatabase*)
{
  // The drawing goes first: nothing is removed from it later.
  m_pDocument = nullptr;
}

void vqDatabaseReactor::objectIdSwapped(const OdDbObject* first, const OdDbObject* second, OdDbDatabase*)
{
  // An API object follows its kit object, found through the reactors that
  // bind them, never the id it had.
  for (const OdDbObject* object : {first, second}) {
    if (!object)
      continue;
    for (vqEntityReactor* reactor : vqEntityReactor::ReactorsOf(object))
      if (vqDbObject* bound = dynamic_cast<vqDbObject*>(reactor->GetVqObject()))
        bound->SetObjectId(object->objectId());
  }
}
