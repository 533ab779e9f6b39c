// The sketch manager's faces, solids, traces, polygon and poly-face
// meshes, rich lines and shapes. Each builds its whole entity before the
// creation pipeline appends it, so a refused or failed insert leaves the
// drawing as it was.
#include "vqSketchManager_o.h"
#include "vqSketchManager_oMake.h"
#include "vqFace_o.h"
#include "vqPolyFaceMesh_o.h"
#include "vqPolygonMesh_o.h"
#include "vqRichLine_o.h"
#include "vqShape_o.h"
#include "vqSolid_o.h"
#include "vqTrace_o.h"
#include "vqUtility.h"
#include <CJxVQAPIManager.h>
#include <NimbrelAssert.h>
#include <OdDbDictionary.h>
#include <OdDbFace.h>
#include <OdDbFaceRecord.h>
#include <OdDbMline.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbPolyFaceMeshVertex.h>
#include <OdDbPolygonMesh.h>
#include <OdDbPolygonMeshVertex.h>
#include <OdDbShape.h>
#include <OdDbSolid.h>
#include <OdDbTrace.h>
#include <OdError.h>
#include <cstdlib>

namespace {

// The largest vertex number a face record holds (16-bit signed).
const long kMaxMeshVertex = 32767;

// Reads the k-th point of a flat list of x, y, z values; k = 2 takes entries 6, 7 and 8. It does
// not test the range, so callers check the size of the list first.
OdGePoint3d pointAt(QList<double> const& c, int k)
{
  return OdGePoint3d(c[3 * k], c[3 * k + 1], c[3 * k + 2]);
}

// Faces, solids and traces take exactly four corners.
template <class K, class T, class Out, class Set>
int insertCorners(vqSketchManager_o& manager, QList<double> const& coordinates, wchar_t const* label, Out** out,
                  Set set)
{
  // Without a place for the result nothing is done. Otherwise the result is cleared first, so that
  // every failure after this leaves the caller with null.
  if (!out)
    return 0;
  *out = nullptr;
  // Four corners of three coordinates each; a longer list is refused just like a shorter one.
  if (coordinates.size() != 12)
    return 0;
  OdDbBlockTableRecordPtr space = manager.GetBlockTableRecord();
  // The database is asked for only when there is a space to insert into, so the one test below
  // covers both.
  CJxDatabase* db = space.isNull() ? nullptr : manager.GetDatabase();
  if (!db)
    return 0;
  try {
    // The entity belongs to this smart pointer alone until createVqObject. A corner the kit
    // refuses, or an exception, therefore drops it without touching the drawing.
    OdSmartPtr<K> entity = K::createObject();
    entity->setDatabaseDefaults(db, true);
    for (int k = 0; k < 4; ++k)
      if (set(*entity, k, pointAt(coordinates, k)) != eOk)
        return 0;
    *out = manager.createVqObject<T>(entity, CJxString(label), nullptr, space.get());
    return *out ? 1 : 0;
  } catch (const OdError&) {
    *out = nullptr;
    return 0;
  }
}

} // namespace

int vqSketchManager_o::InsertFace(QList<double> const& coordinates, bool edge1Visible, bool edge2Visible,
                                  bool edge3Visible, bool edge4Visible, vqFace** face)
{
  // Indexed like the corners: flag k belongs to the edge that runs from corner k to the next one,
  // and the last edge closes the face.
  const bool visible[4] = {edge1Visible, edge2Visible, edge3Visible, edge4Visible};
  return insertCorners<OdDbFace, vqFace_o>(*this, coordinates, L"InsertFace", face,
                                            [&](OdDbFace& f, int k, OdGePoint3d const& p) {
                                              // The result is kept while the edge is set, since
                                              // insertCorners needs it to decide whether to go on.
                                              const OdResult r = f.setVertexAt(OdUInt16(k), p);
                                              if (visible[k])
                                                f.makeEdgeVisibleAt(OdUInt16(k));
                                              else
                                                f.makeEdgeInvisibleAt(OdUInt16(k));
                                              return r;
                                            });
}

