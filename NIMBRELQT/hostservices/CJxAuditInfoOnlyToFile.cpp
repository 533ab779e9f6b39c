#include "CJxAuditInfoOnlyToFile.h"
#include <QIODevice>
#include <QTextStream>

void CJxAuditInfoOnlyToFile::outputString(const CJxString& text)
{
  m_lines.push_back(text);
  if (!m_file || !m_file->isOpen())
    return;
  QTextStream stream(m_file);
  stream.setCodec("UTF-8");
  stream << text.toQString() << endl;
}
