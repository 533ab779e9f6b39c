#include "OdGeMatrix3d.h"
#include "OdError.h"
#include "OdGeLine3d.h"
#include "OdGePlane.h"
#include "OdGeScale3d.h"
#include <utility>

bool OdGeMatrix3d::operator==(const OdGeMatrix3d& m) const
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (entry[r][c] != m.entry[r][c])
        return false;
  return true;
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol) const
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector())
        return false;
  return true;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const
{
  OdGeMatrix3d t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      t.entry[r][c] = entry[c][r];
  return t;
}

namespace {
// Gauss-Jordan elimination of the matrix into the identity, with scaled
// partial pivoting: each pivot is chosen by its size against the largest
// entry of its row as the row first stood. Gives the inverse, or false
// when a pivot is not larger than the tolerance (and the determinant on
// the way, the product of the pivots with the sign of the row swaps).
bool eliminate(const OdGeMatrix3d& m, double tol, OdGeMatrix3d* inverse, double* determinant)
{
  double a[4][8];
  double scale[4];
  for (int r = 0; r < 4; ++r) {
    scale[r] = 0;
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m.entry[r][c];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
      scale[r] = std::max(scale[r], std::fabs(m.entry[r][c]));
    }
  }
  double det = 1;
  for (int c = 0; c < 4; ++c) {
    int pivot = -1;
    double best = 0;
    for (int r = c; r < 4; ++r) {
      if (scale[r] == 0)
        continue;
      const double size = std::fabs(a[r][c]) / scale[r];
      if (size > best) {
        best = size;
        pivot = r;
      }
    }
    if (pivot < 0 || best <= tol) {
      if (determinant)
        *determinant = 0;
      return false;
    }
    if (pivot != c) {
      for (int k = 0; k < 8; ++k)
        std::swap(a[c][k], a[pivot][k]);
      std::swap(scale[c], scale[pivot]);
      det = -det;
    }
    const double p = a[c][c];
    det *= p;
    for (int k = 0; k < 8; ++k)
      a[c][k] /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == c || a[r][c] == 0)
        continue;
      const double f = a[r][c];
      for (int k = 0; k < 8; ++k)
        a[r][k] -= f * a[c][k];
    }
  }
  if (determinant)
    *determinant = det;
  if (inverse)
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        inverse->entry[r][c] = a[r][c + 4];
  return true;
}
}

double OdGeMatrix3d::det() const
{
  double d = 0;
  eliminate(*this, 0, nullptr, &d);
  return d;
}

bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const { return !eliminate(*this, tol.equalVector(), nullptr, nullptr); }

OdGeMatrix3d OdGeMatrix3d::inverse(const OdGeTol& tol) const
{
  OdGeMatrix3d result;
  if (!eliminate(*this, tol.equalVector(), &result, nullptr))
    throw OdError(eInvalidInput, OdString(L"The matrix is singular."));
  return result;
}

bool OdGeMatrix3d::inverse(OdGeMatrix3d& result, double tol) const
{
  OdGeMatrix3d m;
  if (!eliminate(*this, tol, &m, nullptr))
    return false;
  result = m;
  return true;
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& vector)
{
  setToIdentity();
  entry[0][3] = vector.x;
  entry[1][3] = vector.y;
  entry[2][3] = vector.z;
  return *this;
}

namespace {
// The matrix with the linear part L (rows) that keeps the point fixed.
OdGeMatrix3d& fixing(OdGeMatrix3d& m, const double L[3][3], const OdGePoint3d& fixed)
{
  m.setToIdentity();
  const double p[3] = {fixed.x, fixed.y, fixed.z};
  for (int r = 0; r < 3; ++r) {
    double moved = 0;
    for (int c = 0; c < 3; ++c) {
      m.entry[r][c] = L[r][c];
      moved += L[r][c] * p[c];
    }
    m.entry[r][3] = p[r] - moved;
  }
  return m;
}

OdGeVector3d unitOrThrow(const OdGeVector3d& v)
{
  const double l = v.length();
  if (!(l > 0))
    throw OdError(eInvalidInput, OdString(L"The vector has zero length."));
  return v / l;
}
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  const OdGeVector3d k = unitOrThrow(axis);
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  const double L[3][3] = {{t * k.x * k.x + c, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y},
                          {t * k.x * k.y + s * k.z, t * k.y * k.y + c, t * k.y * k.z - s * k.x},
                          {t * k.x * k.z - s * k.y, t * k.y * k.z + s * k.x, t * k.z * k.z + c}};
  return fixing(*this, L, center);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double scale, const OdGePoint3d& center)
{
  return setToScaling(OdGeScale3d(scale), center);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center)
{
  const double L[3][3] = {{scale.sx, 0, 0}, {0, scale.sy, 0}, {0, 0, scale.sz}};
  return fixing(*this, L, center);
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& point)
{
  const double L[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  return fixing(*this, L, point);
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGeLine3d& line)
{
  const OdGeVector3d d = unitOrThrow(line.direction());
  const double v[3] = {d.x, d.y, d.z};
  double L[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      L[r][c] = 2 * v[r] * v[c] - (r == c ? 1 : 0);
  return fixing(*this, L, line.pointOnLine());
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlane& plane)
{
  const OdGeVector3d n = unitOrThrow(plane.normal());
  const double v[3] = {n.x, n.y, n.z};
  double L[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      L[r][c] = (r == c ? 1 : 0) - 2 * v[r] * v[c];
  return fixing(*this, L, plane.pointOnPlane());
}

OdGeMatrix3d& OdGeMatrix3d::setToProjection(const OdGePlane& plane, const OdGeVector3d& direction)
{
  const OdGeVector3d n = unitOrThrow(plane.normal());
  const OdGeVector3d d = unitOrThrow(direction);
  const double along = d.dotProduct(n);
  if (std::fabs(along) <= OdGeContext::gTol.equalVector())
    throw OdError(eInvalidInput, OdString(L"The direction runs along the plane."));
  const double dv[3] = {d.x, d.y, d.z}, nv[3] = {n.x, n.y, n.z};
  double L[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      L[r][c] = (r == c ? 1 : 0) - dv[r] * nv[c] / along;
  return fixing(*this, L, plane.pointOnPlane());
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGePlane& plane)
{
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  return setCoordSystem(origin, u, v, plane.normal());
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGePlane& plane)
{
  return *this = OdGeMatrix3d().setToPlaneToWorld(plane).inverse();
}
