// The two conversions every script wrapper applies to enumerations: the text
// of an argument to a value, and a value to the text of the reply. Names are
// compared exactly; the three flag enumerations combine their names.
#ifndef JSENUMCONVERSION_H
#define JSENUMCONVERSION_H

#include <QMap>
#include <QString>
#include <QStringList>
#include <vqCatalogueNames.h>

class jsCommand;
class vqString;

class jsEnumConversion
{
public:
  // The text split at every ";" (empty parts kept, nothing trimmed), each
  // part looked up whole. A single-valued enumeration takes the last known
  // part, a flag enumeration ORs the known parts together; unknown parts are
  // skipped. False, value untouched, when no part is known.
  template <class E>
  static bool toValue(QMap<QString, E> const& map, QString const& text, E& value)
  {
    const bool combine = vqEnumTableOf<E>().combinable;
    bool found = false;
    int result = 0;
    const QStringList parts = text.split(QLatin1Char(';'));
    for (QString const& part : parts) {
      auto it = map.constFind(part);
      if (it == map.constEnd())
        continue;
      result = (combine && found) ? (result | int(it.value())) : int(it.value());
      found = true;
    }
    if (found)
      value = E(result);
    return found;
  }

  // The name of the value, the empty text when no name has it: a value
  // made of several flags has no name of its own and gives the empty text.
  // Where several names share the value, the one that sorts last names it.
  template <class E>
  static QString toText(QMap<QString, E> const& map, E value)
  {
    for (auto it = map.constEnd(); it != map.constBegin();) {
      --it;
      if (it.value() == value)
        return it.key();
    }
    return QString();
  }

  // Reads argument index as a string and converts it; false (the argument
  // error then names this argument with the type word "String") when the
  // argument is missing, not a string or holds no known name.
  template <class E>
  static bool argument(jsCommand& command, int index, QString const& name, QMap<QString, E> const* map, E& value)
  {
    QString text;
    if (!readString(command, index, name, text))
      return false;
    return toValue(*map, text, value);
  }

  // The reply text of a value, as the interface's string.
  template <class E>
  static vqString text(QMap<QString, E> const* map, E value);

  static vqString toVqString(QString const& text);

private:
  static bool readString(jsCommand& command, int index, QString const& name, QString& text);
};

#include <vqString.h>

template <class E>
vqString jsEnumConversion::text(QMap<QString, E> const* map, E value)
{
  return toVqString(toText(*map, value));
}

#endif
