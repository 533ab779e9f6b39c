// The UI manager's part of a session, in the real program run twice on one
// profile, headless with its own HOME: the first run leaves the window's
// geometry and arrangement in the profile, under "window" and under
// "window/<menu file>", and the second, having restored them, saves the same.
#include "JxProgramRun.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QMainWindow>
#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class UIRun : public ::testing::Test {
protected:
  QString home() const { return program.home(); }

  int run(const QString& script)
  {
    program.writeFile(QStringLiteral("run.scr"), script);
    const JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("run.scr")}, 30000);
    EXPECT_FALSE(r.timedOut) << "the program did not end";
    output = r.out;
    return r.exitCode;
  }

  QString profileFile() const
  {
    QDirIterator it(home() + QStringLiteral("/.config"), {QStringLiteral("profile.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path.endsWith(QLatin1String("/Profiles/Default/profile.xml")))
        return path;
    }
    return QString();
  }

  // Every setting of the current profile's file, by its group path and
  // name, as the file holds them.
  std::map<QString, QString> settings()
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

  // Gives the window's settings the values the user would have left: the
  // geometry and, under "window" and its menu-file group, the arrangement.
  void leave(const QByteArray& geometry, const QByteArray& layout)
  {
    QFile file(profileFile());
    QDomDocument document;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file));
    file.close();
    visit(document.documentElement(), QString(), [&](const QString& key, QDomElement& e) {
      if (key == QLatin1String("window/geometry"))
        e.setAttribute(QStringLiteral("value"), QString::fromLatin1(geometry.toBase64()));
      else if (key.startsWith(QLatin1String("window/")) && key.endsWith(QLatin1String("/layout")))
        e.setAttribute(QStringLiteral("value"), QString::fromLatin1(layout.toBase64()));
    });
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(document.toByteArray(4));
  }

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

  JxTest::ProgramRun program;
  QString output;
};

TEST_F(UIRun, TheArrangementOfTheWindowLastsFromOneRunToTheNext)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  std::map<QString, QString> first = settings();
  ASSERT_FALSE(first.empty());
  // The workspace shipped with the program.
  EXPECT_EQ(first[QStringLiteral("current workspace/workspace name")], QStringLiteral("Drafting"));
  const QString geometry = first[QStringLiteral("window/geometry")];
  const QString layout = first[QStringLiteral("window/layout")];
  EXPECT_FALSE(geometry.isEmpty());
  EXPECT_FALSE(layout.isEmpty());
  // The layout of the menu file: the one key "layout" below "window" deeper
  // than the group itself.
  QString menuLayout;
  for (const auto& entry : first)
    if (entry.first.startsWith(QLatin1String("window/")) && entry.first.endsWith(QLatin1String(".xml/layout")))
      menuLayout = entry.second;
  EXPECT_EQ(menuLayout, layout);

  // The user left the window at 900 x 700 with the command window docked
  // at the top (the state of a window like the program's).
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  QMainWindow left;
  auto* dock = new QDockWidget(QStringLiteral("Command window"), &left);
  dock->setObjectName(QStringLiteral("CommandWindow"));
  left.addDockWidget(Qt::TopDockWidgetArea, dock);
  left.resize(900, 700);
  leave(left.saveGeometry(), left.saveState(0));

  // The next run restores both and saves them back.
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  std::map<QString, QString> second = settings();
  QMainWindow back;
  auto* backDock = new QDockWidget(QStringLiteral("Command window"), &back);
  backDock->setObjectName(QStringLiteral("CommandWindow"));
  back.addDockWidget(Qt::BottomDockWidgetArea, backDock);
  ASSERT_TRUE(back.restoreGeometry(QByteArray::fromBase64(second[QStringLiteral("window/geometry")].toLatin1())));
  EXPECT_EQ(back.size(), QSize(900, 700));
  ASSERT_TRUE(back.restoreState(QByteArray::fromBase64(second[QStringLiteral("window/layout")].toLatin1()), 0));
  EXPECT_EQ(back.dockWidgetArea(backDock), Qt::TopDockWidgetArea);
}

