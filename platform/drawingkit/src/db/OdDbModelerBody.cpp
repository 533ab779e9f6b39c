/*
 * Reads a body from the records of its text and cuts its faces into triangles within a given
 * deviation. read follows the pointers from body to lump, shell, face, loop, coedge and edge, and
 * keeps what it meets in Impl, in maps keyed by record number. tessellate then needs that state:
 * it makes the points of an edge once for the faces that share it, lays each face's loops out in
 * the parameters of its surface, joins the holes, cuts ears and, on curved surfaces, refines the
 * result. Last it moves the points into place and turns the triangles outwards. A failure in
 * either leaves its reason in the message.
 */
#include "OdDbModelerBody.h"
#include "OdDbModelerText.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

const double kPi = 3.14159265358979323846;
const double k2Pi = 2 * kPi;
// More triangles than this is a deviation too fine for the body's size.
const size_t kMaxTriangles = 10000000;

// The unit vector along a, or a itself when it has no length (the kit's
// normal() leaves a vector within its tolerance as it is, and a body may
// be that small).
OdGeVector3d unit(const OdGeVector3d& a)
{
  const double l = a.length();
  return l > 0 ? a * (1 / l) : a;
}
// A unit vector square to n: the axis of a plane or sphere that gives none
// (perpVector's arbitrary-axis rule would turn the faces' parameters, and
// so their triangles, another way).
OdGeVector3d perpendicular(const OdGeVector3d& n)
{
  // The axis taken is far from parallel to a unit n: with |n.x| below 0.6 the product with the x
  // axis is at least 0.8 long, otherwise |n.y| is at most 0.8 and the product with the y axis at
  // least 0.6. Neither can vanish before it is scaled.
  const OdGeVector3d a = std::fabs(n.x) < 0.6 ? OdGeVector3d(1, 0, 0) : OdGeVector3d(0, 1, 0);
  return unit(n.crossProduct(a));
}
// The point of the sum of points' coordinates scaled (their mean).
OdGePoint3d mean(const OdGeVector3d& sum, double scale)
{
  return OdGePoint3d(sum.x * scale, sum.y * scale, sum.z * scale);
}

// On a plane both are lengths. Elsewhere u is the angle round Z, while v is the length along the
// axis for a cone, the latitude for a sphere and the angle round the tube for a torus.
struct UV {
  double u = 0, v = 0;
};

// --- the records

using OdDbModelerText::Record;
using OdDbModelerText::Token;

bool endsWith(const std::string& s, const std::string& tail)
{
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The record names a kind of entity itself or one derived from it ("tedge-edge").
bool isKind(const std::string& name, const char* base)
{
  // The dash is part of the test: "tedge-edge" is an edge, but "subshell" is not taken for a
  // "shell".
  return name == base || endsWith(name, std::string("-") + base);
}

// Reads the fields of one record in order; ok turns false at the first
// field that is not what the record's kind has there.
struct Fields {
  // Once ok is false it stays false, and the reads go on giving 0, -1 or whatever text comes next.
  // A caller can therefore read a whole record and test ok once, but must do so before it uses a
  // value.
  const Record& r;
  int version;
  size_t i = 0;
  bool ok = true;

  Fields(const Record& record, int v) : r(record), version(v) {}
  const Token* next()
  {
    if (i >= r.fields.size()) {
      ok = false;
      return nullptr;
    }
    return &r.fields[i++];
  }
  // The two peeks look at the next field without taking it, for fields that a record may or may
  // not have.
  bool peekIs(const char* text) const { return i < r.fields.size() && r.fields[i].text == text; }
  bool peekNumber() const
  {
    if (i >= r.fields.size() || r.fields[i].kind == Token::String)
      return false;
    const std::string& t = r.fields[i].text;
    char* end = nullptr;
    std::strtod(t.c_str(), &end);
    // The whole text must be a number: "1.5x" stops at the x. An empty text also leaves end at its
    // closing zero, so it is ruled out separately.
    return !t.empty() && end && *end == 0;
  }
  int ptr()
  {
    const Token* t = next();
    if (!t || t->kind != Token::Pointer) {
      ok = false;
      return -1;
    }
    // A pointer below zero means that there is none and comes back as -1 with ok still true; a
    // field that is no pointer also gives -1, but with ok false.
    return t->index < 0 ? -1 : int(t->index);
  }
  double num()
  {
    const Token* t = next();
    double v = 0;
    if (!t || !t->real(v)) {
      ok = false;
      return 0;
    }
    return v;
  }
  OdGeVector3d vec()
  {
    OdGeVector3d v;
    v.x = num();
    v.y = num();
    v.z = num();
    return v;
  }
  OdGePoint3d pt()
  {
    const OdGeVector3d v = vec();
    return OdGePoint3d(v.x, v.y, v.z);
  }
  std::string word()
  {
    const Token* t = next();
    if (!t) {
      ok = false;
      return std::string();
    }
    return t->text;
  }
  bool flag(const char* yes, const char* no)
  {
    const std::string w = word();
    if (w == yes)
      return true;
    // A word that is neither of the two is an error and not just the second choice.
    if (w != no)
      ok = false;
    return false;
  }
  void str()
  {
    if (version >= 700) {
      const Token* t = next();
      if (t && t->kind != Token::String)
        ok = false;
      return;
    }
    const double n = num();
    (void)n;
    word();
  }
  // An interval bound: "I" (none) or "F" and a number.
  void bound()
  {
    const std::string w = word();
    if (w == "F")
      num();
    else if (w != "I")
      ok = false;
  }
  // What every entity starts with: its attribute, from version 700 its
  // number, and for the entities that may have one, a pattern.
  void common(bool pattern)
  {
    // The order of these fields is fixed, so a caller that passes the wrong pattern value reads
    // each later field one place off.
    ptr();
    if (version >= 700) {
      num();
      if (pattern)
        ptr();
    }
  }
};

// --- the body's geometry

enum SurfaceKind { kPlane, kCone, kSphere, kTorus };

// X, Y and Z are square to one another at c, and Y is Z x X. Points, param and eval are in the
// body's own space, before its transform.
struct Surface {
  SurfaceKind kind = kPlane;
  OdGePoint3d c;
  OdGeVector3d X, Y, Z;
  double r0 = 0, ratio = 1, tanA = 0; // cone: radius along X at c, minor/major, growth along Z
  double radius = 0;                  // sphere
  double major = 0, minor = 0;        // torus
  // Set from a negative radius or cosine. tessellate uses it for one choice: the pole to which a
  // sphere's face with a single loop reaches.
  bool inward = false;                // normals towards the centre or axis

  bool periodicU() const { return kind != kPlane; }
  bool periodicV() const { return kind == kTorus; }

  OdGePoint3d eval(const UV& p) const
  {
    switch (kind) {
    case kPlane: return c + X * p.u + Y * p.v;
    case kCone: {
      // The radius grows with v: with r0 = 2 and tanA = 0.5 it is 3 at v = 2 and 0 at v = -4, the
      // apex. A cylinder has tanA = 0.
      const double r = r0 + p.v * tanA;
      return c + Z * p.v + X * (r * std::cos(p.u)) + Y * (ratio * r * std::sin(p.u));
    }
    case kSphere:
      return c + (X * std::cos(p.u) + Y * std::sin(p.u)) * (radius * std::cos(p.v)) + Z * (radius * std::sin(p.v));
    case kTorus:
      return c + (X * std::cos(p.u) + Y * std::sin(p.u)) * (major + minor * std::cos(p.v)) + Z * (minor * std::sin(p.v));
    }
    return c;
  }
  // How far a point is from the surface (for a cone, along its radius).
  double distance(const OdGePoint3d& p) const
  {
    const OdGeVector3d d = p - c;
    switch (kind) {
    case kPlane: return std::fabs(d.dotProduct(Z));
    case kCone:
      // For a round cone the gap along the radius is brought down to the distance square to its
      // side by the factor 1 / sqrt(1 + tanA * tanA). An elliptic one takes the surface point with
      // the same parameters, which may be further off than the nearest but not nearer.
      if (ratio == 1) {
        const double v = d.dotProduct(Z);
        return std::fabs((d - Z * v).length() - (r0 + v * tanA)) / std::sqrt(1 + tanA * tanA);
      }
      return (eval(param(p)) - p).length();
    case kSphere: return std::fabs(d.length() - radius);
    case kTorus: {
      const double h = d.dotProduct(Z);
      // The distance to the circle in the middle of the tube, less the tube's radius.
      return std::fabs(std::hypot((d - Z * h).length() - major, h) - minor);
    }
    }
    return 0;
  }
  // The parameters of a point on the surface (the angles in (-pi, pi]).
  UV param(const OdGePoint3d& p) const
  {
    const OdGeVector3d d = p - c;
    switch (kind) {
    case kPlane: return {d.dotProduct(X), d.dotProduct(Y)};
    case kCone: {
      const double v = d.dotProduct(Z);
      // The minor side is stretched back by the ratio, so that eval returns the same point for one
      // on the surface. With ratio 0.5, a point at half the radius along Y and 0 along X still has
      // the angle pi / 2.
      return {std::atan2(d.dotProduct(Y) / ratio, d.dotProduct(X)), v};
    }
    case kSphere: {
      // Rounding can put the quotient a little beyond 1, for which asin gives no number, so it is
      // held within -1 and 1.
      const double s = std::max(-1.0, std::min(1.0, d.dotProduct(Z) / radius));
      return {std::atan2(d.dotProduct(Y), d.dotProduct(X)), std::asin(s)};
    }
    case kTorus: {
      const double x = d.dotProduct(X), y = d.dotProduct(Y);
      // The tube's angle is 0 on the outer side of the ring and pi on the inner side.
      return {std::atan2(y, x), std::atan2(d.dotProduct(Z), std::sqrt(x * x + y * y) - major)};
    }
    }
    return {};
  }
};

// For an ellipse, major is a full half axis with its length, not a direction, and the other half
// axis is ratio times as long. A line is never evaluated: tessellate joins the ends of its edge.
struct Curve {
  bool ellipse = false;
  OdGePoint3d c; // ellipse
  OdGeVector3d n, major;
  double ratio = 1;
  OdGePoint3d root; // line
  OdGeVector3d dir;
};

// The surface and the coedges are record numbers, keys into Impl's maps; body is a place in
// Impl::transforms.
struct FaceRec {
  int surface = -1;
  bool reversed = false;
  bool doubleSided = false;
  int body = 0;
  std::vector<std::vector<int>> loops; // coedges, in their order
};

struct CoedgeRec {
  int next = -1, edge = -1;
  bool reversed = false;
};

struct EdgeRec {
  int v0 = -1, v1 = -1, curve = -1;
  bool reversed = false;
};

struct Transform {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  OdGeVector3d t;
  double scale = 1;
  OdGePoint3d apply(const OdGePoint3d& p) const
  {
    // The point is a row multiplied from the left, then scaled, then moved, and the move is not
    // scaled: with scale 2 and t = (1, 0, 0), the point (3, 0, 0) goes to (7, 0, 0).
    return OdGePoint3d((p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0]) * scale + t.x,
                       (p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1]) * scale + t.y,
                       (p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2]) * scale + t.z);
  }
};

