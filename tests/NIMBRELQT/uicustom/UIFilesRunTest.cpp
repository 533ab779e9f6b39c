// The user-interface files in the real program, run headless with its own
// HOME: a first start seeds the user's copies of the shipped group and
// workspace with their backups, later runs write them back to the same
// bytes (a process of its own reading and saving each one), a truncated copy
// is reported and kept with the workspace's references to it, the command
// window stays shown, a toolbar the user hid stays hidden, and WSCURRENT
// switches to a workspace of the user's folder.
#include "JxProgramRun.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QToolBar>
#include <gtest/gtest.h>
#include <map>

namespace {

// Start of the object names of two toolbars in the hidden-toolbar test, such as this id followed
// by "_TTB_1". QMainWindow saves and restores toolbars by object name, so the value must agree
// with the names the program gives its own toolbars.
const QString kGroupId = QStringLiteral("{e2c1a5ec-c4de-4225-bbbb-4033e63004a0}");

// A file that cannot be opened gives the same empty array as an empty file, so a comparison of two
// results means something only once one of them is known to be non-empty.
QByteArray read(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content. It returns void because ASSERT_TRUE leaves the function with a plain
// return. The folder must exist already, as none is made here.
void write(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

// TS_BIN_DIR must be a string literal, since it is joined to its neighbour at compile time.
// cleanPath folds the ".." away: "/b/bin" gives "/b/Default Files/" and then the relative path.
QString shipped(const char* relative)
{
  return QDir::cleanPath(QStringLiteral(TS_BIN_DIR "/../Default Files/") + QLatin1String(relative));
}

// GoogleTest makes a new fixture object for each test, so each has a ProgramRun of its own. The
// runs within one test share that object and its HOME, and that is how files left by one run reach
// the next.
class UIFilesRun : public ::testing::Test {
protected:
  QString home() const { return program.home(); }

  // Saves the script as run.scr, runs the program on it and returns the exit code. Each call
  // replaces output and errors, so they must be examined before the next run.
  int run(const QString& script)
  {
    program.writeFile(QStringLiteral("run.scr"), script);
    const JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("run.scr")}, 60000);
    // EXPECT and not ASSERT, because a function returning int cannot use ASSERT. The callers stop
    // the test themselves by asserting on the exit code.
    EXPECT_FALSE(r.timedOut) << "the program did not end";
    output = r.out;
    errors = r.err;
    return r.exitCode;
  }

  // Every file below HOME by its path relative to HOME.
  std::map<QString, QByteArray> files() const
  {
    std::map<QString, QByteArray> found;
    // QDir::Hidden also lets the walk enter directories whose names start with a dot. Without it
    // the files kept there would be missing from the snapshot.
    QDirIterator it(home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      found[QDir(home()).relativeFilePath(path)] = read(path);
    }
    return found;
  }
  // The one file of that name below HOME.
  QString find(const QString& name) const
  {
    QStringList paths;
    QDirIterator it(home(), {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
      paths << it.next();
    // None or several matches fail the test here but do not end the function; value(0) then gives
    // an empty string or the first match instead of reading outside the list.
    EXPECT_EQ(paths.size(), 1) << name.toStdString() << ": " << paths.join(QLatin1Char(' ')).toStdString();
    return paths.value(0);
  }
  QString profileFile() const { return find(QStringLiteral("profile.xml")); }

  // Walks the tree depth first and builds each setting's key from the names of the groups around
  // it: a setting "layout" in a group "window" gets "window/layout". The name of the element
  // passed in is not part of the key. Elements of another tag are skipped together with what they
  // hold. QDomElement is a handle on a shared node, so a callback that sets an attribute changes
  // the document itself.
  template <class F> static void visit(QDomElement group, const QString& prefix, F&& f)
  {
    for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
      const QString name = e.attribute(QStringLiteral("name"));
      if (e.tagName() == QLatin1String("group"))
        visit(e, prefix + name + QLatin1Char('/'), f);
      else if (e.tagName() == QLatin1String("setting"))
        f(prefix + name, e);
    }
  }
  // A profile that cannot be opened or parsed gives an empty map, which is why a caller using at()
  // checks for the key first. If two settings had the same key, the later one would win.
  std::map<QString, QString> settings() const
  {
    std::map<QString, QString> values;
    QFile file(profileFile());
    QDomDocument document;
    if (file.open(QIODevice::ReadOnly) && document.setContent(&file))
      visit(document.documentElement(), QString(), [&](const QString& key, QDomElement& e) {
        values[key] = e.attribute(QStringLiteral("value"));
      });
    return values;
  }
  // Gives every kept arrangement of the window the state given.
  void leaveLayout(const QByteArray& state)
  {
    QFile file(profileFile());
    QDomDocument document;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file));
    // The same QFile is opened again for writing below, and open() fails on a file that is still
    // open.
    file.close();
    int changed = 0;
    visit(document.documentElement(), QString(), [&](const QString& key, QDomElement& e) {
      // The two tests may share their slash, so "window/layout" passes both just as a key with
      // further groups between them does.
      if (key.startsWith(QLatin1String("window/")) && key.endsWith(QLatin1String("/layout"))) {
        // The state is binary, so it goes into the attribute as base64, the same form the
        // hidden-toolbar test decodes from the saved profile.
        e.setAttribute(QStringLiteral("value"), QString::fromLatin1(state.toBase64()));
        ++changed;
      }
    });
    // Without a matching setting nothing would be planted, and the test relying on it would no
    // longer start from the hidden toolbar.
    ASSERT_GT(changed, 0);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(document.toByteArray(4));
  }

