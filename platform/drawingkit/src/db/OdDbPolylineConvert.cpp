// Conversions between the light-weight and the old-style 2D polyline, with
// the new form taking the old one's place under its id.
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbPolyline.h"
#include "OdError.h"

// Fills dest, which must be outside any drawing, from this polyline. Both argument checks come
// before the first setter, so a refused call leaves dest as it was. Without transferId the result
// stays outside the drawing and this polyline keeps its id.
OdResult OdDbPolyline::convertTo(OdDb2dPolyline* dest, bool transferId)
{
  if (!dest || dest->database())
    return eInvalidInput;
  if (transferId && !database())
    return eNoDatabase;
  assertReadEnabled();
  dest->setPropertiesFrom(this);
  dest->setNormal(normal());
  dest->setElevation(elevation());
  dest->setThickness(thickness());
  dest->setDefaultStartWidth(getConstantWidth());
  dest->setDefaultEndWidth(getConstantWidth());
  dest->setPolyType(OdDb::k2dSimplePoly);
  if (isClosed())
    dest->makeClosed();
  if (hasPlinegen())
    dest->setLinetypeGenerationOn();
  for (unsigned i = 0; i < numVerts(); ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    OdGePoint2d p;
    getPointAt(i, p);
    double s = 0, e = 0;
    getWidthsAt(i, s, e);
    v->setPropertiesFrom(this);
    v->setPosition(OdGePoint3d(p.x, p.y, elevation()));
    v->setBulge(getBulgeAt(i));
    // A negative width stands for the constant one: with a constant width of 2, widths of -1 and
    // 0.5 are filed as 2 and 0.5.
    v->setStartWidth(s < 0 ? getConstantWidth() : s);
    v->setEndWidth(e < 0 ? getConstantWidth() : e);
    dest->appendVertex(v.get());
  }
  if (!transferId)
    return eOk;
  OdDbDatabase* db = database();
  // The id is read before the swap, because afterwards it has to lead to dest, which the check
  // below confirms.
  const OdDbObjectId id = objectId();
  db->impl()->swapObject(this, dest);
  // The vertices waited for their polyline to be in the drawing.
  OdDbObjectPtr reopened = id.openObject(OdDb::kForWrite);
  if (reopened.get() != dest)
    return eInvalidInput;
  dest->subAppendedToDatabase();
  return eOk;
}

OdResult OdDbPolyline::convertFrom(OdDbEntity*& source, bool transferId)
{
  OdDb2dPolyline* old = OdDb2dPolyline::cast(source).get();
  // Curve-fitted and spline-fitted polylines are refused; only a simple one is converted.
  if (!old || database() || old->polyType() != OdDb::k2dSimplePoly)
    return eInvalidInput;
  if (transferId && !old->database())
    return eNoDatabase;
  setPropertiesFrom(old);
  setNormal(old->normal());
  setElevation(old->elevation());
  setThickness(old->thickness());
  // Default widths of 3 and 3 give a constant width of 3, while 1 and 3 give 0. Each vertex brings
  // its own widths in either case.
  const bool constant = old->defaultStartWidth() == old->defaultEndWidth();
  setConstantWidth(constant ? old->defaultStartWidth() : 0.0);
  setPlinegen(old->isLinetypeGenerationOn());
  unsigned n = 0;
  for (OdDbObjectIteratorPtr it = old->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity().get());
    if (v.isNull())
      continue;
    const OdGePoint3d p = v->position();
    // n advances only for entries that are 2D vertices, so a skipped entry leaves no gap in the
    // indices.
    addVertexAt(n++, OdGePoint2d(p.x, p.y), v->bulge(), v->startWidth(), v->endWidth());
  }
  setClosed(old->isClosed());
  if (!transferId)
    return eOk;
  // The old vertices are erased while their polyline still holds its place in the drawing; the
  // swap comes last.
  old->sequence().eraseAll(true);
  old->database()->impl()->swapObject(old, this);
  return eOk;
}

void OdDb2dPolyline::convertToPolyType(OdDb::Poly2dType type)
{
  assertWriteEnabled();
  // A type that is neither simple, curve-fitted nor one of the two splines reaches splineFit,
  // which throws eInvalidInput.
  switch (type) {
  case OdDb::k2dSimplePoly:
    straighten();
    setPolyType(OdDb::k2dSimplePoly);
    break;
  case OdDb::k2dFitCurvePoly: curveFit(); break;
  default: splineFit(type, 0); break;
  }
}
