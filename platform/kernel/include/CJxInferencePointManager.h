#pragma once
// Inference points: reference points of a drawing that object tracking can
// start from, shown, hidden and cleared together, one list per drawing.
// They are markers of the views, never entities of the drawing: they are
// neither saved nor undone, and they go with the drawing's session.
#include "JxKernelExport.h"
#include <OdGePoint3d.h>

class CJxHitTestInfoImpl;
class CJxView;
class OdDbDatabase;

class JXKERNEL_API CJxInferencePointManager {
public:
  virtual ~CJxInferencePointManager() = default;
  // A new point of the drawing at the position (shown).
  virtual void Add(const OdDbDatabase* database, const OdGePoint3d& position) = 0;
  // Offers every shown point of the drawing to the object tracking of the
  // pointer the hit-test information belongs to.
  virtual void AddTempPoints(const OdDbDatabase* database, const CJxView* view, CJxHitTestInfoImpl* hitTest) = 0;
  // Forgets every point of the drawing.
  virtual void Clear(const OdDbDatabase* database) = 0;
  // Shows every point and offers it to the tracking of the drawing's document.
  virtual void Show(const OdDbDatabase* database, const CJxView* view) = 0;
  // Hides every point.
  virtual void Hide(const OdDbDatabase* database) = 0;
};
