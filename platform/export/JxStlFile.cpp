/*
 * Turns the faces and meshes of model space into triangles and writes them as binary STL.
 * ModelTriangles sends each entity to the function for its kind, and all of these end in
 * addPolygon, which drops repeated corners and pieces without area. Write takes any triangle list,
 * works out the normals from the corner order and hands the device one finished block of bytes.
 */
#include "JxStlFile.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbFace.h>
#include <OdDbFaceRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbPolyFaceMeshVertex.h>
#include <OdDbPolygonMesh.h>
#include <OdDbPolygonMeshVertex.h>
#include <OdGeVector3d.h>
#include <QByteArray>
#include <QIODevice>
#include <cstring>

namespace {

using JxStlFile::Triangle;

// Not of unit length: the length is twice the triangle's area, which addPolygon tests, and the
// direction follows the corner order by the right-hand rule.
OdGeVector3d normalOf(const Triangle& t)
{
  return (t[1] - t[0]).crossProduct(t[2] - t[0]);
}

// One flat piece of three or four corners, split along its first diagonal.
void addPolygon(std::vector<Triangle>& out, const std::vector<OdGePoint3d>& corners)
{
  // Repeated neighbours go first, so a face A, B, C, C becomes A, B, C and gives one triangle.
  std::vector<OdGePoint3d> distinct;
  for (const OdGePoint3d& p : corners)
    if (distinct.empty() || !(p == distinct.back()))
      distinct.push_back(p);
  while (distinct.size() > 1 && distinct.back() == distinct.front())
    distinct.pop_back();
  // A fan from the first corner: A, B, C, D gives ABC and ACD. Fewer than three corners give
  // nothing.
  for (size_t i = 1; i + 1 < distinct.size(); ++i) {
    const Triangle t{distinct[0], distinct[i], distinct[i + 1]};
    // Corners in one line have no normal to write, so such a triangle is left out.
    if (normalOf(t).length() > 1e-12)
      out.push_back(t);
  }
}

void addFace(std::vector<Triangle>& out, const OdDbFace& face)
{
  std::vector<OdGePoint3d> corners(4);
  for (OdUInt16 i = 0; i < 4; ++i)
    face.getVertexAt(i, corners[i]);
  addPolygon(out, corners);
}

// The faces of a polyface mesh name its vertices from 1; a negative number
// only hides the edge that starts there, and 0 ends a face early.
void addPolyFace(std::vector<Triangle>& out, const OdDbPolyFaceMesh& mesh)
{
  // Faces are held back until the vertices have all been read, because their numbers point into
  // the finished list.
  std::vector<OdGePoint3d> vertices;
  std::vector<std::vector<OdInt16>> faces;
  for (OdDbObjectIteratorPtr it = mesh.vertexIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->objectId().openObject();
    OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::cast(object.get());
    OdDbFaceRecordPtr record = OdDbFaceRecord::cast(object.get());
    if (!vertex.isNull()) {
      vertices.push_back(vertex->position());
    } else if (!record.isNull()) {
      std::vector<OdInt16> face;
      for (OdUInt16 i = 0; i < 4; ++i) {
        OdInt16 index = 0;
        if (record->getVertexAt(i, index) != eOk || index == 0)
          break;
        // The numbers 1, -2, 3, 0 are kept as 1, 2, 3.
        face.push_back(OdInt16(index < 0 ? -index : index));
      }
      faces.push_back(face);
    }
  }
  for (const std::vector<OdInt16>& face : faces) {
    std::vector<OdGePoint3d> corners;
    for (OdInt16 index : face)
      if (index >= 1 && index <= OdInt16(vertices.size()))
        corners.push_back(vertices[size_t(index - 1)]);
    // A face with a number outside the vertex list is dropped whole, not drawn with the corners
    // that are left.
    if (corners.size() == face.size())
      addPolygon(out, corners);
  }
}

// A polygon mesh is a grid of M rows of N points (the fitted points only of
// a smoothed one); closed directions join the last row or column to the
// first.
void addPolygonMesh(std::vector<Triangle>& out, const OdDbPolygonMesh& mesh)
{
  std::vector<OdGePoint3d> all, fitted;
  for (OdDbObjectIteratorPtr it = mesh.vertexIterator(); !it->done(); it->step()) {
    OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::cast(it->objectId().openObject().get());
    if (vertex.isNull())
      continue;
    if (vertex->vertexType() != 1)
      all.push_back(vertex->position());
    if (vertex->vertexType() == 2)
      fitted.push_back(vertex->position());
  }
  // One vertex of type 2 is enough to switch to the fitted points and the density counts; type 1
  // vertices are in neither list.
  const bool smoothed = !fitted.empty();
  const std::vector<OdGePoint3d>& points = smoothed ? fitted : all;
  const int m = smoothed ? mesh.mSurfaceDensity() : mesh.mSize();
  const int n = smoothed ? mesh.nSurfaceDensity() : mesh.nSize();
  // The lookup below relies on exactly m times n points; a mesh whose counts disagree is left out.
  if (m < 2 || n < 2 || size_t(m) * size_t(n) != points.size())
    return;
  // An open grid of 4 by 3 points has 3 by 2 cells. Closed in M it has 4 by 2, and row 4 wraps to
  // row 0 through the remainder in the lookup.
  const int rows = mesh.isMClosed() ? m : m - 1;
  const int columns = mesh.isNClosed() ? n : n - 1;
  auto at = [&](int i, int j) { return points[size_t((i % m) * n + (j % n))]; };
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      addPolygon(out, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
}

void putFloat(QByteArray& bytes, double value)
{
  const float f = float(value);
  quint32 bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  // Lowest byte first whatever the machine's own order: 1.0 is written as 00 00 80 3f.
  for (int i = 0; i < 4; ++i)
    bytes.append(char((bits >> (8 * i)) & 0xff));
}

} // namespace

std::vector<Triangle> JxStlFile::ModelTriangles(OdDbDatabase* db)
{
  std::vector<Triangle> out;
  OdDbBlockTableRecordPtr model = db ? OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get())
                                     : OdDbBlockTableRecordPtr();
  if (model.isNull())
    return out;
  // Only entities directly in model space count; the contents of block references are not
  // followed.
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->objectId().openObject();
    OdDbFacePtr face = OdDbFace::cast(object.get());
    OdDbPolyFaceMeshPtr pface = OdDbPolyFaceMesh::cast(object.get());
    OdDbPolygonMeshPtr grid = OdDbPolygonMesh::cast(object.get());
    if (!face.isNull())
      addFace(out, *face);
    else if (!pface.isNull())
      addPolyFace(out, *pface);
    else if (!grid.isNull())
      addPolygonMesh(out, *grid);
  }
  return out;
}

bool JxStlFile::Write(const std::vector<Triangle>& triangles, QIODevice& device)
{
  QByteArray bytes(80, '\0');
  const QByteArray title("Tessarine STL");
  // Replaces as many bytes as the title has, so the header stays 80 bytes long.
  bytes.replace(0, title.size(), title);
  const quint32 count = quint32(triangles.size());
  for (int i = 0; i < 4; ++i)
    bytes.append(char((count >> (8 * i)) & 0xff));
  for (const Triangle& t : triangles) {
    OdGeVector3d normal = normalOf(t);
    normal.normalize();
    putFloat(bytes, normal.x);
    putFloat(bytes, normal.y);
    putFloat(bytes, normal.z);
    for (const OdGePoint3d& p : t) {
      putFloat(bytes, p.x);
      putFloat(bytes, p.y);
      putFloat(bytes, p.z);
    }
    // Two closing bytes make 50 a triangle after the twelve floats, so two triangles give 80 + 4 +
    // 100 = 184 bytes.
    bytes.append(2, '\0');
  }
  // A partial write counts as a failure, as an error does.
  return device.write(bytes) == bytes.size();
}
