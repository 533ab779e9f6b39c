// The two forms of a 2D polyline converted into each other under one id:
// the new form takes the id and handle, the vertices go with it, and one
// undo puts the old form back with its own vertices (redo the new one).
#include "DbTestKit.h"
#include <OdDb2dPolyline.h>
#include <OdDb2dVertex.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <gtest/gtest.h>

namespace {

using Kit = DbTestKit;

// What one look at the id finds. At most one of light and old is true, and with neither the lists
// stay empty, so a check of the form should come before one of the points.
struct Seen {
  bool light = false, old = false;
  std::vector<OdGePoint3d> points;
  std::vector<double> bulges;
  int inModelSpace = 0;
};

// Reads both forms into the same lists, so that a test can compare them with one set of expected
// values. The object is opened anew at each call, because after a conversion or an undo the same
// id leads to a different object.
Seen look(OdDbDatabase* db, OdDbObjectId const& id)
{
  Seen s;
  OdDbObjectPtr o = id.openObject();
  // The plain pointer stays valid because o keeps the object open for the rest of the function.
  if (OdDbPolyline* p = OdDbPolyline::cast(o.get()).get()) {
    s.light = true;
    for (unsigned i = 0; i < p->numVerts(); ++i) {
      OdGePoint3d pt;
      p->getPointAt(i, pt);
      s.points.push_back(pt);
      s.bulges.push_back(p->getBulgeAt(i));
    }
  } else if (OdDb2dPolyline* p = OdDb2dPolyline::cast(o.get()).get()) {
    s.old = true;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step()) {
      OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity().get());
      s.points.push_back(v->position());
      s.bulges.push_back(v->bulge());
    }
  }
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  // Counts whatever is in model space, so a conversion that left the old form beside the new one
  // would give 2.
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    ++s.inModelSpace;
  return s;
}

TEST(PolylineConvert, EitherFormTakesTheIdAndOneUndoBringsTheOtherBack)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbObjectId id;
  OdDbHandle handle;
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbPolylinePtr light = OdDbPolyline::createObject();
    light->addVertexAt(0, OdGePoint2d(0, 0));
    // The bulge sits on the middle vertex alone, so that one lost or moved to a neighbour shows in
    // the comparison.
    light->addVertexAt(1, OdGePoint2d(10, 0), 0.5);
    light->addVertexAt(2, OdGePoint2d(10, 10));
    id = ms->appendOdDbEntity(light);
    handle = id.getHandle();
  }
  const std::vector<OdGePoint3d> points{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const std::vector<double> bulges{0, 0.5, 0};

  // The polyline was made before this record starts, so the undo below takes back the conversion
  // and not the polyline itself.
  db->startUndoRecord();
  {
    OdDbPolylinePtr light = OdDbPolyline::cast(id.safeOpenObject(OdDb::kForWrite).get());
    OdDb2dPolylinePtr old = OdDb2dPolyline::createObject();
    // With true the new object takes over the place in the drawing: it has the id afterwards, and
    // the one it came from is left without any.
    ASSERT_EQ(light->convertTo(old.get(), true), eOk);
    EXPECT_EQ(old->objectId(), id);
    EXPECT_TRUE(light->objectId().isNull());
  }
  Seen s = look(db, id);
  EXPECT_TRUE(s.old);
  EXPECT_EQ(s.points, points);
  EXPECT_EQ(s.bulges, bulges);
  EXPECT_EQ(s.inModelSpace, 1);
  // The handle is what files and other objects refer to, so it has to stay the same through the
  // swap.
  EXPECT_EQ(id.getHandle(), handle);

  db->undo();
  s = look(db, id);
  EXPECT_TRUE(s.light);
  EXPECT_EQ(s.points, points);
  EXPECT_EQ(s.bulges, bulges);
  EXPECT_EQ(s.inModelSpace, 1);

  db->redo();
  s = look(db, id);
  EXPECT_TRUE(s.old);
  EXPECT_EQ(s.points, points);

  // And back: the old-style vertices are erased with the old form.
  db->startUndoRecord();
  {
    // A second record starts here, for the way back. The undo further down must return to the
    // old-style form, not to the very first state.
    OdDbEntityPtr old = OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite).get());
    OdDbPolylinePtr light = OdDbPolyline::createObject();
    OdDbEntity* source = old.get();
    ASSERT_EQ(light->convertFrom(source, true), eOk);
    EXPECT_EQ(light->objectId(), id);
  }
  s = look(db, id);
  EXPECT_TRUE(s.light);
  EXPECT_EQ(s.points, points);
  EXPECT_EQ(s.bulges, bulges);
  // The vertices of the old form are objects of their own, erased by the conversion. Points and
  // bulges are compared again to show that undo brings them back with their polyline.
  db->undo();
  s = look(db, id);
  EXPECT_TRUE(s.old);
  EXPECT_EQ(s.points, points);
  EXPECT_EQ(s.bulges, bulges);
}

} // namespace

// Here the new form is edited after the swap but within the same undo record, so undo has to take
// back the edits and the swap together.
TEST(PolylineConvert, ChangesToTheNewFormInTheSameStepUndoWithTheSwap)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbPolylinePtr light = OdDbPolyline::createObject();
    light->addVertexAt(0, OdGePoint2d(0, 0));
    light->addVertexAt(1, OdGePoint2d(10, 0));
    light->addVertexAt(2, OdGePoint2d(10, 10));
    id = ms->appendOdDbEntity(light);
  }
  db->startUndoRecord();
  {
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
    OdDb2dPolylinePtr old = OdDb2dPolyline::createObject();
    ASSERT_EQ(OdDbPolyline::cast(object.get())->convertTo(old.get(), true), eOk);
  }
  {
    // The fitted form: a vertex more, the given ones changed.
    OdDb2dPolylinePtr old = OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite).get());
    // Opening the id again gives the 2D polyline, since the id passed to it in the conversion
    // above.
    ASSERT_FALSE(old.isNull());
    for (OdDbObjectIteratorPtr it = old->vertexIterator(); !it->done(); it->step())
      OdDb2dVertex::cast(it->entity(OdDb::kForWrite).get())->setVertexType(OdDb::k2dSplineCtlVertex);
    // A fourth vertex with a point of its own: if undo left it behind, (5, 5, 0) would show up
    // among the points.
    OdDb2dVertexPtr extra = OdDb2dVertex::createObject();
    extra->setPosition(OdGePoint3d(5, 5, 0));
    extra->setVertexType(OdDb::k2dSplineFitVertex);
    old->appendVertex(extra);
  }
  // One call for the whole record: the changed vertex types, the added vertex and the conversion.
  db->undo();
  const Seen s = look(db, id);
  EXPECT_TRUE(s.light);
  EXPECT_EQ(s.points, (std::vector<OdGePoint3d>{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
}
