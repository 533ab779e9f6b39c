#include "jsWireRegistry.h"
#include "jsObjectKeeper.h"
#include "jsResult.h"
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>
#include <vqInterfaceCDefs.h>
#include <vqinterface.h>
#include <vqLongArray.h>
#include <vqObject.h>
#include <vqObjectPtrArray.h>

namespace {
// The add-in library enters its wrappers as it is loaded, before the first
// request can reach a method table.
const bool registeredAtLoad = (jsWireRegistry::registerAll(), true);

// The context of the work waiting for its reply to go out: deleted when the
// library is unloaded, which drops what still waits, so that no timer calls
// into a library that is gone.
std::unique_ptr<QObject> g_waiting;
} // namespace

void jsWireRegistry::registerAll()
{
  static bool done = false;
  if (done)
    return;
  done = true;
  jsRegisterWireWrappers();
}

int jsWireRegistry::rowCount(vqObjectType_e type)
{
  return jsWireRowCount(type);
}

void jsWireRegistry::afterReply(std::function<void()> work)
{
  if (!QCoreApplication::instance()) {
    work();
    return;
  }
  if (!g_waiting)
    g_waiting.reset(new QObject);
  QObject* context = g_waiting.get();
  QTimer::singleShot(0, context, [context, work]() { QTimer::singleShot(0, context, work); });
}

void jsWireRegistry::align(vqLongArray& types, vqObjectPtrArray& entities)
{
  while (entities.getSize() > types.getSize()) {
    const unsigned last = entities.getSize() - 1;
    delete entities[last];
    entities.removeAt(last);
  }
  while (types.getSize() > entities.getSize())
    types.removeAt(types.getSize() - 1);
  for (unsigned i = entities.getSize(); i-- > 0;) {
    vqObject* entity = entities[i];
    if (entity && entity->getVqType() != vqObjectUndefinedType)
      continue;
    delete entity;
    entities.removeAt(i);
    types.removeAt(i);
  }
}

jsWireRegistry::HeldList::HeldList() : m_instead(new vqInterfaceObjectsInstead) {}

jsWireRegistry::HeldList::~HeldList() = default;

void jsWireRegistry::HeldList::align(vqLongArray& types, vqObjectPtrArray& entities)
{
  m_instead->end();
  if (!m_instead->taken()) {
    jsWireRegistry::align(types, entities);
    return;
  }
  QList<vqObject*> const& faces = m_instead->objects();
  if (!jsObjectKeeper::get()) {
    // The depot keeps wrappers: made here, as the list's adapter makes them.
    entities.clear();
    entities.setSize(unsigned(faces.size()));
    vqObject** out = entities.getPImpl()->data();
    for (int i = 0; i < faces.size(); ++i)
      out[i] = faces.at(i) ? vqGetVqObjectC(faces.at(i)->getVqType(), faces.at(i)) : nullptr;
    jsWireRegistry::align(types, entities);
    return;
  }
  m_held = true;
  // As align over the wrappers: an object no wrapper could be made over
  // (null, of no class, or of a class without wrappers) leaves both lists.
  const unsigned count = std::min(types.getSize(), unsigned(faces.size()));
  while (types.getSize() > count)
    types.removeAt(types.getSize() - 1);
  std::vector<bool> kept(count);
  unsigned keeping = 0;
  for (unsigned i = 0; i < count; ++i) {
    vqObject* face = faces.at(int(i));
    const vqObjectType_e type = face ? face->getVqType() : vqObjectUndefinedType;
    kept[i] = type != vqObjectUndefinedType && vqGetVqObjectMbyI(type, face);
    keeping += kept[i] ? 1 : 0;
  }
  if (keeping == unsigned(faces.size())) {
    m_faces = faces;
    return;
  }
  m_faces.reserve(int(keeping));
  for (unsigned i = 0; i < count; ++i)
    if (kept[i])
      m_faces.append(faces.at(int(i)));
  for (unsigned i = count; i-- > 0;)
    if (!kept[i])
      types.removeAt(i);
}

void jsWireRegistry::HeldList::addTo(jsResult& reply, QString const& name, vqObjectPtrArray& entities)
{
  if (m_held)
    reply.addHeldArgumentOut(name, m_faces);
  else
    reply.addArgumentOut(name, entities);
}
