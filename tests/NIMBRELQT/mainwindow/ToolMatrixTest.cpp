// The Tool Matrix over toolbars of the user-interface model: an entry's
// buttons in both views and its group menus, places in the palette with
// their renumbering (and a hand-edited index that no toolbar can reach),
// the views forced while the dock is tabbed, where a drop lands, the
// columns' fitting rule and the number of columns kept between sessions,
// taking a toolbar out by dragging its entry, and the palette's style.
#include "DocumentTestSupport.h"
#include "CJxMacStyleMatrixToolbar.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxMatrixToolbar.h"
#include "CJxMatrixToolbarWidget.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxToolMatrixColumn.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CKRTWrapper.h"
#include <CJxUtils.h>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace {

CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }
CJxProfileImpl* profile() { return services().GetJxProfileManagerImpl()->ProfileGetCurrent(); }

QList<QToolButton*> buttonsOf(QWidget* holder)
{
  QList<QToolButton*> buttons;
  for (int i = 0; holder->layout() && i < holder->layout()->count(); ++i)
    if (auto* button = qobject_cast<QToolButton*>(holder->layout()->itemAt(i)->widget()))
      buttons << button;
  return buttons;
}

// A main window over an empty interface with the group "Matrix": the tools
// A to D and the toolbars TB_0 ... TB_7, TB_0 holding A B | C.
class ToolMatrixTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    programDir = CJxUtils::applicationDirPath();
    SetApplicationDirPath(CJxString(empty.filePath(QStringLiteral("bin"))));
    CJxSystemFiles* files = profile()->GetSystemFiles();
    menuFile = files->GetMenuFile();
    workspacePath = files->GetWorkspacePath();
    files->SetMenuFile(CJxString(empty.filePath(QStringLiteral("UI/english/application.xml"))));
    files->SetWorkspacePath({CJxString(empty.filePath(QStringLiteral("Workspace")))});
    window = NewMainWindowAsAtFirstStart();
    window->SetInitialized(true);
    window->resize(1000, 700);
    window->show();
    ui().LoadInterface();
    group = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(L"Matrix"), CJxString()));
    ASSERT_TRUE(ui().AddGroup(group));
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) {
      auto* d = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"ID_") + name, nullptr));
      d->SetName(CJxString(name));
      d->SetCommand(CJxString(L"^C^C_REDRAW"));
      group->GetUIItemDefinitions()->Add(d);
    }
    for (int i = 0; i < 8; ++i) {
      auto* t = static_cast<CJxUIToolbarItemImpl*>(
        ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(QStringLiteral("TB_%1").arg(i))));
      t->SetName(CJxString(QStringLiteral("Bar %1").arg(i)));
      t->SetVisible(true);
      group->GetToolbars()->Add(t);
      bars.push_back(t);
    }
    button(bars[0], L"A");
    button(bars[0], L"B");
    button(bars[0], nullptr);
    button(bars[0], L"C");
    for (int i = 1; i < 8; ++i)
      button(bars[i], L"D");
    for (CJxUIToolbarItemImpl* t : bars)
      ui().CreateToolbar(group, t);
    matrix = window->GetMatrixToolbar();
    ASSERT_NE(matrix, nullptr);
    matrix->EnableLayout();
  }
  void TearDown() override
  {
    ui().ClearInterface();
    delete window;
    QApplication::processEvents();
    CJxSystemFiles* files = profile()->GetSystemFiles();
    files->SetMenuFile(menuFile);
    files->SetWorkspacePath(workspacePath);
    SetApplicationDirPath(programDir);
  }

  void button(CJxUIToolbarItemImpl* t, const wchar_t* name)
  {
    auto* item = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString()));
    item->SetName(CJxString(name ? name : L" "));
    if (!name)
      item->SetToSeparator();
    t->GetChildren()->Add(item);
    if (name)
      item->SetDefinition(group->GetUIItemDefinitions()->FindItem(CJxString(L"ID_") + name));
  }
  CJxToolBarImpl* widgetOf(CJxUIToolbarItemImpl* t) const
  {
    return window->findChild<CJxToolBarImpl*>(t->GetObjectName().toQString());
  }
  QDockWidget* dock() const { return qobject_cast<QDockWidget*>(matrix->parentWidget()); }
  void showPalette()
  {
    window->ShowMatrixToolbarWindow(true);
    QApplication::processEvents();
  }

  QTemporaryDir empty;
  CJxString programDir, menuFile;
  std::vector<CJxString> workspacePath;
  CJxMainWindowImpl* window = nullptr;
  CJxUIGroupImpl* group = nullptr;
  std::vector<CJxUIToolbarItemImpl*> bars;
  CJxMatrixToolbar* matrix = nullptr;
};

