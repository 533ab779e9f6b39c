/*
 * Converts lengths, angles and points between typed text and numbers, following the unit settings
 * of a drawing database or fixed defaults when there is none. The static parsers and formatters
 * work from explicit unit codes; the member methods fill in the drawing's settings, then call
 * them. Angles pass through the drawing's base angle and direction, and typed points through its
 * user coordinate system. The conversion methods answer 5100 for success and -5001 for refused
 * input, and write their result only on success.
 */
#include "CJxUnitsFormatter.h"
#include <OdDbDatabase.h>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;
const double kTwoPi = 2 * kPi;

// Brings an angle into the range from 0 up to, but not including, a full turn: -pi/2 becomes
// 3*pi/2.
double normalizeAngle(double a)
{
  a = std::fmod(a, kTwoPi);
  // fmod keeps the sign of its argument, so a negative angle needs one more turn.
  if (a < 0)
    a += kTwoPi;
  // Adding a turn to a tiny negative angle such as -1e-20 rounds to exactly a full turn, which
  // must read as 0.
  if (a >= kTwoPi)
    a = 0;
  return a;
}

// "-0.000" after rounding is written without its sign.
QString dropNegativeZero(const QString& s)
{
  if (!s.startsWith(QLatin1Char('-')))
    return s;
  // A nonzero digit before the exponent means the number is really negative, so "-0.050" keeps its
  // sign while "-0.000" loses it.
  for (int i = 1; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c.isDigit() && c != QLatin1Char('0'))
      return s;
    // Digits of the exponent say nothing about whether the number is zero, so the search stops
    // there.
    if (c == QLatin1Char('E') || c == QLatin1Char('e'))
      break;
  }
  return s.mid(1);
}

QString fixed(double v, int precision) { return dropNegativeZero(QString::number(v, 'f', precision)); }

// An unsigned number: "12", "12.", ".5" or "1.5e3". The groups do not capture, because
// parseDegrees inserts this pattern three times and counts its own captures.
const QString kReal = QStringLiteral("(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?");

// The pattern is checked before the conversion so that signs and words such as "inf" or "nan" are
// refused; callers strip one sign themselves. An overflowing "1e999" fails the last test.
bool parseUnsignedReal(const QString& s, double& value)
{
  static const QRegularExpression re(QStringLiteral("^") + kReal + QStringLiteral("$"));
  if (!re.match(s).hasMatch())
    return false;
  bool ok = false;
  value = QLocale::c().toDouble(s, &ok);
  return ok && std::isfinite(value);
}

// "3-1/2", "3 1/2", "1/2" or a plain number.
bool parseFractionOrNumber(const QString& s, double& value)
{
  if (parseUnsignedReal(s, value))
    return true;
  // The whole part is optional and is joined by a single dash or blank: "3-1/2" gives 3 + 1/2 =
  // 3.5, and "1/2" gives 0.5.
  static const QRegularExpression re(QStringLiteral("^(?:(\\d+)[- ])?(\\d+)/(\\d+)$"));
  const QRegularExpressionMatch m = re.match(s);
  if (!m.hasMatch())
    return false;
  const double denominator = m.captured(3).toDouble();
  if (denominator == 0)
    return false;
  value = (m.captured(1).isEmpty() ? 0.0 : m.captured(1).toDouble()) + m.captured(2).toDouble() / denominator;
  return true;
}

// Feet and inches: 1' 1'6 1'6" 1'-6" 1'6-1/2" 6" 6-1/2" 1'6.5".
bool parseFeetInches(const QString& s, double& value)
{
  // Text without a foot or inch mark is not read here; ParseDistance tries plain numbers and
  // fractions first.
  if (!s.contains(QLatin1Char('\'')) && !s.contains(QLatin1Char('"')))
    return false;
  QString rest = s;
  double feet = 0, inches = 0;
  const int apostrophe = rest.indexOf(QLatin1Char('\''));
  if (apostrophe >= 0) {
    if (!parseUnsignedReal(rest.left(apostrophe), feet))
      return false;
    rest = rest.mid(apostrophe + 1);
    // The dash after the foot mark is a separator, not a sign, so 1'-6" is 18 inches.
    if (rest.startsWith(QLatin1Char('-')))
      rest = rest.mid(1);
  }
  // After feet the closing inch mark may be left out, as in 1'6. Without feet it is required.
  if (rest.endsWith(QLatin1Char('"')))
    rest.chop(1);
  else if (apostrophe < 0)
    return false;
  if (!rest.isEmpty() && !parseFractionOrNumber(rest, inches))
    return false;
  // A lone inch mark has no number and is refused, while 1' with nothing after it is 12 inches.
  if (apostrophe < 0 && rest.isEmpty())
    return false;
  value = feet * 12.0 + inches;
  return true;
}

