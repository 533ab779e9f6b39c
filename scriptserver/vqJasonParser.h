// The script server's JSON reader: one JSON text into a tree of QVariant
// values (objects as QVariantMap, arrays as QVariantList, strings as QString,
// integers as int or, beyond 32 bits, qlonglong, other numbers as double,
// true and false as bool, null as the text "null").
//
// The reader is lenient: literals in any case, unquoted keys, a trailing
// comma, an empty array element read as the empty string. It reads in one
// pass without recursion and refuses nesting deeper than maxDepth.
#ifndef VQJASONPARSER_H
#define VQJASONPARSER_H

#include <QMap>
#include <QString>
#include <QVariant>

class vqJasonParser
{
public:
  enum Type { None, String, Object, Array, Boolean, Null, Integer, Real };
  // Arrays and objects nested deeper than this are a format error.
  static const int maxDepth = 512;

  // Reads one JSON text; *ok false and an invalid value on a format error.
  // Other exceptions pass through.
  static QVariant parse(QString const& text, bool* ok);
  // Reads the text of one value; raises vqJasonFormatError.
  static QVariant parseJasonString(QString const& text);
  // The form of the text of one value, by its first and last characters,
  // its literal or its number; None when it is no value.
  static Type getType(QString const& text);
  static QMap<QString, QVariant> parseObject(QString const& text);
  static QList<QVariant> parseArray(QString const& text);
};

#endif
