// The class names of object references by object type id: entry 0
// "vqObjectUndefined", 1 to 121 the classes of the automation interface, 122
// "vqObjectTypeC". Taken from the API catalogue's name table.
#ifndef JSCLASSNAMES_H
#define JSCLASSNAMES_H

#include <QList>
#include <QString>

class jsClassNames
{
public:
  // The 123 names, indexed by type id; one shared list, cheap to copy.
  static QList<QString> const& table();
  // The name of a type id, or the empty text outside the table.
  static QString nameOf(int type);
};

#endif
