/*
 * Turns a raster image into separate line entities, one for each pair of neighbouring vertices in
 * its frame.
 */
#include "CJxRasterImageExplodeOverrule.h"
#include <OdDbLine.h>
#include <OdDbRasterImage.h>

bool CJxRasterImageExplodeOverrule::isApplicable(const OdRxObject* pOverruledSubject) const
{
  return pOverruledSubject && pOverruledSubject->isKindOf(OdDbRasterImage::desc());
}

OdResult CJxRasterImageExplodeOverrule::explode(const OdDbEntity* pSubject, std::vector<OdDbEntityPtr>& entitySet)
{
  const OdDbRasterImage* image = dynamic_cast<const OdDbRasterImage*>(pSubject);
  if (!image)
    return eNotApplicable;
  std::vector<OdGePoint3d> vertices;
  image->getVertices(vertices);
  if (vertices.size() < 2)
    return eNotApplicable;
  // Starting at 1 pairs each vertex with the one before it, so five vertices give four lines.
  // Nothing joins the last vertex back to the first.
  for (size_t i = 1; i < vertices.size(); ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(vertices[i - 1]);
    line->setEndPoint(vertices[i]);
    entitySet.push_back(line);
  }
  return eOk;
}