  JxTest::ProgramRun program;
  QString output, errors;
};

// Widgets need a QApplication, so a test must call this before it makes its first one.
// QApplication keeps references to argc and argv, so these are static too and, being constructed
// earlier, outlive it. Later calls return the same object.
QApplication& application()
{
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

TEST_F(UIFilesRun, AFirstStartSeedsTheUserCopiesAndLaterRunsKeepTheirBytes)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
  const QByteArray group = read(shipped("UI/english/application.xml"));
  const QByteArray workspace = read(shipped("Workspace/Drafting.xml"));
  // A missing shipped file would read as empty and could then match a missing or empty copy.
  ASSERT_FALSE(group.isEmpty());
  ASSERT_FALSE(workspace.isEmpty());
  const struct {
    const char* name;
    const QByteArray& bytes;
  } copies[] = {
    {"application.xml", group}, {"application.bak", group}, {"application.original", group},
    {"Drafting.xml", workspace}, {"Drafting.bak", workspace}, {"Drafting.original", workspace},
  };
  for (const auto& copy : copies)
    EXPECT_EQ(read(find(QLatin1String(copy.name))), copy.bytes) << copy.name;
  // The group's copy has to lie in a folder for its language, as the shipped one does, and not
  // merely somewhere below HOME.
  const QString userCopy = find(QStringLiteral("application.xml"));
  EXPECT_TRUE(userCopy.contains(QLatin1String("/UI/english/"))) << userCopy.toStdString();

  // Another run reads the copies and writes them back as they were, and
  // makes no further backups.
  const std::map<QString, QByteArray> before = files();
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
  const std::map<QString, QByteArray> after = files();
  // Goes through the files present after the second run. Below UI and Workspace an .xml file that
  // is new or has changed fails the test; other files, such as the profile, may change from run to
  // run.
  for (const auto& file : after) {
    EXPECT_FALSE(file.first.contains(QLatin1String(".bak2"))) << file.first.toStdString();
    const bool uiFile = file.first.endsWith(QLatin1String(".xml")) && (file.first.contains(QLatin1String("/UI/")) ||
                                                                        file.first.contains(QLatin1String("/Workspace/")));
    if (uiFile) {
      // Asserted first because at() throws for a key that is missing.
      ASSERT_TRUE(before.count(file.first)) << file.first.toStdString();
      EXPECT_EQ(file.second, before.at(file.first)) << file.first.toStdString();
    }
  }
  EXPECT_EQ(read(userCopy), group);
}

// The workspace written at the exit of one run keeps the command window
// shown in the next, with or without a drawing.
TEST_F(UIFilesRun, TheCommandWindowStaysShownFromRunToRun)
{
  // The order matters, as the three runs share one HOME: the first starts without user files, the
  // second reads the workspace the first wrote at its exit, and the third asks after opening a
  // drawing.
  for (const char* script : {"CLISTATE\n_EXIT\n", "CLISTATE\n_EXIT\n", "_NEW\nCLISTATE\n_EXIT\n"}) {
    ASSERT_EQ(run(QString::fromLatin1(script)), 0) << output.toStdString() << errors.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("CLISTATE = 1"))) << script << output.toStdString();
  }
}

