#include "jsDepotManager.h"
#include "jsIdSequence.h"
#include "jsObjectDepot.h"

jsIdSequence& jsDepotManager::depotIds()
{
  static jsIdSequence ids;
  return ids;
}

jsDepotManager::jsDepotManager() = default;

jsDepotManager::~jsDepotManager()
{
  while (!m_depots.isEmpty())
    delete m_depots.take(m_depots.firstKey()).depot;
}

int jsDepotManager::createDepot()
{
  const int id = depotIds().next();
  if (id != 0)
    m_depots.insert(id, Entry{new jsObjectDepot(id), m_connection});
  return id;
}

jsObjectDepot* jsDepotManager::getDepot(int id) const
{
  auto it = m_depots.constFind(id);
  if (it == m_depots.constEnd() || it->owner != m_connection)
    return nullptr;
  return it->depot;
}

bool jsDepotManager::deleteDepot(int id)
{
  auto it = m_depots.find(id);
  if (it == m_depots.end() || it->owner != m_connection)
    return false;
  jsObjectDepot* depot = it->depot;
  m_depots.erase(it);
  delete depot;
  return true;
}

int jsDepotManager::deleteConnectionDepots(quint64 connection)
{
  int count = 0;
  for (auto it = m_depots.begin(); it != m_depots.end();) {
    if (it->owner == connection) {
      jsObjectDepot* depot = it->depot;
      it = m_depots.erase(it);
      delete depot;
      ++count;
    } else {
      ++it;
    }
  }
  return count;
}

jsDepotManager::ConnectionScope::ConnectionScope(jsDepotManager* manager, quint64 connection)
    : m_manager(manager), m_before(manager ? manager->connection() : 0)
{
  if (m_manager)
    m_manager->setConnection(connection);
}

jsDepotManager::ConnectionScope::~ConnectionScope()
{
  if (m_manager)
    m_manager->setConnection(m_before);
}
