#pragma once
// An action macro as other modules see it: a named list of action records
// that is a command of the kit as well; and the application's manager of
// them, which loads, stores, names and plays them.
#include "CJxActionRecords.h"
#include "CJxString.h"

class CJxActionMacro {
public:
  virtual ~CJxActionMacro() = default;
  virtual const CJxString& GetName() const = 0;
  virtual int GetActionCount() const = 0;
  // The record at the index; OdError_InvalidIndex when the index is
  // negative or not below the count.
  virtual CJxActionRecord* GetAt(int index) = 0;
  virtual const CJxActionRecord* GetAt(int index) const = 0;
  // Leaves the list as it is.
  virtual void Remove(CJxActionRecord* record) = 0;

  // The command-stack group of every macro command.
  static const wchar_t* GroupName() { return L"ACTION MACROS"; }
};

class CJxActionMacroManager {
public:
  virtual ~CJxActionMacroManager() = default;
  // "ActionMacro001", "ActionMacro002", ...: a number counted up by each
  // call, whatever the macros are called.
  virtual CJxString GenerateDefaultName() = 0;
  virtual unsigned int GetCount() const = 0;
  // Null when out of range or when no macro has the name.
  virtual CJxActionMacro* GetAt(unsigned int index) = 0;
  virtual CJxActionMacro* GetAt(const CJxString& name) = 0;
  // A macro of deep copies of the records, registered as a command; an
  // OdError of the command stack (eDuplicateKey for a name in use) reaches
  // the caller. False when the name can't name a file, or when the save
  // asked for fails.
  virtual bool CreateActionMacro(const CJxActionList& records, const CJxString& name, bool save) = 0;
  virtual void DeleteActionMacro(const CJxString& name) = 0;
  virtual bool RenameActionMacro(const CJxString& oldName, const CJxString& newName) = 0;
  virtual bool CopyActionMacro(const CJxString& sourceName, const CJxString& newName) = 0;
  // Queues the macro's name as input of the active drawing; it is played
  // later, from the event loop.
  virtual void Play(const CJxString& name) = 0;
};
