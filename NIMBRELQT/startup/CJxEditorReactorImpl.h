#pragma once
// The application's listener of the kit editor's events: a command that
// starts opens an undo step in its drawing, a failed command says so, a
// changed LANGUAGE reloads the translations and a changed LOCKUI locks or
// frees the toolbars.
#include <CJxEditorReactor.h>
#include <OdEdCommand.h>

class CJxDatabase;
class CJxDocumentImpl;

class CJxEditorReactorImpl : public CJxEditorReactor {
public:
  void sysVarChanged(OdDbDatabase* db, const OdString& name) override;
  // Installs the translation files of a language (0: the system's).
  static void LoadTranslators(int languageId);

  // The command-stack events the editor passes on.
  OdEdCommandStackReactor* GetCommandStackReactor() { return &m_commands; }
  static CJxDocumentImpl* DocumentOf(OdEdCommandContext* context);

  // The drawing the outermost external-reference attach in progress loads
  // its reference into; null while none runs (the kit here attaches none).
  CJxDatabase* GetXrefRootDatabase() const { return m_xrefRootDatabase; }

private:
  CJxDatabase* m_xrefRootDatabase = nullptr;
  class CommandReactor : public OdStaticRxObject<OdEdCommandStackReactor> {
  public:
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override;
  };
  CommandReactor m_commands;
};
