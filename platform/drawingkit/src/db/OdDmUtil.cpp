// The arrowhead blocks: names, lookup and the built-in arrows' geometry.
#include "OdDmUtil.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbCircle.h"
#include "OdDbDatabase.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbSolid.h"
#include <cmath>
#include <functional>

namespace {

const double kPi = 3.141592653589793;

// Builds the entities of one arrow and hands each to add, which decides where they go. The shapes
// thus know nothing of databases, and add must be set before any of them draws.
struct Drawer {
  std::function<void(OdDbEntity*)> add;

  void line(double x0, double y0, double x1, double y1)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(x0, y0, 0));
    l->setEndPoint(OdGePoint3d(x1, y1, 0));
    add(l);
  }
  void outline(std::initializer_list<OdGePoint2d> points)
  {
    const OdGePoint2d* p = points.begin();
    for (size_t i = 0; i < points.size(); ++i) {
      // The remainder leads the last corner back to the first, so three points give three lines.
      const OdGePoint2d &a = p[i], &b = p[(i + 1) % points.size()];
      line(a.x, a.y, b.x, b.y);
    }
  }
  // A filled triangle (c == d) or quadrilateral, corners in drawing order.
  void fill(OdGePoint2d a, OdGePoint2d b, OdGePoint2d c, OdGePoint2d d)
  {
    OdDbSolidPtr s = OdDbSolid::createObject();
    // The file's order is 0 1 3 2.
    s->setPointAt(0, OdGePoint3d(a.x, a.y, 0));
    s->setPointAt(1, OdGePoint3d(b.x, b.y, 0));
    // The last two corners change places here: the third one drawn goes to index 3, the fourth to
    // index 2. Without the exchange a box would come out as a bow tie.
    s->setPointAt(2, OdGePoint3d(d.x, d.y, 0));
    s->setPointAt(3, OdGePoint3d(c.x, c.y, 0));
    add(s);
  }
  void circle(double x, double y, double r)
  {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(x, y, 0));
    c->setRadius(r);
    add(c);
  }
  void arc(double x, double y, double r, double from, double to)
  {
    OdDbArcPtr a = OdDbArc::createObject();
    a->setCenter(OdGePoint3d(x, y, 0));
    a->setRadius(r);
    a->setStartAngle(from);
    a->setEndAngle(to);
    add(a);
  }
  // A filled dot: a closed two-arc polyline as wide as the radius.
  void dot(double r)
  {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    // A bulge of 1 is a half circle, so the two arcs close a circle of radius r / 2. Stroked with
    // width r it covers everything from the centre out to r: for 0.5, a centre line at 0.25 and a
    // width of 0.5 fill a disc of radius 0.5.
    p->addVertexAt(0, OdGePoint2d(-r / 2, 0), 1.0);
    p->addVertexAt(1, OdGePoint2d(r / 2, 0), 1.0);
    p->setClosed(true);
    p->setConstantWidth(r);
    add(p);
  }
  // A wide stroke from (x0, y0) to (x1, y1).
  void stroke(double x0, double y0, double x1, double y1, double width)
  {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(x0, y0));
    p->addVertexAt(1, OdGePoint2d(x1, y1));
    p->setConstantWidth(width);
    add(p);
  }
};

typedef void (*Shape)(Drawer&);

struct BuiltIn {
  const wchar_t* name;
  Shape shape;
};

const double kHalf = 1.0 / 6.0;  // half the width of the closed arrows

