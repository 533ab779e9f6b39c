/*
 * Turns Qt text into the interface's string by way of UTF-32 code points, and keeps the jsCommand
 * call out of the header's templates.
 */
#include "jsEnumConversion.h"
#include "jsCommand.h"
#include <QVector>
#include <string>

vqString jsEnumConversion::toVqString(QString const& text)
{
  const QVector<uint> ucs4 = text.toUcs4();
  std::wstring wide(ucs4.begin(), ucs4.end());
  return vqString(wide.c_str());
}

bool jsEnumConversion::readString(jsCommand& command, int index, QString const& name, QString& text)
{
  return command.getArgumentString(index, name, text);
}
