// The module's objects over a drawing in a started application: layers and
// their manager, block definitions, colour values, the document's lookups by
// handle, its undo records and its save under a new name; one kit object
// has one API object, bound by its own reactor; values die with their last
// wrapper.
#include "VqApiStartedApplication.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <vqBlockDefinition.h>
#include <vqColor.h>
#include <vqCustomData.h>
#include <vqDocument.h>
#include <vqDocumentEvents.h>
#include <vqLine.h>
#include <vqModel.h>
#include <vqBlockInstance.h>
#include <vqTransparency.h>
#include <vqHyperLink.h>
#include <vqInterfaceClient.h>
#include <vqLayer.h>
#include <vqLayerManager.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbObjectReactor.h>
#include <OdDbRegAppTable.h>
#include <OdDbRegAppTableRecord.h>
#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QProcess>
#include <functional>
#include <map>
#include <memory>

namespace {

using Env = VqApiStartedApplication;

// Reaches the kit's own document manager, so the fixture opens and closes its drawing without the
// API under test. Env::app is dereferenced unchecked: SetUp asserts Env::started before its first
// use.
CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// Gives an empty array both for an empty file and for one that cannot be opened, so a caller that
// needs the file to exist has to assert that the result is not empty.
QByteArray contentOf(QString const& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A drawing by an outside writer (ezdxf): layers WALLS and "Étage 2",
// blocks CHAIR and DOOR, each inserted.
void writePlan(QString const& path)
{
  // CHAIR is made before DOOR, and the block test below relies on that order in the table. The
  // WALLS line keeps that layer in use, while the second layer has nothing on it; the layer
  // removal test relies on both.
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\n"
                          "doc.layers.add('WALLS')\ndoc.layers.add('\\u00c9tage 2')\n"
                          "msp = doc.modelspace()\nmsp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'WALLS'})\n"
                          "for name in ('CHAIR', 'DOOR'):\n"
                          "    doc.blocks.new(name).add_line((0, 0), (1, 1))\n"
                          "    msp.add_blockref(name, (5, 5))\n"
                          "doc.saveas('%1')\n")
             .arg(path)});
  // Blocks until the writer has ended, for at most 60000 ms, because callers open the file
  // straight after this helper.
  p.waitForFinished(60000);
  // An ASSERT in a helper leaves only the helper. The calling test goes on and stops at its own
  // ASSERT on OpenDocument.
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The API reactors on the kit object of a layer, found by the name their
// class has in the kit's class dictionary.
int reactorsOn(CJxDatabase* db, QString const& layer)
{
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
  // The last argument asks for erased records too. Without it the count taken while the layer GONE
  // is erased would have no record to look at.
  OdDbObjectPtr record = table->getAt(OdString(layer.toStdWString().c_str()), OdDb::kForRead, true);
  int n = 0;
  // Each comparison adds 1 or 0. Comparing by class name skips whatever other reactors the kit has
  // put on the same record.
  for (OdDbObjectReactor* r : record->getTransientReactors())
    n += r->isA()->name() == OdString(L"VQAPI_vqEntityReactor");
  return n;
}

// Gives each test a new drawing seen from both sides: host is the kit's document and document the
// API object for it, with layers as its manager. Tests act through the API and check through db(),
// or the other way round. The API pointers are not deleted here; the drawing is closed through the
// kit.
class DocumentObjects : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The steps depend on each other, so each is asserted. If one fails, GoogleTest skips the test
    // body but still runs TearDown, which then finds the members as far as they were set.
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    // Made through the kit and fetched back below as the active document, so the new drawing has
    // to become the active one for document and host to be two views of the same drawing.
    host = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(app->GetActiveDocument(&document));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->GetLayerManager(&layers));
    ASSERT_NE(layers, nullptr);
  }
  void TearDown() override
  {
    // host is still null when SetUp stopped before making the drawing; there is nothing to close
    // then.
    if (host)
      documents().CloseDocument(host);
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }
  // Uses EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
  // value. After a failure the name comes back empty and the caller's comparison fails too.
  QString nameOf(vqLayer* layer)
  {
    QString name;
    EXPECT_TRUE(layer->get_Name(&name));
    return name;
  }
  // For names the drawing does not hold yet: an existing layer gives AlreadyExists, which fails
  // the test here. On failure the pointer may be null, so tests that go on to use it assert on it
  // first.
  vqLayer* create(QString const& name)
  {
    vqLayer* layer = nullptr;
    // Starts as an error, so Success can only come from the call.
    vqCreateObjectResult_e result = vqCreateObjectResult_Error;
    EXPECT_TRUE(layers->CreateLayer(name, &layer, &result));
    EXPECT_EQ(result, vqCreateObjectResult_Success);
    return layer;
  }

  vqApplication* app = nullptr;
  // Owned by the fixture from NewDocument until CloseDocument in TearDown.
  CJxDocument* host = nullptr;
  // The API object of the same drawing, borrowed: no test deletes it.
  vqDocument* document = nullptr;
  vqLayerManager* layers = nullptr;
  // A folder of its own for each test, removed with the fixture after TearDown. This is why
  // several tests can all write a plan.dxf and why a test can list the folder to see which files a
  // save added.
  QTemporaryDir dir;
};

// Compares pointers and not just names: a second creation, a look-up by name and the full list
// must all lead to the one object made first.
TEST_F(DocumentObjects, LayersAreMadeOnceFoundAgainAndListedInTableOrder)
{
  vqLayerManager* again = nullptr;
  ASSERT_TRUE(document->GetLayerManager(&again));
  EXPECT_EQ(again, layers) << "one manager per document";
  EXPECT_EQ(layers->getVqType(), vqLayerManagerType);

  vqLayer* walls = create(QStringLiteral("WALLS"));
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ(walls->getVqType(), vqLayerType);
  vqLayer* second = nullptr;
  // Starts as neither expected outcome, so AlreadyExists has to be written by the second call,
  // which still answers true and hands out the existing layer.
  vqCreateObjectResult_e result = vqCreateObjectResult_Error;
  ASSERT_TRUE(layers->CreateLayer(QStringLiteral("WALLS"), &second, &result));
  EXPECT_EQ(result, vqCreateObjectResult_AlreadyExists);
  EXPECT_EQ(second, walls) << "one kit object, one API object";
  EXPECT_TRUE(walls->IsSame(second));
  vqLayer* found = nullptr;
  // Asked for in lower case although it was made as WALLS: layer names are matched without regard
  // to case.
  ASSERT_TRUE(layers->GetLayer(QStringLiteral("walls"), &found));
  EXPECT_EQ(found, walls);

  // A name beyond the basic plane comes back as it went.
  const QString smile = QStringLiteral("Plan ") + QString::fromUcs4(U"\U0001F600");
  // The character U+1F600 takes two units in QString's UTF-16 but a single one where wchar_t has
  // 32 bits. A conversion that copied unit by unit would not give the same name back.
  vqLayer* odd = create(smile);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(nameOf(odd), smile);

  QList<vqLayer*> all;
  ASSERT_TRUE(layers->GetLayers(&all));
  QStringList names;
  for (vqLayer* l : all)
    names << nameOf(l);
  // At least three, not exactly three, so the test does not depend on what else a new drawing
  // holds. It is asserted because first() and mid() below need the entries.
  ASSERT_GE(names.size(), 3);
  EXPECT_EQ(names.first(), QStringLiteral("0"));
  // The two layers made here come last, in the order they were made. With exactly three names mid
  // starts at 1, just after layer 0.
  EXPECT_EQ(names.mid(names.size() - 2), (QStringList{QStringLiteral("WALLS"), smile}));
  EXPECT_TRUE(all.contains(walls));

  vqLayer* active = nullptr;
  ASSERT_TRUE(layers->GetActiveLayer(&active));
  EXPECT_EQ(nameOf(active), QStringLiteral("0"));
  EXPECT_FALSE(active->IsSame(walls));
}

// The out-values start with something the call would not leave there, so each check can tell a
// value written from one left alone.
TEST_F(DocumentObjects, RefusalsChangeNothing)
{
  // A marker address that is only compared and never dereferenced. It shows whether a refused call
  // touched the out-pointer.
  vqLayer* keep = reinterpret_cast<vqLayer*>(0x1);
  EXPECT_FALSE(layers->CreateLayer(QStringLiteral("NEVER"), &keep, nullptr));
  EXPECT_EQ(keep, reinterpret_cast<vqLayer*>(0x1)) << "nothing written without a result pointer";
  // Does two jobs: a failed look-up must overwrite the marker with null, and the look-up itself
  // proves that the refused creation above left no layer behind.
  vqLayer* none = keep;
  EXPECT_FALSE(layers->GetLayer(QStringLiteral("NEVER"), &none));
  EXPECT_EQ(none, nullptr) << "no layer was made";
  // Starts as Success, so the Error checked below must have been written by the refused call.
  vqCreateObjectResult_e result = vqCreateObjectResult_Success;
  vqLayer* bad = keep;
  EXPECT_FALSE(layers->CreateLayer(QStringLiteral("a<b"), &bad, &result)) << "a name the kit refuses";
  EXPECT_EQ(result, vqCreateObjectResult_Error);
  EXPECT_EQ(bad, nullptr);
  EXPECT_FALSE(document->GetLayerManager(nullptr));
  EXPECT_FALSE(layers->GetLayers(nullptr));
  // Starts with text to show that a refusal clears the handle instead of leaving the old one.
  QString handle = QStringLiteral("kept");
  EXPECT_FALSE(document->GetHandleFromObject(app, &handle)) << "the application is no drawing object";
  EXPECT_TRUE(handle.isEmpty());

  // The current layer is never frozen; a frozen layer never becomes current.
  vqLayer* zero = nullptr;
  ASSERT_TRUE(layers->GetActiveLayer(&zero));
  // Both values are refused on the current layer, even false, which would leave it as it is.
  for (bool frozen : {true, false})
    EXPECT_FALSE(zero->put_Frozen(frozen));
  vqLayer* cold = create(QStringLiteral("COLD"));
  ASSERT_TRUE(cold->put_Frozen(true));
  // Activate reports on two channels: the answer says that the call worked, the out-value whether
  // the layer became current. For a frozen layer that is true and false, so the flag starts as
  // true.
  bool activated = true;
  EXPECT_TRUE(cold->Activate(&activated));
  EXPECT_FALSE(activated);
  vqLayer* active = nullptr;
  ASSERT_TRUE(layers->GetActiveLayer(&active));
  EXPECT_EQ(active, zero);
  // Thawing is what makes the same call succeed next. Once COLD is current, layer 0 has lost its
  // protection and can be frozen.
  ASSERT_TRUE(cold->put_Frozen(false));
  EXPECT_TRUE(cold->Activate(&activated));
  EXPECT_TRUE(activated);
  ASSERT_TRUE(layers->GetActiveLayer(&active));
  EXPECT_EQ(active, cold);
  EXPECT_TRUE(zero->put_Frozen(true)) << "no longer current";

  // Renaming onto a taken name keeps the old one.
  EXPECT_FALSE(cold->Rename(QStringLiteral("0"), &result));
  EXPECT_EQ(result, vqCreateObjectResult_AlreadyExists);
  EXPECT_EQ(nameOf(cold), QStringLiteral("COLD"));
  // Reuses result, which still holds AlreadyExists from the refused renaming, so Success must be
  // written anew.
  EXPECT_TRUE(cold->Rename(QStringLiteral("WARM"), &result));
  EXPECT_EQ(result, vqCreateObjectResult_Success);
  EXPECT_EQ(nameOf(cold), QStringLiteral("WARM"));
}

