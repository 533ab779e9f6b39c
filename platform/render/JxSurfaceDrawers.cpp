/*
 * Draws multilines and traces as polylines and polygons through the graphics builder; the
 * static_casts rely on the table passing each function only entities of the class it is registered
 * under.
 */
#include "JxSurfaceDrawers.h"
#include "CJxEntityDrawTable.h"
#include "CJxGraphicsBuilder.h"
#include <OdDbMline.h>
#include <OdDbMlineStyle.h>
#include <OdDbTrace.h>
#include <OdGeMatrix3d.h>

namespace {

void drawMline(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbMline& m = static_cast<const OdDbMline&>(e);
  if (m.numVertices() < 2)
    return;
  const int elements = int(m.vertices().front().lineParams.size());
  for (int k = 0; k < elements; ++k)
    b.Polyline(m.elementPoints(k), false);
  // A cap joins the ends of two different elements, and a closed multiline has no ends.
  if (elements < 2 || m.closedMline())
    return;
  // The style's flags: 16 a line across the start, 256 one across the end.
  OdInt16 flags = 16 | 256;
  // If the style can't be opened, both bits stay set and only the multiline's own suppress flags
  // can drop a cap.
  if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(m.style().openObject().get()))
    flags = style->flags();
  const std::vector<OdGePoint3d> first = m.elementPoints(0), last = m.elementPoints(elements - 1);
  if ((flags & 16) && !m.supressStartCaps())
    b.Polyline({first.front(), last.front()}, false);
  if ((flags & 256) && !m.supressEndCaps())
    b.Polyline({first.back(), last.back()}, false);
}

void drawTrace(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbTrace& t = static_cast<const OdDbTrace&>(e);
  OdGePoint3d p[4];
  for (OdUInt16 i = 0; i < 4; ++i)
    t.getPointAt(i, p[i]);
  // Corners 2 and 3 lie opposite 0 and 1 in the same order, so going round takes 0, 1, 3, 2; plain
  // order would cross itself like a bow tie.
  std::vector<OdGePoint3d> outline = {p[0], p[1], p[3], p[2]};
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(t.normal());
  for (OdGePoint3d& q : outline)
    q = toWorld * q;
  if (b.FillMode())
    b.Polygon(outline);
  else
    b.Polyline(outline, true);
}

} // namespace

void JxRegisterSurfaceDrawers(CJxEntityDrawTable& table)
{
  table.Register(OdDbMline::desc(), drawMline);
  table.Register(OdDbTrace::desc(), drawTrace);
}
