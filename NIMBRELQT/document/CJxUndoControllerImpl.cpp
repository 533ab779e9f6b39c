/*
 * Holds a drawing's undo steps as byte records in a deque and, with spilling on, the older ones in
 * the spill file of m_dumper. pushData makes room through pushRecord and then fills the newest
 * record; popData takes the newest one back, reloading from the file once memory is empty.
 * m_options runs beside the records with the low options byte of each step, spilled ones included,
 * so code that drops a step has to drop its byte too; freeFrontRecord and freeBackRecord leave
 * that to their callers. m_memoryUsed counts only records in memory.
 */
#include "CJxUndoControllerImpl.h"
#include <CJxSystemServices.h>
#include <OdDbUndoControllerRecord.h>
#include <OdError.h>
#include <OdRxIterator.h>
#include <QCoreApplication>

KIT_RX_DEFINE(CJxUndoControllerImpl, CJxUndoController, KIT_RX_CREATOR(CJxUndoControllerImpl))

namespace {
void truncated()
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(QCoreApplication::translate("CJxDatabase", "Undo truncated")), nullptr);
}

OdUInt32 optionsOf(const std::vector<std::uint8_t>& record)
{
  OdUInt32 options = 0;
  // Lowest byte first, as pushData wrote it: 0x102 is stored as 02 01 00 00. A record shorter than
  // four bytes reads as if the missing bytes were zero.
  for (int i = 0; i < 4 && size_t(i) < record.size(); ++i)
    options |= OdUInt32(record[size_t(i)]) << (8 * i);
  return options;
}

// One step's options as the record-stack iterator shows it.
class CJxUndoControllerRecord : public OdDbUndoControllerRecord {
public:
  explicit CJxUndoControllerRecord(OdUInt32 options) : m_options(options) {}
  OdUInt32 options() const override { return m_options; }
  void addRef() override { ++m_nRefs; }
  void release() override { if (--m_nRefs == 0) delete this; }
  long numRefs() const override { return m_nRefs; }

private:
  OdUInt32 m_options;
  std::atomic<long> m_nRefs{1};
};
} // namespace

// Walks the options of the steps, oldest first, over a copy taken when it
// was made.
class CJxUndoControllerIterator : public OdRxIterator {
public:
  explicit CJxUndoControllerIterator(const CJxUndoControllerImpl& controller)
    : m_options(controller.m_options.begin(), controller.m_options.end())
  {
  }
  bool done() const override { return m_index >= m_options.size(); }
  bool next() override
  {
    if (!done())
      ++m_index;
    return !done();
  }
  OdRxObjectPtr object() const override
  {
    if (done())
      throw OdError(eIteratorDone);
    // The new record starts with one reference, which the returned pointer takes over without
    // adding another.
    return OdRxObjectPtr(new CJxUndoControllerRecord(m_options[m_index]), kOdRxObjAttach);
  }
  void addRef() override { ++m_nRefs; }
  void release() override { if (--m_nRefs == 0) delete this; }
  long numRefs() const override { return m_nRefs; }

private:
  std::vector<OdUInt8> m_options;
  size_t m_index = 0;
  std::atomic<long> m_nRefs{1};
};

// The dumper's own loading limit starts at 0, so it is given the controller's budget here and
// again before each reload.
CJxUndoControllerImpl::CJxUndoControllerImpl() { m_dumper.SetLoadingLimit(m_memoryLimit); }

CJxUndoControllerImpl::~CJxUndoControllerImpl() { m_dumper.Clear(); }

unsigned int CJxUndoControllerImpl::frontRecordMemory() const
{
  return m_records.empty() ? 0 : recordMemory(unsigned(m_records.front().size()));
}

unsigned int CJxUndoControllerImpl::backRecordMemory() const
{
  return m_records.empty() ? 0 : recordMemory(unsigned(m_records.back().size()));
}

void CJxUndoControllerImpl::freeFrontRecord()
{
  if (m_records.empty())
    return;
  truncated();
  // Counted off before the pop, while the front record is still there to be measured.
  m_memoryUsed -= frontRecordMemory();
  m_records.pop_front();
}

void CJxUndoControllerImpl::freeBackRecord()
{
  if (m_records.empty())
    return;
  m_memoryUsed -= backRecordMemory();
  m_records.pop_back();
}

void CJxUndoControllerImpl::truncateAll()
{
  truncated();
  m_dumper.Clear();
  m_records.clear();
  m_options.clear();
  m_memoryUsed = 136;
}

// A step larger than the whole budget (deleting everything of a drawing of
// a million entities) is kept, alone: the older steps give way, with the
// message, and the next step takes its place. Dropping it would leave the
// user's largest change the one that cannot be undone.
bool CJxUndoControllerImpl::keepAlone(unsigned int size)
{
  if (m_recordLimit < 1) {
    truncateAll();
    return false;
  }
  // With nothing held, in memory or in the file, no step is lost, so no message is shown.
  if (hasData())
    truncateAll();
  m_records.emplace_back(size);
  m_memoryUsed += recordMemory(size);
  return true;
}

