#include "BenchDrawing.h"
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <OdDbText.h>
#include <vector>

namespace {
// Lines, circles, arcs, light-weight polylines, texts and inserts of a
// block (or, without inserts, a second text in their place), spread over
// ten layers, in that mix; each entity is small and they are spread over a
// square of 1000 units.
OdDbDatabasePtr make(OdDbHostAppServices& services, int entities, bool inserts)
{
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kMetric);
  db->disableUndoRecording(true);
  std::vector<OdDbObjectId> layers;
  {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    for (int i = 0; i < 10; ++i) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(OdString::kFormat(L"LAYER_%02d", i));
      layer->setColorIndex(OdInt16(1 + i));
      layers.push_back(table->add(layer));
    }
  }
  OdDbObjectId block;
  if (inserts) {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
    btr->setName(L"MARK");
    block = blocks->add(btr);
    OdDbLinePtr a = OdDbLine::createObject();
    a->setDatabaseDefaults(db);
    a->setStartPoint(OdGePoint3d(-1, -1, 0));
    a->setEndPoint(OdGePoint3d(1, 1, 0));
    btr->appendOdDbEntity(a);
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setDatabaseDefaults(db);
    c->setRadius(1);
    btr->appendOdDbEntity(c);
  }
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  ms->reserveEntities(size_t(entities));
  unsigned seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 8) & 0xFFFF) / 65536.0 * 1000.0;
  };
  for (int i = 0; i < entities; ++i) {
    const OdDbObjectId layer = layers[size_t(i % 10)];
    OdDbEntityPtr e;
    // Without inserts a text takes their place.
    switch (!inserts && i % 10 == 9 ? 8 : i % 10) {
    case 0: case 1: case 2: {
      OdDbLinePtr l = OdDbLine::createObject();
      // Pieces of a drawing lie near each other: a line is at most 20
      // units long in either direction, as walls and details of a plan are.
      const OdGePoint3d start(next(), next(), 0);
      l->setStartPoint(start);
      l->setEndPoint(start + OdGeVector3d((next() - 500) / 25, (next() - 500) / 25, 0));
      e = l;
      break;
    }
    case 3: case 4: {
      OdDbCirclePtr c = OdDbCircle::createObject();
      c->setCenter(OdGePoint3d(next(), next(), 0));
      c->setRadius(1 + next() / 100);
      e = c;
      break;
    }
    case 5: {
      OdDbArcPtr a = OdDbArc::createObject();
      a->setCenter(OdGePoint3d(next(), next(), 0));
      a->setRadius(1 + next() / 100);
      a->setStartAngle(next() / 200);
      a->setEndAngle(next() / 200 + 0.5);
      e = a;
      break;
    }
    case 6: case 7: {
      OdDbPolylinePtr p = OdDbPolyline::createObject();
      const unsigned n = 4 + unsigned(i % 5);
      const OdGePoint2d centre(next(), next());
      for (unsigned v = 0; v < n; ++v)
        p->addVertexAt(v, OdGePoint2d(centre.x + (next() - 500) / 25, centre.y + (next() - 500) / 25), v % 3 == 0 ? 0.25 : 0.0);
      p->setClosed(i % 2 == 0);
      e = p;
      break;
    }
    case 8: {
      OdDbTextPtr t = OdDbText::createObject();
      t->setPosition(OdGePoint3d(next(), next(), 0));
      t->setHeight(2.5);
      t->setTextString(OdString::kFormat(L"Label %d", i));
      e = t;
      break;
    }
    default: {
      OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
      r->setBlockTableRecord(block);
      r->setPosition(OdGePoint3d(next(), next(), 0));
      r->setRotation(next() / 500);
      e = r;
      break;
    }
    }
    e->setDatabaseDefaults(db);
    e->setLayer(layer);
    ms->appendOdDbEntity(e);
  }
  ms.release();
  return db;
}
} // namespace

OdDbDatabasePtr BenchDrawing::Make(OdDbHostAppServices& services, int entities)
{
  return make(services, entities, true);
}

OdDbDatabasePtr BenchDrawing::MakeDense(OdDbHostAppServices& services, int entities)
{
  return make(services, entities, false);
}
