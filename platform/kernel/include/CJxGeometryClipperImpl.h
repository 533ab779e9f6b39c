/*
 * Keeps the clip boundary behind a pointer to a type only declared here, so includers need no
 * Boost.Geometry headers.
 */
#pragma once
// The geometry clipper over Boost.Geometry's overlays.
#include "CJxGeometryClipper.h"
#include <memory>

class JXKERNEL_API CJxGeometryClipperImpl : public CJxGeometryClipper {
  KIT_RX_DECLARE(CJxGeometryClipperImpl)
public:
  CJxGeometryClipperImpl();
  // Must be defined where Boundary is complete, since unique_ptr cannot delete an incomplete type.
  ~CJxGeometryClipperImpl() override;
  // The default for inverted exists only in the base declaration; calls through this type must
  // pass both arguments.
  bool SetBoundary(const Points& outline, bool inverted) override;
  bool HasBoundary() const override;
  bool IsInverted() const override { return m_inverted; }
  std::vector<Points> ClipPolyline(const Points& polyline) const override;
  std::vector<Area> ClipPolygon(const Points& polygon) const override;

private:
  struct Boundary;
  std::unique_ptr<Boundary> m_boundary;
  bool m_inverted = false;
};
