#pragma once
// The application's listener of the kit editor's events. A changed
// LANGUAGE reloads the translations.
#include <CJxEditorReactor.h>

class CJxEditorReactorImpl : public CJxEditorReactor {
public:
  void sysVarChanged(OdDbDatabase* db, const OdString& name) override;
  // Installs the translation files of a language (0: the system's).
  static void LoadTranslators(int languageId);
};
