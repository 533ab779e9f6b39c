#pragma once
// The permanent-undo controller of a drawing: every step in memory, without
// bounds, stored to and loaded from a folder of numbered files ("1.und" the
// oldest, each one step: its options word, then its bytes), so that the
// history can be kept outside the running program. Only a folder under the
// application's temporary folder is written, and of what it holds only the
// numbered step files are replaced.
#include <CJxUndoController.h>
#include <QString>
#include <atomic>
#include <cstdint>
#include <vector>

class CXeUndoControllerImpl : public CJxUndoController {
  KIT_RX_DECLARE(CXeUndoControllerImpl)
public:
  CXeUndoControllerImpl() = default;

  void pushData(OdStreamBuf* pStreamBuf, OdUInt32 size, OdUInt32 options) override;
  bool hasData() const override { return !m_records.empty(); }
  OdUInt32 popData(OdStreamBuf* pStreamBuf) override;
  OdRxIteratorPtr newRecordStackIterator() const override { return OdRxIteratorPtr(); }
  void clearData() override { m_records.clear(); }
  void EnablePermanentUndo(bool enable) override { m_permanentUndo = enable; }
  bool IsPermanentUndoEnabled() const override { return m_permanentUndo; }
  // Replaces the numbered step files of the folder with the steps, oldest
  // first; false (nothing touched) for a folder outside the temporary
  // folder, or when a file could not be written.
  bool StoreData(const CJxString& folder, CJxDatabase* database) override;
  // Appends the steps of the folder's numbered files, from 1 up to the
  // first one missing; false when the folder holds none or a file is no
  // step.
  bool LoadData(const CJxString& folder, CJxDatabase* database) override;

  std::size_t recordCount() const { return m_records.size(); }
  // The folder under which StoreData writes: the profile's temporary
  // folder, else the system's.
  static QString TemporaryFolder();
  // The folder as StoreData would write it; empty when it is refused.
  static QString AcceptedFolder(const QString& folder);

  void addRef() override { ++m_nRefs; }
  void release() override { if (--m_nRefs == 0) delete this; }
  long numRefs() const override { return m_nRefs; }

private:
  std::vector<std::vector<std::uint8_t>> m_records;
  bool m_permanentUndo = false;
  std::atomic<long> m_nRefs{1};
};
