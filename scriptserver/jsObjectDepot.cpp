#include "jsObjectDepot.h"
#include <QRandomGenerator>
#include <vqObject.h>

QSet<int> jsObjectDepot::s_objectIds;

jsObjectDepot::jsObjectDepot(int id) : m_id(id) {}

jsObjectDepot::~jsObjectDepot()
{
  // Taken out one by one, so that a destructor that reaches the depot finds
  // only live objects.
  while (!m_objects.isEmpty()) {
    vqObject* object = m_objects.take(m_objects.firstKey());
    delete object;
  }
}

int jsObjectDepot::newId(QSet<int>& used)
{
  if (used.size() >= 0x7ffffff0)
    return 0;
  for (;;) {
    const int id = int(QRandomGenerator::system()->generate() & 0x7fffffffu);
    if (id != 0 && !used.contains(id)) {
      used.insert(id);
      return id;
    }
  }
}

int jsObjectDepot::addObject(vqObject* object)
{
  const int id = newId(s_objectIds);
  if (id == 0) {
    delete object;
    return 0;
  }
  m_objects.insert(id, object);
  return id;
}

vqObject* jsObjectDepot::getObject(int id) const
{
  return m_objects.value(id, nullptr);
}

bool jsObjectDepot::deleteObject(int id)
{
  auto it = m_objects.find(id);
  if (it == m_objects.end())
    return false;
  vqObject* object = it.value();
  m_objects.erase(it);
  delete object;
  return true;
}
