// The sketch manager's explosion rules in a started application, case by
// case on a new drawing: block references are replaced by their block's
// entities placed (their ids, in order, the host's previous selection),
// polylines by their segments; external references, blocks that may not be
// exploded, arrays, kinds that do not explode and entities on locked
// layers stay as they are, and the call still answers 1. The hatch, draw
// order and object state operations refuse what they must before they
// change anything; a hatch by boundary keeps the polylines it is bounded
// by, live in the saved drawing.
#include "VqApiStartedApplication.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxUserIO.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHatch.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbMline.h>
#include <OdDbMInsertBlock.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <vqDocument.h>
#include <vqModel.h>
#include <vqSketchManager.h>
#include <QProcess>
#include <map>

CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

using Env = VqApiStartedApplication;

CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

class SketchExplode : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    host = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(app->GetActiveDocument(&document));
    vqModel* model = nullptr;
    ASSERT_TRUE(document->GetModel(&model) && model);
    ASSERT_TRUE(model->GetSketchManager(&sketch));
    made();
  }
  void TearDown() override
  {
    if (host)
      documents().CloseDocument(host);
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }

  OdDbObjectId block(const wchar_t* name, OdInt16 flags, bool explodable)
  {
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::createObject();
    b->setName(OdString(name));
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db()->getBlockTableId().openObject(OdDb::kForWrite).get());
    const OdDbObjectId id = table->add(b.get());
    OdDbLinePtr a = OdDbLine::createObject(), c = OdDbLine::createObject();
    a->setEndPoint(OdGePoint3d(1, 0, 0));
    c->setEndPoint(OdGePoint3d(0, 1, 0));
    b->appendOdDbEntity(a.get());
    b->appendOdDbEntity(c.get());
    b->setBlockFlags(flags);
    b->setExplodable(explodable);
    return id;
  }
  OdDbObjectId append(OdDbEntity* e, const wchar_t* layer = L"0")
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject(OdDb::kForWrite).get());
    e->setDatabaseDefaults(db());
    e->setLayer(OdString(layer));
    return space->appendOdDbEntity(e);
  }
  OdDbObjectId reference(OdDbObjectId const& b, double x, const wchar_t* layer = L"0")
  {
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setBlockTableRecord(b);
    r->setPosition(OdGePoint3d(x, 0, 0));
    return append(r.get(), layer);
  }
  // The drawing of every case: references of B at 10 and 20, of the
  // external reference X, of the block N that may not be exploded, an
  // array of B, a polyline of two segments, a line and a reference of B
  // on the locked layer L.
  void made()
  {
    OdDbLayerTableRecordPtr locked = OdDbLayerTableRecord::createObject();
    locked->setName(OdString(L"L"));
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db()->getLayerTableId().openObject(OdDb::kForWrite).get());
    layers->add(locked.get());
    const OdDbObjectId b = block(L"B", 0, true);
    ids["refB"] = reference(b, 10);
    ids["refB2"] = reference(b, 20);
    ids["xref"] = reference(block(L"X", 4, true), 30);
    ids["fixed"] = reference(block(L"N", 0, false), 40);
    OdDbMInsertBlockPtr array = OdDbMInsertBlock::createObject();
    array->setBlockTableRecord(b);
    array->setColumns(2);
    array->setColumnSpacing(5);
    ids["array"] = append(array.get());
    OdDbPolylinePtr pl = OdDbPolyline::createObject();
    pl->addVertexAt(0, OdGePoint2d(0, 5));
    pl->addVertexAt(1, OdGePoint2d(5, 5));
    pl->addVertexAt(2, OdGePoint2d(5, 9));
    ids["polyline"] = append(pl.get());
    OdDbLinePtr l = OdDbLine::createObject();
    l->setEndPoint(OdGePoint3d(3, 3, 0));
    ids["line"] = append(l.get());
    ids["lockedRef"] = reference(b, 50, L"L");
    // A multiline of two elements without a style: its two lines and the
    // caps across its ends.
    OdDbMlinePtr ml = OdDbMline::createObject();
    ml->appendSeg(OdGePoint3d(0, 20, 0));
    ml->appendSeg(OdGePoint3d(10, 20, 0));
    ids["mline"] = append(ml.get());
    locked->upgradeOpen();
    locked->setIsLocked(true);
  }
  vqObject* object(OdDbObjectId const& id)
  {
    vqObject* o = nullptr;
    vqObjectType_e type;
    EXPECT_TRUE(document->GetObjectByHandle(QString::fromStdString(id.getHandle().ascii().toUtf8()), &type, &o));
    return o;
  }
  // Model space's entities that are no entity of the drawing made.
  std::vector<OdDbObjectId> added()
  {
    std::vector<OdDbObjectId> out;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      bool known = false;
      for (auto const& kv : ids)
        known = known || kv.second == it->objectId();
      if (!known)
        out.push_back(it->objectId());
    }
    return out;
  }

  vqApplication* app = nullptr;
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  vqSketchManager* sketch = nullptr;
  std::map<std::string, OdDbObjectId> ids;
};

