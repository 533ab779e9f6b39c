// The sample add-in: built from the SDK alone (its source compiles with the
// SDK's include folder and nothing else; the library needs libvqInterface and
// libvqLibrary and no Qt library), run through the interface library against
// recording implementation objects that play a drawing, and run by the real
// program on a drawing that python3-ezdxf makes and reads back.
#include "JxCheckedRun.h"
#include "vqClientTestSupport.h"

#include <vqConnection.h>

#include <QDir>
#include <QFile>
#include <QLibrary>

#include <gtest/gtest.h>

#include <map>

namespace {

// Examines one built library from three sides: its dynamic section and its source through outside
// tools, its calls inside the test process, and its effect on real files in a separate program. In
// the process, play() installs an action that fills in the out-arguments of recorded calls; the
// library is then loaded, connected through the interface, and judged by its captured stdout and
// the call log. That log and the two VQ_SAMPLE_ADDIN variables are shared by the whole process, so
// they have to be set up before the library connects. The program tests hand the same variables to
// the child's environment and compare drawings byte for byte and through ezdxf.
const QString kAddin = QStringLiteral(TS_BIN_DIR "/libvqSampleAddin.so");

// Runs an outside tool (a path, or a name on the PATH); answers what it
// printed on both channels.
QString runTool(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
  // The tool gets 60 seconds. All of its stdout comes before all of its stderr in the answer, so
  // the lines do not stand in the order they were printed.
  const JxTest::RunResult r = JxTest::ProgramRun().runProgram(program, args, 60000);
  if (exitCode)
    *exitCode = r.exitCode;
  return r.out + r.err;
}

// Lists the sample add-in, not at start-up: a library no file lists would
// load only after a question, which a headless run answers no.
void listTheAddin(JxTest::ProgramRun& run)
{
  run.listAddin(QStringLiteral("sample.xml"), kAddin, false, QStringLiteral("sample"));
}

TEST(SampleAddin, NeedsTheInterfaceAndValueLibrariesAndNoQt)
{
  int code = -1;
  const QString dynamic = runTool("readelf", {"-d", kAddin}, &code);
  ASSERT_EQ(code, 0) << qPrintable(dynamic);
  QStringList needed;
  // A dependency line ends like "(NEEDED) Shared library: [libvqLibrary.so]". The first section
  // keeps what follows the opening bracket, the second cuts at the closing one, which leaves
  // "libvqLibrary.so".
  for (const QString& line : dynamic.split('\n'))
    if (line.contains("(NEEDED)"))
      needed << line.section('[', 1).section(']', 0, 0);
  EXPECT_TRUE(needed.contains("libvqInterface.so")) << qPrintable(needed.join(' '));
  EXPECT_TRUE(needed.contains("libvqLibrary.so")) << qPrintable(needed.join(' '));
  // readelf lists only what this library asks for itself. A Qt library that libvqInterface.so
  // needs in its turn does not show up here and does not fail the test.
  for (const QString& n : needed)
    EXPECT_FALSE(n.startsWith("libQt")) << "a Qt library: " << qPrintable(n);
}

TEST(SampleAddin, ItsSourceCompilesWithTheSdkFolderAlone)
{
  // With -fsyntax-only no object file is written, and -Werror turns a warning into a non-zero exit
  // code, so that code alone decides the test.
  int code = -1;
  // The compiler's own folders hold no Qt headers: they need an include path.
  const QString out = runTool(TS_CXX, {"-std=c++17", "-fsyntax-only", "-Wall", "-Wextra", "-Werror",
                                       "-I" TS_SDK_INCLUDE_DIR, TS_SOURCE_DIR "/samples/addin/vqSampleAddin.cpp"},
                              &code);
  EXPECT_EQ(code, 0) << qPrintable(out);
}

// ------------------------------------------------ against recording objects

// What the recording objects play: a drawing with three layers and two
// blocks, a layer table that makes FROM-ADDIN once, colours by index.
class SampleAddinRun : public vqClientTest
{
protected:
  void SetUp() override
  {
    vqClientTest::SetUp();
    // Set in this very process, because the library is loaded into it. The accented letter, two
    // bytes in UTF-8, shows whether the path comes through with its encoding intact.
    qputenv("VQ_SAMPLE_ADDIN_DRAWING", QString::fromUtf8("/drawings/\xC3\x89tage.dxf").toUtf8());
    qputenv("VQ_SAMPLE_ADDIN_SAVE_AS", QByteArray("/drawings/out.dxf"));
  }
  void TearDown() override
  {
    // The process outlives the fixture, so the variables would otherwise still be there for the
    // tests that run after it.
    qunsetenv("VQ_SAMPLE_ADDIN_DRAWING");
    qunsetenv("VQ_SAMPLE_ADDIN_SAVE_AS");
    vqClientTest::TearDown();
  }

