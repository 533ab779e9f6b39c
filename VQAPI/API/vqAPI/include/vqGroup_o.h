#pragma once
// vqGroup_o: a named group of entities of a document (type id 95), over a
// kit group of the drawing's group dictionary. Its handle, erased flag and
// extension dictionary are the drawing-object layer's; it reads and changes
// its name, description, selectability, members and their order, and
// dissolves the group (its entry removed by id, members kept). Only entity
// objects are members; negative indices are refused before the kit is asked.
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
  int AddEntities(QList<vqObject*> const& entities) override;
  int InsertEntitiesAt(long index, QList<vqObject*> const& entities) override;
  int RemoveEntities(QList<vqObject*> const& entities) override;
  int RemoveEntityAt(long index) override;
  int GetIndex(vqObject* entity, long* index) override;
  int Explode() override;
  int Reorder(long currentIndex, long newIndex, long count) override;
  int ReverseOrder() override;
  int Rename(QString const& name) override;
  int put_Description(QString const& description) override;
  int put_Selectable(bool selectable) override;

private:
  // Opens the group for write and lets the change act (an OdResult).
  template <class Change>
  int changeGroup(Change&& act);
};
