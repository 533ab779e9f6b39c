#pragma once
// A view of the graphics system: what one viewport of a drawing shows in
// a device's window (a model-space viewport, a sheet's paper or one of its
// viewports). The view tells its client which viewport it shows.
#include "OdRxObject.h"

class OdDbStub;

// What a view tells its client of itself. It starts with no viewport
// (number -1, no object); the view fills in its own.
struct OdGsClientViewInfo {
  // The number of the viewport shown as CVPORT numbers them: 1 a sheet's
  // paper, 2 and up the model's viewport or another viewport of a sheet.
  long viewportId = -1;
  // The viewport object shown: the model's viewport record
  // (OdDbViewportTableRecord) or a viewport entity of a sheet (OdDbViewport).
  OdDbStub* viewportObjectId = nullptr;
};

class ODKIT_API OdGsView : public OdRxObject {
public:
  ~OdGsView() override;
  virtual void clientViewInfo(OdGsClientViewInfo& info) const = 0;
};
typedef OdSmartPtr<OdGsView> OdGsViewPtr;
