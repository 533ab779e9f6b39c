#pragma once
// Object snaps on the drawing's own geometry: the pieces of an entity as
// the snaps see them (lines, circular arcs, and runs of points for
// ellipses and splines, placed through the block instances that hold
// them), the points each snap mode takes from them, the intersections of
// two pieces (in space, apparent in the plane of the view, or of their
// extensions), and the search of the running modes at a pick: the
// entities that meet the aperture (the hit test of the selection sets)
// give their points, and the one nearest the pick in the view wins.
#include "CJxOsnapPoint.h"
#include <OdDbObjectId.h>
#include <OdGeMatrix3d.h>
#include <vector>

class OdDbDatabase;
class OdDbEntity;
class CJxScene;
class CJxView;

class CJxObjectSnap {
public:
  // One smooth piece of an entity, in world coordinates.
  struct Curve {
    enum Kind { kLine, kArc, kRun };
    Kind kind = kLine;
    // kLine: from a to b; an open end runs on for ever (rays, infinite lines).
    OdGePoint3d a, b;
    bool openStart = false, openEnd = false;
    // kArc: centre, radius, the plane's axes (x towards angle 0, y = normal
    // x x) and the angles from start over the sweep (above 0, 2 pi a circle).
    OdGePoint3d center;
    OdGeVector3d normal{0, 0, 1}, x{1, 0, 0}, y{0, 1, 0};
    double radius = 0, start = 0, sweep = 0;
    // kRun: points along an ellipse or a spline, closed or not.
    std::vector<OdGePoint3d> run;
    bool closed = false;

    bool IsFull() const;
    OdGePoint3d PointAtAngle(double angle) const;
    // Whether an angle lies on the arc (a little slack at the ends).
    bool OnArc(double angle) const;
    OdGePoint3d StartPoint() const;
    OdGePoint3d EndPoint() const;
    bool HasEnds() const;
  };
  // What the snaps take from one entity (or an entity inside block
  // instances): its pieces and its special points.
  struct Entity {
    OdDbFullSubentPath path;
    std::vector<Curve> curves;
    std::vector<OdGePoint3d> ends, mids, centers, nodes, quadrants, inserts;
    // Whether the entity is a curve (a line, an arc, a polyline...).
    bool isCurve = false;
  };

  // The entities the entity gives through the transform: one, or for a
  // block instance those of its block and itself (its insertion point).
  static void Collect(const OdDbEntity* entity, const OdGeMatrix3d& transform, const OdDbFullSubentPath& path,
                      std::vector<Entity>& out);
  // The entity at the end of the path, placed through the instances before
  // it; false when the path is empty or names nothing.
  static bool CollectPath(const OdDbFullSubentPath& path, Entity& out);

  // The points where two pieces meet. extend: lines taken as infinite and
  // arcs as their circles; apparent: where they cross as the view shows
  // them, lying in the plane through the origin at right angles to the
  // view's direction; otherwise where they meet in space.
  static void Intersect(const Curve& c1, const Curve& c2, bool extend, bool apparent, const OdGeMatrix3d& worldToEye,
                        std::vector<OdGePoint3d>& out);
  // The point of the piece nearest the point; with extend, of its extension.
  static OdGePoint3d Closest(const Curve& curve, const OdGePoint3d& point, bool extend = false);
  // The piece of the entity nearest the point (the segment of a polyline
  // under it); null for an entity without pieces.
  static const Curve* PieceAt(const Entity& entity, const OdGePoint3d& point);
  // As the view shows them: the point of the piece that lies nearest the
  // point on the screen (a curve off the view's plane is measured where it
  // is drawn, not in space), and the piece of the entity drawn nearest it.
  static OdGePoint3d Closest(const Curve& curve, const OdGePoint3d& point, const OdGeMatrix3d& worldToEye,
                             bool extend = false);
  static const Curve* PieceAt(const Entity& entity, const OdGePoint3d& point, const OdGeMatrix3d& worldToEye);

  struct Query {
    OdDbDatabase* database = nullptr;
    OdGePoint3d pick;
    // Half the side of the target box, in drawing units.
    double aperture = 1;
    OdGeMatrix3d worldToEye;
    // The point perpendicular and tangent snaps start from, or null.
    const OdGePoint3d* base = nullptr;
    // The graphics of the space worked in kept by a view, or null (made
    // anew).
    CJxScene* scene = nullptr;
  };
  // The entities of the space worked in (the drawing's current space) that
  // meet the aperture.
  static std::vector<OdDbObjectId> Candidates(OdDbDatabase* database, const OdGePoint3d& pick, double aperture,
                                              CJxScene* scene = nullptr);
  // The snap of the modes (OSMODE bits) nearest the pick among the
  // entities that meet the aperture; a nearest point, which lies under
  // the pick on every curve, yields to a point of another mode inside the
  // target box. False when there is none.
  static bool Find(const Query& query, OdInt16 osmode, CJxOsnapPointImpl& result);
  // The entities of the drawing that meet the aperture, as the snaps see them.
  static std::vector<Entity> EntitiesAt(OdDbDatabase* database, const OdGePoint3d& pick, double aperture,
                                        CJxScene* scene = nullptr);
  // The distance in the plane of the view.
  static double ViewDistance(const OdGeMatrix3d& worldToEye, const OdGePoint3d& a, const OdGePoint3d& b);
};
