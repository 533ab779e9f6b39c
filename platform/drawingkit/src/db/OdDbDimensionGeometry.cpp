// What dimensions measure, their elevation, transforms and the graphics of
// their blocks.
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDatabase.h"
#include "OdDbDimStyleTableRecord.h"
#include "OdDbDimOverrides.h"
#include "OdDbDimension.h"
#include "OdDbGeometry.h"
#include "OdDbLine.h"
#include "OdDbMText.h"
#include "OdDbObjectIterator.h"
#include "OdDbPoint.h"
#include "OdDbSolid.h"
#include "OdDbSymbolTableIterator.h"
#include "OdError.h"
#include "OdDbStructure.h"
#include <cmath>
#include <cstdio>

namespace {

using OdDbGeometry::cross;
using OdDbGeometry::unit;

double dot(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

OdGeVector3d inPlane(double angle, const OdGeVector3d& normal)
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(normal, x, y);
  return x * std::cos(angle) + y * std::sin(angle);
}

// The angle from a to b counter-clockwise about n, in [0, 2 pi).
double ccw(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeVector3d& n)
{
  return OdDbGeometry::normalizeAngle(std::atan2(dot(cross(a, b), n), dot(a, b)));
}

// The intersection of the lines p + s u and q + t v in their plane.
bool intersect(const OdGePoint3d& p, const OdGeVector3d& u, const OdGePoint3d& q, const OdGeVector3d& v,
               const OdGeVector3d& n, OdGePoint3d& at)
{
  const double den = dot(cross(u, v), n);
  if (std::fabs(den) < 1e-12 * u.length() * v.length())
    return false;
  const double s = dot(cross(q - p, v), n) / den;
  at = p + u * s;
  return true;
}

// Where a linear dimension's text stands by the style's rules, and at
// which angle, all in the dimension's plane: the middle of the dimension
// line from a to b, on it or above or below it by the text gap (DIMTAD,
// DIMGAP, DIMTVP), turned with the line so that it reads from the left or
// from below, or horizontal (DIMTIH; horizontal is the angle given).
struct LinearText {
  OdGePoint3d middle;
  double angle = 0;
};

LinearText placeLinearText(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& direction,
                           const OdGePoint3d& origin, const OdDbDimStyleTableRecord& style, double height,
                           double horizontal)
{
  const OdGeVector3d along = a.isEqualTo(b, OdGeTol(1e-12)) ? direction : b - a;
  double lineAngle = std::atan2(along.y, along.x);
  // Read from the left, or from below for an upright line.
  if (lineAngle > OdDbGeometry::kPi / 2 + 1e-12)
    lineAngle -= OdDbGeometry::kPi;
  else if (lineAngle <= -OdDbGeometry::kPi / 2 + 1e-12)
    lineAngle += OdDbGeometry::kPi;
  LinearText placed;
  placed.angle = style.dimtih() ? OdDbGeometry::normalizeAngle(horizontal) : OdDbGeometry::normalizeAngle(lineAngle);
  // Above the line is to the left of its reading direction.
  const OdGeVector3d up(-std::sin(lineAngle), std::cos(lineAngle), 0);
  // Horizontal text beside a line that is not keeps to the line's middle.
  const bool besideTurnedLine = style.dimtih() && std::fabs(std::sin(lineAngle - horizontal)) > 1e-9;
  const double clear = std::fabs(style.dimgap()) + height / 2;
  double offset = 0;
  switch (style.dimtad()) {
  case 0: offset = style.dimtvp() * height; break;
  case 2: {
    // Outside: on the side away from the points measured.
    const OdGeVector3d toOrigin = origin - a;
    const double side = toOrigin.x * up.x + toOrigin.y * up.y;
    offset = besideTurnedLine ? 0 : side > 1e-12 ? -clear : clear;
    break;
  }
  case 4: offset = besideTurnedLine ? 0 : -clear; break;
  default: offset = besideTurnedLine ? 0 : clear; break;  // above (1), and as JIS has it (3)
  }
  placed.middle = a + (b - a) * 0.5 + up * offset;
  return placed;
}

} // namespace