TEST_F(SketchExplode, EachKindByItsRule)
{
  struct Case {
    const char* name;
    std::vector<const char*> items;
    std::vector<const char*> erased; // of the items
    size_t pieces;
    std::vector<OdGePoint3d> starts; // the pieces' start points, in order
  } const cases[] = {
    {"nothing", {}, {}, 0, {}},
    {"a block reference", {"refB"}, {"refB"}, 2, {OdGePoint3d(10, 0, 0), OdGePoint3d(10, 0, 0)}},
    {"two references, their pieces in order", {"refB2", "refB"}, {"refB", "refB2"}, 4,
     {OdGePoint3d(20, 0, 0), OdGePoint3d(20, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 0, 0)}},
    {"an external reference", {"xref"}, {}, 0, {}},
    {"a block that may not be exploded", {"fixed"}, {}, 0, {}},
    {"an array", {"array"}, {}, 0, {}},
    {"a polyline", {"polyline"}, {"polyline"}, 2, {OdGePoint3d(0, 5, 0), OdGePoint3d(5, 5, 0)}},
    {"a line, which has no parts", {"line"}, {}, 0, {}},
    {"a multiline, its lines", {"mline"}, {"mline"}, 4, {}},
    {"a reference on a locked layer", {"lockedRef"}, {}, 0, {}},
    {"skipped kinds before a reference", {"xref", "line", "refB"}, {"refB"}, 2,
     {OdGePoint3d(10, 0, 0), OdGePoint3d(10, 0, 0)}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    ids.clear();
    SetUp();
    QList<vqObject*> list;
    for (const char* item : c.items)
      list << object(ids[item]);
    list << nullptr; // passed over
    EXPECT_EQ(sketch->ExplodeEntities(list), 1);
    for (auto const& kv : ids) {
      const bool gone = std::find_if(c.erased.begin(), c.erased.end(), [&](const char* e) { return kv.first == e; }) !=
                        c.erased.end();
      EXPECT_EQ(kv.second.isErased(), gone) << kv.first;
    }
    const std::vector<OdDbObjectId> pieces = added();
    ASSERT_EQ(pieces.size(), c.pieces);
    const OdArray<OdDbObjectId>& previous = host->GetJxUserIO()->GetPreviousSelectionSet();
    if (c.pieces)
      EXPECT_EQ(std::vector<OdDbObjectId>(previous.begin(), previous.end()), pieces) << "the pieces, in order";
    for (size_t i = 0; i < c.starts.size(); ++i) {
      OdDbLinePtr l = OdDbLine::cast(pieces[i].openObject().get());
      ASSERT_FALSE(l.isNull());
      EXPECT_TRUE(l->startPoint().isEqualTo(c.starts[i])) << i << ": " << l->startPoint().x << "," << l->startPoint().y;
    }
  }
}

// A pattern scale of 0 or less fails every hatch insert with nothing made;
// boundary counts need their coordinates; draw-order moves need both
// lists; the state of an object that is no entity is refused.
TEST_F(SketchExplode, AreaOperationsRefuseWhatTheyMust)
{
  const size_t before = added().size();
  vqObject* line = object(ids["line"]);
  vqObject* ref = object(ids["refB"]);
  for (double scale : {0.0, -1.0}) {
    vqHatch* hatch = reinterpret_cast<vqHatch*>(0x1);
    EXPECT_EQ(sketch->InsertHatchByBoundary({4}, {0, 0, 1, 0, 1, 1, 0, 1}, QStringLiteral("ANSI31"), scale, 0, &hatch),
              0);
    EXPECT_EQ(hatch, nullptr);
    EXPECT_EQ(sketch->InsertHatchByEntities({line}, QStringLiteral("ANSI31"), scale, 0, &hatch), 0);
    EXPECT_EQ(sketch->InsertHatchByInternalPoints({1, 1}, QStringLiteral("ANSI31"), scale, 0, &hatch), 0);
  }
  vqHatch* hatch = nullptr;
  EXPECT_EQ(sketch->InsertHatchByBoundary({4, 3}, {0, 0, 1, 0, 1, 1, 0, 1, 5, 5, 6, 5}, QStringLiteral("SOLID"), 1, 0,
                                          &hatch),
            0)
    << "seven points need fourteen values";
  EXPECT_EQ(sketch->InsertHatchByInternalPoints({1, 1, 2}, QStringLiteral("SOLID"), 1, 0, &hatch), 0);
  EXPECT_EQ(added().size(), before) << "nothing was made";

  EXPECT_EQ(sketch->BringToFrontEntities({}), 0);
  EXPECT_EQ(sketch->BringAboveEntities({line}, {}), 0);
  EXPECT_EQ(sketch->SendToUnderEntities({}, {line}), 0);
  EXPECT_EQ(sketch->SendToUnderEntities({line}, {ref}), 1);

  vqModel* model = nullptr;
  ASSERT_TRUE(document->GetModel(&model));
  QString layer = QStringLiteral("left over");
  EXPECT_EQ(sketch->GetObjectLayer(model, &layer), 0);
  EXPECT_TRUE(layer.isEmpty());
  EXPECT_EQ(sketch->GetObjectLayer(line, &layer), 1);
  EXPECT_EQ(layer, QStringLiteral("0"));
  EXPECT_EQ(sketch->SetObjectLayer(line, QStringLiteral("NO SUCH LAYER")), 0);
  EXPECT_EQ(sketch->SetObjectLayer(line, QStringLiteral("L")), 1);
  bool visible = false;
  EXPECT_EQ(sketch->SetObjectVisible(ref, false), 1);
  EXPECT_EQ(sketch->IsObjectVisible(ref, &visible), 1);
  EXPECT_FALSE(visible);
  bool erased = true;
  EXPECT_EQ(sketch->IsObjectErased(ref, &erased), 1);
  EXPECT_FALSE(erased);
  EXPECT_EQ(sketch->SetObjectErased(ref, true), 1);
  EXPECT_TRUE(ids["refB"].isErased());
  EXPECT_EQ(sketch->IsObjectErased(nullptr, &erased), 0);
}

// Python's answer to a few lines of code; every wait ends with a message.
QString pythonSays(QString const& code)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code});
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished(5000);
    ADD_FAILURE() << "python3 gave no answer";
    return QString();
  }
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The boundary loops become closed polylines of the drawing that stay
// whatever becomes of the hatch: a hatch made stays associative to them,
// and the saved drawing names them, live, as its boundary objects.
TEST_F(SketchExplode, AHatchByBoundaryKeepsItsPolylines)
{
  // A square with a triangle inside, apart from the drawing's entities.
  const QList<long> counts{4, 3};
  const QList<double> points{100, 0, 110, 0, 110, 10, 100, 10, 102, 2, 106, 2, 104, 6};
  struct Case {
    const char* name;
    const char* pattern;
    double scale;
    int answer;
  } const cases[] = {
    {"a hatch made", "ANSI31", 1, 1},
    {"a pattern nobody knows", "NO SUCH PATTERN", 1, 0},
    {"more hatch lines than a drawing takes", "ANSI31", 1e-9, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    ids.clear();
    SetUp();
    vqHatch* hatch = nullptr;
    EXPECT_EQ(sketch->InsertHatchByBoundary(counts, points, QString::fromLatin1(c.pattern), c.scale, 0, &hatch),
              c.answer);
    EXPECT_EQ(hatch != nullptr, c.answer == 1);
    std::vector<OdDbObjectId> polylines;
    OdDbHatchPtr made;
    for (OdDbObjectId const& id : added()) {
      OdDbObjectPtr o = id.openObject();
      if (OdDbPolyline::cast(o.get()).get())
        polylines.push_back(id);
      else if (OdDbHatch::cast(o.get()).get())
        made = OdDbHatch::cast(o.get());
      else
        ADD_FAILURE() << "an entity of no hatch: " << o->isA()->name().toUtf8();
    }
    ASSERT_EQ(polylines.size(), 2u) << "one polyline a loop, none erased";
    for (size_t i = 0; i < polylines.size(); ++i) {
      OdDbPolylinePtr pl = OdDbPolyline::cast(polylines[i].openObject().get());
      EXPECT_TRUE(pl->isClosed()) << i;
      EXPECT_EQ(pl->numVerts(), unsigned(counts[int(i)])) << i;
    }
    EXPECT_EQ(made.isNull(), c.answer == 0);
    if (made.isNull())
      continue;
    EXPECT_TRUE(made->associative());
    std::vector<OdDbObjectId> bounding;
    for (int loop = 0; loop < made->numLoops(); ++loop) {
      OdDbObjectIdArray assoc;
      ASSERT_EQ(made->getAssocObjIdsAt(loop, assoc), eOk);
      bounding.insert(bounding.end(), assoc.begin(), assoc.end());
    }
    std::sort(bounding.begin(), bounding.end());
    std::sort(polylines.begin(), polylines.end());
    EXPECT_EQ(bounding, polylines) << "each loop bound to its own polyline";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("hatched.dxf"));
    vqDocumentSaveError_e error = vqDocumentSave_GenericError;
    ASSERT_TRUE(document->SaveAs2(saved, vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
    // What another reader finds: the hatch's associativity, then each
    // boundary object's handle, kind, vertices and whether it is closed.
    const QString said = pythonSays(QStringLiteral(
      "import ezdxf\nd = ezdxf.readfile('%1')\nh = d.modelspace().query('HATCH')\n"
      "print(len(h), h[0].dxf.associative if len(h) else '-')\n"
      "for p in (h[0].paths if len(h) else []):\n"
      "  for handle in p.source_boundary_objects:\n"
      "    e = d.entitydb.get(handle)\n"
      "    if e is None or not e.is_alive:\n"
      "      print(handle, 'missing')\n"
      "    elif e.dxftype() == 'LWPOLYLINE':\n"
      "      print(handle, e.dxftype(), len(e), int(e.closed))\n"
      "    elif e.dxftype() == 'POLYLINE':\n"
      "      print(handle, e.dxftype(), len(e.vertices), int(e.is_closed))\n"
      "    else:\n"
      "      print(handle, e.dxftype())\n").arg(saved));
    QStringList lines = said.split(QLatin1Char('\n'));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst(), QStringLiteral("1 1")) << "one associative hatch";
    QStringList expected;
    for (size_t i = 0; i < polylines.size(); ++i) {
      OdDbPolylinePtr pl = OdDbPolyline::cast(polylines[i].openObject().get());
      expected << QStringLiteral("%1 LWPOLYLINE %2 1")
                    .arg(QString::fromStdString(polylines[i].getHandle().ascii().toUtf8()).toUpper())
                    .arg(pl->numVerts());
    }
    for (QString& line : lines)
      line = line.toUpper();
    lines.sort();
    expected.sort();
    EXPECT_EQ(lines, expected) << said.toStdString();
  }
}

// The explosion of two references is one undo step: one undo brings both
// back and takes every piece away.
TEST_F(SketchExplode, AnExplosionUndoesInOneStep)
{
  const size_t before = added().size();
  ASSERT_EQ(sketch->ExplodeEntities({object(ids["refB"]), object(ids["refB2"])}), 1);
  ASSERT_EQ(added().size(), before + 4);
  ASSERT_TRUE(db()->hasUndo());
  db()->undo();
  EXPECT_FALSE(ids["refB"].isErased());
  EXPECT_FALSE(ids["refB2"].isErased());
  EXPECT_EQ(added().size(), before);
}

} // namespace
