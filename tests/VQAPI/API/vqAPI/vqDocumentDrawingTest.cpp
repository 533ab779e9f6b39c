// The module's objects over what a drawing keeps beside its entities, in a
// started application: plot styles of layers, entities and the model, the
// model layout's style sheet, view tiles, extension dictionaries, the
// drawing's units, and the views of one document; read back from the
// saved drawing by python3-ezdxf where the file keeps them.
#include "VqApiStartedApplication.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxView.h>
#include <vqDictionary.h>
#include <vqTextStyleManager.h>
#include <vqDimensionStyleManager.h>
#include <vqRichLineStyleManager.h>
#include <vqLineStyleManager.h>
#include <vqTableStyleManager.h>
#include <vqShapeManager.h>
#include <vqViewManager.h>
#include <vqCustomCoordinateSystemManager.h>
#include <vqDrawingProperties.h>
#include <vqDocumentExporter.h>
#include <vqDocument.h>
#include <vqLayer.h>
#include <vqLayerManager.h>
#include <vqLine.h>
#include <vqModel.h>
#include <vqViewTile.h>
#include <vqXRecord.h>
#include <vqVQWindow.h>
#include <QWidget>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbLayerTable.h>
#include <OdDbLayout.h>
#include <OdDbLine.h>
#include <OdDbPlaceHolder.h>
#include <OdDbXrecord.h>
#include <OdGeMatrix3d.h>
#include <QImage>
#include <QTabBar>
#include <vqSheet.h>
#include "CJxDocumentImpl.h"
#include "CJxDocumentWindow.h"
#include <functional>
#include <QProcess>
#include <QTemporaryDir>
#include <cinttypes>
#include <cstdio>

namespace {

using Env = VqApiStartedApplication;

// Returns a reference into the running application, so the application must be up before the first
// call; SetUp checks Env::started ahead of it.
CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// What ezdxf prints for the script run over the file.
QString ezdxf(QString const& file, QString const& script)
{
  // Runs the interpreter and waits for it. The path is filled into the opening lines before the
  // script is joined on, so a percent sign in a script is left alone. Error output is appended to
  // the trimmed answer, so a Python traceback makes the caller's comparison fail and shows up in
  // its message.
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"), QStringLiteral("import ezdxf\nd = ezdxf.readfile('%1')\n").arg(file) + script});
  // Waits at most 60 seconds. If the interpreter doesn't start or finish in time, no error is
  // raised here: the function returns what was printed so far, perhaps nothing, and the caller's
  // comparison reports it.
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError());
}

QString handleOf(OdDbObjectId const& id)
{
  // A 64-bit handle takes at most 16 hexadecimal digits and a terminator, so 32 characters hold
  // it. The digits come out in lower case without leading zeros, the same form get_Handle returns,
  // so the two can be compared as text.
  char text[32];
  std::snprintf(text, sizeof text, "%" PRIx64, static_cast<uint64_t>(id.getHandle()));
  return QString::fromLatin1(text);
}

