/*
 * Moves the POLYLINE header of a mesh between a DXF filer and fields the mesh itself owns. Reading
 * notes each accepted code in its order; writing hands that list, with a default sequence, to
 * writeFields, whose callback gets a read flag that decides whether default values are written.
 */
#pragma once
// The POLYLINE fields that polyface and polygon meshes share, read and
// written in the order they came.
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include <vector>

// Holds only references, so the mesh's fields must outlive it. The six OdInt16 members bind by
// position in an aggregate initialiser: swapping two would still compile and cross the fields.
struct OdDbMeshHead {
  OdGePoint3d& elevation;
  OdGeVector3d& normal;
  double& thickness;
  double& startWidth;
  double& endWidth;
  OdInt16& flags;
  OdInt16& count71;
  OdInt16& count72;
  OdInt16& density73;
  OdInt16& density74;
  OdInt16& smooth75;
  std::vector<OdInt16>& order;

  // False means the code is not a header field; its value is then neither read nor noted, so the
  // caller can still deal with it.
  bool read(OdDbDxfFiler* pFiler, int code)
  {
    switch (code) {
    case 66: break;   // the reader sees the vertices that follow
    case 10: elevation = pFiler->rdPoint3d(); break;
    case 39: thickness = pFiler->rdDouble(); break;
    case 70: flags = pFiler->rdInt16(); break;
    case 40: startWidth = pFiler->rdDouble(); break;
    case 41: endWidth = pFiler->rdDouble(); break;
    case 71: count71 = pFiler->rdInt16(); break;
    case 72: count72 = pFiler->rdInt16(); break;
    case 73: density73 = pFiler->rdInt16(); break;
    case 74: density74 = pFiler->rdInt16(); break;
    case 75: smooth75 = pFiler->rdInt16(); break;
    case 210: normal = pFiler->rdVector3d(); break;
    default: return false;
    }
    OdDbFiling::noteField(order, code);
    return true;
  }

  // The values for 70, 71 and 72 come from the caller, not from flags, count71 and count72. A
  // thickness of 0 is left out unless read is true, while 66, 10, 70, 71 and 72 have no such test.
  void write(OdDbDxfFiler* pFiler, OdInt16 flags70, OdInt16 v71, OdInt16 v72) const
  {
    OdDbFiling::writeFields(order, {66, 10, 39, 70, 40, 41, 71, 72, 73, 74, 75, 210}, [&](int code, bool read) {
      switch (code) {
      case 66: pFiler->wrInt16(66, 1); break;
      case 10: pFiler->wrPoint3d(10, elevation); break;
      case 39: if (read || thickness != 0) pFiler->wrDouble(39, thickness); break;
      case 70: pFiler->wrInt16(70, flags70); break;
      case 40: if (read || startWidth != 0) pFiler->wrDouble(40, startWidth); break;
      case 41: if (read || endWidth != 0) pFiler->wrDouble(41, endWidth); break;
      case 71: pFiler->wrInt16(71, v71); break;
      case 72: pFiler->wrInt16(72, v72); break;
      case 73: if (read || density73 != 0) pFiler->wrInt16(73, density73); break;
      case 74: if (read || density74 != 0) pFiler->wrInt16(74, density74); break;
      case 75: if (read || smooth75 != 0) pFiler->wrInt16(75, smooth75); break;
      case 210: if (read || !(normal == OdGeVector3d(0, 0, 1))) pFiler->wrVector3d(210, normal); break;
      }
    });
  }
};
