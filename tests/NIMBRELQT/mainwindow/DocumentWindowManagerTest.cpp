// Drawing windows in the main window's area: their default size, the
// cascade, the layout of view, scroll bars and tabs, the keys that switch
// and close drawings, and the close box of a drawing that is not active.
#include "ShellFixture.h"
#include "CJxDocumentWindow.h"
#include "CJxDocumentWindowManager.h"
#include "CJxWorkspaceImpl.h"
#include <CJxDatabaseHistory.h>
#include <CJxRefEditHistory.h>
#include <CJxView.h>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace {

class DrawingWindows : public ShellTest {};

TEST(DrawingWindowSize, FollowsTheArea)
{
  const struct {
    int w, h, wantW, wantH;
  } cases[] = {{1440, 900, 1170, 600}, {500, 2000, 137, 1333}, {900, 900, 630, 600}, {0, 0, 30, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CJxDocumentWindowManager::DefaultSize(c.w, c.h), QSize(c.wantW, c.wantH)) << c.w << "x" << c.h;
}

TEST(DrawingWindowTitle, IsShortenedToTheFullPathPreference)
{
  const QString path = QStringLiteral("/Users/ann/Documents/Projects/plan.dwg");
  EXPECT_EQ(CJxDocumentWindow::TitleFor(path, 0), QStringLiteral("plan.dwg[*]"));
  EXPECT_EQ(CJxDocumentWindow::TitleFor(path, 30), QStringLiteral("/Users/ann/.../plan.dwg[*]"));
  EXPECT_EQ(CJxDocumentWindow::TitleFor(path, 100), path + QStringLiteral("[*]"));
  EXPECT_EQ(CJxDocumentWindow::TitleFor(QStringLiteral("a/very-long-name-of-a-drawing.dwg"), 5),
            QStringLiteral("a/very-long-name-of-a-drawing.dwg[*]")) << "two parts are never shortened";
}

// The title of a read-only drawing ends "- Read Only" right after the name
// and its modified mark; during an in-place edit of a block it starts with
// the block's name and "-in-". The frame carries the drawing's full path.
TEST_F(DrawingWindows, TheTitleTellsReadOnlyAndTheReferenceEdited)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxDocumentWindow* w = d->GetJxDocumentWindow();
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  w->setCurrentFile(path, true);
  EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("plan.dxf[*]- Read Only"))) << w->windowTitle().toStdString();
  ASSERT_NE(w->parentWidget(), nullptr);
  EXPECT_EQ(w->parentWidget()->windowTitle(), QFileInfo(path).canonicalFilePath());
  auto* refedit = dynamic_cast<CJxRefEditHistory*>(
    d->GetJxDatabase()->GetDatabaseHistory()->Get(CJxString(L"REFEDIT")));
  ASSERT_NE(refedit, nullptr);
  refedit->SetREFEDITNAME(CJxString(L"DOOR"));
  w->setCurrentFile(path, false);
  EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("DOOR-in-"))) << w->windowTitle().toStdString();
  EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("plan.dxf[*]"))) << w->windowTitle().toStdString();
  refedit->SetREFEDITNAME(CJxString());
  w->setCurrentFile(path, false);
  EXPECT_FALSE(w->windowTitle().startsWith(QStringLiteral("DOOR"))) << w->windowTitle().toStdString();
}

// Once the last drawing has closed, the next one starts the cascade again at
// the area's corner.
TEST_F(DrawingWindows, TheCascadeStartsAgainAfterTheLastDrawingClosed)
{
  CJxDocumentWindowManager* manager = window->GetDocumentWindowManager();
  CJxDocumentImpl* one = openPlan(QStringLiteral("one.dxf"));
  CJxDocumentImpl* two = openPlan(QStringLiteral("two.dxf"));
  ASSERT_TRUE(one && two);
  EXPECT_EQ(manager->GetCascadePosition(), QPoint(60, 60)) << "two windows cascaded";
  documents().CloseDocument(two);
  QApplication::processEvents();
  EXPECT_EQ(manager->GetCascadePosition(), QPoint(60, 60)) << "a drawing is still open";
  documents().CloseDocument(one);
  QApplication::processEvents();
  ASSERT_EQ(documents().GetDocumentCount(), 0);
  EXPECT_EQ(manager->GetCascadePosition(), QPoint(0, 0));
  ASSERT_NE(openPlan(QStringLiteral("again.dxf")), nullptr);
  EXPECT_EQ(manager->GetCascadePosition(), QPoint(30, 30)) << "the next one starts at the corner";
}

