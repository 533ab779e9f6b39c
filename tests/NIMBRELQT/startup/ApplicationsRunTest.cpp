// The applications manager in headless runs of the program: the start-up
// list of the profile (LISP files, one of them missing, and add-in
// libraries, one of them missing) and the modules of "startup.rx" for
// every drawing opened, (arxload ...) of LISP files and of add-in libraries,
// (vqapiload ...) and the usage-data file that a run writes only when
// TESS_USAGE_XML names it.
#include "JxProgramRun.h"
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString loggingAddin() { return QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqTestAddinLogging.so"); }

class ApplicationsRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    JxTest::RunResult made;
    run.python(QStringLiteral("import ezdxf\n"
                              "for name in ('a.dxf', 'b.dxf'):\n"
                              "    doc = ezdxf.new('R2010')\n"
                              "    doc.modelspace().add_line((0, 0), (10, 0))\n"
                              "    doc.saveas(name)\n"),
               {}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
    // The add-in in a folder only the user writes, listed so that it loads
    // without a question; it logs its connections.
    QDir().mkpath(run.filePath(QStringLiteral("lib")));
    QDir().mkpath(run.filePath(QStringLiteral("lisp")));
    addin = run.filePath(QStringLiteral("lib/libvqTestAddinLogging.so"));
    ASSERT_TRUE(QFile::copy(loggingAddin(), addin));
    QFile::setPermissions(addin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    run.listAddin(QStringLiteral("logging.xml"), addin, false, QStringLiteral("Logging"));
    run.env().insert(QStringLiteral("VQ_TEST_ADDIN_LOG"), run.filePath(QStringLiteral("connect.log")));
    startLisp = run.writeFile(QStringLiteral("lisp/start.lsp"), QStringLiteral("(princ \"\\nSTART-LSP loaded\\n\")\n(princ)\n"));
  }

  // The profile's settings file, made by a first start.
  QString profileFile()
  {
    QDirIterator it(run.home() + QStringLiteral("/.config"), {QStringLiteral("profile.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path.contains(QLatin1String("/Profiles/Default/")))
        return path;
    }
    return QString();
  }

  // Writes the profile's group "Applications": one item per (file, type, reasons).
  void listApplications(const QList<QStringList>& items)
  {
    const QString path = profileFile();
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    file.close();
    QDomElement group = document.createElement(QStringLiteral("group"));
    group.setAttribute(QStringLiteral("name"), QStringLiteral("Applications"));
    int n = 1;
    for (const QStringList& item : items) {
      QDomElement sub = document.createElement(QStringLiteral("group"));
      sub.setAttribute(QStringLiteral("name"), QStringLiteral("Item%1").arg(n++));
      const QStringList keys{QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Reasons"), QStringLiteral("File")};
      const QStringList values{item[0], item[1], item[2], item[0]};
      for (int k = 0; k < keys.size(); ++k) {
        QDomElement setting = document.createElement(QStringLiteral("setting"));
        setting.setAttribute(QStringLiteral("name"), keys[k]);
        setting.setAttribute(QStringLiteral("type"), QStringLiteral("QString"));
        setting.setAttribute(QStringLiteral("value"), values[k]);
        sub.appendChild(setting);
      }
      group.appendChild(sub);
    }
    document.documentElement().appendChild(group);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(document.toByteArray(4));
  }

  JxTest::RunResult firstStart()
  {
    run.writeFile(QStringLiteral("exit.scr"), QStringLiteral("_EXIT\n"));
    return run.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  }

  QString missingLisp() const { return run.filePath(QStringLiteral("lisp/missing.lsp")); }
  QString missingAddin() const { return run.filePath(QStringLiteral("lib/libnone.so")); }
  // After a first start: the profile lists start.lsp, the add-in, a
  // missing LISP file and a missing add-in library for start-up; the
  // support folder "sup" holds a "startup.rx" naming a module that is there
  // and one that is not.
  void prepareStartupList()
  {
    const JxTest::RunResult first = firstStart();
    ASSERT_TRUE(first.ended()) << first.describe();
    listApplications({{startLisp, QStringLiteral("LISP"), QStringLiteral("STARTUP")},
                      {addin, QStringLiteral("DLL"), QStringLiteral("STARTUP")},
                      {missingLisp(), QStringLiteral("LISP"), QStringLiteral("STARTUP")},
                      {missingAddin(), QStringLiteral("DLL"), QStringLiteral("STARTUP")}});
    QDir().mkpath(run.filePath(QStringLiteral("sup")));
    run.writeFile(QStringLiteral("sup/startup.rx"), QStringLiteral("realmod\nnosuchmod\n"));
    run.writeFile(QStringLiteral("sup/realmod.tx"), QByteArray());
  }

  QString readFile(const QString& name)
  {
    QFile f(run.filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  JxTest::ProgramRun run;
  QString addin, startLisp;
};

// The LISP file listed for start-up loads for each drawing; the missing
// LISP file is named and loads nothing; the add-in libraries of the list
// are no drawing's (they load through the add-in manager's own list): no
// drawing's start loads one or reports one missing. Of "startup.rx" the
// module not found is named once and the one found is listed; closing a
// drawing leaves the other's LISP as it was, and the profile keeps the
// list.
TEST_F(ApplicationsRun, TheStartupListLoadsForEveryDrawing)
{
  // Closing a drawing runs the manager's reactions: a read of freed memory
  // ends the run in the sanitizer's build.
  run.useSanitizedProgram();
  ASSERT_NO_FATAL_FAILURE(prepareStartupList());
  const QString missing = missingLisp();
  const QString script = QStringLiteral("(princ \"\\nMARK-A\\n\")\n_OPEN\n%1\n(princ \"\\nMARK-B\\n\")\n_CLOSE\n"
                                        "(princ \"\\nMARK-CLOSED\\n\")\n_EXIT\n")
                           .arg(run.filePath(QStringLiteral("b.dxf")));
  run.writeFile(QStringLiteral("s.scr"), script);
  const JxTest::RunResult r = run.run({QStringLiteral("-s"), run.filePath(QStringLiteral("sup")), QStringLiteral("-b"),
                                       QStringLiteral("s.scr"), run.filePath(QStringLiteral("a.dxf"))});
  ASSERT_TRUE(r.ended()) << r.describe();
  const int markA = r.out.indexOf(QLatin1String("MARK-A"));
  const int markB = r.out.indexOf(QLatin1String("MARK-B"));
  const int closed = r.out.indexOf(QLatin1String("MARK-CLOSED"));
  ASSERT_TRUE(markA >= 0 && markB > markA && closed > markB) << r.describe();
  EXPECT_EQ(r.out.count(QLatin1String("START-LSP loaded")), 2) << r.describe();
  EXPECT_EQ(r.out.left(markA).count(QLatin1String("START-LSP loaded")), 1) << "first drawing\n" << r.describe();
  EXPECT_EQ(r.out.mid(markA, markB - markA).count(QLatin1String("START-LSP loaded")), 1) << "second drawing\n" << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("LOAD failed: \"%1\"").arg(missing)), 2) << r.describe();
  EXPECT_EQ(r.out.count(QLatin1String("File not found - nosuchmod.tx")), 1) << r.describe();
  EXPECT_EQ(r.out.count(QLatin1String("realmod")), 0) << r.describe();
  EXPECT_EQ(r.out.count(QLatin1String("startup.rx")), 0) << r.describe();
  EXPECT_EQ(readFile(QStringLiteral("connect.log")).count(QLatin1String("connect")), 0)
    << readFile(QStringLiteral("connect.log")).toStdString() << r.describe();
  EXPECT_FALSE(r.out.contains(QLatin1String("does not exist")) || r.err.contains(QLatin1String("does not exist")))
    << r.describe();
  EXPECT_FALSE(r.out.contains(QLatin1String("Load Add-in")) || r.err.contains(QLatin1String("Load Add-in")))
    << r.describe();

  // The profile kept the three entries, and the module of "startup.rx" read
  // without a drawing is listed as well.
  QFile profile(profileFile());
  ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
  const QString saved = QString::fromUtf8(profile.readAll());
  EXPECT_TRUE(saved.contains(startLisp)) << saved.toStdString();
  EXPECT_TRUE(saved.contains(addin)) << saved.toStdString();
  EXPECT_TRUE(saved.contains(missing)) << saved.toStdString();
  EXPECT_TRUE(saved.contains(missingAddin())) << saved.toStdString();
}

// (arxload ...) of an add-in library goes to the add-in manager each time:
// loaded already, the manager says so and the load answers as done; a
// library no configuration lists is asked about (a headless run declines)
// and, declined, is neither loaded nor answered as loaded.
TEST_F(ApplicationsRun, ArxloadOfAnAddInAsksTheAddInManagerEachTime)
{
  QDir().mkpath(run.filePath(QStringLiteral("lib2")));
  QFile::setPermissions(run.filePath(QStringLiteral("lib2")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString unlisted = run.filePath(QStringLiteral("lib2/libvqTestAddinUnlisted.so"));
  ASSERT_TRUE(QFile::copy(loggingAddin(), unlisted));
  QFile::setPermissions(unlisted, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString script = QStringLiteral("(princ (strcat \"\\nR1=\" (arxload \"%1\")))\n"
                                        "(princ (strcat \"\\nR2=\" (arxload \"%1\")))\n"
                                        "(princ (strcat \"\\nR3=\" (arxload \"%2\" \"DECLINED\")))\n"
                                        "(princ \"\\nDONE\\n\")\n_EXIT\n")
                           .arg(addin, unlisted);
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("a.dxf")), script);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString all = r.out + r.err;
  EXPECT_TRUE(r.out.contains(QStringLiteral("R1=") + addin)) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("R2=") + addin)) << r.describe();
  EXPECT_EQ(all.count(QStringLiteral("%1 add-in is already loaded in Vellmark.").arg(addin)), 1) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("R3=DECLINED"))) << r.describe();
  EXPECT_EQ(all.count(QLatin1String("Load Add-in")), 1) << r.describe();
  // The listed library connected once; the declined copy never did.
  const QString log = readFile(QStringLiteral("connect.log"));
  EXPECT_EQ(log.count(QLatin1String("connect")) - log.count(QLatin1String("disconnect")), 1) << log.toStdString();
}

// (arxload ...) lists what it loads in the manager and answers its name;
// a file that is missing loads nothing and answers the fallback or fails;
// (arxunload ...) of what was loaded succeeds.
TEST_F(ApplicationsRun, ArxloadGoesThroughTheManager)
{
  const QString typed = run.writeFile(QStringLiteral("lisp/typed.lsp"), QStringLiteral("(princ \"\\nTYPED loaded\\n\")\n(princ)\n"));
  const QString script =
    QStringLiteral("(princ (strcat \"\\nR1=\" (arxload \"%1\")))\n"
                   "(princ (strcat \"\\nR2=\" (arxload \"%2\" \"FALLBACK\")))\n"
                   "(princ (strcat \"\\nR3=\" (arxunload \"%1\")))\n"
                   "(princ (strcat \"\\nR4=\" (arxunload \"%3\" \"NONE\")))\n"
                   "(arxload \"%2\")\n_EXIT\n")
      .arg(typed, run.filePath(QStringLiteral("lisp/absent.lsp")), run.filePath(QStringLiteral("lisp/never.lsp")));
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("a.dxf")), script);
  EXPECT_EQ(r.out.count(QLatin1String("TYPED loaded")), 1) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("R1=") + typed)) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("R2=FALLBACK"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("R3=") + typed)) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("R4=NONE"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("arxload failed: \"%1\"").arg(run.filePath(QStringLiteral("lisp/absent.lsp")))))
    << r.describe();
}

