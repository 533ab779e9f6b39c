/*
 * Wraps a kit group for reading its properties and members and for changing them. Readers open the
 * group for reading, copy out what they need and return 1, or 0 when it cannot be opened. The
 * edits apart from Explode hand a small action to changeGroup, which opens the group for writing
 * and turns the kit's result into the same 1 or 0. Lists of API objects are first turned into kit
 * ids by memberIds.
 */
#include "vqGroup_o.h"
#include "vqEntity.h"
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>

vqGroup_o::vqGroup_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqGroupType);
}

int vqGroup_o::get_Name(QString* name)
{
  if (!name)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, false);
  if (group.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(group->name());
  return 1;
}

int vqGroup_o::get_Description(QString* description)
{
  if (!description)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, false);
  if (group.isNull())
    return 0;
  *description = vqUtility::ConvertOdStringToQString(group->description());
  return 1;
}

int vqGroup_o::get_Unnamed(bool* unnamed)
{
  if (!unnamed)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, false);
  if (group.isNull())
    return 0;
  *unnamed = group->isAnonymous();
  return 1;
}

int vqGroup_o::get_Selectable(bool* selectable)
{
  if (!selectable)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, false);
  if (group.isNull())
    return 0;
  *selectable = group->isSelectable();
  return 1;
}

int vqGroup_o::GetEntitiesCount(long* count)
{
  if (!count)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, false);
  if (group.isNull())
    return 0;
  OdDbObjectIdArray ids;
  group->allEntityIds(ids);
  *count = long(ids.size());
  return 1;
}

// Fills two lists that run in step: types[i] belongs to entities[i]. A member that cannot be
// wrapped keeps its place as type 0 and a null pointer, so three members give three entries even
// if one fails. The parent must be a document, else both lists come back empty with result 0.
int vqGroup_o::GetEntities(QList<long>* types, QList<vqObject*>* entities)
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  if (!types || !entities)
    return 0;
  types->clear();
  entities->clear();
  OdDbGroupPtr group = doc ? getObjectPtr(false, false) : OdDbGroupPtr();
  if (group.isNull())
    return 0;
  OdDbObjectIdArray ids;
  group->allEntityIds(ids);
  // The ids are copied, so the group is closed before wrappers are made for its members.
  group.release();
  for (OdDbObjectId const& id : ids) {
    vqObjectType_e type = vqObjectType_e(0);
    vqObject* entity = vqDocument_o::getVqObjectById(id, doc, type);
    types->append(entity ? long(type) : 0L);
    entities->append(entity);
  }
  return 1;
}

int vqGroup_o::HasEntity(vqObject* entity, bool* has)
{
  if (!has)
    return 0;
  *has = false;
  // A null, non-entity or id-less object is a failure with result 0, not a successful answer of
  // false.
  vqEntity* member = dynamic_cast<vqEntity*>(entity);
  if (!member || member->GetObjectId().isNull())
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, false);
  if (group.isNull())
    return 0;
  *has = group->has(member->GetObjectId());
  return 1;
}

namespace {

// The object ids of the entity objects of the list, in order; others are
// passed over.
OdDbObjectIdArray memberIds(QList<vqObject*> const& entities)
{
  OdDbObjectIdArray ids;
  for (vqObject* object : entities)
    if (vqEntity* member = dynamic_cast<vqEntity*>(object))
      if (!member->GetObjectId().isNull())
        ids.push_back(member->GetObjectId());
  return ids;
}

} // namespace

// The action gets the group open for writing and answers with a kit result: eOk becomes 1, while
// another result, a null group or a thrown kit error becomes 0. The group is released when this
// function returns, so the action must not keep the reference.
template <class Change>
int vqGroup_o::changeGroup(Change&& act)
{
  try {
    OdDbGroupPtr group = getObjectPtr(true, false);
    if (group.isNull())
      return 0;
    return act(*group) == eOk ? 1 : 0;
  } catch (const OdError&) {
    return 0;
  }
}

