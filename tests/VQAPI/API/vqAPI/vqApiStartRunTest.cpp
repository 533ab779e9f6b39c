// The automation interface as the program starts it, through the APITEST
// probe in the program run headless: the interface library found in the
// bundle's Frameworks folder, the built-in commands on the command stack in
// their order, null out-pointers given to the client wrappers, and the
// encoding a drawing is opened with.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ApiStartRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList calls(QString const& text, QString const& drawing = QString())
  {
    return VqApiProbe::Calls(run, drawing, text);
  }

  JxTest::ProgramRun run;
};

// A copy of the program laid out as a bundle whose interface library lies
// only in the Frameworks folder beside the program's folder.
TEST_F(ApiStartRun, TheInterfaceLibraryInTheFrameworksFolderIsBound)
{
  QTemporaryDir bundle(run.filePath(QStringLiteral("bundle-XXXXXX")));
  ASSERT_TRUE(bundle.isValid());
  ASSERT_TRUE(QDir().mkpath(bundle.filePath(QStringLiteral("bin"))));
  ASSERT_TRUE(QDir().mkpath(bundle.filePath(QStringLiteral("Frameworks"))));
  const QDir bin(QStringLiteral(TS_BIN_DIR));
  for (const QFileInfo& fi : bin.entryInfoList(QDir::Files)) {
    const QString name = fi.fileName();
    const bool interface = name == QLatin1String("libvqInterface.so");
    const QString target = bundle.filePath((interface ? QStringLiteral("Frameworks/") : QStringLiteral("bin/")) + name);
    if (name == QLatin1String("tessarine"))
      ASSERT_TRUE(QFile::copy(fi.canonicalFilePath(), target));
    else if (name.endsWith(QLatin1String(".so")) || name.endsWith(QLatin1String(".tx")) ||
             name.endsWith(QLatin1String(".rcc")))
      ASSERT_TRUE(QFile::link(fi.canonicalFilePath(), target)) << name.toStdString();
  }
  ASSERT_TRUE(QFile::exists(bundle.filePath(QStringLiteral("Frameworks/libvqInterface.so"))));
  ASSERT_FALSE(QFile::exists(bundle.filePath(QStringLiteral("bin/libvqInterface.so"))));

  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("calls.txt"), QByteArray("app.GetVersion\n")));
  run.writeFile(QStringLiteral("s.scr"), QByteArray("APITEST\n_EXIT\n"));
  const JxTest::RunResult r = run.runProgram(bundle.filePath(QStringLiteral("bin/tessarine")),
                                             {QStringLiteral("-nologo"), QStringLiteral("-b"), QStringLiteral("s.scr")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("APITEST GetVersion 1 \"")))
    << "the interface library in the Frameworks folder was not bound: no add-in ran\n"
    << r.describe();
}

