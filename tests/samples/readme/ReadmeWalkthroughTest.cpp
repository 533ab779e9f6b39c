// The automation walkthroughs as a new user follows them: the sh blocks of
// a sample's README, in order, run as one shell script in a folder laid
// out as a checkout (samples/ of the source tree, build/ of this build) by
// a user with a home of their own and no XDG folders set, headless, with
// the add-in folder empty. What the README says they print is checked, and
// the drawings they write are read back with ezdxf.
//
// One thing differs from a user's machine, not in the README's text: the
// script server and the HTTP service listen on free ports written into
// vqJServerAddin.xml beforehand (the README's default ports could be taken
// by a parallel test), and the requests and the page's address name those
// ports. Root's --no-sandbox for Chromium is the READMEs' own.
#include "JxFreePort.h"
#include "JxCheckedRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSource = QStringLiteral(TS_SOURCE_DIR);
const QString kBuild = QFileInfo(QStringLiteral(TS_BIN_DIR "/..")).canonicalFilePath();

QByteArray contents(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sh blocks of a Markdown file, in order, joined into one script.
QString shellBlocks(const QString& markdown)
{
  static const QRegularExpression block(QStringLiteral("^```sh\\n(.*?)^```$"),
                                        QRegularExpression::MultilineOption |
                                          QRegularExpression::DotMatchesEverythingOption);
  QString script;
  for (auto it = block.globalMatch(QString::fromUtf8(contents(markdown))); it.hasNext();)
    script += it.next().captured(1);
  return script;
}

quint16 freePort()
{
  return JxTest::FreeLocalPort();
}

struct Walk {
  bool finished = false;
  int exitCode = -1;
  QString out, err;
  std::string describe(const QString& log) const
  {
    return QStringLiteral("%1 (exit %2)\n--- stdout:\n%3\n--- stderr:\n%4\n--- the program's log:\n%5")
      .arg(finished ? QStringLiteral("ran") : QStringLiteral("did not finish in time"))
      .arg(exitCode)
      .arg(out, err, log)
      .toStdString();
  }
};

class ReadmeWalkthrough : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_run.valid());
    m_home = m_run.home();
    m_checkout = m_run.filePath(QStringLiteral("checkout"));
    for (const QString& folder : {m_checkout, m_run.filePath(QStringLiteral("path"))})
      QDir().mkpath(folder);
    ASSERT_TRUE(QFile::link(kSource + QStringLiteral("/samples"), m_checkout + QStringLiteral("/samples")));
    ASSERT_TRUE(QFile::link(kBuild, m_checkout + QStringLiteral("/build")));

    // The harness's private home, runtime folder and TMPDIR, as a user has
    // them: the XDG folders are left to their defaults below HOME.
    QProcessEnvironment& env = m_run.env();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TESSARINE_ADDIN_CONFIG_DIR",
                             "TESSARINE_NO_HTTP_SERVICE", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("PWD"), m_checkout);
    env.insert(QStringLiteral("PATH"),
               m_run.filePath(QStringLiteral("path")) + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
  }

  void TearDown() override
  {
    // Whatever the script left running (the program, when a step failed)
    // is in its process group; the HTTP service, detached, is stopped
    // through its controller.
    if (m_group > 0)
      ::kill(-m_group, SIGKILL);
    if (m_serviceStarted)
      m_run.runProgram(QStringLiteral("vqHttpApiController"), {QStringLiteral("Vellmark API Service"), QStringLiteral("-t")},
                       30000);
  }

  QString addinFolder() const { return m_home + QStringLiteral("/.config/Nimbrel/Tessarine/addinConfigs"); }

  // vqJServerAddin.xml with free ports for both script server ports and the
  // HTTP service, and the shared text when one is given; answers the
  // service's port.
  quint16 usePrivatePorts(const QString& sharedText = QString())
  {
    const quint16 auth = freePort(), request = freePort(), http = freePort();
    m_authPort = auth;
    m_requestPort = request;
    QDir().mkpath(addinFolder());
    ::chmod(QFile::encodeName(addinFolder()).constData(), 0700);
    const QString path = addinFolder() + QStringLiteral("/vqJServerAddin.xml");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<addinmanager><vellmark version=\"\"><webservice>"
                           "<vqJServerAuth port=\"%1\"%4/><vqJServerAddin port=\"%2\"/>"
                           "<vqHttpApiService host=\"localhost\" port=\"%3\"/>"
                           "</webservice></vellmark></addinmanager>\n")
              .arg(auth)
              .arg(request)
              .arg(http)
              .arg(sharedText.isEmpty() ? QString() : QStringLiteral(" sharedText=\"%1\"").arg(sharedText))
              .toUtf8());
    f.close();
    ::chmod(QFile::encodeName(path).constData(), 0600);
    m_serviceStarted = true;
    return http;
  }

  // Runs the README's sh blocks (with the replacements) in the checkout.
  Walk walk(const QString& readme, const QList<QPair<QString, QString>>& replacements = {}, int timeoutMs = 240000)
  {
    QString script = shellBlocks(kSource + QLatin1Char('/') + readme);
    EXPECT_FALSE(script.isEmpty()) << "no sh blocks in " << qPrintable(readme);
    for (const auto& r : replacements) {
      EXPECT_TRUE(script.contains(r.first)) << qPrintable(readme) << " no longer says " << qPrintable(r.first);
      script.replace(r.first, r.second);
    }
    const QString file = m_run.writeFile(QStringLiteral("walk.sh"), script);

    Walk w;
    JxTest::RunOptions inCheckout;
    inCheckout.workingDir = m_checkout;
    // In a process group of its own, so that what it leaves running ends with the test.
    JxTest::RunningProgram shell =
      m_run.start(QStringLiteral("setsid"), {QStringLiteral("/bin/sh"), QStringLiteral("-e"), file}, inCheckout);
    if (!shell.started())
      return w;
    m_group = shell.pid();
    w.finished = shell.ended(timeoutMs);
    if (!w.finished)
      ::kill(-m_group, SIGKILL);
    const JxTest::RunResult r = shell.finish(10000);
    w.exitCode = r.exitCode;
    w.out = r.out;
    w.err = r.err;
    return w;
  }

  QString log() const { return QString::fromUtf8(contents(m_home + QStringLiteral("/tessarine.log"))); }

  // The lines of a drawing from (x1, y1) to (x2, y2), and all its entities, read with ezdxf.
  QString linesIn(const QString& drawing, const QString& end)
  {
    return JxTest::CheckedPython(
             m_run,
             QStringLiteral("import sys, ezdxf\n"
                            "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                            "end = tuple(float(v) for v in sys.argv[2].split(','))\n"
                            "print(sum(1 for e in msp.query('LINE')\n"
                            "          if e.dxf.start.isclose((0, 0, 0)) and e.dxf.end.isclose(end)), len(msp))\n"),
             {drawing, end})
      .trimmed();
  }

  void walkThePythonClient();

  JxTest::ProgramRun m_run;
  QString m_home, m_checkout;
  quint16 m_authPort = 0, m_requestPort = 0;
  pid_t m_group = 0;
  bool m_serviceStarted = false;
};

