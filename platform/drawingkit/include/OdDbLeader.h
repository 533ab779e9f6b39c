#pragma once
// A leader (the file's LEADER): a path of vertices from the arrowhead at
// the first to the last, in a plane, sized by its dimension style, with an
// optional annotation (a multi-line text) attached at its last vertex. The
// annotation keeps the leader among its persistent reactors.
#include "OdDbEntity.h"
#include "OdGePlane.h"
#include <algorithm>
#include <vector>

class ODKIT_API OdDbLeader : public OdDbEntity {
  KIT_RX_DECLARE(OdDbLeader)
public:
  enum AnnoType { kMText = 0, kFcf = 1, kBlockRef = 2, kNoAnno = 3 };

  int numVertices() const { return int(m_vertices.size()); }
  OdGePoint3d vertexAt(int index) const;
  // Vertices are world points. Appending answers false when the leader
  // holds the greatest number of vertices a file allows already.
  bool appendVertex(const OdGePoint3d& point);
  bool setVertexAt(int index, const OdGePoint3d& point);
  bool removeLastVertex();
  OdGePoint3d firstVertex() const { return vertexAt(0); }
  OdGePoint3d lastVertex() const { return vertexAt(numVertices() - 1); }

  OdGeVector3d normal() const { return m_normal; }
  // The plane's normal and x axis; the plane's origin is not kept.
  void setPlane(const OdGePlane& plane);
  OdGeVector3d horizontalDirection() const { return m_horizontal; }

  bool hasArrowHead() const { return m_arrowHead != 0; }
  void enableArrowHead();
  void disableArrowHead();
  bool isSplined() const { return m_pathType == 1; }
  void setToSplineLeader();
  void setToStraightLeader();
  bool hasHookLine() const { return m_hookLine != 0; }

  OdDbObjectId dimensionStyle() const { return m_styleId; }
  void setDimensionStyle(const OdDbObjectId& styleId);
  // The values of the dimension style in effect (the drawing's when the
  // style does not open).
  double dimscale() const;
  double dimasz() const;
  double dimgap() const;
  double dimtxt() const;
  OdInt16 dimtad() const;
  OdDbObjectId dimtxsty() const;

  // The annotation: a multi-line text, a feature control frame or a block
  // reference of the same drawing (both in it).
  // Attaching opens the text for write and makes this leader one of its
  // persistent reactors; detaching undoes that. eInvalidInput for an id
  // of another kind, eNoDatabase while the leader is in none.
  OdResult attachAnnotation(const OdDbObjectId& annoId);
  OdResult detachAnnotation();
  OdDbObjectId annotationObjId() const { return m_annotation; }
  AnnoType annoType() const { return AnnoType(m_annoType); }
  double annoHeight() const { return m_annoHeight; }
  double annoWidth() const { return m_annoWidth; }
  OdGeVector3d annotationOffset() const { return m_annoOffset; }
  // Takes the annotation's size and place again: the hook line's side and
  // the offset of the text from the last vertex.
  OdResult evaluateLeader();
  // The annotation, moved, takes the last vertex along by as much as it
  // moved since the leader last saw it (when attached or evaluated, or
  // after the drawing was read where the offset puts it); a change that
  // leaves it in its place moves nothing.
  void modified(const OdDbObject* pObject) override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult subExplode(std::vector<OdDbEntityPtr>& entitySet) const override;
  void subAppendedToDatabase() override;

private:
  std::vector<OdGePoint3d> m_vertices;
  OdGeVector3d m_normal{0, 0, 1}, m_horizontal{1, 0, 0};
  OdGeVector3d m_blockOffset, m_annoOffset;
  OdDbObjectId m_styleId, m_annotation;
  double m_annoHeight = 0, m_annoWidth = 0;
  OdInt16 m_arrowHead = 1, m_pathType = 0, m_annoType = kNoAnno, m_hookDirection = 0, m_hookLine = 0;
  OdInt16 m_blockColor = 0;
  bool m_hasBlockColor = false, m_hasOffsets = false;
  // Where the annotation stood when the leader last saw it.
  OdGePoint3d m_annoPlace;
  bool m_annoPlaceKnown = false;
  // The flags and sizes (71 to 75, 40, 41) a file gave; a new leader
  // writes them all.
  enum { kHas71 = 1, kHas72 = 2, kHas73 = 4, kHas74 = 8, kHas75 = 16, kHas40 = 32, kHas41 = 64, kAll = 127 };
  OdUInt8 m_written = kAll;
};
typedef OdSmartPtr<OdDbLeader> OdDbLeaderPtr;

// Orders a batch of entities to be moved together so that its leaders come
// first: an annotation moved after its leader finds the leader's end where
// it goes already, one moved before would take that end along twice.
template <class Ids> void odDbLeadersFirst(Ids& ids)
{
  std::stable_partition(ids.begin(), ids.end(), [](const OdDbObjectId& id) {
    OdDbObjectPtr object = id.openObject();
    return !object.isNull() && object->isKindOf(OdDbLeader::desc());
  });
}
