#pragma once
// The framework's drawing database: a kit drawing with what the application
// keeps per drawing (its file, the save through a temporary file and a
// backup, undo labels, histories, purge blocking).
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdDbDatabase.h>
#include <OdDbObjectId.h>
#include <set>

class CJxFileData;
class CJxUnitsFormatter;
class CJxRecentlyErased;
class CJxDatabaseHistory;
class OdGsView;

class JXKERNEL_API CJxDatabase : public OdDbDatabase {
  KIT_RX_DECLARE(CJxDatabase)
public:
  // Saves to the drawing's own file (null) or to the described one; with
  // noBackup the old file is not kept as ".bak". True when the file at the
  // target holds the new content.
  virtual bool SaveFile(const CJxFileData* target, bool noBackup) = 0;
  // Why the last save failed, in words that follow "Unable to save the
  // drawing to ...: " ("DWG files are not written by this kit"); empty
  // after a save that succeeded, or when no reason is known.
  virtual CJxString GetSaveError() const { return CJxString(); }
  virtual bool LockFile(bool lock) = 0;
  virtual CJxUnitsFormatter* GetUnitsFormatter() const = 0;
  virtual CJxFileData* GetFileData() const = 0;
  virtual void* GetJxGsModel() = 0;
  virtual CJxRecentlyErased* GetRecentlyErased() = 0;
  virtual void StartUndoRecord(const CJxString& commandName) = 0;
  virtual void ResetTime() = 0;
  virtual CJxDatabaseHistory* GetDatabaseHistory() = 0;
  virtual int BlockPurge(OdDbObjectId id, bool block) = 0;
  virtual const std::set<OdDbObjectId>& GetBlockedPurge() const = 0;
  // Header variables of the kit set with an undo record of the
  // application's own (the variable's id and the old value, under the
  // drawing's class), without change events; each answers true.
  virtual bool setDWGCODEPAGE(OdCodePageId value);
  virtual bool setTDUCREATE(OdDbDate value);
  virtual bool setTDUUPDATE(OdDbDate value);
  virtual bool setTDINDWG(OdDbDate value);
  virtual bool setTDUSRTIMER(OdDbDate value);
  virtual bool setPSTYLEMODE(bool value);
  virtual bool setPUCSORG(OdGePoint3d value);
  virtual bool setPUCSXDIR(OdGeVector3d value);
  virtual bool setPUCSYDIR(OdGeVector3d value);
  virtual bool setUCSORG(OdGePoint3d value);
  virtual bool setUCSXDIR(OdGeVector3d value);
  virtual bool setUCSYDIR(OdGeVector3d value);
  // The kit's variables of the session by name: the five user strings and
  // BINDTYPE. A setter answers true; a value the kit refuses raises its
  // error.
  virtual OdString getUSERS1() const;
  virtual bool setUSERS1(const OdString& value);
  virtual OdString getUSERS2() const;
  virtual bool setUSERS2(const OdString& value);
  virtual OdString getUSERS3() const;
  virtual bool setUSERS3(const OdString& value);
  virtual OdString getUSERS4() const;
  virtual bool setUSERS4(const OdString& value);
  virtual OdString getUSERS5() const;
  virtual bool setUSERS5(const OdString& value);
  virtual short getBINDTYPE() const;
  virtual bool setBINDTYPE(short value);
  // Whether the drawing changed since it was read or saved (DBMOD not 0).
  virtual bool IsModified() const { return false; }
  // The drawing counts as unchanged again (after a save).
  virtual void ClearModified() {}
  // The view of the drawing's document window that shows the viewport
  // (a model-space viewport record or a sheet's viewport entity); null
  // when no window of a document shows it.
  virtual OdGsView* GetGsView(OdDbObjectId viewport) const = 0;

  // Reads a drawing file through the host's services into a database of the
  // host's class and describes its file; null when it cannot be read.
  static OdSmartPtr<CJxDatabase> LoadFile(const CJxString& fileName, OdCodePageId* codePage, const OdString& password);
};
typedef OdSmartPtr<CJxDatabase> CJxDatabasePtr;