// Follows one layer through erasing, un-erasing and the deletion of its API object, counting the
// API reactors on the kit record at each stage. The count shows whether a look-up reused the
// binding or added another.
TEST_F(DocumentObjects, AnApiObjectIsBoundByItsOwnReactorAndFoundAgainWhenErased)
{
  vqLayer* gone = create(QStringLiteral("GONE"));
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(reactorsOn(db(), QStringLiteral("GONE")), 1);
  QString handle;
  ASSERT_TRUE(gone->get_Handle(&handle));
  // Handles come out as lower-case text without leading zeros, the form both ways of asking for
  // one must agree on.
  EXPECT_EQ(handle, handle.toLower());
  EXPECT_FALSE(handle.startsWith(QLatin1Char('0')));
  QString fromDocument;
  ASSERT_TRUE(document->GetHandleFromObject(gone, &fromDocument));
  EXPECT_EQ(fromDocument, handle);

  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* byHandle = nullptr;
  ASSERT_TRUE(document->GetObjectByHandle(handle, &type, &byHandle));
  EXPECT_EQ(type, vqLayerType);
  // Cast to the common base so that the two pointers compare as the same object.
  EXPECT_EQ(byHandle, static_cast<vqObject*>(gone));

  vqLayer* found = nullptr;
  {
    // Erased through the kit and not through the API, so the API object has to cope with a change
    // it did not make. The block ends the life of the smart pointers, which closes the record
    // opened for writing before the look-ups below.
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db()->getLayerTableId().openObject().get());
    OdDbObjectPtr record = table->getAt(OdString(L"GONE"), OdDb::kForWrite);
    ASSERT_FALSE(record.isNull());
    record->erase(true);
  }
  // Erased, the same object is found by its handle, not one per call.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(document->GetObjectByHandle(handle, &type, &byHandle));
    EXPECT_EQ(byHandle, static_cast<vqObject*>(gone));
  }
  // Three look-ups by handle have left one reactor, not four. reactorsOn reaches the record
  // although it is erased.
  EXPECT_EQ(reactorsOn(db(), QStringLiteral("GONE")), 1);
  // By name an erased layer is not found, while by handle it still is.
  EXPECT_FALSE(layers->GetLayer(QStringLiteral("GONE"), &found));
  {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db()->getLayerTableId().openObject().get());
    // The last argument lets getAt return the erased record; it has to be fetched that way to be
    // un-erased.
    OdDbObjectPtr record = table->getAt(OdString(L"GONE"), OdDb::kForWrite, true);
    record->erase(false);
  }
  ASSERT_TRUE(layers->GetLayer(QStringLiteral("GONE"), &found));
  EXPECT_EQ(found, gone);

  // Deleting the API object takes its reactor off the kit object; the next
  // look-up binds a new one.
  delete gone;
  // From here on gone points to a deleted object and must not be used. The new object is not
  // compared with it either, since the memory could be given out again at the same address.
  EXPECT_EQ(reactorsOn(db(), QStringLiteral("GONE")), 0);
  ASSERT_TRUE(layers->GetLayer(QStringLiteral("GONE"), &found));
  EXPECT_EQ(reactorsOn(db(), QStringLiteral("GONE")), 1);
  EXPECT_EQ(nameOf(found), QStringLiteral("GONE"));

  // Handles that name nothing.
  EXPECT_FALSE(document->GetObjectByHandle(QString(), &type, &byHandle));
  EXPECT_FALSE(document->GetObjectByHandle(QStringLiteral("0"), &type, &byHandle));
  ASSERT_TRUE(document->GetObjectByHandle(QStringLiteral("fffffff"), &type, &byHandle));
  EXPECT_EQ(type, vqObjectUndefinedType);
  EXPECT_EQ(byHandle, nullptr);
}

// A layer made and locked opens no undo step of its own: both join the
// step the drawing records, and one undo takes both back.
TEST_F(DocumentObjects, LayerChangesJoinTheStepTheDrawingRecords)
{
  // Opens the step before either change. If put_Locked began a step of its own, the single undo
  // below would take back only the lock, and STEP would still be found.
  db()->startUndoRecord();
  vqLayer* step = create(QStringLiteral("STEP"));
  ASSERT_NE(step, nullptr);
  ASSERT_TRUE(step->put_Locked(true));
  bool locked = false;
  // Makes sure the lock really landed, so the undo has two changes to take back.
  ASSERT_TRUE(step->get_Locked(&locked));
  EXPECT_TRUE(locked);
  db()->undo();
  vqLayer* found = nullptr;
  EXPECT_FALSE(layers->GetLayer(QStringLiteral("STEP"), &found)) << "made and locked in the one step";
}

// Colours through a layer: by layer and by block are refused, an index and
// a true colour are kept.
TEST_F(DocumentObjects, LayerColours)
{
  vqLayer* layer = create(QStringLiteral("PAINT"));
  ASSERT_NE(layer, nullptr);
  // One colour to offer to the layer. make answers as the API call does, 1 or 0, and runs inside
  // the loop so that each colour is made and released in its own turn.
  struct Case
  {
    const char* name;
    std::function<int(vqColor**)> make;
    bool accepted;
    long index; // -1: a true colour
  };
  // A true colour that matches a palette entry becomes that entry: 0, 255, 0 reads back as index
  // 3. The values 10, 20, 30 match none and stay a true colour, marked by -1.
  const Case cases[] = {
    {"by layer", [&](vqColor** c) { return app->GetNamedColor(vqNamedColor_ByLayer, c); }, false, 0},
    {"by block", [&](vqColor** c) { return app->GetColorByIndex(0, c); }, false, 0},
    {"red", [&](vqColor** c) { return app->GetColorByIndex(1, c); }, true, 1},
    {"palette green", [&](vqColor** c) { return app->GetRGBColor(0, 255, 0, c); }, true, 3},
    {"true colour", [&](vqColor** c) { return app->GetRGBColor(10, 20, 30, c); }, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqColor* colour = nullptr;
    ASSERT_TRUE(c.make(&colour));
    // Deleting the value is the caller's task although its parent is the application; the base
    // class pointer is enough for that.
    std::unique_ptr<vqObject> owned(colour);
    EXPECT_EQ(colour->getVqParent(), dynamic_cast<vqObject*>(app)) << "the application keeps a new colour";
    EXPECT_EQ(layer->put_Color(colour), c.accepted ? 1 : 0);
    if (!c.accepted)
      continue;
    // get_Color hands out a new value at each call, which the test owns as well.
    vqColor* now = nullptr;
    ASSERT_TRUE(layer->get_Color(&now));
    std::unique_ptr<vqObject> ownedNow(now);
    bool byIndex = false;
    ASSERT_TRUE(now->IsColorByIndex(&byIndex));
    EXPECT_EQ(byIndex, c.index >= 0);
    if (c.index >= 0) {
      long index = -1;
      ASSERT_TRUE(now->GetColorIndex(&index));
      EXPECT_EQ(index, c.index);
    } else {
      // Only reached for the true colour case, so the expected components are those of that single
      // row.
      long r = 0, g = 0, b = 0;
      ASSERT_TRUE(now->GetRGB(&r, &g, &b));
      EXPECT_EQ((std::vector<long>{r, g, b}), (std::vector<long>{10, 20, 30}));
    }
    // IsSame asks whether both are one object and not whether the colours are equal. For layers it
    // gives true because the same object is handed out again; colours are made anew.
    EXPECT_FALSE(now->IsSame(colour)) << "equal colours are two values";
  }
  EXPECT_FALSE(layer->put_Color(nullptr));
  EXPECT_FALSE(layer->get_Color(nullptr));
}

// Colour values: what each setter accepts and keeps.
TEST_F(DocumentObjects, ColourValues)
{
  vqColor* colour = nullptr;
  ASSERT_TRUE(app->GetColorByIndex(5, &colour));
  std::unique_ptr<vqObject> owned(colour);
  // Reads the index of the shared colour; -1 shows up if the call writes nothing.
  auto index = [&] {
    long i = -1;
    colour->GetColorIndex(&i);
    return i;
  };
  struct Case
  {
    const char* name;
    std::function<int()> set;
    int answer;
    long index; // the index afterwards
  };
  // The rows run in order on one colour, so a refused row must show the index the previous row
  // left. The first four are refused and keep the initial 5. The valid range is 0 to 256, with 0
  // for by block and 256 for by layer, so -1 and 257 are the first values outside. The last row
  // leaves index 8 for the checks after the loop.
  const Case cases[] = {
    {"rgb below range", [&] { return colour->SetRGBColor(-1, 0, 0); }, 0, 5},
    {"rgb above range", [&] { return colour->SetRGBColor(0, 256, 0); }, 0, 5},
    {"index below range", [&] { return colour->SetColorByIndex(-1); }, 0, 5},
    {"index above range", [&] { return colour->SetColorByIndex(257); }, 0, 5},
    {"index by block", [&] { return colour->SetColorByIndex(0); }, 1, 0},
    {"index by layer", [&] { return colour->SetColorByIndex(256); }, 1, 256},
    {"palette yellow", [&] { return colour->SetRGBColor(255, 255, 0); }, 1, 2},
    {"named blue", [&] { return colour->SetNamedColor(vqNamedColor_Blue); }, 1, 5},
    {"named out of range keeps the index", [&] { return colour->SetNamedColor(vqNamedColor_e(10)); }, 1, 5},
    {"index 8", [&] { return colour->SetColorByIndex(8); }, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.set(), c.answer);
    EXPECT_EQ(index(), c.index);
  }
  // Starts as red, a value index 8 could not produce, to show that the call answers true and yet
  // writes no name.
  vqNamedColor_e named = vqNamedColor_Red;
  bool isNamed = true;
  EXPECT_TRUE(colour->GetNamedColor(&named));
  EXPECT_EQ(named, vqNamedColor_Red) << "index 8 has no name: the out-value is kept";
  EXPECT_TRUE(colour->IsNamedColor(&isNamed));
  EXPECT_FALSE(isNamed);
  vqColor* copy = nullptr;
  // Starts as white, so the index 8 read below must come from SetByColor.
  ASSERT_TRUE(app->GetNamedColor(vqNamedColor_White, &copy));
  std::unique_ptr<vqObject> ownedCopy(copy);
  EXPECT_TRUE(copy->SetByColor(colour));
  long i = -1;
  copy->GetColorIndex(&i);
  EXPECT_EQ(i, 8);
  EXPECT_FALSE(copy->SetByColor(nullptr));
  // A refused setting still hands out the new colour, the application's,
  // with the setter's false answer.
  const unsigned children = app->getVqChildren()->getSize();
  struct Refused
  {
    const char* name;
    std::function<int(vqColor**)> make;
  } const refused[] = {
    {"index above range", [&](vqColor** c) { return app->GetColorByIndex(300, c); }},
    {"rgb below range", [&](vqColor** c) { return app->GetRGBColor(0, -1, 0, c); }},
  };
  for (Refused const& r : refused) {
    SCOPED_TRACE(r.name);
    // Starts as null, so the pointer checked below was handed out by the very call that answered
    // false.
    vqColor* made = nullptr;
    EXPECT_FALSE(r.make(&made));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getVqParent(), dynamic_cast<vqObject*>(app));
    EXPECT_EQ(app->getVqChildren()->getSize(), children + 1);
    EXPECT_TRUE(made->SetColorByIndex(3)) << "a colour like any other";
    // Deleting the value also takes it out of the application's list of children, as the next
    // count shows.
    delete made;
    EXPECT_EQ(app->getVqChildren()->getSize(), children);
  }
}

