#include "vqDatabaseReactor.h"
#include "vqDbObject.h"
#include "vqDocument_o.h"
#include "vqEntityReactor.h"
#include <OdDbObject.h>

vqObject* vqDatabaseReactor::apiObject(const OdDbObject* object)
{
  if (!m_pDocument || !m_pDocument->GetEventSink() || !object)
    return nullptr;
  // The notifying object is the drawing's own: its id finds its API object
  // directly, without a round trip through its handle's text.
  vqObjectType_e type = vqObjectUndefinedType;
  return vqDocument_o::getVqObjectById(object->objectId(), m_pDocument, type);
}

void vqDatabaseReactor::noteModified(const OdDbDatabase*)
{
  // Every notice is a change: the first one after the attachment or a save
  // makes the drawing modified.
  if (!m_pDocument || m_bModified)
    return;
  m_bModified = true;
  if (vqDocumentEvents* sink = m_pDocument->GetEventSink())
    sink->ModifyNotify();
}

void vqDatabaseReactor::objectAppended(const OdDbDatabase* db, const OdDbObject* object)
{
  noteModified(db);
  if (vqObject* o = apiObject(object))
    if (vqDocumentEvents* sink = m_pDocument->GetEventSink())
      sink->ObjectAppendNotify(o, true);
}

void vqDatabaseReactor::objectUnAppended(const OdDbDatabase* db, const OdDbObject* object)
{
  noteModified(db);
  if (vqObject* o = apiObject(object))
    if (vqDocumentEvents* sink = m_pDocument->GetEventSink())
      sink->ObjectAppendNotify(o, false);
}

void vqDatabaseReactor::objectModified(const OdDbDatabase* db, const OdDbObject* object)
{
  noteModified(db);
  if (vqObject* o = apiObject(object))
    if (vqDocumentEvents* sink = m_pDocument->GetEventSink())
      sink->ObjectModifyNotify(o);
}

void vqDatabaseReactor::objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased)
{
  noteModified(db);
  if (vqObject* o = apiObject(object))
    if (vqDocumentEvents* sink = m_pDocument->GetEventSink())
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
