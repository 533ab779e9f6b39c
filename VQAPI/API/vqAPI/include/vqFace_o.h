#pragma once
// vqFace_o: a 3D face of a document (vqFaceType), over the kit's OdDbFace:
// its four corners and the visibility of its four edges, interface number
// n being the kit's index n - 1; the common entity members are the entity
// layer's. Reads see erased faces too; changes are refused on a locked
// layer and for an erased face.
#include "vqEntityImpl.h"
#include <OdDbFace.h>
#include <vqFace_d.h>

class vqFace_o : public vqEntityImpl<vqFace, vqFace_d, OdDbFace>
{
public:
  vqFace_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one of no drawing.
  vqFace_o(vqObject* parent, OdSmartPtr<OdDbFace> const& entity);

  int get_Edge1Visible(bool* visible) override { return get_EdgeVisible(0, visible); }
  int put_Edge1Visible(bool visible) override { return set_EdgeVisible(0, visible); }
  int get_Edge2Visible(bool* visible) override { return get_EdgeVisible(1, visible); }
  int put_Edge2Visible(bool visible) override { return set_EdgeVisible(1, visible); }
  int get_Edge3Visible(bool* visible) override { return get_EdgeVisible(2, visible); }
  int put_Edge3Visible(bool visible) override { return set_EdgeVisible(2, visible); }
  int get_Edge4Visible(bool* visible) override { return get_EdgeVisible(3, visible); }
  int put_Edge4Visible(bool visible) override { return set_EdgeVisible(3, visible); }
  int GetVertex1Coordinate(double* x, double* y, double* z) override { return GetVertexCoordinate(0, x, y, z); }
  int GetVertex2Coordinate(double* x, double* y, double* z) override { return GetVertexCoordinate(1, x, y, z); }
  int GetVertex3Coordinate(double* x, double* y, double* z) override { return GetVertexCoordinate(2, x, y, z); }
  int GetVertex4Coordinate(double* x, double* y, double* z) override { return GetVertexCoordinate(3, x, y, z); }
  int SetVertex1Coordinate(double x, double y, double z) override { return SetVertexCoordinate(0, x, y, z); }
  int SetVertex2Coordinate(double x, double y, double z) override { return SetVertexCoordinate(1, x, y, z); }
  int SetVertex3Coordinate(double x, double y, double z) override { return SetVertexCoordinate(2, x, y, z); }
  int SetVertex4Coordinate(double x, double y, double z) override { return SetVertexCoordinate(3, x, y, z); }

  int get_EdgeVisible(OdUInt16 index, bool* visible);
  int set_EdgeVisible(OdUInt16 index, bool visible);
  // The kit's answer is tested: a corner it does not give is 0.
  int GetVertexCoordinate(OdUInt16 index, double* x, double* y, double* z);
  int SetVertexCoordinate(OdUInt16 index, double x, double y, double z);

private:
  OdDbFacePtr face();
};
