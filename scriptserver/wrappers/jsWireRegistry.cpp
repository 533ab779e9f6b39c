#include "jsWireRegistry.h"
#include <QCoreApplication>
#include <QTimer>
#include <memory>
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
