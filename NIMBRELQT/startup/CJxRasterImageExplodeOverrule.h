#pragma once
// Explodes raster images into the lines of their frame (the clip boundary
// while clipping is on); the kit start adds it for OdDbRasterImage.
#include <OdRxOverrule.h>

class CJxRasterImageExplodeOverrule : public OdDbTransformOverrule {
public:
  bool isApplicable(const OdRxObject* pOverruledSubject) const override;
  // A line from each vertex of the frame to the next, with the kit's
  // default properties: eOk, or eNotApplicable (nothing given) for a frame
  // of fewer than two vertices or an entity that is no raster image.
  OdResult explode(const OdDbEntity* pSubject, std::vector<OdSmartPtr<OdDbEntity>>& entitySet) override;
};
