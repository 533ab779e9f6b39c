#pragma once
// Hears a selection set: the start and end of every selection operation,
// every entity that enters or leaves it, and its clearing. Every event does
// nothing here, so a reactor takes only what it needs. The set does not own
// its reactors.
#include "JxKernelExport.h"
#include "CJxSelectionData.h"
#include <OdRxObject.h>

class CJxView;

class JXKERNEL_API CJxSelectionSetReactor : public OdRxObject {
  KIT_RX_DECLARE(CJxSelectionSetReactor)
public:
  // A selection operation starts: first with its method, its points and the
  // view it selects in (null when none), then with its record (null for a
  // change made entity by entity).
  virtual void OnSelectionStarted(int method, const OdArray<OdGePoint3d>& points, const CJxView* view) {}
  virtual void OnSelectionStarted(const CJxSelectionData* data) {}
  virtual void OnSelectionEnded() {}
  virtual void OnObjectAppended(const OdDbObjectId& id) {}
  virtual void OnObjectRemoved(const OdDbObjectId& id) {}
  virtual void OnObjectModified(const OdDbObjectId& id) {}
  virtual void OnClearStarted() {}
  virtual void OnClearEnded() {}
};