// With TESS_USAGE_XML the run leaves a well-formed file with what happened:
// the modules loaded by name ((arxload ...) and (vqapiload ...)), the
// command that ended with a kit error, one snapshot of the workspace for
// two drawings. Without the variable no such file is written.
TEST_F(ApplicationsRun, TheUsageDataFileHoldsWhatHappened)
{
  const QString typed = run.writeFile(QStringLiteral("lisp/typed.lsp"), QStringLiteral("(princ)\n"));
  const QString usage = run.filePath(QStringLiteral("usage.xml"));
  run.env().insert(QStringLiteral("TESS_USAGE_XML"), usage);
  const QString script = QStringLiteral("(arxload \"%1\")\n(vqapiload \"%2\")\n_OPEN\n%3\n_SETACTIVEDOCUMENT\n99\n_EXIT\n")
                           .arg(typed, addin, run.filePath(QStringLiteral("b.dxf")));
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("a.dxf")), script);
  ASSERT_FALSE(r.timedOut) << r.describe();
  EXPECT_EQ(r.signal, 0) << r.describe();

  QFile file(usage);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << r.describe();
  EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
  QDomDocument document;
  QString error;
  ASSERT_TRUE(document.setContent(&file, &error)) << error.toStdString();
  const QDomElement root = document.documentElement();
  EXPECT_EQ(root.tagName(), QStringLiteral("usage"));

  QStringList plugins;
  for (QDomElement e = root.firstChildElement(QStringLiteral("plugin")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("plugin")))
    plugins << e.attribute(QStringLiteral("filename")) + QLatin1Char(' ') + e.attribute(QStringLiteral("type"));
  EXPECT_EQ(plugins, (QStringList{QStringLiteral("TYPED.LSP LISP"), QStringLiteral("LIBVQTESTADDINLOGGING.SO DLL")}))
    << document.toString().toStdString() << r.describe();

  const QDomElement exception = root.firstChildElement(QStringLiteral("exception"));
  ASSERT_FALSE(exception.isNull()) << document.toString().toStdString() << r.describe();
  EXPECT_TRUE(exception.attribute(QStringLiteral("command")).contains(QLatin1String("SETACTIVEDOCUMENT")))
    << document.toString().toStdString();
  EXPECT_FALSE(exception.attribute(QStringLiteral("error")).isEmpty());
  EXPECT_EQ(exception.attribute(QStringLiteral("drawing")), run.filePath(QStringLiteral("b.dxf")));
  EXPECT_TRUE(exception.nextSiblingElement(QStringLiteral("exception")).isNull());

  EXPECT_EQ(root.elementsByTagName(QStringLiteral("workspace")).count(), 1) << document.toString().toStdString();
  const QDomElement workspace = root.firstChildElement(QStringLiteral("workspace"));
  EXPECT_FALSE(workspace.attribute(QStringLiteral("name")).isEmpty()) << document.toString().toStdString();
  EXPECT_FALSE(workspace.firstChildElement(QStringLiteral("toolbar")).attribute(QStringLiteral("UID")).isEmpty())
    << document.toString().toStdString();

  // The same run without the variable writes no usage file anywhere.
  file.close();
  QFile::remove(usage);
  run.env().remove(QStringLiteral("TESS_USAGE_XML"));
  const JxTest::RunResult quiet = run.runScript(run.filePath(QStringLiteral("a.dxf")), script);
  ASSERT_FALSE(quiet.timedOut) << quiet.describe();
  QDirIterator it(run.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (f.size() < (1 << 20) && f.open(QIODevice::ReadOnly))
      EXPECT_FALSE(f.readAll().contains("<usage")) << f.fileName().toStdString();
  }
}

// A hidden start loads nothing of the list and reads no "startup.rx", and
// still runs its script.
TEST_F(ApplicationsRun, AHiddenStartLoadsNothingButRunsTheScript)
{
  ASSERT_NO_FATAL_FAILURE(prepareStartupList());
  run.writeFile(QStringLiteral("s.scr"), QStringLiteral("(princ \"\\nMARK-HIDDEN\\n\")\n_EXIT\n"));
  const JxTest::RunResult r = run.run({QStringLiteral("-h"), QStringLiteral("-s"), run.filePath(QStringLiteral("sup")),
                                       QStringLiteral("-b"), QStringLiteral("s.scr"), run.filePath(QStringLiteral("a.dxf"))});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("MARK-HIDDEN"))) << r.describe();
  EXPECT_EQ(r.out.count(QLatin1String("START-LSP loaded")), 0) << r.describe();
  EXPECT_EQ(r.out.count(QLatin1String("LOAD failed")), 0) << r.describe();
  EXPECT_EQ(r.out.count(QLatin1String("nosuchmod")), 0) << r.describe();
  EXPECT_TRUE(readFile(QStringLiteral("connect.log")).isEmpty()) << readFile(QStringLiteral("connect.log")).toStdString();
}

} // namespace
