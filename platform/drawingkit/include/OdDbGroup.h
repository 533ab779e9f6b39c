#pragma once
// A named set of entities of one drawing (the file's GROUP, an entry of the
// named-object dictionary's ACAD_GROUP). Each entity of a group has the
// group among its persistent reactors.
#include "OdDbObject.h"
#include <vector>

class OdDbDictionary;

class ODKIT_API OdDbGroup : public OdDbObject {
  KIT_RX_DECLARE(OdDbGroup)
public:
  // The group's key in its dictionary; empty before it has one.
  OdString name() const;
  OdString description() const { return m_description; }
  void setDescription(const OdString& description);
  bool isSelectable() const { return m_selectable; }
  void setSelectable(bool selectable);
  // An unnamed group: its key is "*A" and a number.
  bool isAnonymous() const { return m_anonymous; }
  void setAnonymous();
  // The entities, in order (erased ones included).
  std::vector<OdDbObjectId> allEntityIds() const { return m_entities; }
  // The entities that are in the drawing and not erased, in order.
  void allEntityIds(OdDbObjectIdArray& ids) const;
  OdUInt32 numEntities() const { return OdUInt32(m_entities.size()); }
  bool has(const OdDbObjectId& id) const;
  // Adds an entity of the group's drawing (the group must be in it, open
  // for write); the entity gets the group as a persistent reactor. eOk,
  // eDuplicateKey when it is there already, eWrongDatabase, eNullObjectId.
  OdResult append(const OdDbObjectId& id);
  OdResult remove(const OdDbObjectId& id);
  void clear();
  // The position of a member (eKeyNotFound when it is none).
  OdResult getIndex(const OdDbObjectId& id, OdUInt32& index) const;
  // Inserts entities before the member at the index (an index past the end
  // is eInvalidIndex); all are checked as append checks them first.
  OdResult insertAt(OdUInt32 index, const OdDbObjectIdArray& ids);
  OdResult removeAt(OdUInt32 index);
  OdResult remove(const OdDbObjectIdArray& ids);
  // Moves the count members from the index to the new index (of the list
  // without them); out of range is eInvalidIndex and nothing moves.
  OdResult transfer(OdUInt32 fromIndex, OdUInt32 toIndex, OdUInt32 count);
  void reverse();
  // Renames the group's entry in its dictionary (a named group in a
  // drawing): eInvalidKey for a name in use, eNotApplicable otherwise.
  OdResult setName(const OdString& name);

  // The next free key "*A<n>" of the dictionary (one past the highest n).
  static OdString nextAnonymousName(const OdDbDictionary* groups);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  OdString m_description;
  std::vector<OdDbObjectId> m_entities;
  bool m_anonymous = false;
  bool m_selectable = true;
  std::vector<OdInt16> m_order; // the fields in the order they were read
};
typedef OdSmartPtr<OdDbGroup> OdDbGroupPtr;