int vqGroup_o::AddEntities(QList<vqObject*> const& entities)
{
  const OdDbObjectIdArray ids = memberIds(entities);
  return changeGroup([&](OdDbGroup& g) {
    // Appended one at a time, stopping at the first refusal: if the third of five fails, the first
    // two are not taken out again here although the result is 0.
    for (OdDbObjectId const& id : ids) {
      const OdResult r = g.append(id);
      if (r != eOk)
        return r;
    }
    return eOk;
  });
}

int vqGroup_o::InsertEntitiesAt(long index, QList<vqObject*> const& entities)
{
  // Tested before the cast: as an unsigned 32-bit value, -1 would turn into 4294967295.
  if (index < 0)
    return 0;
  const OdDbObjectIdArray ids = memberIds(entities);
  return changeGroup([&](OdDbGroup& g) { return g.insertAt(OdUInt32(index), ids); });
}

int vqGroup_o::RemoveEntities(QList<vqObject*> const& entities)
{
  const OdDbObjectIdArray ids = memberIds(entities);
  return changeGroup([&](OdDbGroup& g) { return g.remove(ids); });
}

int vqGroup_o::RemoveEntityAt(long index)
{
  if (index < 0)
    return 0;
  return changeGroup([&](OdDbGroup& g) { return g.removeAt(OdUInt32(index)); });
}

int vqGroup_o::GetIndex(vqObject* entity, long* index)
{
  if (!index)
    return 0;
  *index = -1;
  vqEntity* member = dynamic_cast<vqEntity*>(entity);
  if (!member || member->GetObjectId().isNull())
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, false);
  if (group.isNull())
    return 0;
  OdUInt32 at = 0;
  if (group->getIndex(member->GetObjectId(), at) != eOk)
    return 0;
  *index = long(at);
  return 1;
}

int vqGroup_o::Reorder(long currentIndex, long newIndex, long count)
{
  if (currentIndex < 0 || newIndex < 0 || count < 0)
    return 0;
  return changeGroup(
    [&](OdDbGroup& g) { return g.transfer(OdUInt32(currentIndex), OdUInt32(newIndex), OdUInt32(count)); });
}

int vqGroup_o::ReverseOrder()
{
  // The comma expression yields eOk, the result changeGroup expects, whatever reverse itself
  // returns.
  return changeGroup([](OdDbGroup& g) { return g.reverse(), eOk; });
}

int vqGroup_o::put_Description(QString const& description)
{
  return changeGroup(
    [&](OdDbGroup& g) { return g.setDescription(vqUtility::ConvertQStringToOdString(description)), eOk; });
}

int vqGroup_o::put_Selectable(bool selectable)
{
  return changeGroup([&](OdDbGroup& g) { return g.setSelectable(selectable), eOk; });
}

int vqGroup_o::Rename(QString const& name)
{
  if (!vqUtility::isValidDictionaryName(name))
    return 0;
  // The kit refuses a name in use (the group's own included) and an
  // unnamed group.
  return changeGroup([&](OdDbGroup& g) { return g.setName(vqUtility::ConvertQStringToOdString(name)); });
}

int vqGroup_o::Explode()
{
  OdDbDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    // The dictionary is opened before the group, so if it cannot be had the call ends with the
    // group untouched.
    OdDbDictionaryPtr dict = OdDbDictionary::cast(db->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (dict.isNull())
      return 0;
    OdDbGroupPtr group = getObjectPtr(true, false);
    if (group.isNull())
      return 0;
    // By id: an unnamed group's entry goes too, whatever its key.
    dict->remove(group->objectId());
    // Emptied before it is erased; the member entities themselves are not erased here.
    group->clear();
    return group->erase(true) == eOk ? 1 : 0;
  } catch (const OdError&) {
    return 0;
  }
}
