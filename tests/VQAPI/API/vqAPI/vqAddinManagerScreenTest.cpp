// The add-in manager dialog shown on a virtual X server (run_on_xvfb.sh)
// and clicked as a user clicks it (xdotool): a click in any cell of a group
// row, Active, Name or Start Up, folds the expanded group and a second
// click unfolds it; clicks are kept apart, so that none is a double
// click. The whole screen is saved beside the tests after each
// fold.
#include "VqApiQtApplication.h"
#include "vqAddin.h"
#include "vqAddinMangerDlg.h"
#include "vqAddinMgr.h"
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProcess>
#include <QScreen>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A manager of named records without libraries.
vqAddinMgr* managerOf(int count)
{
  vqAddinMgr* manager = new vqAddinMgr;
  for (int i = 0; i < count; ++i) {
    vqAddin* record = new vqAddin;
    record->setName(QStringLiteral("addin %1").arg(i));
    manager->appendAddin(record);
  }
  return manager;
}

bool waitFor(const std::function<bool()>& ready, int ms = 5000)
{
  for (int waited = 0; waited < ms && !ready(); waited += 20)
    QTest::qWait(20);
  return ready();
}

class AddinManagerDialogOnScreen : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "an X server is needed (run_on_xvfb.sh)";
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0)
      GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
  }
  // A click of the X server's first button at the centre of the cell,
  // after the time in which it would make a double click with the one
  // before (a double click neither folds nor unfolds).
  static bool click(QTreeView* tree, const QModelIndex& cell)
  {
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    const QPoint at = tree->viewport()->mapToGlobal(tree->visualRect(cell).center());
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                              QStringLiteral("click"), QStringLiteral("1")}) == 0;
  }
  static void screen(const QString& name)
  {
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("addinmanager-") + name + ".png");
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  }
};

TEST_F(AddinManagerDialogOnScreen, AClickInAnyCellOfAGroupRowFoldsAndUnfoldsIt)
{
  const struct {
    int column;
    const char* name;
  } cells[] = {{1, "name"}, {2, "startup"}, {0, "active"}};
  std::unique_ptr<vqAddinMgr> manager(managerOf(3));
  vqAddinMangerDlg dialog(manager.get());
  dialog.move(40, 40);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTreeView* tree = dialog.treeView();
  QAbstractItemModel* model = dialog.model();
  ASSERT_EQ(model->rowCount(), 1);
  const QModelIndex group = model->index(0, 0);
  const QModelIndex firstAddin = model->index(0, 1, group);
  ASSERT_TRUE(tree->isExpanded(group)) << "the dialog opens with its groups expanded";
  auto addinShown = [&]() { return tree->visualRect(firstAddin).isValid(); };
  ASSERT_TRUE(addinShown());

  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.name);
    ASSERT_TRUE(click(tree, model->index(0, cell.column)));
    EXPECT_TRUE(waitFor([&]() { return !tree->isExpanded(group) && !addinShown(); }))
      << "a click in the group's cell of column " << cell.column << " left it unfolded";
    screen(QStringLiteral("folded-") + QLatin1String(cell.name));
    ASSERT_TRUE(click(tree, model->index(0, cell.column)));
    EXPECT_TRUE(waitFor([&]() { return tree->isExpanded(group) && addinShown(); }))
      << "a second click in column " << cell.column << " left it folded";
  }
  dialog.reject();
}

} // namespace