// Marks set by a script are run-time state: the main customisation file
// written at the exit keeps the entry's own name.
TEST_F(UIRun, AnEntryGreyedByAScriptKeepsItsOwnNameInTheFileWrittenAtTheExit)
{
  ASSERT_EQ(run(QStringLiteral("(menucmd \"P1.2=?\")\n(menucmd \"P1.2=~\")\n(menucmd \"P1.2=~\")\n"
                               "(menucmd \"P1.2=?\")\n_EXIT\n")),
            0)
    << output.toStdString();
  EXPECT_EQ(output.count(QStringLiteral("\nT\n")), 2) << "both queries were served:\n" << output.toStdString();
  QString menuFile;
  QDirIterator it(home(), {QStringLiteral("application.xml")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext() && menuFile.isEmpty())
    menuFile = it.next();
  ASSERT_FALSE(menuFile.isEmpty()) << "the user's copy of the main customisation file";
  QFile file(menuFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  EXPECT_TRUE(written.contains("name=\"&amp;Open...\"")) << written.toStdString();
  EXPECT_FALSE(written.contains("~&amp;Open")) << written.toStdString();
}

// The arrangement the user left with the default menu file (the profile's
// menu file setting empty) is found under "window/" and that file's path at
// the next start, not the one saved last under "window"/"layout".
TEST_F(UIRun, TheDefaultMenuFileFindsItsOwnArrangement)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  auto arranged = [](Qt::DockWidgetArea area) {
    QMainWindow window;
    auto* dock = new QDockWidget(QStringLiteral("Command window"), &window);
    dock->setObjectName(QStringLiteral("CommandWindow"));
    window.addDockWidget(area, dock);
    return window.saveState(0);
  };
  // The menu file's own arrangement has the command window at the top; the
  // one saved last, with another menu file, at the left.
  const QString path = profileFile();
  QFile file(path);
  QDomDocument document;
  ASSERT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file));
  file.close();
  int own = 0;
  bool menuFileEmpty = false;
  visit(document.documentElement(), QString(), [&](const QString& key, QDomElement& e) {
    if (key == QLatin1String("files/menu_file"))
      menuFileEmpty = e.attribute(QStringLiteral("value")).isEmpty();
    if (key == QLatin1String("window/layout"))
      e.setAttribute(QStringLiteral("value"), QString::fromLatin1(arranged(Qt::LeftDockWidgetArea).toBase64()));
    else if (key.startsWith(QLatin1String("window/")) && key.endsWith(QLatin1String(".xml/layout"))) {
      e.setAttribute(QStringLiteral("value"), QString::fromLatin1(arranged(Qt::TopDockWidgetArea).toBase64()));
      ++own;
    }
  });
  ASSERT_TRUE(menuFileEmpty) << "the profile names no menu file of its own";
  ASSERT_EQ(own, 1) << "one arrangement of the default menu file";
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(document.toByteArray(4));
  file.close();

  // The run restores the arrangement and saves back the one it shows.
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  QMainWindow back;
  auto* dock = new QDockWidget(QStringLiteral("Command window"), &back);
  dock->setObjectName(QStringLiteral("CommandWindow"));
  back.addDockWidget(Qt::BottomDockWidgetArea, dock);
  ASSERT_TRUE(back.restoreState(QByteArray::fromBase64(settings()[QStringLiteral("window/layout")].toLatin1()), 0));
  EXPECT_EQ(back.dockWidgetArea(dock), Qt::TopDockWidgetArea) << "the default menu file's own arrangement";
}

// A start that ends at once (its script cannot be found) leaves the
// workspace as shipped: the next starts show the command window with their
// drawings.
TEST_F(UIRun, AStartThatEndsAtOnceLeavesTheCommandWindowShown)
{
  const JxTest::RunResult failed = program.run({QStringLiteral("-b"), QStringLiteral("no such script.scr")}, 30000);
  ASSERT_FALSE(failed.timedOut) << failed.describe();
  ASSERT_NE(failed.exitCode, 0) << failed.describe();
  auto commandWindow = [&]() {
    QDirIterator it(home() + QStringLiteral("/.config"), {QStringLiteral("Drafting.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QString path;
    while (it.hasNext() && path.isEmpty()) {
      const QString found = it.next();
      if (found.endsWith(QLatin1String("/Workspace/Drafting.xml")))
        path = found;
    }
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
      return QStringLiteral("no workspace file");
    const QDomNodeList windows = document.elementsByTagName(QStringLiteral("window"));
    for (int i = 0; i < windows.count(); ++i) {
      const QDomElement window = windows.at(i).toElement();
      if (window.attribute(QStringLiteral("object_name")) == QLatin1String("CommandWindow"))
        return window.attribute(QStringLiteral("visible"));
    }
    return QStringLiteral("no command window");
  };
  EXPECT_EQ(commandWindow(), QStringLiteral("1")) << "after the start that ended at once:\n" << failed.describe();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
    EXPECT_EQ(commandWindow(), QStringLiteral("1")) << "after start " << i + 2;
  }
}
}
