/*
 * Walks a list of key and stub pairs handed over by setItems, which also puts the position at the
 * start. Past the end, the name is empty and the id null.
 */
#include "OdDbDictionaryIterator.h"
#include "OdDbObject.h"

KIT_RX_DEFINE(OdDbDictionaryIterator, OdRxObject, KIT_RX_CREATOR(OdRxObjectImpl<OdDbDictionaryIterator>))

OdDbDictionaryIterator::OdDbDictionaryIterator() = default;
OdDbDictionaryIterator::~OdDbDictionaryIterator() = default;

void OdDbDictionaryIterator::setItems(std::vector<std::pair<OdString, OdDbStub*>>&& items)
{
  m_items = std::move(items);
  m_index = 0;
}

OdString OdDbDictionaryIterator::name() const { return done() ? OdString() : m_items[m_index].first; }
OdDbObjectId OdDbDictionaryIterator::objectId() const { return done() ? OdDbObjectId() : OdDbObjectId(m_items[m_index].second); }
OdDbObjectPtr OdDbDictionaryIterator::getObject(OdDb::OpenMode openMode) { return objectId().openObject(openMode); }
bool OdDbDictionaryIterator::done() const { return m_index >= m_items.size(); }

// Stays at the end once there; the result tells whether there is a current item.
bool OdDbDictionaryIterator::next()
{
  if (!done())
    ++m_index;
  return !done();
}

// If the id is not in the list, the position stays where it was.
bool OdDbDictionaryIterator::setPosition(const OdDbObjectId& id)
{
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].second == static_cast<OdDbStub*>(id)) {
      m_index = i;
      return true;
    }
  return false;
}