TEST_F(UIFilesRun, ATruncatedUserCopyIsReportedAndSurvivesTheExit)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
  const QString userCopy = find(QStringLiteral("application.xml"));
  const QByteArray whole = read(userCopy);
  // Half of the file ends before the root element is closed, so it is no longer well-formed XML
  // and the parser has to report it.
  const QByteArray cut = whole.left(whole.size() / 2);
  write(userCopy, cut);
  const QString workspace = find(QStringLiteral("Drafting.xml"));
  // Taken before the failing run, to show that its exit does not drop the references to a group it
  // could not load.
  const QByteArray shown = read(workspace);
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
  // The dot does not match a line break, so the capture is the path up to the end of its line. The
  // blank between the column number and the line break is part of the expected message.
  const QRegularExpression message(QStringLiteral("Xml error: .+, line = \\d+, column = \\d+ \nwhile loading (.+)\n"));
  // Both streams are searched, so the test does not depend on which of them carries the message.
  const QRegularExpressionMatch said = message.match(errors + output);
  ASSERT_TRUE(said.hasMatch()) << errors.toStdString() << output.toStdString();
  // Canonical paths resolve links and "..", so another spelling of the same file still matches.
  EXPECT_EQ(QFileInfo(said.captured(1)).canonicalFilePath(), QFileInfo(userCopy).canonicalFilePath());
  EXPECT_EQ(read(userCopy), cut) << "the user's file is not written over";
  EXPECT_EQ(read(workspace), shown) << "the workspace keeps the menus and toolbars of the group that did not read";
}

TEST_F(UIFilesRun, AToolbarTheUserHidStaysHiddenAfterARestart)
{
  application();
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
  // The user hid the second toolbar of the workspace.
  const QString shown = kGroupId + QStringLiteral("_TTB_1"), hidden = kGroupId + QStringLiteral("_TTB_8");
  // Builds a window with two toolbars under the program's object names. The test uses it twice: to
  // produce a state, and later to interpret the one the program saved.
  auto make = [&](QMainWindow& window) {
    for (const QString& name : {shown, hidden}) {
      auto* toolbar = new QToolBar(name, &window);
      toolbar->setObjectName(name);
      window.addToolBar(Qt::TopToolBarArea, toolbar);
    }
  };
  QMainWindow left;
  make(left);
  left.findChild<QToolBar*>(hidden)->hide();
  // The version 0 has to be the one given to restoreState below, which refuses a state saved under
  // another version.
  const QByteArray leftState = left.saveState(0);
  leaveLayout(leftState);

  // The first restart reads the planted state; the second reads what the program itself wrote at
  // the end of the first.
  for (int restart = 0; restart < 2; ++restart) {
    ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
    const std::map<QString, QString> saved = settings();
    ASSERT_TRUE(saved.count(QStringLiteral("window/layout")));
    // If the planted text were still there, the checks below would only read back the test's own
    // state and say nothing about the program.
    EXPECT_NE(saved.at(QStringLiteral("window/layout")), QString::fromLatin1(leftState.toBase64()))
      << "the program saved the arrangement it showed (with its own docks)";
    QMainWindow back;
    make(back);
    back.show();
    ASSERT_TRUE(back.restoreState(QByteArray::fromBase64(saved.at(QStringLiteral("window/layout")).toLatin1()), 0));
    // isHidden tells whether the toolbar itself was hidden, whatever the state of its window;
    // isVisible would mix the two.
    EXPECT_FALSE(back.findChild<QToolBar*>(shown)->isHidden()) << "restart " << restart;
    EXPECT_TRUE(back.findChild<QToolBar*>(hidden)->isHidden()) << "restart " << restart;
  }
}