// The corners are passed on in the caller's order. The kit fills a solid across its corners as 0,
// 1, 3, 2, so four points listed around a rectangle give a bow tie, not a filled rectangle.
int vqSketchManager_o::InsertSolid(QList<double> const& coordinates, vqSolid** solid)
{
  return insertCorners<OdDbSolid, vqSolid_o>(*this, coordinates, L"InsertSolid", solid,
                                              [](OdDbSolid& s, int k, OdGePoint3d const& p) {
                                                return s.setPointAt(OdUInt16(k), p);
                                              });
}

int vqSketchManager_o::InsertTrace(QList<double> const& coordinates, vqTrace** trace)
{
  return insertCorners<OdDbTrace, vqTrace_o>(*this, coordinates, L"InsertTrace", trace,
                                              [](OdDbTrace& t, int k, OdGePoint3d const& p) {
                                                return t.setPointAt(OdUInt16(k), p);
                                              });
}

int vqSketchManager_o::InsertPolygonMesh(long mCount, long nCount, QList<double> const& coordinates,
                                         vqPolygonMesh** mesh)
{
  OdDbBlockTableRecordPtr space;
  CJxDatabase* db = nullptr;
  // Fills space and db for the code below, which uses both without another test.
  if (!begin(mesh, space, db))
    return 0;
  // Each count is a 16-bit size of the kit's; the product is checked in
  // wide arithmetic before it is compared.
  if (mCount < 1 || nCount < 1 || mCount > kMaxMeshVertex || nCount > kMaxMeshVertex || coordinates.isEmpty() ||
      static_cast<long long>(mCount) * nCount * 3 != coordinates.size())
    return 0;
  try {
    OdDbPolygonMeshPtr entity = OdDbPolygonMesh::createObject();
    entity->setDatabaseDefaults(db, true);
    // The narrowing to 16 bits loses nothing, because both counts were held to kMaxMeshVertex
    // above.
    entity->setMSize(OdInt16(mCount));
    entity->setNSize(OdInt16(nCount));
    // The position in the mesh follows from the order of appending, with the n direction running
    // fastest. In a mesh of 3 by 4 the vertex i = 2, j = 1 is number 2 * 4 + 1 = 9 and reads
    // coordinates 27 to 29.
    for (long i = 0; i < mCount; ++i)
      for (long j = 0; j < nCount; ++j) {
        OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
        vertex->setDatabaseDefaults(db, true);
        vertex->setPosition(pointAt(coordinates, int(i * nCount + j)));
        entity->appendVertex(vertex.get());
      }
    *mesh = createVqObject<vqPolygonMesh_o>(entity, CJxString(L"InsertPolygonMesh"), nullptr, space.get());
    return *mesh ? 1 : 0;
  } catch (const OdError&) {
    *mesh = nullptr;
    return 0;
  }
}

