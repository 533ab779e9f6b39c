#include "CJxSnapGrid.h"
#include <OdDbDatabase.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;
const double kCos30 = std::sqrt(3.0) / 2;

double dot(const OdGeVector2d& a, double x, double y) { return a.x * x + a.y * y; }
// The unit vector at the angle; a part that rounding leaves at next to
// nothing (cos 90 degrees) is nothing, so that points on the axes keep
// their coordinates exactly.
OdGeVector2d turned(double angle)
{
  double c = std::cos(angle), s = std::sin(angle);
  if (std::fabs(c) < 1e-15)
    c = 0;
  if (std::fabs(s) < 1e-15)
    s = 0;
  return OdGeVector2d(c, s);
}

} // namespace

CJxSnapGrid::CJxSnapGrid(OdDbDatabase* db, bool paper)
{
  if (!db)
    return;
  try {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    OdDbViewportTableRecordPtr vp =
      table.isNull() ? OdDbViewportTableRecordPtr()
                     : OdDbViewportTableRecord::cast(table->getAt(L"*Active").openObject().get());
    if (!vp.isNull()) {
      m_snapOn = vp->isSnapEnabled();
      m_gridOn = vp->isGridEnabled();
      m_isometric = vp->isIsometricSnapEnabled();
      m_isoPair = vp->snapPair();
      m_snapBase = vp->snapBase();
      m_snapAngle = vp->snapAngle();
      m_snapUnit = vp->snapIncrements();
      m_gridUnit = vp->gridIncrements();
      m_gridMajor = vp->gridMajor();
    }
  } catch (const OdError&) {
    // A drawing without its configuration: nothing on.
  }
  m_orthoOn = db->getORTHOMODE();
  m_limMin = paper ? db->getPLIMMIN() : db->getLIMMIN();
  m_limMax = paper ? db->getPLIMMAX() : db->getLIMMAX();
  try {
    OdResBufPtr display = db->getSysVar(OdString(L"GRIDDISPLAY"));
    if (!display.isNull())
      m_gridDisplay = int(display->getInt64());
  } catch (const OdError&) {
    // The default: thinned out, inside the limits.
  }
  if (!std::isfinite(m_snapAngle))
    m_snapAngle = 0;
  m_snapUnit = OdGeVector2d(std::fabs(m_snapUnit.x), std::fabs(m_snapUnit.y));
  m_gridUnit = OdGeVector2d(std::fabs(m_gridUnit.x), std::fabs(m_gridUnit.y));
  if (m_gridUnit.x == 0)
    m_gridUnit.x = m_snapUnit.x;
  if (m_gridUnit.y == 0)
    m_gridUnit.y = m_snapUnit.y;
  if (m_gridMajor < 1)
    m_gridMajor = 1;
}

OdGePoint2d CJxSnapGrid::Snap(const OdGePoint2d& point) const
{
  const OdGeVector2d u = turned(m_snapAngle), v = turned(m_snapAngle + kPi / 2);
  const double dx = point.x - m_snapBase.x, dy = point.y - m_snapBase.y;
  // The point in the lattice's own frame, about the snap base.
  const double x = dot(u, dx, dy), y = dot(v, dx, dy);
  double sx = x, sy = y;
  if (!m_isometric) {
    if (m_snapUnit.x > 0)
      sx = std::round(x / m_snapUnit.x) * m_snapUnit.x;
    if (m_snapUnit.y > 0)
      sy = std::round(y / m_snapUnit.y) * m_snapUnit.y;
  } else {
    // The lattice of the isometric style: steps of the y spacing along 30
    // degrees (a) and along 90 degrees (b); the nearest lattice point is a
    // corner of the cell (two equilateral triangles) the point lies in.
    const double d = m_snapUnit.y;
    if (!(d > 0))
      return point;
    const double ax = d * kCos30, ay = d / 2, by = d;
    const double s = x / ax, t = (y - s * ay) / by;
    double best = INFINITY;
    for (double i : {std::floor(s), std::floor(s) + 1})
      for (double j : {std::floor(t), std::floor(t) + 1}) {
        const double px = i * ax, py = i * ay + j * by;
        const double dd = (px - x) * (px - x) + (py - y) * (py - y);
        if (dd < best) {
          best = dd;
          sx = px;
          sy = py;
        }
      }
  }
  return OdGePoint2d(m_snapBase.x + sx * u.x + sy * v.x, m_snapBase.y + sx * u.y + sy * v.y);
}

void CJxSnapGrid::axes(OdGeVector2d& first, OdGeVector2d& second) const
{
  if (!m_isometric) {
    first = turned(m_snapAngle);
    second = turned(m_snapAngle + kPi / 2);
    return;
  }
  // Left: 90 and 150 degrees; top: 30 and 150; right: 30 and 90.
  static const double kPlanes[3][2] = {{90, 150}, {30, 150}, {30, 90}};
  const int pair = m_isoPair >= 0 && m_isoPair <= 2 ? m_isoPair : 0;
  first = turned(m_snapAngle + kPlanes[pair][0] * kPi / 180);
  second = turned(m_snapAngle + kPlanes[pair][1] * kPi / 180);
}

OdGePoint2d CJxSnapGrid::Ortho(const OdGePoint2d& base, const OdGePoint2d& point) const
{
  OdGeVector2d first, second;
  axes(first, second);
  const double dx = point.x - base.x, dy = point.y - base.y;
  const double a = dot(first, dx, dy), b = dot(second, dx, dy);
  const OdGeVector2d& axis = std::fabs(a) >= std::fabs(b) ? first : second;
  const double along = std::fabs(a) >= std::fabs(b) ? a : b;
  return OdGePoint2d(base.x + along * axis.x, base.y + along * axis.y);
}

OdGePoint2d CJxSnapGrid::Constrain(const OdGePoint2d& point, bool snap, const OdGePoint2d* orthoBase) const
{
  if (!orthoBase)
    return snap ? Snap(point) : point;
  if (snap && m_isometric && m_snapUnit.y > 0) {
    const OdGePoint2d on = Ortho(*orthoBase, point);
    const double dx = on.x - orthoBase->x, dy = on.y - orthoBase->y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0))
      return *orthoBase;
    const double steps = std::round(length / m_snapUnit.y) * m_snapUnit.y / length;
    return OdGePoint2d(orthoBase->x + dx * steps, orthoBase->y + dy * steps);
  }
  return Ortho(*orthoBase, snap ? Snap(point) : point);
}

std::vector<CJxSnapGrid::Family> CJxSnapGrid::GridFamilies() const
{
  std::vector<Family> families;
  auto add = [&](const OdGeVector2d& direction, double spacing) {
    if (!(spacing > 0) || !std::isfinite(spacing))
      return;
    Family f;
    f.direction = direction;
    f.normal = OdGeVector2d(-direction.y, direction.x);
    f.spacing = spacing;
    f.offset = dot(f.normal, m_snapBase.x, m_snapBase.y);
    families.push_back(f);
  };
  if (!m_isometric) {
    // Lines along x lie the y spacing apart, lines along y the x spacing.
    add(turned(m_snapAngle), m_gridUnit.y);
    add(turned(m_snapAngle + kPi / 2), m_gridUnit.x);
    if (families.size() < 2)
      families.clear();
    return families;
  }
  // The lines of the isometric plane's two axes through the lattice: each
  // family lies the y spacing times cos 30 apart.
  OdGeVector2d first, second;
  axes(first, second);
  add(first, m_gridUnit.y * kCos30);
  add(second, m_gridUnit.y * kCos30);
  if (families.size() < 2)
    families.clear();
  return families;
}
