#pragma once
// The draw order of one block's entities (the file's SORTENTSTABLE, the
// entry "ACAD_SORTENTS" of the block's extension dictionary). Entities are
// drawn in the order of their sort handles; an entity the table does not
// list sorts by its own handle. A move gives the entities of the block the
// same sort handles in a new order, so that the table only ever lists
// entities whose place differs from their handle's.
#include "OdDbObject.h"
#include <utility>
#include <vector>

class ODKIT_API OdDbSortentsTable : public OdDbObject {
  KIT_RX_DECLARE(OdDbSortentsTable)
public:
  // The block whose entities the table orders.
  OdDbObjectId blockId() const { return m_blockId; }
  void setBlockId(const OdDbObjectId& id);

  // The sort handle of an entity: the table's, else its own handle.
  OdDbHandle sortHandle(const OdDbObjectId& id) const;
  // Every entity of the block that is not erased, in draw order (first
  // drawn first).
  OdResult getFullDrawOrder(OdDbObjectIdArray& ids) const;
  // The ids (in their own draw order) after every other entity, before
  // every other, just after target, or just before it. Ids of other blocks
  // and erased ones are left out; eInvalidInput when target is none of the
  // block's entities.
  OdResult moveToTop(const OdDbObjectIdArray& ids);
  OdResult moveToBottom(const OdDbObjectIdArray& ids);
  OdResult moveAbove(const OdDbObjectIdArray& ids, const OdDbObjectId& target);
  OdResult moveBelow(const OdDbObjectIdArray& ids, const OdDbObjectId& target);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  // Places the moved ids at position `at` of the order without them
  // (-1: the end) and gives out the sort handles again.
  OdResult reorder(const OdDbObjectIdArray& ids, int where, const OdDbObjectId& target);

  OdDbObjectId m_blockId;
  std::vector<std::pair<OdDbObjectId, OdDbHandle>> m_entries;
};
typedef OdSmartPtr<OdDbSortentsTable> OdDbSortentsTablePtr;

// Of the ids, the one drawn last (jxGetTop) and the one drawn first
// (jxGetBottom) by the table; the null id when none of them is the
// block's.
ODKIT_API OdDbObjectId jxGetTop(const OdDbSortentsTable* table, const OdDbObjectIdArray& ids);
ODKIT_API OdDbObjectId jxGetBottom(const OdDbSortentsTable* table, const OdDbObjectIdArray& ids);
