// The automation interface's help: where a help collection is found, the
// generated collection itself, and Qt's help viewer started on it and
// driven through its remote control without the test waiting for it to be
// ready.
#include "VqApiQtApplication.h"
#include "vqHelpAssistant.h"
#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

void touch(const QString& path)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(HelpFiles, TheFirstPlaceHoldingTheFileWins)
{
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString profileHelp = root.filePath(QStringLiteral("profile/help/main.chm"));
  const QString app = root.filePath(QStringLiteral("install/bin"));
  QDir().mkpath(app);
  const QString beside = root.filePath(QStringLiteral("profile/help/api.qch"));
  const QString german = app + QStringLiteral("/../Resources/german/api.qch");
  const QString english = app + QStringLiteral("/../Resources/english/api.qch");
  struct Case {
    const char* what;
    bool besideProfile, inGerman, inEnglish;
    QString expected;
  } cases[] = {
    {"everywhere: beside the profile's help file", true, true, true, beside},
    {"in the language's folder and the English one", false, true, true, german},
    {"only in English", false, false, true, english},
    {"nowhere", false, false, false, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& path : {beside, german, english})
      QFile::remove(path);
    if (c.besideProfile)
      touch(beside);
    if (c.inGerman)
      touch(german);
    if (c.inEnglish)
      touch(english);
    EXPECT_EQ(vqHelpAssistant::findHelpFile(QStringLiteral("api.qch"), profileHelp, app, QStringLiteral("/german/")),
              c.expected);
  }
  // A folder of that name is no help file; no name finds nothing.
  QFile::remove(english);
  QDir().mkpath(english);
  EXPECT_TRUE(vqHelpAssistant::findHelpFile(QStringLiteral("api.qch"), QString(), app, QStringLiteral("/french/")).isEmpty());
  EXPECT_TRUE(vqHelpAssistant::findHelpFile(QString(), profileHelp, app, QStringLiteral("/german/")).isEmpty());
}

TEST(HelpFiles, ACommandIsItsTextAndOneZeroByte)
{
  EXPECT_EQ(vqHelpAssistant::Assistant::commandBytes(QStringLiteral("activateKeyword vqDocument")),
            QByteArray("activateKeyword vqDocument\0", 27));
  EXPECT_EQ(vqHelpAssistant::Assistant::commandBytes(QString()), QByteArray(1, '\0'));
  EXPECT_GT(vqHelpAssistant::Assistant::getMacOsVersion(), 0);
}

namespace {

// The viewer, stopped and set to a program that is not there (in dir).
vqHelpAssistant::Assistant& viewerThatCannotStart(QTemporaryDir const& dir)
{
  vqHelpAssistant::Assistant::setViewerProgramForTests(dir.filePath(QStringLiteral("no-such-viewer")));
  vqHelpAssistant::Assistant& viewer = vqHelpAssistant::Assistant::Instance();
  viewer.terminate();
  viewer.setHelpFile(dir.filePath(QStringLiteral("vellmarkapi.qhc")));
  return viewer;
}

} // namespace

// A viewer program that cannot be run: the start's box, then the launch
// box for the operations that report the launch, in that order.
TEST(HelpViewer, AViewerThatCannotStartShowsTheStartBoxThenTheLaunchBox)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  vqHelpAssistant::Assistant& viewer = viewerThatCannotStart(dir);
  using Assistant = vqHelpAssistant::Assistant;
  const std::string start = "Unable to launch HTML Help", launch = "Error: Can't start assistant";
  struct Case {
    const char* what;
    std::function<void(Assistant&)> call;
    bool launchBox;
  } cases[] = {
    {"launch", [](Assistant& a) { a.launch(); }, true},
    {"keyword", [](Assistant& a) { a.showActivateKeyword(QStringLiteral("vqDocument")); }, true},
    {"identifier", [](Assistant& a) { a.showActivateIdentifier(QStringLiteral("vqApplication")); }, true},
    {"page", [](Assistant& a) { a.showDocumentation(QStringLiteral("org.tessarine.vellmarkapi/doc/index.html")); },
     false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    c.call(viewer);
    // The boxes come from the event loop, in the order they were raised.
    for (int i = 0; i < 5; ++i)
      QCoreApplication::processEvents();
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(viewer.isAlive());
    const size_t first = shown.find(start);
    ASSERT_NE(first, std::string::npos) << shown;
    EXPECT_EQ(shown.find(start, first + 1), std::string::npos) << shown;
    const size_t second = shown.find(launch);
    if (c.launchBox)
      EXPECT_TRUE(second != std::string::npos && second > first) << shown;
    else
      EXPECT_EQ(second, std::string::npos) << shown;
  }
  vqHelpAssistant::Assistant::setViewerProgramForTests(QString());
}

