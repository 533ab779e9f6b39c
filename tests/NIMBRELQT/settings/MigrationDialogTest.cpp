// The migration dialog: the earlier versions newest first, the answers it
// gives for its boxes, its tab order, and, on a real X server (under Xvfb through
// run_on_xvfb.sh), the dialog of the real program answered with keys:
// Cancel migrates nothing, OK with only the aliases ticked ports only the
// aliases, a script given in the window leaves the answer to the user,
// and restoring the defaults after the migration switch keeps the
// running version's settings in a dated folder beside them.
#include "CJxDlgMigration.h"
#include "JxProgramRun.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace {

class WidgetEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
      qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "settings_migration_dialog";
    static char* argv[] = {name, nullptr};
    m_app = new QApplication(argc, argv);
  }
  void TearDown() override { delete m_app; }

private:
  QApplication* m_app = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

QList<CJxMigrationVersion> versions(std::initializer_list<std::pair<const char*, const char*>> list)
{
  QList<CJxMigrationVersion> result;
  for (const auto& v : list)
    result << CJxMigrationVersion(CJxString(QString::fromLatin1(v.first)), CJxString(QString::fromLatin1(v.second)));
  return result;
}

TEST(MigrationDialog, TheNewestEarlierVersionComesFirstAndTheBoxesGiveTheAnswer)
{
  CJxDlgMigration dialog(versions({{"Tessarine 2015.0", "11.0.0"}, {"", "12.0.0"}}), false);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Migration Assistance"));
  const Ui_CJxDlgMigrationClass& ui = dialog.form();
  ASSERT_EQ(ui.comboBox->count(), 2);
  EXPECT_EQ(ui.comboBox->itemText(0), QStringLiteral(" (12.0.0)")) << "an empty name is a blank and the number";
  EXPECT_EQ(ui.comboBox->itemText(1), QStringLiteral("Tessarine 2015.0 (11.0.0)"));
  EXPECT_EQ(ui.cbPreferences->text(), QStringLiteral("Preferences and se&ttings"));
  EXPECT_EQ(dialog.GetHelpId(), 3078);

  CJxMigrationSettings answer = dialog.GetMigrationDetails();
  EXPECT_EQ(answer.GetMigrationVersion().GetVersionNumber(), CJxString(L"12.0.0"));
  EXPECT_FALSE(answer.GetAllProfiles());
  EXPECT_TRUE(answer.GetUserInterface() && answer.GetAliasFileLocation() && answer.GetDrawingSupportFolders() &&
              answer.GetSystemFolders() && answer.GetPrintStyles() && answer.GetPreferencesAndSystemVariables());
  EXPECT_FALSE(ui.rbKeepCurrentSettings->isEnabled());
  EXPECT_TRUE(ui.rbRestoreDefaultSettings->isChecked());
  EXPECT_TRUE(answer.GetKeepCurrentSettingsForUnselectedCategories()) << "without the switch the running version stays";

  // Clearing the system folders greys the print styles but keeps their tick.
  ui.cbSystemFolders->click();
  EXPECT_FALSE(ui.cbPrintStyles->isEnabled());
  EXPECT_TRUE(ui.cbPrintStyles->isChecked());
  answer = dialog.GetMigrationDetails();
  EXPECT_FALSE(answer.GetSystemFolders());
  EXPECT_TRUE(answer.GetPrintStyles());
  ui.rbAllProfiles->click();
  ui.comboBox->setCurrentIndex(1);
  answer = dialog.GetMigrationDetails();
  EXPECT_TRUE(answer.GetAllProfiles());
  EXPECT_EQ(answer.GetMigrationVersion().GetVersionName(), CJxString(L"Tessarine 2015.0 (11.0.0)"));
  EXPECT_EQ(answer.GetMigrationVersion().GetVersionNumber(), CJxString(L"11.0.0"));

  // After the migration switch the user chooses between keeping and
  // restoring, keeping first.
  CJxDlgMigration again(versions({{"Tessarine 2015.0", "11.0.0"}}), true);
  EXPECT_TRUE(again.form().rbKeepCurrentSettings->isEnabled() && again.form().rbKeepCurrentSettings->isChecked());
  again.form().rbRestoreDefaultSettings->click();
  EXPECT_FALSE(again.GetMigrationDetails().GetKeepCurrentSettingsForUnselectedCategories());

  CJxDlgMigration none({}, false);
  EXPECT_TRUE(none.GetMigrationDetails().GetMigrationVersion().GetVersionNumber().empty());
}

