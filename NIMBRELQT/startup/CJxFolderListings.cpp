/*
 * Answers whether a folder holds a name, ignoring case, from directory listings kept in memory.
 * Find and MayExist fold the name and ask Current for the listing; it compares a kept one with the
 * folder's present stat and, for Find, calls Read when none fits. BeginSearch puts a nonzero
 * number in m_search, and until EndSearch a listing marked with that number is used without
 * another stat, while folders found missing are remembered. Find confirms a hit on the disk before
 * returning the name.
 */
#include "CJxFolderListings.h"
#include <QString>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Whether a listing read now can be kept: the folder's last change lies far
// enough back that any later change gives it another time.
bool settled(const timespec& modified, const timespec& changed)
{
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const time_t last = modified.tv_sec > changed.tv_sec ? modified.tv_sec : changed.tv_sec;
  // Whole seconds are compared: a change at 100 listed at 101 gives 1 and is not kept, listed at
  // 102 gives 2 and is.
  return now.tv_sec - last >= CJxFolderListings::kSettledSeconds;
}

std::string joined(const std::string& folder, const std::string& name)
{
  return folder.empty() || folder.back() == '/' ? folder + name : folder + '/' + name;
}
} // namespace

bool CJxFolderListings::Stamp::operator==(const Stamp& o) const
{
  return device == o.device && inode == o.inode && sameTime(modified, o.modified) && sameTime(changed, o.changed);
}

std::string CJxFolderListings::Fold(const std::string& utf8)
{
  std::string folded(utf8);
  for (char& c : folded) {
    // One byte outside ASCII sends the whole original name to Qt, and the ASCII folding done so
    // far is dropped.
    if (static_cast<unsigned char>(c) >= 0x80)
      return QString::fromUtf8(utf8.data(), int(utf8.size())).toCaseFolded().toStdString();
    if (c >= 'A' && c <= 'Z')
      c = char(c - 'A' + 'a');
  }
  return folded;
}

void CJxFolderListings::BeginSearch()
{
  m_search = ++m_generation;
  // Zero stands for no search, so a counter that wraps round is stepped on to 1; otherwise this
  // search would run as if none had begun.
  if (m_search == 0)
    m_search = ++m_generation;
  m_missingInSearch.clear();
}

void CJxFolderListings::EndSearch()
{
  m_search = 0;
  m_missingInSearch.clear();
}

void CJxFolderListings::Clear()
{
  m_folders.clear();
  m_missingInSearch.clear();
}

bool CJxFolderListings::Read(const std::string& folder, Listing& listing)
{
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  // The stamp is taken before the entries are read, so a change during the reading shows as a
  // difference at the next stat.
  listing.stamp.device = st.st_dev;
  listing.stamp.inode = st.st_ino;
  listing.stamp.modified = st.st_mtim;
  listing.stamp.changed = st.st_ctim;
  listing.files.clear();
  listing.others.clear();
  // On success the stream owns fd and closedir closes it, so fd is closed by hand only when this
  // fails.
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  while (const dirent* entry = ::readdir(dir)) {
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat es;
      // A failed look-up, or anything but a regular file, counts as DT_DIR, which here just means
      // one of the others.
      type = ::fstatat(::dirfd(dir), entry->d_name, &es, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(es.st_mode)
               ? DT_REG
               : DT_DIR;
    }
    std::string name(entry->d_name);
    std::string key = Fold(name);
    if (type != DT_REG) {
      listing.others.insert(std::move(key));
      continue;
    }
    auto placed = listing.files.try_emplace(key, key == name ? std::string() : name);
    if (!placed.second) {
      // Several differ only in case: the first in byte order.
      const std::string& kept = placed.first->second.empty() ? placed.first->first : placed.first->second;
      // With plan.dwg placed first, its value is empty and kept is the key; PLAN.dwg sorts before
      // it, so the value becomes PLAN.dwg.
      if (name < kept)
        placed.first->second = name == placed.first->first ? std::string() : name;
    }
  }
  ::closedir(dir);
  return true;
}

const CJxFolderListings::Listing* CJxFolderListings::Current(const std::string& folder, bool read, Listing& fresh,
                                                             bool& missing)
{
  missing = false;
  auto kept = m_folders.find(folder);
  if (m_search) {
    if (m_missingInSearch.count(folder)) {
      missing = true;
      return nullptr;
    }
    if (kept != m_folders.end() && kept->second.validatedIn == m_search)
      return &kept->second;
  }
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (kept != m_folders.end())
      m_folders.erase(kept);
    if (m_search)
      m_missingInSearch.insert(folder);
    missing = true;
    return nullptr;
  }
  Stamp now;
  now.device = st.st_dev;
  now.inode = st.st_ino;
  now.modified = st.st_mtim;
  now.changed = st.st_ctim;
  if (kept != m_folders.end()) {
    if (kept->second.stamp == now) {
      // Outside a search this stores 0, which matches no later search.
      kept->second.validatedIn = m_search;
      return &kept->second;
    }
    m_folders.erase(kept);
  }
  if (!read || !Read(folder, fresh))
    return nullptr;
  // This result points at the caller's own object and lives no longer than it does.
  if (!settled(fresh.stamp.modified, fresh.stamp.changed))
    return &fresh;
  // At 256 folders the whole map is emptied; no single entry is picked to go.
  if (m_folders.size() >= kMaximumFolders)
    m_folders.clear();
  Listing& stored = m_folders[folder] = std::move(fresh);
  stored.validatedIn = m_search;
  return &stored;
}

bool CJxFolderListings::MayExist(const std::string& folder, const std::string& name)
{
  Listing unused;
  bool missing = false;
  const Listing* listing = Current(folder, false, unused, missing);
  if (missing)
    return false;
  if (!listing)
    return true;
  const std::string key = Fold(name);
  return listing->files.count(key) || listing->others.count(key);
}

std::string CJxFolderListings::Find(const std::string& folder, const std::string& name)
{
  if (name.empty() || folder.empty())
    return std::string();
  const std::string sought = Fold(name);
  // A kept listing that the disk contradicts is read again, once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Listing fresh;
    bool missing = false;
    const Listing* listing = Current(folder, true, fresh, missing);
    if (!listing)
      return std::string();
    const bool wasKept = listing != &fresh;
    auto hit = listing->files.find(sought);
    if (hit == listing->files.end())
      return std::string();
    const std::string real = hit->second.empty() ? hit->first : hit->second;
    // The listing says it is there; the disk has the last word.
    struct stat fs;
    if (::lstat(joined(folder, real).c_str(), &fs) == 0 && S_ISREG(fs.st_mode))
      return real;
    if (!wasKept)
      return std::string();
    // This ends the life of listing and hit; the next attempt finds nothing kept and reads the
    // folder.
    m_folders.erase(folder);
  }
  return std::string();
}
