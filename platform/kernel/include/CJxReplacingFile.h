#pragma once
// Writing a file whole at a name without ever writing through what stands
// there: the bytes go into a new file made exclusively (without a name at
// all where the file system can, O_TMPFILE, else under a name no one can
// foresee, created with O_EXCL and O_NOFOLLOW, so no link can have been
// planted at it), are written, given their permission bits and synced
// through the file's own descriptor, and the file is renamed over the name.
// Every step after the start is taken relative to the folder opened once;
// where others may write in that folder (a shared or a team folder, or
// another account's), the new file is made and named inside a folder of
// its own within it (mode 0700, held by its descriptor) that no one else
// can enter, so that no one can swap it for a link or anything else before
// it takes the name. The name holds the old file or the whole new one; a
// symbolic link, a pipe or a device at the name is replaced, never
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
  // a fresh name that no other file has and no one can foresee.
  void SetTemporaryName(const QString& fileName);
  // The permission bits a new file asks for, the umask applied: 0666 unless
  // set (0600 for a file only its user may read). A regular file of this
  // user that is replaced keeps its own bits (within these for a private
  // file), one of another account its bits but others' write; anything
  // else at the name lends none.
  void SetPermissions(unsigned mode);
  // Whether Commit syncs the file to disk before the rename (it does unless
  // told otherwise): a passing file that need not outlive a crash skips it.
  void SetSynced(bool synced) { m_synced = synced; }
  // Whether Commit also syncs the folder after the rename, so that the new
  // name itself outlives a crash (a drawing saved, a recovery copy).
  void SetFolderSynced(bool synced) { m_folderSynced = synced; }
  // Whether Commit puts the file in the place of what stands at the name
  // (it does unless told otherwise). Without, the file takes the name only
  // where nothing stands, a link even, and Commit fails otherwise: a copy
  // that must never take another file's place.
  void SetReplacing(bool replacing) { m_replacing = replacing; }

  // Opens the target's folder and creates the temporary file in it; false,
  // with the reason, when it cannot be.
  bool Open();
  // Where the contents go, between Open and Commit.
  QFile& Device() { return m_file; }
  // The temporary file's descriptor, between Open and Commit, for a writer
  // that writes through a descriptor of its own (a duplicate); the file
  // stays this object's. -1 when none is open.
  int Descriptor() const { return m_fd; }
  // A name at which a writer that only opens files by name reaches the
  // temporary file itself, whatever becomes of its name in the folder: the
  // descriptor's entry of /proc/self/fd. Empty when none is open.
  QString DescriptorPath() const;
  // The temporary file's path; empty while it has none (a file made
  // without a name gets one only as it takes the target's).
  QString TemporaryPath() const;
  // Between Open and Commit: keeps the regular file that stands at the
  // target's name as backupName in the same folder, made as the temporary
  // file is (a second name of the very file found there, or a copy of it,
  // made anew where no one else can touch it and renamed over backupName),
  // so that the name never goes without a whole file. A link, anything
  // else or nothing at the name is not kept (false, nothing changed).
  bool KeepTargetAs(const QString& backupName);
  // Syncs the temporary file and renames it over the target; false, with
  // the reason and the temporary file removed, when a write or the rename
  // failed (a folder at the name cannot be replaced), or a temporary name
  // given in advance no longer holds the file written here.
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

  // Keeps the regular file at path as backupName beside it, as
  // KeepTargetAs does, for a writer that then writes path itself.
  static bool KeepAsBackup(const QString& path, const QString& backupName, QString* error = nullptr);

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
  bool OpenFolder();
  void CloseFolder();
  QString m_path;
  QString m_temporaryName;
  QByteArray m_name;            // the target's name in its folder
  QByteArray m_temporary;       // the temporary file's name, while it has one of ours
  unsigned m_mode = 0666;
  bool m_synced = true;
  bool m_folderSynced = false;
  bool m_replacing = true;
  int m_folder = -1;
  int m_staging = -1;           // the folder of its own, where others may write
  QByteArray m_stagingName;
  int m_fd = -1;
  QFile m_file;
  QString m_error;
};