// Where a length is rounded to whole units, the callers ask for the sign only if the rounded count
// is nonzero, so no "-0" is written.
QString signOf(double v) { return v < 0 ? QStringLiteral("-") : QString(); }

// Whole inches and a reduced fraction of 1/2^precision.
void splitFraction(double inches, int precision, long long& whole, long long& numerator, long long& denominator)
{
  // Precision is held to 0 through 8, giving denominators from 1 to 256.
  denominator = 1LL << std::min(std::max(precision, 0), 8);
  // Rounding once, on the total count, lets a fraction carry into the whole inches. At precision
  // 4, 3.375 is 54 sixteenths, so 3 and 6/16, reduced to 3/8; 6.9999 becomes 112 sixteenths, so
  // exactly 7.
  long long n = std::llround(inches * double(denominator));
  whole = n / denominator;
  numerator = n % denominator;
  // The test for zero is needed to end the loop, since zero stays even however often it is halved.
  while (numerator != 0 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
}

QString fractionText(long long whole, long long numerator, long long denominator, int unitmode)
{
  if (numerator == 0)
    return QString::number(whole);
  const QString frac = QStringLiteral("%1/%2").arg(numerator).arg(denominator);
  if (whole == 0)
    return frac;
  // Both separators are ones parseFractionOrNumber accepts, so the text can be typed back: "3-1/2"
  // in mode 1, otherwise "3 1/2".
  return QString::number(whole) + (unitmode == 1 ? QStringLiteral("-") : QStringLiteral(" ")) + frac;
}

// Precision chooses the smallest part written: 0 degrees, 1 and 2 minutes, 3 and 4 whole seconds,
// 5 to 8 seconds with one to four decimals.
QString dmsText(double degrees, int precision)
{
  // A negative angle has one sign, before its degrees; one that rounds to
  // zero has none.
  if (degrees < 0) {
    const QString magnitude = dmsText(-degrees, precision);
    // Comparing the finished texts shows whether the angle rounded to zero: -0.001 at precision 0
    // gives "0d", the same as zero, so no sign is added.
    return magnitude == dmsText(0, precision) ? magnitude : QLatin1Char('-') + magnitude;
  }
  const QChar degreeMark(L'd');
  if (precision <= 0)
    return QString::number(std::llround(degrees)) + degreeMark;
  if (precision <= 2) {
    // Rounding the total minutes before splitting them carries upward: 29.9999 degrees becomes
    // 1800 minutes and reads 30d0', not 29d60'.
    long long minutes = std::llround(degrees * 60.0);
    return QString::number(minutes / 60) + degreeMark + QString::number(minutes % 60) + QLatin1Char('\'');
  }
  const int decimals = precision > 4 ? precision - 4 : 0;
  const double scale = std::pow(10.0, decimals);
  // The angle is counted in the smallest seconds step and then divided. 30.2528 at precision 5 is
  // 1089101 tenths of a second: 30 degrees leave 9101, 15 minutes leave 101, so the text is
  // 30d15'10.1".
  long long units = std::llround(degrees * 3600.0 * scale);
  const long long perDegree = 3600LL * (long long)scale;
  const long long d = units / perDegree;
  units -= d * perDegree;
  const long long perMinute = 60LL * (long long)scale;
  const long long m = units / perMinute;
  units -= m * perMinute;
  const QString seconds = decimals ? QString::number(double(units) / scale, 'f', decimals) : QString::number(units);
  return QString::number(d) + degreeMark + QString::number(m) + QLatin1Char('\'') + seconds + QLatin1Char('"');
}

// Degrees in any of the forms 30 30.5 30d 30d15' 30d15'10" 30d15'10.5".
bool parseDegrees(const QString& s, double& degrees, bool requireMark)
{
  double v;
  if (parseUnsignedReal(s, v)) {
    // ParseAngle requires the mark so that a bare number falls through to its unit code;
    // parseBearing does not, so N45E is accepted.
    if (requireMark)
      return false;
    degrees = v;
    return true;
  }
  // Minutes and seconds are each optional and not limited to 60: 30d90' is 31.5 degrees.
  static const QRegularExpression re(QStringLiteral("^(") + kReal + QStringLiteral(")d(?:(") + kReal +
                                     QStringLiteral(")')?(?:(") + kReal + QStringLiteral(")\")?$"),
                                     QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(s);
  if (!m.hasMatch())
    return false;
  degrees = QLocale::c().toDouble(m.captured(1));
  if (!m.captured(2).isEmpty())
    degrees += QLocale::c().toDouble(m.captured(2)) / 60.0;
  if (!m.captured(3).isEmpty())
    degrees += QLocale::c().toDouble(m.captured(3)) / 3600.0;
  return std::isfinite(degrees);
}

// N45dE, S 30d W, N, E: degrees from the east counterclockwise.
bool parseBearing(const QString& text, double& degrees)
{
  QString s = text.toUpper();
  s.remove(QLatin1Char(' '));
  // A single letter is a whole direction and has no angle to parse.
  if (s == QLatin1String("E")) { degrees = 0; return true; }
  if (s == QLatin1String("N")) { degrees = 90; return true; }
  if (s == QLatin1String("W")) { degrees = 180; return true; }
  if (s == QLatin1String("S")) { degrees = 270; return true; }
  if (s.size() < 3)
    return false;
  // The first letter names the axis the angle is measured from and the last one the side it turns
  // to.
  const QChar ns = s.front(), ew = s.back();
  if ((ns != QLatin1Char('N') && ns != QLatin1Char('S')) || (ew != QLatin1Char('E') && ew != QLatin1Char('W')))
    return false;
  double v;
  // More than 90 degrees would leave the named quadrant, so it is refused.
  if (!parseDegrees(s.mid(1, s.size() - 2).toLower(), v, false) || v > 90)
    return false;
  // N30E is 90 - 30 = 60, N30W is 120, S30W is 270 - 30 = 240 and S30E is 300.
  if (ns == QLatin1Char('N'))
    degrees = ew == QLatin1Char('E') ? 90 - v : 90 + v;
  else
    degrees = ew == QLatin1Char('W') ? 270 - v : 270 + v;
  return true;
}

} // namespace

// Without a database, lengths are decimal with four places, and angles are decimal degrees with
// none, counted counterclockwise from zero.
int CJxUnitsFormatter::lunits() const { return m_database ? m_database->getLUNITS() : 2; }
int CJxUnitsFormatter::luprec() const { return m_database ? m_database->getLUPREC() : 4; }
int CJxUnitsFormatter::aunits() const { return m_database ? m_database->getAUNITS() : 0; }
int CJxUnitsFormatter::auprec() const { return m_database ? m_database->getAUPREC() : 0; }
int CJxUnitsFormatter::unitmode() const { return m_database ? m_database->getUNITMODE() : 0; }
double CJxUnitsFormatter::angbase() const { return m_database ? m_database->getANGBASE() : 0.0; }
bool CJxUnitsFormatter::angdir() const { return m_database ? m_database->getANGDIR() : false; }

// Fractions and feet are not accepted here. One sign is taken off and the rest must be unsigned,
// so "--5" is refused.
bool CJxUnitsFormatter::ParseReal(const std::wstring& text, double& value)
{
  QString s = QString::fromStdWString(text).trimmed();
  bool negative = false;
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
    negative = s.front() == QLatin1Char('-');
    s = s.mid(1);
  }
  double v;
  if (!parseUnsignedReal(s, v))
    return false;
  value = negative ? -v : v;
  return true;
}

