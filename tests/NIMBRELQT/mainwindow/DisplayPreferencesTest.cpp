// The display preferences of the current profile acting on the running
// window: the command window's colours and font, the drawing windows' scroll
// bars and layout tabs, the status bar's layout buttons and the toolbars'
// icon size; and the output limit of open drawings.
#include "CJxApplication.h"
#include "DocumentTestSupport.h"
#include "CJxCommandWindow.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIImpl.h"
#include "CJxHostAppServicesImpl.h"
#include <OdEditor.h>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>


namespace {

// Changes display, system and plot preferences through their setters and reads the effect back
// from live widgets and drawings. The fixture loads the current profile's preferences, then makes
// a main window; a test opens drawings through the document manager, changes a preference and
// checks the command window, drawing windows, status bar or toolbars. The services hang on one
// application object, which must be started before a test runs. The preferences therefore outlive
// a test, and the fixture loads them again after it.
CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxDocumentManagerImpl& documents() { return *services().GetJxDocumentManagerImpl(); }

class DisplayPreferencesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    CJxProfileImpl* profile = services().GetJxProfileManagerImpl()->ProfileGetCurrent();
    ASSERT_NE(profile, nullptr);
    // The tests count on starting values, such as layout tabs shown, scroll bars hidden and
    // 20-pixel icons, so the preferences are loaded before the window is made.
    preferences = profile->GetPreferences();
    preferences->Load(nullptr);
    window = NewMainWindowAsAtFirstStart();
  }
  void TearDown() override
  {
    // The order matters: the drawings go while the main window still exists, then the window, and
    // the preferences are loaded last, when neither is left to take the change.
    documents().Destroy();
    delete window;
    preferences->Load(nullptr);
  }
  CJxDocumentImpl* newDrawing()
  {
    // The cast gives null when no document comes back or it is of another type, so a caller that
    // can't go on without one asserts it first.
    return dynamic_cast<CJxDocumentImpl*>(documents().NewDocument(CJxString(), 0, OdString(), CJxString()));
  }
  CJxPreferencesDisplayImpl* display() { return preferences->Display(); }

  // Taken from the profile and not owned here; the fixture only loads it.
  CJxPreferencesImpl* preferences = nullptr;
  // Owned by the fixture, which deletes it in TearDown.
  CJxMainWindowImpl* window = nullptr;
};

