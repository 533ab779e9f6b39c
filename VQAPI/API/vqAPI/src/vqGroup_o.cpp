#include "vqGroup_o.h"
#include "vqEntity.h"

vqGroup_o::vqGroup_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqGroupType);
}

int vqGroup_o::get_Name(QString* name)
{
  if (!name)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, true);
  if (group.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(group->name());
  return 1;
}

int vqGroup_o::get_Description(QString* description)
{
  if (!description)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, true);
  if (group.isNull())
    return 0;
  *description = vqUtility::ConvertOdStringToQString(group->description());
  return 1;
}

int vqGroup_o::get_Unnamed(bool* unnamed)
{
  if (!unnamed)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, true);
  if (group.isNull())
    return 0;
  *unnamed = group->isAnonymous();
  return 1;
}

int vqGroup_o::get_Selectable(bool* selectable)
{
  if (!selectable)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, true);
  if (group.isNull())
    return 0;
  *selectable = group->isSelectable();
  return 1;
}

int vqGroup_o::GetEntitiesCount(long* count)
{
  if (!count)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, true);
  if (group.isNull())
    return 0;
  OdDbObjectIdArray ids;
  group->allEntityIds(ids);
  *count = long(ids.size());
  return 1;
}

int vqGroup_o::GetEntities(QList<long>* types, QList<vqObject*>* entities)
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  if (!types || !entities || !doc)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, true);
  if (group.isNull())
    return 0;
  OdDbObjectIdArray ids;
  group->allEntityIds(ids);
  group.release();
  types->clear();
  entities->clear();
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
  vqDbObject* db = dynamic_cast<vqDbObject*>(entity);
  if (!db || !has)
    return 0;
  OdDbGroupPtr group = getObjectPtr(false, true);
  if (group.isNull())
    return 0;
  *has = group->has(db->GetObjectId());
  return 1;
}
