#pragma once
// A wipeout (the file's WIPEOUT): a raster image without a picture whose
// clip boundary is the polygon it masks, drawn in the background colour
// over what lies under it. Its frame is the boundary; exploding it gives
// the frame's lines.
#include "OdDbRasterImage.h"

class ODKIT_API OdDbWipeout : public OdDbRasterImage {
  KIT_RX_DECLARE(OdDbWipeout)
public:
  OdDbWipeout();
  // Makes the wipeout the polygon of the points (closed by itself) in the
  // plane of the normal through the origin; eInvalidInput for fewer than
  // three points or points with no area between them.
  OdResult setFrom(const std::vector<OdGePoint2d>& points, const OdGeVector3d& normal = OdGeVector3d(0, 0, 1));

  // The frame's edges as lines.
  OdResult subExplode(std::vector<OdSmartPtr<OdDbEntity>>& entitySet) const override;

protected:
  // Files keep the picture's fields in the wipeout's own subclass.
  const OdChar* imageSubclass() const override { return L"AcDbWipeout"; }
};
typedef OdSmartPtr<OdDbWipeout> OdDbWipeoutPtr;
