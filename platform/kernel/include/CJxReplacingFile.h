#pragma once
// Writing a file whole at a name without ever writing through what stands
// there: the bytes go into a new file made exclusively beside the name (a
// name no link can have been planted at), are synced, and the file is
// renamed over the name. The name holds the old file or the whole new one;
// a symbolic link, a pipe or a device at the name is replaced, never
// followed, so the file a link names is left as it was.
#include "JxKernelExport.h"
#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>

class JXKERNEL_API CJxReplacingFile {
public:
  explicit CJxReplacingFile(const QString& path);
  // A file opened and never committed is removed.
  ~CJxReplacingFile();
  CJxReplacingFile(const CJxReplacingFile&) = delete;
  CJxReplacingFile& operator=(const CJxReplacingFile&) = delete;

  // The temporary file's own name in the target's folder; whatever stands
  // there is removed first (a link itself, not what it names). Without one,
  // a fresh name that no other file has.
  void SetTemporaryName(const QString& fileName);
  // The permission bits a new file asks for, the umask applied: 0666 unless
  // set (0600 for a file only its user may read). A regular file of this
  // user that is replaced keeps its own bits (within these for a private
  // file); anything else at the name lends none.
  void SetPermissions(unsigned mode);
  // Whether Commit syncs the file to disk before the rename (it does unless
  // told otherwise): a passing file that need not outlive a crash skips it.
  void SetSynced(bool synced) { m_synced = synced; }

  // Creates the temporary file; false, with the reason, when it cannot be.
  bool Open();
  // Where the contents go, between Open and Commit.
  QFile& Device() { return m_file; }
  // Syncs the temporary file and renames it over the target; false, with
  // the reason and the temporary file removed, when a write or the rename
  // failed (a folder at the name cannot be replaced).
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Cancel();
  QString ErrorString() const { return m_error; }
  QString FileName() const { return m_path; }

  // The whole write in one call: the bytes, or what `write(QIODevice&)`
  // writes (false from it cancels).
  static bool Write(const QString& path, const QByteArray& bytes, QString* error = nullptr, unsigned mode = 0666);
  template <class Writer> static bool WriteWith(const QString& path, Writer&& write, QString* error = nullptr,
                                                unsigned mode = 0666)
  {
    CJxReplacingFile file(path);
    file.SetPermissions(mode);
    const bool done = file.Open() && file.Finish(std::forward<Writer>(write)(static_cast<QIODevice&>(file.Device())));
    if (!done && error)
      *error = file.ErrorString();
    return done;
  }

  // Makes an empty file at the name, anew and exclusively, for a writer
  // that opens it by name afterwards: what stood there is removed first (a
  // link itself, not the file it names). False, with the reason, otherwise.
  static bool CreateNew(const QString& path, QString* error = nullptr, unsigned mode = 0666);

  // Copies a regular file (a pipe, a device or a folder at the source is
  // refused at once, never waited for) to a name where nothing stands yet:
  // a copy made once and kept. Anything at the target, a link even, leaves
  // it as it is and answers false; so does a source that is no regular file
  // of its own when followLinks is false.
  static bool CopyNew(const QString& source, const QString& target, QString* error = nullptr, unsigned mode = 0666,
                      bool followLinks = true);

private:
  // Commits after a write that succeeded, cancels after one that failed.
  bool Finish(bool written);
  QString m_path;
  QString m_temporaryName;
  QString m_temporaryPath;
  unsigned m_mode = 0666;
  bool m_synced = true;
  int m_fd = -1;
  QFile m_file;
  QString m_error;
};