TEST_F(DisplayPreferencesTest, CommandWindowTakesColoursAndFont)
{
  CJxCommandWindow* commandWindow = window->GetCommandWindow();
  display()->SetTextWinTextColor(0x0000FF);        // red, in the lowest byte
  display()->SetTextWinBackgrndColor(0x402010);    // blue 0x40, green 0x20, red 0x10
  display()->SetTextFont(CJxString(L"DejaVu Sans Mono"));
  display()->SetTextFontSize(14);
  // The preference keeps red in the lowest byte while a style sheet writes red first, so the bytes
  // swap: 0x0000FF becomes #ff0000 and 0x402010 becomes #102040.
  const QString style = QStringLiteral("color: #ff0000; background-color: #102040;");
  // The command line is checked beside its window because it carries the sheet and font itself.
  for (QWidget* part : {static_cast<QWidget*>(commandWindow), static_cast<QWidget*>(commandWindow->GetCommandLine())}) {
    EXPECT_EQ(part->styleSheet(), style);
    EXPECT_EQ(part->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(part->font().pointSize(), 14);
    EXPECT_FALSE(part->font().bold() || part->font().italic() || part->font().underline() || part->font().strikeOut());
  }
  // The stored value again refreshes nothing; a font name in other letter
  // case is another name.
  commandWindow->setStyleSheet(QStringLiteral("color: green;"));
  // The green sheet is a marker: a refresh would overwrite it, so its survival shows that neither
  // setter acted on an equal value.
  display()->SetTextWinBackgrndColor(0x402010);
  display()->SetTextFont(CJxString(L"DejaVu Sans Mono"));
  EXPECT_EQ(commandWindow->styleSheet(), QStringLiteral("color: green;"));
  // Only the font name is set here, yet the colours come back too, since a refresh writes the
  // whole style.
  display()->SetTextFont(CJxString(L"dejavu sans mono"));
  EXPECT_EQ(commandWindow->styleSheet(), style);
  // Apply brings the window in line with the group whatever happened since.
  commandWindow->setStyleSheet(QString());
  // No preference has changed since the sheet was emptied, so only an unconditional refresh can
  // restore it.
  preferences->Apply();
  EXPECT_EQ(commandWindow->styleSheet(), style);
}

TEST_F(DisplayPreferencesTest, HiddenLayoutTabsMoveToTheStatusBar)
{
  // Two drawings, so that the setter is seen to reach both windows and not just the active one.
  CJxDocumentImpl* first = newDrawing();
  CJxDocumentImpl* second = newDrawing();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->GetJxDocumentWindow()->IsTabBarShown());
  EXPECT_EQ(first->GetJxDocumentWindow()->GetTabBar()->count(), 2) << "Model and one paper layout";
  display()->SetDisplayLayoutTabs(false);
  EXPECT_FALSE(first->GetJxDocumentWindow()->IsTabBarShown());
  EXPECT_FALSE(second->GetJxDocumentWindow()->IsTabBarShown());
  CJxStatusBarImpl* statusBar = window->GetStatusBarImpl();
  EXPECT_TRUE(statusBar->AreLayoutButtonsShown());
  // findChildren answers in child order, so the indexes below rely on Model standing before Sheet.
  const QList<QToolButton*> buttons = statusBar->GetLayoutButtons()->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons[0]->text(), QStringLiteral("Model"));
  EXPECT_EQ(buttons[1]->text(), QStringLiteral("Sheet"));
  EXPECT_EQ(buttons[1]->toolTip(), QStringLiteral("Layout1")) << "the sheet the Sheet button goes to";
  ASSERT_NE(buttons[1]->menu(), nullptr);
  ASSERT_EQ(buttons[1]->menu()->actions().size(), 1) << "the sheets, never the model";
  EXPECT_EQ(buttons[1]->menu()->actions()[0]->text(), QStringLiteral("Layout1"));
  // isHidden tells whether the button itself was hidden, so the check does not depend on the main
  // window being on the screen.
  EXPECT_TRUE(statusBar->GetModeButton(QStringLiteral("MODEL"))->isHidden());
  display()->SetDisplayLayoutTabs(true);
  EXPECT_TRUE(first->GetJxDocumentWindow()->IsTabBarShown());
  EXPECT_TRUE(second->GetJxDocumentWindow()->IsTabBarShown());
  EXPECT_FALSE(statusBar->AreLayoutButtonsShown());
  EXPECT_FALSE(statusBar->GetModeButton(QStringLiteral("MODEL"))->isHidden());
  // A drawing opened later follows the preference when its window is made.
  display()->SetDisplayLayoutTabs(false);
  EXPECT_FALSE(newDrawing()->GetJxDocumentWindow()->IsTabBarShown());
}

TEST_F(DisplayPreferencesTest, ScrollBarsFollowEveryCallOfTheSetter)
{
  CJxDocumentImpl* first = newDrawing();
  CJxDocumentImpl* second = newDrawing();
  EXPECT_FALSE(first->GetJxDocumentWindow()->AreScrollBarsShown());
  display()->SetDisplayScrollBars(true);
  EXPECT_TRUE(first->GetJxDocumentWindow()->AreScrollBarsShown());
  EXPECT_TRUE(second->GetJxDocumentWindow()->AreScrollBarsShown());
  // Puts one window out of step by hand while the stored value stays true. The next call changes
  // no value, so the bars return only because this setter, unlike those for colour and font, does
  // not skip an equal one.
  second->GetJxDocumentWindow()->ShowScrollBars(false);
  display()->SetDisplayScrollBars(true);
  EXPECT_TRUE(second->GetJxDocumentWindow()->AreScrollBarsShown()) << "the stored value is applied again";
}

TEST_F(DisplayPreferencesTest, ToolbarsTakeTheIconSizeWhenRefreshed)
{
  auto* toolbar = window->addToolBar(QStringLiteral("Draw"));
  CJxUIImpl* ui = services().GetJxUIImpl();
  EXPECT_EQ(ui->GetToolbarIconSize(), QSize(20, 20));
  display()->SetUseLargeToolbarsButtons(true);
  EXPECT_EQ(toolbar->iconSize(), QSize(24, 24));
  display()->SetLargeToolbarsIconSize(32);
  // The size is worked out from the preferences at the call, so it is 32 at once while the toolbar
  // still has the 24 of its last refresh.
  EXPECT_EQ(ui->GetToolbarIconSize(), QSize(32, 32));
  EXPECT_EQ(toolbar->iconSize(), QSize(24, 24)) << "a new size waits for the next refresh";
  display()->ApplyLargeToolbarsIconSize();
  EXPECT_EQ(toolbar->iconSize(), QSize(32, 32));
  // Turning large buttons off refreshes the toolbars by itself and goes back to 20; the stored 32
  // no longer counts.
  display()->SetUseLargeToolbarsButtons(false);
  EXPECT_EQ(toolbar->iconSize(), QSize(20, 20));
}

