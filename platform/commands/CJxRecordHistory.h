#pragma once
// A named history stack of a drawing that keeps plain records, newest on
// top; no depth limit. Made for a drawing, which it only names.
#include <CJxHistoryStack.h>
#include <vector>

class CJxDatabase;

template <class Record> class CJxRecordHistory : public CJxHistoryStack {
public:
  explicit CJxRecordHistory(CJxDatabase* database) : m_database(database) {}

  bool IsEmpty() const override { return m_records.empty(); }
  unsigned GetStackDepth() const override { return unsigned(m_records.size()); }
  void Pop() override
  {
    if (!m_records.empty())
      m_records.pop_back();
  }
  void Push(const Record& record) { m_records.push_back(record); }
  // The newest record; null when there is none.
  const Record* Top() const { return m_records.empty() ? nullptr : &m_records.back(); }
  CJxDatabase* GetDatabase() const { return m_database; }

private:
  std::vector<Record> m_records;
  CJxDatabase* m_database;
};
