/*
 * Converts between the raw values a drawing keeps for its dimension variables and the enums, flags
 * and names the API exposes. Apart from the arrow table, built once at load, nothing here holds
 * state: results depend on the arguments and, for custom or block arrows, on the drawing they
 * refer to. Most conversions come in pairs, one reading a variable and one producing it, so a
 * change to one side has to be matched in the other. Values with no counterpart are reported by
 * false, -1 or an empty string, or fall to a default.
 */
#include "vqDimStyleUtility.h"
#include "vqDocument_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDmUtil.h>
#include <QStringList>
#include <cmath>

// Filled during static initialisation, so initialisers of static objects in other source files
// cannot count on it being ready.
const vqBiMap<QString, vqDimensionArrowType_e> vqDimStyleUtility::arrowTypeMap = vqDimStyleUtility::CreateArrowTypeMap();

// Keys are stored in upper case, "ArchTick" as "ARCHTICK", so a lookup by name has to upper-case
// its text first, and a lookup by type gives back the upper-case form.
vqBiMap<QString, vqDimensionArrowType_e> vqDimStyleUtility::CreateArrowTypeMap()
{
  static const struct {
    const char* name;
    vqDimensionArrowType_e type;
  } kArrows[] = {
    {"ArchTick", vqDimensionArrowType_ArchitecturalTick},
    {"BoxBlank", vqDimensionArrowType_Box},
    {"BoxFilled", vqDimensionArrowType_BoxFilled},
    {"Closed", vqDimensionArrowType_Closed},
    {"ClosedBlank", vqDimensionArrowType_ClosedBlank},
    {"ClosedFilled", vqDimensionArrowType_ClosedFilled},
    {"DatumBlank", vqDimensionArrowType_DatumTriangle},
    {"DatumFilled", vqDimensionArrowType_DatumTriangleFilled},
    {"Dot", vqDimensionArrowType_Dot},
    {"DotBlank", vqDimensionArrowType_DotBlank},
    {"DotSmall", vqDimensionArrowType_DotSmall},
    {"Small", vqDimensionArrowType_DotSmallBlank},
    {"Integral", vqDimensionArrowType_Integral},
    {"Oblique", vqDimensionArrowType_Oblique},
    {"Open", vqDimensionArrowType_Open},
    {"Open30", vqDimensionArrowType_Open30},
    {"Origin", vqDimensionArrowType_OriginIndicator},
    {"Origin2", vqDimensionArrowType_OriginIndicator2},
    {"Open90", vqDimensionArrowType_RightAngle},
    {"None", vqDimensionArrowType_None},
    {"Custom arrow", vqDimensionArrowType_Custom},
  };
  vqBiMap<QString, vqDimensionArrowType_e> map;
  for (auto const& a : kArrows)
    map.insert(QString::fromLocal8Bit(a.name).toUpper(), a.type);
  return map;
}

OdString vqDimStyleUtility::getArrowName(vqDimensionArrowType_e type, QString const& customName,
                                         vqDocument_o* document)
{
  // Custom has to be handled before the table is consulted, because the table also lists it, and
  // its label "CUSTOM ARROW" would otherwise come back as if it were an arrow name.
  if (type == vqDimensionArrowType_Custom) {
    CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
    if (!db)
      return OdString();
    const OdString name = vqUtility::ConvertQStringToOdString(customName);
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
    // A custom name counts only if the drawing already has a block called that; otherwise the
    // result is empty, as it is without a document or database.
    if (table.isNull() || table->getAt(name).isNull())
      return OdString();
    return name;
  }
  // lower_bound stops at the first key not below the type, which may be a larger one, so the key
  // is compared again before its name is used.
  auto it = arrowTypeMap.reverse.lower_bound(type);
  if (it == arrowTypeMap.reverse.end() || it->first != type)
    return OdString();
  return vqUtility::ConvertQStringToOdString(it->second);
}