// The pieces a length cut in steps of the given size makes (no fewer than
// least); -1 for more than a body's edge is ever cut into.
int pieces(double length, double step, int least)
{
  // A length of 10 in steps of 3 makes 4 pieces. The test is written as a negation so that a
  // quotient that is no number gives -1 too, instead of being cast to int.
  const double n = std::ceil(length / step);
  if (!(n <= 1e6))
    return -1;
  return std::max(least, int(n));
}

// The largest parameter step along a circle of the radius that keeps its
// chords within the deviation.
double angleStep(double radius, double deviation)
{
  // A circle no larger than the deviation needs no more than quarter turns.
  if (!(radius > deviation))
    return kPi / 2;
  // A chord over the angle t lies radius * (1 - cos(t / 2)) inside the circle; solved for t this
  // is the step. Radius 10 and deviation 0.1 give about 0.283, or 23 pieces for a full circle. The
  // cap of pi / 4 keeps at least eight pieces where the deviation is coarse.
  return std::min(kPi / 4, 2 * std::acos(1 - deviation / radius));
}

} // namespace

struct OdDbModelerBody::Impl {
  int version = 0;
  double units = 1;
  std::string message;
  // A pointer in the text is a place in this vector, and the maps below use the same number as
  // key, so records must not be reordered or removed after reading.
  std::vector<Record> records;
  std::vector<FaceRec> faces;
  std::map<int, Surface> surfaces;
  std::map<int, Curve> curves;
  std::map<int, CoedgeRec> coedges;
  std::map<int, EdgeRec> edges;
  std::map<int, OdGePoint3d> vertices; // vertex record -> its point
  // One for each body record in the order of reading, the identity where the body names none;
  // FaceRec::body is the place in here.
  std::vector<Transform> transforms;
  double size = 0;

  // Keeps the reason and hands the code back, so that a caller can fail in one return statement.
  OdResult fail(OdResult code, const std::string& why)
  {
    message = why;
    return code;
  }

  // Gives null for a number out of range or a record of another kind and puts the reason into
  // error, not into the message; the caller passes it to fail. The result points into records and
  // lasts as long as they do.
  const Record* at(int index, const char* kind, std::string& error) const
  {
    if (index < 0 || size_t(index) >= records.size()) {
      error = std::string("a pointer to no ") + kind;
      return nullptr;
    }
    const Record& r = records[size_t(index)];
    if (!isKind(r.kind, kind)) {
      error = std::string("a ") + kind + " pointer to a record \"" + r.kind + "\"";
      return nullptr;
    }
    return &r;
  }

  OdResult readTransform(int index, Transform& t)
  {
    std::string error;
    const Record* r = at(index, "transform", error);
    if (!r)
      return fail(eInvalidInput, error);
    Fields f(*r, version);
    // The same start as common(false): a transform has no pattern pointer.
    f.ptr();
    if (version >= 700)
      f.num();
    // Nine numbers row by row, the rows being what the x, y and z axes turn into, as
    // Transform::apply uses them.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        t.m[i][j] = f.num();
    t.t = f.vec();
    t.scale = f.num();
    // Written as a negation so that a scale that is no number is refused with zero and the
    // negative ones; tessellate divides the deviation by it.
    if (!f.ok || !(t.scale > 0))
      return fail(eInvalidInput, "a transform that cannot be read");
    return eOk;
  }

  OdResult readPoint(int index, OdGePoint3d& p)
  {
    std::string error;
    const Record* r = at(index, "point", error);
    if (!r)
      return fail(eInvalidInput, error);
    Fields f(*r, version);
    f.common(true);
    p = f.pt();
    return f.ok ? eOk : fail(eInvalidInput, "a point that cannot be read");
  }

  OdResult readVertex(int index)
  {
    // Edges share their vertices, so most are asked for again; the first reading is kept.
    if (vertices.count(index))
      return eOk;
    std::string error;
    const Record* r = at(index, "vertex", error);
    if (!r)
      return fail(eInvalidInput, error);
    Fields f(*r, version);
    f.common(true);
    f.ptr();
    const int point = f.ptr();
    if (!f.ok)
      return fail(eInvalidInput, "a vertex that cannot be read");
    OdGePoint3d p;
    const OdResult res = readPoint(point, p);
    if (res != eOk)
      return res;
    vertices[index] = p;
    return eOk;
  }

  OdResult readCurve(int index)
  {
    if (curves.count(index))
      return eOk;
    // Not checked through at, as three outcomes have to be told apart: a curve that is handled, a
    // curve of another kind (not implemented) and a record that is no curve (invalid). Bounds
    // behind the fields read here are left unread.
    if (index < 0 || size_t(index) >= records.size())
      return fail(eInvalidInput, "a pointer to no curve");
    const Record& r = records[size_t(index)];
    Curve c;
    Fields f(r, version);
    if (r.kind == "straight-curve") {
      f.common(true);
      c.root = f.pt();
      c.dir = unit(f.vec());
    } else if (r.kind == "ellipse-curve") {
      f.common(true);
      c.ellipse = true;
      c.c = f.pt();
      c.n = unit(f.vec());
      c.major = f.vec();
      c.ratio = f.num();
      // tessellate divides by the squares of both half axes to find angles, so an ellipse with
      // either of them zero must not get through.
      if (f.ok && (!(c.major.length() > 0) || !(c.ratio > 0) || !(c.n.length() > 0)))
        return fail(eInvalidInput, "an ellipse of no size");
    } else if (isKind(r.kind, "curve")) {
      return fail(eNotImplementedYet, "an edge on a curve of the kind \"" + r.kind + "\"");
    } else {
      return fail(eInvalidInput, "a curve pointer to a record \"" + r.kind + "\"");
    }
    if (!f.ok)
      return fail(eInvalidInput, "the record \"" + r.kind + "\" cannot be read");
    curves[index] = c;
    return eOk;
  }

  OdResult readEdge(int index)
  {
    if (edges.count(index))
      return eOk;
    std::string error;
    const Record* r = at(index, "edge", error);
    if (!r)
      return fail(eInvalidInput, error);
    Fields f(*r, version);
    f.common(true);
    EdgeRec e;
    e.v0 = f.ptr();
    // From version 500 on, a number follows each vertex pointer. It is passed over, as the ends of
    // an arc are found again from the vertices themselves.
    if (version >= 500)
      f.num();
    e.v1 = f.ptr();
    if (version >= 500)
      f.num();
    f.ptr();
    e.curve = f.ptr();
    e.reversed = f.flag("reversed", "forward");
    if (!f.ok)
      return fail(eInvalidInput, "an edge that cannot be read");
    OdResult res = readVertex(e.v0);
    if (res == eOk)
      res = readVertex(e.v1);
    // An edge may have no curve, for example one shrunk to a single point. Its vertices are
    // required all the same, since readVertex refuses -1.
    if (res == eOk && e.curve >= 0)
      res = readCurve(e.curve);
    if (res != eOk)
      return res;
    // Stored after its vertices and curve have been read, so an edge found in the map has them in
    // their maps as well.
    edges[index] = e;
    return eOk;
  }

  OdResult readCoedge(int index, CoedgeRec& c)
  {
    std::string error;
    const Record* r = at(index, "coedge", error);
    if (!r)
      return fail(eInvalidInput, error);
    Fields f(*r, version);
    f.common(true);
    c.next = f.ptr();
    // The two pointers between the next coedge and the edge are not needed: a ring is followed by
    // next alone.
    f.ptr();
    f.ptr();
    c.edge = f.ptr();
    c.reversed = f.flag("reversed", "forward");
    if (!f.ok)
      return fail(eInvalidInput, "a coedge that cannot be read");
    coedges[index] = c;
    return readEdge(c.edge);
  }