// A hundred thousand colours read through the client wrappers and let go,
// and a thousand the application made with a refused setting: the
// application object keeps the children it had.
TEST_F(DocumentObjects, ValuesDieWithTheirLastWrapper)
{
  vqLayer* layer = create(QStringLiteral("MANY"));
  ASSERT_NE(layer, nullptr);
  // The client, document, manager and layer wrappers are each held by a unique_ptr. Locals are
  // destroyed in reverse order, so the layer's wrapper goes first and the application's last.
  std::unique_ptr<vqApplication_c> client(vqInterface::getVqApplicationC(getVqInterface()->getVqApplicationI()));
  ASSERT_NE(client, nullptr);
  vqDocument_c* active = nullptr;
  ASSERT_EQ(client->GetActiveDocument(&active), 1);
  std::unique_ptr<vqDocument_c> ownedDocument(active);
  vqLayerManager_c* manager = nullptr;
  ASSERT_EQ(active->GetLayerManager(&manager), 1);
  std::unique_ptr<vqLayerManager_c> ownedManager(manager);
  vqLayer_c* many = nullptr;
  ASSERT_EQ(manager->GetLayer(vqString(L"MANY"), &many), 1);
  std::unique_ptr<vqLayer_c> ownedLayer(many);
  // Counted after the wrappers above exist and before the loops, so only what the loops leave
  // behind can change it. A value kept per call would show as 100000 or 1000 extra children.
  const unsigned children = app->getVqChildren()->getSize();
  // The document is counted too, in case values gather there and not under the application.
  const unsigned documentChildren = dynamic_cast<vqObject*>(document)->getVqChildren()->getSize();
  for (int i = 0; i < 100000; ++i) {
    vqColor_c* colour = nullptr;
    ASSERT_EQ(many->get_Color(&colour), 1);
    delete colour;
  }
  for (int i = 0; i < 1000; ++i) {
    vqColor_c* refused = nullptr;
    // The component 256 lies one above the range, so the answer is 0, yet a wrapper comes back and
    // has to be deleted like any other.
    ASSERT_EQ(client->GetRGBColor(256, 0, 0, &refused), 0);
    ASSERT_NE(refused, nullptr) << "handed out even when the setting fails";
    delete refused;
  }
  vqColor_c* red = nullptr;
  ASSERT_EQ(client->GetColorByIndex(1, &red), 1);
  ASSERT_EQ(many->put_Color(red), 1);
  // The wrapper goes before the layer's colour is read again. Index 1 must still be there, so the
  // layer cannot depend on the value it was given.
  delete red;
  EXPECT_EQ(app->getVqChildren()->getSize(), children);
  EXPECT_EQ(dynamic_cast<vqObject*>(document)->getVqChildren()->getSize(), documentChildren);
  vqColor* now = nullptr;
  ASSERT_TRUE(layer->get_Color(&now));
  std::unique_ptr<vqObject> ownedNow(now);
  long index = -1;
  now->GetColorIndex(&index);
  EXPECT_EQ(index, 1);
}

// Block definitions of a drawing read alone (no window): its own blocks in
// table order, found again by name and by handle.
TEST_F(DocumentObjects, BlockDefinitionsOfADrawing)
{
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  writePlan(path);
  vqDocument* plan = nullptr;
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Hidden, &plan));
  // The test owns a document it opened hidden. Block definitions and layers obtained from it are
  // not deleted one by one.
  std::unique_ptr<vqObject> ownedPlan(plan);
  QList<vqBlockDefinition*> blocks;
  ASSERT_TRUE(plan->GetBlockDefinitions(&blocks));
  QStringList names;
  for (vqBlockDefinition* b : blocks) {
    QString name;
    ASSERT_TRUE(b->GetName(&name));
    names << name;
  }
  // Only CHAIR and DOOR are listed. The block of the model space exists too, as the
  // HasBlockDefinition row below shows, but GetBlockDefinitions leaves it out.
  EXPECT_EQ(names, (QStringList{QStringLiteral("CHAIR"), QStringLiteral("DOOR")}));
  vqBlockDefinition* chair = nullptr;
  ASSERT_TRUE(plan->GetBlockDefinition(QStringLiteral("chair"), &chair));
  EXPECT_EQ(chair, blocks.first());
  EXPECT_TRUE(chair->IsSame(blocks.first()));
  EXPECT_FALSE(chair->IsSame(blocks.last()));
  // Starts as a valid block, so a failed look-up has to write the null itself.
  vqBlockDefinition* none = chair;
  EXPECT_FALSE(plan->GetBlockDefinition(QStringLiteral("TABLE"), &none));
  EXPECT_EQ(none, nullptr);
  struct Case
  {
    QString name;
    int answer;
    bool has;
  };
  // A name that is not found is a valid question, answered 1 with has false. Only the empty name
  // is refused with 0, and has is set to false even then.
  for (const Case& c : {Case{QStringLiteral("DOOR"), 1, true}, Case{QStringLiteral("*Model_Space"), 1, true},
                        Case{QStringLiteral("TABLE"), 1, false}, Case{QString(), 0, false}}) {
    // Starts as the opposite of what is expected, so a call that writes nothing fails the row.
    bool has = !c.has;
    EXPECT_EQ(plan->HasBlockDefinition(c.name, &has), c.answer) << qPrintable(c.name);
    EXPECT_EQ(has, c.has) << qPrintable(c.name);
  }
  QString handle;
  ASSERT_TRUE(chair->get_Handle(&handle));
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* byHandle = nullptr;
  ASSERT_TRUE(plan->GetObjectByHandle(handle, &type, &byHandle));
  EXPECT_EQ(type, vqBlockDefinitionType);
  EXPECT_EQ(byHandle, static_cast<vqObject*>(chair));

  // Its layers are the drawing's.
  vqLayerManager* planLayers = nullptr;
  ASSERT_TRUE(plan->GetLayerManager(&planLayers));
  EXPECT_FALSE(planLayers->IsSame(layers)) << "another document";
  vqLayer* etage = nullptr;
  ASSERT_TRUE(planLayers->GetLayer(QString::fromUtf8("\xC3\x89tage 2"), &etage));
  EXPECT_EQ(nameOf(etage), QString::fromUtf8("\xC3\x89tage 2"));
}

// Saving under a new name: the file that would be written is tested, and
// nothing is written on a refusal.
// Only a layer the drawing no longer needs is erased; the saved file has
// lost it and kept the others.
TEST_F(DocumentObjects, RemoveLayerErasesOnlyLayersNothingNeeds)
{
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  writePlan(path);
  vqDocument* plan = nullptr;
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Hidden, &plan));
  std::unique_ptr<vqObject> ownedPlan(plan);
  vqLayerManager* manager = nullptr;
  ASSERT_TRUE(plan->GetLayerManager(&manager));
  vqLayer* current = nullptr;
  vqCreateObjectResult_e result = vqCreateObjectResult_Error;
  ASSERT_TRUE(manager->CreateLayer(QStringLiteral("CURRENT"), &current, &result));
  bool activated = false;
  // Makes CURRENT the current layer. Otherwise it would be an empty layer like the one that is
  // removed, and the row that expects a refusal would fail.
  ASSERT_TRUE(current->Activate(&activated));
  const QString unused = QString::fromUtf8("\xC3\x89tage 2");
  // The order matters for the last two rows: the unused layer is removed by the first of them, and
  // so the second asks for a layer that is gone.
  const struct {
    QString name;
    bool removed;
  } cases[] = {
    {QStringLiteral("0"), false},     {QStringLiteral("CURRENT"), false}, {QStringLiteral("WALLS"), false},
    {QStringLiteral("MISSING"), false}, {unused, true},                   {unused, false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    bool removed = !c.removed;
    // The answer and the out-value agree here: 1 with true when the layer went, 0 with false for
    // each refusal.
    EXPECT_EQ(manager->RemoveLayer(c.name, &removed), c.removed ? 1 : 0);
    EXPECT_EQ(removed, c.removed);
  }
  EXPECT_FALSE(manager->RemoveLayer(QStringLiteral("WALLS"), nullptr));
  vqLayer* gone = nullptr;
  EXPECT_FALSE(manager->GetLayer(unused, &gone));

  const QString out = dir.filePath(QStringLiteral("purged.dxf"));
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  ASSERT_TRUE(plan->SaveAs2(out, vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"), QStringLiteral("import ezdxf\nd = ezdxf.readfile('%1')\n"
                                                "print(' '.join(sorted(l.dxf.name for l in d.layers)))\n")
                                   .arg(out)});
  p.waitForFinished(60000);
  // Python sorts by character code, which puts 0 before the letters. Defpoints is neither made nor
  // removed by this test; it is in the list because the file holds it.
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("0 CURRENT Defpoints WALLS"))
    << p.readAllStandardError().toStdString();
}