// Tab walks the combo box, the button box's buttons, then the boxes from
// top to bottom; the buttons do not wait at the end of the chain.
TEST(MigrationDialog, TabGoesFromTheVersionsToTheButtonsAndThenDownTheBoxes)
{
  CJxDlgMigration dialog(versions({{"Tessarine 2015.0", "11.0.0"}}), true);
  const Ui_CJxDlgMigrationClass& ui = dialog.form();
  const QList<QPair<QWidget*, QString>> order = {
    {ui.comboBox, QStringLiteral("versions")},
    {ui.buttonBox->button(QDialogButtonBox::Ok), QStringLiteral("OK")},
    {ui.buttonBox->button(QDialogButtonBox::Cancel), QStringLiteral("Cancel")},
    {ui.buttonBox->button(QDialogButtonBox::Help), QStringLiteral("Help")},
    {ui.rbActiveProfile, QStringLiteral("active profile")},
    {ui.rbAllProfiles, QStringLiteral("all profiles")},
    {ui.cbUserInterface, QStringLiteral("user interface")},
    {ui.cbAliasFileLocation, QStringLiteral("aliases")},
    {ui.cbDrawingSupportFolders, QStringLiteral("drawing support folders")},
    {ui.cbSystemFolders, QStringLiteral("system folders")},
    {ui.cbPrintStyles, QStringLiteral("print styles")},
    {ui.cbPreferences, QStringLiteral("preferences")},
    {ui.rbKeepCurrentSettings, QStringLiteral("keep current settings")},
    {ui.rbRestoreDefaultSettings, QStringLiteral("restore default settings")},
  };
  QStringList expected, chain;
  for (const auto& entry : order) {
    ASSERT_NE(entry.first, nullptr) << entry.second.toStdString();
    expected << entry.second;
  }
  // The widgets that take focus by Tab, in the dialog's chain from the combo box.
  QWidget* w = ui.comboBox;
  do {
    if (w->focusPolicy() & Qt::TabFocus) {
      QString name = QStringLiteral("(%1)").arg(QString::fromLatin1(w->metaObject()->className()));
      for (const auto& entry : order)
        if (entry.first == w)
          name = entry.second;
      chain << name;
    }
    w = w->nextInFocusChain();
  } while (w && w != ui.comboBox && chain.size() <= expected.size());
  EXPECT_EQ(chain.join(QStringLiteral(", ")).toStdString(), expected.join(QStringLiteral(", ")).toStdString());

  // A Tab pressed in the combo box of the shown dialog reaches OK.
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << "the dialog never became active";
  ui.comboBox->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), ui.comboBox);
  QTest::keyClick(ui.comboBox, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ui.buttonBox->button(QDialogButtonBox::Ok));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ui.buttonBox->button(QDialogButtonBox::Cancel));
  // Tab after the last box comes back to the combo box, and Shift+Tab from
  // the combo box goes to that box: the chain is a cycle.
  ui.rbKeepCurrentSettings->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), ui.rbKeepCurrentSettings);
  QTest::keyClick(ui.rbKeepCurrentSettings, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ui.comboBox) << "Tab after Keep reached "
                                                      << (QApplication::focusWidget()
                                                            ? QApplication::focusWidget()->metaObject()->className()
                                                            : "nothing");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), ui.rbKeepCurrentSettings);
  // A whole round of Tabs from the combo box ends at the combo box.
  ui.comboBox->setFocus(Qt::OtherFocusReason);
  QStringList round;
  for (int i = 0; i < 13 && QApplication::focusWidget(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    round << QApplication::focusWidget()->objectName();
    if (QApplication::focusWidget() == ui.comboBox)
      break;
  }
  EXPECT_EQ(QApplication::focusWidget(), ui.comboBox) << round.join(QStringLiteral(", ")).toStdString();
  dialog.hide();
}

// The real program on the X server, with an earlier version's folder whose
// user added an alias and changed APERTURE.
class MigrationOnScreen : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs a real X server (run_on_xvfb.sh)";
    run.writeFile(QStringLiteral("exit.scr"), QStringLiteral("_EXIT\n"));
    ASSERT_TRUE(run.run({QStringLiteral("-b"), QStringLiteral("exit.scr")}).ended());
    running = userData();
    ASSERT_FALSE(running.isEmpty());
    earlier = QFileInfo(running).path() + QStringLiteral("/0.0.9");
    ASSERT_TRUE(QDir().rename(running, earlier));
    replace(earlier + QStringLiteral("/Profiles/Default/profile.xml"),
            "name=\"aperture\" type=\"short\" value=\"10\"", "name=\"aperture\" type=\"short\" value=\"7\"");
    replace(earlier + QStringLiteral("/Alias/aliases.xml"), "<aliases>",
            "<aliases>\n    <record alias=\"LL\" command=\"LINE\"/>");
  }
  QString userData() const
  {
    QDirIterator it(run.home() + QStringLiteral("/.config"), {QStringLiteral("profile_fixed.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString folder = QFileInfo(QFileInfo(it.next()).path()).path();
      if (!folder.endsWith(QLatin1String("/0.0.9")) && !folder.contains(QLatin1String(".backup-")))
        return folder;
    }
    return QString();
  }
  static QString read(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  static void replace(const QString& path, const char* from, const char* to)
  {
    QString text = read(path);
    ASSERT_TRUE(text.contains(QLatin1String(from))) << path.toStdString();
    text.replace(QLatin1String(from), QLatin1String(to));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
  }
  static bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }
  // Starts the program on the screen and waits for the dialog; answers its
  // window, empty when it never showed.
  QString startForDialog(const QStringList& args)
  {
    JxTest::RunOptions onScreen;
    onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.emplace(run.startApplication(args, onScreen));
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                            QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                            QStringLiteral("Migration Assistance")});
    if (!search.waitForFinished(30000)) {
      search.kill();
      return QString();
    }
    return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).first().trimmed();
  }
  void keys(const QString& window, const QStringList& keys)
  {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    for (const QString& key : keys) {
      xdotool({QStringLiteral("key"), key});
      QTest::qWait(150);
    }
  }
  void screen(const char* name)
  {
    QTest::qWait(500);
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name) + QStringLiteral(".png"));
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
  }
  // Ends the program through its command line once the main window is up.
  void finish(bool messageBox)
  {
    QTest::qWait(3000);
    if (messageBox) {
      // The migration's closing message waits for its OK.
      screen("migration-message");
      xdotool({QStringLiteral("key"), QStringLiteral("Return")});
      QTest::qWait(2000);
    }
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--pid"), QString::number(program->pid())});
    search.waitForFinished(10000);
    const QString window = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).first().trimmed();
    if (!window.isEmpty()) {
      xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
      xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("_EXIT")});
      xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }
    const JxTest::RunResult r = program->finish(30000);
    EXPECT_FALSE(r.timedOut) << r.describe();
  }

  JxTest::ProgramRun run;
  std::optional<JxTest::RunningProgram> program;
  QString running, earlier;
};