bool CJxUnitsFormatter::ParseDistance(const std::wstring& text, double& value, bool allowFeetInches)
{
  QString s = QString::fromStdWString(text).trimmed();
  bool negative = false;
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
    negative = s.front() == QLatin1Char('-');
    s = s.mid(1);
  }
  double v;
  // A number without marks is taken as it stands; feet and inches are tried only if that fails and
  // the caller allows them. The sign covers the whole length, so -1'6" is -18.
  if (!parseFractionOrNumber(s, v) && !(allowFeetInches && parseFeetInches(s, v)))
    return false;
  value = negative ? -v : v;
  return true;
}

// A suffix or bearing in the text wins over the unit code, so "100g" is pi/2 in every unit. The
// drawing's base angle and direction are not applied here; StringToAngle does that.
bool CJxUnitsFormatter::ParseAngle(const std::wstring& text, int units, double& radians)
{
  QString s = QString::fromStdWString(text).trimmed();
  double degrees;
  // Bearings are tried before the sign is stripped, because they state their direction by letters
  // and take no sign.
  if (parseBearing(s, degrees)) {
    radians = degrees * kPi / 180.0;
    return true;
  }
  bool negative = false;
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
    negative = s.front() == QLatin1Char('-');
    s = s.mid(1);
  }
  double v;
  const QChar last = s.isEmpty() ? QChar() : s.back().toLower();
  if (last == QLatin1Char('g') && parseUnsignedReal(s.left(s.size() - 1), v)) {
    radians = v * kPi / 200.0;
  } else if (last == QLatin1Char('r') && parseUnsignedReal(s.left(s.size() - 1), v)) {
    radians = v;
  } else if (parseDegrees(s.toLower(), v, true)) {
    radians = v * kPi / 180.0;
  } else if (parseUnsignedReal(s, v)) {
    // Only a bare number depends on the code: 0, 1 and 4 read degrees, 2 grads and 3 radians, so
    // "45" is pi/4 under 0 but 45 radians under 3.
    switch (units) {
    case 0: case 1: case 4: radians = v * kPi / 180.0; break;
    case 2: radians = v * kPi / 200.0; break;
    case 3: radians = v; break;
    default: return false;
    }
  } else {
    return false;
  }
  if (negative)
    radians = -radians;
  return std::isfinite(radians);
}