// Gives each test a new document in the application they share. SetUp makes the document in the
// host and then takes its API object and layer manager; the helpers change the drawing through the
// kit, so that a test can set up a state on one side and check it on the other. TearDown closes
// the document again.
class DocumentDrawing : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A failed assertion here ends SetUp and skips the test body, but TearDown still runs, with
    // host possibly null.
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    // The new document becomes the active one, and that is how its API object is found below.
    // Making another document in between would fetch the wrong one.
    host = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(app->GetActiveDocument(&document));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->GetLayerManager(&layers));
  }
  void TearDown() override
  {
    // host is still null when SetUp stopped before a document was made.
    if (host)
      documents().CloseDocument(host);
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }
  vqLayer* create(QString const& name)
  {
    // The function returns a value, so it can't use the fatal assertions. A failure is recorded,
    // the null pointer goes back, and callers assert on it before they use the layer.
    vqLayer* layer = nullptr;
    vqCreateObjectResult_e result = vqCreateObjectResult_Error;
    EXPECT_TRUE(layers->CreateLayer(name, &layer, &result));
    return layer;
  }
  // The API object of a kit object, found by its handle.
  template <class T>
  T* api(OdDbObjectId const& id)
  {
    // Goes through the text form of the handle, so it exercises the document's lookup too. The
    // cast gives null for an object of another class as well as for one not found, and callers
    // assert on the result.
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* object = nullptr;
    EXPECT_TRUE(document->GetObjectByHandle(handleOf(id), &type, &object));
    return dynamic_cast<T*>(object);
  }
  // A line in model space, on the layer.
  OdDbObjectId addLine(OdString const& layer = OdString(L"0"))
  {
    // Model space is opened for writing because appending changes it. The defaults go in before
    // the layer, since they set the layer too and would otherwise replace the one asked for. They
    // also bring the drawing's current plot style, which the model's plot style test relies on.
    // The layer must already exist in the drawing.
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db());
    line->setLayer(layer);
    return space->appendOdDbEntity(line.get());
  }
  // Gives the drawing plot styles that depend on colour (a new drawing
  // takes named ones under the default plot-style policy).
  void useColourDependentPlotStyles() { odDbSetPSTYLEMODE(db(), true); }
  // Gives the drawing named plot styles with the entry "Thick".
  void useNamedPlotStyles()
  {
    // The mode is switched before the entry is added. Tests may call this on a drawing that
    // already has entities, to go from colour-dependent to named styles halfway. A failed
    // assertion in here leaves this helper but not the test that called it.
    odDbSetPSTYLEMODE(db(), false);
    OdDbDictionaryPtr names =
      OdDbDictionary::cast(db()->getPlotStyleNameDictionaryId(false).openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(names.isNull());
    // An entry in this dictionary is a placeholder object: the name is the dictionary's key, and
    // objects refer to the entry by its handle.
    OdDbPlaceHolderPtr thick = OdDbPlaceHolder::createObject();
    names->setAt(L"Thick", thick.get());
  }
  // Opens the layout anew on each call, for reading. Callers use the result within one statement,
  // so the layout is closed again before the API writes to it.
  OdDbLayoutPtr modelLayout()
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
    return OdDbLayout::cast(space->getLayoutId().openObject().get());
  }
  // Saves through the API, not the kit, as ASCII DXF that ezdxf can read. A failed save is
  // recorded and the path is returned anyway, so the check on the file that follows fails as well.
  QString save(QString const& name)
  {
    const QString out = dir.filePath(name);
    vqDocumentSaveError_e error = vqDocumentSave_GenericError;
    EXPECT_TRUE(document->SaveAs2(out, vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
    return out;
  }

  // None of these pointers is deleted here. The host document goes back to the document manager in
  // TearDown, and the API objects are borrowed from the application and the document.
  vqApplication* app = nullptr;
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  vqLayerManager* layers = nullptr;
  // Removed together with its files when the fixture is destroyed, which is after TearDown has
  // closed the document.
  QTemporaryDir dir;
};

TEST_F(DocumentDrawing, LayersTakeOnlyPlotStylesTheDrawingNamesAndTheFileKeepsThem)
{
  // Done before the layer is made, so that the layer starts out with a named style, the "Normal"
  // read below.
  useNamedPlotStyles();
  vqLayer* ink = create(QStringLiteral("INK"));
  ASSERT_NE(ink, nullptr);
  QString style;
  ASSERT_TRUE(ink->get_PrintStyle(&style));
  EXPECT_EQ(style, QStringLiteral("Normal")) << "a new layer has the drawing's default";
  // The name is given in lower case and read back as "Thick": it is matched to the dictionary's
  // entry without regard to case, and the entry's own spelling is what comes back.
  ASSERT_TRUE(ink->put_PrintStyle(QStringLiteral("thick")));
  ASSERT_TRUE(ink->get_PrintStyle(&style));
  EXPECT_EQ(style, QStringLiteral("Thick"));
  // "ByLayer" is a valid answer for an entity but not for a layer, so it is refused along with an
  // unknown and an empty name. The style is read after each refusal to show that "Thick" is still
  // there.
  for (QString const& bad : {QStringLiteral("Missing"), QString(), QStringLiteral("ByLayer")}) {
    EXPECT_FALSE(ink->put_PrintStyle(bad)) << bad.toStdString();
    ASSERT_TRUE(ink->get_PrintStyle(&style));
    EXPECT_EQ(style, QStringLiteral("Thick")) << "a refused name changes nothing";
  }
  EXPECT_FALSE(ink->get_PrintStyle(nullptr));

  const QString out = save(QStringLiteral("styles.dxf"));
  // The script turns the dictionary round, from handle to name, and looks up the handle stored in
  // the layer. "Thick 0" therefore says that the layer points at the right entry and that the
  // audit finds no errors.
  EXPECT_EQ(ezdxf(out, QStringLiteral("n = d.rootdict['ACAD_PLOTSTYLENAME']\n"
                                      "h = {n[k].dxf.handle: k for k in n.keys()}\n"
                                      "print(h.get(d.layers.get('INK').dxf.get('plotstyle_handle')),"
                                      " len(d.audit().errors))\n")),
            QStringLiteral("Thick 0"));
}

TEST_F(DocumentDrawing, EntitiesTakePlotStylesOnlyWhereTheDrawingNamesThem)
{
  // The line is made in this mode and kept when the drawing changes to named styles, so the same
  // object is seen refusing a name and later taking it.
  useColourDependentPlotStyles();
  vqLine* line = api<vqLine>(addLine());
  ASSERT_NE(line, nullptr);
  // Starts with a text that is no style name, so a getter that reported success without writing
  // would be caught.
  QString style = QStringLiteral("stale");
  ASSERT_TRUE(line->get_PrintStyle(&style));
  EXPECT_EQ(style, QStringLiteral("ByLayer"));
  EXPECT_FALSE(line->put_PrintStyle(QStringLiteral("ByBlock"))) << "plot styles that depend on colour take no name";
  ASSERT_TRUE(line->get_PrintStyle(&style));
  EXPECT_EQ(style, QStringLiteral("ByLayer"));

  useNamedPlotStyles();
  // One name to put, whether it is accepted, and the style read afterwards.
  struct Case {
    const char* name;
    bool taken;
    const char* after;
  };
  // The rows build on each other, since they all act on one line. A refused row expects the style
  // of the row before it: "Missing" leaves "ByBlock" from "byblock", and the empty name leaves
  // "Normal". Reordering the rows means changing the last column.
  const Case cases[] = {
    {"Thick", true, "Thick"},     {"byblock", true, "ByBlock"}, {"Missing", false, "ByBlock"},
    {"Normal", true, "Normal"},   {"", false, "Normal"},        {"ByLayer", true, "ByLayer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bool(line->put_PrintStyle(QString::fromLatin1(c.name))), c.taken);
    ASSERT_TRUE(line->get_PrintStyle(&style));
    EXPECT_EQ(style, QString::fromLatin1(c.after));
  }

  // The layer has to exist before a line can be put on it, and the line is added before the lock
  // so that only the style change meets it.
  vqLayer* locked = create(QStringLiteral("SHUT"));
  ASSERT_NE(locked, nullptr);
  vqLine* shut = api<vqLine>(addLine(L"SHUT"));
  ASSERT_NE(shut, nullptr);
  ASSERT_TRUE(locked->put_Locked(true));
  EXPECT_FALSE(shut->put_PrintStyle(QStringLiteral("Thick"))) << "a locked layer refuses the change";
  ASSERT_TRUE(shut->get_PrintStyle(&style));
  EXPECT_EQ(style, QStringLiteral("ByLayer"));
}

TEST_F(DocumentDrawing, TheModelsPlotStyleAndStyleSheet)
{
  // The test takes one drawing through both modes: first a colour-dependent one, where .ctb tables
  // are accepted, then a named one, where .stb tables are. The last part makes a sheet current and
  // shows that the model's table can then be neither read nor changed.
  useColourDependentPlotStyles();
  vqModel* model = nullptr;
  ASSERT_TRUE(document->GetModel(&model));
  ASSERT_NE(model, nullptr);
  QString text = QStringLiteral("stale");
  ASSERT_TRUE(model->get_PrintStyle(&text));
  EXPECT_EQ(text, QStringLiteral("ByLayer"));
  EXPECT_FALSE(model->put_PrintStyle(QStringLiteral("ByBlock"))) << "plot styles that depend on colour";

  // The style sheet, in a drawing whose plot styles depend on colour.
  ASSERT_TRUE(model->get_PrintStyleTable(&text));
  EXPECT_EQ(text, QString());
  // Setting a table does two things, both checked below: it stores the name and switches plotting
  // with styles on.
  ASSERT_TRUE(model->put_PrintStyleTable(QStringLiteral("mono.ctb")));
  ASSERT_TRUE(model->get_PrintStyleTable(&text));
  EXPECT_EQ(text, QStringLiteral("mono.ctb"));
  EXPECT_TRUE(modelLayout()->plotPlotStyles());
  ASSERT_TRUE(model->put_PrintStyleTable(QStringLiteral(".")));
  EXPECT_FALSE(modelLayout()->plotPlotStyles()) << "\".\" switches plot styles off";
  // The name survives the ".", so the flag and the name are kept apart in the layout.
  EXPECT_EQ(modelLayout()->getCurrentStyleSheet(), OdString(L"mono.ctb"));
  // The first name is a named-style table in a colour-dependent drawing, the second has a folder
  // in front. The "." above left the flag off, so finding it on after the first refusal shows that
  // even a refused call switches it on, while the stored name stays "mono.ctb".
  for (QString const& bad : {QStringLiteral("mono.stb"), QStringLiteral("tables/mono.ctb")}) {
    EXPECT_FALSE(model->put_PrintStyleTable(bad)) << bad.toStdString();
    EXPECT_TRUE(modelLayout()->plotPlotStyles()) << "a refused table leaves plot styles on";
    EXPECT_EQ(modelLayout()->getCurrentStyleSheet(), OdString(L"mono.ctb"));
  }
  EXPECT_FALSE(model->get_PrintStyleTable(nullptr));

  // From here the drawing takes .stb tables and style names from its dictionary.
  useNamedPlotStyles();
  ASSERT_TRUE(model->put_PrintStyle(QStringLiteral("Thick")));
  ASSERT_TRUE(model->get_PrintStyle(&text));
  EXPECT_EQ(text, QStringLiteral("Thick"));
  EXPECT_FALSE(model->put_PrintStyle(QStringLiteral("Missing")));
  ASSERT_TRUE(model->get_PrintStyle(&text));
  EXPECT_EQ(text, QStringLiteral("Thick"));
  // Made after "Thick" became current, since an entity gets its plot style when its defaults are
  // set. A line added earlier would not show the change.
  vqLine* line = api<vqLine>(addLine());
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(line->get_PrintStyle(&text));
  EXPECT_EQ(text, QStringLiteral("Thick")) << "new entities take the current plot style";
  // The accented letter checks that the name passes through the API, the saved file and ezdxf's
  // output unharmed.
  ASSERT_TRUE(model->put_PrintStyleTable(QStringLiteral("Étage.stb")));

  const QString out = save(QStringLiteral("sheet.dxf"));
  // Bit 32 of the layout flags is the one that stands for plotting with plot styles, the same
  // setting plotPlotStyles() reads.
  EXPECT_EQ(ezdxf(out, QStringLiteral("m = d.layouts.get('Model').dxf_layout.dxf\n"
                                      "print(m.current_style_sheet, bool(m.plot_layout_flags & 32))\n")),
            QStringLiteral("Étage.stb True"));

  // With a sheet current the model's style sheet is out of reach.
  db()->setCurrentLayout(OdString(L"Layout1"));
  // Starts as true, so the false checked below must have been written by the call.
  bool active = true;
  ASSERT_TRUE(model->IsActive(&active));
  ASSERT_FALSE(active);
  // A refused read also empties the text, so a caller can't mistake an old value for an answer.
  text = QStringLiteral("stale");
  EXPECT_FALSE(model->get_PrintStyleTable(&text));
  EXPECT_EQ(text, QString());
  EXPECT_FALSE(model->put_PrintStyleTable(QStringLiteral("other.stb")));
  EXPECT_EQ(modelLayout()->getCurrentStyleSheet(), OdString(L"Étage.stb"));
}

// View tiles are reached in three ways, as the active one, in the list and by handle, and each way
// must lead to the same API object for one record. The comparisons are of pointers.
TEST_F(DocumentDrawing, ViewTilesAreTheViewportTablesRecords)
{
  vqModel* model = nullptr;
  ASSERT_TRUE(document->GetModel(&model));
  vqViewTile* active = nullptr;
  ASSERT_TRUE(model->GetActiveViewTile(&active));
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->getVqType(), vqViewTileType);
  vqViewTile* again = nullptr;
  ASSERT_TRUE(model->GetActiveViewTile(&again));
  EXPECT_EQ(again, active) << "one record, one object";
  // The list goes in holding a null entry. If the call only appended, that entry would still be
  // there.
  QList<vqViewTile*> tiles{nullptr};
  ASSERT_TRUE(model->GetViewTiles(&tiles));
  ASSERT_FALSE(tiles.isEmpty());
  EXPECT_TRUE(tiles.contains(active));
  EXPECT_FALSE(tiles.contains(nullptr)) << "the list is emptied first";
  QString handle;
  ASSERT_TRUE(active->get_Handle(&handle));
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* found = nullptr;
  ASSERT_TRUE(document->GetObjectByHandle(handle, &type, &found));
  EXPECT_EQ(type, vqViewTileType);
  EXPECT_EQ(found, active);

  db()->setCurrentLayout(OdString(L"Layout1"));
  // Any address other than null will do here. It is not read through; it only shows that the
  // refused call sets the pointer to null.
  active = reinterpret_cast<vqViewTile*>(&handle);
  EXPECT_FALSE(model->GetActiveViewTile(&active));
  EXPECT_EQ(active, nullptr);
  // Equal lists mean the same API objects in the same order as before the sheet became current.
  QList<vqViewTile*> still;
  EXPECT_TRUE(model->GetViewTiles(&still)) << "the tiles are listed from any space";
  EXPECT_EQ(still, tiles);
}

TEST_F(DocumentDrawing, ExtensionDictionariesAreMadeOnceFoundAgainAndReleasedWhenEmpty)
{
  vqLayer* layer = create(QStringLiteral("KEEP"));
  ASSERT_NE(layer, nullptr);
  // A pointer that isn't null and isn't used as a dictionary. The call succeeds and must overwrite
  // it with null, which is how "there is no dictionary" is told apart from a failure.
  vqDictionary* dictionary = reinterpret_cast<vqDictionary*>(layer);
  ASSERT_TRUE(layer->GetExtensionDictionary(&dictionary));
  EXPECT_EQ(dictionary, nullptr) << "a new layer has none";
  vqDictionary* made = nullptr;
  ASSERT_TRUE(layer->CreateExtensionDictionary(&made));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getVqType(), vqDictionaryType);
  vqDictionary* kept = nullptr;
  // Creating is safe to repeat in the sense that a second call succeeds and hands out the existing
  // object.
  ASSERT_TRUE(layer->CreateExtensionDictionary(&kept));
  EXPECT_EQ(kept, made) << "the dictionary there is kept";
  ASSERT_TRUE(layer->GetExtensionDictionary(&dictionary));
  EXPECT_EQ(dictionary, made);
  EXPECT_FALSE(layer->GetExtensionDictionary(nullptr));
  EXPECT_FALSE(layer->CreateExtensionDictionary(nullptr));
  EXPECT_FALSE(layer->ReleaseExtensionDictionary(nullptr));

  // Its handle is its kit dictionary's, and the lookup by handle finds it.
  QString handle;
  ASSERT_TRUE(made->get_Handle(&handle));
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* found = nullptr;
  ASSERT_TRUE(document->GetObjectByHandle(handle, &type, &found));
  EXPECT_EQ(type, vqDictionaryType);
  EXPECT_EQ(found, made);

  const QString out = save(QStringLiteral("xdict.dxf"));
  // ezdxf prints handles in capitals and the API in lower case, hence toUpper().
  EXPECT_EQ(ezdxf(out, QStringLiteral("l = d.layers.get('KEEP')\n"
                                      "print(l.has_extension_dict, l.get_extension_dict().dictionary.dxf.handle,"
                                      " len(d.audit().errors))\n")),
            QStringLiteral("True ") + handle.toUpper() + QStringLiteral(" 0"));

  // A dictionary holding an entry stays.
  OdDbObjectId entry;
  {
    // The inner block closes the table, the layer and the dictionary at its end. The release below
    // has to open the dictionary itself, and this one is held for writing.
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db()->getLayerTableId().openObject().get());
    OdDbObjectPtr record = table->getAt(L"KEEP", OdDb::kForRead);
    OdDbDictionaryPtr extension = OdDbDictionary::cast(record->extensionDictionary().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(extension.isNull());
    OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
    entry = extension->setAt(L"ENTRY", xrecord.get());
  }
  // Starts as true to show that the call writes it. Refusing to drop a filled dictionary is not an
  // error: the call succeeds and the flag says that nothing was released.
  bool released = true;
  ASSERT_TRUE(layer->ReleaseExtensionDictionary(&released));
  EXPECT_FALSE(released);
  ASSERT_TRUE(layer->GetExtensionDictionary(&dictionary));
  EXPECT_EQ(dictionary, made);
  // Erased before the undo record starts, so the undo further down is about the release and not
  // about this entry.
  entry.openObject(OdDb::kForWrite)->erase();
  // The release opens no undo step of its own: it joins the one recorded.
  db()->StartUndoRecord(CJxString());
  ASSERT_TRUE(layer->ReleaseExtensionDictionary(&released));
  EXPECT_TRUE(released) << "its entry gone, the empty dictionary goes";
  ASSERT_TRUE(layer->GetExtensionDictionary(&dictionary));
  EXPECT_EQ(dictionary, nullptr);
  // The API object outlives the release and can still be asked about its state.
  bool erased = false;
  ASSERT_TRUE(made->get_Erased(&erased));
  EXPECT_TRUE(erased);
  db()->undo();
  ASSERT_TRUE(layer->GetExtensionDictionary(&dictionary));
  EXPECT_EQ(dictionary, made) << "undone, the release gives back the same dictionary object";
}