TEST_F(MigrationOnScreen, CancelMigratesNothingAndOnlyTheAliasesPortOnlyThem)
{
  QString dialog = startForDialog({});
  ASSERT_FALSE(dialog.isEmpty()) << "the dialog never showed";
  screen("migration-dialog");
  keys(dialog, {QStringLiteral("Escape")});
  finish(false);
  ASSERT_EQ(userData(), running);
  EXPECT_FALSE(read(running + QStringLiteral("/Alias/aliases.xml")).contains(QStringLiteral("\"LL\"")));
  // Nothing was migrated, so the next start asks again: this time only the
  // aliases, every other box cleared by its key.
  QDir(running).removeRecursively();
  dialog = startForDialog({});
  ASSERT_FALSE(dialog.isEmpty());
  keys(dialog, {QStringLiteral("alt+u"), QStringLiteral("alt+d"), QStringLiteral("alt+r"), QStringLiteral("alt+s"),
                QStringLiteral("alt+t")});
  screen("migration-aliases-only");
  keys(dialog, {QStringLiteral("Return")});
  finish(true);
  EXPECT_TRUE(read(running + QStringLiteral("/Alias/aliases.xml")).contains(QStringLiteral("\"LL\"")));
  EXPECT_TRUE(read(running + QStringLiteral("/Profiles/Default/profile.xml"))
                .contains(QStringLiteral("name=\"aperture\" type=\"short\" value=\"10\"")))
    << "the profile's preferences were not chosen";
}

// A script given to the program in its window does not answer for the
// user: the dialog is asked as at any start, and its Cancel migrates
// nothing before the script runs on to its end.
TEST_F(MigrationOnScreen, AScriptInTheWindowStillAsks)
{
  const QString dialog = startForDialog({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_FALSE(dialog.isEmpty()) << "the dialog never showed\n" << program->describe();
  screen("migration-dialog-script");
  keys(dialog, {QStringLiteral("Escape")});
  const JxTest::RunResult r = program->finish(60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_FALSE(r.err.contains(QStringLiteral("Migrating the settings"))) << r.describe();
  ASSERT_EQ(userData(), running);
  EXPECT_FALSE(read(running + QStringLiteral("/Alias/aliases.xml")).contains(QStringLiteral("\"LL\"")));
  EXPECT_TRUE(read(running + QStringLiteral("/Profiles/Default/profile.xml"))
                .contains(QStringLiteral("name=\"aperture\" type=\"short\" value=\"10\"")));
}

TEST_F(MigrationOnScreen, RestoringTheDefaultsKeepsTheRunningSettingsInADatedFolder)
{
  ASSERT_TRUE(run.run({QStringLiteral("-b"), QStringLiteral("exit.scr")}).ended());
  ASSERT_EQ(userData(), running);
  const QString dialog = startForDialog({QStringLiteral("-migration")});
  ASSERT_FALSE(dialog.isEmpty());
  keys(dialog, {QStringLiteral("alt+l"), QStringLiteral("Return")});
  finish(true);
  QStringList backups = QDir(QFileInfo(running).path())
                          .entryList({QFileInfo(running).fileName() + QStringLiteral(".backup-*")}, QDir::Dirs);
  ASSERT_EQ(backups.size(), 1) << "the earlier settings of this version are kept aside";
  EXPECT_TRUE(QFileInfo::exists(QFileInfo(running).path() + QLatin1Char('/') + backups.first() +
                                QStringLiteral("/Profiles/profile_fixed.xml")));
  EXPECT_TRUE(read(running + QStringLiteral("/Alias/aliases.xml")).contains(QStringLiteral("\"LL\"")));
}

} // namespace
