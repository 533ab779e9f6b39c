#pragma once
// The inside of a drawing: objects by handle, the well-known objects, the
// header values, what the file had that is kept as it was, the undo
// recording and the reactors.
#include "OdDbDatabase.h"
#include "OdDbStub.h"
#include "OdDbHeaderValue.h"
#include "OdDbHeaderVarIndex.h"
#include "OdDbDxfPairs.h"
#include "OdDbUndoController.h"
#include "OdMemoryStream.h"
#include "OdDbUndoFiler.h"
#include "OdDbHandleMap.h"
#include <algorithm>
#include <atomic>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class OdDbDatabaseReactor;

// A fresh random GUID in braces, as drawings store them.
OdString odDbNewGuid();
// The named drawing file opened for reading through the system services:
// eNoFileName, eFileNotFound, or eCantOpenFile for a folder, a pipe, a
// device or a file that cannot be opened.
OdStreamBufPtr odDbOpenForReading(const OdString& fileName, Oda::FileShareMode shareMode);
class OdDbObject;
class OdDbSymbolTable;
class OdDbDictionary;

// A section of the file this kit does not read (THUMBNAILIMAGE, ACDSDATA...),
// kept with the place it had among the sections.
struct OdDbRawSection {
  std::string name;
  OdDbDxfPairs pairs;
  int afterSection = 0;   // how many known sections came before it
};

class OdDbDatabaseImpl {
public:
  explicit OdDbDatabaseImpl(OdDbDatabase* db);
  ~OdDbDatabaseImpl();
  static OdDbDatabaseImpl* get(const OdDbDatabase* db) { return db->impl(); }

  // --- objects
  OdDbStub* stubFor(OdUInt64 handle, bool create);
  // Makes the object resident under the handle (a new one when 0); lists
  // non-entities for the OBJECTS section. Records the creation for undo.
  OdDbStub* addObject(OdDbObject* obj, OdDbStub* owner, OdUInt64 handle, bool recordUndo = true);
  // The same under a stub of the drawing that has no object yet.
  OdDbStub* attachObject(OdDbStub* stub, OdDbObject* obj, OdDbStub* owner, bool recordUndo);
  // The same for a reader: an object without a handle of its own gets one
  // when the whole file is read (assignPendingHandles), above all of the
  // file's handles.
  OdDbStub* addObjectPending(OdDbObject* obj, OdDbStub* owner);
  void assignPendingHandles();
  OdDbObject* objectOf(OdDbStub* stub) const { return stub && stub->hasObject() ? stub->object : nullptr; }
  void noteHandle(OdUInt64 handle) { if (handle >= m_handseed) m_handseed = handle + 1; }
  // Forgets every object and kept part (a failed read leaves nothing).
  void clearContents();

  // --- header
  OdDbHeaderValue& hv(int index) { return m_header[size_t(index)]; }
  const OdDbHeaderValue& hv(int index) const { return m_header[size_t(index)]; }
  void setHeaderDefaults(OdDb::MeasurementValue measurement);