  OdResult readSurface(int index)
  {
    if (surfaces.count(index))
      return eOk;
    if (index < 0 || size_t(index) >= records.size())
      return fail(eInvalidInput, "a face on no surface");
    const Record& r = records[size_t(index)];
    Fields f(r, version);
    Surface s;
    if (r.kind == "plane-surface") {
      f.common(true);
      s.kind = kPlane;
      s.c = f.pt();
      s.Z = unit(f.vec());
      OdGeVector3d u = f.vec();
      // The word is checked but its value dropped. Y is Z x X in either case, which is enough
      // since the parameters of a plane serve for triangulation alone.
      f.flag("reverse_v", "forward_v");
      // What lies along the normal is taken out, so that X is square to Z even when the record's
      // direction is slightly off. A direction that vanishes by this is replaced.
      u = u - s.Z * u.dotProduct(s.Z);
      s.X = u.length() > 1e-12 ? unit(u) : perpendicular(s.Z);
      s.Y = s.Z.crossProduct(s.X);
    } else if (r.kind == "cone-surface") {
      f.common(true);
      s.kind = kCone;
      s.c = f.pt();
      s.Z = unit(f.vec());
      const OdGeVector3d major = f.vec();
      s.ratio = f.num();
      // The two bounds are read where they are present, told by their first word; the same goes
      // for the single number after the cosine.
      if (f.peekIs("I") || f.peekIs("F")) {
        f.bound();
        f.bound();
      }
      const double sine = f.num();
      const double cosine = f.num();
      if (f.ok && f.peekNumber())
        f.num();
      s.r0 = major.length();
      // A cosine near zero would make the growth along Z without limit, and r0 and the ratio are
      // divided by later. The test of ok comes first so that a broken record is reported as such
      // and not as a bad cone.
      if (f.ok && (!(s.r0 > 0) || !(s.ratio > 0) || !(s.Z.length() > 0) || !(std::fabs(cosine) > 1e-12)))
        return fail(eInvalidInput, "a cone that cannot be read");
      s.X = unit(major - s.Z * major.dotProduct(s.Z));
      s.Y = s.Z.crossProduct(s.X);
      s.tanA = sine / cosine;
      s.inward = cosine < 0;
    } else if (r.kind == "sphere-surface") {
      f.common(true);
      s.kind = kSphere;
      s.c = f.pt();
      const double radius = f.num();
      OdGeVector3d x = f.vec();
      s.Z = unit(f.vec());
      // The sign of the radius is kept apart in inward, so the formulas of Surface work with a
      // positive radius.
      s.radius = std::fabs(radius);
      s.inward = radius < 0;
      if (f.ok && (!(s.radius > 0) || !(s.Z.length() > 0)))
        return fail(eInvalidInput, "a sphere that cannot be read");
      x = x - s.Z * x.dotProduct(s.Z);
      s.X = x.length() > 1e-12 ? unit(x) : perpendicular(s.Z);
      s.Y = s.Z.crossProduct(s.X);
    } else if (r.kind == "torus-surface") {
      f.common(true);
      s.kind = kTorus;
      s.c = f.pt();
      s.Z = unit(f.vec());
      s.major = f.num();
      const double minor = f.num();
      OdGeVector3d x = f.vec();
      s.minor = std::fabs(minor);
      s.inward = minor < 0;
      // With major greater than minor, the tube does not reach the axis and each point of the
      // surface has one pair of parameters. That is what param relies on.
      if (f.ok && (!(s.minor > 0) || !(s.major > s.minor) || !(s.Z.length() > 0)))
        return fail(eNotImplementedYet, "a torus whose tube meets its axis");
      x = x - s.Z * x.dotProduct(s.Z);
      s.X = x.length() > 1e-12 ? unit(x) : perpendicular(s.Z);
      s.Y = s.Z.crossProduct(s.X);
    } else if (isKind(r.kind, "surface")) {
      return fail(eNotImplementedYet, "a face on a surface of the kind \"" + r.kind + "\"");
    } else {
      return fail(eInvalidInput, "a surface pointer to a record \"" + r.kind + "\"");
    }
    // Until here a failed field may have left zeros in s; nothing is stored before this test, so
    // the map holds complete surfaces.
    if (!f.ok)
      return fail(eInvalidInput, "the record \"" + r.kind + "\" cannot be read");
    surfaces[index] = s;
    return eOk;
  }

  OdResult readFace(int index, int body, int& next)
  {
    std::string error;
    const Record* r = at(index, "face", error);
    if (!r)
      return fail(eInvalidInput, error);
    Fields f(*r, version);
    f.common(true);
    next = f.ptr();
    int loop = f.ptr();
    f.ptr();
    const int subshell = f.ptr();
    FaceRec face;
    face.body = body;
    face.surface = f.ptr();
    face.reversed = f.flag("reversed", "forward");
    face.doubleSided = f.flag("double", "single");
    if (!f.ok)
      return fail(eInvalidInput, "a face that cannot be read");
    (void)subshell;
    OdResult res = readSurface(face.surface);
    if (res != eOk)
      return res;
    // Sets like this one, kept for each chain of loops, faces, shells and lumps, end the reading
    // when a chain comes back on itself; it would run for ever otherwise.
    std::set<int> seenLoops;
    while (loop >= 0) {
      if (!seenLoops.insert(loop).second)
        return fail(eInvalidInput, "a face whose loops run in a circle");
      const Record* lr = at(loop, "loop", error);
      if (!lr)
        return fail(eInvalidInput, error);
      Fields lf(*lr, version);
      lf.common(true);
      const int nextLoop = lf.ptr();
      const int first = lf.ptr();
      if (!lf.ok)
        return fail(eInvalidInput, "a loop that cannot be read");
      std::vector<int> ring;
      int c = first;
      std::set<int> seen;
      // Follows next until a coedge comes a second time or the chain ends. 5, 6, 7 and back to 5
      // closes the ring; 5, 6, 7 and back to 6 stops at 6, which is not the first, and is refused.
      // A loop whose first pointer is -1 passes as an empty ring, which tessellate leaves out.
      while (c >= 0 && seen.insert(c).second) {
        CoedgeRec ce;
        res = readCoedge(c, ce);
        if (res != eOk)
          return res;
        ring.push_back(c);
        c = ce.next;
      }
      if (c != first)
        return fail(eInvalidInput, "a loop that does not close");
      face.loops.push_back(ring);
      loop = nextLoop;
    }
    faces.push_back(face);
    return eOk;
  }

  OdResult read(const std::vector<std::string>& lines)
  {
    *this = Impl();
    // The header has three lines: the version starts the first, the units start the third, and the
    // records begin at line index 3. The second is not looked at here.
    if (lines.size() < 3)
      return fail(eInvalidInput, "no header");
    {
      char* end = nullptr;
      // strtol and strtod read the number in front and ignore the rest of the line; an end pointer
      // that has not moved means that there was none.
      const long v = std::strtol(lines[0].c_str(), &end, 10);
      if (end == lines[0].c_str())
        return fail(eInvalidInput, "no version in the header");
      version = int(v);
      if (version < 400 || version > 7000)
        return fail(eInvalidInput, "modeller text of version " + std::to_string(version));
      const double u = std::strtod(lines[2].c_str(), &end);
      if (end == lines[2].c_str() || !(u > 0) || !std::isfinite(u))
        return fail(eInvalidInput, "no units in the header");
      units = u;
    }
    std::string error;
    OdDbModelerText::Records text;
    if (!OdDbModelerText::read(lines, 3, text, error))
      return fail(eInvalidInput, error);
    records = std::move(text.records);
    int bodies = 0;
    // Reading starts from the body records and goes where their pointers lead, so a record of an
    // unknown kind that no pointer reaches does no harm.
    for (size_t b = 0; b < records.size(); ++b) {
      if (records[b].kind != "body")
        continue;
      ++bodies;
      Fields f(records[b], version);
      f.common(true);
      int lump = f.ptr();
      f.ptr();
      const int transform = f.ptr();
      if (!f.ok)
        return fail(eInvalidInput, "a body that cannot be read");
      Transform t;
      if (transform >= 0) {
        const OdResult res = readTransform(transform, t);
        if (res != eOk)
          return res;
      }
      transforms.push_back(t);
      // Given to each face of this body, so that its points can be moved by the right transform at
      // the end.
      const int bodyIndex = int(transforms.size()) - 1;
      std::set<int> seenLumps;
      while (lump >= 0) {
        if (!seenLumps.insert(lump).second)
          return fail(eInvalidInput, "lumps that run in a circle");
        const Record* lr = at(lump, "lump", error);
        if (!lr)
          return fail(eInvalidInput, error);
        Fields lf(*lr, version);
        lf.common(true);
        const int nextLump = lf.ptr();
        int shell = lf.ptr();
        if (!lf.ok)
          return fail(eInvalidInput, "a lump that cannot be read");
        std::set<int> seenShells;
        while (shell >= 0) {
          if (!seenShells.insert(shell).second)
            return fail(eInvalidInput, "shells that run in a circle");
          const Record* sr = at(shell, "shell", error);
          if (!sr)
            return fail(eInvalidInput, error);
          Fields sf(*sr, version);
          sf.common(true);
          const int nextShell = sf.ptr();
          const int subshell = sf.ptr();
          int face = sf.ptr();
          if (!sf.ok)
            return fail(eInvalidInput, "a shell that cannot be read");
          if (subshell >= 0)
            return fail(eNotImplementedYet, "a shell with subshells");
          std::set<int> seenFaces;
          while (face >= 0) {
            if (!seenFaces.insert(face).second)
              return fail(eInvalidInput, "faces that run in a circle");
            int next = -1;
            const OdResult res = readFace(face, bodyIndex, next);
            if (res != eOk)
              return res;
            face = next;
          }
          shell = nextShell;
        }
        lump = nextLump;
      }
    }
    if (!bodies)
      return fail(eInvalidInput, "no body");
    // The box of the vertices, where the body stands.
    OdGePoint3d lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
    for (const FaceRec& face : faces)
      for (const std::vector<int>& loop : face.loops)
        for (int c : loop) {
          const EdgeRec& e = edges[coedges[c].edge];
          for (int v : {e.v0, e.v1}) {
            const OdGePoint3d p = transforms[size_t(face.body)].apply(vertices[v]);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
          }
        }
    size = lo.x <= hi.x ? (hi - lo).length() : 0;
    // A whole sphere or torus has no edges and adds nothing to the box, so its width is taken from
    // its radii: major 5 and minor 1 give 12. With a surface read there is at least one body, so
    // front() exists.
    for (const auto& s : surfaces)
      if (s.second.kind == kSphere)
        size = std::max(size, 2 * s.second.radius * transforms.front().scale);
      else if (s.second.kind == kTorus)
        size = std::max(size, 2 * (s.second.major + s.second.minor) * transforms.front().scale);
    return eOk;
  }
};

