#include "CJxScriptEngineImpl.h"
#include "CJxCommandContextImpl.h"
#include "JxCommandVariables.h"
#include <CJxFile.h>
#include <JxResBufChain.h>
#include <QFile>
#include <QTextStream>
#include <QVector>

CJxScriptEngineImpl::CJxScriptEngineImpl(CJxCommandContextImpl* document)
  : m_document(document), m_fileDia(JxCommandVariables::GetInt(L"FILEDIA", 1) != 0)
{
}

CJxScriptEngineImpl::~CJxScriptEngineImpl() = default;

bool CJxScriptEngineImpl::LoadScript(const CJxString& path)
{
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

namespace {
int g_stoppedScripts = 0;
bool g_runInputEnded = false;
}

int CJxScriptEngineImpl::StoppedScripts() { return g_stoppedScripts; }
void CJxScriptEngineImpl::NoteStopped() { ++g_stoppedScripts; }
bool CJxScriptEngineImpl::RunInputEnded() { return g_runInputEnded; }
void CJxScriptEngineImpl::NoteRunInputEnded() { g_runInputEnded = true; }

void CJxScriptEngineImpl::ResetRecentParser() { JxCommandVariables::SetInt(L"FILEDIA", m_fileDia ? 1 : 0); }

CJxDocumentImpl* CJxScriptEngineImpl::GetJxDocumentImpl() const
{
  return m_document ? m_document->GetJxDocumentImpl() : nullptr;
}

bool LoadScript(const CJxString& path, OdResBufPtr& chain)
{
  // The text is decoded first and its line ends made line feeds after:
  // CR LF, LF and a CR alone each end a line, whatever the encoding (a
  // device in text mode would drop every CR byte, those of UTF-16 too).
  QFile file;
  if (!CJxFile::OpenRegularFile(file, path, QIODevice::ReadOnly))
    return false;
  QTextStream stream(&file);
  stream.setAutoDetectUnicode(true);
  QString text = stream.readAll();
  file.close();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QVector<QStringRef> found;
  if (!text.isEmpty())
    found = text.splitRef(QLatin1Char('\n'));
  // The line end of the last line ends no further line.
  if (text.endsWith(QLatin1Char('\n')))
    found.removeLast();
  JxResBufChain<OdResBuf> lines;
  for (const QStringRef& line : found) {
    if (line.startsWith(QLatin1Char(';')))
      continue;
    lines.append(OdResBuf::newRb(1000, CJxString(line.toString() + QLatin1Char('\n')).toOdString()));
  }
  if (!lines.empty())
    lines.add(kRtNone);
  chain = lines.release();
  return true;
}