TEST_F(DocumentDrawing, ExtensionDictionariesRefuseLockedEntitiesAndErasedObjects)
{
  vqLayer* layer = create(QStringLiteral("SHUT"));
  ASSERT_NE(layer, nullptr);
  vqLine* line = api<vqLine>(addLine(L"SHUT"));
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(layer->put_Locked(true));
  // Again a filler address, there to show that the refused creation sets the pointer to null.
  vqDictionary* dictionary = reinterpret_cast<vqDictionary*>(layer);
  EXPECT_FALSE(line->CreateExtensionDictionary(&dictionary));
  EXPECT_EQ(dictionary, nullptr);
  ASSERT_TRUE(line->GetExtensionDictionary(&dictionary)) << "reading is not refused";
  EXPECT_EQ(dictionary, nullptr);
  // Unlocked just long enough to create a dictionary, then locked again so that the release has
  // something to refuse.
  ASSERT_TRUE(layer->put_Locked(false));
  ASSERT_TRUE(line->CreateExtensionDictionary(&dictionary));
  ASSERT_NE(dictionary, nullptr);
  ASSERT_TRUE(layer->put_Locked(true));
  // Starts as true, so the refusal must set it to false.
  bool released = true;
  EXPECT_FALSE(line->ReleaseExtensionDictionary(&released));
  EXPECT_FALSE(released);

  // With the layer unlocked, the refusals below come from the erased line and not from the lock.
  ASSERT_TRUE(layer->put_Locked(false));
  // An erased entity is still read (its dictionary found), never written.
  ASSERT_TRUE(line->put_Erased(true));
  EXPECT_TRUE(line->GetExtensionDictionary(&dictionary));
  EXPECT_NE(dictionary, nullptr);
  EXPECT_FALSE(line->CreateExtensionDictionary(&dictionary));
  EXPECT_FALSE(line->ReleaseExtensionDictionary(&released));
}

