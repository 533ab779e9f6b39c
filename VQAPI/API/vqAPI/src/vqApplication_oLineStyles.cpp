// Line-style definition files: a simple definition appended to a file, and
// the names and descriptions of the definitions a file holds.
#include "vqApplication_o.h"
#include <CJxReplacingFile.h>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// A name or description that would add lines of its own to the file: one
// holding a line break. Everything else, commas included, is written as
// given.
bool breaksDefinition(QString const& text)
{
  for (QChar c : text) {
    const ushort u = c.unicode();
    if (u == '\n' || u == '\r' || u == '\v' || u == '\f' || u == 0x85 || u == 0x2028 || u == 0x2029)
      return true;
  }
  return false;
}

// The file is written whatever its name: a regular file or none yet (never a
// folder, a pipe, a device or a dangling link).
bool writableLineStyleFile(QString const& fileName)
{
  if (fileName.isEmpty())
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