TEST_F(DocumentObjects, SaveAsWritesTheFileItTestedOrNothing)
{
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  writePlan(path);
  // Kept to compare after each row, since the first two rows aim at the input file itself.
  const QByteArray original = contentOf(path);
  vqDocument* plan = nullptr;
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Hidden, &plan));
  std::unique_ptr<vqObject> ownedPlan(plan);
  // One save with its expected answer and error. written names the single file that may appear in
  // the folder, or is null when none may.
  struct Case
  {
    const char* name;
    vqDocumentSaveAsOption_e option;
    bool overwrite;
    int answer;
    vqDocumentSaveError_e error;
    const char* written; // the file that exists afterwards; null when none new
  };
  // The option decides the extension. The name plan becomes plan.dxf, the existing input, and is
  // refused without leave to overwrite. second.DXF already ends in the right extension in capitals
  // and is kept, while third.dwg gets .dxf added after its own ending. Here the DWG and DWT
  // options give a generic error and no file.
  const Case cases[] = {
    {"plan", vqDocumentSaveAs_R2010_ASCII_DXF, false, 0, vqDocumentSave_ReadOnlyError, nullptr},
    {"plan.dxf", vqDocumentSaveAs_R2010_ASCII_DXF, false, 0, vqDocumentSave_ReadOnlyError, nullptr},
    {"copy", vqDocumentSaveAs_R2010_DWG, false, 0, vqDocumentSave_GenericError, nullptr},
    {"copy", vqDocumentSaveAs_TEMPLATE_DWT, false, 0, vqDocumentSave_GenericError, nullptr},
    {"copy", vqDocumentSaveAs_R2010_ASCII_DXF, false, 1, vqDocumentSave_Succeeded, "copy.dxf"},
    {"second.DXF", vqDocumentSaveAs_R2007_R2009_ASCII_DXF, false, 1, vqDocumentSave_Succeeded, "second.DXF"},
    {"third.dwg", vqDocumentSaveAs_R2010_ASCII_DXF, false, 1, vqDocumentSave_Succeeded, "third.dwg.dxf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Listed anew for each row because earlier rows leave their files, such as copy.dxf, in the
    // folder.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    // A value none of the rows expects, so the error has to be written by the call, on success as
    // well.
    vqDocumentSaveError_e error = vqDocumentSave_FileLockError;
    EXPECT_EQ(plan->SaveAs2(dir.filePath(QString::fromLatin1(c.name)), c.option, c.overwrite, &error), c.answer);
    EXPECT_EQ(error, c.error);
    // New files are found by taking the earlier names out of the later list. This also catches a
    // file written under a name the test did not think of.
    QStringList added = QDir(dir.path()).entryList(QDir::Files);
    for (const QString& f : before)
      added.removeAll(f);
    // The lock the drawing holds on the file it was saved to is no content.
    added = added.filter(QRegularExpression(QStringLiteral("^(?!.*\\.lck$)")));
    EXPECT_EQ(added, c.written ? QStringList{QString::fromLatin1(c.written)} : QStringList());
    EXPECT_EQ(contentOf(path), original) << "the input is unchanged";
  }
  // The last rows saved successfully, so the drawing must now count as unchanged.
  bool dirty = true;
  ASSERT_TRUE(plan->IsDirty(&dirty));
  EXPECT_FALSE(dirty);
  // Without a place for the error the call is refused before it writes. The name would have become
  // never.dxf, which is the file looked for next.
  EXPECT_FALSE(plan->SaveAs2(dir.filePath(QStringLiteral("never")), vqDocumentSaveAs_R2010_ASCII_DXF, false, nullptr));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("never.dxf"))));
}