TEST_F(DocumentDrawing, TheNamedObjectsDictionaryIsOneObject)
{
  vqDictionary* named = nullptr;
  ASSERT_TRUE(document->GetNamedObjectsDictionary(&named));
  ASSERT_NE(named, nullptr);
  vqDictionary* again = nullptr;
  ASSERT_TRUE(document->GetNamedObjectsDictionary(&again));
  EXPECT_EQ(again, named);
  // The handle is compared with the kit's own id, so the object is shown to stand for the
  // drawing's root dictionary and not merely to be the same one twice.
  QString handle;
  ASSERT_TRUE(named->get_Handle(&handle));
  EXPECT_EQ(handle, handleOf(db()->getNamedObjectsDictionaryId()));
  EXPECT_FALSE(document->GetNamedObjectsDictionary(nullptr));
}

// Outside a command, a change of a dictionary's entries starts no undo
// record: it joins the step a layer's lock started just before, so one undo
// takes back both. Erasing the dictionary starts a step of its own: one
// undo brings the dictionary back and leaves the layer locked.
TEST_F(DocumentDrawing, OnlyErasingADictionaryStartsAnUndoRecord)
{
  vqDictionary* named = nullptr;
  ASSERT_TRUE(document->GetNamedObjectsDictionary(&named));
  ASSERT_NE(named, nullptr);
  // The call's success and its answer are separate: a missing entry is a successful call that
  // answers false.
  auto has = [](vqDictionary* d, const char* name) {
    bool there = false;
    EXPECT_TRUE(d->HasEntry(QString::fromLatin1(name), &there));
    return there;
  };
  // The change returns nonzero on success. The second function tells whether the change is absent,
  // so it must answer false right after the change and true after the undo. ownStep says whether
  // the change starts an undo record itself.
  struct Case {
    const char* name;
    std::function<int(vqDictionary*, vqObject*)> change; // given the box and its entry OLD
    std::function<bool(vqDictionary*)> undone;
    bool ownStep;
  };
  const Case cases[] = {
    {"create a dictionary",
     [](vqDictionary* box, vqObject*) {
       vqDictionary* made = nullptr;
       return box->CreateDictionary(QStringLiteral("NEW"), &made);
     },
     [&](vqDictionary* box) { return !has(box, "NEW"); }, false},
    {"set an entry", [](vqDictionary* box, vqObject* old) { return box->SetEntry(QStringLiteral("SET"), old); },
     [&](vqDictionary* box) { return !has(box, "SET") && has(box, "OLD"); }, false},
    {"remove an entry", [](vqDictionary* box, vqObject*) { return box->RemoveEntry(QStringLiteral("OLD")); },
     [&](vqDictionary* box) { return has(box, "OLD"); }, false},
    {"rename an entry",
     [](vqDictionary* box, vqObject*) {
       bool renamed = false;
       // The call can succeed without renaming, so both its result and the flag count.
       return box->RenameEntry(QStringLiteral("OLD"), QStringLiteral("NEW"), &renamed) && renamed;
     },
     [&](vqDictionary* box) { return has(box, "OLD") && !has(box, "NEW"); }, false},
    {"create a record",
     [](vqDictionary* box, vqObject*) {
       vqXRecord* made = nullptr;
       return box->CreateXRecord(QStringLiteral("NEW"), &made);
     },
     [&](vqDictionary* box) { return !has(box, "NEW"); }, false},
    {"erase the dictionary", [](vqDictionary* box, vqObject*) { return box->put_Erased(true); },
     [](vqDictionary* box) {
       // Starts as true, so a getter that fails or writes nothing reads as "still erased".
       bool erased = true;
       return box->get_Erased(&erased) && !erased;
     },
     true},
  };
  // The cases share one drawing, so each gets a layer and a dictionary with its own number, STEP1
  // and BOX1 for the first. They are made before the undo record begins, so the undo doesn't take
  // them away too.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString suffix = QString::number(++n);
    vqLayer* layer = create(QStringLiteral("STEP") + suffix);
    ASSERT_NE(layer, nullptr);
    vqDictionary* box = nullptr;
    ASSERT_TRUE(named->CreateDictionary(QStringLiteral("BOX") + suffix, &box));
    ASSERT_NE(box, nullptr);
    vqXRecord* old = nullptr;
    ASSERT_TRUE(box->CreateXRecord(QStringLiteral("OLD"), &old));
    ASSERT_NE(old, nullptr);
    // The lock opens no step of its own: it goes into one begun here.
    db()->startUndoRecord();
    ASSERT_TRUE(layer->put_Locked(true));
    ASSERT_TRUE(c.change(box, old));
    // Makes sure the change really shows. Without this, a change that did nothing would pass the
    // check after the undo.
    ASSERT_FALSE(c.undone(box));
    db()->undo();
    EXPECT_TRUE(c.undone(box));
    // Set to the opposite of what is expected, so that a getter which writes nothing fails the
    // comparison.
    bool locked = !c.ownStep;
    ASSERT_TRUE(layer->get_Locked(&locked));
    // For the rename, one undo takes back the lock as well, so locked is false, as ownStep is. For
    // the erasing, the undo stops at the record the erasing began, so the earlier lock remains and
    // locked is true.
    EXPECT_EQ(locked, c.ownStep) << (c.ownStep ? "the change was its own step" : "the change joined the lock's step");
  }
}

