#pragma once
// A drawing's recently erased objects: the ids its own objects erased while
// a deleting command ran, made the list when that command ends well; a
// cancelled or failed one leaves the previous list. The commands that
// restore or close a component empty it when they end.
#include <CJxDatabaseReactor.h>
#include <CJxEditorReactor.h>
#include <CJxRecentlyErased.h>

class CJxDatabase;

class CJxRecentlyErasedImpl : public CJxRecentlyErased, public CJxEditorReactor, public CJxDatabaseReactor
{
public:
  CJxRecentlyErasedImpl() = default;
  ~CJxRecentlyErasedImpl() override;
  CJxRecentlyErasedImpl(const CJxRecentlyErasedImpl&) = delete;
  CJxRecentlyErasedImpl& operator=(const CJxRecentlyErasedImpl&) = delete;

  // Listens to the database's erase events and the kit editor's command
  // events; called once, by the database that owns it.
  void SetDatabase(CJxDatabase* database);

  const OdArray<OdDbObjectId>& GetObjects() const override { return m_objects; }
  void setEnabled(bool on) override { m_recording = on; }

  void commandWillStart(const OdString& cmdName) override { Switch(cmdName, true, true); }
  void commandEnded(const OdString& cmdName) override { Switch(cmdName, false, true); }
  void commandCancelled(const OdString& cmdName) override { Switch(cmdName, false, false); }
  void commandFailed(const OdString& cmdName) override { Switch(cmdName, false, false); }
  void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased) override;

  // Owned by its database: references change nothing.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

private:
  void Switch(const OdString& cmdName, bool on, bool keep);

  OdArray<OdDbObjectId> m_objects;
  OdArray<OdDbObjectId> m_collected;
  bool m_recording = false;
  CJxDatabase* m_database = nullptr;
};