TEST_F(UIFilesRun, WSCURRENTSwitchesToAWorkspaceOfTheUsersFolderAndRefusesUnknownNames)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
  const QString drafting = find(QStringLiteral("Drafting.xml"));
  QByteArray other = read(drafting);
  // Only the name inside the file changes, so the copy is a complete workspace that differs from
  // Drafting in its name. Had the text not been found, no workspace called Sketching would exist
  // and the switch below would fail.
  other.replace("workspace_name=\"Drafting\"", "workspace_name=\"Sketching\"");
  write(QFileInfo(drafting).absolutePath() + QStringLiteral("/Sketching.xml"), other);

  // After the refused name the script goes on to a second WSCURRENT. It asks for "sketching" while
  // the setting must read "Sketching": the name is matched without regard to case, and the
  // workspace's own spelling is stored.
  ASSERT_EQ(run(QStringLiteral("WSCURRENT\nNowhere\nWSCURRENT\nsketching\n_EXIT\n")), 0)
    << output.toStdString() << errors.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("WSCURRENT"))) << output.toStdString();
  EXPECT_EQ(settings()[QStringLiteral("current workspace/workspace name")], QStringLiteral("Sketching"))
    << output.toStdString();
  // The earlier run left Sketching as the current workspace, so a refused name has to leave that
  // value and not fall back to Drafting.
  ASSERT_EQ(run(QStringLiteral("WSCURRENT\nNowhere\n_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
  EXPECT_EQ(settings()[QStringLiteral("current workspace/workspace name")], QStringLiteral("Sketching"))
    << "an unknown name changes nothing: " << output.toStdString();
}

} // namespace

// A user's group holding double-click actions, override keys and shortcut
// keys (two of one uid each), a tablet menu and image menus: each later
// run, a process of its own, reads the file and writes it back to the same
// bytes with every item and every uid kept.
TEST_F(UIFilesRun, DoubleClickActionsTabletMenusOverrideKeysAndImageMenusKeepTheirBytes)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
  const QString userCopy = find(QStringLiteral("application.xml"));
  QByteArray text = read(userCopy);
  // Pairs of a text in the shipped group and what replaces it. Four are empty elements that get
  // filled. For the shortcut keys the closing tag is replaced by one more shortcut and the closing
  // tag again, so the shortcuts already there stay, among them the one that shares the uid MA_1.
  const struct {
    const char* empty;
    const char* content;
  } sections[] = {
    {"<double_click_actions/>",
     "<double_click_actions><action uid=\"DCA_7\" name=\"Edit\" class=\"LINE\" definition_ref=\"ID_LINE\"/>"
     "<action uid=\"DCA_7\" name=\"\" class=\"\" definition_ref=\"\"/></double_click_actions>"},
    {"<tablet_menus/>",
     "<tablet_menus><menu rows_num=\"1\" columns_num=\"2\"><row><item definition_ref=\"ID_LINE\"/>"
     "<item definition_ref=\"\"/></row></menu></tablet_menus>"},
    {"<temp_override_keys/>",
     "<temp_override_keys><key uid=\"TOK_1\" name=\"Ortho\" description=\"\" accelerator=\"Shift+F8\" "
     "macrodown=\"^P'_.ORTHO 1\" macroup=\"^P'_.ORTHO 0\"/><key uid=\"TOK_1\" name=\"Snap\" description=\"\" "
     "accelerator=\"Shift+F9\" macrodown=\"\" macroup=\"\"/></temp_override_keys>"},
    {"</shortcut_keys>",
     "<shortcut uid=\"MA_1\" definition_ref=\"ID_LINE\" name=\"Line\" accelerator=\"F5\"/></shortcut_keys>"},
    {"<imagemenus/>",
     "<imagemenus><imagemenu UID=\"IMI_1\" name=\"Holes\" definition_ref=\"\" dialog_title_name=\"Pick a hole\">"
     "<imagemenu UID=\"IMI_2\" name=\"Hole\" definition_ref=\"ID_LINE\" imagelib=\"lib.ilb\" image=\"h1\"/>"
     "<imagemenu IsSeparator=\"true\"/></imagemenu></imagemenus>"},
  };
  for (const auto& section : sections) {
    // replace() does nothing when the text is absent, so a changed shipped file has to be noticed
    // here.
    ASSERT_TRUE(text.contains(section.empty)) << section.empty;
    text.replace(section.empty, section.content);
  }
  write(userCopy, text);
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
  // The reference is what the program wrote, not the text put together above, whose layout need
  // not be the writer's. From this point on the bytes must no longer change.
  const QByteArray once = read(userCopy);
  for (const char* kept : {"class=\"LINE\" definition_ref=\"ID_LINE\"", "<item definition_ref=\"ID_LINE\"/>",
                           "accelerator=\"Shift+F8\" macrodown=\"^P'_.ORTHO 1\" macroup=\"^P'_.ORTHO 0\"",
                           "imagelib=\"lib.ilb\" image=\"h1\"", "<imagemenu IsSeparator=\"true\"/>"})
    EXPECT_TRUE(once.contains(kept)) << kept << "\n" << once.toStdString();
  // A count of 2 shows that neither item was dropped and neither was given a new uid.
  for (const char* shared : {"<action uid=\"DCA_7\"", "<key uid=\"TOK_1\"", "<shortcut uid=\"MA_1\""})
    EXPECT_EQ(once.count(shared), 2) << "two items of one uid keep it: " << shared << "\n" << once.toStdString();
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString() << errors.toStdString();
  EXPECT_EQ(read(userCopy).toStdString(), once.toStdString());
}