  vqObject* make(vqObjectType_e type)
  {
    vqObject* o = vqMakeTestImplementation(type);
    o->setVqParent(root);
    return o;
  }

  // Has to run before the add-in connects, and once per test: a second call would append the
  // layers and blocks again. The action holds a pointer to this fixture. The index given to
  // vqTestOutArg is the argument's position in the call, so GetLayers fills argument 0,
  // CreateLayer argument 2 and SaveAs2 argument 3.
  void play()
  {
    // emplace_back returns the pointer it has just stored, so one statement both lists the layer
    // and files its name under that address.
    for (const char* name : {"0", "WALLS", "\xC3\x89tage 2"})
      names[layers.emplace_back(make(vqLayerType))] = QString::fromUtf8(name);
    for (const char* name : {"CHAIR", "DOOR"})
      names[blocks.emplace_back(make(vqBlockDefinitionType))] = name;
    vqTestLog::get().action = [this](vqTestCall const& c) {
      if (c.name == "GetLayers") {
        auto* list = vqTestOutArg<QList<vqLayer*>>(c, 0);
        // Whatever the caller's list held before, it ends up with the played objects alone.
        list->clear();
        for (vqObject* l : layers)
          list->append(static_cast<vqLayer*>(l));
      } else if (c.name == "GetBlockDefinitions") {
        auto* list = vqTestOutArg<QList<vqBlockDefinition*>>(c, 0);
        list->clear();
        // static_cast checks nothing; it relies on these objects having been made with
        // vqBlockDefinitionType.
        for (vqObject* b : blocks)
          list->append(static_cast<vqBlockDefinition*>(b));
      } else if (c.name == "get_Name" || c.name == "GetName") {
        *vqTestOutArg<QString>(c, 0) = names.count(c.self) ? names[c.self] : QStringLiteral("FROM-ADDIN");
      } else if (c.name == "CreateLayer") {
        *vqTestOutArg<vqCreateObjectResult_e>(c, 2) =
          ++created == 1 ? vqCreateObjectResult_Success : vqCreateObjectResult_AlreadyExists;
      } else if (c.name == "GetColorIndex") {
        *vqTestOutArg<long>(c, 0) = 1;
      } else if (c.name == "SaveAs2") {
        *vqTestOutArg<vqDocumentSaveError_e>(c, 3) = vqDocumentSave_Succeeded;
      }
    };
    // 1 stands for success in the calls the add-in makes; the failing test below sets 0 and
    // expects the add-in to report it.
    vqTestLog::get().status = 1;
  }

  // Answers null when no such call was recorded. The tests use this both ways: to require a call,
  // and to show that a save was not asked for.
  const vqTestCall* last(vqObjectType_e type, const char* name)
  {
    return vqTestLog::get().last(vqTestLog::get().resultOf(type), name);
  }

