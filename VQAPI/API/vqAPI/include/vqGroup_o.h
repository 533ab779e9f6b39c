#pragma once
// vqGroup_o: a named group of entities of a document (type id 95), over a
// kit group of the drawing's group dictionary. Its handle, erased flag and
// extension dictionary are the drawing-object layer's; it reads its name,
// description and members.
#include "vqDbObjectImpl.h"
#include <OdDbGroup.h>
#include <vqGroup_d.h>

class vqGroup_o : public vqDbObjectImpl<vqGroup, vqGroup_d, OdDbGroup>
{
public:
  vqGroup_o(vqObject* parent, OdDbObjectId const& id);

  int get_Name(QString* name) override;
  int get_Description(QString* description) override;
  int get_Unnamed(bool* unnamed) override;
  int get_Selectable(bool* selectable) override;
  int GetEntitiesCount(long* count) override;
  int GetEntities(QList<long>* types, QList<vqObject*>* entities) override;
  int HasEntity(vqObject* entity, bool* has) override;
};