// Tries in turn the room there is, spilling, dropping the oldest steps, and keeping the step
// alone. A step as large as the whole budget goes straight to keepAlone, even with spilling on.
bool CJxUndoControllerImpl::pushRecord(unsigned int size)
{
  if (size >= m_memoryLimit)
    return keepAlone(size);
  const std::uint64_t n = std::uint64_t(m_records.size()) + 1;
  // Compared in 64 bits, since a 32-bit sum could wrap and pass for a small one. A step of 100
  // data bytes arrives as size 104 and counts 144, so the first one takes m_memoryUsed from 136 to
  // 280.
  if (n <= m_recordLimit && std::uint64_t(m_memoryUsed) + size <= m_memoryLimit) {
    m_records.emplace_back(size);
    m_memoryUsed += recordMemory(size);
    return true;
  }
  if (m_spillToDisk) {
    m_dumper.Begin(CJxUndoDiskDumper::kWrite);
    // All records go, oldest first, not just as many as needed: the file then holds only steps
    // older than those in memory, and popData can empty memory before it turns to the file. Their
    // bytes in m_options stay.
    while (!m_records.empty()) {
      m_memoryUsed -= frontRecordMemory();
      m_dumper.PushRecord(m_records.front());
      m_records.pop_front();
    }
    m_dumper.End();
    m_records.emplace_back(size);
    m_memoryUsed += recordMemory(size);
    return true;
  }
  while (!m_records.empty()) {
    const unsigned int f = unsigned(m_records.front().size());
    const bool countFits = std::uint64_t(m_records.size()) <= m_recordLimit;
    // Asks whether replacing the front step alone is enough. With a limit of 1000 and three
    // records of 240 bytes, 976 is used; a new one of 200 gives 976 + 200 - 240 - 40 = 896, which
    // fits, and the use becomes 976 - 240 + 200 = 936.
    if (countFits && std::uint64_t(m_memoryUsed) + size - f - 40 <= m_memoryLimit) {
      // The oldest step goes without a message: its buffer takes the new one.
      Record buffer = std::move(m_records.front());
      m_records.pop_front();
      if (!m_options.empty())
        m_options.pop_front();
      // Old bytes that survive the resize do no harm: pushData overwrites the options word and all
      // the data behind it.
      buffer.resize(size);
      // A buffer of a step kept beyond the budget goes back to the system.
      if (buffer.capacity() >= m_memoryLimit)
        buffer.shrink_to_fit();
      m_records.push_back(std::move(buffer));
      m_memoryUsed = m_memoryUsed - f + size;
      return true;
    }
    freeFrontRecord();
    if (!m_options.empty())
      m_options.pop_front();
  }
  // Not even alone within the bounds: kept alone all the same.
  if (std::uint64_t(m_memoryUsed) + size + 40 <= m_memoryLimit && m_recordLimit >= 1) {
    m_records.emplace_back(size);
    m_memoryUsed += recordMemory(size);
    return true;
  }
  return keepAlone(size);
}

void CJxUndoControllerImpl::pushData(OdStreamBuf* pStreamBuf, OdUInt32 size, OdUInt32 options)
{
  // The first test keeps size + 4 from wrapping: 0xFFFFFFFC + 4 would be 0. When no record is
  // made, the stream is not read and m_options gets no byte.
  if (size > 0xFFFFFFFFu - 4 || !pushRecord(size + 4))
    return;
  Record& record = m_records.back();
  for (int i = 0; i < 4; ++i)
    record[size_t(i)] = std::uint8_t(options >> (8 * i));
  if (size)
    pStreamBuf->getBytes(record.data() + 4, size);
  // Only the low byte is kept for the iterator; the full word stays in the record and is what
  // popData returns.
  m_options.push_back(OdUInt8(options & 0xFF));
}

bool CJxUndoControllerImpl::hasData() const { return !m_records.empty() || !m_dumper.IsEmpty(); }

OdUInt32 CJxUndoControllerImpl::popData(OdStreamBuf* pStreamBuf)
{
  if (m_spillToDisk && m_records.empty() && !m_dumper.IsEmpty()) {
    m_dumper.SetLoadingLimit(m_memoryLimit);
    m_dumper.Begin(CJxUndoDiskDumper::kRead);
    // PopRecord hands out the oldest loaded record first, so appending each one restores the order
    // and leaves the newest at the back.
    while (m_dumper.HasLoadedRecords()) {
      m_records.push_back(m_dumper.PopRecord());
      m_memoryUsed += backRecordMemory();
    }
    m_dumper.End();
    // A damaged file took its steps with it.
    while (m_options.size() > m_records.size() + m_dumper.HeldRecords())
      m_options.pop_front();
  }
  if (m_records.empty())
    throw OdError(eEndOfFile);
  const Record& record = m_records.back();
  const OdUInt32 options = optionsOf(record);
  // A record of exactly 4 bytes is a step without data: its options are returned and nothing is
  // written.
  if (record.size() > 4)
    pStreamBuf->putBytes(record.data() + 4, OdUInt32(record.size() - 4));
  // record refers to the back of the deque and is gone after this call, so its options and data
  // are taken out first.
  freeBackRecord();
  if (!m_options.empty())
    m_options.pop_back();
  return options;
}

OdRxIteratorPtr CJxUndoControllerImpl::newRecordStackIterator() const
{
  return OdRxIteratorPtr(new CJxUndoControllerIterator(*this), kOdRxObjAttach);
}

void CJxUndoControllerImpl::clearData()
{
  m_dumper.Clear();
  m_options.clear();
  m_records.clear();
  m_memoryUsed = 136;
}

void CJxUndoControllerImpl::setLimits(unsigned int records, unsigned int memory)
{
  m_recordLimit = records;
  m_memoryLimit = memory;
  freeExtra();
}

void CJxUndoControllerImpl::freeExtra()
{
  // Works on the steps in memory only and leaves the spill file alone. A memory limit below 136
  // empties the deque, since the controller's own share already exceeds it.
  while (!m_records.empty() && (m_memoryUsed > m_memoryLimit || m_records.size() > m_recordLimit)) {
    freeFrontRecord();
    if (!m_options.empty())
      m_options.pop_front();
  }
}