// Checks the whole input and then turns each face into records of four vertex numbers. No record
// is made before all checks have passed, so a false answer leaves the list empty.
bool vqSketchManager_o::polyFaceRecords(long verticesCount, QList<long> const& faceCounts,
                                        QList<long> const& faceEntries, std::vector<std::array<short, 4>>& records)
{
  records.clear();
  if (verticesCount < 1 || verticesCount > kMaxMeshVertex)
    return false;
  // Summed in wide arithmetic, so large counts cannot wrap round to the size of the entry list.
  long long total = 0;
  for (long n : faceCounts) {
    if (n < 1)
      return false;
    total += n;
  }
  // The counts must use up the entries exactly. The slicing below relies on this and does not test
  // for a short slice.
  if (total != faceEntries.size())
    return false;
  // Vertex numbers start at 1 and the sign carries visibility: a negative number hides the edge
  // that starts at that vertex. Zero is refused, as in a record it marks an unused place.
  for (long w : faceEntries)
    if (w == 0 || std::labs(w) > verticesCount)
      return false;
  // Forces the negative sign whatever sign the caller gave, so a diagonal stays hidden even when
  // its vertex number came in as negative.
  auto hidden = [](long w) { return short(-std::labs(w)); };
  int at = 0;
  for (long n : faceCounts) {
    const QList<long> w = faceEntries.mid(at, int(n));
    at += int(n);
    if (n <= 4) {
      // A face of up to four vertices fits one record with the caller's signs unchanged. Places
      // left over stay zero: the triangle 5, 6, 7 becomes 5, 6, 7, 0.
      std::array<short, 4> r{{0, 0, 0, 0}};
      for (int k = 0; k < n; ++k)
        r[size_t(k)] = short(w[k]);
      records.push_back(r);
      continue;
    }
    // A fan of quadrilaterals and a last triangle from the face's first
    // vertex, each record after the first starting where the one before
    // ended: the face's own edges keep the caller's visibility, the
    // diagonals inside it are hidden.
    records.push_back({{short(w[0]), short(w[1]), short(w[2]), hidden(w[3])}});
    // i is the position of the last vertex used so far, where the next record starts. With the
    // vertices 1 to 6, the first record is 1, 2, 3, -4 and the loop adds 4, 5, 6, -1. With 1 to 7
    // it adds 4, 5, -6, -1 and then the triangle 6, 7, -1, 0.
    int i = 3;
    while (i < n - 1) {
      if (n - 1 - i >= 2) {
        // When the quadrilateral reaches the face's last vertex, the edge from there back to the
        // first vertex is the face's own and keeps its sign. Otherwise that edge is a diagonal and
        // is hidden.
        const bool last = i + 2 == n - 1;
        records.push_back({{short(w[i]), short(w[i + 1]), last ? short(w[i + 2]) : hidden(w[i + 2]), hidden(w[0])}});
        i += 2;
      } else {
        // One vertex is left. The edge from it to the first vertex closes the face and keeps its
        // sign, while the one from the first vertex back to w[i] is a diagonal.
        records.push_back({{short(w[i]), short(w[i + 1]), hidden(w[0]), 0}});
        i += 1;
      }
    }
  }
  return true;
}

int vqSketchManager_o::InsertPolyFaceMesh(long verticesCount, QList<double> const& coordinates,
                                          QList<long> const& faceCounts, QList<long> const& faceEntries,
                                          vqPolyFaceMesh** mesh)
{
  if (!mesh)
    return 0;
  *mesh = nullptr;
  // The records are worked out before the space is opened, so bad face lists are refused early.
  // The coordinate list may be longer than the vertices need; the rest is not read.
  std::vector<std::array<short, 4>> records;
  if (verticesCount < 1 || coordinates.size() < static_cast<long long>(verticesCount) * 3 ||
      !polyFaceRecords(verticesCount, faceCounts, faceEntries, records))
    return 0;
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (space.isNull())
    return 0;
  OdDbDatabase* db = space->database();
  if (!db)
    return 0;
  try {
    // The whole mesh is made first and appended with its vertices and
    // faces: a kit error on the way leaves nothing behind.
    OdDbPolyFaceMeshPtr entity = OdDbPolyFaceMesh::createObject();
    entity->setDatabaseDefaults(db, false);
    // Vertices are appended in the caller's order, since the face records refer to them by their
    // number in that order.
    for (long k = 0; k < verticesCount; ++k) {
      OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
      entity->appendVertex(vertex.get());
      vertex->setPosition(pointAt(coordinates, int(k)));
    }
    for (std::array<short, 4> const& r : records) {
      OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
      // The signs and zeros of the record are handed on as they are, so hidden edges and unused
      // places reach the kit with the vertex numbers.
      for (OdUInt16 k = 0; k < 4; ++k)
        face->setVertexAt(k, r[k]);
      entity->appendFaceRecord(face.get());
    }
    *mesh = createVqObject<vqPolyFaceMesh_o>(entity, CJxString(L"InsertPolyFaceMesh"), nullptr, space.get());
    return *mesh ? 1 : 0;
  } catch (const OdError&) {
    *mesh = nullptr;
    return 0;
  }
}

