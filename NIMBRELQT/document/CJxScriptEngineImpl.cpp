#include "CJxScriptEngineImpl.h"
#include "CJxCommandContextImpl.h"
#include "JxCommandVariables.h"
#include <CJxFile.h>
#include <JxResBufChain.h>
#include <QFile>
#include <QTextStream>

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
}

int CJxScriptEngineImpl::StoppedScripts() { return g_stoppedScripts; }
void CJxScriptEngineImpl::NoteStopped() { ++g_stoppedScripts; }

void CJxScriptEngineImpl::ResetRecentParser() { JxCommandVariables::SetInt(L"FILEDIA", m_fileDia ? 1 : 0); }

CJxDocumentImpl* CJxScriptEngineImpl::GetJxDocumentImpl() const
{
  return m_document ? m_document->GetJxDocumentImpl() : nullptr;
}

bool LoadScript(const CJxString& path, OdResBufPtr& chain)
{
  QFile file;
  if (!CJxFile::OpenRegularFile(file, path, QIODevice::ReadOnly | QIODevice::Text))
    return false;
  QTextStream stream(&file);
  stream.setAutoDetectUnicode(true);
  JxResBufChain<OdResBuf> lines;
  while (!stream.atEnd()) {
    const QString line = stream.readLine();
    if (line.startsWith(QLatin1Char(';')))
      continue;
    lines.append(OdResBuf::newRb(1000, CJxString(line + QLatin1Char('\n')).toOdString()));
  }
  file.close();
  if (!lines.empty())
    lines.add(kRtNone);
  chain = lines.release();
  return true;
}
