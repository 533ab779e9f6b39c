#include "jsClassNames.h"
#include "vqCatalogueNames.h"

QList<QString> const& jsClassNames::table()
{
  static const QList<QString> names = [] {
    QList<QString> list;
    for (const char* name : vqObjectClassNames)
      list.append(QString::fromLatin1(name));
    return list;
  }();
  return names;
}

QString jsClassNames::nameOf(int type)
{
  QList<QString> const& names = table();
  return type >= 0 && type < names.size() ? names.at(type) : QString();
}
