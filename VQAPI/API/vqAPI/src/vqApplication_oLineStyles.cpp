// Line-style definition files: a simple definition appended to a file, and
// the names and descriptions of the definitions a file holds.
#include "vqApplication_o.h"
#include <CJxReplacingFile.h>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// A name or description that would break the definition's two lines: a
// comma ends the name, a line break or another control character starts a
// line of its own.
bool breaksDefinition(QString const& text)
{
  for (QChar c : text)
    if (c == QLatin1Char(',') || c.category() == QChar::Other_Control)
      return true;
  return false;
}

// Only a line-style file is written: one ending in ".lin" that is a regular
// file or does not exist yet (never a folder, a device or a dangling link).
bool writableLineStyleFile(QString const& fileName)
{
  if (!fileName.endsWith(QLatin1String(".lin"), Qt::CaseInsensitive))
    return false;
  const QFileInfo info(fileName);
  if (info.isSymLink())
    return info.exists() && info.isFile();
  return !info.exists() || info.isFile();
}

} // namespace

bool vqApplication_o::verifyLineStylePattern(QString const& pattern)
{
  const QStringList parts = pattern.split(QLatin1Char(','), Qt::KeepEmptyParts);
  if (parts.size() < 2 || parts.size() > 12)
    return false;
  for (QString const& part : parts) {
    bool ok = false;
    part.toDouble(&ok);
    if (!ok)
      return false;
  }
  return true;
}

int vqApplication_o::CreateLineStyle(QString const& name, QString const& fileName, QString const& description,
                                     QString const& pattern, bool* done)
{
  if (!done)
    return 0;
  *done = false;
  if (name.isEmpty() || breaksDefinition(name) || breaksDefinition(description) || !verifyLineStylePattern(pattern))
    return 0;
  if (!writableLineStyleFile(fileName))
    return 0;
  // The definition is added by writing the file anew, the definitions it
  // held first: a link at the name is replaced by a file of its own, and
  // neither read nor written through.
  QByteArray text;
  const QFileInfo info(fileName);
  if (info.isFile() && !info.isSymLink()) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
      return 0;
    text = file.readAll();
    if (file.error() != QFileDevice::NoError)
      return 0;
  }
  // The three texts go in with one substitution: a name holding "%2" stays
  // the name.
  text += QStringLiteral("\r\n*%1,%2\r\nA,%3\r\n").arg(name, description, pattern).toUtf8();
  if (!CJxReplacingFile::Write(fileName, text))
    return 0;
  *done = true;
  return 1;
}

int vqApplication_o::GetLineStyleListFromFile(QString const& fileName, QList<QString*>* names,
                                              QList<QString*>* descriptions)
{
  if (!names || !descriptions)
    return 0;
  *names = QList<QString*>();
  *descriptions = QList<QString*>();
  QFile file(fileName);
  if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    return 0;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
  for (QString const& line : lines) {
    if (!line.startsWith(QLatin1Char('*')))
      continue;
    const QStringList parts = line.mid(1).split(QLatin1Char(','), Qt::KeepEmptyParts);
    names->append(new QString(parts.at(0)));
    descriptions->append(new QString(parts.size() > 1 ? parts.at(1) : QString()));
  }
  return 1;
}
