#pragma once
// vqDatabaseReactor: hears the drawing of one document object and tells its
// registered event sink: the drawing becoming modified, and objects
// modified, appended and erased, each as its API object. As the drawing's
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
  // The drawing counts as unchanged from now on (attached, or saved).
  void SetModified(bool modified) { m_bModified = modified; }

  void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectUnAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectModified(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased) override;
  void goodbye(const OdDbDatabase* db) override;
  // Each of the two objects keeps its API objects, which take its new id.
  void objectIdSwapped(const OdDbObject* first, const OdDbObject* second, OdDbDatabase* db) override;

private:
  // The API object of the kit object when a sink listens; null otherwise.
  vqObject* apiObject(const OdDbObject* object);
  // Tells the sink the drawing became modified, once until it is saved.
  void noteModified(const OdDbDatabase* db);

  vqDocument_o* m_pDocument = nullptr;
  bool m_bModified = false;
};
