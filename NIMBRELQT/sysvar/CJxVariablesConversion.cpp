/*
 * Reads setting text with Qt's number parsers and a fixed list of boolean words. The functions
 * share no state, so they can be called in any order. A number or boolean that cannot be read
 * comes back like a real "0" or "OFF"; only the matching check tells the two apart.
 */
#include "CJxVariablesConversion.h"
#include <QString>

namespace {

int toInt32(const CJxString& text)
{
  bool ok = false;
  const int v = text.toQString().toInt(&ok, 10);
  // A sign is accepted, but "0x10", "1.5" and "2147483648" all fail as 32-bit decimals and give 0.
  return ok ? v : 0;
}

} // namespace

bool CJxVariablesConversion::ConvertToODTBOOL(const CJxString& text)
{
  const QString t = text.toQString();
  // The text "on" matches "ON" here; the exact qstrcmp then tests the list's word, not the text.
  for (const char* word : {"OFF", "ON", "1", "0", "true", "false"})
    if (t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
      return qstrcmp(word, "ON") == 0 || qstrcmp(word, "1") == 0 || qstrcmp(word, "true") == 0;
  return false;
}

bool CJxVariablesConversion::ConvertTobool(const CJxString& text) { return ConvertToODTBOOL(text); }
OdInt16 CJxVariablesConversion::ConvertToOdInt16(const CJxString& text) { return OdInt16(toInt32(text)); }
OdInt8 CJxVariablesConversion::ConvertToOdInt8(const CJxString& text) { return OdInt8(toInt32(text)); }
// Values above the signed range come back from the settings as their
// decimal text; they are read as such so that a saved value loads again.
OdUInt32 CJxVariablesConversion::ConvertToOdUInt32(const CJxString& text)
{
  bool ok = false;
  // "4294967295" is read here; "-1" fails as unsigned and takes the signed route, where the cast
  // makes it 4294967295.
  const uint v = text.toQString().toUInt(&ok, 10);
  return ok ? OdUInt32(v) : OdUInt32(toInt32(text));
}

OdDb::LineWeight CJxVariablesConversion::ConvertToODTDB_LINEWEIGHT(const CJxString& text)
{
  return OdDb::LineWeight(toInt32(text));
}

OdDb::ProxyImage CJxVariablesConversion::ConvertToODTDB_PROXYIMAGE(const CJxString& text)
{
  return OdDb::ProxyImage(toInt32(text));
}

double CJxVariablesConversion::ConvertToODTUNITLESS4(const CJxString& text) { return text.toQString().toDouble(); }
double CJxVariablesConversion::ConvertToODTDIST(const CJxString& text) { return text.toQString().toDouble(); }
double CJxVariablesConversion::ConvertTodouble(const CJxString& text) { return text.toQString().toDouble(); }

OdString CJxVariablesConversion::ConvertToOdString(const CJxString& text) { return text.toOdString(); }

bool CJxVariablesConversion::IsBoolText(const CJxString& text)
{
  const QString t = text.toQString();
  for (const char* word : {"OFF", "ON", "1", "0", "true", "false"})
    if (t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool CJxVariablesConversion::IsIntegerText(const CJxString& text)
{
  bool ok = false;
  text.toQString().toInt(&ok, 10);
  return ok;
}

bool CJxVariablesConversion::IsUnsignedText(const CJxString& text)
{
  bool ok = false;
  text.toQString().toUInt(&ok, 10);
  // The second test lets "-5" pass, matching the signed route of ConvertToOdUInt32.
  return ok || IsIntegerText(text);
}

bool CJxVariablesConversion::IsRealText(const CJxString& text)
{
  bool ok = false;
  text.toQString().toDouble(&ok);
  return ok;
}
