#pragma once
// What the profiles need of the UI manager: the window and toolbar state
// kept in the current profile's store, the current workspace, full updates,
// and the folder names of the languages. The UI manager registers its own
// hook; the built-in one has no user interface to load or save and names
// the language folders from a fixed table.
#include <CJxString.h>

class CJxSettingsImpl;

class CJxProfileUIHook {
public:
  virtual ~CJxProfileUIHook();

  virtual void Load(CJxSettingsImpl* settings);
  virtual void Save(CJxSettingsImpl* settings);
  virtual void LoadToolBarLayout(CJxSettingsImpl* settings, const CJxString& layout);
  virtual void SaveToolBarLayout(CJxSettingsImpl* settings, const CJxString& layout);
  virtual void SaveState();
  virtual void RestoreState();
  virtual void RestoreToolbarsFromLayout();
  virtual void SetCleanScreenState(bool on);
  virtual void Update(bool full);
  // Makes the loaded workspace of that name current, unless there is none
  // of that name or it is current already.
  virtual void SelectWorkspace(const CJxString& name);

  // The folder name of a language followed by a separator. Null stands for
  // the language of the variable LANGUAGE; 0 for the system language.
  virtual CJxString GetLanguage(const int* languageId) const;

  static CJxProfileUIHook* Get();
  static void Register(CJxProfileUIHook* hook);
};