  // The add-in prints them in this order, so the expected output depends on it.
  std::vector<vqObject*> layers, blocks;
  // Keyed by object address. An object that is not in here is taken for the layer the add-in
  // created, and gets the name FROM-ADDIN.
  std::map<const void*, QString> names;
  // Counts the CreateLayer calls: the first makes it 1 and answers Success, the second makes it 2
  // and answers AlreadyExists.
  int created = 0;
};

TEST_F(SampleAddinRun, ReadsTheDrawingAddsItsLayerAndSavesAsDxf)
{
  play();
  QLibrary library(kAddin);
  ASSERT_TRUE(library.load()) << qPrintable(library.errorString());
  // gtest redirects the stdout descriptor itself, so what the library prints is caught too. No
  // ASSERT stands between the two capture calls, since its early return would leave stdout
  // redirected.
  testing::internal::CaptureStdout();
  const bool connected = getVqInterface()->ConnectCppAddinToVellmark(&library, 0);
  const QString out = QString::fromUtf8(testing::internal::GetCapturedStdout().c_str());
  EXPECT_TRUE(connected);
  // Compared as a whole, so an extra, missing or misplaced line fails. The colour 1 in it is
  // merely what the played GetColorIndex answers; that the add-in really set a colour is checked
  // through put_Color further down.
  EXPECT_EQ(out, QString::fromUtf8("sample add-in: connected\n"
                                   "sample add-in: opened /drawings/\xC3\x89tage.dxf\n"
                                   "sample add-in: layer: 0\n"
                                   "sample add-in: layer: WALLS\n"
                                   "sample add-in: layer: \xC3\x89tage 2\n"
                                   "sample add-in: block: CHAIR\n"
                                   "sample add-in: block: DOOR\n"
                                   "sample add-in: create FROM-ADDIN: Success\n"
                                   "sample add-in: create FROM-ADDIN again: AlreadyExists, the same layer: 1\n"
                                   "sample add-in: colour of FROM-ADDIN: 1\n"
                                   "sample add-in: saved as /drawings/out.dxf (errors 0)\n"));
  const vqTestCall* open = vqTestLog::get().last(application, "OpenDocument");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->args.at(0).text, QString::fromUtf8("/drawings/\xC3\x89tage.dxf"));
  EXPECT_EQ(open->args.at(1).integer, vqDocumentOpen_Hidden) << "no document of the program sees the change";
  const vqTestCall* colour = vqTestLog::get().last(application, "GetColorByIndex");
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->args.at(0).integer, 1);
  const vqTestCall* put = last(vqLayerType, "put_Color");
  ASSERT_NE(put, nullptr);
  // Compares object identity: the colour put on the layer has to be the object the interface
  // handed out, not another of the same value.
  EXPECT_EQ(put->args.at(0).object, vqTestLog::get().resultOf(vqColorType));
  const vqTestCall* save = last(vqDocumentType, "SaveAs2");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->args.at(0).text, "/drawings/out.dxf");
  EXPECT_EQ(save->args.at(1).integer, vqDocumentSaveAs_R2010_ASCII_DXF);
  EXPECT_EQ(save->args.at(2).integer, 0) << "never over an existing file";

  // Everything it read it let go of: only the application wrapper it keeps
  // is linked, until it is disconnected.
  auto links = [](vqObject* faceObject) {
    // An object that was given no interface wrapper counts as having no links. A wrapper passed in
    // here must also be a vqConnectionMgr.
    return faceObject ? dynamic_cast<vqConnectionMgr*>(faceObject)->connections().size() : 0;
  };
  for (vqObject* o : layers)
    EXPECT_EQ(links(o->getVqInterfaceObject(vqLayerType)), 0);
  EXPECT_EQ(links(vqTestLog::get().resultOf(vqColorType)->getVqInterfaceObject(vqColorType)), 0);
  EXPECT_EQ(links(vqTestLog::get().resultOf(vqDocumentType)->getVqInterfaceObject(vqDocumentType)), 0);
  EXPECT_EQ(links(face), 1);
  // resolve looks the function up by its plain exported name and knows nothing of its signature,
  // so the cast has to match the library's own declaration.
  auto disconnect = reinterpret_cast<bool (*)()>(library.resolve("disconnectFromVellmark"));
  ASSERT_NE(disconnect, nullptr);
  EXPECT_TRUE(disconnect());
  EXPECT_EQ(links(face), 0);
}

TEST_F(SampleAddinRun, AFailingStepSaysSoAndSavesNothing)
{
  play();
  vqTestLog::get().status = 1;
  // A copy of the played answers, taken before the action is replaced. The new action calls it
  // first, so the other calls are answered as usual.
  auto played = vqTestLog::get().action;
  vqTestLog::get().action = [&](vqTestCall const& c) {
    played(c);
    if (c.name == "GetLayerManager")
      vqTestLog::get().status = 0;
  };
  QLibrary library(kAddin);
  ASSERT_TRUE(library.load()) << qPrintable(library.errorString());
  testing::internal::CaptureStdout();
  // The connection itself still succeeds; a failing step is reported only in the output.
  EXPECT_TRUE(getVqInterface()->ConnectCppAddinToVellmark(&library, 0));
  const QString out = QString::fromUtf8(testing::internal::GetCapturedStdout().c_str());
  // The status stays 0 after GetLayerManager, so later calls would fail as well. That the output
  // ends with this one message shows the add-in stopped at the first failure.
  EXPECT_TRUE(out.endsWith("sample add-in: GetLayerManager failed (status 0)\n")) << qPrintable(out);
  EXPECT_EQ(last(vqDocumentType, "SaveAs2"), nullptr);
  reinterpret_cast<bool (*)()>(library.resolve("disconnectFromVellmark"))();
}

