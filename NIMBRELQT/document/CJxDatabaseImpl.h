#pragma once
// The application's drawing database: every drawing the kit makes or reads
// is one of these. It adds the drawing's file with its lock and the save
// through a temporary file and a backup, the labels of undo steps, the
// purge-blocked objects and the application's reactors of the drawing.
#include <CJxDatabase.h>
#include <CJxDatabaseReactor.h>
#include "CJxRecentlyErasedImpl.h"
#include "JxDatabaseVariables.h"
#include "CJxEditingClock.h"
#include <OdDbDate.h>
#include <set>
#include <vector>

class CJxFileData;
class QString;

class CJxDatabaseImpl : public CJxDatabase {
  KIT_RX_DECLARE(CJxDatabaseImpl)
  // The drawing's own variables and those taken over from the kit.
  JX_DATABASE_VARIABLES(CJxDatabaseImpl)
public:
  CJxDatabaseImpl();
  ~CJxDatabaseImpl() override;

  // Registers every system variable with this class as the drawing class
  // (CJxVariableImpl::Register); what the registry's Initialize runs once
  // the class is handed to it.
  static void RegisterVariables();
  // Stores LASTPOINT as the prompts do for every point they take: no
  // event, no undo record, no change of the drawing's DBMOD.
  bool setLASTPOINTImpl(const OdGePoint3d& point)
  {
    m_LASTPOINT.m_value = point;
    return true;
  }

  bool SaveFile(const CJxFileData* target, bool noBackup) override;
  CJxString GetSaveError() const override { return m_saveError; }
  // Writes the drawing as DXF into a new file at path, for a recovery copy
  // after a crash: no event, no question, no lock, the drawing's own file
  // data unchanged, and no file ever replaced (false when one is there). A
  // copy that could not be written whole leaves no file.
  bool WriteRecoveryCopy(const QString& path);
  bool LockFile(bool lock) override;
  CJxUnitsFormatter* GetUnitsFormatter() const override { return m_unitsFormatter; }
  CJxFileData* GetFileData() const override { return m_fileData; }
  void* GetJxGsModel() override { return nullptr; }
  CJxRecentlyErased* GetRecentlyErased() override { return &m_recentlyErased; }
  void StartUndoRecord(const CJxString& commandName) override;
  // Brings the editing clocks in step with whether this is the active
  // document's drawing: they count only while it is, and a drawing left
  // keeps what it counted.
  void ResetTime() override;
  CJxDatabaseHistory* GetDatabaseHistory() override { return m_histories; }
  int BlockPurge(OdDbObjectId id, bool block) override;
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blockedPurge; }
  bool IsModified() const override { return getDBMOD() != 0; }
  // The first view of the document's display device, from index 0, whose
  // client information names the viewport; null without a document or a
  // device, or when no view shows it.
  OdGsView* GetGsView(OdDbObjectId viewport) const override;

  OdString getFilename() const override;
  // TILEMODE changes by activating the model layout (on) or the current
  // sheet's layout (off); the activation stores it.
  void setTILEMODE(bool value) override;
  // The paper limits: the bounds of the current sheet's paper as its plot
  // settings give it, or the header's values when the sheet cannot be read.
  OdGePoint2d getPLIMMIN() const override;
  OdGePoint2d getPLIMMAX() const override;
  // The application's undo records first; the rest are the kit's.
  void applyPartialUndo(OdDbDwgFiler* filer, OdRxClass* recordClass) override;

  // The application's reactors of this drawing come in addition to the kit's.
  // The drawing's reactors that hear its variables, in the order added:
  // those of the kit's list (however they were added) that are
  // CJxDatabaseReactors.
  std::vector<CJxDatabaseReactor*> GetDatabaseReactors() const;

  // Whether the drawing has a file of its own (DWGTITLED).
  bool IsTitled() const { return m_titled; }
  void SetTitled(bool on) { m_titled = on; }
  const CJxString& GetPreviousCommandName() const { return m_previousCommand; }
  void ClearPreviousCommandName()
  {
    m_previousCommand.clear();
    m_previousIsView = false;
  }

  // The undo steps begun in the drawing (by commands and by the host
  // interface); a host-interface step is open while the count stays.
  unsigned long GetUndoStepsBegun() const { return m_undoStepsBegun; }
  // Begins an undo step of the host interface.
  void BeginUndoStep()
  {
    startUndoRecord();
    ++m_undoStepsBegun;
  }

  // Editing time: the header's total with the time counted since it was
  // last brought up to date, for the active drawing and every other one
  // alike.
  OdDbDate getTDINDWG() const override;
  // The user timer: the date it was started from (the drawing made, made
  // the active one, or the timer switched on again).
  OdDbDate getTDUSRTIMER() const override;
  void setUSRTIMER(bool on) override;
  // Sets the date the user timer counts from (with its undo record); its
  // elapsed time is zero.
  bool setTDUSRTIMER(OdDbDate value) override;
  // The time the user timer has counted, up to now while it runs, up to
  // its switch-off else.
  const OdTimeStamp& getElapsedTime() const;
  // Writes the time counted so far into the header's TDINDWG (without
  // event or undo record), as every file written from the drawing holds it.
  void CommitEditingTime();
  // Stops the editing clock (the drawing is no document's any more).
  void StopEditingClocks();

  // The current layer: a frozen layer is refused while a drawing is being
  // worked on (thawed only for the command that ends a layer isolation); a
  // drawing without a current layer takes its first layer not frozen.
  void setCLAYER(const OdDbObjectId& layer) override;

  // DBMOD: the drawing counts as not changed.
  void ClearModified() override { setDBMOD(0); }

  // The maker of each new drawing's table of named histories, which the
  // application registers (the table's class lives above the documents);
  // while none is registered a drawing has no table.
  typedef CJxDatabaseHistory* (*HistoryMaker)(CJxDatabase* database);
  static void SetHistoryMaker(HistoryMaker maker);

  // The application's records in the drawing's undo (opcodes under the
  // drawing's class; stored in undo data, they never change).
  enum UndoOpcode : OdInt16 {
    kUndoLabel = 4097,       // a command's label: name, undo flag
    kUndoFirstVariable = 4098,
    kUndoLastVariable = 4598, // a variable's old value
    kUndoRefEditState = 4599, // entering or leaving a reference edit
    kUndoRefEditWorkingSet = 4600,
    kUndoRefEditTranslation = 4601
  };
  // Where the reference-edit records reach the edit's settings; null for
  // none (the default).
  static void SetRefEditUndoTarget(class CJxRefEditUndoTarget* target);

