/*
 * Walks a symbol table by position in its list, forward or backward. start and step move m_index
 * and let skip carry it on to a record that may be shown; a position off either end means done.
 */
#include "OdDbSymbolTableIterator.h"
#include "OdDbSymbolTable.h"
#include "OdDbStub.h"

KIT_RX_DEFINE(OdDbSymbolTableIterator, OdRxObject, KIT_RX_CREATOR(OdRxObjectImpl<OdDbSymbolTableIterator>))

OdDbSymbolTableIterator::OdDbSymbolTableIterator() = default;
OdDbSymbolTableIterator::~OdDbSymbolTableIterator() = default;

void OdDbSymbolTableIterator::skip(bool forward, bool skipDeleted)
{
  const auto& records = m_table->records();
  // The position is signed because a backward walk ends at -1; a forward one ends at the list's
  // size.
  while (m_index >= 0 && m_index < OdInt64(records.size())) {
    OdDbStub* s = records[size_t(m_index)];
    if (s->object && !s->isUnappended() && (!skipDeleted || !s->isErased()))
      return;
    m_index += forward ? 1 : -1;
  }
}

void OdDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted)
{
  if (m_table.isNull())
    return;
  // In an empty table this gives 0 or -1, and both count as done.
  m_index = atBeginning ? 0 : OdInt64(m_table->records().size()) - 1;
  skip(atBeginning, skipDeleted);
}

bool OdDbSymbolTableIterator::done() const
{
  return m_table.isNull() || m_index < 0 || m_index >= OdInt64(m_table->records().size());
}

void OdDbSymbolTableIterator::step(bool forward, bool skipDeleted)
{
  // Once off an end, a step the other way does not bring the walk back; only start or seek does.
  if (done())
    return;
  m_index += forward ? 1 : -1;
  skip(forward, skipDeleted);
}

OdDbObjectId OdDbSymbolTableIterator::getRecordId() const
{
  return done() ? OdDbObjectId() : OdDbObjectId(m_table->records()[size_t(m_index)]);
}

OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode openMode, bool openErased) const
{
  return OdDbSymbolTableRecord::cast(getRecordId().openObject(openMode, openErased).get());
}

OdResult OdDbSymbolTableIterator::seek(const OdDbObjectId& id)
{
  if (m_table.isNull())
    return eKeyNotFound;
  const auto& records = m_table->records();
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i] == static_cast<OdDbStub*>(id)) {
      // Erased records are not skipped here, and a failed search leaves the position alone.
      m_index = OdInt64(i);
      return eOk;
    }
  return eKeyNotFound;
}
