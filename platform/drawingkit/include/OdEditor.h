#pragma once
// The kit's editor: the event object whose reactors hear about commands,
// system variables and drawings.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdString.h"
#include "OdDbObjectId.h"
#include <mutex>
#include <vector>

class OdDbDatabase;
class OdDbIdMapping;

class ODKIT_API OdRxEventReactor : public OdRxObject {
  KIT_RX_DECLARE(OdRxEventReactor)
public:
  virtual void dwgFileOpened(OdDbDatabase*, const OdString& fileName) {}
  virtual void initialDwgFileOpenComplete(OdDbDatabase*) {}
  virtual void databaseConstructed(OdDbDatabase*) {}
  virtual void databaseToBeDestroyed(OdDbDatabase*) {}
  virtual void beginSave(OdDbDatabase*, const OdString& intendedName) {}
  virtual void saveComplete(OdDbDatabase*, const OdString& actualName) {}
  virtual void abortSave(OdDbDatabase*) {}
  virtual void beginDxfIn(OdDbDatabase*) {}
  virtual void dxfInComplete(OdDbDatabase*) {}
  virtual void sysVarWillChange(OdDbDatabase*, const OdString& name) {}
  virtual void sysVarChanged(OdDbDatabase*, const OdString& name) {}
  // An external reference is attached: its file is read into fromDb, whose
  // content goes into toDb (the drawing that references it); attaches nest.
  virtual void beginAttach(OdDbDatabase* toDb, const OdString& fileName, OdDbDatabase* fromDb) {}
  virtual void otherAttach(OdDbDatabase* toDb, OdDbDatabase* fromDb) {}
  virtual void abortAttach(OdDbDatabase* fromDb) {}
  virtual void endAttach(OdDbDatabase* toDb) {}
  virtual void redirected(OdDbObjectId newId, OdDbObjectId oldId) {}
  // Objects were copied into another drawing (a block written out, a
  // clone): the mapping pairs each source with its copy.
  virtual void endDeepClone(OdDbIdMapping& mapping) {}
};

class ODKIT_API OdEditorReactor : public OdRxEventReactor {
  KIT_RX_DECLARE(OdEditorReactor)
public:
  virtual void unknownCommand(const OdString& cmdName) {}
  virtual void commandWillStart(const OdString& cmdName) {}
  virtual void commandEnded(const OdString& cmdName) {}
  virtual void commandCancelled(const OdString& cmdName) {}
  virtual void commandFailed(const OdString& cmdName) {}
  virtual void lispWillStart(const OdString& firstLine) {}
  virtual void lispEnded() {}
  virtual void lispCancelled() {}
  virtual void beginClose(OdDbDatabase*) {}
  virtual void modelessOperationWillStart(const OdString& contextStr) {}
  virtual void modelessOperationEnded(const OdString& contextStr) {}
};
typedef OdSmartPtr<OdRxEventReactor> OdRxEventReactorPtr;

class ODKIT_API OdRxEvent : public OdRxObject {
  KIT_RX_DECLARE(OdRxEvent)
public:
  virtual void addReactor(OdRxEventReactor* reactor) = 0;
  virtual void removeReactor(OdRxEventReactor* reactor) = 0;
};

class ODKIT_API OdEditor : public OdRxEvent {
  KIT_RX_DECLARE(OdEditor)
};

// The kit's editor. Reactors are delivered in registration order over a
// snapshot of the list: a reactor added during a delivery hears the next
// event, one removed during a delivery is skipped from then on.
class ODKIT_API OdEditorImpl : public OdEditor {
  KIT_RX_DECLARE(OdEditorImpl)
public:
  OdEditorImpl();
  ~OdEditorImpl() override;
  void addReactor(OdRxEventReactor* reactor) override;
  void removeReactor(OdRxEventReactor* reactor) override;
  // The registered reactors, in registration order.
  std::vector<OdRxEventReactorPtr> reactors() const;
  bool hasReactor(const OdRxEventReactor* reactor) const;

  void fire_sysVarWillChange(OdDbDatabase* db, const OdString& name);
  void fire_sysVarChanged(OdDbDatabase* db, const OdString& name);
  void fire_dwgFileOpened(OdDbDatabase* db, const OdString& fileName);
  void fire_initialDwgFileOpenComplete(OdDbDatabase* db);
  void fire_databaseConstructed(OdDbDatabase* db);
  void fire_databaseToBeDestroyed(OdDbDatabase* db);
  void fire_beginSave(OdDbDatabase* db, const OdString& intendedName);
  void fire_saveComplete(OdDbDatabase* db, const OdString& actualName);
  void fire_abortSave(OdDbDatabase* db);
  void fire_commandWillStart(const OdString& cmdName);
  void fire_commandEnded(const OdString& cmdName);
  void fire_commandCancelled(const OdString& cmdName);
  void fire_commandFailed(const OdString& cmdName);
  void fire_unknownCommand(const OdString& cmdName);
  void fire_lispWillStart(const OdString& firstLine);
  void fire_lispEnded();
  void fire_lispCancelled();
  void fire_beginClose(OdDbDatabase* db);
  void fire_modelessOperationWillStart(const OdString& contextStr);
  void fire_modelessOperationEnded(const OdString& contextStr);
  void fire_beginAttach(OdDbDatabase* toDb, const OdString& fileName, OdDbDatabase* fromDb);
  void fire_otherAttach(OdDbDatabase* toDb, OdDbDatabase* fromDb);
  void fire_abortAttach(OdDbDatabase* fromDb);
  void fire_endAttach(OdDbDatabase* toDb);
  void fire_endDeepClone(OdDbIdMapping& mapping);

  // Reactor list of another editor (for handing the kit's editor over).
  void copyReactorsFrom(const OdEditorImpl* other);
  void clearReactors();

protected:
  template <class F> void forEachEditorReactor(F f);
  template <class F> void forEachReactor(F f);
private:
  mutable std::recursive_mutex m_mutex;
  std::vector<OdRxEventReactorPtr> m_reactors;
};
typedef OdSmartPtr<OdEditorImpl> OdEditorImplPtr;

// The editor entered in the system registry under "OdEditor" (the host may
// replace it with its own).
ODKIT_API OdEditorImpl* odedEditor();
ODKIT_API OdRxEvent* odrxEvent();