namespace {
// Unit codes are 1 scientific, 3 feet with decimal inches, 4 feet with fractional inches and 5
// fractional inches; others are written as plain decimals.
QString distanceText(double value, int units, int precision, int mode)
{
  precision = std::min(std::max(precision, 0), 8);
  const double a = std::fabs(value);
  // Feet, inches and fractions count in whole numbers: a length beyond them
  // is written as a decimal, and decimals a double does not hold are left out.
  if (units >= 3 && units <= 5 && !(a < 1e17))
    units = 2;
  // For example, 1e12 inches asked for with 8 decimals gets 4, since 1e12 * 1e5 already reaches
  // the limit.
  if (units == 3)
    while (precision > 0 && a * std::pow(10.0, precision) >= 1e17)
      --precision;
  switch (units) {
  case 1:
    return (dropNegativeZero(QString::number(value, 'E', precision)));
  case 3: {
    long long scale = std::llround(std::pow(10.0, precision));
    // Feet and inches are split from one rounded count. With two decimals 18.5 is 1850 hundredths,
    // so 1 foot and 6.50 inches, written 1'-6.50" or, in mode 1, 1'6.50". 11.999 becomes 1200, so
    // 1'-0.00" and not 0'-12.00".
    long long n = std::llround(a * double(scale));
    const long long feet = n / (12 * scale);
    const double inches = double(n - feet * 12 * scale) / double(scale);
    const QString sep = mode == 1 ? QString() : QStringLiteral("-");
    QString s = QString::number(feet) + QLatin1Char('\'') + sep + QString::number(inches, 'f', precision) + QLatin1Char('"');
    return ((n ? signOf(value) : QString()) + s);
  }
  case 4: {
    long long whole, numerator, denominator;
    // The fraction is rounded before feet are taken out, so it can carry into them: 18.5 gives 18
    // and 1/2, then 1'-6 1/2", or 1'6-1/2" in mode 1.
    splitFraction(a, precision, whole, numerator, denominator);
    const long long feet = whole / 12;
    whole -= feet * 12;
    const QString sep = mode == 1 ? QString() : QStringLiteral("-");
    QString s = QString::number(feet) + QLatin1Char('\'') + sep + fractionText(whole, numerator, denominator, mode) +
                QLatin1Char('"');
    return ((feet || whole || numerator ? signOf(value) : QString()) + s);
  }
  case 5: {
    long long whole, numerator, denominator;
    splitFraction(a, precision, whole, numerator, denominator);
    return ((whole || numerator ? signOf(value) : QString()) + fractionText(whole, numerator, denominator, mode));
  }
  default:
    return (fixed(value, precision));
  }
}
} // namespace