int vqSketchManager_o::InsertRichLine(QList<double> const& coordinates, vqRichLineJustification_e justification,
                                      double scale, QString const& styleName, bool closed, vqRichLine** richLine)
{
  OdDbBlockTableRecordPtr space;
  CJxDatabase* db = nullptr;
  if (!begin(richLine, space, db))
    return 0;
  // The list must hold whole points and at least one of them.
  if (coordinates.isEmpty() || coordinates.size() % 3 != 0)
    return 0;
  try {
    OdDbMlinePtr entity = OdDbMline::createObject();
    entity->setDatabaseDefaults(db, true);
    // The flag has the dictionary made when the drawing has none, so the search for the style has
    // something to look in.
    const OdDbObjectId dictionaryId = db->getMLStyleDictionaryId(true);
    OdDbDictionaryPtr styles = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead).get());
    if (styles.isNull())
      return 0;
    // A multiline without a style cannot be drawn, here or by any other
    // program that reads the drawing: a style the drawing lacks refuses it.
    const OdDbObjectId style = styles->getAt(vqUtility::ConvertQStringToOdString(styleName));
    styles.release();
    // An erased style counts as missing. The entity is not yet in the drawing here, so it is
    // simply dropped.
    if (style.isNull() || style.isErased())
      return 0;
    entity->setStyle(style);
    entity->setScale(scale);
    // The justification comes as a number from 1 to 3. Any other value is reported through the
    // assertion and sets no justification, so the entity keeps the one it was created with.
    switch (int(justification)) {
    case 1: entity->setJustification(Mline::kTop); break;
    case 2: entity->setJustification(Mline::kZero); break;
    case 3: entity->setJustification(Mline::kBottom); break;
    default: NimbrelAssertFuncW(L"NULL", L"" __FILE__, __LINE__); break;
    }
    // One call for each point: nine coordinates append three points.
    for (int k = 0; k < coordinates.size() / 3; ++k)
      entity->appendSeg(pointAt(coordinates, k));
    entity->setClosedMline(closed);
    *richLine = createVqObject<vqRichLine_o>(entity, CJxString(L"InsertRichLine"), nullptr, space.get());
    return *richLine ? 1 : 0;
  } catch (const OdError&) {
    *richLine = nullptr;
    return 0;
  }
}

int vqSketchManager_o::InsertShape(QString const& name, double positionX, double positionY, double positionZ,
                                   double height, double rotation, vqShape** shape)
{
  OdDbBlockTableRecordPtr space;
  CJxDatabase* db = nullptr;
  if (!begin(shape, space, db))
    return 0;
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  OdDbObjectId styleId;
  unsigned short number = 0;
  // A shape is drawn from its style and its number within that style, so both must be found by
  // name. An unknown name ends the call before any entity is made.
  if (!helper || !helper->GetShapeDefinition(CJxString(name), OdSmartPtr<CJxDatabase>(db), &styleId, &number))
    return 0;
  try {
    OdDbShapePtr entity = OdDbShape::createObject();
    entity->setDatabaseDefaults(db, true);
    // The thickness comes from the drawing, as the caller has no parameter for it.
    entity->setThickness(thicknessOf(db));
    entity->setStyleId(styleId);
    entity->setShapeNumber(OdInt16(number));
    entity->setName(vqUtility::ConvertQStringToOdString(name));
    entity->setPosition(OdGePoint3d(positionX, positionY, positionZ));
    entity->setSize(height);
    // Handed to the kit unconverted, so the caller gives the angle in radians.
    entity->setRotation(rotation);
    *shape = createVqObject<vqShape_o>(entity, CJxString(L"InsertShape"), nullptr, space.get());
    return *shape ? 1 : 0;
  } catch (const OdError&) {
    *shape = nullptr;
    return 0;
  }
}
