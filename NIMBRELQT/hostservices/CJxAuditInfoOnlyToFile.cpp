/*
 * Writes each report line to a device that is either the caller's or a replacing file opened here;
 * m_file points at the one in use, and lines are dropped while it is null or closed.
 */
#include "CJxAuditInfoOnlyToFile.h"
#include <CJxReplacingFile.h>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QTextStream>

CJxAuditInfoOnlyToFile::CJxAuditInfoOnlyToFile(QIODevice* file) : m_file(file) {}

CJxAuditInfoOnlyToFile::~CJxAuditInfoOnlyToFile() = default;

void CJxAuditInfoOnlyToFile::ReportBeside(const QString& drawingPath)
{
  EndReport();
  const QFileInfo info(drawingPath);
  m_report.reset(new CJxReplacingFile(info.absolutePath() + QDir::separator() + info.completeBaseName() +
                                      QStringLiteral(".adt")));
  if (m_report->Open())
    m_file = &m_report->Device();
  else
    m_report.reset();
}

void CJxAuditInfoOnlyToFile::EndReport()
{
  if (!m_report)
    return;
  // Only the report's own device is forgotten before it is destroyed; one set since through
  // SetFile stays.
  if (m_file == &m_report->Device())
    m_file = nullptr;
  m_report->Commit();
  m_report.reset();
}

void CJxAuditInfoOnlyToFile::outputString(const CJxString& text)
{
  if (!m_file || !m_file->isOpen())
    return;
  QTextStream stream(m_file);
  stream.setCodec("UTF-8");
  stream << text.toQString() << endl;
}
