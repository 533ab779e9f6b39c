#pragma once
// The application's listener of the kit editor's events: a command that
// starts opens an undo step in its drawing and (at the top level, taking
// no pick-set) clears the pre-selection, one that ends has its view
// updated, a failed command says so; LISP evaluations are bracketed on
// the document's host C interface; external-reference attaches keep the
// outermost target drawing; changed variables reach the status bar, the
// input's pointer aids and the user interface (ortho and polar tracking
// switch each other off, in every open drawing); a changed LANGUAGE
// reloads the translations during the kit start; PICKADD reaches the
// properties palette and DGNFRAME redraws the DGN references.
#include <CJxEditorReactor.h>
#include <OdEdCommand.h>
#include <OdEdLispEngineReactor.h>

class CJxDatabase;
class CJxDocumentImpl;
class OdEdCommandContext;

class CJxEditorReactorImpl : public CJxEditorReactor {
public:
  void sysVarChanged(OdDbDatabase* db, const OdString& name) override;
  void saveComplete(OdDbDatabase* db, const OdString& fileName) override;
  void modelessOperationWillStart(const OdString& name) override;
  void modelessOperationEnded(const OdString& name) override;
  void beginAttach(OdDbDatabase* toDb, const OdString& fileName, OdDbDatabase* fromDb) override;
  void abortAttach(OdDbDatabase* fromDb) override;
  void endAttach(OdDbDatabase* toDb) override;

  // Installs the translation files of a language (0: the system's).
  static void LoadTranslators(int languageId);

  // The drawing the outermost external-reference attach in progress loads
  // its reference into; null while none runs.
  CJxDatabase* GetXrefRootDatabase() const { return m_xrefRootDatabase; }
  int GetAttachDepth() const { return m_attachDepth; }

  // The command-stack events and the LISP events, registered with the
  // command stack and the editor beside the reactor itself.
  OdEdCommandStackReactor* GetCommandStackReactor() { return &m_commands; }
  OdRxEventReactor* GetLispReactor() { return &m_lisp; }
  // The document a command or LISP event belongs to: its context when
  // that is a document, else the active one; null without either.
  static CJxDocumentImpl* DocumentOf(OdEdCommandContext* context);

private:
  void orthoChanged(OdDbDatabase* db);
  void polarChanged();
  void languageChanged();
  void leaveAttach();

  class CommandReactor : public OdStaticRxObject<OdEdCommandStackReactor> {
  public:
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override;

  private:
    static void startUndoStep(CJxDocumentImpl* document, OdEdCommand* command);
    static void clearPreSelection(CJxDocumentImpl* document, OdEdCommand* command);
  };
  class LispReactor : public OdStaticRxObject<OdEdLispEngineReactor> {
  public:
    void lispWillStart(OdEdCommandContext* context, const OdString& expression) override;
    void lispEnded(OdEdCommandContext* context) override;
  };

  CJxDatabase* m_xrefRootDatabase = nullptr;
  int m_attachDepth = 0;
  CommandReactor m_commands;
  LispReactor m_lisp;
};