  // --- notifications
  template <class F> void forEachReactor(F f)
  {
    if (m_reactors.empty() || m_loading)
      return;
    std::vector<OdDbDatabaseReactor*> snapshot = m_reactors;
    for (OdDbDatabaseReactor* r : snapshot)
      if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end())
        f(r);
  }
  // The transaction reactors listed when the notice begins that are still
  // listed when their turn comes.
  template <class F> void forEachTransactionReactor(F f)
  {
    if (m_transactionReactors.empty())
      return;
    std::vector<OdDbTransactionReactor*> snapshot = m_transactionReactors;
    for (OdDbTransactionReactor* r : snapshot)
      if (std::find(m_transactionReactors.begin(), m_transactionReactors.end(), r) != m_transactionReactors.end())
        f(r);
  }
  void fireAppended(OdDbObject* obj);
  void fireModified(OdDbObject* obj);
  void fireErased(OdDbObject* obj, bool erased);
  void fireOpenedForModify(OdDbObject* obj);
  void fireUnappended(OdDbObject* obj);
  void fireReappended(OdDbObject* obj);
  void fireHeaderWillChange(int index);
  void fireHeaderChanged(int index);
  // The same for a variable the kit computes from the drawing's state.
  void fireSysVarWillChange(const OdString& name);
  void fireSysVarChanged(const OdString& name);
  // A variable of the session, not of the file: told to the editor's
  // reactors only, so the drawing counts as unchanged.
  void fireSessionVarWillChange(const OdString& name);
  void fireSessionVarChanged(const OdString& name);

  // --- undo
  bool recording() const;
  OdDbUndoFiler* activeUndoFiler();
  void startUndoRecord();
  // Records the object's state once per step (before its first change).
  void recordSnapshot(OdDbObject* obj);
  // Begins a partial-undo record of the object (null: the drawing).
  void beginPartialEntry(OdDbStub* stub);
  void recordAppended(OdDbStub* stub);
  void undo();
  bool undoBack();
  void markUndo();
  void redo();
  void clearUndo();
  bool hasUndo() const;
  OdDbUndoController* controller();
  // The step being recorded goes to the controller.
  void flushRecord();

  // --- transactions: what abortTransaction restores
  struct Transaction {
    // The binary state (erased flag first) of each object changed, as it
    // was before its first change in the transaction.
    std::unordered_map<OdDbStub*, std::vector<OdUInt8>> states;
    std::vector<OdDbStub*> changed;
    std::vector<OdDbStub*> added;
    // The same as a set: a transaction of many appends asks it per change.
    std::unordered_set<OdDbStub*> addedSet;
    void add(OdDbStub* s)
    {
      if (addedSet.insert(s).second)
        added.push_back(s);
    }
  };
  // Puts the replacement (of no drawing) in the place of the object, under
  // its id and handle, and records the object's class and state so that
  // undo puts an object like it back. The object leaves the drawing.
  void swapObject(OdDbObject* current, OdDbObject* replacement);
  // The undo of a swap: the record's class and state under its handle.
  void replaySwap(OdDbDwgFiler* filer);
  // The opcode of a swap among the drawing's own partial records.
  static const OdInt16 kSwapOpcode = 0x7001;
  // The viewport worked in (CVPORT) as it is before a change: on the model
  // tab its number, on a sheet the viewport; its undo puts it back (and
  // records the state it replaces, for the opposite step).
  static const OdInt16 kCvportOpcode = 0x7002;
  void recordCvport();
  void replayCvport(OdDbDwgFiler* filer);
  // Records the object's state in the innermost transaction once.
  void transactionRecord(OdDbObject* obj);
  void abortTransaction();
  void endTransaction();

  // --- state
  OdDbDatabase* m_db;
  OdDbHostAppServices* m_services = nullptr;

  OdDbStubStore m_stubs;
  OdDbHandleMap m_handles{m_stubs};
  OdUInt64 m_handseed = 1;
  // Non-entity objects that are not tables or records, in file order.
  std::vector<OdDbStub*> m_objects;

  OdDbStub* m_tables[OdDb::kNumSymbolTables] = {};
  OdDbStub* m_namedObjects = nullptr;
  OdDbStub* m_modelSpace = nullptr;
  OdDbStub* m_paperSpace = nullptr;

  std::vector<OdDbHeaderValue> m_header;
  // Which header variables the file read gave a value; a file of that
  // file's version takes them again, whatever version first had them.
  std::vector<bool> m_headerRead;
  // Header variables the kit does not know: code 9 for each name, then its
  // pairs.
  OdDbDxfPairs m_unknownHeader;
  // The CLASSES section as read.
  OdDbDxfPairs m_classes;
  // Tables of the TABLES section this kit does not know, as read.
  OdDbDxfPairs m_rawTables;
  std::vector<OdDbStub*> m_pendingHandles;
  bool m_hasClasses = false;
  std::vector<OdDbRawSection> m_rawSections;

  OdString m_fileName;
  // The viewport number on the model tab (not filed).
  OdInt16 m_cvport = 2;
  // The viewport of a sheet worked in (model space through it); null, or a
  // viewport that is no longer one of the current sheet's and on, for the
  // paper itself (not filed).
  OdDbObjectId m_sheetViewport;
  OdDb::DwgVersion m_originalVersion = OdDb::kDHL_CURRENT;
  OdDb::SaveType m_originalType = OdDb::kDxf;
  OdDb::DwgVersion m_lastSavedVersion = OdDb::kDHL_CURRENT;
  OdDb::SaveType m_lastSavedType = OdDb::kDxf;
  std::vector<OdDbDatabase::LeftOutKind> m_leftOutOfLastFile;
  // What the read of a file repaired, by kind (the readers of a large
  // file's entities count on threads of their own).
  std::atomic<unsigned> m_repairedOnRead[OdDbDatabase::kRepairedValueKinds] = {};
  void noteRepair(OdDbDatabase::RepairedValue kind, unsigned count = 1)
  {
    if (m_loading)
      m_repairedOnRead[kind].fetch_add(count, std::memory_order_relaxed);
  }
  OdDb::MeasurementValue m_measurement = OdDb::kEnglish;
  // The session's variables of the drawing, never filed: the five user
  // strings (USERS1 to USERS5) and the kind of external-reference binding.
  OdString m_userStrings[5];
  OdInt16 m_bindType = 0;
  bool m_loading = false;
  // While a reader reads: new objects get their handles at its end.
  bool m_deferHandles = false;
  // A reader met entities without layer or sequences without end.
  bool m_needsEntityScan = false;

  mutable std::vector<OdDbDatabaseReactor*> m_reactors;
  mutable std::vector<OdDbTransactionReactor*> m_transactionReactors;

  // Undo: the step being recorded, the steps to redo, the replay.
  OdDbUndoControllerPtr m_controller;
  OdMemoryStreamPtr m_record;
  OdSmartPtr<OdDbUndoFiler> m_recordFiler;
  // The steps an undo reverted, newest last, with their options.
  struct RedoStep { OdUInt32 options = 0; std::vector<OdUInt8> bytes; };
  std::vector<RedoStep> m_redo;
  OdMemoryStreamPtr m_replayRecord;
  OdSmartPtr<OdDbUndoFiler> m_replayFiler;
  OdUInt32 m_serial = 1;
  // Grows with every change of an object (see OdDbDatabase::changeCount).
  OdUInt64 m_changes = 0;
  int m_blockDepth = 0;
  bool m_undoStarted = false;
  // The record being written began a step of its own (startUndoRecord).
  // After an undo or a redo it has not: what is recorded then belongs to
  // the step the drawing now stands at, the newest one kept, and goes back
  // with it; with no step left (undone to the start of the history, or
  // cleared) nothing is recorded until the next step begins.
  bool m_stepBegun = false;
  bool m_undoDisabled = false;
  bool m_replaying = false;
  bool m_redoing = false;
  // The step being recorded began inside a block (a group step), and the
  // step being replayed is one.
  bool m_groupStep = false;
  bool m_replayingGroup = false;
  std::vector<Transaction> m_transactions;

private:
  void replay(std::vector<OdUInt8>& record, bool isRedo, OdUInt32 options);
  // Takes the newest step that is no mark off the controller (marks on the
  // way go); false when none is left.
  bool popStep(std::vector<OdUInt8>& bytes, OdUInt32& options, bool stopAtMark, bool& metMark);
};
