#pragma once
// A ZIP archive read for its entries, wholly in memory: nothing of it is
// ever written to disk. The archive file and the sum of the entries read
// from it are bounded (64 MiB by default); an archive beyond the bound is
// not readable, an entry whose data would pass it reads as empty.
#include "JxKernelExport.h"
#include <QByteArray>
#include <QString>
#include <QVector>

class JXKERNEL_API CJxZipReader {
public:
  struct EntryInfo {
    QString filePath;    // the name as stored in the archive
    bool isDir = false;
    bool isSymLink = false;
    qint64 size = 0;     // uncompressed size the archive claims
  };
  static constexpr qint64 kDefaultLimit = 64 * 1024 * 1024;

  explicit CJxZipReader(const QString& path, qint64 limit = kDefaultLimit);
  ~CJxZipReader();
  CJxZipReader(const CJxZipReader&) = delete;
  CJxZipReader& operator=(const CJxZipReader&) = delete;

  bool isReadable() const { return m_archive != nullptr; }
  int count() const { return m_entries.size(); }
  // The entry at the index; an empty info out of range.
  EntryInfo entryInfoAt(int index) const;
  // The bytes of the first entry of that name; empty when there is none,
  // it cannot be read or it would pass the bound.
  QByteArray fileData(const QString& filePath);
  void close();

  // Whether an entry name stays inside the folder it would be unpacked to:
  // not empty, not absolute (no leading separator, no drive), no ".." part.
  static bool IsSafeEntryName(const QString& name);

private:
  QByteArray m_data;   // the archive's bytes; libzip reads from them
  struct zip* m_archive = nullptr;
  QVector<EntryInfo> m_entries;
  qint64 m_limit;
  qint64 m_read = 0;
};