// ------------------------------------------------------- the real program

class SampleAddinProgram : public ::testing::Test
{
protected:
  // A skip or a fatal failure here keeps the test body from running, so the body can rely on the
  // API module and a valid run.
  void SetUp() override
  {
    if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
      GTEST_SKIP() << "the API module that loads add-ins is not built";
    ASSERT_TRUE(run.valid());
  }

  QString python(const QString& code) { return JxTest::CheckedPython(run, code); }

  JxTest::ProgramRun run;
};

TEST_F(SampleAddinProgram, LoadedByAScriptItReadsAddsAndSavesADrawing)
{
  const QString in = run.filePath("plan.dxf");
  const QString out = run.filePath("from-addin.dxf");
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.layers.remove('Defpoints')\n"
                        "doc.layers.add('WALLS', color=7)\n"
                        "doc.layers.add('\\u00c9tage 2', color=3)\n"
                        "msp = doc.modelspace()\n"
                        "msp.add_line((0, 0), (100, 0), dxfattribs={'layer': 'WALLS'})\n"
                        "for name in ('CHAIR', 'DOOR'):\n"
                        "    b = doc.blocks.new(name)\n"
                        "    b.add_line((0, 0), (1, 1))\n"
                        "    msp.add_blockref(name, (5, 5), dxfattribs={'layer': '\\u00c9tage 2'})\n"
                        "doc.saveas('%1')\n")
           .arg(in));
  // Read before the program starts, to be compared with the file once it has ended.
  const QByteArray before = [&] {
    QFile f(in);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  listTheAddin(run);
  const QString addinConfigs = run.addinFolder();
  run.env().insert("VQ_SAMPLE_ADDIN_DRAWING", in);
  run.env().insert("VQ_SAMPLE_ADDIN_SAVE_AS", out);
  // The script loads the add-in and then quits; without _EXIT the program would have nothing
  // telling it to end before the 120 seconds are up.
  const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("(vqapiload \"%1\")\n_EXIT\n").arg(kAddin), 120000);
  if (r.timedOut)
    FAIL() << "the program did not end";
  const QString printed = r.out;
  EXPECT_EQ(r.exitCode, 0) << qPrintable(printed) << qPrintable(r.err);
  // Searched for within the output, because the program may print lines of its own around it. The
  // lines naming the opened and saved paths are left out; the saved file is read back instead.
  const QString expected = QString::fromUtf8("sample add-in: layer: 0\n"
                                             "sample add-in: layer: WALLS\n"
                                             "sample add-in: layer: \xC3\x89tage 2\n"
                                             "sample add-in: block: CHAIR\n"
                                             "sample add-in: block: DOOR\n"
                                             "sample add-in: create FROM-ADDIN: Success\n"
                                             "sample add-in: create FROM-ADDIN again: AlreadyExists, "
                                             "the same layer: 1\n"
                                             "sample add-in: colour of FROM-ADDIN: 1\n");
  EXPECT_TRUE(printed.contains(expected)) << qPrintable(printed);

  bool listed = false;
  for (const QFileInfo& f : QDir(addinConfigs).entryInfoList(QDir::Files)) {
    QFile file(f.filePath());
    file.open(QIODevice::ReadOnly);
    listed = listed || file.readAll().contains(kAddin.toUtf8());
  }
  EXPECT_TRUE(listed) << "the add-in is listed in the add-in folder";

  // Entities and blocks must match in both drawings, and the layers must differ by exactly
  // FROM-ADDIN. Names starting with an asterisk belong to layouts and anonymous blocks and are
  // passed over.
  const QString summary = python(QStringLiteral(
    "import ezdxf\n"
    "def summary(path):\n"
    "    doc = ezdxf.readfile(path)\n"
    "    ents = sorted(e.dxftype() + ':' + e.dxf.layer for e in doc.modelspace())\n"
    "    blocks = sorted(b.name + ':' + str(len(b)) for b in doc.blocks if not b.name.startswith('*'))\n"
    "    return doc, ents, blocks\n"
    "a, ea, ba = summary('%1')\n"
    "b, eb, bb = summary('%2')\n"
    "la = sorted(l.dxf.name for l in a.layers)\n"
    "lb = sorted(l.dxf.name for l in b.layers)\n"
    "print(b.dxfversion, ea == eb, ba == bb, sorted(la + ['FROM-ADDIN']) == lb,\n"
    "      b.layers.get('FROM-ADDIN').color, len(b.audit().errors))\n")
                                          .arg(in, out));
  // AC1024 is the DXF version mark of R2010, the three True are the entity, block and layer
  // comparisons, 1 is the new layer's colour and 0 the number of audit errors.
  EXPECT_EQ(summary.trimmed(), "AC1024 True True True 1 0");
  QFile after(in);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before) << "the input is unchanged";
}

