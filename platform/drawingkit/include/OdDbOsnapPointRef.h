#pragma once
// A snapped point of an entity, as an association of a dimension keeps it:
// the snap mode, the entity by its path from the outermost container and
// the kind of its piece, the parameter of a near snap and the point in
// world coordinates. An intersection also names its second entity.
#include "OdArray.h"
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"
#include "OdRxObject.h"
#include "OdString.h"

class ODKIT_API OdDbOsnapPointRef : public OdRxObject {
  KIT_RX_DECLARE(OdDbOsnapPointRef)
public:
  // The snap modes as files store them.
  enum OsnapType {
    kOsSnapNone = 0, kOsSnapEnd = 1, kOsSnapMid = 2, kOsSnapCen = 3, kOsSnapNode = 4, kOsSnapQuad = 5,
    kOsSnapInt = 6, kOsSnapIns = 7, kOsSnapPerp = 8, kOsSnapTan = 9, kOsSnapNear = 10, kOsSnapApint = 11,
    kOsSnapPar = 12, kOsSnapStart = 13
  };
  // The kinds of piece: 1 face, 2 edge, 3 vertex.
  enum SubentType { kNullSubentType = 0, kFaceSubentType = 1, kEdgeSubentType = 2, kVertexSubentType = 3 };

  OsnapType osnapType() const { return m_type; }
  void setOsnapType(OsnapType type) { m_type = type; }
  double nearPointParam() const { return m_nearParam; }
  void setNearPointParam(double param) { m_nearParam = param; }
  OdGePoint3d point() const { return m_point; }
  void setPoint(const OdGePoint3d& point) { m_point = point; }
  // The ids from the outermost container to the entity itself.
  OdArray<OdDbObjectId>& mainEntityIds() { return m_main; }
  const OdArray<OdDbObjectId>& mainEntityIds() const { return m_main; }
  int mainSubentType() const { return m_mainSubent; }
  void setMainSubentType(int type) { m_mainSubent = type; }
  int mainGsMarker() const { return m_mainMarker; }
  void setMainGsMarker(int marker) { m_mainMarker = marker; }
  OdArray<OdDbObjectId>& intersectEntityIds() { return m_second; }
  const OdArray<OdDbObjectId>& intersectEntityIds() const { return m_second; }
  int intersectSubentType() const { return m_secondSubent; }
  void setIntersectSubentType(int type) { m_secondSubent = type; }
  int intersectGsMarker() const { return m_secondMarker; }
  void setIntersectGsMarker(int marker) { m_secondMarker = marker; }
  // Handles of the external-reference objects of either entity, as read.
  OdString mainXrefHandle() const { return m_mainXref; }
  void setMainXrefHandle(const OdString& handle) { m_mainXref = handle; }
  OdString intersectXrefHandle() const { return m_secondXref; }
  void setIntersectXrefHandle(const OdString& handle) { m_secondXref = handle; }
  bool hasLastPointRef() const { return m_hasLast; }
  void setHasLastPointRef(bool has) { m_hasLast = has; }

  void copyFrom(const OdRxObject* pSource) override;
  OdRxObjectPtr clone() const override;

private:
  OsnapType m_type = kOsSnapNone;
  double m_nearParam = 0;
  OdGePoint3d m_point;
  OdArray<OdDbObjectId> m_main, m_second;
  int m_mainSubent = 0, m_mainMarker = 0, m_secondSubent = 0, m_secondMarker = 0;
  OdString m_mainXref, m_secondXref;
  bool m_hasLast = false;
};
typedef OdSmartPtr<OdDbOsnapPointRef> OdDbOsnapPointRefPtr;