TEST_F(ToolMatrixTest, AnEntryShowsEveryButtonExpandedAndOneButtonPerGroupSmall)
{
  ASSERT_TRUE(matrix->InsertToolbar(bars[0], -1));
  CJxMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(CJxString(L"TB_0"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->objectName(), QStringLiteral("TB_0"));
  EXPECT_EQ(entry->findChild<QLabel*>(QStringLiteral("name"))->text(), QStringLiteral("Bar 0"));

  const QList<QToolButton*> all = buttonsOf(entry->getButtonWidget());
  ASSERT_EQ(all.size(), 3) << "A, B and C; the separator is no button";
  const QList<QToolButton*> groups = buttonsOf(entry->getGroupButtonWidget());
  ASSERT_EQ(groups.size(), 2) << "A B | C is two groups";
  ASSERT_NE(groups[0]->menu(), nullptr);
  QStringList inMenu;
  for (QAction* action : groups[0]->menu()->actions())
    inMenu << action->text();
  EXPECT_EQ(inMenu, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(groups[1]->menu(), nullptr) << "a group of one button has no menu";

  // Picking B from the group's menu makes it the group's face; a disabled
  // action leaves the face as it is.
  QAction* a = groups[0]->menu()->actions().at(0);
  QAction* b = groups[0]->menu()->actions().at(1);
  EXPECT_EQ(groups[0]->defaultAction(), a);
  emit groups[0]->menu()->triggered(b);
  EXPECT_EQ(groups[0]->defaultAction(), b);
  a->setEnabled(false);
  emit groups[0]->menu()->triggered(a);
  EXPECT_EQ(groups[0]->defaultAction(), b);
  a->setEnabled(true);

  // Collapsing records the state on the item; the small form hides the
  // header and shows the group buttons.
  entry->toggleToolbar();
  EXPECT_FALSE(bars[0]->IsExpanded());
  entry->setSmallView(true);
  EXPECT_TRUE(entry->findChild<QFrame*>(QStringLiteral("frame"))->isHidden());
  EXPECT_FALSE(entry->getGroupButtonWidget()->isHidden());
}

TEST_F(ToolMatrixTest, PlacesBeyondTheEndStayEmptyUntilRenumbered)
{
  ASSERT_TRUE(matrix->InsertToolbar(bars[1], -1));
  ASSERT_TRUE(matrix->InsertToolbar(bars[2], -1));
  ASSERT_TRUE(matrix->InsertToolbar(bars[3], 5));
  ASSERT_EQ(matrix->GetEntries().size(), 6);
  for (int i = 2; i <= 4; ++i)
    EXPECT_EQ(matrix->GetEntries()[i], nullptr) << "place " << i;
  EXPECT_EQ(matrix->GetIndexOf(CJxString(L"TB_3")), 5);
  EXPECT_EQ(bars[3]->GetMatrixToolbarIndex(), 5);
  // A place that is empty takes the next toolbar for that index.
  ASSERT_TRUE(matrix->InsertToolbar(bars[4], 3));
  EXPECT_EQ(matrix->GetIndexOf(CJxString(L"TB_4")), 3);

  matrix->UpdateToolbarsIndices();
  ASSERT_EQ(matrix->GetEntries().size(), 4);
  EXPECT_EQ(bars[1]->GetMatrixToolbarIndex(), 0);
  EXPECT_EQ(bars[2]->GetMatrixToolbarIndex(), 1);
  EXPECT_EQ(bars[4]->GetMatrixToolbarIndex(), 2);
  EXPECT_EQ(bars[3]->GetMatrixToolbarIndex(), 3);

  // An index no toolbar of the window could reach goes to the end instead
  // of opening a billion empty places.
  ASSERT_TRUE(matrix->InsertToolbar(bars[5], 1000000000));
  EXPECT_EQ(matrix->GetEntries().size(), 5);
  EXPECT_EQ(matrix->GetIndexOf(CJxString(L"TB_5")), 4);

  // A toolbar held already is refused; its widget stays hidden.
  EXPECT_FALSE(matrix->InsertToolbar(bars[1], 0));
  EXPECT_TRUE(widgetOf(bars[1])->isHidden());
  EXPECT_EQ(matrix->GetEntries().size(), 5);
}

// An index beyond every toolbar of the window (a profile kept from a
// larger interface) still opens empty places up to it; only an index no
// interface could reach goes to the end.
TEST_F(ToolMatrixTest, AnIndexBeyondEveryToolbarOpensEmptyPlacesUpToIt)
{
  ASSERT_TRUE(matrix->InsertToolbar(bars[1], -1));
  ASSERT_TRUE(matrix->InsertToolbar(bars[2], 40));
  ASSERT_EQ(matrix->GetEntries().size(), 41);
  for (int i = 1; i < 40; ++i)
    EXPECT_EQ(matrix->GetEntries()[i], nullptr) << "place " << i;
  EXPECT_EQ(matrix->GetIndexOf(CJxString(L"TB_2")), 40);
  EXPECT_EQ(bars[2]->GetMatrixToolbarIndex(), 40);
  ASSERT_TRUE(matrix->InsertToolbar(bars[3], 4096));
  EXPECT_EQ(matrix->GetIndexOf(CJxString(L"TB_3")), 4096) << "the farthest place kept";
  ASSERT_TRUE(matrix->InsertToolbar(bars[4], 4097));
  EXPECT_EQ(matrix->GetIndexOf(CJxString(L"TB_4")), 4097) << "appended at the end, which is that place";
  ASSERT_TRUE(matrix->InsertToolbar(bars[5], 1 << 20));
  EXPECT_EQ(matrix->GetIndexOf(CJxString(L"TB_5")), 4098) << "beyond every sane place: at the end";
}

// The Tool Matrix state of a toolbar is kept under its group's id and its
// uid: the first toolbar of another group, of the same uid, is not taken
// along; the uid alone (the form of earlier profiles) is read only for a
// toolbar that no other bears the uid of, and goes at the next save.
TEST_F(ToolMatrixTest, TheStateOfAToolbarIsKeptForItsOwnGroup)
{
  auto* other = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(L"Other"), CJxString()));
  ASSERT_TRUE(ui().AddGroup(other));
  auto* twin = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(L"TB_0")));
  twin->SetName(CJxString(L"Twin"));
  twin->SetVisible(true);
  other->GetToolbars()->Add(twin);
  ui().CreateToolbar(other, twin);
  ASSERT_NE(group->GetId(), other->GetId());

  CJxSettingsImpl* settings = profile()->GetSettingsImpl();
  ASSERT_NE(settings, nullptr);
  auto write = [&](const CJxString& key, int index) {
    settings->Write<int>(key, CJxString(L"index"), index);
    settings->Write<int>(key, CJxString(L"expanded"), 1);
    settings->Write<int>(key, CJxString(L"visible"), 1);
  };
  auto clear = [&]() {
    for (const wchar_t* uid : {L"TB_0", L"TB_1"}) {
      for (CJxUIGroupImpl* g : {group, other}) {
        const CJxString key = CJxUIToolbarItemImpl::MatrixSettingsGroup(g->GetId(), CJxString(uid));
        if (settings->HasGroup(key))
          settings->RemoveGroup(key);
      }
      const CJxString legacy = CJxUIToolbarItemImpl::LegacyMatrixSettingsGroup(CJxString(uid));
      if (settings->HasGroup(legacy))
        settings->RemoveGroup(legacy);
    }
  };
  struct Case {
    const char* what;
    bool ownKey;    // TB_0 of "Matrix" under its own key
    bool legacy0;   // "TB_0" alone, which both groups bear
    bool legacy1;   // "TB_1" alone, which only "Matrix" bears
    bool matrix0, twin0, matrix1;
  };
  const Case cases[] = {
    {"its own key", true, false, false, true, false, false},
    {"a uid two groups bear, alone", false, true, false, false, false, false},
    {"a uid one toolbar bears, alone", false, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    clear();
    if (c.ownKey)
      write(CJxUIToolbarItemImpl::MatrixSettingsGroup(group->GetId(), CJxString(L"TB_0")), 0);
    if (c.legacy0)
      write(CJxUIToolbarItemImpl::LegacyMatrixSettingsGroup(CJxString(L"TB_0")), 0);
    if (c.legacy1)
      write(CJxUIToolbarItemImpl::LegacyMatrixSettingsGroup(CJxString(L"TB_1")), 0);
    ui().LoadToolMatrixContent(settings);
    EXPECT_EQ(bars[0]->IsInMatrixToolbar(), c.matrix0) << c.what;
    EXPECT_EQ(twin->IsInMatrixToolbar(), c.twin0) << c.what;
    EXPECT_EQ(bars[1]->IsInMatrixToolbar(), c.matrix1) << c.what;
  }

  // Shown from its own key, the toolbar's entry stays when the twin, not in
  // the palette, is put in order: the twin stays shown beside it.
  clear();
  write(CJxUIToolbarItemImpl::MatrixSettingsGroup(group->GetId(), CJxString(L"TB_0")), 0);
  write(CJxUIToolbarItemImpl::LegacyMatrixSettingsGroup(CJxString(L"TB_1")), 1);
  ui().LoadToolMatrixContent(settings);
  ui().RestoreToolMatrix();
  CJxMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(CJxString(L"TB_0"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->toolbarItem(), bars[0]);
  EXPECT_TRUE(twin->IsVisible());
  EXPECT_FALSE(widgetOf(twin)->isHidden()) << "the twin is no entry of the palette";

  // Saved, each toolbar's state is under its own key; the uid alone is gone.
  ui().SaveToolMatrixContent(settings);
  EXPECT_TRUE(settings->HasGroup(CJxUIToolbarItemImpl::MatrixSettingsGroup(group->GetId(), CJxString(L"TB_0"))));
  EXPECT_TRUE(settings->HasGroup(CJxUIToolbarItemImpl::MatrixSettingsGroup(group->GetId(), CJxString(L"TB_1"))));
  EXPECT_FALSE(settings->HasGroup(CJxUIToolbarItemImpl::MatrixSettingsGroup(other->GetId(), CJxString(L"TB_0"))));
  EXPECT_FALSE(settings->HasGroup(CJxUIToolbarItemImpl::LegacyMatrixSettingsGroup(CJxString(L"TB_1"))));
  EXPECT_FALSE(settings->HasGroup(CJxUIToolbarItemImpl::LegacyMatrixSettingsGroup(CJxString(L"TB_0"))));
  clear();
}

TEST_F(ToolMatrixTest, ATakenOutToolbarShowsAgainAndLeavesTheProfile)
{
  ASSERT_TRUE(matrix->InsertToolbar(bars[1], -1));
  EXPECT_TRUE(bars[1]->IsInMatrixToolbar());
  EXPECT_TRUE(widgetOf(bars[1])->isHidden()) << "a toolbar in the palette is not shown beside it";
  CJxSettingsImpl* settings = profile()->GetSettingsImpl();
  const CJxString key(CJxUIToolbarItemImpl::MatrixSettingsGroup(group->GetId(), CJxString(L"TB_1")));
  ui().SaveToolMatrixContent(settings);
  EXPECT_TRUE(settings->HasGroup(key));

  matrix->RemoveToolbar(CJxString(L"TB_1"));
  EXPECT_FALSE(bars[1]->IsInMatrixToolbar());
  EXPECT_FALSE(matrix->HasToolbar(CJxString(L"TB_1")));
  EXPECT_FALSE(widgetOf(bars[1])->isHidden()) << "the item is visible, so its toolbar shows again";
  ui().SaveToolMatrixContent(settings);
  EXPECT_FALSE(settings->HasGroup(key));
  // Nothing happens for a name the palette does not hold.
  matrix->RemoveToolbar(CJxString(L"TB_NONE"));
  matrix->setToolbarVisible(CJxString(L"TB_NONE"), true);
  EXPECT_EQ(matrix->GetIndexOf(CJxString(L"TB_NONE")), -1);
}

TEST_F(ToolMatrixTest, TheSmallViewWaitsWhileTheDockIsTabbedAndComesBack)
{
  showPalette();
  ASSERT_TRUE(matrix->InsertToolbar(bars[1], -1));
  EXPECT_FALSE(matrix->isSmallView()) << "no stored preference: the expanded view";
  matrix->toggleSmallView();
  ASSERT_TRUE(matrix->isSmallView());
  EXPECT_EQ(matrix->GetColumns().size(), 1);

  matrix->onDockWidgetTabified(true);
  EXPECT_FALSE(matrix->isSmallView());
  EXPECT_TRUE(matrix->GetSwitchButton()->isHidden());
  matrix->onDockWidgetTabified(false);
  EXPECT_TRUE(matrix->isSmallView()) << "the view last chosen comes back";
  EXPECT_FALSE(matrix->GetSwitchButton()->isHidden());
  EXPECT_NE(matrix->GetMatrixTooBarWidget(CJxString(L"TB_1"))->parentWidget(), nullptr);

  // Asked for the small view while tabbed, the palette builds the expanded
  // one again, and that choice is what it comes back to.
  matrix->onDockWidgetTabified(true);
  matrix->toggleSmallView();
  EXPECT_FALSE(matrix->isSmallView()) << "the small view is refused while tabbed";
  EXPECT_TRUE(matrix->GetColumns().isEmpty());
  matrix->onDockWidgetTabified(false);
  EXPECT_FALSE(matrix->isSmallView());
}

TEST_F(ToolMatrixTest, ADropLandsBeforeOrAfterTheNearestHalf)
{
  showPalette();
  ASSERT_TRUE(matrix->InsertToolbar(bars[1], -1));
  ASSERT_TRUE(matrix->InsertToolbar(bars[2], -1));
  matrix->setToolbarVisible(CJxString(L"TB_1"), true);
  matrix->setToolbarVisible(CJxString(L"TB_2"), true);
  QApplication::processEvents();
  CJxMatrixToolbarWidget* first = matrix->GetEntries()[0];
  CJxMatrixToolbarWidget* second = matrix->GetEntries()[1];
  ASSERT_TRUE(first->isVisible() && second->isVisible());
  const int h1 = first->height() - 1, w1 = first->width() - 1;
  struct Case {
    QPoint local; // in the first entry
    CJxMatrixToolbarWidget* entry;
    bool before;
  };
  const QPoint upper(w1 / 2, h1 / 2 - (h1 + 1) / 4), lower(w1 / 2, h1 / 2 + (h1 + 1) / 4);
  const QPoint nextUpper =
    first->mapFromGlobal(second->mapToGlobal(QPoint(w1 / 2, (second->height() - 1) / 2 - second->height() / 4)));
  const Case cases[] = {
    {upper, first, true},
    {lower, first, false},
    {nextUpper, second, true},
    // Midway between the first entry's lower centre and the second's upper
    // one: the earlier entry wins, after it.
    {QPoint(w1 / 2, (lower.y() + nextUpper.y()) / 2), first, false},
  };
  for (const Case& c : cases) {
    CJxMatrixToolbarWidget* entry = nullptr;
    bool before = true;
    ASSERT_TRUE(matrix->lookup(first->mapToGlobal(c.local), entry, before)) << c.local.y();
    EXPECT_EQ(entry, c.entry) << c.local.y();
    EXPECT_EQ(before, c.before) << c.local.y();
  }
  // Away from the palette nothing is found.
  CJxMatrixToolbarWidget* entry = nullptr;
  bool before = false;
  EXPECT_FALSE(matrix->lookup(window->mapToGlobal(QPoint(900, 600)), entry, before));

  // The drop indicator goes where the drop would land; a drop puts the
  // floating toolbar there and renumbers.
  EXPECT_TRUE(matrix->showDropIndicator(first->mapToGlobal(lower)));
  EXPECT_TRUE(matrix->IsDropIndicatorShown());
  matrix->hideDropIndicator();
  EXPECT_FALSE(matrix->IsDropIndicatorShown());
  CJxToolBarImpl* floating = widgetOf(bars[3]);
  ASSERT_TRUE(matrix->dropToolbar(first->mapToGlobal(lower), floating));
  EXPECT_EQ(matrix->GetIndexOf(CJxString(L"TB_3")), 1);
  EXPECT_EQ(bars[3]->GetMatrixToolbarIndex(), 1);
  EXPECT_EQ(bars[2]->GetMatrixToolbarIndex(), 2);
  EXPECT_TRUE(bars[3]->IsVisibleInMatrixToolbar());
}

TEST_F(ToolMatrixTest, AnEntryFitsAColumnOnlyBelowTheRoomLeft)
{
  CJxToolMatrixColumn column(false);
  auto* entry = new CJxMatrixToolbarWidget(false, nullptr);
  entry->setToolbarItem(bars[1]);
  entry->setSmallView(true);
  const int width = CJxMatrixToolbar::getSmallMinWidth();
  const int needed = entry->heightForWidth(width);
  // used = spacing (0) + the entry + spacing (0); room = height - chevron
  // height - 10 - 2 * margin (0).
  const int chevron = column.GetChevron()->height();
  column.resize(width, needed + chevron + 10);
  EXPECT_FALSE(column.AbleToFitItem(entry, 0, width)) << "needed equal to the room does not fit";
  column.resize(width, needed + chevron + 11);
  EXPECT_TRUE(column.AbleToFitItem(entry, 0, width));
  column.Insert(entry, 0);
  EXPECT_EQ(column.GetCount(), 1);
  EXPECT_EQ(column.GetAt(0), entry);
  EXPECT_EQ(column.GetStartIndex(), bars[1]->GetMatrixToolbarIndex());
  column.Remove(entry);
  EXPECT_TRUE(column.IsEmpty());
  delete entry;
}

TEST_F(ToolMatrixTest, TheColumnsShownAtTheLastCloseComeBackWithTheNextDrawing)
{
  const QString path = empty.filePath(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  CJxDocument* document =
    services().GetJxDocumentManagerImpl()->OpenDocument(CJxString(path), nullptr, 0, OdString());
  ASSERT_NE(document, nullptr);
  QApplication::processEvents();
  showPalette();
  window->resize(1000, 260);
  QApplication::processEvents();
  if (!matrix->isSmallView())
    matrix->toggleSmallView();
  for (int i = 1; i < 8; ++i)
    ASSERT_TRUE(matrix->InsertToolbar(bars[i], -1));
  for (int i = 1; i < 8; ++i)
    matrix->setToolbarVisible(bars[i]->GetUID(), true);
  QApplication::processEvents();
  ASSERT_GE(matrix->GetColumns().size(), 2) << "seven toolbars do not fit one short column";
  // The chevron of the first column opens the second.
  matrix->GetColumns()[0]->OnChevronPressed();
  EXPECT_TRUE(matrix->GetColumns()[0]->IsChevronOpen());
  EXPECT_FALSE(matrix->GetColumns()[1]->isHidden());
  EXPECT_EQ(matrix->VisibleColumnCount(), 2);

  // The last drawing closing keeps the count; the palette's end writes it.
  matrix->DocumentToBeDestroyed(document);
  EXPECT_EQ(matrix->GetPreferredColumnCount(), 2);
  services().GetJxDocumentManagerImpl()->Destroy();
  ui().ClearInterface();
  delete window;
  window = nullptr;
  EXPECT_EQ(profile()->GetPreferences()->MatrixToolbar()->GetPreferredColumnCount(), 2u);
  EXPECT_FALSE(profile()->GetPreferences()->MatrixToolbar()->GetExtendedView());
  // The next palette starts in the small view with that count.
  CJxMatrixToolbar next(nullptr);
  EXPECT_TRUE(next.isSmallView());
  EXPECT_EQ(next.GetPreferredColumnCount(), 2);
  profile()->GetPreferences()->MatrixToolbar()->SetExtendedView(true);
  profile()->GetPreferences()->MatrixToolbar()->SetPreferredColumnCount(1);
}

TEST_F(ToolMatrixTest, DraggingAnEntryOutMakesItAnOrdinaryFloatingToolbar)
{
  showPalette();
  ASSERT_TRUE(matrix->InsertToolbar(bars[1], -1));
  matrix->setToolbarVisible(CJxString(L"TB_1"), true);
  QApplication::processEvents();
  CJxMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(CJxString(L"TB_1"));
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isVisible());
  QWidget* header = entry->findChild<QWidget*>(QStringLiteral("textFrame"));
  const QPoint start = header->rect().center();
  QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, start);
  // Within the drag distance nothing happens.
  QMouseEvent still(QEvent::MouseMove, entry->mapFromGlobal(header->mapToGlobal(start + QPoint(1, 0))),
                    header->mapToGlobal(start + QPoint(1, 0)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(entry, &still);
  EXPECT_TRUE(matrix->HasToolbar(CJxString(L"TB_1")));
  const QPoint far = header->mapToGlobal(start + QPoint(300, 120));
  QMouseEvent away(QEvent::MouseMove, entry->mapFromGlobal(far), far, Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(entry, &away);
  QApplication::processEvents();
  EXPECT_FALSE(matrix->HasToolbar(CJxString(L"TB_1")));
  EXPECT_FALSE(bars[1]->IsInMatrixToolbar());
  CJxToolBarImpl* toolbar = widgetOf(bars[1]);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_FALSE(toolbar->isHidden());
  EXPECT_TRUE(toolbar->isWindow());
  EXPECT_FALSE(toolbar->windowFlags() & Qt::X11BypassWindowManagerHint)
    << "the window manager moves and focuses it like any other";
  QTest::mouseRelease(toolbar, Qt::LeftButton);
}

TEST(ToolMatrixStyle, APressedIconIsDarkenedAndTheFrameDrawnInNinePieces)
{
  QImage red(1, 1, QImage::Format_ARGB32);
  red.setPixel(0, 0, qRgba(255, 0, 0, 200));
  const QColor dark = QColor::fromRgba(JxDarkenPressedIcon(red).pixel(0, 0));
  int h, s, v;
  dark.getHsv(&h, &s, &v);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 100);
  EXPECT_EQ(v, 127);
  EXPECT_EQ(dark.alpha(), 200);

  // The same picture as Qt's own nine-part drawing with stretched pieces.
  QImage source(8, 8, QImage::Format_ARGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      source.setPixel(x, y, qRgba(x * 30, y * 30, (x + y) * 15, 255));
  const QPixmap pixmap = QPixmap::fromImage(source);
  QImage ours(24, 24, QImage::Format_ARGB32), theirs(24, 24, QImage::Format_ARGB32);
  ours.fill(Qt::transparent);
  theirs.fill(Qt::transparent);
  {
    QPainter p(&ours);
    QStyleHelper_drawBorderPixmap(pixmap, &p, QRect(0, 0, 24, 24), 2, 2, 2, 2);
  }
  {
    QPainter p(&theirs);
    qDrawBorderPixmap(&p, QRect(0, 0, 24, 24), QMargins(2, 2, 2, 2), pixmap);
  }
  EXPECT_EQ(ours, theirs);
  // The 2-pixel corners are drawn unscaled.
  EXPECT_EQ(ours.pixel(0, 0), source.pixel(0, 0));
  EXPECT_EQ(ours.pixel(23, 23), source.pixel(7, 7));
}


// The host interface's placing of toolbars: added to the palette by name
// (any letter case), expanded and shrunk only in the expanded view; the
// small view shows no entry expanded, so setting the expansion then
// answers success and changes nothing.
TEST_F(ToolMatrixTest, TheHostInterfacePlacesToolbarsAndLeavesTheSmallViewAlone)
{
  showPalette();
  ASSERT_EQ(CJxMainWindowImpl::GetInstance(), window) << "the host interface reaches this window";
  CKRTWrapper host;
  ASSERT_EQ(host.krt_toolbarmatrixtoolbaraddW(L"bar 2", -1), 5100);
  ASSERT_TRUE(matrix->HasToolbar(CJxString(L"TB_2")));
  EXPECT_TRUE(bars[2]->IsInMatrixToolbar());
  int state = -2;
  ASSERT_EQ(host.krt_toolbarstategetW(L"TB_2", &state), 5100) << "found by uid too";
  EXPECT_EQ(state, 5);

  struct Step {
    bool small;
    int set;
    int expanded; // the expansion read back
  } steps[] = {{false, 0, 0}, {false, 1, 1}, {true, 0, 1}, {true, -3, 1}, {false, 0, 0}};
  for (const Step& s : steps) {
    if (matrix->isSmallView() != s.small)
      matrix->toggleSmallView();
    ASSERT_EQ(matrix->isSmallView(), s.small);
    EXPECT_EQ(host.krt_toolbarmatrixtoolbarstatesetW(L"Bar 2", s.set), 5100) << s.small << " " << s.set;
    int expanded = -2;
    EXPECT_EQ(host.krt_toolbarmatrixtoolbarstategetW(L"Bar 2", &expanded), 5100);
    EXPECT_EQ(expanded, s.expanded) << "small " << s.small << ", set " << s.set;
  }
  EXPECT_EQ(host.krt_toolbarmatrixtoolbarstatesetW(L"No such bar", 1), -5001);

  ASSERT_EQ(host.krt_toolbarmatrixtoolbarremoveW(L"BAR 2"), 5100);
  EXPECT_FALSE(matrix->HasToolbar(CJxString(L"TB_2")));
  EXPECT_FALSE(bars[2]->IsInMatrixToolbar());
  ASSERT_EQ(host.krt_toolbarstategetW(L"Bar 2", &state), 5100);
  EXPECT_EQ(state, -1) << "taken out of the palette, it is hidden";
}

} // namespace
