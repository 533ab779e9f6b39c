/*
 * Lets a caller work on a vqObject without knowing its class. Each forwarding method casts the
 * object to vqEntity or vqDbObject and passes the call on; an object of the wrong kind, or a null
 * one, gives 0. Most return what the object's own method answered, but the handle, print style and
 * transparency methods answer 1 once the cast succeeds. The helper keeps no data between calls,
 * and instance() hands out one shared object.
 */
#include "vqEntityHelper_o.h"
#include "vqDbObject.h"
#include "vqEntity.h"
#include <vqSameByType.h>
#include <OdError.h>

namespace {

// dynamic_cast gives null for a null pointer as well as for another class, so callers need only
// test the result.
vqEntity* entityOf(vqObject* object) { return dynamic_cast<vqEntity*>(object); }
vqDbObject* dbObjectOf(vqObject* object) { return dynamic_cast<vqDbObject*>(object); }

// The three extension-dictionary operations: a kit error is a failure.
template <class F>
int guarded(F call)
{
  // Only OdError becomes 0; other exceptions travel on. The methods that forward without this
  // wrapper let an OdError through as well.
  try {
    return call();
  } catch (const OdError&) {
    return 0;
  }
}

} // namespace

vqEntityHelper_o::vqEntityHelper_o() { setVqType(vqEntityHelperType); }

vqEntityHelper_o* vqEntityHelper_o::instance()
{
  // Created on the first call, and nothing here deletes it, so the pointer can be kept for as long
  // as the program runs.
  static vqEntityHelper_o* helper = new vqEntityHelper_o;
  return helper;
}

// With one shared instance, comparing pointers is enough; null is never the same.
int vqEntityHelper_o::IsSame(vqEntityHelper* other) { return other == this; }

int vqEntityHelper_o::GetColor(vqObject* object, vqColor** color)
{
  if (!object || !color)
    return 0;
  *color = nullptr;
  // *color is already null here, so an object that is no entity cannot leave an old pointer in the
  // caller's hands. The other getters that hand out objects do the same.
  vqEntity* entity = entityOf(object);
  return entity ? entity->get_Color(color) : 0;
}

int vqEntityHelper_o::SetColor(vqObject* object, vqColor* color)
{
  vqEntity* entity = entityOf(object);
  // A null color is stopped here and never reaches put_Color.
  return entity && color ? entity->put_Color(color) : 0;
}

int vqEntityHelper_o::GetLayer(vqObject* object, QString* layer)
{
  vqEntity* entity = entityOf(object);
  return entity && layer ? entity->get_Layer(layer) : 0;
}

int vqEntityHelper_o::SetLayer(vqObject* object, QString const& layer)
{
  vqEntity* entity = entityOf(object);
  return entity ? entity->put_Layer(layer) : 0;
}

int vqEntityHelper_o::GetLineStyle(vqObject* object, QString* lineStyle)
{
  vqEntity* entity = entityOf(object);
  return entity && lineStyle ? entity->get_LineStyle(lineStyle) : 0;
}

int vqEntityHelper_o::SetLineStyle(vqObject* object, QString const& lineStyle)
{
  vqEntity* entity = entityOf(object);
  return entity ? entity->put_LineStyle(lineStyle) : 0;
}

int vqEntityHelper_o::GetVisible(vqObject* object, bool* visible)
{
  vqEntity* entity = entityOf(object);
  return entity && visible ? entity->get_Visible(visible) : 0;
}

int vqEntityHelper_o::SetVisible(vqObject* object, bool visible)
{
  vqEntity* entity = entityOf(object);
  return entity ? entity->put_Visible(visible) : 0;
}

int vqEntityHelper_o::GetLineWeight(vqObject* object, vqLineWeight_e* weight)
{
  vqEntity* entity = entityOf(object);
  return entity && weight ? entity->get_LineWeight(weight) : 0;
}

int vqEntityHelper_o::SetLineWeight(vqObject* object, vqLineWeight_e weight)
{
  vqEntity* entity = entityOf(object);
  return entity ? entity->put_LineWeight(weight) : 0;
}

int vqEntityHelper_o::GetCustomData(vqObject* object, QString const& application, vqCustomData** data)
{
  if (!object || !data)
    return 0;
  *data = nullptr;
  // Custom data hangs on vqDbObject, so this also works for database objects that are not
  // entities.
  vqDbObject* db = dbObjectOf(object);
  return db ? db->GetCustomData(application, data) : 0;
}

int vqEntityHelper_o::SetCustomData(vqObject* object, QString const& application, vqCustomData* data)
{
  vqDbObject* db = dbObjectOf(object);
  return db && data ? db->SetCustomData(application, data) : 0;
}

int vqEntityHelper_o::Select(vqObject* object, bool select, bool* selected)
{
  vqEntity* entity = entityOf(object);
  return entity && selected ? entity->Select(select, selected) : 0;
}

int vqEntityHelper_o::GetHyperLink(vqObject* object, vqHyperLink** link)
{
  if (!object || !link)
    return 0;
  *link = nullptr;
  vqEntity* entity = entityOf(object);
  return entity ? entity->GetHyperLink(link) : 0;
}