// A drawing never saved has no file to be saved to: a caller's Save refuses
// it as a path that is not valid and writes it nowhere; the drawing keeps
// its name and stays unsaved.
TEST_F(DocumentObjects, SaveOfANeverSavedDrawingWritesNothing)
{
  QString before;
  ASSERT_TRUE(document->GetPathName(&before));
  // Starts as Succeeded, so the invalid path name must have been written by the refused call.
  vqDocumentSaveError_e error = vqDocumentSave_Succeeded;
  EXPECT_FALSE(document->Save(&error));
  EXPECT_EQ(error, vqDocumentSave_InvalidPathName);
  QString after;
  ASSERT_TRUE(document->GetPathName(&after));
  EXPECT_EQ(after, before);
  // Asks the kit's own file data, so the unsaved state does not rest on the API's answer alone.
  EXPECT_TRUE(db()->GetFileData()->IsUntitled());

  // Once it has a file, Save writes it there; without a place for the
  // outcome it tries nothing.
  const QString path = dir.filePath(QStringLiteral("mine"));
  // The path has no extension and the option adds .dxf. From now on the drawing has a file for
  // Save to use.
  ASSERT_TRUE(document->SaveAs2(path, vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
  const QByteArray first = contentOf(path + QStringLiteral(".dxf"));
  ASSERT_FALSE(first.isEmpty());
  // A change that shows in the file: without it, a Save that wrote and one that did nothing would
  // leave the same bytes.
  ASSERT_TRUE(document->put_ScaleUnit(vqScaleUnit_Kilometers));
  EXPECT_FALSE(document->Save(nullptr));
  EXPECT_EQ(contentOf(path + QStringLiteral(".dxf")), first);
  // Set back to a failure before the real Save, since error still holds the outcome of SaveAs2.
  error = vqDocumentSave_GenericError;
  ASSERT_TRUE(document->Save(&error));
  EXPECT_EQ(error, vqDocumentSave_Succeeded);
  EXPECT_NE(contentOf(path + QStringLiteral(".dxf")), first);
  bool dirty = true;
  ASSERT_TRUE(document->IsDirty(&dirty));
  EXPECT_FALSE(dirty);
}

// Custom data items: what each insertion accepts, and what the getters read
// back. Numbers outside both the signed and the unsigned range of an item
// are refused, not cut; nesting is made by InsertCustomData alone.
TEST_F(DocumentObjects, CustomDataItems)
{
  vqLayer* layer = create(QStringLiteral("DATA"));
  ASSERT_NE(layer, nullptr);
  vqCustomData* data = nullptr;
  ASSERT_TRUE(layer->GetCustomData(QStringLiteral("APP"), &data));
  std::unique_ptr<vqObject> owned(data);
  long count = -1;
  ASSERT_TRUE(data->GetDataCount(&count));
  EXPECT_EQ(count, 0);
  // The longest byte item accepted holds 127 bytes; 128 is the first length refused.
  const QList<unsigned char> bytes127 = QList<unsigned char>::fromVector(QVector<unsigned char>(127, 0xAB));
  const QList<unsigned char> bytes128 = QList<unsigned char>::fromVector(QVector<unsigned char>(128, 0xAB));
  struct Case
  {
    const char* name;
    std::function<int()> insert;
    int answer;
  };
  // The rows run in order on one object. Each accepted row lengthens the list by one, and an index
  // equal to the length appends, so a refused row leaves the next one the same index. Ten of the
  // rows are accepted. A refusal comes from an index outside the list, a marker of another kind, a
  // brace given as text or too many bytes.
  const Case cases[] = {
    {"text", [&] { return data->InsertStringData(0, 1000, QStringLiteral("top")); }, 1},
    {"text past the end", [&] { return data->InsertStringData(2, 1000, QStringLiteral("x")); }, 0},
    {"text with an integer marker", [&] { return data->InsertStringData(1, 1070, QStringLiteral("x")); }, 0},
    {"an opening brace as text", [&] { return data->InsertStringData(1, 1002, QStringLiteral("{")); }, 0},
    {"a closing brace as text", [&] { return data->InsertStringData(1, 1002, QStringLiteral("}")); }, 0},
    {"16 bits, lowest signed", [&] { return data->InsertInteger16Data(1, 1070, -32768); }, 1},
    {"16 bits, highest unsigned", [&] { return data->InsertInteger16Data(2, 1070, 65535); }, 1},
    {"16 bits with a text marker", [&] { return data->InsertInteger16Data(3, 1000, 1); }, 0},
    {"32 bits", [&] { return data->InsertInteger32Data(3, 1071, -5); }, 1},
    {"double", [&] { return data->InsertDoubleData(4, 1040, 2.5); }, 1},
    {"point", [&] { return data->InsertPointData(5, 1010, 1, 2, 3); }, 1},
    {"128 bytes", [&] { return data->InsertByteData(6, bytes128); }, 0},
    {"127 bytes", [&] { return data->InsertByteData(6, bytes127); }, 1},
    {"layer name", [&] { return data->InsertLayerName(7, QStringLiteral("WALLS")); }, 1},
    {"negative index", [&] { return data->InsertLayerName(-1, QStringLiteral("WALLS")); }, 0},
    {"16 bits beyond both ranges", [&] { return data->InsertInteger16Data(8, 1070, 70000); }, 1},
    {"32 bits beyond both ranges", [&] { return data->InsertInteger32Data(9, 1071, 5000000000L); }, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.insert(), c.answer) << c.name;
  ASSERT_TRUE(data->GetDataCount(&count));
  EXPECT_EQ(count, 10);

  struct Item
  {
    long marker;
    vqCustomDataType_e type;
  };
  // What the accepted rows leave behind, in order. The getters must give the marker and the type
  // of each position.
  const Item items[] = {{1000, vqCustomDataType_String},   {1070, vqCustomDataType_Integer16},
                        {1070, vqCustomDataType_Integer16}, {1071, vqCustomDataType_Integer32},
                        {1040, vqCustomDataType_Double},    {1010, vqCustomDataType_Point},
                        {1004, vqCustomDataType_BinaryData}, {1003, vqCustomDataType_LayerName},
                        {1070, vqCustomDataType_Integer16}, {1071, vqCustomDataType_Integer32}};
  for (long i = 0; i < 10; ++i) {
    long marker = -1;
    vqCustomDataType_e type = vqCustomDataType_Unknown;
    EXPECT_TRUE(data->GetDataMarker(i, &marker));
    EXPECT_TRUE(data->GetDataType(i, &type));
    EXPECT_EQ(marker, items[i].marker) << i;
    EXPECT_EQ(type, items[i].type) << i;
  }
  long value = 0;
  // Reading is signed: 65535 went in and 65535 - 65536 = -1 comes out.
  ASSERT_TRUE(data->GetInteger16Data(2, &value));
  EXPECT_EQ(value, -1) << "65535 is the 16 bits of -1";
  ASSERT_TRUE(data->GetInteger32Data(3, &value));
  EXPECT_EQ(value, -5);
  // Accepted above, but only 16 bits are kept: 70000 - 65536 = 4464.
  ASSERT_TRUE(data->GetInteger16Data(8, &value));
  EXPECT_EQ(value, 4464) << "the low 16 bits of 70000";
  // In the same way 32 bits are kept: 5000000000 - 4294967296 = 705032704.
  ASSERT_TRUE(data->GetInteger32Data(9, &value));
  EXPECT_EQ(value, 705032704) << "the low 32 bits of 5000000000";
  QString text = QStringLiteral("kept");
  EXPECT_FALSE(data->GetStringData(1, &text)) << "an integer is no text";
  EXPECT_TRUE(text.isEmpty());
  // Asking a text item for a number is refused and sets the out-value to 0, so the 705032704 read
  // before does not stay in it.
  EXPECT_FALSE(data->GetInteger32Data(0, &value));
  EXPECT_EQ(value, 0);
  // Setting cuts as inserting does: -70000 + 65536 = -4464, which fits the signed range.
  EXPECT_TRUE(data->SetInteger16Data(1, -70000));
  ASSERT_TRUE(data->GetInteger16Data(1, &value));
  EXPECT_EQ(value, -4464) << "the low 16 bits of -70000";
  // Holds one byte beforehand to show that GetByteData does not clear the list: 1 + 127 = 128
  // entries, with the old byte still first.
  QList<unsigned char> read{0x01};
  ASSERT_TRUE(data->GetByteData(6, &read));
  EXPECT_EQ(read.size(), 128) << "appended after what the list held";
  EXPECT_EQ(read.first(), 0x01);
  EXPECT_FALSE(data->SetByteData(6, bytes128));
  // Ten items have the indices 0 to 9, so 10 is just past the end and 9 is the last.
  EXPECT_FALSE(data->Delete(10));
  EXPECT_TRUE(data->Delete(9));
  vqCustomData* none = reinterpret_cast<vqCustomData*>(0x1);
  EXPECT_FALSE(data->GetCustomData(0, &none)) << "a text is no nested object";
  EXPECT_EQ(none, nullptr);
  vqCustomData* bad = reinterpret_cast<vqCustomData*>(0x1);
  EXPECT_FALSE(layer->GetCustomData(QStringLiteral("A B"), &bad));
  EXPECT_EQ(bad, nullptr);
}

// An application name of letters (of any script), digits and underscores
// reads its custom data; a name with any other character is refused.
TEST_F(DocumentObjects, CustomDataApplicationNames)
{
  vqLayer* layer = create(QStringLiteral("NAMES"));
  ASSERT_NE(layer, nullptr);
  // Letters outside ASCII count as letters, and the empty name is accepted too. The last row fails
  // on its hyphen, not on its first letter.
  const struct {
    QString name;
    bool read;
  } cases[] = {{QStringLiteral("APP_1"), true},
               {QString(), true},
               {QStringLiteral("app9"), true},
               {QString::fromUtf8("\xc3\x84pp\xc3\xa9"), true},
               {QStringLiteral("A B"), false},
               {QStringLiteral("a-b"), false},
               {QStringLiteral("a.b"), false},
               {QString::fromUtf8("\xc3\x84-b"), false}};
  for (auto const& c : cases) {
    // The marker must be replaced either way: by an object for an accepted name, by null for a
    // refused one.
    vqCustomData* data = reinterpret_cast<vqCustomData*>(0x1);
    EXPECT_EQ(bool(layer->GetCustomData(c.name, &data)), c.read) << qPrintable(c.name);
    // If the call left the marker in place, the unique_ptr would delete the address 1. It is
    // turned into null here, and the check below still sees the marker and fails.
    std::unique_ptr<vqObject> owned(data == reinterpret_cast<vqCustomData*>(0x1) ? nullptr : data);
    EXPECT_EQ(data != nullptr, c.read) << qPrintable(c.name);
  }
}

// Custom data written to a layer, read back, saved to a file an outside
// reader understands, and deleted.
TEST_F(DocumentObjects, CustomDataThroughTheDrawing)
{
  vqLayer* layer = create(QStringLiteral("NESTED"));
  ASSERT_NE(layer, nullptr);
  vqCustomData* data = nullptr;
  ASSERT_TRUE(layer->GetCustomData(QStringLiteral("APP"), &data));
  std::unique_ptr<vqObject> owned(data);
  ASSERT_TRUE(data->InsertStringData(0, 1000, QStringLiteral("top")));
  // Nested objects are made by their parent and returned as plain pointers; only the outermost one
  // is given an owner here.
  vqCustomData* inner = nullptr;
  ASSERT_TRUE(data->InsertCustomData(1, &inner));
  ASSERT_TRUE(inner->InsertInteger16Data(0, 1070, 7));
  vqCustomData* innermost = nullptr;
  ASSERT_TRUE(inner->InsertCustomData(1, &innermost));
  ASSERT_TRUE(innermost->InsertDoubleData(0, 1040, 2.5));
  vqCustomData* again = nullptr;
  ASSERT_TRUE(data->GetCustomData(1, &again));
  EXPECT_EQ(again, inner) << "the nested object itself";
  // Writes the whole tree to the layer. The read that follows makes new objects from the drawing,
  // so it checks what was stored and not the tree in memory.
  ASSERT_TRUE(layer->SetCustomData(QStringLiteral("APP"), data));

  vqCustomData* back = nullptr;
  // Found as app although written as APP: application names are matched without regard to case.
  ASSERT_TRUE(layer->GetCustomData(QStringLiteral("app"), &back));
  std::unique_ptr<vqObject> ownedBack(back);
  long count = 0, marker = 0;
  ASSERT_TRUE(back->GetDataCount(&count));
  // The outer list holds two items, the text and the nesting. The braces are not items of their
  // own; the nested item shows the brace's marker, 1002, instead.
  EXPECT_EQ(count, 2);
  ASSERT_TRUE(back->GetDataMarker(1, &marker));
  EXPECT_EQ(marker, 1002);
  vqCustomData* level1 = nullptr;
  ASSERT_TRUE(back->GetCustomData(1, &level1));
  vqCustomData* level2 = nullptr;
  ASSERT_TRUE(level1->GetCustomData(1, &level2));
  double value = 0;
  ASSERT_TRUE(level2->GetDoubleData(0, &value));
  EXPECT_EQ(value, 2.5);
  // The objects the reading makes, nested ones included, live under the
  // application object.
  vqObject* application = dynamic_cast<vqObject*>(Env::Application());
  ASSERT_NE(application, nullptr);
  // All three have the application as parent, not each other: a nested object is a child of the
  // application and not of the object around it.
  for (vqObject* made : {static_cast<vqObject*>(back), static_cast<vqObject*>(level1), static_cast<vqObject*>(level2)})
    EXPECT_EQ(made->getVqParent(), application);

  // A text "{" opens nesting whatever its group code.
  {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db()->getLayerTableId().openObject().get());
    OdDbObjectPtr record = table->getAt(OdString(L"NESTED"), OdDb::kForWrite);
    // Built through the kit to get a form the API's own inserts do not make: the brace carries
    // code 1000 instead of 1002, and no closing brace follows.
    OdResBufPtr chain = OdResBuf::newRb(1001, OdString(L"OTHER"));
    OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db()->getRegAppTableId().openObject(OdDb::kForWrite).get());
    OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
    app->setName(OdString(L"OTHER"));
    // The application name has to be registered in the drawing before the record is given data
    // under it.
    apps->add(app.get());
    // setNext returns the link it added, so the second call hangs the integer behind the brace and
    // does not replace it.
    chain->setNext(OdResBuf::newRb(1000, OdString(L"{")))->setNext(OdResBuf::newRb(1070, 3));
    record->setXData(chain.get());
  }
  vqCustomData* other = nullptr;
  ASSERT_TRUE(layer->GetCustomData(QStringLiteral("OTHER"), &other));
  std::unique_ptr<vqObject> ownedOther(other);
  ASSERT_TRUE(other->GetDataCount(&count));
  // One item, the nesting. The integer behind the brace belongs to the nested object, which simply
  // ends with the chain.
  EXPECT_EQ(count, 1);
  vqCustomData* opened = nullptr;
  ASSERT_TRUE(other->GetCustomData(0, &opened));
  ASSERT_TRUE(opened->GetDataCount(&count));
  EXPECT_EQ(count, 1);
  long three = 0;
  ASSERT_TRUE(opened->GetInteger16Data(0, &three));
  EXPECT_EQ(three, 3);

  const QString out = dir.filePath(QStringLiteral("data.dxf"));
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  ASSERT_TRUE(document->SaveAs2(out, vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import ezdxf\nl = ezdxf.readfile('%1').layers.get('NESTED')\n"
                          "print([(t.code, t.value) for t in l.get_xdata('APP')])\n")
             .arg(out)});
  p.waitForFinished(60000);
  // The file keeps nesting flat, as braces with code 1002. Two open, before the 7 and before the
  // 2.5, and both close at the end, because the inner levels are the last items of their parents.
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QStringLiteral("[(1000, 'top'), (1002, '{'), (1070, 7), (1002, '{'), (1040, 2.5), (1002, '}'), (1002, '}')]"))
    << p.readAllStandardError().toStdString();

  ASSERT_TRUE(layer->DeleteCustomData(QStringLiteral("APP")));
  vqCustomData* empty = nullptr;
  ASSERT_TRUE(layer->GetCustomData(QStringLiteral("APP"), &empty));
  std::unique_ptr<vqObject> ownedEmpty(empty);
  ASSERT_TRUE(empty->GetDataCount(&count));
  // Reading after the deletion still succeeds and gives an object without items, just as for a
  // name never written.
  EXPECT_EQ(count, 0);
  // Deleting what was never there counts as done; setting from a null object is refused.
  EXPECT_TRUE(layer->DeleteCustomData(QStringLiteral("NEVER_REGISTERED")));
  EXPECT_FALSE(layer->SetCustomData(QStringLiteral("APP"), nullptr));
}

// A nested object a wrapper holds outlives its item.
TEST_F(DocumentObjects, ANestedObjectOutlivesItsItemWhileAWrapperHoldsIt)
{
  ASSERT_NE(create(QStringLiteral("HELD")), nullptr);
  std::unique_ptr<vqApplication_c> client(vqInterface::getVqApplicationC(getVqInterface()->getVqApplicationI()));
  vqDocument_c* active = nullptr;
  ASSERT_EQ(client->GetActiveDocument(&active), 1);
  std::unique_ptr<vqDocument_c> ownedDocument(active);
  vqLayerManager_c* manager = nullptr;
  ASSERT_EQ(active->GetLayerManager(&manager), 1);
  std::unique_ptr<vqLayerManager_c> ownedManager(manager);
  vqLayer_c* held = nullptr;
  ASSERT_EQ(manager->GetLayer(vqString(L"HELD"), &held), 1);
  std::unique_ptr<vqLayer_c> ownedLayer(held);
  // Counted before the outer and the nested object exist, so after both wrappers are gone the
  // number has to match exactly.
  const unsigned children = app->getVqChildren()->getSize();
  vqCustomData_c* data = nullptr;
  ASSERT_EQ(held->GetCustomData(vqString(L"APP"), &data), 1);
  vqCustomData_c* nested = nullptr;
  ASSERT_EQ(data->InsertCustomData(0, &nested), 1);
  ASSERT_EQ(nested->InsertStringData(0, 1000, vqString(L"kept")), 1);
  // Takes the item out of the outer object while nested still refers to the object behind it. The
  // next calls would reach freed memory if the item alone kept that object alive.
  ASSERT_EQ(data->Delete(0), 1);
  long count = 0;
  EXPECT_EQ(nested->GetDataCount(&count), 1) << "still there for its wrapper";
  EXPECT_EQ(count, 1);
  // Now the outer object goes as well, which must not take the nested one along.
  delete data;
  EXPECT_EQ(nested->GetDataCount(&count), 1);
  // The last wrapper goes, and only now may the nested object leave the application's children.
  delete nested;
  EXPECT_EQ(app->getVqChildren()->getSize(), children);
}

