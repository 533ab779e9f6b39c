// The application's vertex classes in the place of the kit's: vertices read
// from R12 and R2000 drawings (written by ezdxf) are of them and still of
// the kit's kinds, their positions survive a save read back by ezdxf, and
// unregistering gives the kit its own classes and creators back.
#include "DocumentTestSupport.h"
#include "CJxVertex.h"
#include "JxProgramRun.h"
#include <OdDb2dPolyline.h>
#include <OdDb3dPolyline.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbPolygonMesh.h>
#include <OdError.h>
#include <OdRxDictionary.h>
#include <map>
#include <set>

namespace {

// One polyline of each vertex kind; the vertices at x = 1, 2, 3...
const char kMake[] = R"(import sys, ezdxf
doc = ezdxf.new(sys.argv[2])
msp = doc.modelspace()
msp.add_polyline3d([(1, 0, 1), (2, 0, 2), (3, 0, 3)])
msp.add_polyline2d([(1, 5), (2, 6), (3, 7)])
mesh = msp.add_polymesh(size=(2, 2))
for m in range(2):
    for n in range(2):
        mesh.set_mesh_vertex((m, n), (1 + m + 2 * n, 10 + m, n))
face = msp.add_polyface()
face.append_face([(1, 20, 0), (2, 20, 0), (3, 21, 0)])
doc.saveas(sys.argv[1])
)";

// Each POLYLINE's vertex x values, one line per polyline, as ezdxf reads them.
const char kRead[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
assert not doc.audit().has_errors
for p in doc.modelspace().query('POLYLINE'):
    print(p.get_mode(), ' '.join('%g' % v.dxf.location.x for v in p.vertices))
)";

struct VertexKind
{
  const char* polyline;  // the kit's class of the owner
  const wchar_t* ours;   // the class its vertices have once registered
  const wchar_t* kit;    // the kit class they are still a kind of
};

const VertexKind kKinds[] = {
    {"OdDb3dPolyline", L"CJx3dPolylineVertex", L"OdDb3dPolylineVertex"},
    {"OdDb2dPolyline", L"CJx2dPolylineVertex", L"OdDb2dVertex"},
    {"OdDbPolygonMesh", L"CJxPolygonMeshVertex", L"OdDbPolygonMeshVertex"},
    {"OdDbPolyFaceMesh", L"CJxPolyFaceMeshVertex", L"OdDbPolyFaceMeshVertex"},
};

void registerAll()
{
  CJx3dPolylineVertex::rxInit();
  CJx2dPolylineVertex::rxInit();
  CJxPolyFaceMeshVertex::rxInit();
  CJxPolygonMeshVertex::rxInit();
}

void unregisterAll()
{
  CJx3dPolylineVertex::rxUninit();
  CJx2dPolylineVertex::rxUninit();
  CJxPolyFaceMeshVertex::rxUninit();
  CJxPolygonMeshVertex::rxUninit();
}

OdDbObjectIteratorPtr verticesOf(OdDbEntity* e)
{
  if (auto p = OdDb3dPolyline::cast(e))
    return p->vertexIterator();
  if (auto p = OdDb2dPolyline::cast(e))
    return p->vertexIterator();
  if (auto p = OdDbPolygonMesh::cast(e))
    return p->vertexIterator();
  if (auto p = OdDbPolyFaceMesh::cast(e))
    return p->vertexIterator();
  return OdDbObjectIteratorPtr();
}

// The class names of each polyline kind's vertices (faces of a polyface
// mesh left out): owner class → vertex class names seen.
std::map<std::string, std::set<std::wstring>> vertexClasses(OdDbDatabase* db)
{
  std::map<std::string, std::set<std::wstring>> seen;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr e = it->entity();
    OdDbObjectIteratorPtr v = verticesOf(e.get());
    if (v.isNull())
      continue;
    for (; !v->done(); v->step()) {
      OdDbEntityPtr vertex = v->entity();
      if (vertex->isA()->name() == OdString(L"OdDbFaceRecord"))
        continue;
      seen[e->isA()->name().toUtf8()].insert(vertex->isA()->name().c_str());
    }
  }
  return seen;
}

class VertexClasses : public ::testing::TestWithParam<const char*>
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    input = run.filePath(QStringLiteral("in.dxf"));
    JxTest::RunResult made;
    run.python(QString::fromLatin1(kMake), {input, QString::fromLatin1(GetParam())}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
    services = StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServices();
  }
  JxTest::ProgramRun run;
  QString input;
  OdDbHostAppServices* services = nullptr;
};