int vqEntityHelper_o::SetHyperLink(vqObject* object, vqHyperLink* link)
{
  vqEntity* entity = entityOf(object);
  return entity && link ? entity->SetHyperLink(link) : 0;
}

int vqEntityHelper_o::DeleteCustomData(vqObject* object, QString const& application)
{
  vqDbObject* db = dbObjectOf(object);
  return db ? db->DeleteCustomData(application) : 0;
}

int vqEntityHelper_o::DeleteHyperLink(vqObject* object)
{
  vqEntity* entity = entityOf(object);
  return entity ? entity->DeleteHyperLink() : 0;
}

// The return value tells whether a comparison could be made, and *same holds its outcome. Two
// objects of different types give 1 with *same false; a null object gives 0.
int vqEntityHelper_o::CompareObjects(vqObject* first, vqObject* second, bool* same)
{
  if (!same)
    return 0;
  *same = false;
  if (!first || !second)
    return 0;
  const vqObjectType_e type = first->getVqType();
  // vqSameByType gets one type for both objects, so the types must agree first. An undefined type
  // counts as not the same, even for one object compared with itself.
  if (type == vqObjectUndefinedType || type != second->getVqType())
    return 1;
  const int answer = vqSameByType(type, first, second);
  // -2 is taken as a comparison that failed. Of the other answers only 1 means the same; a 0, for
  // instance, returns 1 with *same false.
  if (answer == -2)
    return 0;
  *same = answer == 1;
  return 1;
}

int vqEntityHelper_o::GetHandle(vqObject* object, QString* handle)
{
  if (!object || !handle)
    return 0;
  handle->clear();
  vqDbObject* db = dbObjectOf(object);
  if (!db)
    return 0;
  // The getter's own answer is dropped: 1 says only that the object is a vqDbObject. The string
  // was cleared above, so it is empty if the getter wrote nothing.
  db->get_Handle(handle);
  return 1;
}

int vqEntityHelper_o::GetErased(vqObject* object, bool* erased)
{
  vqDbObject* db = dbObjectOf(object);
  return db && erased ? db->get_Erased(erased) : 0;
}

int vqEntityHelper_o::SetErased(vqObject* object, bool erased)
{
  vqDbObject* db = dbObjectOf(object);
  return db ? db->put_Erased(erased) : 0;
}

int vqEntityHelper_o::CreateExtensionDictionary(vqObject* object, vqDictionary** dictionary)
{
  if (!object || !dictionary)
    return 0;
  *dictionary = nullptr;
  vqDbObject* db = dbObjectOf(object);
  // An OdError inside the call becomes 0. *dictionary was cleared beforehand, so no pointer from
  // an earlier call survives the failure.
  return db ? guarded([&] { return db->CreateExtensionDictionary(dictionary); }) : 0;
}

int vqEntityHelper_o::GetExtensionDictionary(vqObject* object, vqDictionary** dictionary)
{
  if (!object || !dictionary)
    return 0;
  *dictionary = nullptr;
  vqDbObject* db = dbObjectOf(object);
  return db ? guarded([&] { return db->GetExtensionDictionary(dictionary); }) : 0;
}

int vqEntityHelper_o::ReleaseExtensionDictionary(vqObject* object, bool* released)
{
  vqDbObject* db = dbObjectOf(object);
  // *released is not preset here, so it keeps the caller's value when the object is no vqDbObject.
  // Look at it only after a nonzero answer.
  return db && released ? guarded([&] { return db->ReleaseExtensionDictionary(released); }) : 0;
}

int vqEntityHelper_o::GetPrintStyle(vqObject* object, QString* printStyle)
{
  if (!object || !printStyle)
    return 0;
  printStyle->clear();
  vqEntity* entity = entityOf(object);
  if (!entity)
    return 0;
  // The answer is true once the object is an entity; the string is whatever
  // the entity's getter left, empty when it wrote nothing.
  QString read;
  entity->get_PrintStyle(&read);
  *printStyle = read;
  return 1;
}

int vqEntityHelper_o::SetPrintStyle(vqObject* object, QString const& printStyle)
{
  vqEntity* entity = entityOf(object);
  if (!entity)
    return 0;
  // The entity's answer is not passed on: 1 means the object was an entity, not that the style was
  // accepted.
  entity->put_PrintStyle(printStyle);
  return 1;
}

int vqEntityHelper_o::GetTransparency(vqObject* object, vqTransparency** transparency)
{
  if (!object || !transparency)
    return 0;
  *transparency = nullptr;
  vqEntity* entity = entityOf(object);
  if (!entity)
    return 0;
  // The answer can be 1 while *transparency is still null, so callers should test the pointer as
  // well.
  entity->get_Transparency(transparency);
  return 1;
}

int vqEntityHelper_o::SetTransparency(vqObject* object, vqTransparency* transparency)
{
  vqEntity* entity = entityOf(object);
  // A null transparency gives 0. Beyond that the answer is 1 whatever put_Transparency reports, as
  // with SetPrintStyle.
  if (!entity || !transparency)
    return 0;
  entity->put_Transparency(transparency);
  return 1;
}