OdString vqDimStyleUtility::getArrowName(OdDbObjectId const& arrowBlock)
{
  // A null id stands for the default arrow, which has no block to ask for a name. The spelling
  // here is mixed case, unlike the upper-case names of the other overload, so compare the two
  // without regard to case.
  if (arrowBlock.isNull())
    return OdString(L"ClosedFilled");
  // The kit names its built-in arrows in their own spelling ("_DOT" is
  // "Dot"); a custom block is named as it is.
  return OdDmUtil::arrowName(arrowBlock);
}

// Replaces the part before the "<>" token and keeps the part after it: "R<>mm" with prefix "D"
// gives "D<>mm". Text without the token has no suffix to keep, so "mm" with prefix "D" gives
// "D<>".
QString vqDimStyleUtility::getDimpostForPrefix(QString const& dimpost, QString const& prefix)
{
  // Empty parts must be kept: "<>mm" has to split into "" and "mm", or the suffix would move to
  // index 0 and be lost.
  const QStringList parts = dimpost.split(QStringLiteral("<>"), Qt::KeepEmptyParts, Qt::CaseSensitive);
  const QString suffix = parts.size() > 1 ? parts[1] : QString();
  // With nothing on either side the result is an empty string, not a bare "<>".
  if (prefix.isEmpty() && suffix.isEmpty())
    return QString();
  // Both texts go in through one arg call, so a "%2" typed inside the prefix is not taken for the
  // second placeholder.
  return QStringLiteral("%1<>%2").arg(prefix, suffix);
}

QString vqDimStyleUtility::getDimpostForSuffix(QString const& dimpost, QString const& suffix)
{
  const QStringList parts = dimpost.split(QStringLiteral("<>"), Qt::KeepEmptyParts, Qt::CaseSensitive);
  // A text without the token keeps nothing: it is dropped whole.
  const QString prefix = parts.size() > 1 ? parts[0] : QString();
  if (prefix.isEmpty() && suffix.isEmpty())
    return QString();
  return QStringLiteral("%1<>%2").arg(prefix, suffix);
}

// The two lowest bits encode feet and inches jointly: 0 hides both zeros, 1 shows both, 2 shows
// feet only, 3 shows inches only. Hiding feet therefore means choosing the code that leaves inches
// as they were. With 5, the low bits are 1, so hiding gives 3 and the result is 4 + 3 = 7. Higher
// bits pass through unchanged.
int vqDimStyleUtility::getDimZinHide0Feet(int dimzin, bool hide)
{
  const bool inchesShown = (dimzin & 1) != 0;
  const int low = hide ? (inchesShown ? 3 : 0) : (inchesShown ? 1 : 2);
  return (dimzin & ~3) | low;
}

// Counterpart for inches, keeping the feet choice, which codes 1 and 2 show. With 12 the low bits
// are 0, both hidden; showing inches picks 3, giving 15.
int vqDimStyleUtility::getDimZinHide0Inches(int dimzin, bool hide)
{
  const int bits = dimzin & 3;
  const bool feetShown = bits == 1 || bits == 2;
  const int low = hide ? (feetShown ? 2 : 0) : (feetShown ? 1 : 3);
  return (dimzin & ~3) | low;
}

bool vqDimStyleUtility::convertToDimFitGeometry(bool dimtix, short dimatfit, vqDimensionFitGeometry_e* fit)
{
  // A set dimtix decides alone; dimatfit is not even checked, so a value outside 0 to 3 is still
  // accepted here.
  if (dimtix) {
    if (fit)
      *fit = vqDimensionFitGeometry_KeepTextBetweenExtensionLines;
    return true;
  }
  vqDimensionFitGeometry_e value;
  switch (dimatfit) {
  case 0: value = vqDimensionFitGeometry_TextAndArrows; break;
  case 1: value = vqDimensionFitGeometry_Arrows; break;
  case 2: value = vqDimensionFitGeometry_Text; break;
  case 3: value = vqDimensionFitGeometry_Automatic; break;
  // On an unknown value *fit keeps what the caller had in it. A null fit is allowed and turns the
  // call into a plain validity test.
  default: return false;
  }
  if (fit)
    *fit = value;
  return true;
}

