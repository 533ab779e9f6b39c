/*
 * Stores a spline as control points, knots and optional weights, together with the fit points and
 * end tangents it may have been made from. Setting fit data runs the interpolation, which derives
 * new control points and knots, while moving a control point discards the fit points. The setters
 * check their input and do any interpolation before they touch a member, so a rejected call leaves
 * the spline as it was. The DXF methods carry each list as repeated groups, and the DWG methods
 * pass the members in one fixed order.
 */
#include "OdDbSpline.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"
#include "OdDbCurveGeom.h"
#include <cmath>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbSpline, OdDbCurve, KIT_RX_CREATOR(OdDbSpline), L"SPLINE", nullptr)

OdResult OdDbSpline::getControlPointAt(int index, OdGePoint3d& point) const
{
  if (index < 0 || index >= int(m_controlPoints.size()))
    return eInvalidIndex;
  point = m_controlPoints[size_t(index)];
  return eOk;
}

// The fit points and tangents no longer describe the curve once a control point has moved, so they
// are dropped. Knots, weights and flags stay.
OdResult OdDbSpline::setControlPointAt(int index, const OdGePoint3d& point)
{
  if (index < 0 || index >= int(m_controlPoints.size()))
    return eInvalidIndex;
  assertWriteEnabled();
  m_controlPoints[size_t(index)] = point;
  m_fitPoints.clear();
  m_startTangent = m_endTangent = OdGeVector3d();
  return eOk;
}

// Moves one fit point and interpolates the whole curve again with the stored tangents. The change
// is tried on a copy, so when the interpolation fails the old points and the old curve remain.
OdResult OdDbSpline::setFitPointAt(int index, const OdGePoint3d& point)
{
  if (index < 0 || index >= int(m_fitPoints.size()))
    return eInvalidIndex;
  std::vector<OdGePoint3d> fit = m_fitPoints;
  fit[size_t(index)] = point;
  std::vector<OdGePoint3d> ctrl;
  std::vector<double> knots;
  if (!OdDbNurbs::interpolate(fit, m_startTangent, m_endTangent, ctrl, knots))
    return eDegenerateGeometry;
  assertWriteEnabled();
  m_fitPoints = fit;
  m_degree = 3;   // the kit draws cubic curves through points
  m_controlPoints = ctrl;
  m_knots = knots;
  // The interpolation yields no weights, so the rational bit (4) goes along with them.
  m_weights.clear();
  // Clears closed (1), periodic (2) and rational (4) and keeps the other bits: 11 becomes 8.
  // Closed is then set again if the first and last fit points coincide within 1e-10, which makes
  // it 9.
  m_flags = OdInt16(m_flags & ~(1 | 2 | 4));
  if (fit.front().isEqualTo(fit.back(), OdGeTol(1e-10)))
    m_flags |= 1;
  return eOk;
}

void OdDbSpline::setFitTol(double tolerance)
{
  // Written as a negated comparison because a NaN fails every comparison and is thus refused too;
  // isfinite then refuses infinity.
  if (!(tolerance >= 0) || !std::isfinite(tolerance))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_fitTol = tolerance;
}

OdResult OdDbSpline::getFitPointAt(int index, OdGePoint3d& point) const
{
  if (index < 0 || index >= int(m_fitPoints.size()))
    return eInvalidIndex;
  point = m_fitPoints[size_t(index)];
  return eOk;
}

// A spline that is not rational holds no weights, and each control point then counts with 1. An
// index out of range gives 1 as well, not an error.
double OdDbSpline::weightAt(int index) const
{
  return index >= 0 && index < int(m_weights.size()) ? m_weights[size_t(index)] : 1.0;
}

void OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, std::vector<OdGePoint3d>& controlPoints,
                              std::vector<double>& knots, std::vector<double>& weights, double& controlPtTol, double& knotTol) const
{
  degree = m_degree;
  rational = isRational();
  closed = isClosed();
  periodic = isPeriodic();
  controlPoints = m_controlPoints;
  knots = m_knots;
  weights = m_weights;
  controlPtTol = m_ctrlTol;
  knotTol = m_knotTol;
}