// samples/addin/README.md: built outside the tree against build/sdk/include,
// listed in the add-in folder, loaded at the start and listed by the
// program; then at work on the sample drawing, which stays as it was.
TEST_F(ReadmeWalkthrough, TheSampleAddinBuildsOutsideTheTreeIsListedAndLoads)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
    GTEST_SKIP() << "the API module that loads add-ins is not built";
  const QByteArray plan = contents(kSource + QStringLiteral("/samples/plan.dxf"));
  const Walk w = walk(QStringLiteral("samples/addin/README.md"));
  ASSERT_TRUE(w.finished && w.exitCode == 0) << w.describe(log());

  const QString library = m_home + QStringLiteral("/addin-build/libvqSampleAddin.so");
  EXPECT_TRUE(QFileInfo::exists(library)) << w.describe(log());
  EXPECT_EQ(w.out.count(QStringLiteral("sample add-in: connected\n")), 2) << w.describe(log());
  EXPECT_EQ(w.out.count(QStringLiteral("(\"%1\")\n").arg(library)), 2) << "listed by (vqapiaddins)\n"
                                                                         << w.describe(log());
  EXPECT_TRUE(w.out.contains(QStringLiteral("sample add-in: create FROM-ADDIN: Success\n"))) << w.describe(log());
  // The library was built here, from the SDK folder of this build.
  const QString cache = QString::fromUtf8(contents(m_home + QStringLiteral("/addin-build/CMakeCache.txt")));
  EXPECT_TRUE(cache.contains(QStringLiteral("TESSARINE_BUILD:PATH=%1/build\n").arg(m_checkout))) << qPrintable(cache);

  EXPECT_EQ(JxTest::CheckedPython(
              m_run,
              QStringLiteral("import sys, ezdxf\n"
                             "a, b = ezdxf.readfile(sys.argv[1]), ezdxf.readfile(sys.argv[2])\n"
                             "print(b.dxfversion, b.layers.get('FROM-ADDIN').color,\n"
                             "      len(a.modelspace()) == len(b.modelspace()), 'FROM-ADDIN' in a.layers)\n"),
              {kSource + QStringLiteral("/samples/plan.dxf"), m_home + QStringLiteral("/from-addin.dxf")})
              .trimmed(),
            QStringLiteral("AC1024 1 True False"));
  EXPECT_TRUE(contents(kSource + QStringLiteral("/samples/plan.dxf")) == plan) << "the sample drawing was written";
}