// In the window each box waits for the user: the launch box opens only once
// the start box is answered, never over it.
TEST(HelpViewerOnScreen, TheLaunchBoxOpensOnlyOnceTheStartBoxIsAnswered)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server: the boxes print their text without one";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  vqHelpAssistant::Assistant& viewer = viewerThatCannotStart(dir);
  const auto visibleBoxes = []() {
    int n = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      n += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
    return n;
  };
  using Assistant = vqHelpAssistant::Assistant;
  const struct Case {
    const char* what;
    std::function<void(Assistant&)> call;
  } cases[] = {
    {"launch", [](Assistant& a) { a.launch(); }},
    {"keyword", [](Assistant& a) { a.showActivateKeyword(QStringLiteral("vqDocument")); }},
    {"identifier", [](Assistant& a) { a.showActivateIdentifier(QStringLiteral("vqApplication")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each box in front, as the user meets it: its text and how many boxes
    // are up with it; then it is answered.
    QStringList met;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&]() {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible())
        return;
      met << QStringLiteral("%1 (%2 up)").arg(box->text()).arg(visibleBoxes());
      box->button(QMessageBox::Ok)->click();
    });
    answer.start(50);
    c.call(viewer);
    EXPECT_FALSE(viewer.isAlive());
    QElapsedTimer waited;
    waited.start();
    while (met.size() < 2 && waited.elapsed() < 60000)
      QTest::qWait(20);
    // A box more would come from the event loop at once.
    QTest::qWait(200);
    answer.stop();
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(widget) && widget->isVisible())
        widget->close();
    EXPECT_EQ(met.join(QStringLiteral(" | ")).toStdString(),
              "Unable to launch HTML Help (1 up) | Error: Can't start assistant (1 up)");
  }
  vqHelpAssistant::Assistant::setViewerProgramForTests(QString());
}

// The build writes the collection from the catalogue: one page per class.
TEST(HelpFiles, TheInstallationsCollectionHoldsAPagePerClass)
{
  const QString qch = QStringLiteral(TS_BIN_DIR "/../Resources/english/vellmarkapi.qch");
  if (!QFileInfo::exists(qch))
    GTEST_SKIP() << "built without Qt's help generator";
  ASSERT_TRUE(QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/../Resources/english/vellmarkapi.qhc")));
  ASSERT_TRUE(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
  int pages = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qch"));
    db.setDatabaseName(qch);
    ASSERT_TRUE(db.open());
    QSqlQuery query(QStringLiteral("SELECT Name FROM FileNameTable"), db);
    while (query.next())
      pages += query.value(0).toString().startsWith(QLatin1String("vq"));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("qch"));
  EXPECT_EQ(pages, 121);
}

// Qt's help viewer, started on the collection: it starts without the
// caller waiting, takes commands sent before it was ready, starts once for
// several commands and ends when asked.
TEST(HelpViewer, StartsOnceTakesItsCommandsAndEnds)
{
  const QString qhc = QStringLiteral(TS_BIN_DIR "/../Resources/english/vellmarkapi.qhc");
  if (!QFileInfo::exists(qhc) || !QFileInfo(vqHelpAssistant::Assistant::viewerProgram()).isExecutable())
    GTEST_SKIP() << "no help collection or no help viewer here";
  QTemporaryDir copy;
  ASSERT_TRUE(copy.isValid());
  // The viewer writes into its collection: it gets a copy, with the
  // documentation the collection names beside it.
  const QString collection = copy.filePath(QStringLiteral("vellmarkapi.qhc"));
  ASSERT_TRUE(QFile::copy(qhc, collection));
  ASSERT_TRUE(QFile::copy(QFileInfo(qhc).absolutePath() + QStringLiteral("/vellmarkapi.qch"),
                          copy.filePath(QStringLiteral("vellmarkapi.qch"))));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  vqHelpAssistant::Assistant& viewer = vqHelpAssistant::Assistant::Instance();
  viewer.setHelpFile(collection);
  viewer.showActivateKeyword(QStringLiteral("vqDocument"));
  // The viewer is taken to be ready only by a timer of the event loop: had
  // the caller waited for it, it would be ready now.
  EXPECT_FALSE(viewer.isReady()) << "the caller waited for the viewer";
  ASSERT_TRUE(viewer.isAlive());
  const qint64 pid = viewer.processId();
  viewer.showActivateIdentifier(QStringLiteral("vqApplication"));
  viewer.launch();
  EXPECT_EQ(viewer.processId(), pid) << "a second viewer was started";
  // The commands go once the viewer is ready; it keeps running on them.
  QTest::qWait(2500);
  EXPECT_TRUE(viewer.isAlive());
  viewer.terminate();
  EXPECT_FALSE(viewer.isAlive());
}