// Replaces the curve as a whole and throws eInvalidInput on counts that do not fit together.
void OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic, const std::vector<OdGePoint3d>& controlPoints,
                              const std::vector<double>& knots, const std::vector<double>& weights, double controlPtTol,
                              double knotTol)
{
  // A B-spline needs at least degree + 1 control points, and as many knots as control points +
  // degree + 1: a cubic with 4 control points needs 8 knots. Weights may be empty only if the
  // curve is not rational, and otherwise must match the control points in number.
  if (degree < 1 || degree > 25 || controlPoints.size() < size_t(degree) + 1 ||
      knots.size() != controlPoints.size() + size_t(degree) + 1 ||
      (!weights.empty() && weights.size() != controlPoints.size()) || (rational && weights.empty()))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_degree = OdInt16(degree);
  // Keeps bit 8 of the old flags and sets the lower three from the arguments. Old flags 12 with
  // closed alone set give 9.
  m_flags = OdInt16((m_flags & 8) | (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0));
  m_controlPoints = controlPoints;
  m_knots = knots;
  // Weights passed for a curve that is not rational are checked for their number but not kept, so
  // stored weights and the rational bit agree.
  m_weights = rational ? weights : std::vector<double>();
  m_ctrlTol = controlPtTol;
  m_knotTol = knotTol;
}

void OdDbSpline::getFitData(std::vector<OdGePoint3d>& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                            OdGeVector3d& startTangent, OdGeVector3d& endTangent) const
{
  fitPoints = m_fitPoints;
  degree = m_degree;
  fitTolerance = m_fitTol;
  // A tangent equal to the default vector counts as not given. One given tangent is enough for
  // true, so the caller must still look at each of the two.
  tangentsExist = !(m_startTangent == OdGeVector3d()) || !(m_endTangent == OdGeVector3d());
  startTangent = m_startTangent;
  endTangent = m_endTangent;
}

// Needs at least two points and degree 3; other degrees from 1 to 25 throw eNotImplementedYet, and
// the rest eInvalidInput.
void OdDbSpline::setFitData(const std::vector<OdGePoint3d>& fitPoints, int degree, double fitTolerance,
                            const OdGeVector3d& startTangent, const OdGeVector3d& endTangent)
{
  if (fitPoints.size() < 2 || degree < 1 || degree > 25)
    throw OdError(eInvalidInput);
  // The kit draws cubic curves through points.
  if (degree != 3)
    throw OdError(eNotImplementedYet);
  std::vector<OdGePoint3d> ctrl;
  std::vector<double> knots;
  if (!OdDbNurbs::interpolate(fitPoints, startTangent, endTangent, ctrl, knots))
    throw OdError(eDegenerateGeometry);
  assertWriteEnabled();
  m_fitPoints = fitPoints;
  m_degree = OdInt16(degree);
  // Stored for getFitData and the files; the interpolation does not take it.
  m_fitTol = fitTolerance;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  // The control points and knots of the curve through the points.
  m_controlPoints = ctrl;
  m_knots = knots;
  m_weights.clear();
  m_flags = OdInt16(m_flags & ~(1 | 2 | 4));
  if (fitPoints.front().isEqualTo(fitPoints.back(), OdGeTol(1e-10)))
    m_flags |= 1;
}

// Prefers the control points and uses the fit points when there are none. With neither, the result
// is eDegenerateGeometry and point is left unchanged.
OdResult OdDbSpline::getStartPoint(OdGePoint3d& point) const
{
  if (!m_controlPoints.empty()) point = m_controlPoints.front();
  else if (!m_fitPoints.empty()) point = m_fitPoints.front();
  else return eDegenerateGeometry;
  return eOk;
}

OdResult OdDbSpline::getEndPoint(OdGePoint3d& point) const
{
  if (!m_controlPoints.empty()) point = m_controlPoints.back();
  else if (!m_fitPoints.empty()) point = m_fitPoints.back();
  else return eDegenerateGeometry;
  return eOk;
}

