/*
 * Passes veto questions on to CJxEditor and appends the kit's errors to a log file. An error
 * object is reduced to its description and handed to the text overload, which checks the debug
 * bit, gets the file from LogPath and the bytes from LogLine, and writes them. The file is opened
 * and closed for each message, so nothing is kept between calls.
 */
#include "CJxRootExtensionImpl.h"
#include <CJxEditorReactor.h>
#include <CJxHostAppServices.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <OdError.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString q(const OdString& s) { return QString::fromStdWString(s.str()); }

// Gives 0, and so no logging, when the services are missing or the host is of another class.
int debugMode()
{
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host ? host->getDEBUGMODE() : 0;
}
} // namespace

bool CJxRootExtensionImpl::IsVeto(const OdRxObjectPtrArray& reactors) { return CJxEditor::IsVeto(reactors); }

bool CJxRootExtensionImpl::AllowVeto(const OdRxObjectPtrArray& reactors)
{
  CJxEditor::AllowVeto(reactors);
  return true;
}

void CJxRootExtensionImpl::ExceptionCallback(const OdError* error, const OdString* file, const OdString* line)
{
  if (!error || error->code() == eOk)
    return;
  const OdString description = error->description();
  ExceptionCallback(&description, file, line);
}

QByteArray CJxRootExtensionImpl::LogLine(const OdString& message, const OdString* file, const OdString* line)
{
  QString text = QStringLiteral("%1").arg(QDateTime::currentDateTime().toString(Qt::TextDate));
  if (file)
    text += QStringLiteral("\tFile %1").arg(q(*file));
  if (line)
    text += QStringLiteral("\tLine %1").arg(q(*line));
  text += QStringLiteral("\t%1").arg(q(message));
  text += QLatin1Char('\n');
  return text.toLocal8Bit();
}

QString CJxRootExtensionImpl::LogPath()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  const QString folder = files ? files->GetTempPath().toQString() : QString();
  // An empty folder must stop here: QDir takes an empty path as the working folder, and the log
  // would land there.
  if (folder.isEmpty())
    return QString();
  return QDir(folder).filePath(QStringLiteral("tolvane_exceptions.log"));
}

void CJxRootExtensionImpl::ExceptionCallback(const OdString* message, const OdString* file, const OdString* line)
{
  // The mask tests one bit alone: a DEBUGMODE of 65 (0x41) logs, 63 (0x3F) does not.
  if (!message || !(debugMode() & 0x40))
    return;
  const QString path = LogPath();
  if (path.isEmpty())
    return;
  const QByteArray bytes = LogLine(*message, file, line);
  // Never through a link, never blocking on a pipe put in its place.
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, S_IRUSR | S_IWUSR);
  if (fd < 0)
    return;
  // A plain file only: a pipe or device of that name gets nothing.
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const char* p = bytes.constData();
    size_t left = size_t(bytes.size());
    // One write may take fewer bytes than offered, so the loop goes on with the rest: of 120 bytes
    // with 50 taken, 70 are left.
    while (left > 0) {
      const ssize_t n = ::write(fd, p, left);
      // A signal that interrupts the call before any byte is written is no failure; the same bytes
      // are offered again.
      if (n < 0 && errno == EINTR)
        continue;
      // Stopping at 0 as well as on errors keeps the loop from spinning without progress.
      if (n <= 0)
        break;
      p += n;
      left -= size_t(n);
    }
  }
  ::close(fd);
}