// Transparency and description are kept as drawing files keep them: an
// outside reader finds them.
TEST_F(DocumentObjects, LayerTransparencyAndDescriptionReachTheFile)
{
  vqLayer* glass = create(QStringLiteral("GLASS"));
  ASSERT_NE(glass, nullptr);
  long percent = -1;
  ASSERT_TRUE(glass->get_Transparency(&percent));
  EXPECT_EQ(percent, 0) << "a new layer is opaque";
  // Drawing files keep transparency as an alpha byte and not as a percentage, so each value must
  // survive the way there and back. For 35 the alpha is 0.65 * 255 = 165.75; either neighbouring
  // whole number still rounds back to 35.
  for (long p : {0L, 10L, 35L, 50L, 90L}) {
    ASSERT_TRUE(glass->put_Transparency(p));
    ASSERT_TRUE(glass->get_Transparency(&percent));
    EXPECT_EQ(percent, p);
  }
  // The accepted range is 0 to 90; 91 and -1 are the first values outside it.
  EXPECT_FALSE(glass->put_Transparency(91));
  EXPECT_FALSE(glass->put_Transparency(-1));
  // The loop ended at 90, so 35 is set once more as the value the outside reader has to find.
  ASSERT_TRUE(glass->put_Transparency(35));
  const QString text = QString::fromUtf8("Fen\xC3\xAAtres");
  ASSERT_TRUE(glass->put_Description(text));
  QString description;
  ASSERT_TRUE(glass->get_Description(&description));
  EXPECT_EQ(description, text);

  const QString out = dir.filePath(QStringLiteral("glass.dxf"));
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  ASSERT_TRUE(document->SaveAs2(out, vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"), QStringLiteral("import ezdxf\nd = ezdxf.readfile('%1')\nl = d.layers.get('GLASS')\n"
                                                "print(round(l.transparency, 2), l.description, len(d.audit().errors))\n")
                                   .arg(out)});
  p.waitForFinished(60000);
  // The reader's value is rounded to two digits because the byte gives only about 0.35. The final
  // 0 is the number of errors its audit of the file found.
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("0.35 ") + text + QStringLiteral(" 0"))
    << p.readAllStandardError().toStdString();
}

// What the drawing's reactor tells a document's sink.
class ObjectSink : public vqDocumentEvents
{
public:
  // Events the test does not follow are simply answered with 1, as are the other overrides that
  // record nothing.
  int DestroyNotify() override { return 1; }
  int FileSavePreNotify(QString const&, vqDocumentSaveAsOption_e) override { return 1; }
  int FileSavePostNotify() override { return 1; }
  // Counts the calls, and the count itself is the answer, so it is never 0.
  int ModifyNotify() override { return ++modified; }
  int ObjectModifyNotify(vqObject* o) override
  {
    changed.push_back(o);
    return 1;
  }
  // One event serves both directions: with the flag true the object was erased, with false it came
  // back, and each goes to its own list.
  int ObjectEraseNotify(vqObject* o, bool e) override
  {
    (e ? erased : unerased).push_back(o);
    return 1;
  }
  int ObjectAppendNotify(vqObject* o, bool) override
  {
    appended.push_back(o);
    return 1;
  }
  int CommandOptionInt8ChangeNotify(vqCommandOptionInt8_e) override { return 1; }
  int CommandOptionInt16ChangeNotify(vqCommandOptionInt16_e) override { return 1; }
  int CommandOptionInt32ChangeNotify(vqCommandOptionInt32_e) override { return 1; }
  int CommandOptionBoolChangeNotify(vqCommandOptionBool_e) override { return 1; }
  int CommandOptionStringChangeNotify(vqCommandOptionString_e) override { return 1; }
  int CommandOptionPoint2DChangeNotify(vqCommandOptionPoint2d_e) override { return 1; }
  int CommandOptionPoint3DChangeNotify(vqCommandOptionPoint3d_e) override { return 1; }
  int ActiveSheetChangeNotify(QString const&) override { return 1; }
  int CommandOptionDoubleChangeNotify(vqCommandOptionDouble_e) override { return 1; }
  int DestroyPreNotify() override { return 1; }
  int FileSavePostNotify2(QString const&) override { return 1; }
  int modified = 0;
  // The lists hold borrowed pointers in the order of the events. They are meant for comparing with
  // objects obtained from the API.
  std::vector<vqObject*> changed, appended, erased, unerased;
};

TEST_F(DocumentObjects, TheSinkHearsObjectsAppendedChangedAndErasedAsTheirApiObjects)
{
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  writePlan(path);
  vqDocument* plan = nullptr;
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Hidden, &plan));
  std::unique_ptr<vqObject> ownedPlan(plan);
  // Declared after ownedPlan, so the sink is destroyed before the document. It therefore has to be
  // unregistered at the end of the test, or the document would be left with a pointer to a dead
  // sink.
  ObjectSink sink;
  ASSERT_TRUE(plan->RegisterEvents(&sink));
  vqLayerManager* planLayers = nullptr;
  ASSERT_TRUE(plan->GetLayerManager(&planLayers));
  vqLayer* layer = nullptr;
  vqCreateObjectResult_e result = vqCreateObjectResult_Error;
  ASSERT_TRUE(planLayers->CreateLayer(QStringLiteral("HEARD"), &layer, &result));
  EXPECT_EQ(sink.modified, 1);
  // Searched for rather than expected alone, so other objects appended by the same creation do not
  // disturb the test.
  EXPECT_NE(std::find(sink.appended.begin(), sink.appended.end(), static_cast<vqObject*>(layer)), sink.appended.end())
    << "the new layer as the object the manager hands out";
  // Cleared so that a hit below comes from the lock and not from the creation.
  sink.changed.clear();
  ASSERT_TRUE(layer->put_Locked(true));
  EXPECT_NE(std::find(sink.changed.begin(), sink.changed.end(), static_cast<vqObject*>(layer)), sink.changed.end());
  EXPECT_EQ(sink.modified, 1) << "modified once until saved";
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  // A save ends the modified state. Only after it does the next change give a second ModifyNotify,
  // which the count of 2 shows.
  ASSERT_TRUE(plan->SaveAs2(dir.filePath(QStringLiteral("heard")), vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
  ASSERT_TRUE(layer->put_Locked(false));
  EXPECT_EQ(sink.modified, 2) << "modified again after the save";
  plan->UnRegisterEvents(&sink);
}

// Python's answer to a few lines of code in the test's folder.
QString pythonSays(QString const& code)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code});
  // Waits up to 60000 ms, because both the exit code and the output are read straight after.
  p.waitForFinished(60000);
  // EXPECT and not ASSERT, as the function returns a value. On failure callers get whatever was
  // printed, and the comparison that follows usually fails as well.
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Entities found by handle: their common properties, and a locked layer
// refusing every change of what lies on it.
TEST_F(DocumentObjects, EntitiesOnALockedLayerRefuseEveryChange)
{
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  writePlan(path);
  // The handles come from the outside reader, so the test does not rely on the API to find its
  // entities. The line is first and the placing of a block second.
  const QStringList handles =
    pythonSays(QStringLiteral("import ezdxf\nmsp = ezdxf.readfile('%1').modelspace()\n"
                              "print(msp.query('LINE')[0].dxf.handle, msp.query('INSERT')[0].dxf.handle)\n")
                 .arg(path))
      .split(QLatin1Char(' '));
  // Both entries are used by index below, so a failed script has to stop the test here.
  ASSERT_EQ(handles.size(), 2);
  vqDocument* plan = nullptr;
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Hidden, &plan));
  std::unique_ptr<vqObject> ownedPlan(plan);
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* found = nullptr;
  ASSERT_TRUE(plan->GetObjectByHandle(handles[1].toLower(), &type, &found));
  EXPECT_EQ(type, vqBlockInstanceType);
  ASSERT_TRUE(plan->GetObjectByHandle(handles[0].toLower(), &type, &found));
  // Asserted and not just expected: the static_cast that follows is only valid for an object of
  // this type.
  ASSERT_EQ(type, vqLineType);
  auto* line = static_cast<vqLine*>(found);
  vqObject* again = nullptr;
  // Given in the case the reader printed, after the lower-case look-up above. Both have to lead to
  // the same object.
  ASSERT_TRUE(plan->GetObjectByHandle(handles[0], &type, &again));
  EXPECT_EQ(again, found) << "one API object, whatever the case of the handle";

  QString layer;
  ASSERT_TRUE(line->get_Layer(&layer));
  EXPECT_EQ(layer, QStringLiteral("WALLS"));
  double box[6] = {};
  ASSERT_TRUE(line->GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]));
  // The box is the lowest x, y, z followed by the highest, here those of the line from 0, 0 to 10,
  // 0.
  EXPECT_EQ((std::vector<double>(box, box + 6)), (std::vector<double>{0, 0, 0, 10, 0, 0}));
  vqColor* red = nullptr;
  ASSERT_TRUE(app->GetColorByIndex(1, &red));
  std::unique_ptr<vqObject> ownedRed(red);
  // Done while the layer is still unlocked. Red, index 1, is the state the refused green must
  // leave in place.
  ASSERT_TRUE(line->put_Color(red));
  vqTransparency* t = nullptr;
  ASSERT_TRUE(line->get_Transparency(&t));
  std::unique_ptr<vqObject> ownedT(t);
  bool byLayer = false;
  ASSERT_TRUE(t->IsByLayer(&byLayer));
  EXPECT_TRUE(byLayer);

  vqLayerManager* planLayers = nullptr;
  ASSERT_TRUE(plan->GetLayerManager(&planLayers));
  vqLayer* walls = nullptr;
  ASSERT_TRUE(planLayers->GetLayer(QStringLiteral("WALLS"), &walls));
  ASSERT_TRUE(walls->put_Locked(true));
  vqColor* green = nullptr;
  ASSERT_TRUE(app->GetColorByIndex(3, &green));
  std::unique_ptr<vqObject> ownedGreen(green);
  EXPECT_FALSE(line->put_Color(green));
  EXPECT_FALSE(line->put_Layer(QStringLiteral("0")));
  EXPECT_FALSE(line->put_Visible(false));
  EXPECT_FALSE(line->put_Erased(true));
  // Refused custom data leaves no trace: no application registered for it.
  vqCustomData* data = nullptr;
  // Reading custom data works on a locked layer, and filling the value does too, as it is not yet
  // tied to the drawing. Only writing it to the line is refused.
  ASSERT_TRUE(line->GetCustomData(QStringLiteral("REFUSED"), &data));
  std::unique_ptr<vqObject> ownedData(data);
  ASSERT_TRUE(data->InsertStringData(0, 1000, QStringLiteral("text")));
  EXPECT_FALSE(line->SetCustomData(QStringLiteral("REFUSED"), data));
  EXPECT_FALSE(line->DeleteCustomData(QStringLiteral("REFUSED")));
  {
    const QString saved = dir.filePath(QStringLiteral("refused.dxf"));
    vqDocumentSaveError_e error = vqDocumentSave_GenericError;
    // An outside reader looks through the saved file's application names, which would show a
    // registration made before the refusal.
    ASSERT_TRUE(plan->SaveAs(saved, vqDocumentSaveAs_R2010_ASCII_DXF, &error));
    EXPECT_EQ(pythonSays(QStringLiteral("import ezdxf\nprint('REFUSED' in ezdxf.readfile('%1').appids)\n").arg(saved)),
              QStringLiteral("False"));
  }
  bool erased = true;
  ASSERT_TRUE(line->get_Erased(&erased));
  EXPECT_FALSE(erased);
  vqColor* now = nullptr;
  ASSERT_TRUE(line->get_Color(&now));
  std::unique_ptr<vqObject> ownedNow(now);
  long index = -1;
  now->GetColorIndex(&index);
  EXPECT_EQ(index, 1) << "the refused colour did not land";

  // The same erasing that was refused above succeeds once the layer is unlocked, so the lock was
  // the reason.
  ASSERT_TRUE(walls->put_Locked(false));
  ASSERT_TRUE(line->put_Erased(true));
  ASSERT_TRUE(line->get_Erased(&erased));
  EXPECT_TRUE(erased);
  // Brought back before saving, because the reader below takes the first line it finds in the
  // model space.
  ASSERT_TRUE(line->put_Erased(false));

  const QString out = dir.filePath(QStringLiteral("red.dxf"));
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  ASSERT_TRUE(plan->SaveAs2(out, vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
  EXPECT_EQ(pythonSays(QStringLiteral("import ezdxf\nl = ezdxf.readfile('%1').modelspace().query('LINE')[0]\n"
                                      "print(l.dxf.layer, l.dxf.color)\n")
                         .arg(out)),
            QStringLiteral("WALLS 1"));
}

TEST_F(DocumentObjects, TheModelIsOneObjectFoundAlsoByHandle)
{
  vqModel* model = nullptr;
  ASSERT_TRUE(document->GetModel(&model));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->getVqType(), vqModelType);
  vqModel* again = nullptr;
  ASSERT_TRUE(document->GetModel(&again));
  EXPECT_EQ(again, model);
  EXPECT_TRUE(model->IsSame(again));
  bool active = false;
  ASSERT_TRUE(model->IsActive(&active));
  EXPECT_TRUE(active) << "a new drawing shows its model";
  // Activating the model again while it is already active succeeds.
  EXPECT_TRUE(model->Activate());
  QString handle;
  ASSERT_TRUE(model->get_Handle(&handle));
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* found = nullptr;
  ASSERT_TRUE(document->GetObjectByHandle(handle, &type, &found));
  EXPECT_EQ(type, vqModelType);
  EXPECT_EQ(found, static_cast<vqObject*>(model));
  EXPECT_FALSE(document->GetModel(nullptr));
}

