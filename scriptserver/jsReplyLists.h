// Long lists of a reply held packed, one small record per element instead of
// a QVariant (and for an object, a map of three) each: the object references
// of one depot, and whole numbers. The writer (vqJasonSerializer) writes them
// straight from the records; toList() gives the same list as plain variants,
// and QVariant::toList() converts them so.
#ifndef JSREPLYLISTS_H
#define JSREPLYLISTS_H

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVector>

// References {"id", "macroId", "type"} of objects of one depot.
struct jsObjectReferences
{
  struct Reference
  {
    int id;
    int type; // an index into classNames
  };
  int macroId = 0;
  QList<QString> classNames;
  QVector<Reference> references;

  bool isEmpty() const { return references.isEmpty(); }
  QVariantMap map(Reference const& reference) const;
  QVariantList toList() const;
};

struct jsLongList
{
  QVector<qlonglong> values;
  QVariantList toList() const;
};

Q_DECLARE_METATYPE(jsObjectReferences)
Q_DECLARE_METATYPE(jsLongList)

namespace jsReplyLists {
// Registers the two types and their conversions to QVariantList; once.
void registerTypes();
} // namespace jsReplyLists

#endif
