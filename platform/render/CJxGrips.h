#pragma once
// The grips of entities: the points a selected entity shows as small
// squares and that can be dragged to change it. Lines have their ends and
// middle, circles their centre and four quadrants, arcs their centre, ends
// and middle, polylines their vertices, points their position. Moving the
// middle of a line or the centre of a circle or arc moves the entity;
// moving a quadrant sets the radius; moving an end or the middle of an arc
// makes the arc through the three points.
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <vector>

class OdDbEntity;

struct CJxGrip {
  OdDbObjectId id;
  int index = -1;
  OdGePoint3d point;
};

// The grip points of the entity in order (none for kinds without grips).
std::vector<OdGePoint3d> JxGripPointsOf(const OdDbEntity& entity);
// Moves the entity's grip (by its index, the entity open for write) to
// the point; false when the entity has no such grip or the move would give
// no sound shape (an arc through points on one line), leaving it as it was.
bool JxMoveGrip(OdDbEntity& entity, int index, const OdGePoint3d& to);
// The grips of the entities, in order.
std::vector<CJxGrip> JxGripsOf(const OdArray<OdDbObjectId>& ids);
