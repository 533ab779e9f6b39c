#pragma once
// The spill file of an undo controller: steps written to a temporary file
// ("XXXXXX.und" in the profile's temporary folder) and read back from its
// end, newest first. The file is a stack of records, each its bytes
// followed by its length (4 bytes, little-endian); nothing else. Lengths
// that do not fit the file make it damaged: it is dropped with a message and
// nothing is read beyond it. The file is made exclusively and read and
// written through its own descriptor, never reached by name again: another
// account that may write in the temporary folder cannot put anything in its
// place.
#include <QFile>
#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

class CJxUndoDiskDumper {
public:
  enum _Mode { kWrite = 0, kRead = 1 };
  typedef std::vector<std::uint8_t> Record;

  CJxUndoDiskDumper() = default;
  ~CJxUndoDiskDumper();
  CJxUndoDiskDumper(const CJxUndoDiskDumper&) = delete;
  CJxUndoDiskDumper& operator=(const CJxUndoDiskDumper&) = delete;

  // The most a read pass loads, counted as each record's size + 40; the
  // newest record is loaded whatever its size.
  void SetLoadingLimit(unsigned int limit) { m_loadingLimit = limit; }
  unsigned int LoadingLimit() const { return m_loadingLimit; }
  // A pass: a write pass collects records (PushRecord) and appends them at
  // End; a read pass loads records from the end of the file at Begin.
  void Begin(_Mode mode);
  void End();
  void PushRecord(Record& record);
  // The oldest loaded record; empty when none is loaded.
  Record PopRecord();
  bool IsEmpty() const { return m_held == 0; }
  bool HasLoadedRecords() const { return !m_records.empty(); }
  unsigned HeldRecords() const { return m_held; }
  // Removes the file and forgets every record.
  void Clear();
  bool CreateDumpFile();
  const QString& FileName() const { return m_fileName; }
  static unsigned int recordMemory(unsigned int size) { return size + 40; }
  // The profile's temporary folder, else the system's.
  static QString TemporaryFolder();

private:
  void load();
  void dropDamaged();

  // Removes the file and closes it.
  void dropFile();

  QString m_fileName;
  QFile m_file;
  std::deque<Record> m_records;
  _Mode m_mode = kWrite;
  unsigned m_held = 0;
  unsigned int m_loadingLimit = 0;
  bool m_inPass = false;
};
