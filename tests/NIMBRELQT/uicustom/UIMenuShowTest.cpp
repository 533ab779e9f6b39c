// A menu of a group file filled as it is shown in the main window's bar:
// entries of commands that need a drawing are off without one, the open
// drawings with the active one ticked, the recent files, the repeat entry,
// the keys beside the label, the disabled and ticked marks; a minimised
// drawing picked from the list is shown again as it was.
#include "DocumentTestSupport.h"
#include "UIFileTestSupport.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxMenuImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxRecentFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "QMenuIconCheckedStyle.h"
#include "JxSendCommand.h"
#include <CJxDatabase.h>
#include <CJxFileData.h>
#include <OdError.h>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

using namespace UIFiles;

namespace {

CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }

const QString kGroup = QStringLiteral(
  "<definitions><definition id=\"ID_NEW\" command=\"^C^C_NEW\"/><definition id=\"ID_LINE\" command=\"^C^C_LINE\"/>"
  "<definition id=\"ID_GREY\" command=\"^C^C_ARC\"/><definition id=\"ID_TICK\" command=\"'_ORTHO\"/>"
  "<definition id=\"ID_REPEAT\" command=\"\"/><definition id=\"menu_MOD\" command=\"\"/>"
  "<definition id=\"menu_MRU\" command=\"\"/></definitions>"
  "<menus><menu UID=\"MT\" name=\"&amp;Test\" type=\"1\">"
  "<menu UID=\"E1\" name=\"&amp;New\" definition_ref=\"ID_NEW\"/>"
  "<menu UID=\"E2\" name=\"&amp;Line\" definition_ref=\"ID_LINE\"/>"
  "<menu UID=\"E3\" name=\"~&amp;Grey\" definition_ref=\"ID_NEW\"/>"
  "<menu UID=\"E4\" name=\"!.&amp;Ticked\" definition_ref=\"ID_TICK\"/>"
  "<menu UID=\"E5\" name=\"Repeat\" definition_ref=\"ID_REPEAT\"/>"
  "<menu UID=\"E6\" name=\"Drawings\" definition_ref=\"menu_MOD\"/>"
  "<menu UID=\"E7\" name=\"Recent\" definition_ref=\"menu_MRU\"/>"
  "</menu></menus>"
  "<shortcut_keys><shortcut uid=\"K1\" definition_ref=\"ID_LINE\" name=\"line\" accelerator=\"Ctrl+Shift+L\"/></shortcut_keys>");

struct Entry {
  QString text;
  bool enabled, checked;
  bool operator==(const Entry& o) const { return text == o.text && enabled == o.enabled && checked == o.checked; }
};
std::ostream& operator<<(std::ostream& os, const Entry& e)
{
  return os << '"' << e.text.toStdString() << '"' << (e.enabled ? " on" : " off") << (e.checked ? " ticked" : "");
}

class UIMenuShow : public ::testing::Test {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->SetInitialized(true);
    ui().LoadInterface();
    QByteArray text = GroupFile(kGroup);
    text.replace("name=\"G\"", "name=\"Shown\"");
    group = Load(dir, text, QStringLiteral("shown.xml")).release();
    ASSERT_TRUE(ui().AddGroup(group));
    ui().GetCurrentWorkspace()->GetMenus()->Add(group->GetMenusImpl()->GetItem(0));
    ui().UpdateMenu();
  }
  void TearDown() override
  {
    services().GetJxDocumentManagerImpl()->Destroy();
    ui().ClearInterface();
    delete window;
    QApplication::processEvents();
  }
  // The entries of the test menu as it shows now, in a menu of the bar.
  std::vector<Entry> Shown()
  {
    CJxMenuImpl menu(static_cast<CJxUIMenuItemImpl*>(group->GetMenusImpl()->GetItem(0)), window->menuBar(), false);
    menu.OnShow();
    std::vector<Entry> entries;
    for (QAction* action : menu.actions())
      entries.push_back({action->isSeparator() ? QStringLiteral("|") : action->text(), action->isEnabled(),
                         action->isChecked()});
    return entries;
  }
  static QString FileOf(CJxDocument* document)
  {
    return document->GetJxDatabase()->GetFileData()->GetFileName().toQString();
  }

  CJxMainWindowImpl* window = nullptr;
  CJxUIGroupImpl* group = nullptr;
  QTemporaryDir dir;
};