CJxString CJxUnitsFormatter::FormatDistance(double value, int units, int precision, int mode)
{
  return CJxString(distanceText(value, units, precision, mode));
}

// Codes 1 to 4 are degrees with minutes and seconds, grads, radians and bearings; others are
// decimal degrees. Mode matters only to bearings, where 1 drops the blanks.
CJxString CJxUnitsFormatter::FormatAngle(double radians, int units, int precision, int mode)
{
  precision = std::min(std::max(precision, 0), 8);
  const double degrees = radians * 180.0 / kPi;
  switch (units) {
  case 1:
    return CJxString(dmsText(degrees, precision));
  case 2:
    return CJxString(fixed(radians * 200.0 / kPi, precision) + QLatin1Char('g'));
  case 3:
    return CJxString(fixed(radians, precision) + QLatin1Char('r'));
  case 4: {
    // A bearing needs an angle within one turn to choose its quadrant: 240 lies between 180 and
    // 270, so v is 270 - 240 = 30 and the text is "S 30d W".
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
      d += 360.0;
    QChar ns, ew;
    double v;
    if (d <= 90) { ns = L'N'; ew = L'E'; v = 90 - d; }
    else if (d <= 180) { ns = L'N'; ew = L'W'; v = d - 90; }
    else if (d <= 270) { ns = L'S'; ew = L'W'; v = 270 - d; }
    else { ns = L'S'; ew = L'E'; v = d - 270; }
    const QString blank = mode == 1 ? QString() : QStringLiteral(" ");
    return CJxString(QString(ns) + blank + dmsText(v, precision) + blank + ew);
  }
  default:
    return CJxString(fixed(degrees, precision));
  }
}

// Accepts x,y and x,y,z as well as d<a and d<a,z. A leading @ measures from the base point, and a
// star before or after it means world coordinates. With a base of (1,2,0) and world axes, "@3,4"
// gives (4,6,0).
int CJxUnitsFormatter::StringToPoint(const CJxString& text, int, const OdGePoint3d* basePoint, OdGePoint3d& point) const
{
  QString s = text.toQString().trimmed();
  if (s.startsWith(QLatin1Char('*')))
    s = s.mid(1).trimmed();
  bool relative = false;
  if (s.startsWith(QLatin1Char('@'))) {
    relative = true;
    s = s.mid(1).trimmed();
  }
  bool world = false;
  // A star in front has already been cut from s, so the original text is consulted again.
  if (text.toQString().trimmed().startsWith(QLatin1Char('*')))
    world = true;
  if (s.startsWith(QLatin1Char('*'))) {
    world = true;
    s = s.mid(1).trimmed();
  }
  // Typed coordinates are in the user system, relative ones from the base
  // point as the user system sees it.
  const OdGePoint3d baseWorld = basePoint ? *basePoint : OdGePoint3d::kOrigin;
  // The base must be in the same system as the typed offset before the two are added.
  const OdGePoint3d base = world ? baseWorld : WcsToUcs(baseWorld);
  const bool feetInches = lunits() == 3 || lunits() == 4;
  auto distance = [&](const QString& part, double& v) {
    return ParseDistance(part.trimmed().toStdWString(), v, feetInches);
  };
  // A bare @ repeats the base point itself, or the world origin if none was given.
  if (relative && s.isEmpty()) {
    point = baseWorld;
    return 5100;
  }
  OdGePoint3d result;
  const int lt = s.indexOf(QLatin1Char('<'));
  if (lt >= 0) {
    // Polar, optionally with a height: d<a or d<a,z.
    double d, angle, z = 0;
    QString anglePart = s.mid(lt + 1);
    const QStringList tail = anglePart.split(QLatin1Char(','));
    // Passing -1 reads the angle in the drawing's units and applies its base angle and direction.
    if (tail.size() > 2 || !distance(s.left(lt), d) ||
        StringToAngle(angle, CJxString(tail[0].trimmed()), -1) != 5100)
      return -5001;
    if (tail.size() == 2 && !distance(tail[1], z))
      return -5001;
    result = OdGePoint3d(d * std::cos(angle), d * std::sin(angle), z);
  } else {
    const QStringList parts = s.split(QLatin1Char(','));
    if (parts.size() < 2 || parts.size() > 3)
      return -5001;
    // A missing z stays 0: the user plane for absolute input, and the base point's own height for
    // relative input.
    double c[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i)
      if (!distance(parts[i], c[i]))
        return -5001;
    result = OdGePoint3d(c[0], c[1], c[2]);
  }
  if (relative)
    result = OdGePoint3d(base.x + result.x, base.y + result.y, base.z + result.z);
  point = world ? result : UcsToWcs(result);
  return 5100;
}

