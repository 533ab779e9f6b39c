#pragma once
// vqDatabaseReactor: hears the drawing of one document object and tells its
// registered event sink: the drawing becoming modified (once for each change
// from saved to modified, told by DBMOD: an object opened for change while
// DBMOD is zero arms it, the change that finds DBMOD set fires it), and
// objects modified, appended (again by a redo) or taken out by an undo, and
// erased or brought back, each as its API object. As the drawing's
// transaction reactor it hears two objects swap their ids, and moves their
// API objects along with them.
// Attached by the document object to its drawing, detached before either
// goes.
#include <OdDbDatabaseReactor.h>
#include <OdDbTransactionReactor.h>

class CJxDatabase;
class vqDocument_o;
class vqObject;

class vqDatabaseReactor : public OdDbDatabaseReactor, public OdDbTransactionReactor
{
public:
  vqDatabaseReactor() = default;
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  void SetDocument(vqDocument_o* document) { m_pDocument = document; }
  bool isAttached() const { return m_pDocument != nullptr; }
  // A drawing of no host document has nobody keeping its DBMOD: its first
  // change after the attachment or a save through its document object
  // fires the notice. The document tells it here whether it counts as
  // changed.
  void SetModified(bool modified) { m_bModified = modified; }
  // Whether the next change that finds DBMOD set fires ModifyNotify.
  bool isCleanDrawing() const { return m_bCleanDrawing; }

  void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectUnAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectReAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectOpenedForModify(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectModified(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased) override;
  void goodbye(const OdDbDatabase* db) override;
  // Each of the two objects keeps its API objects, which take its new id.
  void objectIdSwapped(const OdDbObject* first, const OdDbObject* second, OdDbDatabase* db) override;

private:
  // The API object of the kit object when a sink listens and passes the
  // notice on to somebody; null otherwise.
  // inDrawing: the object still opens by its id (it was not taken out).
  vqObject* apiObject(const OdDbObject* object, bool inDrawing = true);
  // Whether the drawing has unsaved changes (DBMOD not zero).
  bool drawingModified() const;
  // Reports a notice from a drawing that is not the document's; handling
  // goes on.
  void checkDatabase(const OdDbDatabase* db) const;
  void fireAppend(const OdDbDatabase* db, const OdDbObject* object, bool appended);

  vqDocument_o* m_pDocument = nullptr;
  bool m_bCleanDrawing = false;
  bool m_bModified = false;
};