// Every kind of entity a drawing holds is found by its handle as the API
// class of its kind.
TEST_F(DocumentObjects, EntitiesAreFoundByHandleAsTheirKind)
{
  const QString path = dir.filePath(QStringLiteral("kinds.dxf"));
  // Writes one entity of each kind and prints pairs such as LINE:2F, separated by blanks. The
  // attribute hangs on the placing of TAG and the attribute definition lies inside the block, so
  // neither is found directly in the model space.
  const QString listing = pythonSays(QStringLiteral(
    "import ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
    "b = doc.blocks.new('TAG')\nb.add_attdef('T', (0, 0))\n"
    "es = [('LINE', msp.add_line((0, 0), (1, 0))), ('POINT', msp.add_point((1, 1))),\n"
    "      ('CIRCLE', msp.add_circle((0, 0), 1)), ('ARC', msp.add_arc((0, 0), 1, 0, 90)),\n"
    "      ('TEXT', msp.add_text('t')), ('MTEXT', msp.add_mtext('m')),\n"
    "      ('ELLIPSE', msp.add_ellipse((0, 0), (2, 0), 0.5)), ('LWPOLYLINE', msp.add_lwpolyline([(0, 0), (1, 1)])),\n"
    "      ('POLYLINE2D', msp.add_polyline2d([(0, 0), (1, 1)])), ('POLYLINE3D', msp.add_polyline3d([(0, 0, 0), (1, 1, 1)])),\n"
    "      ('SPLINE', msp.add_spline([(0, 0), (1, 1), (2, 0)])), ('RAY', msp.add_ray((0, 0), (1, 0))),\n"
    "      ('XLINE', msp.add_xline((0, 0), (0, 1))), ('3DFACE', msp.add_3dface([(0, 0), (1, 0), (1, 1)])),\n"
    "      ('SOLID', msp.add_solid([(0, 0), (1, 0), (1, 1)]))]\n"
    "ins = msp.add_blockref('TAG', (5, 5))\nins.add_attrib('T', 'v')\n"
    "es += [('INSERT', ins), ('ATTRIB', ins.attribs[0]), ('ATTDEF', b.query('ATTDEF')[0])]\n"
    "doc.saveas('%1')\nprint(' '.join(n + ':' + e.dxf.handle for n, e in es))\n")
                                     .arg(path));
  // Both two-dimensional polyline forms map to the one polyline type, while the three-dimensional
  // one has its own.
  const std::map<QString, vqObjectType_e> expected = {
    {"LINE", vqLineType},           {"POINT", vqPointType},          {"CIRCLE", vqCircleType},
    {"ARC", vqCircleArcType},       {"TEXT", vqSimpleNoteType},      {"MTEXT", vqNoteType},
    {"ELLIPSE", vqEllipseArcType},  {"LWPOLYLINE", vqPolyLineType},  {"POLYLINE2D", vqPolyLineType},
    {"POLYLINE3D", vqPolyLine3DType}, {"SPLINE", vqSplineType},      {"RAY", vqRayType},
    {"XLINE", vqInfiniteLineType},  {"3DFACE", vqFaceType},          {"SOLID", vqSolidType},
    {"INSERT", vqBlockInstanceType}, {"ATTRIB", vqAttributeInstanceType}, {"ATTDEF", vqAttributeDefinitionType},
  };
  vqDocument* kinds = nullptr;
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Hidden, &kinds));
  std::unique_ptr<vqObject> owned(kinds);
  const QStringList pairs = listing.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Eighteen pairs for eighteen kinds. The check keeps a failed or shortened listing from passing
  // with fewer entities.
  ASSERT_EQ(pairs.size(), int(expected.size())) << qPrintable(listing);
  for (const QString& pair : pairs) {
    const QString kind = pair.section(QLatin1Char(':'), 0, 0);
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* object = nullptr;
    // The text after the colon is the handle, passed on just as the writer printed it.
    ASSERT_TRUE(kinds->GetObjectByHandle(pair.section(QLatin1Char(':'), 1), &type, &object)) << qPrintable(kind);
    EXPECT_EQ(type, expected.at(kind)) << qPrintable(kind);
    ASSERT_NE(object, nullptr) << qPrintable(kind);
    // The type reported by the look-up and the type the object gives for itself must agree.
    EXPECT_EQ(object->getVqType(), type) << qPrintable(kind);
  }
}

// A placing of an empty block has no extents: its box is the empty one,
// min 1e20 and max -1e20, and the call answers true; a line's is its own.
TEST_F(DocumentObjects, AnEntityWithoutExtentsAnswersTheEmptyBox)
{
  const QString path = dir.filePath(QStringLiteral("empty.dxf"));
  const QStringList handles = pythonSays(QStringLiteral(
    "import ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\ndoc.blocks.new('NOTHING')\n"
    "ins = msp.add_blockref('NOTHING', (5, 5))\nline = msp.add_line((1, 2), (3, 4))\n"
    "doc.saveas('%1')\nprint(ins.dxf.handle, line.dxf.handle)\n").arg(path)).split(QLatin1Char(' '));
  ASSERT_EQ(handles.size(), 2);
  vqDocument* drawing = nullptr;
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Hidden, &drawing));
  std::unique_ptr<vqObject> owned(drawing);
  // In the order of the handles: the placing of the empty block, then the line from 1, 2 to 3, 4.
  // In the empty box each minimum lies above its maximum, so joining it with any real box gives
  // that box.
  const std::vector<std::vector<double>> boxes = {{1e20, 1e20, 1e20, -1e20, -1e20, -1e20}, {1, 2, 0, 3, 4, 0}};
  for (int i = 0; i < 2; ++i) {
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* found = nullptr;
    ASSERT_TRUE(drawing->GetObjectByHandle(handles[i].toLower(), &type, &found));
    ASSERT_EQ(type, i ? vqLineType : vqBlockInstanceType);
    // Filled with 7, a number neither box contains, so a coordinate that is not written shows.
    double box[6] = {7, 7, 7, 7, 7, 7};
    // GetBoundingBox is called on the concrete class, so the pointer is cast by the type just
    // asserted: 0 is the block's placing, 1 the line.
    ASSERT_TRUE(i ? static_cast<vqLine*>(found)->GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5])
                  : static_cast<vqBlockInstance*>(found)->GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4],
                                                                          &box[5]))
      << i;
    EXPECT_EQ(std::vector<double>(box, box + 6), boxes[i]) << i;
  }
}

} // namespace

