#pragma once
// A user coordinate system as the UCS commands remember it: its origin and
// axes, the named UCS it came from (null for an unnamed one) and the
// orthographic system it was (0 for none). A value type: the UCS history
// keeps copies.
#include "JxKernelExport.h"
#include <OdDb.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <OdGeVector3d.h>

class JXKERNEL_API CJxCCSInfo {
public:
  CJxCCSInfo() = default;
  CJxCCSInfo(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
             const OdDbObjectId& named = OdDbObjectId(), OdDb::OrthographicView ortho = OdDb::kNonOrthoView)
    : m_origin(origin), m_xAxis(xAxis), m_yAxis(yAxis), m_named(named), m_ortho(ortho)
  {
  }
  virtual ~CJxCCSInfo() = default;

  const OdGePoint3d& GetOrigin() const { return m_origin; }
  const OdGeVector3d& GetXAxis() const { return m_xAxis; }
  const OdGeVector3d& GetYAxis() const { return m_yAxis; }
  // The named UCS (a record of the UCS table) it refers to; null when none.
  const OdDbObjectId& GetNamedCCS() const { return m_named; }
  void SetNamedCCS(const OdDbObjectId& id) { m_named = id; }
  // The orthographic system (top to right) it was; kNonOrthoView when none.
  OdDb::OrthographicView GetOrthoCCS() const { return m_ortho; }
  void SetOrthoCCS(OdDb::OrthographicView ortho) { m_ortho = ortho; }

  // Drops the reference to a named UCS that is erased (or gone): the
  // system stays as its origin and axes, unnamed. True when it dropped one.
  bool Validate();

  // The same system: the same origin and axes (within the kit's
  // tolerance), the same named UCS and the same orthographic kind.
  bool operator==(const CJxCCSInfo& other) const;
  bool operator!=(const CJxCCSInfo& other) const { return !(*this == other); }

private:
  OdGePoint3d m_origin;
  OdGeVector3d m_xAxis{1, 0, 0};
  OdGeVector3d m_yAxis{0, 1, 0};
  OdDbObjectId m_named;
  OdDb::OrthographicView m_ortho = OdDb::kNonOrthoView;
};