// Shapes are drawn at unit size around the origin, with pointed arrows having their tip there and
// their body towards negative x. The names carry no underscore; getArrowId adds it for the block.
// "None" draws nothing, so its block stays empty.
const BuiltIn kBuiltIns[] = {
  {L"ClosedFilled", [](Drawer& d) { d.fill({0, 0}, {-1, kHalf}, {-1, -kHalf}, {-1, -kHalf}); }},
  {L"Closed", [](Drawer& d) { d.outline({{0, 0}, {-1, kHalf}, {-1, -kHalf}}); d.line(-1, 0, 0, 0); }},
  {L"ClosedBlank", [](Drawer& d) { d.outline({{0, 0}, {-1, kHalf}, {-1, -kHalf}}); }},
  {L"Dot", [](Drawer& d) { d.dot(0.5); }},
  {L"DotBlank", [](Drawer& d) { d.circle(0, 0, 0.5); }},
  {L"DotSmall", [](Drawer& d) { d.dot(0.125); }},
  {L"Small", [](Drawer& d) { d.circle(0, 0, 0.25); }},
  {L"ArchTick", [](Drawer& d) { d.stroke(-0.5, -0.5, 0.5, 0.5, 0.15); }},
  {L"Oblique", [](Drawer& d) { d.line(-0.5, -0.5, 0.5, 0.5); }},
  {L"Open", [](Drawer& d) { d.line(-1, kHalf, 0, 0); d.line(0, 0, -1, -kHalf); d.line(-1, 0, 0, 0); }},
  {L"Open30", [](Drawer& d) {
     // The tangent of 15 degrees, about 0.268, is the half height at x = -1, so the two sides open
     // by 30 degrees.
     const double t = std::tan(kPi / 12);
     d.line(-1, t, 0, 0);
     d.line(0, 0, -1, -t);
     d.line(-1, 0, 0, 0);
   }},
  {L"Open90", [](Drawer& d) { d.line(-0.5, 0.5, 0, 0); d.line(0, 0, -0.5, -0.5); d.line(-1, 0, 0, 0); }},
  {L"Origin", [](Drawer& d) { d.circle(0, 0, 0.5); d.line(-1, 0, 0, 0); }},
  {L"Origin2", [](Drawer& d) { d.circle(0, 0, 0.5); d.circle(0, 0, 0.25); d.line(-1, 0, -0.5, 0); }},
  {L"BoxBlank", [](Drawer& d) { d.outline({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}); d.line(-1, 0, -0.5, 0); }},
  {L"BoxFilled", [](Drawer& d) { d.fill({-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}); d.line(-1, 0, -0.5, 0); }},
  {L"DatumBlank", [](Drawer& d) { d.outline({{0, 0.5773502692}, {-1, 0}, {0, -0.5773502692}}); }},
  {L"DatumFilled", [](Drawer& d) { d.fill({0, 0.5773502692}, {-1, 0}, {0, -0.5773502692}, {0, -0.5773502692}); }},
  {L"Integral", [](Drawer& d) { d.arc(-0.5, 0, 0.5, 1.5 * kPi, 2 * kPi); d.arc(0.5, 0, 0.5, 0.5 * kPi, kPi); }},
  {L"None", [](Drawer&) {}},
};

// Ignores case and a single leading underscore: "_dot" and "Dot" both find "Dot", while "__Dot"
// finds nothing. The result points into the static table, so nobody frees it; null means no
// built-in arrow.
const BuiltIn* findBuiltIn(const OdString& name)
{
  OdString bare = name;
  if (bare.getLength() > 1 && bare.c_str()[0] == L'_')
    bare = bare.mid(1);
  for (const BuiltIn& b : kBuiltIns)
    if (bare.iCompare(b.name) == 0)
      return &b;
  return nullptr;
}

} // namespace

bool OdDmUtil::isBuiltInArrow(const OdString& name) { return findBuiltIn(name) != nullptr; }

// Gives the table's own spelling, "_dot" becoming "Dot", or an empty string for any other name.
OdString OdDmUtil::builtInArrowName(const OdString& name)
{
  const BuiltIn* b = findBuiltIn(name);
  return b ? OdString(b->name) : OdString();
}

// Block "_DOT" gives "Dot", while a block whose underscored name is not in the table keeps its
// full name. A null id, or one that opens no block record, gives an empty string.
OdString OdDmUtil::arrowName(const OdDbObjectId& arrowBlockId)
{
  if (arrowBlockId.isNull())
    return OdString();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(arrowBlockId.openObject().get());
  if (block.isNull())
    return OdString();
  const OdString name = block->getName();
  // Only the underscored form is a built-in arrow's block.
  if (name.getLength() > 1 && name.c_str()[0] == L'_')
    if (const BuiltIn* b = findBuiltIn(name))
      return OdString(b->name);
  return name;
}

// Finds an arrow's block and creates a built-in one on first use. A null id has several meanings:
// no database, an empty name, the ClosedFilled arrow, which gets no block here, or no block found
// under a custom name.
OdDbObjectId OdDmUtil::getArrowId(const OdString& name, OdDbDatabase* db)
{
  if (!db || name.isEmpty())
    return OdDbObjectId();
  const BuiltIn* builtIn = findBuiltIn(name);
  if (builtIn && OdString(builtIn->name).iCompare(L"ClosedFilled") == 0)
    return OdDbObjectId();
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  if (table.isNull())
    return OdDbObjectId();
  // Custom arrows are only looked up, since there is no shape to build them from.
  if (!builtIn)
    return table->getAt(name);
  const OdString blockName = OdString(L"_") + builtIn->name;
  const OdDbObjectId found = table->getAt(blockName);
  if (!found.isNull())
    return found;
  // The table was opened for reading; that hold is given up before it is opened again for writing.
  table.release();
  table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(blockName);
  // The block joins the table before it is filled, so the entities are appended to a record that
  // already has its place there.
  const OdDbObjectId id = table->add(block);
  Drawer d;
  // Captures local variables by reference, so the drawer must not outlive this call.
  d.add = [&](OdDbEntity* e) {
    e->setDatabaseDefaults(db);
    // Entities on layer 0 inside a block take the layer of the reference that inserts it.
    e->setLayer(L"0");
    e->setColorIndex(0);  // by block
    block->appendOdDbEntity(e);
  };
  builtIn->shape(d);
  return id;
}
