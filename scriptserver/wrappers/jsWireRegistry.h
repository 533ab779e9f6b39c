// The script wrappers of the wire table (wire.tsv): the generated plain
// wrappers and the hand-written special ones, entered into the script
// server's method tables when the add-in library is loaded, and what the
// generated wrappers share.
#ifndef JSWIREREGISTRY_H
#define JSWIREREGISTRY_H

#include "jsMethodWrappers.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class jsResult;
class vqInterfaceObjectsInstead;
class vqLongArray;
class vqObject;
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

  // An aligned list of objects as the interface objects behind them, when
  // the depot can hold them so (an object keeper is set): while one lives,
  // the call's list comes without a client wrapper made of each only to be
  // folded. The reply is the same as over the wrappers.
  class HeldList
  {
  public:
    HeldList();
    ~HeldList();
    HeldList(HeldList const&) = delete;
    HeldList& operator=(HeldList const&) = delete;
    // After the call: takes nothing more, and aligns as align does.
    void align(vqLongArray& types, vqObjectPtrArray& entities);
    // The objects as the reply's output name.
    void addTo(jsResult& reply, QString const& name, vqObjectPtrArray& entities);

  private:
    std::unique_ptr<vqInterfaceObjectsInstead> m_instead;
    QList<vqObject*> m_faces;
    bool m_held = false;
  };
};

// Generated: enters the rows (jsWireWrappers.cpp).
void jsRegisterWireWrappers();
int jsWireRowCount(vqObjectType_e type);

#endif