namespace {

// --- triangulation of the faces

struct Mesh {
  std::vector<OdGePoint3d> points; // local to each body until the end
  std::vector<int> bodyOf;   // the body of each point
  std::vector<std::array<int, 3>> triangles;
  // Equal points are not merged. Two triangles share a point when they use the same number, so
  // whoever needs a shared point must keep its number.
  int add(const OdGePoint3d& p, int body)
  {
    points.push_back(p);
    bodyOf.push_back(body);
    return int(points.size()) - 1;
  }
};

// Several of these may stand for one mesh point: the two copies of a seam, or the row of
// parameters at a pole. They are apart while the face is triangulated and fall together when the
// numbers of the mesh are written out.
struct Local {
  UV uv;
  int id; // the mesh point
};

// Twice the signed area of abc, positive when it runs counter-clockwise: (0,0), (1,0), (0,1) gives
// 1.
double cross2(const UV& a, const UV& b, const UV& c) { return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u); }

// Half the sum of the cross products along the ring: positive for a counter-clockwise ring, 0 for
// an empty one. tessellate uses the size to find the outer ring and the sign to set directions.
double ringArea(const std::vector<Local>& verts, const std::vector<int>& ring)
{
  double a = 0;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
    a += verts[size_t(ring[j])].uv.u * verts[size_t(ring[i])].uv.v - verts[size_t(ring[i])].uv.u * verts[size_t(ring[j])].uv.v;
  return a / 2;
}

// An exact comparison serves here, because the points it has to find are copies of one vertex with
// identical numbers.
bool sameUV(const UV& a, const UV& b) { return a.u == b.u && a.v == b.v; }

// Whether p lies in the triangle abc (counter-clockwise) or on its sides.
bool inTriangle(const UV& a, const UV& b, const UV& c, const UV& p)
{
  return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}

// Joins each hole to the outer ring by a cut from its vertex furthest along
// u to a vertex of the ring it can see; the two ends of the cut come twice.
bool joinHoles(const std::vector<Local>& verts, std::vector<int>& outer, std::vector<std::vector<int>> holes)
{
  auto maxU = [&](const std::vector<int>& ring) {
    size_t best = 0;
    for (size_t i = 1; i < ring.size(); ++i)
      if (verts[size_t(ring[i])].uv.u > verts[size_t(ring[best])].uv.u)
        best = i;
    return best;
  };
  // The hole that reaches furthest along u is joined first. A ray from a later hole may meet an
  // earlier one on its way, which must be part of the ring by then.
  std::sort(holes.begin(), holes.end(), [&](const std::vector<int>& a, const std::vector<int>& b) {
    return verts[size_t(a[maxU(a)])].uv.u > verts[size_t(b[maxU(b)])].uv.u;
  });
  for (const std::vector<int>& hole : holes) {
    const size_t mi = maxU(hole);
    const UV m = verts[size_t(hole[mi])].uv;
    // The nearest side of the ring that a ray along +u from m meets.
    double bestX = 1e300;
    size_t bestEdge = size_t(-1);
    for (size_t i = 0; i < outer.size(); ++i) {
      const UV a = verts[size_t(outer[i])].uv, b = verts[size_t(outer[(i + 1) % outer.size()])].uv;
      // A side along the ray is met at the ends of its neighbours.
      if (a.v == b.v || ((a.v > m.v) == (b.v > m.v) && a.v != m.v && b.v != m.v))
        continue;
      // The share of the side at which it crosses the ray; sides of constant v were passed over
      // above, so the divisor is not zero.
      const double t = (m.v - a.v) / (b.v - a.v);
      if (t < 0 || t > 1)
        continue;
      const double x = a.u + t * (b.u - a.u);
      if (x >= m.u && x < bestX) {
        bestX = x;
        bestEdge = i;
      }
    }
    // The ray leaves the hole without meeting the ring, so the hole does not lie inside it.
    if (bestEdge == size_t(-1))
      return false;
    const size_t ia = bestEdge, ib = (bestEdge + 1) % outer.size();
    const UV a = verts[size_t(outer[ia])].uv, b = verts[size_t(outer[ib])].uv;
    // Of the two ends of the side that was hit, the one further along u is the first choice.
    size_t pick = a.u > b.u ? ia : ib;
    const UV hit{bestX, m.v};
    const UV p = verts[size_t(outer[pick])].uv;
    if (!(sameUV(hit, a) || sameUV(hit, b))) {
      // A vertex of the ring inside the triangle m, hit, p hides p: the one
      // nearest in angle to the ray sees m.
      double bestAngle = 1e300;
      for (size_t i = 0; i < outer.size(); ++i) {
        const UV q = verts[size_t(outer[i])].uv;
        if (i == pick || sameUV(q, m))
          continue;
        // inTriangle needs a counter-clockwise triangle, and whether m, hit, p is one depends on p
        // lying above or below the ray.
        UV t0 = m, t1 = hit, t2 = p;
        if (cross2(t0, t1, t2) < 0)
          std::swap(t1, t2);
        if (!inTriangle(t0, t1, t2, q))
          continue;
        const double ang = std::fabs(std::atan2(q.v - m.v, q.u - m.u));
        if (ang < bestAngle) {
          bestAngle = ang;
          pick = i;
        }
      }
    }
    std::vector<int> merged(outer.begin(), outer.begin() + long(pick) + 1);
    // With k running to hole.size() inclusive, the hole's starting vertex is added at both ends.
    // Outer ring 0 1 2 3 and hole 4 5 6, joined from 1 to 4, give 0 1 4 5 6 4 1 2 3: two vertices
    // more than both rings have together. The hole has to run the other way round than the ring
    // for this to stay one ring.
    for (size_t k = 0; k <= hole.size(); ++k)
      merged.push_back(hole[(mi + k) % hole.size()]);
    merged.insert(merged.end(), outer.begin() + long(pick), outer.end());
    outer.swap(merged);
  }
  return true;
}