TEST_P(VertexClasses, ReadVerticesAreOursAndStillTheKitsKindsAndTheirFieldsSurviveASave)
try {
  registerAll();
  struct Unregister
  {
    ~Unregister() { unregisterAll(); }
  } unregister;
  OdDbDatabasePtr db = services->readFile(OdString(input.toStdWString()));
  ASSERT_FALSE(db.isNull());
  const auto seen = vertexClasses(db.get());
  for (const VertexKind& kind : kKinds) {
    SCOPED_TRACE(kind.polyline);
    ASSERT_EQ(seen.count(kind.polyline), 1u);
    EXPECT_EQ(seen.at(kind.polyline), std::set<std::wstring>{kind.ours});
    OdRxClass* kit = static_cast<OdRxClass*>(odrxClassDictionary()->getAt(kind.kit).get());
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->name(), OdString(kind.ours)) << "ours is entered under the kit class's key";
    EXPECT_TRUE(kit->isDerivedFrom(kit->myParent()));
    EXPECT_EQ(kit->myParent()->name(), OdString(kind.kit));
  }

  // A vertex made through the kit is ours and answers as the kit's kind.
  OdDb3dPolylineVertexPtr made = OdDb3dPolylineVertex::createObject();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(made->isA(), CJx3dPolylineVertex::desc());
  EXPECT_TRUE(made->isKindOf(OdDb3dPolylineVertex::desc()));
  EXPECT_FALSE(CJx3dPolylineVertex::cast(made.get()).isNull());

  const QString output = run.filePath(QStringLiteral("out.dxf"));
  // R12 drawings are written back as this kit writes them, R2000 and later.
  db->writeFile(OdString(output.toStdWString()), OdDb::kDxf, OdDb::kDHL_CURRENT);
  JxTest::RunResult r;
  const QString before = run.python(QString::fromLatin1(kRead), {input}, &r);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString after = run.python(QString::fromLatin1(kRead), {output}, &r);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(after, before);
  EXPECT_EQ(before.count(QLatin1Char('\n')), 4) << before.toStdString();
} catch (const OdError& e) {
  FAIL() << "kit error " << int(e.code()) << ": " << e.description().toUtf8();
}

INSTANTIATE_TEST_SUITE_P(Versions, VertexClasses, ::testing::Values("R12", "R2000"));

TEST(VertexClassRegistration, OutOfTurnThrowsAndUnregisteringGivesTheKitItsClassAndCreatorBack)
{
  OdRxClass* kit3d = OdDb3dPolylineVertex::desc();
  const OdPseudoConstructorType kitCreator = kit3d->constructor();
  EXPECT_EQ(CJx3dPolylineVertex::desc(), nullptr);
  try {
    CJx2dPolylineVertex::rxUninit();
    ADD_FAILURE() << "unregistering a class not registered";
  } catch (const OdError& e) {
    EXPECT_EQ(int(e.code()), 254);
  }
  registerAll();
  try {
    CJx3dPolylineVertex::rxInit();
    ADD_FAILURE() << "registering twice";
  } catch (const OdError& e) {
    EXPECT_EQ(int(e.code()), 313);
  }
  EXPECT_NE(kit3d->constructor(), kitCreator);
  const struct {
    const wchar_t* key;
    OdRxClass* (*desc)();
  } keys[] = {{L"AcDb3dPolylineVertex", &CJx3dPolylineVertex::desc},
              {L"AcDb2dPolylineVertex", &CJx2dPolylineVertex::desc},
              {L"AcDbPolyFaceMeshVertex", &CJxPolyFaceMeshVertex::desc},
              {L"AcDbPolygonMeshVertex", &CJxPolygonMeshVertex::desc}};
  for (const auto& k : keys)
    EXPECT_EQ(odrxClassDictionary()->getAt(k.key).get(), k.desc()) << k.key;
  unregisterAll();
  for (const auto& k : keys)
    EXPECT_FALSE(odrxClassDictionary()->has(k.key)) << "nothing finds a deleted class";
  EXPECT_EQ(CJx3dPolylineVertex::desc(), nullptr);
  EXPECT_EQ(kit3d->constructor(), kitCreator);
  EXPECT_EQ(odrxClassDictionary()->getAt(L"OdDb3dPolylineVertex").get(), kit3d);
  EXPECT_EQ(odrxClassDictionary()->getAt(L"OdDb2dVertex").get(), OdDb2dVertex::desc());
  OdDb3dPolylineVertexPtr made = OdDb3dPolylineVertex::createObject();
  EXPECT_EQ(made->isA(), kit3d);
  // And again: a second registration after the first ended is allowed.
  registerAll();
  unregisterAll();
}

} // namespace
