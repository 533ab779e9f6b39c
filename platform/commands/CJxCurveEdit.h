#pragma once
// The plane geometry of the editing commands FILLET, CHAMFER, TRIM, EXTEND
// and STRETCH: curves of the drawing's XY plane taken apart into straight
// and circular pieces, their intersections, and the edits themselves on
// lines, arcs, circles and light-weight polylines. Every edit answers
// whether it could be made and, when not, leaves the entities as they were
// (the caller then says why with the answer's message).
#include <OdDbEntity.h>
#include <OdGePoint3d.h>
#include <string>
#include <vector>

namespace JxCurveEdit {

struct Vec2 {
  double x = 0, y = 0;
  Vec2() = default;
  Vec2(double ax, double ay) : x(ax), y(ay) {}
  Vec2 operator+(Vec2 const& o) const { return Vec2(x + o.x, y + o.y); }
  Vec2 operator-(Vec2 const& o) const { return Vec2(x - o.x, y - o.y); }
  Vec2 operator*(double s) const { return Vec2(x * s, y * s); }
  double dot(Vec2 const& o) const { return x * o.x + y * o.y; }
  double cross(Vec2 const& o) const { return x * o.y - y * o.x; }
  double length() const;
};

// A straight piece from a to b, or a circular one about c of radius r from
// the angle start by sweep (counterclockwise when positive; a whole circle
// is a sweep of 2 pi). Its parameter runs from 0 to 1.
struct Piece {
  bool arc = false;
  Vec2 a, b;
  Vec2 c;
  double r = 0, start = 0, sweep = 0;
  Vec2 at(double t) const;
  // The parameter of a point on the piece's line or circle: along the line,
  // or the counterclockwise (clockwise for a negative sweep) turn from the
  // start over the sweep, in [0, 2 pi / |sweep|).
  double paramOf(Vec2 const& p) const;
  // The direction of travel at the parameter.
  Vec2 tangent(double t) const;
};

// The pieces of a line, arc, circle or light-weight polyline of the XY
// plane (normal +Z); false for another entity. A polyline's piece i is its
// segment i.
bool PiecesOf(OdDbEntity const* entity, std::vector<Piece>& pieces);

// The parameters on p of the points where p meets q; with unboundedP, p
// counts as its whole line or circle; q is always bounded.
void Intersections(Piece const& p, Piece const& q, bool unboundedP, std::vector<double>& params);

// The points of the piece's straight or circular path nearest the point.
Vec2 Project(Piece const& p, Vec2 const& point);
double Distance(OdDbEntity const* entity, OdGePoint3d const& point);

// The entity of the space nearest the point within the aperture among the
// kinds the edits take; null when none.
OdDbObjectId PickCurve(OdDbDatabase* db, OdDbObjectId const& space, OdGePoint3d const& point, double aperture,
                       std::vector<OdDbObjectId> const& skip = {});

// Results of the edits: what changed lands in the drawing; why not in
// message.
struct Outcome {
  bool done = false;
  std::string message;
  std::vector<OdDbEntityPtr> created; // new entities for the caller to append
};

// FILLET of two entities picked at p1 and p2 with the radius: lines, arcs
// and circles (a circle keeps its shape), or two straight segments of one
// light-weight polyline that meet. The entities are open for write.
Outcome Fillet(OdDbEntity* first, OdGePoint3d const& p1, OdDbEntity* second, OdGePoint3d const& p2, double radius);
// CHAMFER of two lines (or segments of one polyline) at the two distances.
Outcome Chamfer(OdDbEntity* first, OdGePoint3d const& p1, OdDbEntity* second, OdGePoint3d const& p2,
                double distanceA, double distanceB);
// Every corner of a light-weight polyline between two straight segments
// long enough: count tells how many were rounded or cut.
Outcome FilletPolyline(OdDbEntity* polyline, double radius, int& count);
Outcome ChamferPolyline(OdDbEntity* polyline, double distanceA, double distanceB, int& count);
// TRIM of the target at the pick against the edges: the piece between the
// cuts around the pick goes; a target cut on both sides of it becomes two
// (the second in created). erase tells the caller the whole entity went.
Outcome Trim(OdDbEntity* target, OdGePoint3d const& pick, std::vector<OdDbEntity const*> const& edges);
// EXTEND of the target's end nearest the pick to the nearest boundary.
Outcome Extend(OdDbEntity* target, OdGePoint3d const& pick, std::vector<OdDbEntity const*> const& boundaries);

// STRETCH: whether the point lies in the polygon, and the stretch of one
// entity: its defining points inside the polygon move by the displacement
// (all of them: the entity moves). False when none lies inside.
bool InsidePolygon(std::vector<Vec2> const& polygon, Vec2 const& point);
bool Stretch(OdDbEntity* entity, std::vector<Vec2> const& polygon, OdGeVector3d const& displacement);

} // namespace JxCurveEdit