TEST_F(UIMenuShow, EntriesFollowTheDrawingsTheHistoryAndTheKeys)
{
  CJxRecentFilesImpl* recent =
    services().GetJxProfileManagerImpl()->ProfileGetFixed()->GetRecentFilesImpl();
  ASSERT_NE(recent, nullptr);
  recent->Clear();
  const QString older = dir.filePath(QStringLiteral("older.dxf")), newer = dir.filePath(QStringLiteral("newer.dxf"));
  Write(older, QByteArray("0\nEOF\n"));
  Write(newer, QByteArray("0\nEOF\n"));
  recent->Add(CJxString(older));
  recent->Add(CJxString(newer));

  // Without a drawing: the commands that need one are off, no keys show
  // (they are the drawings'), no drawing is listed.
  const std::vector<Entry> without = {
    {QStringLiteral("&New"), true, false},
    {QStringLiteral("&Line"), false, false},
    {QStringLiteral("&Grey"), false, false},
    {QStringLiteral("&Ticked"), false, true},
    {QStringLiteral("_HELP"), true, false},
    {QStringLiteral("|"), true, false},
    {QStringLiteral("|"), true, false},
    {QStringLiteral("|"), true, false},
    {QStringLiteral("&1 ") + QDir::toNativeSeparators(newer), true, false},
    {QStringLiteral("&2 ") + QDir::toNativeSeparators(older), true, false},
    {QStringLiteral("|"), true, false},
  };
  EXPECT_EQ(Shown(), without);

  // Two drawings, the second active, a line drawn in it and a pick after it.
  CJxDocument* first = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  CJxDocument* second = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_TRUE(first && second);
  ASSERT_EQ(services().GetJxDocumentManagerImpl()->GetActiveDocument(), second);
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [second]() { JxSendCommand(true, second, nullptr, -5002, -5002, 5000); });
  safety.start(5000);
  JxSendCommand(false, second, nullptr, 1000, L"_LINE 0,0 1,1 ;", 5000);
  // A pick on empty space and the window it opens are no command to repeat.
  JxSendCommand(false, second, nullptr, 1000, L"._MAINSELECT 50,50 60,60 ", 5000);
  const std::vector<Entry> with = {
    {QStringLiteral("&New"), true, false},
    {QStringLiteral("&Line\tCtrl+Shift+L"), true, false},
    {QStringLiteral("&Grey"), false, false},
    {QStringLiteral("&Ticked"), true, true},
    {QStringLiteral("Repeat LINE"), true, false},
    {QStringLiteral("|"), true, false},
    {QStringLiteral("&1 ") + FileOf(first), true, false},
    {QStringLiteral("&2 ") + FileOf(second), true, true},
    {QStringLiteral("|"), true, false},
    {QStringLiteral("|"), true, false},
    {QStringLiteral("&1 ") + QDir::toNativeSeparators(newer), true, false},
    {QStringLiteral("&2 ") + QDir::toNativeSeparators(older), true, false},
    {QStringLiteral("|"), true, false},
  };
  EXPECT_EQ(Shown(), with);
  recent->Clear();
}