private:
  // Replays a command's label record: "Undo <name>" or "Redo <name>" on the
  // command line, and the label the other way round for the opposite step.
  void replayLabel(OdDbDwgFiler* filer);
  // The reference-edit records. Each checks what it needs first; one that
  // cannot be applied is skipped with one log line and leaves everything as
  // it was.
  void replayRefEditState(OdDbDwgFiler* filer);
  void replayRefEditWorkingSet(OdDbDwgFiler* filer);
  void replayRefEditTranslation(OdDbDwgFiler* filer);
  // The undo filer of the opposite step with the record's class and opcode
  // written; null when none is recorded.
  OdDbDwgFiler* beginInverse(OdInt16 opcode);

  CJxUnitsFormatter* m_unitsFormatter = nullptr;
  CJxRecentlyErasedImpl m_recentlyErased;
  CJxFileData* m_fileData = nullptr;
  CJxString m_previousCommand;
  bool m_previousIsView = false; // whether m_previousCommand names a view command
  CJxString m_saveError;
  OdString m_undoLabel; // the last undo record's label, as written
  // Now becomes TDUSRTIMER and the timer's origin; nothing has elapsed.
  void StartUserTimer();

  CJxEditingClock m_inDrawing;   // TDINDWG
  OdTimeStamp m_timerOrigin;     // the instant the running user timer counts from
  mutable OdTimeStamp m_elapsed; // the user timer's time up to its stop or last query

  CJxDatabaseHistory* m_histories = nullptr;
  std::set<OdDbObjectId> m_blockedPurge;
  bool m_titled = true;
  unsigned long m_undoStepsBegun = 0;
};
typedef OdSmartPtr<CJxDatabaseImpl> CJxDatabaseImplPtr;

// Command-name classes of the grouping of view commands.
bool IsZoomCommand(const CJxString& name);
bool IsPanCommand(const CJxString& name);
bool IsViewCommand(const CJxString& name);
