#pragma once
// The action macros of the user: loaded from the action folder when the
// kit has started, each a command from then on, and saved at its stop.
#include "CJxActionMacroImpl.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CJxActionMacro;

class CJxActionMacroManager {
public:
  virtual ~CJxActionMacroManager() = default;
  // "ActionMacro001", "ActionMacro002", ...: the first number whose name no
  // macro has.
  virtual CJxString GenerateDefaultName() = 0;
  virtual unsigned int GetCount() const = 0;
  // Null when out of range or when no macro has the name.
  virtual CJxActionMacroImpl* GetAt(unsigned int index) = 0;
  virtual CJxActionMacroImpl* GetAt(const CJxString& name) = 0;
  virtual bool CreateActionMacro(const CJxActionList& records, const CJxString& name, bool save) = 0;
  virtual void DeleteActionMacro(const CJxString& name) = 0;
  virtual bool RenameActionMacro(const CJxString& oldName, const CJxString& newName) = 0;
  virtual bool CopyActionMacro(const CJxString& sourceName, const CJxString& newName) = 0;
  virtual void Play(const CJxString& name) = 0;
};

class CJxActionMacroManagerImpl : public CJxActionMacroManager {
public:
  CJxActionMacroManagerImpl();
  ~CJxActionMacroManagerImpl() override;

  // Registers the run-time classes of the action records and of the
  // modification attachment with the kit and the recorder's commands, then
  // loads every ".am" file of the action folder and registers each macro as
  // a command. Uninitialize saves the macros changed since, each to the
  // file it came from, and removes all again.
  void Initialize();
  void Uninitialize();
  bool IsInitialized() const { return m_initialized; }

  CJxString GenerateDefaultName() override;
  unsigned int GetCount() const override { return unsigned(m_macros.size()); }
  // The number of macros, each a command of the kit.
  unsigned int GetRegesteredCommandCount() const { return GetCount(); }
  // "ActionMacro" and the number of macros plus one, in three digits or
  // more, whatever the macros are called.
  CJxString GetNewCommandSuggestedName() const
  {
    return CJxString(QStringLiteral("ActionMacro%1").arg(GetCount() + 1, 3, 10, QLatin1Char('0')));
  }
  CJxActionMacroImpl* GetAt(unsigned int index) override;
  CJxActionMacroImpl* GetAt(const CJxString& name) override;
  // False (the reason printed) for a name that is not valid or in use, or a
  // file that could not be written when save is set.
  bool CreateActionMacro(const CJxActionList& records, const CJxString& name, bool save) override;
  void DeleteActionMacro(const CJxString& name) override;
  bool RenameActionMacro(const CJxString& oldName, const CJxString& newName) override;
  bool CopyActionMacro(const CJxString& sourceName, const CJxString& newName) override;
  // Runs the macro's own command object in the active drawing.
  void Play(const CJxString& name) override;

  // The action folder: ACTPATH, else the user data folder's "Actions",
  // which then becomes ACTPATH.
  static QString GetFolder();
  // The file of a macro of that name; empty without a folder.
  static QString GetFilePath(const CJxString& name);
  // A name holds no "/", "\", "..", control characters and at most 64
  // characters, and is not empty.
  static bool IsValidName(const CJxString& name);
  int GetIndex(const CJxString& name) const;
  // Loads the ".am" files of the folder; the messages of refused files go
  // to errors. For tests and Initialize.
  void LoadFolder(const QString& folder, QStringList* errors);

private:
  struct Entry {
    std::unique_ptr<CJxActionMacroImpl> macro;
    QString path;
    bool changed = false;
  };
  bool add(std::unique_ptr<CJxActionMacroImpl> macro, const QString& path, bool changed);
  void unregisterAll();
  static void report(const QString& text);

  std::vector<Entry> m_macros;
  bool m_initialized = false;
  bool m_commandsRegistered = false;
};