// A getter of the document as one of any object.
template <class T>
std::function<int(vqObject**)> via(vqDocument* d, int (vqDocument::*get)(T**))
{
  // Lets getters with different result types stand in one table. A T** can't be passed as a
  // vqObject**, so the result goes into a pointer of its own type and is then converted. A null
  // argument is passed on as null, which lets the test check that the getter refuses it.
  return [d, get](vqObject** out) {
    T* made = nullptr;
    const int r = (d->*get)(out ? &made : nullptr);
    if (out)
      *out = made;
    return r;
  };
}

// Every manager and service of the document is one object, its child,
// made on the first call.
TEST_F(DocumentDrawing, TheDocumentsManagersAreMadeOnceAsItsChildren)
{
  // A label for failure messages, the type the object must report, and the getter in its common
  // form.
  struct Case {
    const char* name;
    vqObjectType_e type;
    std::function<int(vqObject**)> get;
  };
  vqDocument* d = document;
  const Case cases[] = {
    {"text styles", vqTextStyleManagerType, via(d, &vqDocument::GetTextStyleManager)},
    {"dimension styles", vqDimensionStyleManagerType, via(d, &vqDocument::GetDimensionStyleManager)},
    {"multiline styles", vqRichLineStyleManagerType, via(d, &vqDocument::GetRichLineStyleManager)},
    {"line styles", vqLineStyleManagerType, via(d, &vqDocument::GetLineStyleManager)},
    {"table styles", vqTableStyleManagerType, via(d, &vqDocument::GetTableStyleManager)},
    {"shapes", vqShapeManagerType, via(d, &vqDocument::GetShapeManager)},
    {"views", vqViewManagerType, via(d, &vqDocument::GetViewManager)},
    {"coordinate systems", vqCustomCoordinateSystemManagerType, via(d, &vqDocument::GetCustomCoordinateSystemManager)},
    {"drawing properties", vqDrawingPropertiesType, via(d, &vqDocument::GetDrawingProperties)},
    {"exporter", vqDocumentExporterType, via(d, &vqDocument::GetDocumentExporter)},
    {"layers", vqLayerManagerType, via(d, &vqDocument::GetLayerManager)},
  };
  // The first call is checked for type and parent, the second for giving the same pointer. The
  // last one passes null through via().
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqObject* first = nullptr;
    ASSERT_TRUE(c.get(&first));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getVqType(), c.type);
    EXPECT_EQ(first->getVqParent(), static_cast<vqObject*>(document));
    vqObject* second = nullptr;
    ASSERT_TRUE(c.get(&second));
    EXPECT_EQ(second, first);
    EXPECT_FALSE(c.get(nullptr));
  }
}

