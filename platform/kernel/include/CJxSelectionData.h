#pragma once
// The record of one selection step of a selection set: how it selected,
// the points it was given (the pick point, the two corners of a window,
// the vertices of a polygon or fence), and the entities it took in.
#include "JxKernelExport.h"
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>

class JXKERNEL_API CJxSelectionData {
public:
  enum Method {
    kIds = 0,             // given as ids (a pick set, an entity name, a copy of another set)
    kPoint = 1,           // the entity at a point, within the pick box
    kWindow = 2,
    kCrossingWindow = 3,
    kBox = 4,             // a window drawn left to right, a crossing window drawn right to left
    kPolygon = 5,
    kCrossingPolygon = 6,
    kFence = 7,
    kAll = 8,
    kLast = 9,
    kPrevious = 10,
    kGroup = 11
  };

  CJxSelectionData() = default;
  CJxSelectionData(Method method, const OdArray<OdGePoint3d>& points) : m_method(method), m_points(points) {}

  Method GetMethod() const { return m_method; }
  // The points the step was given, in order.
  const OdArray<OdGePoint3d>& GetInputPoints() const { return m_points; }
  // The entities the step took into the set (or, in remove mode, out).
  const OdArray<OdDbObjectId>& GetIds() const { return m_ids; }
  void AddId(const OdDbObjectId& id) { m_ids.append(id); }
  bool IsRemoval() const { return m_removal; }
  void SetRemoval(bool removal) { m_removal = removal; }

private:
  Method m_method = kIds;
  OdArray<OdGePoint3d> m_points;
  OdArray<OdDbObjectId> m_ids;
  bool m_removal = false;
};
