#include "JxLispFiles.h"
#include <CJxFile.h>
#include <CJxUtils.h>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

CJxString kernelName(const std::wstring& name) { return CJxString(name.c_str()); }

// A descriptor of our own for what the QFile holds, kept across its close.
std::FILE* adopt(QFile& file, const char* mode)
{
  const int fd = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
  file.close();
  if (fd < 0)
    return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  if (!f)
    ::close(fd);
  return f;
}

} // namespace

std::wstring jxLispNotARegularFile(const std::wstring& name)
{
  const CJxFile::Kind kind = CJxFile::KindOf(kernelName(name));
  if (kind == CJxFile::kRegularFile || kind == CJxFile::kMissing)
    return std::wstring();
  return CJxFile::NotARegularFileMessage(kernelName(name)).str();
}

std::FILE* jxLispOpenFile(const std::wstring& name, char mode, std::wstring& refusal)
{
  refusal.clear();
  if (name.empty())
    return nullptr;
  const CJxString kname = kernelName(name);
  const bool read = mode == 'r';
  if (!read && CJxFile::KindOf(kname) == CJxFile::kMissing) {
    // A new file, made here: O_EXCL makes sure it is no pipe or device that
    // took the name meanwhile (that one is asked about below).
    const QByteArray path = QFile::encodeName(kname.toQString());
    int fd;
    do
      fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      std::FILE* f = ::fdopen(fd, mode == 'a' ? "ab" : "wb");
      if (!f)
        ::close(fd);
      return f;
    }
    if (errno != EEXIST)
      return nullptr;
  }
  refusal = jxLispNotARegularFile(name);
  if (!refusal.empty())
    return nullptr;
  QFile file;
  const QIODevice::OpenMode how = read ? QIODevice::ReadOnly
                                  : mode == 'a' ? QIODevice::WriteOnly | QIODevice::Append
                                                : QIODevice::WriteOnly | QIODevice::Truncate;
  if (!CJxFile::OpenRegularFile(file, kname, how)) {
    // Swapped for another kind while it was opened.
    refusal = jxLispNotARegularFile(name);
    return nullptr;
  }
  return adopt(file, read ? "rb" : mode == 'a' ? "ab" : "wb");
}

bool jxLispReadFile(const std::wstring& name, std::string& bytes)
{
  QFile file;
  if (!CJxFile::OpenRegularFile(file, kernelName(name), QIODevice::ReadOnly))
    return false;
  const QByteArray all = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return false;
  bytes.assign(all.constData(), std::size_t(all.size()));
  return true;
}

std::wstring jxLispLibraryRefusal(const std::wstring& name)
{
  if (name.empty())
    return std::wstring();
  if (name[0] == L'/')
    return jxLispNotARegularFile(name);
  // A bare name is looked for where the host's loader looks: the bundle's
  // Frameworks folder, then the program's folder.
  const std::wstring folder = CJxUtils::applicationDirPath().str();
  for (const std::wstring& path : {folder + L"/../Frameworks/" + name, folder + L"/" + name}) {
    const std::wstring refusal = jxLispNotARegularFile(path);
    if (!refusal.empty())
      return refusal;
  }
  return std::wstring();
}
