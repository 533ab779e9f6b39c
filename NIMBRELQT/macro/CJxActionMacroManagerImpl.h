#pragma once
// The action macros of the user: loaded from the action folder when the
// kit has started, each a command from then on, and saved at its stop.
#include "CJxActionMacroImpl.h"
#include <CJxActionMacro.h>
#include <QString>
#include <QStringList>
#include <vector>

class CJxActionMacroManagerImpl : public CJxActionMacroManager {
public:
  CJxActionMacroManagerImpl();
  ~CJxActionMacroManagerImpl() override;

  // Registers the run-time classes of the action records and of the
  // modification attachment with the kit and the recorder's commands, then
  // loads every ".am" file of the action folder and registers each macro as
  // a command. Uninitialize saves every macro to the file its name gives
  // in the action folder of that moment, and removes all again.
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
  CJxActionMacro* GetAt(unsigned int index) override;
  CJxActionMacro* GetAt(const CJxString& name) override;
  // The macro itself, for the application's own callers.
  CJxActionMacroImpl* GetMacro(unsigned int index) const;
  CJxActionMacroImpl* GetMacro(const CJxString& name) const;
  // Raises the command stack's OdError (eDuplicateKey for a name in use),
  // the macro then not kept. False (the reason printed) for a name that is
  // not valid, or when save is set and the file could not be written: the
  // macro is kept then and saved again at the end of the run.
  bool CreateActionMacro(const CJxActionList& records, const CJxString& name, bool save) override;
  void DeleteActionMacro(const CJxString& name) override;
  bool RenameActionMacro(const CJxString& oldName, const CJxString& newName) override;
  bool CopyActionMacro(const CJxString& sourceName, const CJxString& newName) override;
  // Queues the macro's name as input of the active drawing and returns:
  // the macro is played later, from the event loop. Nothing without an
  // active drawing, or when another command answers to the name.
  void Play(const CJxString& name) override;

  // The action folder: ACTPATH as it is, empty when it was emptied.
  static QString GetFolder();
  // Where the action folder is needed (start-up, shutdown, a macro to be
  // saved): an empty ACTPATH becomes the user data folder's "Actions".
  static QString UseDefaultFolder();
  // The file of a macro of that name; empty without a folder.
  static QString GetFilePath(const CJxString& name);
  // A name a file name can hold: not empty, no "/" or "\", no control
  // characters, and at most kMaxNameBytes bytes in the file system's
  // encoding (with ".am" it is a file name of at most 254).
  static bool IsValidName(const CJxString& name);
  static const int kMaxNameBytes = 251;
  // The position of the first macro of that name in any letters and the
  // macro in found; -1 and null when none.
  int GetIndex(const CJxString& name, OdSmartPtr<CJxActionMacroImpl>& found) const;
  int GetIndex(const CJxString& name) const;
  // Loads the ".am" files of the folder; the messages of refused files go
  // to errors. For tests and Initialize.
  void LoadFolder(const QString& folder, QStringList* errors);

private:
  // A macro and the file it was read from or last written to.
  struct Entry {
    OdSmartPtr<CJxActionMacroImpl> macro;
    QString path;
  };
  void unregisterAll();
  static void report(const QString& text);

  std::vector<Entry> m_macros;
  int m_nextDefaultNumber = 1;
  bool m_initialized = false;
  bool m_commandsRegistered = false;
};