// The drawing's sub-window in the drawing area.
QMdiSubWindow* subWindowOf(CJxDocument* document)
{
  for (QWidget* w = document->GetDocumentWindow(); w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
      return sub;
  return nullptr;
}

TEST_F(UIMenuShow, AMinimisedDrawingPickedFromTheListIsShownAgainAsItWas)
{
  window->resize(1000, 700);
  window->show();
  CJxDocument* first = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  CJxDocument* second = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_TRUE(first && second);
  QApplication::processEvents();
  ASSERT_TRUE(subWindowOf(first) && subWindowOf(second)) << "drawings in the drawing area";
  // The entry of a drawing in the list of open drawings, as shown now.
  auto pick = [&](CJxDocument* document) {
    CJxMenuImpl menu(static_cast<CJxUIMenuItemImpl*>(group->GetMenusImpl()->GetItem(0)), window->menuBar(), false);
    menu.OnShow();
    QAction* entry = nullptr;
    for (QAction* action : menu.actions())
      if (action->text().endsWith(FileOf(document)) && action->text().startsWith(QLatin1Char('&')))
        entry = action;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QApplication::processEvents();
  };

  // A drawing minimised from its normal state (a drawing's window is not
  // minimised while the active one is shown maximised; minimised, it is
  // the active one).
  for (QMdiSubWindow* sub : {subWindowOf(first), subWindowOf(second)})
    sub->showNormal();
  QApplication::processEvents();
  CJxDocument* other = services().GetJxDocumentManagerImpl()->GetActiveDocument() == first ? second : first;
  QMdiSubWindow* otherWindow = subWindowOf(other);
  otherWindow->showMinimized();
  QApplication::processEvents();
  ASSERT_TRUE(otherWindow->isMinimized());
  pick(other);
  EXPECT_FALSE(otherWindow->isMinimized()) << "the drawing picked is shown again";
  EXPECT_FALSE(otherWindow->isMaximized());
  EXPECT_EQ(services().GetJxDocumentManagerImpl()->GetActiveDocument(), other);

  // Minimised from its maximised state.
  otherWindow->showMaximized();
  QApplication::processEvents();
  otherWindow->showMinimized();
  QApplication::processEvents();
  ASSERT_TRUE(otherWindow->isMinimized());
  pick(other);
  EXPECT_FALSE(otherWindow->isMinimized());
  EXPECT_TRUE(otherWindow->isMaximized()) << "as it was before";
}

} // namespace

namespace {

// Switched through WSCURRENT, the bar of a drawing shows the new
// workspace's menus; an unknown name is refused and leaves the bar as it is.
TEST_F(UIMenuShow, WSCURRENTSwitchesTheMenusOfTheBar)
{
  ASSERT_NE(services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString()), nullptr);
  QApplication::processEvents();
  auto bar = [this]() {
    QStringList titles;
    for (QAction* action : window->menuBar()->actions())
      titles << action->text();
    return titles;
  };
  CJxUIWorkspace* first = ui().GetCurrentWorkspace();
  ASSERT_TRUE(bar().contains(QStringLiteral("&Test")));
  auto* plain = new CJxUIWorkspaceImpl(CJxString(L"Plain"), CJxString());
  ASSERT_TRUE(ui().AddWorkspace(plain));
  CJxHostAppServicesImpl* host = services().GetHostAppServicesImpl();
  host->setWSCURRENT(L"plain");
  QApplication::processEvents();
  EXPECT_EQ(ui().GetCurrentWorkspace(), plain);
  EXPECT_FALSE(bar().contains(QStringLiteral("&Test")));
  bool refused = false;
  try {
    host->setWSCURRENT(L"Nowhere");
  } catch (const OdError&) {
    refused = true;
  }
  QApplication::processEvents();
  EXPECT_TRUE(refused);
  EXPECT_EQ(ui().GetCurrentWorkspace(), plain);
  host->setWSCURRENT(first->GetName().toOdString());
  QApplication::processEvents();
  EXPECT_TRUE(bar().contains(QStringLiteral("&Test")));
}

} // namespace

