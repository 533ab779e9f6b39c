#include "OdDbSequence.h"
#include "OdDbEntity.h"
#include "OdDbSequenceEnd.h"
#include "OdDbDatabase.h"
#include "OdDbStub.h"
#include "OdError.h"

OdDbObjectIteratorPtr OdDbSequence::iterator(bool skipErased) const
{
  OdDbObjectIteratorPtr it = OdDbObjectIterator::createObject();
  it->setItems(m_items, true, skipErased);
  return it;
}

OdDbObjectId OdDbSequence::append(OdDbEntity* pOwner, OdDbEntity* pSub)
{
  if (!pSub)
    throw OdError(eNullObjectPointer);
  if (!pOwner->isDBRO())
    throw OdError(eObjectNotInDatabase);
  if (pSub->isDBRO())
    throw OdError(eAlreadyInDb);
  pOwner->assertWriteEnabled(false, true);
  OdDbDatabase* db = pOwner->database();
  if (pSub->layerId().isNull()) {
    pSub->setDatabaseDefaults(db);
    pSub->setLayer(pOwner->layerId());
  }
  const OdDbObjectId id = db->addOdDbObject(pSub, pOwner->objectId());
  m_items.push_back(static_cast<OdDbStub*>(id));
  if (m_seqEnd.isNull()) {
    OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
    end->setDatabaseDefaults(db);
    end->setLayer(pOwner->layerId());
    m_seqEnd = db->addOdDbObject(end, pOwner->objectId());
  }
  return id;
}

void OdDbSequence::eraseAll(bool eraseIt)
{
  std::vector<OdDbStub*> all = m_items;
  if (!m_seqEnd.isNull())
    all.push_back(static_cast<OdDbStub*>(m_seqEnd));
  for (OdDbStub* s : all) {
    OdDbObjectPtr sub = OdDbObjectId(s).openObject(OdDb::kForWrite, true);
    if (!sub.isNull() && sub->isErased() != eraseIt)
      sub->erase(eraseIt);
  }
}