// An entity's hyperlink: read from a drawing another program linked, set,
// refused on a locked layer, removed, and written as that program reads it.
TEST_F(DocumentObjects, EntityHyperlinksAreKeptInTheDrawing)
{
  const QString path = dir.filePath(QStringLiteral("linked.dxf"));
  // Line a carries an address, a description and a place; line b has no hyperlink. Both lie on
  // WALLS, so one lock covers them.
  const QStringList handles =
    pythonSays(QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\ndoc.layers.add('WALLS')\n"
                              "msp = doc.modelspace()\n"
                              "a = msp.add_line((0, 0), (1, 0), dxfattribs={'layer': 'WALLS'})\n"
                              "a.set_hyperlink('http://plans.example/a', 'Plan A', 'View1')\n"
                              "b = msp.add_line((0, 1), (1, 1), dxfattribs={'layer': 'WALLS'})\n"
                              "doc.saveas('%1')\nprint(a.dxf.handle, b.dxf.handle)\n")
                 .arg(path))
      .split(QLatin1Char(' '));
  ASSERT_EQ(handles.size(), 2);
  vqDocument* plan = nullptr;
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Hidden, &plan));
  std::unique_ptr<vqObject> ownedPlan(plan);
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* found = nullptr;
  ASSERT_TRUE(plan->GetObjectByHandle(handles[0], &type, &found));
  auto* linked = static_cast<vqLine*>(found);
  ASSERT_TRUE(plan->GetObjectByHandle(handles[1], &type, &found));
  auto* plain = static_cast<vqLine*>(found);

  // Reads an entity's hyperlink as address, description and place, the order the outside program
  // uses, while GetRawData gives the place second. The value is released on return, which the loop
  // of 1000 reads below depends on.
  auto raw = [](vqLine* entity) {
    vqHyperLink* link = nullptr;
    EXPECT_TRUE(entity->GetHyperLink(&link));
    std::unique_ptr<vqObject> owned(link);
    QString address, subLocation, description;
    if (link) {
      EXPECT_TRUE(link->GetRawData(&address, &subLocation, &description));
    }
    return QStringList{address, description, subLocation};
  };
  EXPECT_EQ(raw(linked), (QStringList{"http://plans.example/a", "Plan A", "View1"}));
  // An entity without a hyperlink still answers true and hands out a value, with all texts empty.
  EXPECT_EQ(raw(plain), (QStringList{"", "", ""}));
  EXPECT_FALSE(plain->GetHyperLink(nullptr));
  EXPECT_FALSE(plain->SetHyperLink(nullptr));

  // A value read from one entity, changed and given to another.
  vqHyperLink* link = nullptr;
  ASSERT_TRUE(plain->GetHyperLink(&link));
  std::unique_ptr<vqObject> ownedLink(link);
  vqHyperLinkType_e kind = vqHyperLinkType_FileOrWebPage;
  ASSERT_TRUE(link->GetType(&kind));
  EXPECT_EQ(kind, vqHyperLinkType_None);
  // The place is stored with a comma in front: View2 becomes ,View2, which is what the raw reading
  // shows below.
  ASSERT_TRUE(link->SetFileOrWebPage(QStringLiteral("/plans/b.dxf"), QStringLiteral("View2")));
  ASSERT_TRUE(link->put_Description(QStringLiteral("Étage B")));
  // The entity takes over the content and link stays with the test, which gives the same value to
  // the other line later.
  ASSERT_TRUE(plain->SetHyperLink(link));
  EXPECT_EQ(raw(plain), (QStringList{"/plans/b.dxf", "Étage B", ",View2"}));
  EXPECT_EQ(raw(linked), (QStringList{"http://plans.example/a", "Plan A", "View1"}))
    << "the value refers to no entity";

  // A locked layer keeps its entities' hyperlinks open to change: removed
  // and set again, while the geometry stays refused.
  vqLayerManager* planLayers = nullptr;
  ASSERT_TRUE(plan->GetLayerManager(&planLayers));
  vqLayer* walls = nullptr;
  ASSERT_TRUE(planLayers->GetLayer(QStringLiteral("WALLS"), &walls));
  ASSERT_TRUE(walls->put_Locked(true));
  // The lock does not cover hyperlinks: removing and setting both succeed, and SetFirstPoint below
  // shows that the layer really is locked.
  EXPECT_TRUE(linked->DeleteHyperLink());
  EXPECT_EQ(raw(linked), (QStringList{"", "", ""}));
  EXPECT_TRUE(linked->SetHyperLink(link));
  EXPECT_EQ(raw(linked), (QStringList{"/plans/b.dxf", "Étage B", ",View2"}));
  EXPECT_FALSE(linked->SetFirstPoint(5, 5, 0)) << "the geometry of a locked layer stays";
  ASSERT_TRUE(walls->put_Locked(false));

  // Clears what was set under the lock, so in the saved file one line has no hyperlink and the
  // other has the new one.
  ASSERT_TRUE(linked->DeleteHyperLink());
  EXPECT_EQ(raw(linked), (QStringList{"", "", ""}));
  EXPECT_TRUE(linked->DeleteHyperLink()) << "removing no hyperlink succeeds";

  // Values read and dropped leave nothing behind under the application.
  const unsigned children = app->getVqChildren()->getSize();
  for (int i = 0; i < 1000; ++i)
    raw(plain);
  EXPECT_EQ(app->getVqChildren()->getSize(), children);

  const QString out = dir.filePath(QStringLiteral("relinked.dxf"));
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  ASSERT_TRUE(plan->SaveAs2(out, vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
  // The reader prints three lines. The first is two bars between three empty texts for the cleared
  // line, the second the new hyperlink, and the third says that the application name PE_URL is
  // registered in the file.
  EXPECT_EQ(pythonSays(QStringLiteral("import ezdxf\nd = ezdxf.readfile('%1')\n"
                                      "for h in ('%2', '%3'):\n"
                                      "    print('|'.join(d.entitydb[h].get_hyperlink()))\n"
                                      "print('PE_URL' in d.appids)\n")
                         .arg(out, handles[0], handles[1])),
            QStringLiteral("||\n/plans/b.dxf|Étage B|,View2\nTrue"));
}

// The hyperlink value's kinds of link and how each is read back, from a
// value an entity without a hyperlink hands out.
TEST_F(DocumentObjects, HyperlinkValueKinds)
{
  const QString path = dir.filePath(QStringLiteral("one.dxf"));
  const QString handle = pythonSays(QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\n"
                                                   "l = doc.modelspace().add_line((0, 0), (1, 0))\n"
                                                   "doc.saveas('%1')\nprint(l.dxf.handle)\n")
                                      .arg(path));
  vqDocument* plan = nullptr;
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Hidden, &plan));
  std::unique_ptr<vqObject> ownedPlan(plan);
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* found = nullptr;
  ASSERT_TRUE(plan->GetObjectByHandle(handle, &type, &found));
  auto* line = static_cast<vqLine*>(found);

  using Set = std::function<void(vqHyperLink*)>;
  // One way to fill a fresh value, followed by the stored texts and by what the getter for that
  // kind makes of them. first and second only count when asKind is true.
  struct Case
  {
    const char* what;
    Set set;
    vqHyperLinkType_e kind;
    QString address, subLocation; // as stored
    bool asKind;                  // the getter of its kind says yes
    QString first, second;        // what that getter gives
  };
  // An e-mail link is stored in the address as mailto:abc?subject=Hi. Subject a?b gives three
  // parts at the question marks, and the getter says no although the kind is still e-mail. A place
  // is kept with one comma in front whether or not it was given with one, and read back without
  // it. A place without an address is a place in this drawing.
  const Case cases[] = {
    {"fresh", [](vqHyperLink*) {}, vqHyperLinkType_None, "", "", false, "", ""},
    {"e-mail", [](vqHyperLink* l) { l->SetEmailAddress("abc", "Hi"); }, vqHyperLinkType_EmailAddress,
     "mailto:abc?subject=Hi", "", true, "abc", "Hi"},
    {"e-mail without subject", [](vqHyperLink* l) { l->SetEmailAddress("abc", ""); },
     vqHyperLinkType_EmailAddress, "mailto:abc?subject=", "", true, "abc", ""},
    // The subject is stored as given; its question mark makes a third part.
    {"subject with a question mark", [](vqHyperLink* l) { l->SetEmailAddress("abc", "a?b"); },
     vqHyperLinkType_EmailAddress, "mailto:abc?subject=a?b", "", false, "", ""},
    {"web page", [](vqHyperLink* l) { l->SetFileOrWebPage("http://x", "View1"); }, vqHyperLinkType_FileOrWebPage,
     "http://x", ",View1", true, "http://x", "View1"},
    {"comma kept once", [](vqHyperLink* l) { l->SetFileOrWebPage("http://x", ",View1"); },
     vqHyperLinkType_FileOrWebPage, "http://x", ",View1", true, "http://x", "View1"},
    {"no destination", [](vqHyperLink* l) { l->SetFileOrWebPage("", "View1"); },
     vqHyperLinkType_PlaceInThisDrawing, "", ",View1", true, "View1", ""},
    {"place cleared", [](vqHyperLink* l) {
       // Fills both the address and the place first, to show that setting an empty place clears
       // the address as well and leaves the kind None.
       l->SetFileOrWebPage("http://x", "View1");
       l->SetPlaceInThisDrawing("");
     },
     vqHyperLinkType_None, "", "", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vqHyperLink* link = nullptr;
    // A fresh value for each case. The line itself is never given one, so it hands out an empty
    // value every time.
    ASSERT_TRUE(line->GetHyperLink(&link));
    std::unique_ptr<vqObject> owned(link);
    c.set(link);
    vqHyperLinkType_e kind = vqHyperLinkType_None;
    ASSERT_TRUE(link->GetType(&kind));
    EXPECT_EQ(kind, c.kind);
    QString address, subLocation, description;
    ASSERT_TRUE(link->GetRawData(&address, &subLocation, &description));
    EXPECT_EQ(address, c.address);
    EXPECT_EQ(subLocation, c.subLocation);
    // Marker texts: when the getter says no they must still be there, so a refusal can be told
    // from an empty result.
    QString first = "untouched", second = "untouched";
    bool yes = !c.asKind;
    // Each kind is read by its own getter; a value without a link goes to the one for files and
    // web pages, which says no. A place has a single text, so second is emptied by hand to match
    // its row.
    if (kind == vqHyperLinkType_EmailAddress)
      ASSERT_TRUE(link->GetAsEmailAddress(&first, &second, &yes));
    else if (kind == vqHyperLinkType_PlaceInThisDrawing) {
      ASSERT_TRUE(link->GetAsPlaceInThisDrawing(&first, &yes));
      second = "";
    } else
      ASSERT_TRUE(link->GetAsFileOrWebPage(&first, &second, &yes));
    EXPECT_EQ(yes, c.asKind);
    if (c.asKind) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(second, c.second);
    } else
      EXPECT_EQ(first, QStringLiteral("untouched")) << "a no leaves the texts as they were";
  }
  vqHyperLink* link = nullptr;
  ASSERT_TRUE(line->GetHyperLink(&link));
  std::unique_ptr<vqObject> owned(link);
  // Refused with null out-pointers, and a comparison with null is simply no match.
  EXPECT_FALSE(link->GetRawData(nullptr, nullptr, nullptr));
  EXPECT_FALSE(link->IsSame(nullptr));
  EXPECT_TRUE(link->IsSame(link));
}