// samples/scriptclient/README.md: the script server listed, the program
// started on a copy of the sample drawing, draw_line.py draws and saves;
// with the built-in shared text and with one of the user's own, which the
// client reads from the same file as the program.
TEST_F(ReadmeWalkthrough, ThePythonClientDrawsALineIntoTheRunningProgram)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/libvqJServerAddin.so")) ||
      !QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
    GTEST_SKIP() << "the script server add-in or the API module that loads it is not built";
  for (const QString& sharedText : {QString(), QStringLiteral("a text of my own")}) {
    SCOPED_TRACE(sharedText.isEmpty() ? "the built-in shared text" : "a shared text of the user's own");
    usePrivatePorts(sharedText);
    walkThePythonClient();
  }
}

void ReadmeWalkthrough::walkThePythonClient()
{
  const Walk w = walk(QStringLiteral("samples/scriptclient/README.md"));
  ASSERT_TRUE(w.finished && w.exitCode == 0) << w.describe(log());
  EXPECT_TRUE(w.out.contains(QStringLiteral("drew a line from (0, 0) to (12000, 8000)\n"
                                            "saved: vqDocumentSave_Succeeded\n"
                                            "(0.0, 0.0, 0.0) (12000.0, 8000.0, 0.0)\n")))
    << w.describe(log());
  // One line more than the sample has, and it is the client's.
  const QString sample = linesIn(kSource + QStringLiteral("/samples/plan.dxf"), QStringLiteral("12000,8000,0"));
  const QString drawn = linesIn(m_home + QStringLiteral("/plan.dxf"), QStringLiteral("12000,8000,0"));
  const QStringList before = sample.split(QLatin1Char(' ')), after = drawn.split(QLatin1Char(' '));
  ASSERT_EQ(before.size(), 2) << qPrintable(sample);
  ASSERT_EQ(after.size(), 2) << qPrintable(drawn);
  EXPECT_EQ(after.at(0), QStringLiteral("1"));
  EXPECT_EQ(after.at(1).toInt(), before.at(1).toInt() + 1);
}

// samples/httpservice/README.md: the program starts the HTTP service, whose
// sample page, loaded by headless Chromium, draws a line and saves.
TEST_F(ReadmeWalkthrough, TheSamplePageDrawsThroughTheServiceInHeadlessChromium)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/libvqJServerAddin.so")) ||
      !QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
    GTEST_SKIP() << "the script server add-in or the API module that loads it is not built";
  if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
    GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
  const quint16 http = usePrivatePorts();
  const Walk w = walk(QStringLiteral("samples/httpservice/README.md"),
                      {{QStringLiteral("http://localhost:7776/"), QStringLiteral("http://localhost:%1/").arg(http)}});
  ASSERT_TRUE(w.finished && w.exitCode == 0) << w.describe(log());
  EXPECT_TRUE(w.out.contains(QStringLiteral("State: <span id=\"state\">done\n"
                                            "(0.0, 0.0, 0.0) (12000.0, 8000.0, 0.0)\n")))
    << w.describe(log());
  const QString page = QString::fromUtf8(contents(m_home + QStringLiteral("/page.html")));
  static const QRegularExpression line(
    QStringLiteral("InsertLine: \\{\"id\":[0-9]+,\"macroId\":[0-9]+,\"type\":\"vqLine\"\\}"));
  EXPECT_TRUE(line.match(page).hasMatch()) << qPrintable(page);
  EXPECT_TRUE(page.contains(QStringLiteral("Save: \"vqDocumentSave_Succeeded\""))) << qPrintable(page);
  EXPECT_EQ(linesIn(m_home + QStringLiteral("/plan.dxf"), QStringLiteral("12000,8000,0")).section(QLatin1Char(' '), 0, 0),
            QStringLiteral("1"));
}

