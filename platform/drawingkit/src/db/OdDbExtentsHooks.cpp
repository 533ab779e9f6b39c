// The extents of an entity come from the host when it installed its
// database extension: each kind asks the host's hook of its own kind, with
// the tightest box wanted and the host's cache allowed (not in a pass over
// a whole drawing, see OdDbExtentsPass.h; unbounded lines
// ask for the loose box, which they have none of, so that they count in no
// drawing's extents). Without an extension the kit measures.
#include "CJxDbExtension.h"
#include "OdDbExtentsPass.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbSpline.h"
#include "OdDbXline.h"

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d& extents) const
{
  if (CJxDbExtension* ext = GetJxDbExtension()) {
    extents = OdGeExtents3d();
    return askGeomExtents(ext, extents);
  }
  return subGetGeomExtents(extents);
}

OdResult OdDbEntity::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, true, OdDbExtentsPass::cacheAllowed());
}
OdResult OdDbLine::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents);
}
OdResult OdDbXline::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, false);
}
OdResult OdDbRay::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, false);
}
OdResult OdDbArc::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, true, OdDbExtentsPass::cacheAllowed());
}
OdResult OdDbCircle::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, OdDbExtentsPass::cacheAllowed());
}
OdResult OdDbEllipse::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, true, OdDbExtentsPass::cacheAllowed());
}
OdResult OdDbPolyline::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, OdDbExtentsPass::cacheAllowed());
}
OdResult OdDb2dPolyline::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, OdDbExtentsPass::cacheAllowed());
}
OdResult OdDb3dPolyline::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, OdDbExtentsPass::cacheAllowed());
}
OdResult OdDbSpline::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, true, OdDbExtentsPass::cacheAllowed());
}
OdResult OdDbBlockReference::askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const
{
  return ext->getGeomExtents(this, extents, true, OdDbExtentsPass::cacheAllowed());
}
