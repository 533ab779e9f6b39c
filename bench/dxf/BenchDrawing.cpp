/*
 * Builds metric drawings in memory whose contents depend only on the requested entity count. Two
 * of the entry points share one builder and differ in a flag for block inserts; the third has its
 * own builder with varied labels and text styles. Each builder first creates the layers and
 * whatever else the entities refer to, keeps their ids, then opens model space and appends
 * entities in a loop. The loop index picks kind and layer, while a generator with a fixed seed
 * supplies coordinates and sizes. Adding, dropping or moving one draw therefore changes the
 * geometry that follows it.
 */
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
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
// Lines, circles, arcs, light-weight polylines, texts and inserts of a
// block (or, without inserts, a second text in their place), spread over
// ten layers, in that mix; each entity is small and they are spread over a
// square of 1000 units.
OdDbDatabasePtr make(OdDbHostAppServices& services, int entities, bool inserts)
{
  // The first argument asks for a database with its default contents; the code below relies on
  // them, as it opens the layer table and model space without creating either.
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kMetric);
  db->disableUndoRecording(true);
  std::vector<OdDbObjectId> layers;
  {
    // The inner block closes the layer table before any entity is made; only the ids are kept, at
    // the index that i % 10 later looks up.
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    for (int i = 0; i < 10; ++i) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(OdString::kFormat(L"LAYER_%02d", i));
      layer->setColorIndex(OdInt16(1 + i));
      layers.push_back(table->add(layer));
    }
  }
  // Stays null when no inserts are wanted, which is fine only because the switch below then never
  // reaches the case that reads it.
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
  // Returns a value from 0 to just under 1000. The unsigned product wraps by definition, and bits
  // 8 to 23 are used because the low bits of such a generator repeat quickly. The first call turns
  // the seed into 3554416254, whose bits give 56342, so the result is about 859.7.
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 8) & 0xFFFF) / 65536.0 * 1000.0;
  };
  for (int i = 0; i < entities; ++i) {
    // Kind and layer both follow i % 10, so each layer holds a single kind: LAYER_00 to LAYER_02
    // lines, LAYER_05 arcs, LAYER_08 texts.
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
      // Shifts the 0 to 1000 range to -500 to 500 and scales it to -20 to 20.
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
      // A separate draw from the start angle, so the end can be the smaller of the two; the arc
      // then runs counterclockwise through angle zero.
      a->setEndAngle(next() / 200 + 0.5);
      e = a;
      break;
    }
    case 6: case 7: {
      OdDbPolylinePtr p = OdDbPolyline::createObject();
      // Only i ending in 6 or 7 gets here, so i % 5 is 1 or 2: the outlines have 5 vertices and
      // are closed, or have 6 and stay open.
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
    // The defaults include the current layer, so they must be applied before the entity's own
    // layer is set, or they would overwrite it.
    e->setDatabaseDefaults(db);
    e->setLayer(layer);
    ms->appendOdDbEntity(e);
  }
  ms.release();
  return db;
}

// The words a plan's labels are made of: rooms, doors, notes, dimensions.
const wchar_t* const kWords[] = {
    L"ROOM", L"KITCHEN", L"BATH", L"Bedroom", L"Living", L"Hall", L"Store", L"Office", L"Stair", L"Lift",
    L"Door", L"Window", L"Wall", L"Slab", L"Beam", L"Column", L"see", L"detail", L"typ.", L"FFL",
    L"existing", L"new", L"to be removed", L"Plant", L"WC", L"Corridor", L"Level", L"Grid", L"Note:", L"concrete"};

// One label of 5 to 30 characters: words and numbers, as plans carry them.
std::wstring label(unsigned& seed)
{
  // Advances the caller's seed, so labels and coordinates in the mixed drawing draw from one
  // sequence and successive labels differ.
  auto pick = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  const size_t length = 5 + pick(26);
  std::wstring text;
  for (;;) {
    const std::wstring word =
      pick(3) == 0 ? std::to_wstring(1 + pick(999)) : std::wstring(kWords[pick(sizeof kWords / sizeof *kWords)]);
    // The length the label would have with this word, counting the separating blank. A word that
    // overshoots the target ends the label, unless the text is still under 5 characters: with a
    // target of 5 and "see" so far, "to be removed" is still added and gives 17.
    const size_t longer = text.size() + (text.empty() ? 0 : 1) + word.size();
    if (longer > length && text.size() >= 5)
      break;
    if (!text.empty())
      text += L' ';
    text += word;
    if (longer >= length)
      break;
  }
  // The loop already stays within this limit: a label exceeds its target only when a word of at
  // most 13 characters joins a text of at most 4.
  text.resize(std::min(text.size(), size_t(30)));
  return text;
}

