#pragma once
// One boundary loop collected for a hatch creation.
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <OdDbPolyline.h>
#include <OdGeCurve2d.h>

struct VQAPI_HatchLoop {
  // Kinds: the polyline describes the loop; from an internal point; a box
  // around a text.
  enum Kind { kPolyline = 2, kInternalPoint = 4, kTextBox = 8 };

  OdSmartPtr<OdDbPolyline> m_polyline;   // internal-point loops only
  OdArray<OdDbObjectId> m_ids;           // the entities the loop comes from
  OdGePoint2d m_seed;                    // the picked point in the plane's coordinates
  OdInt32 m_kind = 0;
  OdArray<OdGeCurve2d*> m_curves;        // edges, shared (not owned)
  OdInt32 m_boundaryKey = 0;             // key in the boundary map
};
