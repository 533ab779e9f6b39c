#pragma once
// The file search's case-insensitive look-up of a name in a folder. A
// folder's listing (its regular files, hidden ones included, symbolic links
// left out) is read once and kept while the folder stays as it was: the
// same folder (device and inode) with the same modification and change
// times. A listing read within a moment of its folder's last change is not
// kept, since a change in the same tick of the clock would leave the times
// as they were; such a folder is listed again on each look-up.
#include <QString>
#include <ctime>
#include <map>
#include <string>
#include <sys/types.h>
#include <unordered_map>

class CJxFolderListings {
public:
  // How long after a folder's last change its listing may be kept.
  static constexpr int kSettledSeconds = 2;
  // At most this many folders are kept; beyond it all are read again.
  static constexpr size_t kMaximumFolders = 256;

  // The name of the regular file in the folder (absolute) whose name equals
  // name ignoring case: the first such name in byte order when several
  // differ only in case. Empty when there is none.
  QString Find(const QString& folder, const QString& name);
  void Clear() { m_folders.clear(); }
  // The number of folders whose listing is kept (for the tests).
  size_t KeptCount() const { return m_folders.size(); }

  // The key names are compared under: the name folded to one case.
  static std::string Fold(const std::string& utf8);

private:
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const Stamp& o) const;
  };
  struct Listing {
    Stamp stamp;
    std::unordered_map<std::string, std::string> names; // folded -> as on disk
  };
  static bool Read(const std::string& folder, Listing& listing);

  std::map<std::string, Listing> m_folders;
};