// One enum value spreads over two variables. KeepTextBetweenExtensionLines sets *dimtix and
// returns -1, since no dimatfit value expresses it; an unknown enum also returns -1 but clears
// *dimtix, so the flag tells the two apart.
short vqDimStyleUtility::convertFromDimFitGeometry(vqDimensionFitGeometry_e fit, bool* dimtix)
{
  const bool keep = fit == vqDimensionFitGeometry_KeepTextBetweenExtensionLines;
  if (dimtix)
    *dimtix = keep;
  switch (fit) {
  case vqDimensionFitGeometry_Automatic: return 3;
  case vqDimensionFitGeometry_Arrows: return 1;
  case vqDimensionFitGeometry_Text: return 2;
  case vqDimensionFitGeometry_TextAndArrows: return 0;
  default: return -1;
  }
}

// Any character other than a period or a space reads as Comma, so ';' converted here and back
// becomes ','.
vqLinearDimensionDecimalSeparator_e vqDimStyleUtility::convertToDecimalSeparator(short dimdsep)
{
  if (dimdsep == '.')
    return vqLinearDimensionDecimalSeparator_Period;
  if (dimdsep == ' ')
    return vqLinearDimensionDecimalSeparator_Space;
  return vqLinearDimensionDecimalSeparator_Comma;
}

short vqDimStyleUtility::convertFromDecimalSeparator(vqLinearDimensionDecimalSeparator_e separator)
{
  if (separator == vqLinearDimensionDecimalSeparator_Period)
    return '.';
  if (separator == vqLinearDimensionDecimalSeparator_Space)
    return ' ';
  return ',';
}

// Only the sign matters here: -2.5 is a centre line, 2.5 a mark, 0 nothing. The size is the
// absolute value and has to be read separately.
vqDimensionCenterMarkDisplay_e vqDimStyleUtility::convertDimcenToCenterMarkDisplay(double dimcen)
{
  if (dimcen < 0)
    return vqDimensionCenterMarkDisplay_AsCenterLine;
  if (dimcen > 0)
    return vqDimensionCenterMarkDisplay_AsMark;
  return vqDimensionCenterMarkDisplay_None;
}

// The sign comes from the display alone, whatever sign the size has: AsMark with -2.5 gives 2.5.
// None gives 0, which drops the size, and a size of 0 reads back as None for every display.
double vqDimStyleUtility::convertCenterMarkDisplayToDimcen(vqDimensionCenterMarkDisplay_e display, double size)
{
  if (display == vqDimensionCenterMarkDisplay_AsCenterLine)
    return -std::fabs(size);
  if (display == vqDimensionCenterMarkDisplay_AsMark)
    return std::fabs(size);
  return 0.0;
}

bool vqDimStyleUtility::convertAUnitToAngleFormat(short dimaunit, vqDimensionStyleAngleFormat_e* format)
{
  // Indexed directly by dimaunit, so the order is fixed and must agree with the numbers returned
  // by convertAngleFormatToAUnit.
  static const vqDimensionStyleAngleFormat_e kFormats[] = {
    vqDimensionStyleAngleFormat_DecimalDegrees, vqDimensionStyleAngleFormat_Deg_Min_Sec,
    vqDimensionStyleAngleFormat_Grads, vqDimensionStyleAngleFormat_Radians};
  if (dimaunit < 0 || dimaunit > 3)
    return false;
  if (format)
    *format = kFormats[dimaunit];
  return true;
}

short vqDimStyleUtility::convertAngleFormatToAUnit(vqDimensionStyleAngleFormat_e format)
{
  switch (format) {
  case vqDimensionStyleAngleFormat_DecimalDegrees: return 0;
  case vqDimensionStyleAngleFormat_Deg_Min_Sec: return 1;
  case vqDimensionStyleAngleFormat_Grads: return 2;
  case vqDimensionStyleAngleFormat_Radians: return 3;
  default: return -1;
  }
}