// README.md itself: the script server listed and the program started, a
// line drawn from the Python of the README, the application asked for with
// curl (the post's path and Origin as the README gives them), the sample
// page in headless Chromium (the README's own block adds --no-sandbox for
// root), and both lines read back from the saved drawing.
TEST_F(ReadmeWalkthrough, TheTopReadmeDrivesTheProgramFromPythonCurlAndAPage)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/libvqJServerAddin.so")) ||
      !QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
    GTEST_SKIP() << "the script server add-in or the API module that loads it is not built";
  if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
    GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
  const quint16 http = usePrivatePorts();
  const Walk w = walk(QStringLiteral("README.md"),
                      {{QStringLiteral("65535"), QString::number(m_authPort)},
                       {QStringLiteral("7775"), QString::number(m_requestPort)},
                       {QStringLiteral("localhost:7776"), QStringLiteral("localhost:%1").arg(http)}});
  ASSERT_TRUE(w.finished && w.exitCode == 0) << w.describe(log());
  EXPECT_TRUE(w.out.contains(QStringLiteral("Python drew a vqLine\n"
                                            "\"type\":\"vqApplication\"\n"
                                            "State: <span id=\"state\">done\n"
                                            "(0.0, 8000.0, 0.0) (12000.0, 0.0, 0.0)\n"
                                            "(0.0, 0.0, 0.0) (12000.0, 8000.0, 0.0)\n")))
    << w.describe(log());
}

// What README.md and the walkthroughs name is there: every file a link
// points to, and every path in backticks under samples/, scriptserver/,
// httpservice/, bench/, tests/ or build/ (in this build, once it is built:
// the function reference, the SDK folder, the programs and libraries).
TEST(ReadmeNames, FilesThatExist)
{
  static const QRegularExpression link(QStringLiteral("\\]\\(([^)#:]+)\\)"));
  static const QRegularExpression path(
    QStringLiteral("`((?:samples|scriptserver|httpservice|bench|tests|build)/[A-Za-z0-9_./-]*)`"));
  for (const QString& readme : {QStringLiteral("README.md"), QStringLiteral("samples/addin/README.md"),
                                QStringLiteral("samples/scriptclient/README.md"),
                                QStringLiteral("samples/httpservice/README.md")}) {
    SCOPED_TRACE(qPrintable(readme));
    const QString text = QString::fromUtf8(contents(kSource + QLatin1Char('/') + readme));
    ASSERT_FALSE(text.isEmpty());
    const QString folder = QFileInfo(kSource + QLatin1Char('/') + readme).path();
    int named = 0;
    for (auto it = link.globalMatch(text); it.hasNext(); ++named) {
      const QString target = it.next().captured(1);
      EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + target)) << "a link to " << qPrintable(target);
    }
    for (auto it = path.globalMatch(text); it.hasNext(); ++named) {
      QString name = it.next().captured(1);
      const QString where = name.startsWith(QLatin1String("build/")) ? kBuild + name.mid(5) : kSource + QLatin1Char('/') + name;
      EXPECT_TRUE(QFileInfo::exists(where)) << qPrintable(name) << " (" << qPrintable(where) << ")";
    }
    EXPECT_GT(named, 0);
  }
  // The top README names the walkthroughs and the function reference.
  const QString top = QString::fromUtf8(contents(kSource + QStringLiteral("/README.md")));
  for (const char* named : {"(samples/addin/README.md)", "(samples/scriptclient/README.md)",
                            "(samples/httpservice/README.md)", "`build/doc/script-functions.md`",
                            "`$XDG_CONFIG_HOME/Nimbrel/Tessarine/addinConfigs`", "`sharedText`",
                            "`rootDirectory`", "`--virtual-time-budget`"})
    EXPECT_TRUE(top.contains(QString::fromLatin1(named))) << "README.md does not name " << named;
}

} // namespace