OdResult OdDbDimension::measurement(double& value) const
{
  const OdGeVector3d n = unit(m_normal);
  const OdGePoint3d &p12 = subPoint(12), &p13 = subPoint(13), &p14 = subPoint(14), &p15 = subPoint(15),
                    &p16 = subPoint(16);
  (void)p12;
  switch (geometryKind()) {
  case 0: value = std::fabs(dot(p14 - p13, inPlane(m_rotation, n))); return eOk;
  case 1: value = p13.distanceTo(p14); return eOk;
  case 3: value = p15.distanceTo(m_defPoint); return eOk;
  case 4: value = p15.distanceTo(m_defPoint); return eOk;
  case 2: {
    // Two lines (13 to 14, 15 to 10): the angle between them on the side
    // of the arc's point (16).
    OdGePoint3d x;
    if (!intersect(p13, p14 - p13, p15, m_defPoint - p15, n, x))
      return eDegenerateGeometry;
    const OdGeVector3d towards = p16 - x;
    double best = -1;
    for (double s1 : {1.0, -1.0})
      for (double s2 : {1.0, -1.0}) {
        const OdGeVector3d a = (p14 - p13) * s1, b = (m_defPoint - p15) * s2;
        // The sector from a counter-clockwise to b, if it holds the point.
        const double span = ccw(a, b, n);
        if (span <= OdDbGeometry::kPi + 1e-12 && ccw(a, towards, n) <= span + 1e-12)
          best = span;
      }
    if (best < 0)
      return eDegenerateGeometry;
    value = best;
    return eOk;
  }
  case 5: {
    // About the vertex (15) from 13 to 14, the sector holding the arc's
    // point (10).
    const OdGeVector3d a = p13 - p15, b = p14 - p15;
    if (a.length() <= 0 || b.length() <= 0)
      return eDegenerateGeometry;
    const double span = ccw(a, b, n);
    value = ccw(a, m_defPoint - p15, n) <= span ? span : OdDbGeometry::k2Pi - span;
    return eOk;
  }
  case 8: {
    // Along the arc about the centre (15) from 13 to 14, the sector
    // holding the arc's point (10).
    const OdGeVector3d a = p13 - p15, b = p14 - p15;
    if (a.length() <= 0 || b.length() <= 0)
      return eDegenerateGeometry;
    const double span = ccw(a, b, n);
    value = (ccw(a, m_defPoint - p15, n) <= span ? span : OdDbGeometry::k2Pi - span) * a.length();
    return eOk;
  }
  case 9: value = p13.distanceTo(m_defPoint); return eOk;
  case 6: {
    // The feature (13) from the origin (10) along x, or along y.
    OdGeVector3d x, y;
    OdDbGeometry::ocsAxes(n, x, y);
    value = std::fabs(dot(p13 - m_defPoint, (m_flags & 64) ? x : y));
    return eOk;
  }
  }
  return eNotApplicable;
}

double OdDbDimension::elevation() const { return (OdGeMatrix3d::worldToPlane(m_normal) * m_defPoint).z; }

void OdDbDimension::setElevation(double elevation)
{
  assertWriteEnabled();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal), toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  auto lift = [&](OdGePoint3d& p) {
    OdGePoint3d q = toPlane * p;
    q.z = elevation;
    p = toWorld * q;
  };
  lift(m_defPoint);
  for (int i = 1; i < 5; ++i)
    lift(m_points[i]);
  // The text's middle and the dimension line's point are in the plane's
  // own coordinates already.
  m_textPosition.z = elevation;
  m_points[0].z = elevation;
}

