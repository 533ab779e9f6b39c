#include "jsAddinConfig.h"
#include "CJxXmlReader.h"
#include "JxAddinConfigFolder.h"
#include "JxSharedText.h"
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {
// The fault last reported for each file, so that a file read on every
// request is reported once, not every time.
QHash<QString, QString>& reported()
{
  static QHash<QString, QString> faults;
  return faults;
}
} // namespace

QString jsAddinConfig::folder()
{
  return QDir::toNativeSeparators(JxAddinConfig::Folder() + QLatin1Char('/'));
}

QDomDocument jsAddinConfig::readDocument(QString const& folder)
{
  const QString path = QDir(folder).filePath(QStringLiteral("vqJServerAddin.xml"));
  const QFileInfo info(path);
  QDomDocument doc;
  QString fault;
  if (!info.exists() && !info.isSymLink()) {
    reported().remove(path);
    return doc;
  }
  // Whoever else could change the file, or the folder it lies in, would
  // choose the ports, the shared text and what scripts may do: such a file,
  // and a link, is not read.
  const QString folderRefusal = JxAddinConfig::FolderRefusal(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
  if (!folderRefusal.isEmpty())
    fault = QStringLiteral("its folder can be changed by other users (%1)").arg(folderRefusal);
  else if (JxAddinConfig::CanBeChangedByOthers(path))
    fault = QStringLiteral("it can be changed by other users or is a link");
  else
    CJxXmlReader::ReadFile(path, doc, &fault);
  if (fault.isEmpty()) {
    reported().remove(path);
  } else if (reported().value(path) != fault) {
    reported().insert(path, fault);
    qWarning().noquote() << "Script server:" << QDir::toNativeSeparators(path)
                         << "cannot be read, the defaults are used:" << fault;
  }
  return doc;
}

QDomElement jsAddinConfig::findElement(QString const& folder, QString const& element)
{
  const QDomDocument doc = readDocument(folder);
  if (doc.isNull())
    return QDomElement();
  const QDomElement root = doc.documentElement();
  if (root.tagName() != QLatin1String("addinmanager"))
    return QDomElement();
  QDomElement found;
  for (QDomElement v = root.firstChildElement(QStringLiteral("vellmark")); !v.isNull();
       v = v.nextSiblingElement(QStringLiteral("vellmark")))
    for (QDomElement w = v.firstChildElement(QStringLiteral("webservice")); !w.isNull();
         w = w.nextSiblingElement(QStringLiteral("webservice"))) {
      const QDomElement e = w.firstChildElement(element);
      if (!e.isNull())
        found = e;
    }
  return found;
}

int jsAddinConfig::readPort(QString const& folder, QString const& element, int defaultPort)
{
  const QDomElement e = findElement(folder, element);
  if (e.isNull())
    return defaultPort;
  return e.attribute(QStringLiteral("port")).toInt();
}

QString jsAddinConfig::readSharedText(QString const& folder)
{
  return JxSharedText::FromElement(findElement(folder, QStringLiteral("vqJServerAuth")));
}
