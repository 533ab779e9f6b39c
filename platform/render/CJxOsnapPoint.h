#pragma once
// An object-snap point: the kind of snap that found it, where it lies and
// the one or two curves (paths to them) it was found on.
#include <OdDbFullSubentPath.h>
#include <OdGePoint3d.h>
#include <OdTypes.h>

class CJxOsnapPoint {
public:
  enum OsnapMode {
    kNone = 0,
    kEnd = 1,
    kMid = 2,
    kCenter = 3,
    kNode = 4,
    kQuadrant = 5,
    kIntersection = 6,
    kInsert = 7,
    kPerpendicular = 8,
    kTangent = 9,
    kNearest = 10,
    kApparentIntersection = 12,
    kExtension = 13,
    kParallel = 14
  };
  virtual ~CJxOsnapPoint() = default;
  virtual OsnapMode GetMode() const = 0;
  virtual OdGePoint3d GetPoint() const = 0;
  virtual const OdDbFullSubentPath& GetFirstPath() const = 0;
  virtual const OdDbFullSubentPath& GetSecondPath() const = 0;
  // The size in pixels of the marker of a snap point.
  static int GetOsnapSize() { return 10; }
  // The bit of the running snap modes (OSMODE) that switches one mode on;
  // 0 for a mode without one.
  static OdInt16 ToOSMODE(OsnapMode mode);
};

class CJxOsnapPointImpl : public CJxOsnapPoint {
public:
  CJxOsnapPointImpl() = default;
  CJxOsnapPointImpl(OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& first = OdDbFullSubentPath(),
                    const OdDbFullSubentPath& second = OdDbFullSubentPath())
    : m_mode(mode), m_point(point), m_first(first), m_second(second) {}
  explicit CJxOsnapPointImpl(const CJxOsnapPoint& other)
    : m_mode(other.GetMode()), m_point(other.GetPoint()), m_first(other.GetFirstPath()),
      m_second(other.GetSecondPath()) {}
  OsnapMode GetMode() const override { return m_mode; }
  OdGePoint3d GetPoint() const override { return m_point; }
  const OdDbFullSubentPath& GetFirstPath() const override { return m_first; }
  const OdDbFullSubentPath& GetSecondPath() const override { return m_second; }

private:
  OsnapMode m_mode = kNone;
  OdGePoint3d m_point;
  OdDbFullSubentPath m_first, m_second;
};