// Ear cutting of one counter-clockwise ring (which may pass a point twice
// where a hole was joined).
void cutEars(const std::vector<Local>& verts, const std::vector<int>& ring, std::vector<std::array<int, 3>>& out)
{
  const size_t n = ring.size();
  if (n < 3)
    return;
  // The ring as a linked list over places in it, not over vertices, as a vertex may stand in it
  // twice. Cutting an ear is then just two links.
  std::vector<size_t> prev(n), next(n);
  for (size_t i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto uv = [&](size_t i) { return verts[size_t(ring[i])].uv; };
  auto isEar = [&](size_t i) {
    const UV a = uv(prev[i]), b = uv(i), c = uv(next[i]);
    if (!(cross2(a, b, c) > 0))
      return false;
    for (size_t j = next[next[i]]; j != prev[i]; j = next[j]) {
      const UV p = uv(j);
      // The second copy of a corner, left by a joined hole, lies on the triangle and would block
      // the ear if it were tested.
      if (sameUV(p, a) || sameUV(p, b) || sameUV(p, c))
        continue;
      // Only a vertex that is not convex can lie in an ear.
      if (cross2(uv(prev[j]), p, uv(next[j])) > 0)
        continue;
      if (inTriangle(a, b, c, p))
        return false;
    }
    return true;
  };
  size_t left = n, i = 0, misses = 0;
  // Each step takes one vertex away and adds one triangle, so a ring of n vertices ends as n - 2
  // triangles.
  while (left > 3) {
    if (isEar(i)) {
      out.push_back({ring[prev[i]], ring[i], ring[next[i]]});
      next[prev[i]] = next[i];
      prev[next[i]] = prev[i];
      // Steps back, as the vertex before the ear has a new neighbour and may have become an ear
      // itself.
      i = prev[i];
      --left;
      misses = 0;
      continue;
    }
    i = next[i];
    // The count goes back to 0 at each cut, so passing the number left means that a whole round
    // found nothing.
    if (++misses <= left)
      continue;
    // No ear: the vertex that is least concave (a run of points in line)
    // goes with a flat triangle, which keeps the ring's sides whole.
    size_t best = i;
    double bestCross = -1e300;
    for (size_t k = 0, j = i; k < left; ++k, j = next[j]) {
      const double c = cross2(uv(prev[j]), uv(j), uv(next[j]));
      if (c > bestCross) {
        bestCross = c;
        best = j;
      }
    }
    // Taking a vertex on every such round makes sure that the loop ends, whatever the ring looks
    // like.
    out.push_back({ring[prev[best]], ring[best], ring[next[best]]});
    next[prev[best]] = next[best];
    prev[next[best]] = prev[best];
    i = prev[best];
    --left;
    misses = 0;
  }
  out.push_back({ring[prev[i]], ring[i], ring[next[i]]});
}

// One key for a side whichever way it runs: 2, 7 and 7, 2 both give 2 in the upper half and 7 in
// the lower.
struct EdgeKey {
  static uint64_t of(int a, int b)
  {
    if (a > b)
      std::swap(a, b);
    return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
  }
};

// Turns the inner sides of a face's triangles (counter-clockwise in the
// parameters) until none has the far corner of its other triangle inside
// the circle through its own: the triangles of the bounds given that are
// nearest to equal sides, with the parameters scaled to lengths (su, sv).
void delaunay(const std::vector<Local>& verts, std::vector<std::array<int, 3>>& tris,
              const std::unordered_set<uint64_t>& bounds, double su, double sv)
{
  // The circle test compares lengths, so angles are turned into lengths first. A radian on a
  // sphere of radius 50 counts as 50.
  auto P = [&](int i) { return UV{verts[size_t(i)].uv.u * su, verts[size_t(i)].uv.v * sv}; };
  std::unordered_map<uint64_t, std::array<size_t, 2>> sides;
  sides.reserve(tris.size() * 2);
  const size_t none = size_t(-1);
  // Notes the triangles at a side, first in place 0, then in place 1. A side that lacks its second
  // triangle is not turned either, as the loop below asks for both.
  auto attach = [&](int a, int b, size_t t) {
    auto it = sides.find(EdgeKey::of(a, b));
    if (it == sides.end())
      sides.emplace(EdgeKey::of(a, b), std::array<size_t, 2>{t, none});
    else if (it->second[1] == none)
      it->second[1] = t;
    else
      it->second[0] = it->second[1] = none; // more than two: never turned
  };
  for (size_t t = 0; t < tris.size(); ++t)
    for (int k = 0; k < 3; ++k)
      attach(tris[t][size_t(k)], tris[t][size_t((k + 1) % 3)], t);
  std::vector<std::pair<int, int>> stack;
  for (const std::array<int, 3>& t : tris)
    for (int k = 0; k < 3; ++k) {
      const int a = t[size_t(k)], b = t[size_t((k + 1) % 3)];
      // An inner side is met once in each direction, so a < b queues it once.
      if (a < b && !bounds.count(EdgeKey::of(a, b)))
        stack.push_back({a, b});
    }
  auto replace = [&](int a, int b, size_t from, size_t to) {
    auto it = sides.find(EdgeKey::of(a, b));
    if (it == sides.end())
      return;
    for (size_t& t : it->second)
      if (t == from) {
        t = to;
        return;
      }
  };
  size_t turns = 0;
  // A fan of ears needs turns in the square of its triangles.
  const size_t maxTurns = std::min<size_t>(50000000, 10 * tris.size() + tris.size() * tris.size() / 2 + 1000);
  while (!stack.empty() && turns < maxTurns) {
    const int a0 = stack.back().first, b0 = stack.back().second;
    stack.pop_back();
    auto it = sides.find(EdgeKey::of(a0, b0));
    // A side may have been turned away since it was queued; it is then no longer in the map.
    if (it == sides.end() || it->second[0] == none || it->second[1] == none)
      continue;
    size_t t1 = it->second[0], t2 = it->second[1];
    // t1 runs a to b, t2 b to a.
    int a = a0, b = b0;
    auto runs = [&](size_t t, int x, int y) {
      for (int k = 0; k < 3; ++k)
        if (tris[t][size_t(k)] == x && tris[t][size_t((k + 1) % 3)] == y)
          return true;
      return false;
    };
    if (!runs(t1, a, b))
      std::swap(a, b);
    // Both triangles must run their common side in opposite directions, as neighbours with the
    // same orientation do.
    if (!runs(t1, a, b) || !runs(t2, b, a))
      continue;
    auto third = [&](size_t t, int x, int y) {
      for (int k = 0; k < 3; ++k)
        if (tris[t][size_t(k)] != x && tris[t][size_t(k)] != y)
          return tris[t][size_t(k)];
      return -1;
    };
    const int c = third(t1, a, b), d = third(t2, a, b);
    if (c < 0 || d < 0 || c == d)
      continue;
    const UV pa = P(a), pb = P(b), pc = P(c), pd = P(d);
    // The new triangles a, d, c and d, b, c must both be counter-clockwise. That fails where the
    // four corners do not form a convex shape, and a turn there would make triangles overlap.
    if (!(cross2(pa, pb, pc) > 0) || !(cross2(pa, pd, pc) > 0) || !(cross2(pd, pb, pc) > 0))
      continue;
    // d inside the circle through a, b, c.
    const double ax = pa.u - pd.u, ay = pa.v - pd.v, bx = pb.u - pd.u, by = pb.v - pd.v, cx = pc.u - pd.u,
                 cy = pc.v - pd.v;
    // The in-circle determinant with d moved to the origin, positive when d lies inside the circle
    // through the counter-clockwise a, b, c.
    const double det = (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
                       (cx * cx + cy * cy) * (ax * by - bx * ay);
    const double scale = (ax * ax + ay * ay + bx * bx + by * by + cx * cx + cy * cy);
    // Both sides grow with the fourth power of the lengths, so the test acts alike on small and
    // large faces. The margin keeps four points on one circle, such as the corners of a square,
    // from being turned back and forth.
    if (!(det > 1e-12 * scale * scale))
      continue;
    tris[t1] = {a, d, c};
    tris[t2] = {d, b, c};
    sides.erase(EdgeKey::of(a, b));
    sides.emplace(EdgeKey::of(c, d), std::array<size_t, 2>{t1, t2});
    // Side a-d passes from t2 to t1 and b-c from t1 to t2; c-a and d-b stay with the triangle they
    // had. Without this the map would point to triangles that no longer have the side.
    replace(a, d, t2, t1);
    replace(b, c, t1, t2);
    ++turns;
    // The turn changes the far corner seen from these four sides, so they have to be tested again.
    for (const std::pair<int, int>& e : {std::make_pair(a, d), std::make_pair(d, b), std::make_pair(b, c),
                                         std::make_pair(c, a)})
      if (!bounds.count(EdgeKey::of(e.first, e.second)))
        stack.push_back(e);
  }
}

// Splits the triangles of a curved face until each lies within the
// deviation of the surface: an inner side whose middle is too far is
// halved (in both its triangles), a triangle too far in its middle has its
// longest inner side halved, or gets a point in its middle when all its
// sides are the face's bounds (which are never split: the neighbouring
// faces share them).
bool refine(const Surface& s, double deviation, std::vector<Local>& verts, std::vector<std::array<int, 3>>& tris,
            const std::unordered_set<uint64_t>& bounds, Mesh& mesh, int body, double su, double sv)
{
  auto pos = [&](int i) { return mesh.points[size_t(verts[size_t(i)].id)]; };
  auto mid = [&](int a, int b) {
    return UV{(verts[size_t(a)].uv.u + verts[size_t(b)].uv.u) / 2, (verts[size_t(a)].uv.v + verts[size_t(b)].uv.v) / 2};
  };
  // Each round marks first, then cuts all the triangles by the marks, so the sides are seen in one
  // state. false is returned when 60 rounds do not bring the triangles within the deviation.
  for (int round = 0; round < 60; ++round) {
    delaunay(verts, tris, bounds, su, sv);
    // Keyed by side, so that both triangles at a marked side are cut at the same new vertex;
    // otherwise a gap would open between them.
    std::unordered_map<uint64_t, int> split; // side -> its new middle (-1: to make)
    std::vector<int> centre(tris.size(), -1);
    bool any = false;
    for (size_t t = 0; t < tris.size(); ++t) {
      const std::array<int, 3>& tr = tris[t];
      // A triangle with a corner twice (at a pole or an apex) is no triangle.
      if (verts[size_t(tr[0])].id == verts[size_t(tr[1])].id || verts[size_t(tr[1])].id == verts[size_t(tr[2])].id ||
          verts[size_t(tr[0])].id == verts[size_t(tr[2])].id)
        continue;
      double worstLen = -1;
      int worst = -1;
      bool far = false;
      for (int k = 0; k < 3; ++k) {
        const int a = tr[size_t(k)], b = tr[size_t((k + 1) % 3)];
        const uint64_t key = EdgeKey::of(a, b);
        if (bounds.count(key))
          continue;
        const double l = (pos(a) - pos(b)).length();
        if (l > worstLen) {
          worstLen = l;
          worst = k;
        }
        // The middle of the straight side is measured, not the surface point between its
        // parameters. The emplace leaves an entry alone that the neighbour has already made.
        if (s.distance(mean(pos(a).asVector() + pos(b).asVector(), 0.5)) > deviation) {
          split.emplace(key, -1);
          any = true;
        }
      }
      const OdGePoint3d c3 = mean(pos(tr[0]).asVector() + pos(tr[1]).asVector() + pos(tr[2]).asVector(), 1.0 / 3);
      // Measured apart from the sides: three sides can each be close enough while the middle of
      // the triangle still stands off the surface.
      far = s.distance(c3) > deviation;
      if (!far)
        continue;
      any = true;
      if (worst >= 0)
        split.emplace(EdgeKey::of(tr[size_t(worst)], tr[size_t((worst + 1) % 3)]), -1);
      else
        centre[t] = 0;
    }
    if (!any)
      return true;
    if (tris.size() > kMaxTriangles)
      return false;
    std::vector<std::array<int, 3>> out;
    out.reserve(tris.size() * 2);
    auto middleOf = [&](int a, int b) {
      auto it = split.find(EdgeKey::of(a, b));
      if (it == split.end())
        return -1;
      // Made at the first request and given back at the second. eval puts the new point on the
      // surface itself, so halving brings the triangles closer to it.
      if (it->second < 0) {
        const UV m = mid(a, b);
        verts.push_back({m, mesh.add(s.eval(m), body)});
        it->second = int(verts.size()) - 1;
      }
      return it->second;
    };
    for (size_t t = 0; t < tris.size(); ++t) {
      const std::array<int, 3> tr = tris[t];
      // Here the three sides are bounds, so none is split and the point in the middle makes three
      // triangles.
      if (centre[t] == 0) {
        const UV cu{(verts[size_t(tr[0])].uv.u + verts[size_t(tr[1])].uv.u + verts[size_t(tr[2])].uv.u) / 3,
                    (verts[size_t(tr[0])].uv.v + verts[size_t(tr[1])].uv.v + verts[size_t(tr[2])].uv.v) / 3};
        verts.push_back({cu, mesh.add(s.eval(cu), body)});
        const int m = int(verts.size()) - 1;
        out.push_back({tr[0], tr[1], m});
        out.push_back({tr[1], tr[2], m});
        out.push_back({tr[2], tr[0], m});
        continue;
      }
      int m[3];
      int count = 0;
      for (int k = 0; k < 3; ++k) {
        // Asked for each triangle, also those passed over above: a neighbour may have marked one
        // of their sides, and they must be cut along with it.
        m[k] = middleOf(tr[size_t(k)], tr[size_t((k + 1) % 3)]);
        count += m[k] >= 0;
      }
      if (count == 0) {
        out.push_back(tr);
      } else if (count == 3) {
        out.push_back({tr[0], m[0], m[2]});
        out.push_back({m[0], tr[1], m[1]});
        out.push_back({m[2], m[1], tr[2]});
        out.push_back({m[0], m[1], m[2]});
      } else {
        // Turn the triangle so that its first side is split.
        int r = 0;
        while (m[r] < 0)
          ++r;
        // With two sides split, r must be the first of the two in running order. Sides 0 and 2
        // split give r = 0 at first and then 2, after which sides 2 and 0 follow each other.
        if (count == 2 && m[(r + 2) % 3] >= 0)
          r = (r + 2) % 3;
        const int a = tr[size_t(r)], b = tr[size_t((r + 1) % 3)], c = tr[size_t((r + 2) % 3)];
        const int mab = m[r], mbc = m[(r + 1) % 3];
        // One split side makes two triangles, two make three and three make four, each in the
        // direction of the one it came from, which delaunay needs in the next round.
        if (count == 1) {
          out.push_back({a, mab, c});
          out.push_back({mab, b, c});
        } else {
          out.push_back({a, mab, c});
          out.push_back({mab, b, mbc});
          out.push_back({mab, mbc, c});
        }
      }
    }
    tris.swap(out);
  }
  return false;
}

} // namespace

OdDbModelerBody::OdDbModelerBody() : m_impl(new Impl) {}
OdDbModelerBody::~OdDbModelerBody() = default;

OdResult OdDbModelerBody::read(const std::vector<std::string>& lines)
{
  return m_impl->read(lines);
}

// The reason of the last failure; empty after a read or tessellate that succeeded, since both
// clear it at the start.
const std::string& OdDbModelerBody::message() const { return m_impl->message; }
int OdDbModelerBody::version() const { return m_impl->version; }
// The number from the header as it was read. tessellate does not apply it, so its triangles are in
// the body's units.
double OdDbModelerBody::unitsInMillimetres() const { return m_impl->units; }
size_t OdDbModelerBody::faceCount() const { return m_impl->faces.size(); }
double OdDbModelerBody::size() const { return m_impl->size; }

OdResult OdDbModelerBody::tessellate(double deviation, std::vector<Triangle>& triangles) const
{
  // The method is const, but it writes the message in here, so calls on one object must not run at
  // the same time.
  Impl& b = *m_impl;
  b.message.clear();
  triangles.clear();
  // Put as a negation so that a deviation that is no number is refused too.
  if (!(deviation > 0) || !std::isfinite(deviation))
    return b.fail(eInvalidInput, "a deviation that is not positive");
  if (b.faces.empty())
    return b.fail(eInvalidInput, "a body of no faces");
  // The deviation is the body's, in its own units where it is scaled.
  Mesh mesh;
  // From a vertex record to its mesh point, so that the edges that meet in a vertex meet in one
  // point.
  std::map<int, int> vertexPoint;
  auto pointOf = [&](int vertex, int body) {
    auto it = vertexPoint.find(vertex);
    if (it != vertexPoint.end())
      return it->second;
    const int id = mesh.add(b.vertices[vertex], body);
    vertexPoint[vertex] = id;
    return id;
  };
  // Each edge's points, from its start to its end, made once for both its faces.
  std::map<int, std::vector<int>> edgePoints;
  bool tooFine = false;
  // The deviation counts when an edge is first asked for; later calls get the same points back.
  // That the faces at an edge share them number for number is what lets the triangles close around
  // the body.
  auto pointsOf = [&](int e, int body, double dev) -> const std::vector<int>& {
    auto it = edgePoints.find(e);
    if (it != edgePoints.end())
      return it->second;
    const EdgeRec& edge = b.edges[e];
    std::vector<int> pts{pointOf(edge.v0, body)};
    const OdGePoint3d p0 = b.vertices[edge.v0], p1 = b.vertices[edge.v1];
    if (edge.curve >= 0 && b.curves[edge.curve].ellipse) {
      const Curve& c = b.curves[edge.curve];
      // The second half axis with its length, square to the first one: the curve is c + major *
      // cos(t) + minor * sin(t).
      const OdGeVector3d minor = c.n.crossProduct(c.major) * c.ratio;
      auto angleOf = [&](const OdGePoint3d& p) {
        const OdGeVector3d d = p - c.c;
        // Dividing by the squared lengths undoes both half axes, so this is the parameter t of the
        // ellipse and not the angle seen from its centre.
        return std::atan2(d.dotProduct(minor) / minor.dotProduct(minor), d.dotProduct(c.major) / c.major.dotProduct(c.major));
      };
      const double t0 = angleOf(p0), t1 = angleOf(p1);
      // The way forward from t0 to t1, taken into one turn: from 3pi/4 to -3pi/4 it is -1.5pi +
      // 4pi = 2.5pi, so pi/2. An edge that starts and ends in one vertex is a full turn, which the
      // difference of its angles could not show.
      double sweep = edge.v0 == edge.v1 ? k2Pi : std::fmod(t1 - t0 + 2 * k2Pi, k2Pi);
      // Against the curve, the way goes backwards: the ends above then give -1.5pi.
      if (edge.reversed)
        sweep = edge.v0 == edge.v1 ? -k2Pi : -std::fmod(t0 - t1 + 2 * k2Pi, k2Pi);
      if (sweep == 0)
        sweep = edge.reversed ? -k2Pi : k2Pi;
      const double radius = std::max(c.major.length(), minor.length());
      const int n = pieces(std::fabs(sweep), std::min(angleStep(radius, dev), kPi / 4), 1);
      if (n < 0) {
        tooFine = true;
        // Stored with its start alone; the face loop tests tooFine before it uses the rings.
        return edgePoints[e] = pts;
      }
      // The inner points only: the ends are the shared vertex points, not points worked out again
      // from the curve.
      for (int i = 1; i < n; ++i) {
        const double t = t0 + sweep * i / n;
        pts.push_back(mesh.add(c.c + c.major * std::cos(t) + minor * std::sin(t), body));
      }
    }
    // A closed edge names its vertex at both ends. An edge without a curve that starts and ends in
    // one vertex has a single point and so adds nothing to its loop.
    if (edge.v1 != edge.v0 || pts.size() > 1)
      pts.push_back(pointOf(edge.v1, body));
    return edgePoints[e] = pts;
  };

  bool open = false;
  for (const FaceRec& face : b.faces) {
    const Surface& s = b.surfaces[face.surface];
    const Transform& tf = b.transforms[size_t(face.body)];
    // Bounds and seams are cut a little finer than the deviation, so that
    // the inner sides between them keep within it too.
    const double limit = deviation / tf.scale;
    const double dev = 0.8 * limit;
    // One double-sided face is enough to drop the demand below that the triangles close.
    open = open || face.doubleSided;
    // The loops as rings of points.
    std::vector<std::vector<int>> rings;
    for (const std::vector<int>& loop : face.loops) {
      std::vector<int> ring;
      for (int c : loop) {
        const CoedgeRec& ce = b.coedges[c];
        std::vector<int> pts = pointsOf(ce.edge, face.body, dev);
        if (ce.reversed)
          std::reverse(pts.begin(), pts.end());
        // The last point of an edge is the first of the next, so it is left to that one: 1 2 3 and
        // 3 4 1 become 1 2 3 4.
        for (size_t i = 0; i + 1 < pts.size(); ++i)
          ring.push_back(pts[i]);
      }
      if (ring.size() >= 2)
        rings.push_back(ring);
    }
    if (tooFine || mesh.points.size() > kMaxTriangles)
      return b.fail(eInvalidInput, "a deviation too fine for the body");
    std::vector<Local> verts;
    // The sides of the face's own rings, which delaunay must not turn and refine must not split.
    std::unordered_set<uint64_t> bounds;
    std::vector<std::vector<int>> polys; // rings of local vertices
    std::vector<std::array<int, 3>> tris;
    double lengthU = 1, lengthV = 1; // a parameter's unit as a length
    auto addLocal = [&](const UV& uv, int id) {
      verts.push_back({uv, id});
      return int(verts.size()) - 1;
    };
    if (s.kind == kPlane) {
      for (const std::vector<int>& ring : rings) {
        std::vector<int> poly;
        for (int id : ring)
          poly.push_back(addLocal(s.param(mesh.points[size_t(id)]), id));
        polys.push_back(poly);
      }
    } else {
      // The surface's steps in each parameter that keep within the deviation.
      double stepU = kPi / 4, stepV = kPi / 4;
      if (s.kind == kCone) {
        lengthU = s.r0 * std::max(1.0, s.ratio);
        double rmax = s.r0;
        // A cone is widest at one of its bounds, and the widest place needs the smallest step.
        for (const std::vector<int>& ring : rings)
          for (int id : ring)
            rmax = std::max(rmax, std::fabs(s.r0 + (mesh.points[size_t(id)] - s.c).dotProduct(s.Z) * s.tanA));
        stepU = angleStep(rmax * std::max(1.0, s.ratio), dev);
        lengthU = rmax * std::max(1.0, s.ratio);
        // A cone is straight along v, so a line that way needs no inner points.
        stepV = 1e300;
      } else if (s.kind == kSphere) {
        stepU = stepV = angleStep(s.radius, dev);
        lengthU = lengthV = s.radius;
      } else {
        stepU = angleStep(s.major + s.minor, dev);
        stepV = angleStep(s.minor, dev);
        lengthU = s.major;
        lengthV = s.minor;
      }
      // A surface too far out for its size has lost its shape to rounding.
      const double own = s.kind == kCone ? s.r0 : s.kind == kSphere ? s.radius : s.minor;
      // The sample point is worked out and measured back. With a centre near 1e12, doubles lie
      // about 1.2e-4 apart, so a radius of 1 fails this test.
      if (!(s.distance(s.eval(UV{0.5, 0.25})) <= 1e-6 * own))
        return b.fail(eInvalidInput, "a surface too far out for its size");
      // Every point of the bounds must lie on the surface.
      const double onTol = std::max(1e-6, 1e-4 * b.size / tf.scale) + limit;
      for (const std::vector<int>& ring : rings)
        for (int id : ring) {
          const OdGePoint3d p = mesh.points[size_t(id)];
          if ((s.eval(s.param(p)) - p).length() > onTol)
            return b.fail(eInvalidInput, "a face whose edges leave its surface");
        }
      // The loops in the parameters, each unrolled where it goes round.
      struct Unrolled {
        std::vector<UV> uv;
        std::vector<int> ids;
        int wrapU = 0, wrapV = 0;
      };
      std::vector<Unrolled> loops;
      for (const std::vector<int>& ring : rings) {
        Unrolled l;
        UV last;
        for (size_t i = 0; i < ring.size(); ++i) {
          UV p = s.param(mesh.points[size_t(ring[i])]);
          if (i) {
            // Takes the turn nearest to the point before: after 3.0, an angle of -3.0 becomes
            // 3.283 and not a jump back. This needs neighbouring points less than half a turn
            // apart.
            if (s.periodicU())
              p.u = last.u + std::remainder(p.u - last.u, k2Pi);
            if (s.periodicV())
              p.v = last.v + std::remainder(p.v - last.v, k2Pi);
          }
          l.uv.push_back(p);
          l.ids.push_back(ring[i]);
          last = p;
        }
        UV back = s.param(mesh.points[size_t(ring[0])]);
        if (s.periodicU())
          back.u = last.u + std::remainder(back.u - last.u, k2Pi);
        if (s.periodicV())
          back.v = last.v + std::remainder(back.v - last.v, k2Pi);
        // Going on from the last point back to the first shows whether the loop went round: the
        // difference is a whole number of turns, 0 for a loop that closes in the parameters and 1
        // or -1 for one that circles the surface.
        l.wrapU = int(std::lround((back.u - l.uv[0].u) / k2Pi));
        l.wrapV = int(std::lround((back.v - l.uv[0].v) / k2Pi));
        loops.push_back(l);
      }
      // A piece of a parameter line from a to b, both in the ring: its inner
      // points, shared by the two copies of a seam.
      auto linePoints = [&](const UV& a, const UV& c) {
        // The larger of the two step counts decides. The points get their mesh numbers here once,
        // so that a seam used from both sides has the same points.
        int n = pieces(std::max(std::fabs(c.u - a.u) / stepU, std::fabs(c.v - a.v) / stepV), 1, 1);
        if (n < 0) {
          tooFine = true;
          n = 1;
        }
        std::vector<std::pair<UV, int>> pts;
        for (int i = 1; i < n; ++i) {
          const UV p{a.u + (c.u - a.u) * i / n, a.v + (c.v - a.v) * i / n};
          pts.push_back({p, mesh.add(s.eval(p), face.body)});
        }
        return pts;
      };
      int wrapping = 0, wrapsU = 0, wrapsV = 0;
      for (const Unrolled& l : loops) {
        if (std::abs(l.wrapU) > 1 || std::abs(l.wrapV) > 1 || (l.wrapU && l.wrapV))
          return b.fail(eNotImplementedYet, "a loop that winds round its surface more than once");
        wrapping += (l.wrapU || l.wrapV);
        wrapsU += l.wrapU != 0;
        wrapsV += l.wrapV != 0;
      }
      // Holes (loops that do not go round) are moved next to the start of
      // the face's parameters.
      auto holeInto = [&](const Unrolled& l, const UV& origin) {
        std::vector<int> poly;
        double du = 0, dv = 0;
        // The whole loop is moved by full turns until its first point lies within one turn from
        // the origin: u = 7 with origin 0.5 moves by one turn to 0.717. The shape of the loop is
        // not changed.
        if (s.periodicU())
          du = std::floor((l.uv[0].u - origin.u) / k2Pi) * k2Pi;
        if (s.periodicV())
          dv = std::floor((l.uv[0].v - origin.v) / k2Pi) * k2Pi;
        for (size_t i = 0; i < l.uv.size(); ++i)
          poly.push_back(addLocal(UV{l.uv[i].u - du, l.uv[i].v - dv}, l.ids[i]));
        return poly;
      };
      const bool alongV = wrapsV > 0; // the loops go round the torus's tube
      if (wrapsU && wrapsV)
        return b.fail(eNotImplementedYet, "loops that go round a torus both ways");
      // In "along" the loops go round; "across" is the other parameter.
      auto along = [&](const UV& p) { return alongV ? p.v : p.u; };
      auto across = [&](const UV& p) { return alongV ? p.u : p.v; };
      // Puts a pair given as along and across back into u and v; with along and across it lets the
      // code below handle both ways round a torus at once.
      auto make = [&](double a, double c) { return alongV ? UV{c, a} : UV{a, c}; };
      // No loop goes round, so the face is a patch in the parameters. The loop with the largest
      // area is its outer bound, and the others are moved to where that one lies.
      if (wrapping == 0 && !loops.empty()) {
        size_t outer = 0;
        double best = -1;
        for (size_t i = 0; i < loops.size(); ++i) {
          std::vector<Local> tmp;
          std::vector<int> idx;
          for (size_t k = 0; k < loops[i].uv.size(); ++k) {
            tmp.push_back({loops[i].uv[k], 0});
            idx.push_back(int(k));
          }
          const double a = std::fabs(ringArea(tmp, idx));
          if (a > best) {
            best = a;
            outer = i;
          }
        }
        polys.push_back(holeInto(loops[outer], loops[outer].uv[0]));
        double lo = 1e300;
        for (const UV& p : loops[outer].uv)
          lo = std::min(lo, p.u);
        double loV = 1e300;
        for (const UV& p : loops[outer].uv)
          loV = std::min(loV, p.v);
        for (size_t i = 0; i < loops.size(); ++i)
          if (i != outer)
            polys.push_back(holeInto(loops[i], UV{lo, loV}));
      } else if (wrapping == 0) {
        // A whole sphere or torus: the rectangle of its parameters, its
        // opposite sides the same points.
        if (s.kind != kSphere && s.kind != kTorus)
          return b.fail(eInvalidInput, "a face without bounds on an open surface");
        const double v0 = s.kind == kSphere ? -kPi / 2 : 0, v1 = s.kind == kSphere ? kPi / 2 : k2Pi;
        const int nu = pieces(k2Pi, stepU, 4), nv = pieces(v1 - v0, stepV, 4);
        if (nu < 0 || nv < 0 || double(nu) * nv > double(kMaxTriangles))
          return b.fail(eInvalidInput, "a deviation too fine for the body");
        std::vector<int> bottom(size_t(nu) + 1), side(size_t(nv) + 1);
        const int south = mesh.add(s.eval(UV{0, v0}), face.body);
        const int north = s.kind == kSphere ? mesh.add(s.eval(UV{0, v1}), face.body) : -1;
        // On a sphere the whole bottom row is the south pole. On a torus it is a circle whose last
        // point is its first, and it serves as the top row too.
        for (int i = 0; i <= nu; ++i)
          bottom[size_t(i)] = s.kind == kSphere ? south
                                                : (i == 0 || i == nu ? south : mesh.add(s.eval(UV{k2Pi * i / nu, 0}), face.body));
        for (int j = 0; j <= nv; ++j)
          side[size_t(j)] = j == 0 ? south
                                   : j == nv ? (s.kind == kSphere ? north : south)
                                             : mesh.add(s.eval(UV{0, v0 + (v1 - v0) * j / nv}), face.body);
        // Along the bottom, up at 2pi, back along the top and down at 0: counter-clockwise, each
        // run leaving its last corner to the next. Both upright runs use the numbers in side,
        // which closes the surface along the seam.
        std::vector<int> poly;
        for (int i = 0; i < nu; ++i)
          poly.push_back(addLocal(UV{k2Pi * i / nu, v0}, bottom[size_t(i)]));
        for (int j = 0; j < nv; ++j)
          poly.push_back(addLocal(UV{k2Pi, v0 + (v1 - v0) * j / nv}, side[size_t(j)]));
        for (int i = nu; i > 0; --i)
          poly.push_back(addLocal(UV{k2Pi * i / nu, v1}, s.kind == kSphere ? north : bottom[size_t(i)]));
        for (int j = nv; j > 0; --j)
          poly.push_back(addLocal(UV{0, v0 + (v1 - v0) * j / nv}, side[size_t(j)]));
        polys.push_back(poly);
      } else {
        // The loops that go round, each made to run forwards from its first point.
        std::vector<size_t> round, holes;
        for (size_t i = 0; i < loops.size(); ++i)
          (loops[i].wrapU || loops[i].wrapV ? round : holes).push_back(i);
        if (round.size() > 2)
          return b.fail(eNotImplementedYet, "a face between more than two loops that go round");
        // A loop that runs backwards is reversed behind its first point, which stays in front
        // since the cut starts there.
        auto forwards = [&](size_t i, std::vector<UV>& uv, std::vector<int>& ids) {
          uv = loops[i].uv;
          ids = loops[i].ids;
          if ((loops[i].wrapU + loops[i].wrapV) < 0) {
            std::reverse(uv.begin() + 1, uv.end());
            std::reverse(ids.begin() + 1, ids.end());
            // Unrolled again in the new order.
            for (size_t k = 1; k < uv.size(); ++k) {
              const double a = along(uv[k - 1]) + std::remainder(along(uv[k]) - along(uv[k - 1]), k2Pi);
              uv[k] = make(a, across(uv[k]));
            }
          }
        };
        std::vector<UV> au;
        std::vector<int> aid;
        forwards(round[0], au, aid);
        const UV a0 = au[0];
        // The first point again, one turn on: another vertex in the parameters but the same mesh
        // point, so the ring can be cut open there and still close on the surface.
        const UV a0e = make(along(a0) + k2Pi, across(a0));
        std::vector<int> poly;
        for (size_t k = 0; k < au.size(); ++k)
          poly.push_back(addLocal(au[k], aid[k]));
        poly.push_back(addLocal(a0e, aid[0]));
        if (round.size() == 2) {
          std::vector<UV> bu;
          std::vector<int> bid;
          forwards(round[1], bu, bid);
          // B starts at its point nearest to the cut through A's first point.
          size_t j = 0;
          double best = 1e300;
          for (size_t k = 0; k < bu.size(); ++k) {
            const double d = std::fabs(std::remainder(along(bu[k]) - along(a0), k2Pi));
            if (d < best) {
              best = d;
              j = k;
            }
          }
          std::rotate(bu.begin(), bu.begin() + long(j), bu.end());
          std::rotate(bid.begin(), bid.begin() + long(j), bid.end());
          // Unrolled again from its new start, next to A's cut.
          const double shift0 = along(a0) + std::remainder(along(bu[0]) - along(a0), k2Pi) - along(bu[0]);
          double prevAlong = along(bu[0]) + shift0;
          std::vector<UV> bb{make(prevAlong, across(bu[0]))};
          for (size_t k = 1; k < bu.size(); ++k) {
            // The differences of the old angles are added up, not the angles taken over, since
            // rotating has put a jump of a turn where the old end meets the old start.
            const double a = prevAlong + std::remainder(along(bu[k]) - along(bu[k - 1]), k2Pi);
            bb.push_back(make(a, across(bu[k])));
            prevAlong = a;
          }
          const UV b0 = bb[0];
          const UV b0e = make(along(b0) + k2Pi, across(b0));
          // The ring runs along A, up the seam one turn on, back along B and down the same seam.
          // The seam's points enter it twice with the same mesh numbers.
          const std::vector<std::pair<UV, int>> seam = linePoints(a0, b0);
          for (const auto& p : seam)
            poly.push_back(addLocal(make(along(p.first) + k2Pi, across(p.first)), p.second));
          poly.push_back(addLocal(b0e, bid[0]));
          for (size_t k = bb.size() - 1; k > 0; --k)
            poly.push_back(addLocal(bb[k], bid[k]));
          poly.push_back(addLocal(b0, bid[0]));
          for (auto p = seam.rbegin(); p != seam.rend(); ++p)
            poly.push_back(addLocal(p->first, p->second));
        } else {
          // One loop: the face runs to the cone's apex or to a pole.
          double apex = 0;
          if (s.kind == kCone) {
            if (!(std::fabs(s.tanA) > 1e-12))
              return b.fail(eInvalidInput, "a cylinder face bounded by one loop");
            // Where the radius r0 + v * tanA becomes 0. A cylinder has no such place, which is why
            // one loop cannot bound a face on it.
            apex = -s.r0 / s.tanA;
          } else if (s.kind == kSphere) {
            // The face lies left of its loops seen from outside.
            const bool forwardsU = loops[round[0]].wrapU > 0;
            const bool outward = !(s.inward != face.reversed);
            apex = (forwardsU == outward) ? kPi / 2 : -kPi / 2;
          } else {
            return b.fail(eInvalidInput, "a torus face bounded by one loop");
          }
          const UV top0 = make(along(a0), apex);
          const int pole = mesh.add(s.eval(top0), face.body);
          const std::vector<std::pair<UV, int>> seam = linePoints(a0, top0);
          for (const auto& p : seam)
            poly.push_back(addLocal(make(along(p.first) + k2Pi, across(p.first)), p.second));
          const int n = pieces(k2Pi, stepU, 2);
          if (n < 0)
            return b.fail(eInvalidInput, "a deviation too fine for the body");
          // The pole is one mesh point but a whole line in the parameters, so it enters the ring n
          // + 1 times with falling angles. Triangles with two corners on that line collapse and
          // are dropped at the end.
          for (int i = 0; i <= n; ++i)
            poly.push_back(addLocal(make(along(a0) + k2Pi * (n - i) / n, apex), pole));
          for (auto p = seam.rbegin(); p != seam.rend(); ++p)
            poly.push_back(addLocal(p->first, p->second));
        }
        polys.push_back(poly);
        for (size_t h : holes)
          polys.push_back(holeInto(loops[h], a0));
      }
    }
    if (tooFine)
      return b.fail(eInvalidInput, "a deviation too fine for the body");
    // Reached by a plane without a usable loop; on the curved surfaces, polys has an entry by now.
    if (polys.empty())
      return b.fail(eInvalidInput, "a face without bounds on an open surface");
    // The outer ring counter-clockwise in the parameters, the holes clockwise.
    size_t outer = 0;
    double best = -1;
    for (size_t i = 0; i < polys.size(); ++i) {
      const double a = std::fabs(ringArea(verts, polys[i]));
      if (a > best) {
        best = a;
        outer = i;
      }
    }
    // Taken before the holes are joined, so the cuts that joinHoles makes are inner sides and may
    // be turned and split like the others.
    for (const std::vector<int>& poly : polys)
      for (size_t i = 0; i < poly.size(); ++i)
        bounds.insert(EdgeKey::of(poly[i], poly[(i + 1) % poly.size()]));
    std::vector<int> ring = polys[outer];
    // Neither the loops' own direction nor face.reversed counts here; the way the triangles face
    // is settled for the whole body at the end.
    if (ringArea(verts, ring) < 0)
      std::reverse(ring.begin(), ring.end());
    std::vector<std::vector<int>> holes;
    for (size_t i = 0; i < polys.size(); ++i)
      if (i != outer) {
        holes.push_back(polys[i]);
        if (ringArea(verts, holes.back()) > 0)
          std::reverse(holes.back().begin(), holes.back().end());
      }
    if (!joinHoles(verts, ring, holes))
      return b.fail(eInvalidInput, "a face with a hole outside it");
    cutEars(verts, ring, tris);
    // Refined against the full limit, although the bounds were cut for 0.8 of it: where a triangle
    // has bounds for sides, that margin is what keeps it from being split without end.
    if (s.kind != kPlane && !refine(s, limit, verts, tris, bounds, mesh, face.body, lengthU, lengthV))
      return b.fail(eInvalidInput, "a deviation too fine for the body");
    // From vertices of this face to points of the mesh. The copies at seams and poles become one
    // point here.
    for (const std::array<int, 3>& t : tris)
      mesh.triangles.push_back({verts[size_t(t[0])].id, verts[size_t(t[1])].id, verts[size_t(t[2])].id});
    if (mesh.triangles.size() > kMaxTriangles)
      return b.fail(eInvalidInput, "a deviation too fine for the body");
  }

  // Where the body stands.
  for (size_t i = 0; i < mesh.points.size(); ++i)
    mesh.points[i] = b.transforms[size_t(mesh.bodyOf[i])].apply(mesh.points[i]);
  // Triangles that have shrunk to a line at a pole or an apex go.
  std::vector<std::array<int, 3>> tris;
  // Compared by number, not by position, so a thin triangle between three different points stays,
  // and the sides around it stay matched.
  for (const std::array<int, 3>& t : mesh.triangles)
    if (t[0] != t[1] && t[1] != t[2] && t[0] != t[2])
      tris.push_back(t);
  // Every side of a solid's triangles is met by one other triangle; the
  // triangles are turned to agree with their neighbours, then each closed
  // piece to face outwards.
  std::unordered_map<uint64_t, std::vector<size_t>> sides;
  for (size_t t = 0; t < tris.size(); ++t)
    for (int k = 0; k < 3; ++k)
      sides[EdgeKey::of(tris[t][size_t(k)], tris[t][size_t((k + 1) % 3)])].push_back(t);
  // More than two triangles at a side are let through, as where two parts of a body touch along an
  // edge; a side with a single triangle is a gap.
  if (!open)
    for (const auto& side : sides)
      if (side.second.size() < 2)
        return b.fail(eInvalidInput, "faces whose triangles do not close around the body");
  auto runsForward = [&](size_t t, int a, int c) {
    for (int k = 0; k < 3; ++k)
      if (tris[t][size_t(k)] == a && tris[t][size_t((k + 1) % 3)] == c)
        return true;
    return false;
  };
  std::vector<int> piece(tris.size(), -1);
  // From here on this count hides the function pieces above.
  int pieces = 0;
  for (size_t seed = 0; seed < tris.size(); ++seed) {
    if (piece[seed] >= 0)
      continue;
    std::vector<size_t> stack{seed}, members;
    piece[seed] = pieces;
    while (!stack.empty()) {
      const size_t t = stack.back();
      stack.pop_back();
      members.push_back(t);
      for (int k = 0; k < 3; ++k) {
        const int a = tris[t][size_t(k)], c = tris[t][size_t((k + 1) % 3)];
        const std::vector<size_t>& with = sides[EdgeKey::of(a, c)];
        // The walk stops at sides that do not have exactly two triangles, as it is not clear there
        // which neighbour belongs to which. Such sides divide the body into pieces that are turned
        // one by one.
        if (with.size() != 2)
          continue;
        const size_t o = with[0] == t ? with[1] : with[0];
        if (piece[o] >= 0)
          continue;
        // Neighbours agree when they run their common side in opposite directions. Beside 0 1 2,
        // the triangle 0 1 3 runs 0 to 1 as well, so it becomes 0 3 1.
        if (runsForward(o, a, c))
          std::swap(tris[o][1], tris[o][2]);
        piece[o] = pieces;
        stack.push_back(o);
      }
    }
    double volume = 0;
    for (size_t t : members) {
      const OdGeVector3d p0 = mesh.points[size_t(tris[t][0])].asVector();
      const OdGeVector3d p1 = mesh.points[size_t(tris[t][1])].asVector();
      const OdGeVector3d p2 = mesh.points[size_t(tris[t][2])].asVector();
      // Six times the signed volume of the tetrahedron from the origin to the triangle. Over a
      // closed piece the parts outside cancel, and the sum is positive when the triangles face
      // outwards, wherever the origin lies.
      volume += p0.dotProduct(p1.crossProduct(p2));
    }
    if (volume < 0)
      for (size_t t : members)
        std::swap(tris[t][1], tris[t][2]);
    ++pieces;
  }
  triangles.reserve(tris.size());
  for (const std::array<int, 3>& t : tris) {
    Triangle out;
    for (int k = 0; k < 3; ++k)
      out.points[k] = mesh.points[size_t(t[size_t(k)])];
    // Follows from the order of the corners, so it must come after the last swap. Where the cross
    // product is zero, unit returns it as it is, and the normal has no length.
    out.normal = unit((out.points[1] - out.points[0]).crossProduct(out.points[2] - out.points[0]));
    triangles.push_back(out);
  }
  return eOk;
}
