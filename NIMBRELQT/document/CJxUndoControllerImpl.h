#pragma once
// The undo controller of a drawing: its steps in memory, oldest first, each
// with its 4-byte options word in front, bounded by a count and a memory
// budget (each step counted as its size + 40 bytes, the controller as 136).
// A step that does not fit drops the oldest ones, each reported as "Undo
// truncated"; one that can never fit clears the history, reported the same
// way, so that undo never replays steps with one missing between them. With
// spilling on, the steps go to a spill file instead of being dropped.
#include "CJxUndoDiskDumper.h"
#include <CJxUndoController.h>
#include <atomic>
#include <deque>

class CJxUndoControllerImpl : public CJxUndoController {
  KIT_RX_DECLARE(CJxUndoControllerImpl)
public:
  CJxUndoControllerImpl();
  ~CJxUndoControllerImpl() override;

  void pushData(OdStreamBuf* pStreamBuf, OdUInt32 size, OdUInt32 options) override;
  bool hasData() const override;
  OdUInt32 popData(OdStreamBuf* pStreamBuf) override;
  OdRxIteratorPtr newRecordStackIterator() const override;
  void clearData() override;
  void EnablePermanentUndo(bool enable) override { m_permanentUndo = enable; }
  bool IsPermanentUndoEnabled() const override { return m_permanentUndo; }
  // Permanent undo is the other controller's: nothing stored or read.
  bool StoreData(const CJxString&, CJxDatabase*) override { return false; }
  bool LoadData(const CJxString&, CJxDatabase*) override { return false; }

  // Both bounds; then the oldest steps go until both hold.
  void setLimits(unsigned int records, unsigned int memory);
  unsigned int recordLimit() const { return m_recordLimit; }
  unsigned int memoryLimit() const { return m_memoryLimit; }
  unsigned int memoryUsed() const { return m_memoryUsed; }
  std::size_t recordCount() const { return m_records.size(); }
  // Steps beyond the bounds go to the spill file instead (off at first).
  void SetSpillToDisk(bool on) { m_spillToDisk = on; }
  bool IsSpillToDisk() const { return m_spillToDisk; }
  CJxUndoDiskDumper& DiskDumper() { return m_dumper; }

  static unsigned int recordMemory(unsigned int size) { return size + 40; }
  unsigned int frontRecordMemory() const;
  unsigned int backRecordMemory() const;
  void freeFrontRecord();
  void freeBackRecord();

  void addRef() override { ++m_nRefs; }
  void release() override { if (--m_nRefs == 0) delete this; }
  long numRefs() const override { return m_nRefs; }

private:
  typedef CJxUndoDiskDumper::Record Record;
  // Makes room for a step of size bytes as the newest record; false when
  // none can be made (the history is then cleared).
  bool pushRecord(unsigned int size);
  // Clears the history (saying so when it held steps) and keeps a step
  // beyond the budget as its only record.
  bool keepAlone(unsigned int size);
  void freeExtra();
  void truncateAll();

  std::deque<Record> m_records;
  unsigned int m_memoryUsed = 136;
  unsigned int m_recordLimit = 0xFFFFFFFFu;
  unsigned int m_memoryLimit = 0x5FFFFFFu;
  CJxUndoDiskDumper m_dumper;
  bool m_spillToDisk = false;
  std::deque<OdUInt8> m_options;
  bool m_permanentUndo = false;
  std::atomic<long> m_nRefs{1};

  friend class CJxUndoControllerIterator;
};