// The open drawings take the limit as set, kept within 25 to 4096 lines as
// a drawing made afterwards keeps it; the preference itself holds the value
// as set.
TEST_F(DisplayPreferencesTest, OutputLimitReachesOpenDrawingsWithinItsBounds)
{
  CJxDocumentImpl* first = newDrawing();
  CJxDocumentImpl* second = newDrawing();
  CJxPreferencesSystemImpl* system = preferences->System();
  system->SetOutputMaxLineCount(300);
  // The limit lands in Qt's maximum block count, where a block is one line of plain text and the
  // oldest go first when it is exceeded.
  EXPECT_EQ(first->GetOutputContent().maximumBlockCount(), 300);
  EXPECT_EQ(second->GetOutputContent().maximumBlockCount(), 300);
  system->SetOutputMaxLineCount(10);
  // The bounds are applied on the way to the drawing: the getter still answers 10 while the
  // drawings hold 25. In the same way 100000 ends as 4096.
  EXPECT_EQ(system->GetOutputMaxLineCount(), 10);
  EXPECT_EQ(first->GetOutputContent().maximumBlockCount(), 25);
  EXPECT_EQ(second->GetOutputContent().maximumBlockCount(), 25);
  EXPECT_EQ(newDrawing()->GetOutputContent().maximumBlockCount(), 25);
  system->SetOutputMaxLineCount(100000);
  EXPECT_EQ(first->GetOutputContent().maximumBlockCount(), 4096);
  EXPECT_EQ(newDrawing()->GetOutputContent().maximumBlockCount(), 4096);
}

TEST_F(DisplayPreferencesTest, PlotSettingsFollowTheCurrentLayout)
{
  CJxDocumentImpl* drawing = newDrawing();
  ASSERT_NE(drawing, nullptr);
  CJxPreferencesPlotSettings* model = preferences->ModelSpacePlotSettings();
  CJxPreferencesPlotSettings* paper = preferences->PaperSpacePlotSettings();
  // The pointers are compared, so PlotSettings must answer one of these two objects itself, chosen
  // by the current layout.
  EXPECT_EQ(preferences->PlotSettings(), model);
  // The layout is switched in the database and the preferences are not told, so the choice has to
  // follow the drawing.
  drawing->GetJxDatabase()->setCurrentLayout(OdString(L"Layout1"));
  EXPECT_EQ(preferences->PlotSettings(), paper);
  drawing->GetJxDatabase()->setCurrentLayout(OdString(L"Model"));
  EXPECT_EQ(preferences->PlotSettings(), model);
}

TEST_F(DisplayPreferencesTest, SavedDrawingsOfOpenDocumentsEnterTheRecentFiles)
{
  // The list belongs to the fixed profile, not the current one whose preferences the fixture
  // loads, so the test clears it before and after.
  CJxRecentFilesImpl* recent = services().GetJxProfileManagerImpl()->ProfileGetFixed()->GetRecentFilesImpl();
  ASSERT_NE(recent, nullptr);
  recent->Clear();
  QTemporaryDir folder;
  const QString saved = folder.filePath(QStringLiteral("saved.dxf"));
  // The temporary QFile creates an empty file and closes it at the end of the statement, so the
  // path exists when the event names it.
  QFile(saved).open(QIODevice::WriteOnly);
  CJxDocumentImpl* drawing = newDrawing();
  // Nothing is saved here: the event is fired by hand with the database of an open drawing, which
  // is what lets the path into the list.
  odedEditor()->fire_saveComplete(drawing->GetJxDatabase(), CJxString(saved).toOdString());
  ASSERT_EQ(recent->GetFileNames().size(), 1u);
  EXPECT_EQ(recent->GetFileNames().front(), CJxString(saved));
  // A drawing that belongs to no document (a copy being written, a
  // reference) is not the user's.
  const QString other = folder.filePath(QStringLiteral("other.dxf"));
  QFile(other).open(QIODevice::WriteOnly);
  // This database is made without a document, so the same event must leave the count at 1.
  OdDbDatabasePtr loose = services().GetHostAppServicesImpl()->createDatabase(true);
  odedEditor()->fire_saveComplete(loose.get(), CJxString(other).toOdString());
  EXPECT_EQ(recent->GetFileNames().size(), 1u);
  recent->Clear();
}

} // namespace
