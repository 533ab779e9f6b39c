#include "jsAddinConfig.h"
#include "JxAddinConfigFolder.h"
#include "JxSharedText.h"
#include <QDir>
#include <QDomDocument>
#include <QFile>

QString jsAddinConfig::folder()
{
  return QDir::toNativeSeparators(JxAddinConfig::Folder() + QLatin1Char('/'));
}

QDomElement jsAddinConfig::findElement(QString const& folder, QString const& element)
{
  QFile file(QDir(folder).filePath(QStringLiteral("vqJServerAddin.xml")));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return QDomElement();
  QDomDocument doc;
  if (!doc.setContent(&file))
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
