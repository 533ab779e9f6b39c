#include "OdDbObjectIterator.h"
#include "OdDbEntity.h"
#include "OdDbStub.h"

KIT_RX_DEFINE(OdDbObjectIterator, OdRxObject, KIT_RX_CREATOR(OdRxObjectImpl<OdDbObjectIterator>))

OdDbObjectIterator::OdDbObjectIterator() = default;
OdDbObjectIterator::~OdDbObjectIterator() = default;

void OdDbObjectIterator::setItems(const std::vector<OdDbStub*>& items, bool atBeginning, bool skipErased)
{
  m_items = items;
  start(atBeginning, skipErased);
}

void OdDbObjectIterator::skip(bool forward, bool skipErased)
{
  while (m_index >= 0 && m_index < OdInt64(m_items.size())) {
    OdDbStub* s = m_items[size_t(m_index)];
    if (s->object && !s->isUnappended() && (!skipErased || !s->isErased()))
      return;
    m_index += forward ? 1 : -1;
  }
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased)
{
  m_index = atBeginning ? 0 : OdInt64(m_items.size()) - 1;
  skip(atBeginning, skipErased);
}

bool OdDbObjectIterator::done() const { return m_index < 0 || m_index >= OdInt64(m_items.size()); }

void OdDbObjectIterator::step(bool forward, bool skipErased)
{
  if (done())
    return;
  m_index += forward ? 1 : -1;
  skip(forward, skipErased);
}

OdDbObjectId OdDbObjectIterator::objectId() const { return done() ? OdDbObjectId() : OdDbObjectId(m_items[size_t(m_index)]); }

OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode openMode, bool openErasedEntity)
{
  return OdDbEntity::cast(objectId().openObject(openMode, openErasedEntity).get());
}

bool OdDbObjectIterator::seek(const OdDbObjectId& id)
{
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i] == static_cast<OdDbStub*>(id)) {
      m_index = OdInt64(i);
      return true;
    }
  return false;
}