// A save the interface refuses (the name is taken, and the add-in never
// writes over a file) must not let the program's quit save the add-in's
// change into the input: the input stays byte for byte as it was, whether
// the run opened it too or only the add-in did, and the taken file as well.
TEST(SampleAddinRefusedSave, LeavesTheInputAndTheTakenFileAsTheyWere)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
    GTEST_SKIP() << "the API module that loads add-ins is not built";
  for (bool openedByTheRun : {false, true}) {
    SCOPED_TRACE(openedByTheRun ? "the run opened the drawing too" : "only the add-in opened the drawing");
    // Made anew in each round, so the second starts from fresh files and an add-in folder the
    // first has not touched.
    JxTest::ProgramRun run;
    ASSERT_TRUE(run.valid());
    JxTest::RunResult made;
    run.python(QStringLiteral("import ezdxf\n"
                              "for name, layer in (('plan.dxf', 'WALLS'), ('taken.dxf', 'OTHER')):\n"
                              "    doc = ezdxf.new('R2010')\n"
                              "    doc.layers.add(layer)\n"
                              "    doc.modelspace().add_line((0, 0), (10, 0), dxfattribs={'layer': layer})\n"
                              "    doc.saveas(name)\n"),
               {}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
    auto bytes = [&](const char* name) {
      QFile f(run.filePath(QString::fromLatin1(name)));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray plan = bytes("plan.dxf"), taken = bytes("taken.dxf");
    // bytes() answers an empty array for a file it cannot open, and two empty arrays would compare
    // equal below; this makes sure there is something to compare.
    ASSERT_FALSE(plan.isEmpty());
    listTheAddin(run);
    run.env().insert(QStringLiteral("VQ_SAMPLE_ADDIN_DRAWING"), run.filePath(QStringLiteral("plan.dxf")));
    // This file already exists, which is what makes the interface refuse the save.
    run.env().insert(QStringLiteral("VQ_SAMPLE_ADDIN_SAVE_AS"), run.filePath(QStringLiteral("taken.dxf")));
    const JxTest::RunResult r =
      run.runScript(openedByTheRun ? run.filePath(QStringLiteral("plan.dxf")) : QString(),
                    QStringLiteral("(vqapiload \"%1\")\n_EXIT\n").arg(kAddin), 120000);
    EXPECT_TRUE(r.ended()) << r.describe();
    // Shows that the open drawing did carry a change when the save was refused; without one, an
    // untouched input would prove nothing.
    EXPECT_TRUE(r.out.contains(QStringLiteral("sample add-in: create FROM-ADDIN: Success"))) << r.describe();
    EXPECT_TRUE(r.out.contains(QStringLiteral("sample add-in: SaveAs2 failed"))) << r.describe();
    EXPECT_TRUE(bytes("plan.dxf") == plan) << "the input was written";
    EXPECT_TRUE(bytes("taken.dxf") == taken) << "the taken file was written";
    // A backup beside the input would give a save away even if the bytes came out the same.
    EXPECT_FALSE(QFileInfo::exists(run.filePath(QStringLiteral("plan.bak")))) << "the input was saved";
    JxTest::RunResult read;
    // Defpoints is listed because this drawing, unlike the one in the test above, keeps the layer
    // ezdxf adds. FROM-ADDIN must be absent.
    EXPECT_EQ(run.python(QStringLiteral("import ezdxf\n"
                                        "print(sorted(l.dxf.name for l in ezdxf.readfile('plan.dxf').layers))\n"),
                         {}, &read)
                .trimmed(),
              QStringLiteral("['0', 'Defpoints', 'WALLS']"))
      << read.describe();
  }
}

} // namespace
