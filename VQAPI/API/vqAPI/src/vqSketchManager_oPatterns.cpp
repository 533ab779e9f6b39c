// The sketch manager's patterns: rectangular and polar arrays of copies of
// the listed entities in the plane and in space, laid out by the array
// engine. A pattern makes as many copies as it is asked for; when memory
// runs out on the way the engine's transaction is aborted, so the pattern
// answers false with none of its copies left in the drawing.
#include "vqSketchManager_o.h"
#include "vqCommandArray.h"
#include "vqDbObject.h"
#include "vqUtility.h"
#include <OdError.h>
#include <OdGeContext.h>
#include <climits>
#include <new>
#include <cmath>
#include <vqEntity.h>
#include <vqMathPoint.h>

namespace {

const double kTwoPi = 6.283185307179586;
// The tolerance, in radians, within which an angle counts as zero or as a full turn.
const double kZero = 1e-10;

bool isZero(double value) { return std::fabs(value) <= kZero; }
// The sign is ignored, so a full turn is recognised in either direction.
bool isFullTurn(double value) { return std::fabs(std::fabs(value) - kTwoPi) <= kZero; }

// A count the engine takes as an int.
bool fitsInt(long long value) { return value >= INT_MIN && value <= INT_MAX; }

} // namespace

// Brings each way of describing the pattern down to a count and a step angle in radians.
// basePatternOn tells which two of the three inputs are used, and the missing value is derived
// from them. An unlisted value takes the number and the angle as given.
int vqSketchManager_o::PatternCircular(vqBasePatternOn_e basePatternOn, double angleBetween, double fillAngle,
                                       long totalNumber, double elementBasePointX, double elementBasePointY,
                                       double axisPointX, double axisPointY, bool orientElementsAboutAxis,
                                       QList<long> const&, QList<vqObject*> const& entities)
{
  if (!TestEntities(entities))
    return 0;
  const long n = totalNumber;
  const double a = angleBetween;
  const double f = fillAngle;
  // Kept wider than the engine's int, so that fitsInt can refuse a large result before it is
  // narrowed.
  long long count = n;
  double step = a;
  switch (basePatternOn) {
  case vqBasePatternOn_FillAngleAndElementsNumber: {
    if (n < 2)
      return 0;
    const double fill = isZero(f) ? kTwoPi : std::fabs(f);
    // On a full turn the last copy must not land on the first, so n copies have n gaps; on a part
    // of a turn they have n - 1. Four copies on a full turn stand 90 degrees apart, and four over
    // 90 degrees stand 30 apart. The test for n < 2 keeps the divisor from being zero.
    step = isFullTurn(fill) ? fill / n : fill / (n - 1);
    break;
  }
  case vqBasePatternOn_FillAngleAndAngleBetween: {
    if (isZero(a))
      return 0;
    const double fill = isZero(f) ? kTwoPi : f;
    // Written as a negated comparison below, the limit also refuses NaN and infinity, which must
    // not reach the conversion to an integer.
    const double turns = std::fabs(fill) / std::fabs(a);
    // A count beyond any allowed pattern is refused below without rounding.
    if (!(turns < 1e15))
      return 0;
    count = static_cast<long long>(f >= -kZero ? std::floor(turns) : std::ceil(turns));
    // The gaps are counted first, and an open arc has one copy more than gaps: 90 degrees by steps
    // of 40 gives 2 gaps and 3 copies. A full turn by 90 gives 4 and no extra one, as the fifth
    // would cover the first.
    if (!isFullTurn(fill))
      ++count;
    break;
  }
  case vqBasePatternOn_AngleBetweenAndElementsNumber:
    if (isZero(a) || n < 2)
      return 0;
    // Limits the copies to one turn, so they do not start to cover each other. Ten copies at 90
    // degrees would span 810 degrees, so the count becomes 4.
    if ((n - 1) * a >= kTwoPi) {
      const double capped = std::floor(kTwoPi / a);
      count = static_cast<long long>(capped);
    }
    break;
  default: break;
  }
  const OdDbObjectIdArray ids = unlockedIds(entities);
  if (!fitsInt(count))
    return 0;
  CJxDatabase* db = GetDatabase();
  if (!db)
    return 0;
  // ANGDIR is set when the drawing measures angles clockwise, so the step changes its sign.
  if (db->getANGDIR())
    step = -step;
  // Started after the last check, so a refused request leaves no undo record.
  StartUndoRecord(CJxString(L"PatternCircular"));
  try {
    vqCommandArray::createPolarArray(GetBlockTableRecord(), ids, OdGePoint3d(axisPointX, axisPointY, 0),
                                     OdGePoint3d(elementBasePointX, elementBasePointY, 0), int(count), step,
                                     orientElementsAboutAxis, OdGeMatrix3d::kIdentity);
  } catch (const OdError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int vqSketchManager_o::PatternLinear(long rows, long columns, double rowSpacing, double columnSpacing,
                                     double patternAngle, QList<long> const&, QList<vqObject*> const& entities)
{
  if (!TestEntities(entities))
    return 0;
  const OdDbObjectIdArray ids = unlockedIds(entities);
  if (!fitsInt(rows) || !fitsInt(columns))
    return 0;
  CJxDatabase* db = GetDatabase();
  if (!db)
    return 0;
  const double theta = vqUtility::getAngleOf(patternAngle, db);
  // Turning by a full turn less theta and then inverting equals turning by theta: for 30 degrees,
  // the inverse of 330 is -330, which is 30 again.
  const OdGeMatrix3d axes = OdGeMatrix3d::rotation(kTwoPi - theta, OdGeVector3d::kZAxis).invert();
  StartUndoRecord(CJxString(L"PatternLinear"));
  try {
    vqCommandArray::createRectangularArray(GetBlockTableRecord(), ids, int(rows), int(columns), rowSpacing,
                                           columnSpacing, axes);
  } catch (const OdError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int vqSketchManager_o::Pattern3DLinear(long rows, long columns, long levels, double rowSpacing,
                                       double columnSpacing, double levelSpacing,
                                       QList<vqObject*> const& entities)
{
  // Each direction needs at least one element, and one by one by one is refused because it would
  // make no copy.
  if (rows < 1 || columns < 1 || levels < 1 || (rows == 1 && columns == 1 && levels == 1))
    return 0;
  const OdDbObjectIdArray ids = unlockedIds(entities);
  if (!fitsInt(rows) || !fitsInt(columns) || !fitsInt(levels))
    return 0;
  CJxDatabase* db = GetDatabase();
  if (!db)
    return 0;
  // The axes of the drawing's user coordinate system, where commands place
  // their input.
  OdGeVector3d x = db->getUCSXDIR();
  OdGeVector3d y = db->getUCSYDIR();
  // A vector without length cannot be normalized, so the world axes stand in for both, which keeps
  // the pair perpendicular.
  if (x.isZeroLength() || y.isZeroLength()) {
    x = OdGeVector3d::kXAxis;
    y = OdGeVector3d::kYAxis;
  }
  x.normalize();
  y.normalize();
  OdGeMatrix3d axes;
  // The third axis is the cross product of the other two, which keeps the system right-handed.
  axes.setCoordSystem(db->getUCSORG(), x, y, x.crossProduct(y));
  StartUndoRecord(CJxString(L"Pattern3DLinear"));
  try {
    vqCommandArray::createRectangular3DArray(GetBlockTableRecord(), ids, int(rows), int(columns), int(levels),
                                             rowSpacing, columnSpacing, levelSpacing, axes);
  } catch (const OdError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int vqSketchManager_o::Pattern3DCircular(long items, double angleToFill, bool rotateElements,
                                         vqMathPoint* centerPoint, vqMathPoint* secondPointOnAxis,
                                         QList<vqObject*> const& entities)
{
  OdGePoint3d center, second;
  if (!positionOf(centerPoint, center) || !positionOf(secondPointOnAxis, second))
    return 0;
  // The two points span the axis. If they coincide within the tolerance it has no direction.
  if (center.isEqualTo(second, OdGeContext::gTol) || angleToFill == 0.0)
    return 0;
  const OdDbObjectIdArray ids = unlockedIds(entities);
  if (!fitsInt(items))
    return 0;
  const OdGePoint3d base = getBasePoint(ids);
  // The same rule of gaps as in PatternCircular: five items over half a turn stand 45 degrees
  // apart, and over a full turn 72. A single item takes the first form, because items - 1 would be
  // zero.
  const double step = std::fabs(angleToFill) == kTwoPi || items < 2 ? angleToFill / items
                                                                     : angleToFill / (items - 1);
  StartUndoRecord(CJxString(L"Pattern3DCircular"));
  try {
    vqCommandArray::createPolar3DArray(GetBlockTableRecord(), ids, center, base, int(items), step, rotateElements,
                                       second - center);
  } catch (const OdError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}
