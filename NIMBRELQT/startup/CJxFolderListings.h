#pragma once
// The file search's look-ups of names in folders. A folder's listing (its
// regular files, hidden ones included, symbolic links left out, looked up
// ignoring case; and the names of its other entries) is read once and kept
// while the folder stays as it was: the same folder (device and inode) with
// the same modification and change times. A listing read within a moment of
// its folder's last change is not kept, since a change in the same tick of
// the clock would leave the times as they were; such a folder is listed
// again on each look-up. While a search runs (BeginSearch to EndSearch) a
// folder's times are looked at once, and a folder found missing stays so.
// Folders and names are as the file system takes them (encoded bytes);
// folders absolute.
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <unordered_set>

class CJxFolderListings {
public:
  // How long after a folder's last change its listing may be kept.
  static constexpr int kSettledSeconds = 2;
  // At most this many folders are kept; beyond it all are read again.
  static constexpr size_t kMaximumFolders = 256;

  // The name of the regular file in the folder whose name equals name
  // ignoring case: the first in byte order when several differ only in
  // case. Empty when there is none.
  std::string Find(const std::string& folder, const std::string& name);
  // Whether an entry of any kind named exactly name may be in the folder:
  // false when the folder is missing or its kept listing has no entry of
  // that name in any case; true when it has one or no listing is kept (the
  // caller asks the file system).
  bool MayExist(const std::string& folder, const std::string& name);

  void BeginSearch();
  void EndSearch();
  void Clear();
  // The number of folders whose listing is kept (for the tests).
  size_t KeptCount() const { return m_folders.size(); }

  // The key names are compared under: the name folded to one case
  // (Qt's case folding; ASCII on a fast path).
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
    unsigned validatedIn = 0;
    // Regular files: folded name -> the name on disk ("" when the same).
    std::unordered_map<std::string, std::string> files;
    // Every other entry's folded name.
    std::unordered_set<std::string> others;
  };
  static bool Read(const std::string& folder, Listing& listing);
  // The folder's listing as it is now: kept, or read into fresh (when
  // reading is asked for and the folder is not settled); null when the
  // folder is missing, or when not to be read and none is kept. missing
  // tells the first case.
  const Listing* Current(const std::string& folder, bool read, Listing& fresh, bool& missing);

  std::map<std::string, Listing> m_folders;
  unsigned m_search = 0;
  unsigned m_generation = 0;
  std::set<std::string> m_missingInSearch;
};