// The drawing's units through the document, with the conversions of the
// interface's values and the kit's refusals.
TEST_F(DocumentDrawing, UnitsOfTheDrawing)
{
  ASSERT_TRUE(document->SetBaseAngle(0.5, true));
  double angle = 0;
  bool clockwise = false;
  ASSERT_TRUE(document->GetBaseAngle(&angle, &clockwise));
  EXPECT_DOUBLE_EQ(angle, 0.5);
  EXPECT_TRUE(clockwise);
  // The angle reaches the drawing as given, and the clockwise flag changes neither its value nor
  // its sign.
  EXPECT_DOUBLE_EQ(db()->getANGBASE(), 0.5);

  // The type is a plain number because some rows lie outside the enumeration. lunits is what the
  // drawing must store and read is what the API must give back.
  struct Length {
    int type;
    short lunits;
    vqLengthType_e read;
  };
  // The last two rows, 0 and 6, are no length types. They are not refused but stored as decimal,
  // so 6 gives LUNITS 2 and reads back as decimal.
  const Length lengths[] = {
    {vqLengthType_Architectural, 4, vqLengthType_Architectural}, {vqLengthType_Decimal, 2, vqLengthType_Decimal},
    {vqLengthType_Engineering, 3, vqLengthType_Engineering},     {vqLengthType_Fractional, 5, vqLengthType_Fractional},
    {vqLengthType_Scientific, 1, vqLengthType_Scientific},       {0, 2, vqLengthType_Decimal},
    {6, 2, vqLengthType_Decimal},
  };
  for (const Length& l : lengths) {
    SCOPED_TRACE(l.type);
    ASSERT_TRUE(document->SetLengthUnitExpression(vqLengthType_e(l.type), vqUnitPrecision_3));
    EXPECT_EQ(db()->getLUNITS(), l.lunits);
    vqLengthType_e type = vqLengthType_e(0);
    vqUnitPrecision_e precision = vqUnitPrecision_0;
    ASSERT_TRUE(document->GetLengthUnitExpression(&type, &precision));
    EXPECT_EQ(type, l.read);
    EXPECT_EQ(precision, vqUnitPrecision_3);
  }
  // The call fails but has already written the units. The last row left LUNITS at 2, so the 3
  // found below comes from this failed call, while the precision keeps the 3 set in the loop.
  EXPECT_FALSE(document->SetLengthUnitExpression(vqLengthType_Engineering, vqUnitPrecision_e(9)))
    << "the drawing refuses the precision";
  EXPECT_EQ(db()->getLUNITS(), 3) << "the units set before it stay";
  EXPECT_EQ(db()->getLUPREC(), 3);

  ASSERT_TRUE(document->SetAngleUnitExpression(vqAngleType_Radians, vqUnitPrecision_2));
  EXPECT_EQ(db()->getAUNITS(), 3);
  vqAngleType_e angleType = vqAngleType_e(0);
  vqUnitPrecision_e precision = vqUnitPrecision_0;
  ASSERT_TRUE(document->GetAngleUnitExpression(&angleType, &precision));
  EXPECT_EQ(angleType, vqAngleType_Radians);
  EXPECT_EQ(precision, vqUnitPrecision_2);
  // Unlike a length type, an unknown angle type is refused outright, and AUNITS stays at the 3 set
  // for radians.
  EXPECT_FALSE(document->SetAngleUnitExpression(vqAngleType_e(6), vqUnitPrecision_2));
  EXPECT_EQ(db()->getAUNITS(), 3);

  struct Scale {
    int unit;
    short insunits;
    vqScaleUnit_e read;
  };
  // The API's numbers are not the drawing's: parsecs are stored as INSUNITS 20, whereas the API
  // value 20 is no unit and becomes inches, 1. A negative value ends the same way.
  const Scale scales[] = {
    {vqScaleUnit_Unitless, 0, vqScaleUnit_Unitless}, {vqScaleUnit_Millimeters, 4, vqScaleUnit_Millimeters},
    {vqScaleUnit_Decimeters, 14, vqScaleUnit_Decimeters}, {vqScaleUnit_Parsecs, 20, vqScaleUnit_Parsecs},
    {vqScaleUnit_Mils, 9, vqScaleUnit_Mils},           {20, 1, vqScaleUnit_Inches},
    {-1, 1, vqScaleUnit_Inches},
  };
  for (const Scale& s : scales) {
    SCOPED_TRACE(s.unit);
    ASSERT_TRUE(document->put_ScaleUnit(vqScaleUnit_e(s.unit)));
    EXPECT_EQ(db()->getINSUNITS(), s.insunits);
    // Begins outside the enumeration, so that a value left unwritten can't pass for one of the
    // units.
    vqScaleUnit_e unit = vqScaleUnit_e(-5);
    ASSERT_TRUE(document->get_ScaleUnit(&unit));
    EXPECT_EQ(unit, s.read);
  }
  // Set through the kit, since this value can't be reached through put_ScaleUnit in the cases
  // above. On reading, a unit the API has no counterpart for is given as inches.
  db()->setINSUNITS(15);
  vqScaleUnit_e unit = vqScaleUnit_Unitless;
  ASSERT_TRUE(document->get_ScaleUnit(&unit));
  EXPECT_EQ(unit, vqScaleUnit_Inches) << "dekametres have no scale unit";

  ASSERT_TRUE(document->put_DimensionScale(2.5));
  double scale = 0;
  ASSERT_TRUE(document->get_DimensionScale(&scale));
  EXPECT_DOUBLE_EQ(scale, 2.5);
  // One undo takes the scale back to 1 without a record having been started here, so the setter
  // starts one itself.
  db()->undo();
  ASSERT_TRUE(document->get_DimensionScale(&scale));
  EXPECT_DOUBLE_EQ(scale, 1) << "the change was its own undo step";

  // Passing null for just one of the two results is enough to be refused.
  EXPECT_FALSE(document->GetBaseAngle(nullptr, &clockwise));
  EXPECT_FALSE(document->get_ScaleUnit(nullptr));
  EXPECT_FALSE(document->get_DimensionScale(nullptr));
}

// A view that keeps its camera and counts what it is asked.
class RecordingView : public CJxView
{
public:
  OdGePoint3d position() const override { return m_position; }
  OdGePoint3d target() const override { return m_target; }
  OdGeVector3d upVector() const override { return m_up; }
  // The sizes agree with each other: 40 units over 400 pixels and 30 over 300 both give the 0.1
  // returned by GetPixelSize.
  double fieldWidth() const override { return 40; }
  double fieldHeight() const override { return 30; }
  bool isPerspective() const override { return false; }
  // Keeps only the three values that make up the camera. The field size and the projection are
  // dropped, because the answers above are fixed.
  void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& up, double, double,
               Projection) override
  {
    m_position = position;
    m_target = target;
    m_up = up;
  }
  // Looking down the z axis with x to the left and y down: the view turned
  // half a turn about its line of sight.
  OdGeMatrix3d worldToEyeTransform() const override
  {
    // The shift to the target is applied first, then the turn. With the target at (10, 20, 0), the
    // world point (13, 24, 0) becomes (3, 4, 0) and then (-3, -4, 0).
    OdGeMatrix3d m = OdGeMatrix3d::rotation(3.14159265358979323846, OdGeVector3d::kZAxis);
    return m * OdGeMatrix3d::translation(OdGePoint3d::kOrigin - m_target);
  }
  bool viewExtents(OdGeExtents3d&) const override { return false; }
  int GetWidth() const override { return 400; }
  int GetHeight() const override { return 300; }
  double GetPixelSize() const override { return 0.1; }
  OdGePoint3d PixelToWorld(const QPointF&) const override { return m_target; }
  QPointF WorldToPixel(const OdGePoint3d&) const override { return QPointF(); }
  bool IsPixelInView(const QPoint&) const override { return true; }
  bool IsPaperSpace() const override { return false; }
  void ZoomExtents() override {}
  void ZoomAtPixel(const QPointF&, double) override {}
  void PanPixels(const QPointF&) override {}

  // The camera stands 100 above its target, and its up vector points down the world's y axis,
  // which matches the half turn in worldToEyeTransform.
  OdGePoint3d m_position{10, 20, 100};
  OdGePoint3d m_target{10, 20, 0};
  OdGeVector3d m_up{0, -1, 0};
};

