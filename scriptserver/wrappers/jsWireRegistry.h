// The script wrappers of the wire table (wire.tsv): the generated plain
// wrappers and the hand-written special ones, entered into the script
// server's method tables when the add-in library is loaded, and what the
// generated wrappers share.
#ifndef JSWIREREGISTRY_H
#define JSWIREREGISTRY_H

#include "jsMethodWrappers.h"
#include <functional>

class vqLongArray;
class vqObjectPtrArray;

class jsWireRegistry
{
public:
  // Enters every row of the wire table (once; later calls do nothing).
  static void registerAll();
  // The number of rows of a class in the wire table.
  static int rowCount(vqObjectType_e type);

  // Runs work once the reply of the running request has gone out: after two
  // turns of the event loop, the first of which writes the reply.
  static void afterReply(std::function<void()> work);

  // Keeps a list of entity types and the list of entities beside it aligned:
  // an entity that didn't come back as an object of an API class leaves
  // both lists, and neither is longer than the other.
  static void align(vqLongArray& types, vqObjectPtrArray& entities);
};

// Generated: enters the rows (jsWireWrappers.cpp).
void jsRegisterWireWrappers();
int jsWireRowCount(vqObjectType_e type);

#endif
