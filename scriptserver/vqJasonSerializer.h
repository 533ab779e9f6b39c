// The script server's JSON writer: a tree of QVariant values as compact JSON
// text (no white space). Objects come from QVariantMap (keys in ascending
// order), arrays from QVariantList, strings from QString, numbers from int,
// qlonglong and double, booleans from bool; an invalid value and every other
// type are written null. Written without recursion.
#ifndef VQJASONSERIALIZER_H
#define VQJASONSERIALIZER_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class vqJasonSerializer
{
public:
  static QString serialize(QVariant const& value);
  // The same text as UTF-8, written as such.
  static QByteArray serializeUtf8(QVariant const& value);
  static QString serializeMap(QMap<QString, QVariant> const& map);
  static QString serializeArray(QList<QVariant> const& list);
  static QString serializeString(QString const& text);
  static QString serializeBool(bool value);
  // 17 significant digits, exponent form below 1e-4 and from 1e17 on; a value
  // that is not finite is written null, which every JSON reader takes.
  static QString serializeDouble(double value);
  static QString serializeInt(int value);
  static QString serializeLongLong(long long value);
};

#endif
