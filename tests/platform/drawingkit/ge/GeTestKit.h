/*
 * Prints points in round brackets and vectors in angle brackets, and compares two of either within
 * a tolerance, so that a failed check shows both values.
 */
#pragma once
// Comparisons of points and vectors for the geometry tests.
#include <OdGePoint3d.h>
#include <gtest/gtest.h>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const OdGePoint3d& p)
{
  return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const OdGeVector3d& v)
{
  return os << "<" << v.x << ", " << v.y << ", " << v.z << ">";
}

// The tolerance bounds the straight distance between the points, not each coordinate by itself,
// and a distance equal to eps still passes.
inline ::testing::AssertionResult Near(const OdGePoint3d& a, const OdGePoint3d& b, double eps = 1e-9)
{
  if (a.distanceTo(b) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}
inline ::testing::AssertionResult Near(const OdGeVector3d& a, const OdGeVector3d& b, double eps = 1e-9)
{
  if ((a - b).length() <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

const double kPi = 3.14159265358979323846;