// dxfInFields appends to the four lists, so this must run before it, or the new values would
// follow the old ones. A list whose group is absent from the input keeps its content.
void OdDbSpline::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbCurve::dxfInClearLists(pFiler);
  if (pFiler->holdsGroup(40))
    m_knots.clear();
  if (pFiler->holdsGroup(41))
    m_weights.clear();
  if (pFiler->holdsGroup(10))
    m_controlPoints.clear();
  if (pFiler->holdsGroup(11))
    m_fitPoints.clear();
}

OdResult OdDbSpline::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Reset so that the flag tells whether this input held a group 210.
  m_hasNormal = false;
  dxfInSubclass(pFiler, L"AcDbSpline", [&](int code) {
    switch (code) {
    case 210: m_normal = pFiler->rdVector3d(); m_hasNormal = true; break;
    case 70: m_flags = pFiler->rdInt16(); break;
    case 71: m_degree = pFiler->rdInt16(); break;
    case 72: case 73: case 74: break;   // counts: the lists themselves tell
    case 42: m_knotTol = pFiler->rdDouble(); break;
    case 43: m_ctrlTol = pFiler->rdDouble(); break;
    case 44: m_fitTol = pFiler->rdDouble(); break;
    case 12: m_startTangent = pFiler->rdVector3d(); break;
    case 13: m_endTangent = pFiler->rdVector3d(); break;
    case 40: m_knots.push_back(pFiler->rdDouble()); break;
    case 41: m_weights.push_back(pFiler->rdDouble()); break;
    case 10: m_controlPoints.push_back(pFiler->rdPoint3d()); break;
    case 11: m_fitPoints.push_back(pFiler->rdPoint3d()); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbSpline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbSpline");
  // A planar spline gets its normal written even if none was read or set.
  if (m_hasNormal || isPlanar())
    pFiler->wrVector3d(210, m_normal);
  pFiler->wrInt16(70, m_flags);
  pFiler->wrInt16(71, m_degree);
  pFiler->wrInt16(72, OdInt16(m_knots.size()));
  pFiler->wrInt16(73, OdInt16(m_controlPoints.size()));
  pFiler->wrInt16(74, OdInt16(m_fitPoints.size()));
  pFiler->wrDouble(42, m_knotTol);
  pFiler->wrDouble(43, m_ctrlTol);
  if (!m_fitPoints.empty())
    pFiler->wrDouble(44, m_fitTol);
  // A default vector stands for no tangent, so its group is left out.
  if (!(m_startTangent == OdGeVector3d()))
    pFiler->wrVector3d(12, m_startTangent);
  if (!(m_endTangent == OdGeVector3d()))
    pFiler->wrVector3d(13, m_endTangent);
  for (double k : m_knots)
    pFiler->wrDouble(40, k);
  for (double w : m_weights)
    pFiler->wrDouble(41, w);
  for (const OdGePoint3d& p : m_controlPoints)
    pFiler->wrPoint3d(10, p);
  for (const OdGePoint3d& p : m_fitPoints)
    pFiler->wrPoint3d(11, p);
}

OdResult OdDbSpline::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  // The members must come in the same order as in dwgOutFields, since the data carries no tags to
  // tell them apart. A change to one list needs the same change in the other.
  rdAll(pFiler, m_knots, m_weights, m_controlPoints, m_fitPoints, m_normal, m_startTangent, m_endTangent, m_knotTol,
        m_ctrlTol, m_fitTol, m_flags, m_degree, m_hasNormal);
  return res;
}

void OdDbSpline::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_knots, m_weights, m_controlPoints, m_fitPoints, m_normal, m_startTangent, m_endTangent, m_knotTol,
        m_ctrlTol, m_fitTol, m_flags, m_degree, m_hasNormal);
}

// A spline lies in the hull of its control points.
OdResult OdDbSpline::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // The box can be larger than the curve: for a quadratic with control points (0,0), (1,2) and
  // (2,0) it is 2 high, though the curve rises only to 1. Fit points serve when there are no
  // control points, and with no points at all the result is eInvalidExtents.
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : m_controlPoints.empty() ? m_fitPoints : m_controlPoints)
    extents.addPoint(p);
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}