// The six commands of the automation interface in their order, the general
// HELP after them.
TEST_F(ApiStartRun, TheBuiltInCommandsAreRegisteredInTheirOrder)
{
  const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("APITESTCOMMANDS\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList ours{QStringLiteral("_DISABLEUI"),   QStringLiteral("_VQSCRIPTRUNNER"), QStringLiteral("_ADDINS"),
                         QStringLiteral("_APIHELP"),     QStringLiteral("_PREMIUMHELP"),    QStringLiteral("_INSPECTOR"),
                         QStringLiteral("_HELP")};
  QStringList found;
  for (QString const& line : r.out.split(QLatin1Char('\n'))) {
    if (!line.startsWith(QLatin1String("APITEST commands ")) || !line.contains(QLatin1String(" _DISABLEUI")))
      continue;
    for (QString const& name : line.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      if (ours.contains(name))
        found << name;
  }
  EXPECT_EQ(found.join(QLatin1Char(' ')).toStdString(), ours.join(QLatin1Char(' ')).toStdString()) << r.describe();
}

// A null text or list out-pointer given to a client wrapper still makes the
// call, with the adapter's own value, and answers its status; nothing is
// written. A null object argument answers false before the implementation is
// reached, so the out-flag it would set first stays as it was (1 here). A
// null out-pointer for an object result answers false and nothing is done:
// no block or group is made, as the same calls with somewhere to write make
// them.
TEST_F(ApiStartRun, NullOutPointersAndNullObjectsThroughTheClient)
{
  const QStringList made = VqApiProbe::Python(run, QStringLiteral("import ezdxf\n"
                                                                  "doc = ezdxf.new('R2010')\n"
                                                                  "p = doc.modelspace().add_lwpolyline([(0, 0), (10, 0)])\n"
                                                                  "doc.saveas('poly.dxf')\n"
                                                                  "print(p.dxf.handle)\n"));
  ASSERT_EQ(made.size(), 1);
  struct Case {
    const char* call;
    const char* answer;
  };
  const Case cases[] = {
    {"app.GetVersion nullout", "GetVersion 1"},
    {"app.GetMessageFolder nullout", "GetMessageFolder 1"},
    {"app.GetRecentFiles nullout", "GetRecentFiles 1"},
    {"app.GetDocuments nullout", "GetDocuments 1"},
    {"app.GetRunningCommand nullout", "GetRunningCommand 1"},
    {"app.IsTemporaryEntity null 1", "IsTemporaryEntity 0 1"},
    {"$2.GetName nullout", "GetName 1"},
    {"$2.GetApiID nullout", "GetApiID 1"},
    {"$2.GetArguments nullout", "GetArguments 1"},
    {"$3.JoinLine null 1", "JoinLine 0 1"},
    {"$3.JoinCircleArc null 1", "JoinCircleArc 0 1"},
    {"$3.JoinPolyLine null 1", "JoinPolyLine 0 1"},
    {"$3.GetCustomData \"M36APP\" nullout", "GetCustomData 0"},
    {"$3.CreateExtensionDictionary nullout", "CreateExtensionDictionary 0"},
    {"$3.GetExtensionDictionary nullout", "GetExtensionDictionary 0"},
    {"$1.GetLayerManager nullout", "GetLayerManager 0"},
    {"$1.GetModel nullout", "GetModel 0"},
    {"$1.GetSelectionManager nullout", "GetSelectionManager 0"},
    {"$1.GetDocumentExporter nullout", "GetDocumentExporter 0"},
    {"$1.GetNamedObjectsDictionary nullout", "GetNamedObjectsDictionary 0"},
    {"$1.GetObjectByHandle \"%1\" 0 nullout", "GetObjectByHandle 0 0"},
    {"$1.CreateBlockDefinition \"M36NULL\" \"\" 0 0 0 [] [] 1 nullout", "CreateBlockDefinition 0"},
    {"$1.HasBlockDefinition \"M36NULL\"", "HasBlockDefinition 1 0"},
    {"$1.CreateGroup \"M36NULL\" 0 \"\" [$3] nullout", "CreateGroup 0"},
    {"$1.GetGroups", "GetGroups 1 []"},
    {"$3.GetExtensionDictionary", "GetExtensionDictionary 1 null"},
    // The same calls with somewhere to write answer as before.
    {"app.GetRunningCommand", "GetRunningCommand 1 \"APITEST\""},
    {"$2.GetName", "GetName 1 \"m30fn\""},
    {"app.GetDocuments", "GetDocuments 1 [@2]"},
    {"$1.GetModel", "GetModel 1 @3"},
    {"$1.GetObjectByHandle \"%1\"", "GetObjectByHandle 1 27 @27"},
    {"$1.CreateBlockDefinition \"M36MADE\" \"\" 0 0 0 [] [] 1", "CreateBlockDefinition 1 @6"},
    {"$1.HasBlockDefinition \"M36MADE\"", "HasBlockDefinition 1 1"},
    {"$1.CreateGroup \"M36MADE\" 0 \"\" [$3]", "CreateGroup 1 @95"},
    {"$1.GetGroups", "GetGroups 1 [@95]"},
  };
  QString text = QStringLiteral("$1 = app.GetActiveDocument\n"
                                "$2 = $1.CreateLispFunction \"m30-probe\" \"m30fn\"\n"
                                "$3 = $1.GetObjectByHandle \"%1\"\n")
                   .arg(made[0]);
  for (Case const& c : cases)
    text += QString::fromLatin1(c.call).replace(QLatin1String("%1"), made[0]) + QLatin1Char('\n');
  const QStringList lines = calls(text, run.filePath(QStringLiteral("poly.dxf")));
  ASSERT_EQ(lines.size(), 3 + int(std::size(cases))) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines[1].startsWith(QLatin1String("CreateLispFunction 1 0 @"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith(QLatin1String("GetObjectByHandle 1 27 @27"))) << lines[2].toStdString();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const QString got = lines[3 + int(i)];
    // An out-value given as a null pointer prints what the probe held.
    EXPECT_TRUE(got == QLatin1String(cases[i].answer) || got.startsWith(QLatin1String(cases[i].answer) + QLatin1Char(' ')))
      << cases[i].call << " -> " << got.toStdString();
  }
}

// An old-version drawing whose texts are in code page 1251 while its header
// names 1252, and one without a code page in its header, each case on a copy
// of its own: opened with the encoding option, the text reads in the given
// code page; without the option (hidden too), or with a number that names no
// code page, the drawing's own, or the default, holds.
TEST_F(ApiStartRun, TheEncodingADrawingIsOpenedWithDecodesItsTexts)
{
  const QStringList made = VqApiProbe::Python(run, QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2000')\n"
    "t = doc.modelspace().add_text('\\u041f\\u0440\\u0438\\u0432\\u0435\\u0442')\n"
    "doc.saveas('cp.dxf', encoding='cp1251')\n"
    "data = open('cp.dxf', 'rb').read()\n"
    "assert b'ANSI_1252' in data and b'\\xcf\\xf0\\xe8\\xe2\\xe5\\xf2' in data\n"
    "bare = data.replace(b'  9\\n$DWGCODEPAGE\\n  3\\nANSI_1252\\n', b'')\n"
    "assert bare != data\n"
    "for i in range(5):\n"
    "    open('cp%d.dxf' % i, 'wb').write(data)\n"
    "for i in range(2):\n"
    "    open('bare%d.dxf' % i, 'wb').write(bare)\n"
    "print(t.dxf.handle)\n"));
  ASSERT_EQ(made.size(), 1);
  const QString cyrillic = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");
  const QString latin = QStringLiteral("\u00cf\u00f0\u00e8\u00e2\u00e5\u00f2");
  struct Case {
    const char* file;
    int option;
    int encoding;
    QString text;
  };
  const Case cases[] = {
    {"cp0.dxf", 0, 0, latin},   {"cp1.dxf", 2, 29, cyrillic},   {"cp2.dxf", 0, 29, latin},
    {"cp3.dxf", 3, 29, latin},  {"bare0.dxf", 2, 29, cyrillic}, {"bare1.dxf", 0, 0, latin},
    // A number that names no code page: the drawing's own.
    {"cp4.dxf", 2, 99, latin},
  };
  QString text;
  int n = 1;
  for (Case const& c : cases) {
    text += QStringLiteral("$%1 = app.OpenDocument2 \"%2\" %3 %4\n$%5 = $%1.GetObjectByHandle \"%6\"\n$%5.get_Contents\n")
              .arg(n)
              .arg(run.filePath(QLatin1String(c.file)))
              .arg(c.option)
              .arg(c.encoding)
              .arg(n + 1)
              .arg(made[0]);
    n += 2;
  }
  const QStringList lines = calls(text);
  ASSERT_EQ(lines.size(), 3 * int(std::size(cases))) << lines.join(QLatin1Char('\n')).toStdString();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(lines[3 * int(i) + 2], QStringLiteral("get_Contents 1 \"%1\"").arg(cases[i].text))
      << cases[i].file << " option " << cases[i].option << " encoding " << cases[i].encoding;
}

} // namespace