// Stands in for a window's display. It counts redraws and hands out the view it was given; with
// the view set to null it acts as a display that has nothing active.
class RecordingDevice : public CJxDisplayDevice
{
public:
  CJxView* GetActiveJxView() const override { return view; }
  void Redraw() override { ++redraws; }
  void Refresh() override {}
  void ShrinkMemory() override {}
  int GetWidth() const override { return 400; }
  int GetHeight() const override { return 300; }
  QRgb GetBackgroundColor() const override { return 0; }
  void SetBackgroundColor(QRgb) override {}
  bool Capture(QImage&) override { return false; }

  CJxView* view = nullptr;
  int redraws = 0;
};

// Puts a recording device on a document for the test's length.
struct DeviceOn {
  // The previous device is remembered before it is replaced. The view and the device are members,
  // so both exist by the time the body connects them and puts the device on the document.
  DeviceOn(CJxDocument* document) : document(document), previous(document->GetJxDisplayDevice())
  {
    device.view = &view;
    document->SetJxDisplayDevice(&device);
  }
  // Runs before the members are destroyed, so the document has its former device back before this
  // one goes away.
  ~DeviceOn() { document->SetJxDisplayDevice(previous); }
  CJxDocument* document;
  CJxDisplayDevice* previous;
  RecordingView view;
  RecordingDevice device;
};

// Pan moves the view of the application's active document, also when it is
// asked of another document; Rebuild draws the views of the document asked.
TEST_F(DocumentDrawing, PanMovesTheActiveDocumentsViewInItsOwnCoordinates)
{
  // Becomes the active document, which leaves the fixture's document open but inactive. That is
  // the situation the test needs.
  CJxDocument* other = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(other, nullptr);
  vqDocument* otherApi = nullptr;
  ASSERT_TRUE(app->GetActiveDocument(&otherApi));
  ASSERT_NE(otherApi, document) << "the second drawing is the active one";
  {
    // The inner block ends before the second document is closed, because the destructors still
    // need both documents to put the old devices back.
    DeviceOn mine(host), active(other);
    ASSERT_TRUE(document->Pan(3, 4));
    // The drawing moves by (3, 4) on the screen: the camera by (-3, -4) in
    // the view's own axes, which are the world's turned half a turn.
    EXPECT_NEAR(active.view.m_target.x, 13, 1e-9);
    // Half a turn flips both signs, so (-3, -4) in the view's axes is (3, 4) in the world, and the
    // target goes from (10, 20) to (13, 24). The position moves by the same amount and keeps its
    // height of 100, so the viewing direction doesn't change.
    EXPECT_NEAR(active.view.m_target.y, 24, 1e-9);
    EXPECT_NEAR(active.view.m_position.x, 13, 1e-9);
    EXPECT_NEAR(active.view.m_position.y, 24, 1e-9);
    EXPECT_NEAR(active.view.m_position.z, 100, 1e-9);
    EXPECT_TRUE(active.view.m_up.isEqualTo(OdGeVector3d(0, -1, 0)));
    EXPECT_TRUE(mine.view.m_target.isEqualTo(OdGePoint3d(10, 20, 0))) << "the view of the document asked stays";
    EXPECT_TRUE(mine.view.m_position.isEqualTo(OdGePoint3d(10, 20, 100)));

    EXPECT_TRUE(document->Rebuild(vqRebuildType_ActiveViewport));
    EXPECT_TRUE(document->Rebuild(vqRebuildType_e(7)));
    // One redraw for each of the two calls, the unknown type 7 included. The count also shows that
    // Pan didn't redraw this document.
    EXPECT_EQ(mine.device.redraws, 2);
    EXPECT_EQ(active.device.redraws, 0);
    active.device.view = nullptr;
    EXPECT_FALSE(document->Pan(1, 1)) << "the active document has no view to move";
    EXPECT_TRUE(mine.view.m_target.isEqualTo(OdGePoint3d(10, 20, 0)));
    // Redrawing the active viewport needs a view. Redrawing all of them succeeds without one.
    mine.device.view = nullptr;
    EXPECT_FALSE(document->Rebuild(vqRebuildType_ActiveViewport));
    EXPECT_TRUE(document->Rebuild(vqRebuildType_AllViewports));
  }
  documents().CloseDocument(other);
}

} // namespace

namespace {

TEST_F(DocumentDrawing, EachWindowRequestMakesAWindowObjectOfTheDocumentsFrame)
{
  QWidget* view = host->GetDocumentWindow();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->parentWidget(), nullptr) << "the test's window has no frame";
  vqVQWindow* first = nullptr;
  EXPECT_FALSE(document->GetWindow(&first)) << "no frame, no window";
  EXPECT_EQ(first, nullptr);

  // A plain widget serves as the frame. Declared before the guard below, it is destroyed after it.
  QWidget frame;
  view->setParent(&frame);
  // A widget deletes its children when it is destroyed. The guard takes the document's window out
  // of the frame first, also when an assertion leaves the test early; otherwise the frame would
  // delete a window the document still uses.
  struct Unframe {
    QWidget* view;
    ~Unframe() { view->setParent(nullptr); }
  } unframe{view};
  vqVQWindow* second = nullptr;
  ASSERT_TRUE(document->GetWindow(&first));
  ASSERT_TRUE(document->GetWindow(&second));
  ASSERT_NE(first, nullptr);
  // Differs from the managers, where a second call gives the same object: here each request makes
  // a new one, though with the same parent.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->getVqType(), vqVQWindowType);
  EXPECT_EQ(first->getVqParent(), static_cast<vqObject*>(document));
  EXPECT_FALSE(document->GetWindow(nullptr));
}

