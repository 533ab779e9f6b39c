#pragma once
// A drawing of the framework's class with nothing of a file behind it, for
// the module's objects made from a drawing alone.
#include <CJxDatabase.h>
#include <set>

class VqPlainDatabase : public CJxDatabase
{
public:
  void Serve(OdDbHostAppServices* services) { setAppServices(services); }
  bool SaveFile(const CJxFileData*, bool) override { return false; }
  bool LockFile(bool) override { return false; }
  CJxUnitsFormatter* GetUnitsFormatter() const override { return nullptr; }
  CJxFileData* GetFileData() const override { return nullptr; }
  void* GetJxGsModel() override { return nullptr; }
  CJxRecentlyErased* GetRecentlyErased() override { return nullptr; }
  void StartUndoRecord(const CJxString&) override {}
  void ResetTime() override {}
  CJxDatabaseHistory* GetDatabaseHistory() override { return nullptr; }
  int BlockPurge(OdDbObjectId, bool) override { return 0; }
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blocked; }
  // No document window shows a drawing of its own.
  OdGsView* GetGsView(OdDbObjectId) const override { return nullptr; }

private:
  std::set<OdDbObjectId> m_blocked;
};