TEST_F(DrawingWindows, OpenInTheAreaCascadedAndSwitchByControlTab)
{
  CJxDocumentImpl* one = openPlan(QStringLiteral("one.dxf"));
  CJxDocumentImpl* two = openPlan(QStringLiteral("two.dxf"));
  CJxDocumentImpl* three = openPlan(QStringLiteral("three.dxf"));
  ASSERT_TRUE(one && two && three);
  CJxWorkspaceImpl* area = window->GetWorkspaceImpl();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(window->centralWidget(), area);
  EXPECT_EQ(area->subWindowList().size(), 3);
  for (CJxDocumentImpl* d : {one, two, three})
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(d->GetDocumentWindow()->parentWidget())) << "a sub-window of the area";
  ASSERT_EQ(ACTIVE_DOCUMENT(), three);
  EXPECT_EQ(window->GetDocumentWindowManager()->GetDocNumberToActivate(true), (unsigned short)one->GetJxNumber());
  EXPECT_EQ(window->GetDocumentWindowManager()->GetDocNumberToActivate(false), (unsigned short)two->GetJxNumber());
  QWidget* view = three->GetOverallWindow();
  QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(ACTIVE_DOCUMENT(), one) << "one keystroke switches once";
  QTest::keyClick(one->GetOverallWindow(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(ACTIVE_DOCUMENT(), three);
  // The close box of a drawing that is not active activates it.
  two->GetDocumentWindow()->close();
  QApplication::processEvents();
  EXPECT_EQ(ACTIVE_DOCUMENT(), two);
  EXPECT_EQ(documents().GetDocumentCount(), 3);
  // Ctrl+F4 closes the active drawing.
  QTest::keyClick(two->GetOverallWindow(), Qt::Key_F4, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(documents().GetDocumentCount(), 2);
  EXPECT_EQ(area->subWindowList().size(), 2);
}

TEST_F(DrawingWindows, ViewScrollBarsAndTabsShareTheWindow)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxDocumentWindow* w = d->GetJxDocumentWindow();
  w->ShowScrollBars(true);
  w->resize(600, 400);
  w->ArrangeWindows();
  QTabBar* tabs = w->GetTabBar();
  ASSERT_EQ(tabs->count(), 2);
  const int c = tabs->tabRect(1).height();
  // Scroll bars shown only through their setter here: the layout follows
  // the preferences, which show none, so the view takes the width.
  EXPECT_EQ(w->GetOverallWindow()->geometry(), QRect(0, 0, 600, 400 - c));
  EXPECT_EQ(w->GetVerticalScroller()->geometry(), QRect(600 - c, 0, c, 400 - c));
  EXPECT_EQ(w->GetHorizontalScroller()->geometry(), QRect(400, 400 - c, 200 - c, c));
  EXPECT_EQ(tabs->geometry().topLeft(), QPoint(0, 400 - c));
}

TEST_F(DrawingWindows, TheScrollBarsPanTheViewAboutTheExtents)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxDocumentWindow* w = d->GetJxDocumentWindow();
  CJxView* v = d->GetActiveJxView();
  ASSERT_NE(v, nullptr);
  v->ZoomAtPixel(QPointF(v->GetWidth() / 2.0, v->GetHeight() / 2.0), 4);
  OdGeExtents3d extents;
  ASSERT_TRUE(v->viewExtents(extents));
  const double centreY = v->target().y + (extents.minPoint().y + extents.maxPoint().y) / 2;
  const double spanY = extents.maxPoint().y - extents.minPoint().y;
  QScrollBar* bar = w->GetVerticalScroller();
  bar->setValue(1000);
  const double expected = centreY - std::fabs((v->fieldHeight() - spanY) * 0.5);
  EXPECT_NEAR(v->target().y, expected, 1e-6) << "down moves the view down";
  bar->setValue(0);
  const OdGePoint3d atTheEnd = v->target();
  bar->setValue(300);
  EXPECT_EQ(bar->value(), 500) << "from the end it springs back without a pan";
  EXPECT_NEAR(v->target().distanceTo(atTheEnd), 0.0, 1e-9) << "neither the move nor the spring-back pans";
  bar->setValue(400);
  bar->setValue(500);
  EXPECT_NEAR(v->target().y, centreY, 1e-6) << "the middle centres the extents";
}

} // namespace
