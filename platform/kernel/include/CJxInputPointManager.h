#pragma once
// The part of a document's user-input object that follows the pointer: the
// trackers drawn while a prompt waits, the cursor, and the parser a prompt
// reads typed input from.
#include "JxKernelExport.h"
#include <OdGePlane.h>
#include <OdGePoint3d.h>

class CJxExpressionParser;
class QEvent;
class QPoint;

class JXKERNEL_API CJxInputPointManager {
public:
  virtual ~CJxInputPointManager() = default;
  // The parser a waiting prompt takes its tokens from; null when no parser runs.
  virtual CJxExpressionParser* GetParameterParser() const = 0;
  virtual void UpdateTrackers(QEvent* event) = 0;
  // The drawing point the cursor stands at, with snaps and modifiers applied.
  virtual OdGePoint3d GetFinalCursorPoint() const = 0;
  // Whether the cursor point is one the pointer (or a caller) gave, not
  // merely where it starts.
  virtual bool HasCursorPoint() const { return true; }
  // The document's active view takes a pick at this position of its window.
  virtual bool IsPickInView(const QPoint& windowPosition) const = 0;
  // The plane the waiting prompt takes points in: the one it was given,
  // else the XY plane of the current space's coordinate system.
  virtual OdGePlane GetWorkingPlane() const { return OdGePlane(); }
};
