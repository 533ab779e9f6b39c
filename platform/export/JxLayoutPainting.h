#pragma once
// What the export of layouts and the plot share: gathering a block's
// entities and drawing them onto a painter through the render library.
#include <OdDbEntity.h>
#include <OdGeExtents3d.h>
#include <QPointF>
#include <QSizeF>
#include <vector>

class OdDbDatabase;
class OdDbObjectId;
class QPainter;

namespace JxLayoutPainting {

// The entities of a block, not erased; with extents, their extents added to
// it (viewports left out of them).
std::vector<OdDbEntityPtr> EntitiesOf(const OdDbObjectId& blockId, OdGeExtents3d* extents);

// Draws the entities (viewports left out) with the view's centre at the
// point, s target units a drawing unit, y up the drawing and down the
// target; size is the whole target's, from its origin (the render library
// leaves out what falls outside it). What was drawn before a kit error stands.
void DrawEntities(OdDbDatabase* db, QPainter& painter, std::vector<OdDbEntityPtr> const& entities,
                  OdGeExtents3d const& view, QPointF const& centre, QSizeF const& size, double s);

} // namespace JxLayoutPainting