// The mix a user's plan has: lines, circles, arcs, closed light-weight
// polylines of 4 to 8 vertices (some sides bulged) and single-line texts of
// 5 to 30 characters in two styles, of three heights, some turned, on ten
// layers.
OdDbDatabasePtr makeMixed(OdDbHostAppServices& services, int entities)
{
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kMetric);
  db->disableUndoRecording(true);
  std::vector<OdDbObjectId> layers;
  {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    const wchar_t* const names[] = {L"A-WALL", L"A-DOOR", L"A-GLAZ", L"A-FURN", L"A-ANNO-TEXT",
                                    L"S-GRID", L"S-COLS", L"M-DUCT", L"E-LITE", L"P-FIXT"};
    for (int i = 0; i < 10; ++i) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(names[i]);
      layer->setColorIndex(OdInt16(1 + i));
      layers.push_back(table->add(layer));
    }
  }
  // Index 0 is the standard style and index 1 the one added below; the choice made for each text
  // relies on exactly these two.
  std::vector<OdDbObjectId> styles{db->getTextStyleStandardId()};
  {
    OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(L"NOTES");
    style->setFileName(L"romans.shx");
    style->setXScale(0.8);
    styles.push_back(table->add(style));
  }
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  ms->reserveEntities(size_t(entities));
  unsigned seed = 24680;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 8) & 0xFFFF) / 65536.0 * 1000.0;
  };
  const double heights[] = {2.5, 3.5, 5.0};
  // Separate counters for polylines and texts, so that their variants cycle evenly whatever
  // positions those kinds have in the pattern.
  int outlines = 0, texts = 0;
  for (int i = 0; i < entities; ++i) {
    OdDbEntityPtr e;
    // Of twenty: six lines, four circles, two arcs, two polylines, six texts.
    switch ("LCTLATLPCLTTLPCLTACT"[i % 20]) {
    case 'L': {
      OdDbLinePtr l = OdDbLine::createObject();
      const OdGePoint3d start(next(), next(), 0);
      l->setStartPoint(start);
      l->setEndPoint(start + OdGeVector3d((next() - 500) / 25, (next() - 500) / 25, 0));
      e = l;
      break;
    }
    case 'C': {
      OdDbCirclePtr c = OdDbCircle::createObject();
      c->setCenter(OdGePoint3d(next(), next(), 0));
      c->setRadius(0.5 + next() / 100);
      e = c;
      break;
    }
    case 'A': {
      OdDbArcPtr a = OdDbArc::createObject();
      a->setCenter(OdGePoint3d(next(), next(), 0));
      a->setRadius(0.5 + next() / 100);
      a->setStartAngle(next() / 200);
      a->setEndAngle(next() / 200 + 0.5);
      e = a;
      break;
    }
    case 'P': {
      OdDbPolylinePtr p = OdDbPolyline::createObject();
      // Must read the counter before it is advanced below. Vertex counts repeat every 5 outlines
      // and rounding every 3, so each pairing turns up within 15.
      const unsigned n = 4 + unsigned(outlines % 5);
      const OdGePoint2d centre(next(), next());
      // A third of the outlines round some corners.
      const bool bulged = outlines++ % 3 == 0;
      for (unsigned v = 0; v < n; ++v) {
        // The vertices go round the centre in equal steps at distances of 2 to 12, so straight
        // sides never cross. With n = 4 the angles are 0, 90, 180 and 270 degrees.
        const double angle = 2 * M_PI * v / n;
        const double r = 2 + next() / 100;
        // A bulge is the tangent of a quarter of the arc's angle, so 0.41421356 makes the side
        // that starts at an odd vertex a 90 degree arc.
        p->addVertexAt(v, OdGePoint2d(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)),
                       bulged && v % 2 == 1 ? 0.41421356 : 0.0);
      }
      p->setClosed(true);
      e = p;
      break;
    }
    default: {
      OdDbTextPtr t = OdDbText::createObject();
      t->setPosition(OdGePoint3d(next(), next(), 0));
      t->setHeight(heights[texts % 3]);
      // A quarter of the labels run up the sheet.
      if (texts % 4 == 1)
        t->setRotation(M_PI / 2);
      t->setTextString(label(seed));
      e = t;
      break;
    }
    }
    e->setDatabaseDefaults(db);
    // The cast is null for other kinds. The counter advances only here, after height and rotation
    // have used it, so all three describe the same text. Dividing by 3 gives each style all three
    // heights in turn: text 5 is 5.0 high, turned, and in NOTES.
    if (OdDbTextPtr t = OdDbText::cast(e.get()))
      t->setTextStyle(styles[size_t(texts++ / 3 % 2)]);
    e->setLayer(layers[size_t(i % 10)]);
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

// Starts from the same seed as the drawing with inserts, so the first nine entities match. The
// tenth is a text taking two draws where an insert takes three, so later coordinates differ.
OdDbDatabasePtr BenchDrawing::MakeDense(OdDbHostAppServices& services, int entities)
{
  return make(services, entities, false);
}

OdDbDatabasePtr BenchDrawing::MakeMixed(OdDbHostAppServices& services, int entities)
{
  return makeMixed(services, entities);
}