// Gives unit, mutually perpendicular axes, which WcsToUcs relies on. If the stored directions are
// refused, the stored origin is still used with the world axes.
void CJxUnitsFormatter::UcsAxes(OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z) const
{
  origin = OdGePoint3d::kOrigin;
  x = OdGeVector3d(1, 0, 0);
  y = OdGeVector3d(0, 1, 0);
  z = OdGeVector3d(0, 0, 1);
  if (!m_database)
    return;
  const OdGeVector3d xd = m_database->getUCSXDIR();
  const OdGeVector3d yd = m_database->getUCSYDIR();
  const double lx = std::sqrt(xd.x * xd.x + xd.y * xd.y + xd.z * xd.z);
  const double ly = std::sqrt(yd.x * yd.x + yd.y * yd.y + yd.z * yd.z);
  origin = m_database->getUCSORG();
  // Axes that are missing or not perpendicular leave the world axes.
  if (lx < 1e-12 || ly < 1e-12)
    return;
  const OdGeVector3d ux(xd.x / lx, xd.y / lx, xd.z / lx), uy(yd.x / ly, yd.y / ly, yd.z / ly);
  // For unit vectors this sum is the cosine of the angle between them, so it must be nearly zero.
  if (std::fabs(ux.x * uy.x + ux.y * uy.y + ux.z * uy.z) > 1e-9)
    return;
  x = ux;
  y = uy;
  // The cross product of x and y completes a right-handed system.
  z = OdGeVector3d(ux.y * uy.z - ux.z * uy.y, ux.z * uy.x - ux.x * uy.z, ux.x * uy.y - ux.y * uy.x);
}

int CJxUnitsFormatter::UcsToWcs(OdGePoint3d& result, const OdGePoint3d& source) const
{
  OdGePoint3d o;
  OdGeVector3d x, y, z;
  UcsAxes(o, x, y, z);
  const OdGePoint3d p = source;
  // Walks from the origin along each axis. With origin (10,0,0) and x axis (0,1,0), the point
  // (5,0,0) becomes (10,5,0).
  result = OdGePoint3d(o.x + p.x * x.x + p.y * y.x + p.z * z.x, o.y + p.x * x.y + p.y * y.y + p.z * z.y,
                       o.z + p.x * x.z + p.y * y.z + p.z * z.z);
  return 5100;
}

int CJxUnitsFormatter::WcsToUcs(OdGePoint3d& result, const OdGePoint3d& source) const
{
  OdGePoint3d o;
  OdGeVector3d x, y, z;
  UcsAxes(o, x, y, z);
  const double dx = source.x - o.x, dy = source.y - o.y, dz = source.z - o.z;
  // Projecting the offset on each axis undoes UcsToWcs without inverting a matrix, which holds
  // only because the axes are perpendicular and of unit length.
  result = OdGePoint3d(dx * x.x + dy * x.y + dz * x.z, dx * y.x + dy * y.y + dz * y.z, dx * z.x + dy * z.y + dz * z.z);
  return 5100;
}

OdGePoint3d CJxUnitsFormatter::UcsToWcs(const OdGePoint3d& point) const
{
  OdGePoint3d r;
  UcsToWcs(r, point);
  return r;
}

OdGePoint3d CJxUnitsFormatter::WcsToUcs(const OdGePoint3d& point) const
{
  OdGePoint3d r;
  WcsToUcs(r, point);
  return r;
}