// A sheet's style sheet is read and written only while the sheet is
// current; "." switches plotting with styles off and keeps the name. The
// style for new objects is refused in a drawing whose styles follow colour,
// and in one with named styles taken only by a name it holds. The saved
// drawing keeps the sheet's style sheet and its flag.
TEST_F(DocumentDrawing, TheSheetsPlotStyleAndStyleSheet)
{
  useColourDependentPlotStyles();
  vqSheet* sheet = nullptr;
  ASSERT_TRUE(document->GetSheet(QStringLiteral("Layout1"), &sheet));
  ASSERT_NE(sheet, nullptr);
  // Looks the layout up by name and opens it anew each time, so the checks read what the drawing
  // holds at that moment.
  auto layout = [&]() { return OdDbLayout::cast(db()->findLayoutNamed(OdString(L"Layout1")).openObject().get()); };
  QString text = QStringLiteral("stale");
  EXPECT_FALSE(sheet->get_PrintStyleTable(&text)) << "the model is current";
  EXPECT_EQ(text, QString());
  EXPECT_FALSE(sheet->put_PrintStyleTable(QStringLiteral("mono.ctb")));
  EXPECT_EQ(layout()->getCurrentStyleSheet(), OdString());
  EXPECT_FALSE(sheet->get_PrintStyleTable(nullptr));

  // Everything refused above is accepted from here on, so it is the activation that makes the
  // difference.
  ASSERT_TRUE(sheet->Activate());
  ASSERT_TRUE(sheet->get_PrintStyleTable(&text));
  EXPECT_EQ(text, QString());
  ASSERT_TRUE(sheet->put_PrintStyleTable(QStringLiteral("mono.ctb")));
  ASSERT_TRUE(sheet->get_PrintStyleTable(&text));
  EXPECT_EQ(text, QStringLiteral("mono.ctb"));
  EXPECT_TRUE(layout()->plotPlotStyles());
  ASSERT_TRUE(sheet->put_PrintStyleTable(QStringLiteral(".")));
  EXPECT_FALSE(layout()->plotPlotStyles()) << "\".\" switches plot styles off";
  EXPECT_EQ(layout()->getCurrentStyleSheet(), OdString(L"mono.ctb"));
  EXPECT_FALSE(sheet->put_PrintStyleTable(QStringLiteral("mono.stb"))) << "a named table in a colour drawing";
  EXPECT_EQ(layout()->getCurrentStyleSheet(), OdString(L"mono.ctb"));
  EXPECT_EQ(modelLayout()->getCurrentStyleSheet(), OdString()) << "the model's plot settings are its own";

  ASSERT_TRUE(sheet->get_PrintStyle(&text));
  EXPECT_EQ(text, QStringLiteral("ByLayer"));
  EXPECT_FALSE(sheet->put_PrintStyle(QStringLiteral("ByBlock"))) << "plot styles that depend on colour";
  // The same sheet now belongs to a drawing with named styles, so names from the dictionary and
  // .stb tables are accepted.
  useNamedPlotStyles();
  EXPECT_FALSE(sheet->put_PrintStyle(QStringLiteral("Missing")));
  ASSERT_TRUE(sheet->put_PrintStyle(QStringLiteral("Thick")));
  ASSERT_TRUE(sheet->get_PrintStyle(&text));
  EXPECT_EQ(text, QStringLiteral("Thick"));
  // Also switches plotting with styles on again, which the "." above had turned off; the file is
  // expected to hold the flag as set.
  ASSERT_TRUE(sheet->put_PrintStyleTable(QStringLiteral("Étage.stb")));

  const QString out = save(QStringLiteral("sheetstyles.dxf"));
  // The values come in the order they are printed: audit errors, style sheet, plot style flag,
  // kind of the current style, and whether its stored handle is that of "Thick".
  const QString saved = ezdxf(out, QStringLiteral("l = d.layouts.get('Layout1').dxf_layout.dxf\n"
                                                  "print(len(d.audit().errors), l.current_style_sheet,\n"
                                                  "      bool(l.plot_layout_flags & 32), d.header.get('$CEPSNTYPE'),\n"
                                                  "      d.header.get('$CEPSNID') ==\n"
                                                  "      d.rootdict['ACAD_PLOTSTYLENAME']['Thick'].dxf.handle)\n"));
  // The current style is kept as its kind (3: by entry) and entry.
  EXPECT_EQ(saved, QStringLiteral("0 Étage.stb True 3 True")) << saved.toStdString();
}

// The window's layout tabs show a sheet made, copied, made from a template
// or removed through the interface at once, before any command has ended.
TEST_F(DocumentDrawing, TheLayoutTabsFollowSheetChangesAtOnce)
{
  // The tab bar belongs to the host's window, so it is reached through the implementation class
  // and not through the API.
  auto* impl = dynamic_cast<CJxDocumentImpl*>(host);
  ASSERT_NE(impl, nullptr);
  ASSERT_NE(impl->GetJxDocumentWindow(), nullptr);
  // Reads the bar from left to right on each call, so the comparisons cover the order of the tabs
  // as well as their names.
  auto tabs = [&]() {
    QStringList texts;
    QTabBar* bar = impl->GetJxDocumentWindow()->GetTabBar();
    for (int i = 0; i < bar->count(); ++i)
      texts << bar->tabText(i);
    return texts;
  };
  ASSERT_EQ(tabs(), (QStringList{"Model", "Layout1"}));
  vqSheet* made = nullptr;
  ASSERT_TRUE(document->CreateSheet(QStringLiteral("Plan"), &made));
  EXPECT_EQ(tabs(), (QStringList{"Model", "Layout1", "Plan"}));
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->put_Name(QStringLiteral("Ground")));
  EXPECT_EQ(tabs(), (QStringList{"Model", "Layout1", "Ground"}));
  // Given its first name back, because the copy and the template below both ask for "Plan".
  ASSERT_TRUE(made->put_Name(QStringLiteral("Plan")));
  vqSheet* copy = nullptr;
  // The new name comes first, the sheet to copy second.
  ASSERT_TRUE(document->CopySheet(QStringLiteral("Plan copy"), QStringLiteral("Plan"), &copy));
  EXPECT_EQ(tabs(), (QStringList{"Model", "Layout1", "Plan", "Plan copy"}));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("template.dxf"));
  // The drawing serves as its own template: it is written out with "Plan" in it, and the sheet is
  // then taken from that file under a new name.
  db()->writeFile(OdString(file.toStdWString().c_str()), OdDb::kDxf, OdDb::kDHL_CURRENT);
  vqSheet* fromFile = nullptr;
  ASSERT_TRUE(document->CreateSheetByTemplate(QStringLiteral("From file"), file, QStringLiteral("Plan"), &fromFile));
  EXPECT_EQ(tabs(), (QStringList{"Model", "Layout1", "Plan", "Plan copy", "From file"}));
  ASSERT_TRUE(document->RemoveSheet(QStringLiteral("From file")));
  ASSERT_TRUE(document->RemoveSheet(QStringLiteral("Layout1")));
  EXPECT_EQ(tabs(), (QStringList{"Model", "Plan", "Plan copy"}));
  // The sheet is already gone, so a second removal fails and must leave the tabs as they are.
  EXPECT_FALSE(document->RemoveSheet(QStringLiteral("Layout1")));
  EXPECT_EQ(tabs(), (QStringList{"Model", "Plan", "Plan copy"}));
}

} // namespace