OdResult OdDbDimension::transformBy(const OdGeMatrix3d& m)
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  const OdGeVector3d X = m * x, Y = m * y;
  if (!(X.length() > 0) || std::fabs(X.length() - Y.length()) > 1e-10 * X.length() || std::fabs(dot(X, Y)) > 1e-10 * X.length() * Y.length())
    return eNotApplicable;
  assertWriteEnabled();
  const OdGeVector3d oldNormal = m_normal;
  OdGeVector3d N = m * unit(m_normal);
  const OdGeVector3d n = unit(N.length() > 0 ? N : cross(X, Y));
  const OdGeVector3d rotDir = m * inPlane(m_rotation, oldNormal);
  const OdGePoint3d text = m * OdDbGeometry::ocsToWcs(m_textPosition, oldNormal);
  const OdGePoint3d p12 = m * OdDbGeometry::ocsToWcs(m_points[0], oldNormal);
  m_defPoint = m * m_defPoint;
  for (int i = 1; i < 5; ++i)
    m_points[i] = m * m_points[i];
  m_clonePoint = m * m_clonePoint;
  m_normal = n;
  m_textPosition = OdGeMatrix3d::worldToPlane(n) * text;
  m_points[0] = OdGeMatrix3d::worldToPlane(n) * p12;
  m_rotation = OdDbGeometry::normalizeAngle(std::atan2(dot(rotDir, cross(n, unit(inPlane(0, n)))), dot(rotDir, unit(inPlane(0, n)))));
  m_leaderLength *= X.length();
  if (isDBRO() && !m_blockId.isNull())
    recomputeDimBlock();
  return eOk;
}