int CJxUnitsFormatter::StringToReal(double& value, const CJxString& text, bool realNumber, bool drawingUnits) const
{
  double v;
  bool ok;
  if (realNumber)
    ok = ParseReal(text.str(), v);
  else
    ok = ParseDistance(text.str(), v, !drawingUnits || lunits() == 3 || lunits() == 4);
  if (!ok)
    return -5001;
  value = v;
  return 5100;
}

int CJxUnitsFormatter::StringToInt(int& value, const CJxString& text) const
{
  static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
  const QString s = text.toQString().trimmed();
  if (!re.match(s).hasMatch())
    return -5001;
  bool ok = false;
  // The pattern sets no limit on length, so a value too large for an int, such as 3000000000, is
  // refused by the conversion.
  const int v = s.toInt(&ok);
  if (!ok)
    return -5001;
  value = v;
  return 5100;
}

int CJxUnitsFormatter::StringToAngle(double& value, const CJxString& text, int units) const
{
  double u;
  if (!ParseAngle(text.str(), units < 0 ? aunits() : units, u))
    return -5001;
  // With a base of pi/2 and clockwise angles, 30 degrees becomes 90 - 30 = 60 degrees, or pi/3;
  // counterclockwise it would be 120.
  value = normalizeAngle(angbase() + (angdir() ? -u : u));
  return 5100;
}

int CJxUnitsFormatter::StringToOrient(double& value, const CJxString& text, int units) const
{
  return StringToAngle(value, text, units);
}

int CJxUnitsFormatter::IntToString(CJxString& text, int value) const
{
  text = CJxString(QString::number(value));
  return 5100;
}

// A negative unit code or precision stands for the drawing's own setting. The range check comes
// after that lookup.
int CJxUnitsFormatter::RealToString(CJxString& text, int units, int precision, int, double value) const
{
  if (!std::isfinite(value))
    return -5001;
  if (units < 0)
    units = lunits();
  if (units < 1 || units > 5)
    return -5001;
  text = FormatDistance(value, units, precision < 0 ? luprec() : precision, unitmode());
  return 5100;
}

int CJxUnitsFormatter::PointToString(CJxString& text, const OdGePoint2d& point, int flags, int units, int precision,
                                     wchar_t separator) const
{
  CJxString x, y;
  if (RealToString(x, units, precision, 0, point.x) != 5100 || RealToString(y, units, precision, 0, point.y) != 5100)
    return -5001;
  // The flag only adds the @: the coordinates are written as given, so the caller passes the
  // offset itself.
  text = (flags & kRelativePoint ? CJxString(L"@") : CJxString()) + x + separator + y;
  return 5100;
}

int CJxUnitsFormatter::PointToString(CJxString& text, const OdGePoint3d& point, int flags, int units, int precision,
                                     wchar_t separator) const
{
  QString written;
  const int answer = PointToString(written, point, flags, units, precision, separator);
  if (answer == 5100)
    text = CJxString(written);
  return answer;
}

int CJxUnitsFormatter::PointToString(QString& text, const OdGePoint3d& point, int flags, int units, int precision,
                                     wchar_t separator) const
{
  // One text built and converted once: the coordinate display writes a
  // point for every pointer move.
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
    return -5001;
  // Units, precision and mode are looked up once and serve all three coordinates.
  if (units < 0)
    units = lunits();
  if (units < 1 || units > 5)
    return -5001;
  if (precision < 0)
    precision = luprec();
  const int mode = unitmode();
  const QChar sep(separator);
  text = flags & kRelativePoint ? QStringLiteral("@") : QString();
  text += distanceText(point.x, units, precision, mode) + sep + distanceText(point.y, units, precision, mode) + sep +
          distanceText(point.z, units, precision, mode);
  return 5100;
}

int CJxUnitsFormatter::AngleToString(CJxString& text, int units, int precision, int, bool absolute, double value) const
{
  if (!std::isfinite(value))
    return -5001;
  if (units < 0)
    units = aunits();
  if (units < 0 || units > 4)
    return -5001;
  // Reverses StringToAngle: with a base of pi/2 and clockwise angles, pi/3 gives -pi/6, turned to
  // pi/6 and written as 30 degrees. A value that is not absolute is only brought into one turn.
  double v = absolute ? value - angbase() : value;
  if (absolute && angdir())
    v = -v;
  text = FormatAngle(normalizeAngle(v), units, precision < 0 ? auprec() : precision, unitmode());
  return 5100;
}
