/*
 * Reads a script file into a chain of result buffers and hands it to the command context to
 * execute. The member LoadScript remembers the path for Restart and leaves the reading to the free
 * function of the same name. FILEDIA is read at construction, and ResetRecentParser writes it back
 * as 0 or 1.
 */
#include "CJxScriptEngineImpl.h"
#include "CJxCommandContextImpl.h"
#include "JxCommandVariables.h"
#include <QFile>
#include <QTextStream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CJxScriptEngineImpl::CJxScriptEngineImpl(CJxCommandContextImpl* document)
  : m_document(document), m_fileDia(JxCommandVariables::GetInt(L"FILEDIA", 1) != 0)
{
}

CJxScriptEngineImpl::~CJxScriptEngineImpl() = default;

bool CJxScriptEngineImpl::LoadScript(const CJxString& path)
{
  // Stored before the file is read, so Restart tries this path again even after a failed load.
  m_lastScript = path;
  OdResBufPtr chain;
  if (!::LoadScript(path, chain))
    return false;
  if (m_document)
    m_document->SetExpressionToExecute(chain);
  return true;
}

void CJxScriptEngineImpl::Restart()
{
  if (!m_lastScript.empty())
    LoadScript(m_lastScript);
}

void CJxScriptEngineImpl::ResetRecentParser() { JxCommandVariables::SetInt(L"FILEDIA", m_fileDia ? 1 : 0); }

CJxDocumentImpl* CJxScriptEngineImpl::GetJxDocumentImpl() const
{
  return m_document ? m_document->GetJxDocumentImpl() : nullptr;
}

namespace {
// Opens the file for reading when it is a regular file. The open itself
// never waits: a named pipe without a writer would block it for ever, so
// the file is opened without blocking and looked at before it is read.
bool openRegularFile(const QString& path, QFile& file)
{
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat info;
  // The check uses the open descriptor, not the path, so it describes the very file that will be
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // QFile takes over the descriptor and closes it along with itself.
  return file.open(fd, QIODevice::ReadOnly | QIODevice::Text, QFileDevice::AutoCloseHandle);
}
} // namespace

bool LoadScript(const CJxString& path, OdResBufPtr& chain)
{
  QFile file;
  if (!openRegularFile(path.toQString(), file))
    return false;
  QTextStream stream(&file);
  stream.setAutoDetectUnicode(true);
  OdResBufPtr head;
  OdResBuf* tail = nullptr;
  while (!stream.atEnd()) {
    const QString line = stream.readLine();
    if (line.startsWith(QLatin1Char(';')))
      continue;
    // readLine strips the line end, so one is added back, also for a last line that had none.
    OdResBufPtr item = OdResBuf::newRb(1000, CJxString(line + QLatin1Char('\n')).toOdString());
    if (tail)
      tail = tail->setNext(item.get());
    else {
      head = item;
      tail = head.get();
    }
  }
  file.close();
  // Ends the chain with a 5000 item. A script without kept lines leaves the chain null, yet the
  // load counts as successful.
  if (tail)
    tail->setNext(OdResBuf::newRb(5000).get());
  chain = head;
  return true;
}
