#pragma once
// Inference points: point entities a drawing carries as references that
// object tracking can start from, shown, hidden and cleared together, one
// list per drawing. They are ordinary entities of the drawing on a layer of
// their own, marked by extended data of their own application: saved with
// it, undone and redone with it.
#include "JxKernelExport.h"
#include <OdGePoint3d.h>

class CJxHitTestInfoImpl;
class CJxView;
class OdDbDatabase;

class JXKERNEL_API CJxInferencePointManager {
public:
  // The layer of the points, the registered application of their extended
  // data, and the named-objects dictionary that clearing the points removes.
  static const wchar_t* const JX_POINTS_LAYER;
  static const wchar_t* const JX_POINTS_XDATA_APP;
  static const wchar_t* const JX_INFERENCE_POINTS;

  virtual ~CJxInferencePointManager() = default;
  // A new point of the drawing at the position, in its active space.
  virtual void Add(const OdDbDatabase* database, const OdGePoint3d& position) = 0;
  // Offers every visible point of the drawing to the object tracking of
  // the pointer the hit-test information belongs to.
  virtual void AddTempPoints(const OdDbDatabase* database, const CJxView* view, CJxHitTestInfoImpl* hitTest) = 0;
  // Erases every point of the drawing.
  virtual void Clear(const OdDbDatabase* database) = 0;
  // Makes every point visible and offers it to the tracking of the
  // drawing's document.
  virtual void Show(const OdDbDatabase* database, const CJxView* view) = 0;
  // Makes every point invisible.
  virtual void Hide(const OdDbDatabase* database) = 0;
};
