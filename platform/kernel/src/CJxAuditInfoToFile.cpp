/*
 * Copies each audit message to a file as a line of UTF-8 text, then passes it on to OdDbAuditInfo.
 */
#include "CJxAuditInfoToFile.h"
#include <QIODevice>

void CJxAuditInfoToFile::writeLine(const OdString& line)
{
  // With no device, or a closed one, only the file line is skipped; the base class still gets the
  // message.
  if (m_file && m_file->isOpen())
    m_file->write(QString::fromStdWString(line.str()).toUtf8() + '\n');
}

void CJxAuditInfoToFile::printError(const OdString& name, const OdString& value, const OdString& validation,
                                    const OdString& defaultValue)
{
  writeLine(name + L" " + value + L" " + validation + L" " + defaultValue);
  OdDbAuditInfo::printError(name, value, validation, defaultValue);
}

void CJxAuditInfoToFile::printInfo(const OdString& info)
{
  writeLine(info);
  OdDbAuditInfo::printInfo(info);
}