namespace {

// The recent input of the active drawing as a sub-menu: back from where Up
// and Down stand, each value once, of at most ten looked at; the look leaves
// Up and Down where they stood.
TEST_F(UIMenuShow, RecentInputListsTheHistoryAndLeavesItsPosition)
{
  QMenu menu;
  CJxUIMenuItemImpl::AddRecentInput(QStringLiteral("Recent Input"), &menu);
  EXPECT_TRUE(menu.actions().isEmpty()) << "no drawing";
  auto* document = dynamic_cast<CJxDocumentImpl*>(
    services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString()));
  ASSERT_NE(document, nullptr);
  CJxUIMenuItemImpl::AddRecentInput(QStringLiteral("Recent Input"), &menu);
  EXPECT_TRUE(menu.actions().isEmpty()) << "an empty history gives no sub-menu";

  struct Case {
    const char* what;
    std::vector<const char*> typed;  // oldest first
    QStringList shown;
  };
  const Case cases[] = {
    {"one value typed eleven times, with others between", {"A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A"},
     {"A", "B"}},
    {"newest first", {"ONE", "TWO", "THREE"}, {"THREE", "TWO", "ONE"}},
    {"at most ten looked at", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
     {"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}},
    {"ten looked at, fewer shown", {"X", "Y", "X", "Y", "X", "Y", "X", "Y", "X", "Y", "Z"}, {"Z", "Y", "X"}},
  };
  for (const Case& c : cases) {
    CJxCommandsHistoryImpl::ParamHistory& history = document->GetWalkedHistory();
    history.Clear();
    for (const char* value : c.typed)
      history.Add(OdResBuf::newRb(5005, OdString(QString::fromLatin1(value).toStdWString().c_str())));
    history.ResetCursor();
    QMenu shown;
    CJxUIMenuItemImpl::AddRecentInput(QStringLiteral("Recent Input"), &shown);
    ASSERT_EQ(shown.actions().size(), 1) << c.what;
    QMenu* sub = shown.actions()[0]->menu();
    ASSERT_NE(sub, nullptr) << c.what;
    EXPECT_EQ(sub->title(), QStringLiteral("Recent Input"));
    QStringList texts;
    for (QAction* action : sub->actions())
      texts << action->text();
    EXPECT_EQ(texts, c.shown) << c.what;
    EXPECT_EQ(document->GetWalkedHistory().GetCursor(), c.typed.size()) << c.what << ": Up and Down stay where they were";
  }
  // Looked at while Up had gone back two values: from there, and Up stays.
  CJxCommandsHistoryImpl::ParamHistory& history = document->GetWalkedHistory();
  history.Clear();
  for (int i = 1; i <= 12; ++i)
    history.Add(OdResBuf::newRb(5005, OdString(QString::number(i).toStdWString().c_str())));
  history.SetCursor(history.Size() - 2);
  QMenu shown;
  CJxUIMenuItemImpl::AddRecentInput(QStringLiteral("Recent Input"), &shown);
  ASSERT_EQ(shown.actions().size(), 1);
  EXPECT_EQ(shown.actions()[0]->menu()->actions().value(0)->text(), QStringLiteral("10"));
  EXPECT_EQ(history.GetCursor(), history.Size() - 2);
  history.Clear();
}

} // namespace

namespace {

// What a menu shows of the entries an application menu would take, and how
// it marks a ticked entry with an image, by the kind of menu.
TEST_F(UIMenuShow, ApplicationMenuEntriesAndTickedImagesByTheKindOfMenu)
{
  QTemporaryDir files;
  QByteArray text = GroupFile(QStringLiteral(
    "<definitions><definition id=\"ID_QUIT\" command=\"^C^C_QUIT\"/><definition id=\"ID_ABOUT\" command=\"^C^C_ABOUT\"/>"
    "<definition id=\"id_preference\" command=\"^C^C_OPTIONS\"/>"
    "<definition id=\"ID_NEW\" command=\"^C^C_NEW\" iconName=\":/images/icons/command/new.png\" "
    "smallIconName=\":/images/small_icons/command/new.png\"/></definitions>"
    "<menus><menu UID=\"MK\" name=\"Kinds\" type=\"1\"><menu UID=\"Q\" name=\"Quit\" definition_ref=\"ID_QUIT\"/>"
    "<menu UID=\"A\" name=\"About\" definition_ref=\"ID_ABOUT\"/><menu UID=\"P\" name=\"Options\" definition_ref=\"id_preference\"/>"
    "<menu UID=\"N\" name=\"!.New\" definition_ref=\"ID_NEW\"/></menu>"
    "<menu UID=\"MS\" name=\"Subs\" type=\"1\"><menu UID=\"S\" name=\"~Sub\"><menu UID=\"SN\" name=\"New\" "
    "definition_ref=\"ID_NEW\"/></menu></menu></menus>"
    "<context_menus><menu UID=\"CK\" name=\"Default\" type=\"2\"><menu UID=\"CQ\" name=\"Quit\" definition_ref=\"ID_QUIT\"/>"
    "<menu UID=\"CP\" name=\"Options\" definition_ref=\"id_preference\"/></menu></context_menus>"));
  text.replace("name=\"G\"", "name=\"Kinds\"");
  std::unique_ptr<CJxUIGroupImpl> kinds = Load(files, text, QStringLiteral("kinds.xml"));
  auto shown = [&](CJxUIMenuItemImpl* item, QStringList& texts) {
    auto* menu = new CJxMenuImpl(item, window, false);
    menu->OnShow();
    for (QAction* action : menu->actions())
      texts << action->text();
    return menu;
  };
  QStringList main, context;
  CJxMenuImpl* bar = shown(static_cast<CJxUIMenuItemImpl*>(kinds->GetMenusImpl()->GetItem(0)), main);
  std::unique_ptr<CJxMenuImpl> popup(shown(static_cast<CJxUIMenuItemImpl*>(kinds->GetContextMenusImpl()->GetItem(0)), context));
  // No application menu here takes quit, about and the preferences: they
  // are the menus' own entries.
  EXPECT_EQ(main, (QStringList{QStringLiteral("Quit"), QStringLiteral("About"), QStringLiteral("Options"),
                               QStringLiteral("New")}));
  EXPECT_EQ(context, (QStringList{QStringLiteral("Quit"), QStringLiteral("Options")}))
    << "the default context menu offers the preferences";

  // The ticked entry with an image: the image in a frame, the menu's style
  // making room for it.
  QAction* ticked = bar->actions().value(3);
  ASSERT_NE(ticked, nullptr);
  EXPECT_FALSE(ticked->isCheckable()) << "the frame shows the tick";
  const QSize framed = ticked->icon().availableSizes().value(0);
  auto* style = bar->findChild<QMenuIconCheckedStyle*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->GetIconSize(), framed);
  EXPECT_EQ(bar->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, bar), framed.width())
    << "under the window's style sheet too";
  // Shown again, the menu keeps one such style.
  bar->OnShow();
  bar->OnShow();
  EXPECT_EQ(bar->findChildren<QMenuIconCheckedStyle*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

  // A sub-menu marked off stays open without a drawing while an entry of it
  // needs none; with a drawing the mark holds.
  QStringList subs;
  std::unique_ptr<CJxMenuImpl> holder(shown(static_cast<CJxUIMenuItemImpl*>(kinds->GetMenusImpl()->GetItem(1)), subs));
  EXPECT_EQ(subs, QStringList{QStringLiteral("Sub")});
  EXPECT_TRUE(holder->actions().value(0)->isEnabled()) << "no drawing";
  ASSERT_NE(services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString()), nullptr);
  holder->OnShow();
  EXPECT_FALSE(holder->actions().value(0)->isEnabled()) << "a drawing open";
  const QSize image = QImage(QStringLiteral(":/images/small_icons/command/new.png")).size();
  const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
  EXPECT_EQ(framed, image.boundedTo(QSize(side, side)) + QSize(6, 6)) << "three pixels of frame on each side";
  delete bar;
}

} // namespace
