#pragma once
// vqDimStyleUtility: the conversions between the interface's
// dimension-style enumerations and texts and the kit's dimension
// variables (arrow blocks, DIMPOST, DIMZIN, DIMTIX with DIMATFIT, DIMDSEP,
// DIMCEN, DIMAUNIT), and the process-wide map of arrow names. Every
// function is static and changes no record itself.
#include <OdDbObjectId.h>
#include <OdString.h>
#include <QString>
#include <map>
#include <vqEnums.h>

class vqDocument_o;

// A two-way map; each direction takes a pair only when it lacks the key,
// so an entry is never overwritten.
template <class K, class V>
class vqBiMap
{
public:
  std::map<K, V> forward;
  std::map<V, K> reverse;

  void insert(K const& key, V const& value)
  {
    forward.emplace(key, value);
    reverse.emplace(value, key);
  }
  ~vqBiMap()
  {
    reverse.clear();
    forward.clear();
  }
};

class vqDimStyleUtility
{
public:
  vqDimStyleUtility() = delete;

  // The 21 arrow names, upper-cased, and their types.
  static vqBiMap<QString, vqDimensionArrowType_e> CreateArrowTypeMap();
  static const vqBiMap<QString, vqDimensionArrowType_e> arrowTypeMap;

  // The arrow block name to hand to the kit; empty for a type without a
  // name, or a custom block the drawing does not have.
  static OdString getArrowName(vqDimensionArrowType_e type, QString const& customName, vqDocument_o* document);
  // The name of the arrow an arrow block denotes: "ClosedFilled" for none.
  static OdString getArrowName(OdDbObjectId const& arrowBlock);

  // DIMPOST with a new prefix or suffix around "<>". A DIMPOST without the
  // token is all prefix.
  static QString getDimpostForPrefix(QString const& dimpost, QString const& prefix);
  static QString getDimpostForSuffix(QString const& dimpost, QString const& suffix);

  // DIMZIN with zero feet or zero inches hidden or shown; only the two low
  // bits change.
  static int getDimZinHide0Feet(int dimzin, bool hide);
  static int getDimZinHide0Inches(int dimzin, bool hide);

  // DIMTIX and DIMATFIT as a fit choice and back: false, or -1, for a value
  // without a counterpart.
  static bool convertToDimFitGeometry(bool dimtix, short dimatfit, vqDimensionFitGeometry_e* fit);
  static short convertFromDimFitGeometry(vqDimensionFitGeometry_e fit, bool* dimtix);

  static vqLinearDimensionDecimalSeparator_e convertToDecimalSeparator(short dimdsep);
  static short convertFromDecimalSeparator(vqLinearDimensionDecimalSeparator_e separator);

  static vqDimensionCenterMarkDisplay_e convertDimcenToCenterMarkDisplay(double dimcen);
  static double convertCenterMarkDisplayToDimcen(vqDimensionCenterMarkDisplay_e display, double size);

  static bool convertAUnitToAngleFormat(short dimaunit, vqDimensionStyleAngleFormat_e* format);
  static short convertAngleFormatToAUnit(vqDimensionStyleAngleFormat_e format);
};
