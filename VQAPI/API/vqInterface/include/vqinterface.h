// The interface library's entry: the singleton vqInterface that the API module
// reaches through getVqInterface, the journal of the latest interface calls,
// and the five registries through which the interface and client layers turn
// an object of one layer into its counterpart of another by its type id.
#ifndef VQINTERFACE_H
#define VQINTERFACE_H

#include "vqInterfaceExport.h"

#include <vqObject.h>

#include <QStringList>

class QLibrary;
class QTranslator;
class vqApplication;
class vqApplication_c;
class vqApplication_i;
class vqConnection;
class vqConnectionMgr;

// What the API module sees of the singleton.
class VQINTERFACE_API vqInterface_x
{
public:
  // The application's interface object (type id 1).
  virtual vqApplication* getVqApplicationI() = 0;
  // Hangs the application's interface object under the module's application
  // implementation object, makes its event manager that object's listener
  // and installs the translator of "vqinterface.qm".
  virtual void connect(vqApplication* application) = 0;
  // Deletes the singleton: the application's interface object with its links
  // and the translator.
  virtual void disConnect() = 0;
  // Hands the add-in's "connectToVellmark" true and a new application client
  // wrapper, which the add-in owns; its answer, or false when it has no such
  // entry or the entry throws.
  virtual bool ConnectCppAddinToVellmark(QLibrary* library, int cookie) = 0;

protected:
  ~vqInterface_x() = default;
};

class VQINTERFACE_API vqInterface : public vqInterface_x
{
public:
  vqInterface();
  virtual ~vqInterface();
  vqInterface(vqInterface const&) = delete;
  vqInterface& operator=(vqInterface const&) = delete;

  vqApplication* getVqApplicationI() override;
  void connect(vqApplication* application) override;
  void disConnect() override;
  bool ConnectCppAddinToVellmark(QLibrary* library, int cookie) override;

  // A new application client wrapper over the application's interface
  // object; whoever receives it owns it.
  static vqApplication_c* getVqApplicationC(vqApplication* application);

private:
  vqApplication_i* m_application;
  QTranslator* m_translator = nullptr;
};

extern "C" {
// The entry the API module resolves by name: the singleton, made on the first
// call and on the first call after it was deleted.
VQINTERFACE_API vqInterface_x* getVqInterface();
// Deletes the singleton when there is one, as disConnect does.
VQINTERFACE_API void destroyVqInterface();
}
typedef vqInterface_x* (*vqGetVqInterfaceFunc)();

// Records the qualified name of an interface call ("vqCircle_i::get_Layer")
// in the journal, which keeps the 99 most recent. A null name counts as "".
VQINTERFACE_API void auRecordAPICall(const char* name);
// The same for the interface objects' own calls, the name held by its
// address: a text of the library's, which outlives the journal. Every
// forwarded call pays it; nothing is copied.
VQINTERFACE_API void vqRecordForwardedCall(const char* name);
// A copy of the journal, oldest first. Nothing in the system reads it; the
// library's tests do.
VQINTERFACE_API QStringList auAPICallJournal();

// The registries, indexed by object type id 1 to 121. Registration answers
// false and lookup null for any other id; a later registration replaces an
// earlier one.
//   I       implementation object -> its interface object (made on first use)
//   C       interface object -> a new client wrapper over it
//   IbyP    a private part's connection end -> the linked interface object
//   PbyC    client wrapper -> the connection end inside its private part
//   MbyI    interface object -> the connection manager a wrapper's private
//           part links to (registered with C: a type with the one has the other)
typedef vqObject* (*vqObjectIFunc)(vqObject*);
typedef vqObject* (*vqObjectCFunc)(vqObject*);
typedef vqObject* (*vqObjectIbyPFunc)(vqConnection*);
typedef vqConnection* (*vqObjectPbyCFunc)(vqObject*);
typedef vqConnectionMgr* (*vqObjectMbyIFunc)(vqObject*);

VQINTERFACE_API bool vqRegisterVqObjectIFuncPtr(vqObjectType_e type, vqObjectIFunc function);
VQINTERFACE_API bool vqRegisterVqObjectCFuncPtr(vqObjectType_e type, vqObjectCFunc function);
VQINTERFACE_API bool vqRegisterVqObjectIbyPFuncPtr(vqObjectType_e type, vqObjectIbyPFunc function);
VQINTERFACE_API bool vqRegisterVqObjectPbyCFuncPtr(vqObjectType_e type, vqObjectPbyCFunc function);
VQINTERFACE_API bool vqRegisterVqObjectMbyIFuncPtr(vqObjectType_e type, vqObjectMbyIFunc function);

// Null for a null object, an id outside 1 to 121 or an empty entry.
VQINTERFACE_API vqObject* vqGetVqObjectI(vqObjectType_e type, vqObject* object);
VQINTERFACE_API vqObject* vqGetVqObjectC(vqObjectType_e type, vqObject* object);
// A new client wrapper of the type's class over no interface object, which
// answers 2 to every forwarded operation; null when the entry is empty.
VQINTERFACE_API vqObject* vqGetVqObjectCOverNone(vqObjectType_e type);
VQINTERFACE_API vqObject* vqGetVqObjectIbyP(vqObjectType_e type, vqConnection* end);
VQINTERFACE_API vqConnection* vqGetVqObjectPbyC(vqObjectType_e type, vqObject* wrapper);
VQINTERFACE_API vqConnectionMgr* vqGetVqObjectMbyI(vqObjectType_e type, vqObject* face);
// The interface object behind a client wrapper: PbyC, then IbyP; null when
// either entry is empty, the wrapper has no private part or its link is broken.
VQINTERFACE_API vqObject* vqGetVqObjectIbyC(vqObjectType_e type, vqObject* wrapper);
// The same by the wrapper's own type id.
VQINTERFACE_API vqObject* vqGetVqObjectIbyC(vqObject* wrapper);

#endif
