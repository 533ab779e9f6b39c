// The value helpers of the framework's utilities.
#include "CJxUtils.h"
#include "CJxUnitsFormatter.h"
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryVar.h>
#include <QString>
#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;

// Fifteen significant digits keep binary noise out of the text: 0.1 gives "0.1".
QString number(double v) { return QString::number(v, 'g', 15); }
}

// The restype picks the accessor, so a value is read only in the form it holds. A null value or an
// unlisted restype returns false and leaves the text as it was.
bool CJxUtils::ConvertToString(const OdResBufPtr& value, CJxString& text, const CJxUnitsFormatter* formatter)
{
  if (value.isNull())
    return false;
  switch (value->restype()) {
  case 1000: case 5005: case -5005:
    text = CJxString(value->getString());
    return true;
  case 5001: case 5004:
    // Only 5001 goes through the formatter; 5004 is written as a plain number even when a
    // formatter is given.
    if (formatter && value->restype() == 5001)
      return formatter->RealToString(text, -1, -1, 0, value->getDouble()) == 5100;
    text = CJxString(number(value->getDouble()));
    return true;
  case 5003:
    text = CJxString(QString::number(value->getInt16()));
    return true;
  case 5010:
    text = CJxString(QString::number(value->getInt32()));
    return true;
  // Restype 5002 drops z where 5009 keeps it: without a formatter (1, 2.5, 0) gives "1,2.5" here
  // and "1,2.5,0" there.
  case 5002: {
    const OdGePoint3d& p = value->getPoint3d();
    if (formatter)
      return formatter->PointToString(text, OdGePoint2d(p.x, p.y), 0, -1, -1, L',') == 5100;
    text = CJxString(number(p.x) + QLatin1Char(',') + number(p.y));
    return true;
  }
  case 5009: {
    const OdGePoint3d& p = value->getPoint3d();
    if (formatter)
      return formatter->PointToString(text, p, 0, -1, -1, L',') == 5100;
    text = CJxString(number(p.x) + QLatin1Char(',') + number(p.y) + QLatin1Char(',') + number(p.z));
    return true;
  }
  case 5019:
    text = CJxString(L"nil");
    return true;
  case 5021:
    text = CJxString(L"T");
    return true;
  default:
    return false;
  }
}

CJxString CJxUtils::getKwdDefaultColor() { return CJxString(L"#0066cc"); }

double CJxUtils::getRemAngleOf(double angle, bool, double angbase)
{
  // fmod keeps the sign of its dividend, so an angle below the base comes out negative and needs a
  // turn added: angle 0 with base pi/2 gives -pi/2, then 3pi/2.
  double a = std::fmod(angle - angbase, 2 * kPi);
  if (a < 0)
    a += 2 * kPi;
  // A tiny negative remainder such as -1e-20 rounds to exactly 2 pi when the turn is added; it
  // becomes 0 to keep the result below a full turn.
  if (a >= 2 * kPi)
    a = 0;
  return a;
}

int CJxUtils::ConvertAngle(double* result, double value, int aunits)
{
  if (!result || !std::isfinite(value))
    return -5001;
  // The result is in radians: 180 with aunits 0 gives pi, and 100 with aunits 2 gives pi/2. On
  // -5001 nothing is written to the result.
  switch (aunits) {
  case 0: case 1: case 4: *result = value * kPi / 180.0; return 5100;
  case 2: *result = value * kPi / 200.0; return 5100;
  case 3: *result = value; return 5100;
  default: return -5001;
  }
}

bool CJxUtils::GetAcDbVariableDictionaryValue(const OdDbDatabase* drawing, const CJxString& name, CJxString& text)
{
  if (!drawing)
    return false;
  // Each step down, from the named objects to the variable dictionary to the entry, is cast and
  // tested, so a missing or different object ends in false with the text untouched. The smart
  // pointers stay in scope while the raw pointers taken from them are used.
  OdDbObjectPtr named = drawing->getNamedObjectsDictionaryId().openObject(OdDb::kForRead);
  const OdDbDictionary* dictionary = dynamic_cast<const OdDbDictionary*>(named.get());
  if (!dictionary)
    return false;
  OdDbObjectPtr variables = dictionary->getAt(OdString(L"AcDbVariableDictionary"), OdDb::kForRead);
  const OdDbDictionary* entries = dynamic_cast<const OdDbDictionary*>(variables.get());
  if (!entries)
    return false;
  OdDbObjectPtr entry = entries->getAt(name.toOdString(), OdDb::kForRead);
  const OdDbDictionaryVar* variable = dynamic_cast<const OdDbDictionaryVar*>(entry.get());
  if (!variable)
    return false;
  text = CJxString(variable->value());
  return true;
}
