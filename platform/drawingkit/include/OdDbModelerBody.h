#pragma once
// The kit's reader of modeller text (the SAT text of solids and regions,
// versions 400 to 7000): the bodies with their lumps, shells, faces, loops,
// coedges, edges, vertices and points, on planes, cones (cylinders among
// them), spheres and tori, bounded by straight and elliptical curves, with
// the body's transform. tessellate() covers every face with triangles
// within the given chord deviation, the triangles of neighbouring faces
// meeting at the same points along their common edges, each triangle facing
// out of the body. A body the reader cannot take whole (a spline face, a
// record it cannot read, a pointer to nothing) is refused with a message
// that says why: there is never a part of a body.
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"
#include "OdResult.h"
#include "OdTypes.h"
#include <memory>
#include <string>
#include <vector>

class ODKIT_API OdDbModelerBody {
public:
  struct Triangle {
    OdGePoint3d points[3]; // counter-clockwise seen from outside
    OdGeVector3d normal;   // the unit normal, outwards
  };

  OdDbModelerBody();
  ~OdDbModelerBody();
  OdDbModelerBody(const OdDbModelerBody&) = delete;
  OdDbModelerBody& operator=(const OdDbModelerBody&) = delete;

  // Reads the lines (without the files' character transform). eOk, or
  // eInvalidInput for text that is no body the reader knows (message()
  // says what), eNotImplementedYet for a face of a kind it does not
  // triangulate (a spline face).
  OdResult read(const std::vector<std::string>& lines);
  // The triangles of every face; deviation is the largest distance of a
  // triangle from the face it stands for. eInvalidInput with a message for
  // a deviation that is not positive, for faces whose triangles do not
  // close around the body, or for more triangles than the kit makes.
  OdResult tessellate(double deviation, std::vector<Triangle>& triangles) const;
  const std::string& message() const;

  // The header's version, the millimetres of one unit, the faces read, and
  // the diagonal of the box of the body's vertices (0 before a read).
  int version() const;
  double unitsInMillimetres() const;
  size_t faceCount() const;
  double size() const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
