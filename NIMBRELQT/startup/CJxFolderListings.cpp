#include "CJxFolderListings.h"
#include <QFile>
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
  return now.tv_sec - last >= CJxFolderListings::kSettledSeconds;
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
    if (static_cast<unsigned char>(c) >= 0x80)
      return QString::fromUtf8(utf8.data(), int(utf8.size())).toCaseFolded().toStdString();
    if (c >= 'A' && c <= 'Z')
      c = char(c - 'A' + 'a');
  }
  return folded;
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
  listing.stamp.device = st.st_dev;
  listing.stamp.inode = st.st_ino;
  listing.stamp.modified = st.st_mtim;
  listing.stamp.changed = st.st_ctim;
  listing.names.clear();
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  while (const dirent* entry = ::readdir(dir)) {
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat es;
      regular = ::fstatat(::dirfd(dir), entry->d_name, &es, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(es.st_mode);
    }
    if (!regular)
      continue;
    const std::string name(entry->d_name);
    auto placed = listing.names.emplace(Fold(name), name);
    if (!placed.second && name < placed.first->second)
      placed.first->second = name;
  }
  ::closedir(dir);
  return true;
}

QString CJxFolderListings::Find(const QString& folder, const QString& name)
{
  if (name.isEmpty() || folder.isEmpty())
    return QString();
  const std::string key(QFile::encodeName(folder).constData());
  const std::string sought = Fold(QFile::encodeName(name).toStdString());
  // A kept listing that the disk contradicts is read again, once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    struct stat st;
    if (::stat(key.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      m_folders.erase(key);
      return QString();
    }
    Stamp now;
    now.device = st.st_dev;
    now.inode = st.st_ino;
    now.modified = st.st_mtim;
    now.changed = st.st_ctim;

    auto kept = m_folders.find(key);
    const Listing* listing = nullptr;
    Listing fresh;
    bool wasKept = false;
    if (kept != m_folders.end() && kept->second.stamp == now) {
      listing = &kept->second;
      wasKept = true;
    } else {
      if (kept != m_folders.end())
        m_folders.erase(kept);
      if (!Read(key, fresh))
        return QString();
      if (settled(fresh.stamp.modified, fresh.stamp.changed)) {
        if (m_folders.size() >= kMaximumFolders)
          m_folders.clear();
        listing = &(m_folders[key] = std::move(fresh));
      } else {
        listing = &fresh;
      }
    }
    auto hit = listing->names.find(sought);
    if (hit == listing->names.end())
      return QString();
    // The listing says it is there; the disk has the last word.
    const std::string path = key + (key.back() == '/' ? "" : "/") + hit->second;
    struct stat fs;
    if (::lstat(path.c_str(), &fs) == 0 && S_ISREG(fs.st_mode))
      return QFile::decodeName(hit->second.c_str());
    m_folders.erase(key);
    if (!wasKept)
      return QString();
  }
  return QString();
}