OdResult OdDbDimension::recomputeDimBlock(bool)
{
  OdDbDatabase* db = database();
  if (!db)
    return eNoDatabase;
  double value = 0;
  const OdResult measured = measurement(value);
  if (measured != eOk)
    return measured;
  assertWriteEnabled();
  m_measurement = value;

  // The style's values with this dimension's own overrides: the text's
  // height, place and gap, the arrow size, the decimals and the arrowheads
  // of the start and the end of the dimension line.
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  odDbGetDimstyleData(this, style.get());
  const double textHeight = style->dimtxt(), arrow = style->dimasz();
  const int decimals = style->dimdec();
  const OdDbObjectId startArrow = style->dimsah() ? style->dimblk1() : style->dimblk();
  const OdDbObjectId endArrow = style->dimsah() ? style->dimblk2() : style->dimblk();
  const double shownHeight = textHeight > 0 ? textHeight : 0.18;
  const bool angular = geometryKind() == 2 || geometryKind() == 5;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f%s", std::max(0, std::min(8, decimals)), angular ? value * 180.0 / OdDbGeometry::kPi : value,
                angular ? "%%d" : "");
  OdString shown(buf);
  if (!m_text.isEmpty()) {
    // "<>" stands for the measurement; other text replaces it.
    std::string t = m_text.toUtf8();
    const size_t at = t.find("<>");
    shown = OdString((at == std::string::npos ? t : t.substr(0, at) + buf + t.substr(at + 2)).c_str());
  }

  // The block: the dimension's own, emptied, or a new anonymous one.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject(OdDb::kForWrite).get());
  if (!block) {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    block = odDbAddAnonymousBlock(table.get(), 'D', &m_blockId);
  } else {
    odDbEraseBlockEntities(block.get());
  }
  auto add = [&](OdDbEntity* e) {
    e->setDatabaseDefaults(db);
    e->setColorIndex(0);  // by block
    block->appendOdDbEntity(e);
  };
  auto line = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    if (a.isEqualTo(b, OdGeTol(1e-12)))
      return;
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    add(l);
  };
  const OdGeVector3d n = unit(m_normal);
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(n);
  // An arrowhead with its tip at the point, pointing along towards: the
  // arrow's block scaled by the arrow size, or the default closed filled
  // arrow drawn as a solid.
  auto arrowAt = [&](const OdDbObjectId& arrowBlock, const OdGePoint3d& tip, const OdGeVector3d& towards) {
    if (!(arrow > 0) || towards.length() <= 0)
      return;
    const OdGeVector3d d = toPlane * unit(towards);
    const double angle = std::atan2(d.y, d.x);
    const OdGePoint3d at = toPlane * tip;
    if (arrowBlock.isNull()) {
      const OdGeVector3d along(std::cos(angle), std::sin(angle), 0), across(-along.y, along.x, 0);
      const OdGePoint3d base = at - along * arrow;
      OdDbSolidPtr s = OdDbSolid::createObject();
      s->setNormal(n);
      s->setPointAt(0, at);
      s->setPointAt(1, base + across * (arrow / 6));
      s->setPointAt(2, base - across * (arrow / 6));
      s->setPointAt(3, base - across * (arrow / 6));
      add(s);
      return;
    }
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setBlockTableRecord(arrowBlock);
    r->setNormal(n);
    r->setPosition(at);
    r->setRotation(OdDbGeometry::normalizeAngle(angle));
    r->setScaleFactors(OdGeScale3d(arrow));
    add(r);
  };
  const OdGePoint3d &p13 = subPoint(13), &p14 = subPoint(14), &p15 = subPoint(15);
  // The angle of the text in the dimension's plane, when the kind sets it.
  bool textTurned = false;
  double textAngle = 0;
  switch (geometryKind()) {
  case 0:
  case 1: {
    // Extension lines from the points to the dimension line through 10.
    const OdGeVector3d dir = dimensionKind() == 0 ? inPlane(m_rotation, n) : unit(p14 - p13);
    const OdGePoint3d a = m_defPoint + dir * dot(p13 - m_defPoint, dir);
    const OdGePoint3d b = m_defPoint + dir * dot(p14 - m_defPoint, dir);
    line(p13, a);
    line(p14, b);
    line(a, b);
    arrowAt(startArrow, a, a - b);
    arrowAt(endArrow, b, b - a);
    const LinearText placed = placeLinearText(toPlane * a, toPlane * b, toPlane * dir, toPlane * p13, *style,
                                              shownHeight, -m_horizontal);
    textTurned = true;
    textAngle = m_textRotation != 0 ? m_textRotation : placed.angle;
    if (isUsingDefaultTextPosition())
      m_textPosition = placed.middle;
    break;
  }
  case 3:
    line(p15, m_defPoint);
    arrowAt(startArrow, p15, p15 - m_defPoint);
    arrowAt(endArrow, m_defPoint, m_defPoint - p15);
    break;
  case 4:
    line(m_defPoint, p15);
    arrowAt(endArrow, p15, p15 - m_defPoint);
    break;
  case 9:
    // From the shown centre (14) to the jog (15) and on to the chord point.
    line(p14, p15);
    line(p15, p13);
    arrowAt(endArrow, p13, p13 - p15);
    break;
  case 5:
  case 8: {
    const OdGeVector3d a = p13 - p15, b = p14 - p15;
    const double r = m_defPoint.distanceTo(p15);
    OdDbArcPtr arc = OdDbArc::createObject();
    OdGeVector3d x, y;
    OdDbGeometry::ocsAxes(n, x, y);
    const double t0 = OdDbGeometry::normalizeAngle(std::atan2(dot(a, y), dot(a, x)));
    const double span = ccw(a, b, n);
    const bool inside = ccw(a, m_defPoint - p15, n) <= span;
    arc->setNormal(n);
    arc->setCenter(OdGeMatrix3d::worldToPlane(n) * p15);
    arc->setRadius(r > 0 ? r : 1);
    arc->setStartAngle(inside ? t0 : t0 + span);
    arc->setEndAngle(inside ? t0 + span : t0 + OdDbGeometry::k2Pi);
    add(arc);
    break;
  }
  case 2: line(p13, p14); line(p15, m_defPoint); break;
  case 6: line(p13, p14); break;
  }
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setNormal(n);
  text->setLocation(OdDbGeometry::ocsToWcs(m_textPosition, m_normal));
  text->setAttachment(OdDbMText::kMiddleCenter);
  text->setTextHeight(shownHeight);
  if (textTurned)
    text->setRotation(textAngle);
  text->setContents(shown);
  add(text);
  // The definition points, on their own layer as drawings keep them.
  for (const OdGePoint3d& p : {m_defPoint, p13, p14}) {
    OdDbPointPtr pt = OdDbPoint::createObject();
    pt->setPosition(p);
    add(pt);
    if (db->getLayerTableId().isNull())
      continue;
    try {
      pt->setLayer(L"Defpoints");
    } catch (const OdError&) {
      // a drawing without the layer keeps the points on the current one
    }
  }
  return eOk;
}
