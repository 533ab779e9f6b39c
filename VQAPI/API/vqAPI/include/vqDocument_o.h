#pragma once
// vqDocument_o: the API object of one drawing (type id 2), for a host
// document or, opened hidden, for a drawing database that belongs to no
// document. A child of the application object; the application deletes it
// when the host destroys its document.
#include <vqDocument_d.h>
#include <vqDocumentEvents.h>
#include <CJxDatabase.h>
#include <OdSmartPtr.h>
#include <QString>

class CJxDocument;
class vqLispParameter;

class vqDocument_o : public vqDocument_d
{
public:
  // A document object under parent for the host document, or with a null
  // document for the database alone.
  vqDocument_o(vqObject* parent, CJxDocument* document, OdSmartPtr<CJxDatabase> const& database);
  ~vqDocument_o() override;
  vqDocument_o(vqDocument_o const&) = delete;
  vqDocument_o& operator=(vqDocument_o const&) = delete;

  // The host document; null for a database-only object.
  CJxDocument* GetJXDocument() const { return m_pDocument; }
  // The drawing: the host document's, else the one held; null when none.
  CJxDatabase* GetJxDatabase() const;
  vqDocumentEvents* GetEventSink() const { return m_pEvents; }

  // Commands that the automation interface starts run without an undo record
  // of their own while the flag is set (clear for a new object).
  void EnableNoUndoForCommand(bool enable) { m_bNoUndoForCommands = enable; }
  bool IsNoUndoForCommands() const { return m_bNoUndoForCommands; }

  // Saves the drawing; an unnamed one goes to the default drawing folder
  // when toDefaultFolder is set. The error out receives 0 on success.
  bool Save(vqDocumentSaveError_e* error, bool toDefaultFolder);
  // Evaluates a LISP expression in the document, inside a command context:
  // at once while a command runs, else through the hidden LISP command. The
  // result object belongs to the caller.
  bool InvokeLispExecute(QString const& expression, vqLispParameter** result);

  // API methods.
  int IsSame(vqDocument* other) override;
  int RegisterEvents(vqDocumentEvents* events) override;
  int UnRegisterEvents(vqDocumentEvents* events) override;
  int GetPathName(QString* path) override;
  int IsDirty(bool* dirty) override;
  int Save(vqDocumentSaveError_e* error) override;
  int IsReadOnly(bool* readOnly) override;
  int IsActive(bool* active) override;
  int Activate() override;
  int InvokeLisp(QString const& expression, vqLispParameter** result) override;

  // The host forgets the document (it is being destroyed).
  void DetachHostDocument() { m_pDocument = nullptr; }

private:
  CJxDocument* m_pDocument;
  OdSmartPtr<CJxDatabase> m_pDatabase;
  vqDocumentEvents* m_pEvents = nullptr;
  bool m_bNoUndoForCommands = false;
};
