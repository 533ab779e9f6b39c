#pragma once
// The description of a drawing's file: its path, kind, versions, whether it
// is read-only, and the lock this process holds on it.
#include "JxKernelExport.h"
#include "CJxString.h"

class JXKERNEL_API CJxFileData {
public:
  enum FileType { kNone = -1, kDWG = 0, kDXF = 1, kDXB = 2, kQVZ = 3, kDWF = 4, kDWT = 5, kSHP = 6, kDWS = 7 };
  enum QvzVersion { kQvzCurrent = 14 };

  static CJxFileData* Create(const CJxString& fileName);
  // The next automatic name of a new drawing ("Drawing1.dxf", "Drawing2.dxf",
  // ...): DXF, the format a save writes.
  static CJxString GetAutoName();

  CJxFileData() = default;
  ~CJxFileData();
  CJxFileData(const CJxFileData&) = delete;
  CJxFileData& operator=(const CJxFileData&) = delete;
  // Copies the description; the lock stays this object's own.
  void CopyFrom(const CJxFileData& other);

  const CJxString& GetFileName() const { return m_fileName; }
  // A new name drops the stamp of the old file.
  void SetFileName(const CJxString& name);
  int GetFileType() const { return m_fileType; }
  void SetFileType(int type) { m_fileType = type; }
  int GetDwgVersion() const { return m_dwgVersion; }
  void SetDwgVersion(int version) { m_dwgVersion = version; }
  int GetNativeVersion() const { return m_nativeVersion; }
  void SetNativeVersion(int version) { m_nativeVersion = version; }
  bool IsReadOnly() const { return m_readOnly; }
  // Why a drawing is read-only.
  enum ReadOnlyCause { kWritable = 0, kOnRequest = 1, kFileRights = 2, kLockedElsewhere = 3 };
  // Read-only on request, or writable.
  void SetReadOnly(bool on) { SetReadOnly(on, on ? kOnRequest : kWritable, CJxString()); }
  // Read-only for the cause and the reason, in words that follow "it is
  // read-only: " ("its permissions do not let you write it"); not
  // read-only drops both.
  void SetReadOnly(bool on, ReadOnlyCause cause, const CJxString& reason)
  {
    m_readOnly = on;
    m_readOnlyCause = on ? cause : kWritable;
    m_readOnlyReason = on ? reason : CJxString();
  }
  ReadOnlyCause GetReadOnlyCause() const { return m_readOnlyCause; }
  // Why the drawing is read-only; empty when it is not, or when it was
  // opened read-only on request.
  const CJxString& GetReadOnlyReason() const { return m_readOnlyReason; }
  // A drawing that has no file of its own yet.
  bool IsUntitled() const { return m_fileName.empty() || m_untitled; }
  void SetUntitled(bool on) { m_untitled = on; }

  // Takes or gives up the lock on the file (a lock file beside it that names
  // this process). Answers whether the wanted state was reached. A file whose
  // lock someone else holds (another live process, or anything under the
  // lock file's name that is no lock file of ours) becomes read-only, and the
  // command line says so.
  bool Lock(bool on);
  bool IsLocked() const { return m_locked; }
  // Whether another running process holds the file's lock.
  bool IsInUse() const;

  // Notes what the file at the full path is now: its identity (device and
  // inode, through links), modification time and size. Taken when the
  // drawing was read and after each save; no stamp without a file there.
  void StampFromDisk();
  void ClearDiskStamp();
  bool HasDiskStamp() const { return m_stamp.valid; }
  // True when the file was stamped and is now another file or another
  // content (another program or session wrote it); a file that is gone
  // counts as unchanged, a save then writes it anew.
  bool IsChangedOnDisk() const;

private:
  struct DiskStamp {
    bool valid = false;
    unsigned long long device = 0, inode = 0;
    long long modifiedNs = 0, size = 0;
  };
  static DiskStamp StampOf(const CJxString& fileName);

  CJxString m_fileName;
  CJxString m_lockedPath;
  CJxString m_readOnlyReason;
  int m_fileType = kNone;
  int m_dwgVersion = 31;
  int m_nativeVersion = 0;
  bool m_readOnly = false;
  ReadOnlyCause m_readOnlyCause = kWritable;
  bool m_untitled = false;
  bool m_locked = false;
  DiskStamp m_stamp;
};
