// Command images: a definition's icon names found as given, beside its
// group's file or not at all (then the question image stands in, unless
// the name says there is none), and toolbar buttons of a group file that
// carry them.
#include "DocumentTestSupport.h"
#include "UIFileTestSupport.h"
#include "CJxMainWindowImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxSystemServicesImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionCollectionImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "JxUIResources.h"
#include <QApplication>
#include <QImage>
#include <QPainter>

using namespace UIFiles;

namespace {

// Checks icons pixel by pixel against the image files they should come from. The first test makes
// definitions directly and asks them for icons; the two toolbar tests instead load a group from
// XML, add it to the interface, put its toolbar in the current workspace and have the window
// create it, in that order, before reading the icons of its actions. They work on the one started
// application, so what they load is cleared again and a changed preference put back. The last test
// checks only how names map to image paths.
CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }

const QString kQuestion = QStringLiteral(":/images/icons/command/question.png");

// The image of the icon at the size of the image it should be.
QImage imageOf(const QIcon& icon, const QString& expected)
{
  const QImage want(expected);
  // A null result differs from an image that loaded, so an icon missing where one is expected
  // fails the comparison.
  if (icon.isNull() || want.isNull())
    return QImage();
  // QIcon scales a pixmap down when asked for a smaller size but not up, so asking for the
  // expected size lets an image of another size show as a difference. QImage equality also
  // compares pixel formats, hence the one format here and in image().
  return icon.pixmap(want.size()).toImage().convertToFormat(QImage::Format_ARGB32);
}
QImage image(const QString& path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); }

TEST(UIIcons, NamesAreFoundAsGivenBesideTheGroupOrStandInByTheQuestionImage)
{
  JxInitUIResources();
  // Two null images compare equal, so without this check the rows expecting the question image
  // would pass with the resource absent.
  ASSERT_FALSE(QImage(kQuestion).isNull()) << "the question image is a resource of the program";
  QTemporaryDir dir;
  // An image of the group's folder, named with "~".
  QImage beside(24, 24, QImage::Format_ARGB32);
  // Plain red at 24 by 24 here and plain blue at 16 by 16 below: one file taken for the other
  // shows in both size and colour.
  beside.fill(Qt::red);
  const QString besidePath = dir.filePath(QStringLiteral("beside.png"));
  ASSERT_TRUE(beside.save(besidePath));
  const QString absolutePath = dir.filePath(QStringLiteral("abs.png"));
  QImage absolute(16, 16, QImage::Format_ARGB32);
  absolute.fill(Qt::blue);
  ASSERT_TRUE(absolute.save(absolutePath));

  struct Case {
    const char* what;
    QString name;
    QString expected;  // empty: no icon
  };
  // Three outcomes are told apart: the named image, the question image for a name that finds
  // nothing, and a null icon for "No Icon" or an empty name. The quoted row expects the same blue
  // image as the bare path, so the quotes must not count as part of the name.
  const Case cases[] = {
    {"a resource of the program", QStringLiteral(":/images/icons/command/new.png"),
     QStringLiteral(":/images/icons/command/new.png")},
    {"an absolute path", absolutePath, absolutePath},
    {"in quotes", QLatin1Char('"') + absolutePath + QLatin1Char('"'), absolutePath},
    {"beside the group's file", QStringLiteral("~beside.png"), besidePath},
    {"found nowhere", QStringLiteral("nowhere/none.png"), kQuestion},
    {"a resource that is not there", QStringLiteral(":/images/icons/command/none.png"), kQuestion},
    {"no icon by name", QStringLiteral("No Icon"), QString()},
    {"no name", QString(), QString()},
  };
  std::unique_ptr<CJxUIGroupImpl> group = Load(dir, GroupFile(QString()));
  for (const Case& c : cases) {
    auto* definition = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"ID_X"), nullptr));
    // The definition joins the group before its icon is asked for, because "~beside.png" has
    // meaning only relative to the folder of a group's file.
    group->GetUIItemDefinitions()->Add(definition);
    definition->SetLargeIconInfo(CJxString(c.name), CJxString());
    const QIcon icon = definition->GetLargeIcon();
    // Nullness is tested on the icon itself, since imageOf also gives a null image when the
    // expected file cannot be read.
    if (c.expected.isEmpty())
      EXPECT_TRUE(icon.isNull()) << c.what;
    else
      EXPECT_EQ(imageOf(icon, c.expected), image(c.expected)) << c.what;
    // Without a small image the large one serves.
    EXPECT_EQ(definition->GetSmallIcon().isNull(), icon.isNull()) << c.what;
    // Taken out of the group before it is destroyed, so the group, which serves the following rows
    // too, keeps no pointer to it; the next row reuses the id ID_X.
    group->GetUIItemDefinitionsImpl()->Remove(definition);
    ui().DestroyItemDefinition(definition);
  }
}

TEST(UIIcons, ToolbarButtonsOfAGroupFileCarryTheirImages)
{
  auto* window = NewMainWindowAsAtFirstStart();
  window->SetInitialized(true);
  ui().LoadInterface();
  QTemporaryDir dir;
  // The inner toolbar elements are the buttons, each tied to its command by definition_ref. ID_NEW
  // names two images that exist, ID_LOST two that do not.
  QByteArray text = GroupFile(QStringLiteral(
    "<toolbars><toolbar UID=\"TTB_1\" name=\"Icons\" definition_ref=\"\" on_by_default=\"true\" movable=\"true\" "
    "orientation=\"4\" def_x_location=\"0\" def_y_location=\"0\" rows=\"1\" dock_row=\"0\" dock_column=\"0\">"
    "<toolbar UID=\"TTB_2\" name=\"New\" definition_ref=\"ID_NEW\"/>"
    "<toolbar UID=\"TTB_3\" name=\"Lost\" definition_ref=\"ID_LOST\"/></toolbar></toolbars>"
    "<definitions><definition id=\"ID_NEW\" name=\"New\" command=\"^C^C_NEW\" iconName=\":/images/icons/command/new.png\" "
    "smallIconName=\":/images/small_icons/command/new.png\"/>"
    "<definition id=\"ID_LOST\" name=\"Lost\" command=\"^C^C_NEW\" iconName=\"lost.png\" smallIconName=\"lost16.png\"/>"
    "</definitions>"));
  text.replace("name=\"G\"", "name=\"Icons\"");
  // The unique_ptr gives the group up because AddGroup takes the bare pointer; the test does not
  // delete it afterwards.
  CJxUIGroupImpl* group = Load(dir, text, QStringLiteral("icons.xml")).release();
  ASSERT_TRUE(ui().AddGroup(group));
  CJxUIToolbarItemImpl* item = group->GetToolbarsImpl()->GetItemImpl(0);
  // Done before CreateToolBars, so that the toolbar is in the workspace when the window's toolbars
  // are made.
  ui().GetCurrentWorkspace()->GetToolbars()->Add(item);
  ui().CreateToolBars(window);
  auto* toolbar = window->findChild<CJxToolBarImpl*>(item->GetObjectName().toQString());
  ASSERT_NE(toolbar, nullptr);
  const QList<QAction*> buttons = toolbar->actions();
  // Guards the indexing below; the buttons are expected in file order, New first and Lost second.
  ASSERT_EQ(buttons.size(), 2);
  // The large or the small image, as the display preferences choose.
  const QString large = QStringLiteral(":/images/icons/command/new.png");
  const QString small = QStringLiteral(":/images/small_icons/command/new.png");
  // This test leaves the preference as it finds it, so either image is right, each compared at its
  // own size.
  EXPECT_TRUE(imageOf(buttons[0]->icon(), large) == image(large) || imageOf(buttons[0]->icon(), small) == image(small));
  EXPECT_EQ(imageOf(buttons[1]->icon(), kQuestion), image(kQuestion)) << "an image found nowhere";
  EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("New"));
  ui().ClearInterface();
  delete window;
  QApplication::processEvents();
}

// A toolbar button shows the image the display preference asks for, and
// the other one when the command has only that: a large button of a
// command with only a small image shows the small image, loaded for it.
TEST(UIIcons, AToolbarButtonShowsTheOtherImageWhenItsCommandHasOnlyThat)
{
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  ASSERT_NE(profile, nullptr);
  CJxPreferencesDisplayImpl* display = profile->GetPreferences()->Display();
  // The preference belongs to the current profile and outlives this test, so the old value is kept
  // and put back after the loop.
  const bool wasLarge = display->GetUseLargeToolbarsButtons();
  const QString large = QStringLiteral(":/images/icons/command/new.png");
  const QString small = QStringLiteral(":/images/small_icons/command/new.png");
  struct Case {
    const char* what;
    bool largeButtons;
    QString iconName, smallIconName;
    QString shown;
  };
  // In the first row large buttons are asked for but iconName is empty, so the small image must
  // show. The second has both names, and there the preference decides.
  const Case cases[] = {
    {"large buttons, only a small image", true, QString(), small, small},
    {"large buttons, both images", true, large, small, large},
    {"small buttons, only a large image", false, large, QString(), large},
    {"small buttons, only a small image", false, QString(), small, small},
  };
  auto* window = NewMainWindowAsAtFirstStart();
  window->SetInitialized(true);
  int n = 0;
  for (const Case& c : cases) {
    // Set before the toolbar is created, so the button is built under this row's preference.
    display->SetUseLargeToolbarsButtons(c.largeButtons);
    ui().LoadInterface();
    QTemporaryDir dir;
    QByteArray text = GroupFile(
      QStringLiteral("<toolbars><toolbar UID=\"TTB_1\" name=\"Icons\" definition_ref=\"\" on_by_default=\"true\" "
                     "movable=\"true\" orientation=\"4\" def_x_location=\"0\" def_y_location=\"0\" rows=\"1\" "
                     "dock_row=\"0\" dock_column=\"0\"><toolbar UID=\"TTB_2\" name=\"New\" definition_ref=\"ID_NEW\"/>"
                     "</toolbar></toolbars><definitions><definition id=\"ID_NEW\" name=\"New\" command=\"^C^C_NEW\" "
                     "iconName=\"%1\" smallIconName=\"%2\"/></definitions>")
        .arg(c.iconName, c.smallIconName));
    // The counter goes up before use, so the four rows load groups named Icons1 to Icons4 and no
    // name comes twice.
    text.replace("name=\"G\"", QStringLiteral("name=\"Icons%1\"").arg(++n).toUtf8());
    CJxUIGroupImpl* group = Load(dir, text, QStringLiteral("icons.xml")).release();
    ASSERT_TRUE(ui().AddGroup(group)) << c.what;
    CJxUIToolbarItemImpl* item = group->GetToolbarsImpl()->GetItemImpl(0);
    ui().GetCurrentWorkspace()->GetToolbars()->Add(item);
    ui().CreateToolBars(window);
    auto* toolbar = window->findChild<CJxToolBarImpl*>(item->GetObjectName().toQString());
    ASSERT_NE(toolbar, nullptr) << c.what;
    ASSERT_EQ(toolbar->actions().size(), 1) << c.what;
    const QIcon icon = toolbar->actions().first()->icon();
    EXPECT_FALSE(icon.isNull()) << c.what << ": the button is no bare text";
    EXPECT_EQ(imageOf(icon, c.shown), image(c.shown)) << c.what;
    // Pairs with LoadInterface at the top of the loop; the window itself is kept for the next row.
    ui().ClearInterface();
  }
  display->SetUseLargeToolbarsButtons(wasLarge);
  delete window;
  QApplication::processEvents();
}

} // namespace

namespace {

// Image names of imported files mapped through the icon mapping resource to
// the program's images, each of which the program holds.
TEST(UIIcons, ResourceNamesMapToTheProgramsImages)
{
  // "RCDATA_16_" leads to the small image, "RCDATA_32_" or no size to the large one. The prefix
  // matches in either case but the rest does not: "rcdata_16_LINE" is mapped, "RCDATA_16_line" is
  // not. Names without a mapping come back unchanged.
  const struct {
    const char* name;
    const char* mapped;
  } cases[] = {
    {"RCDATA_16_LINE", ":/images/small_icons/draw/line.png"},
    {"RCDATA_32_LINE", ":/images/icons/draw/line.png"},
    {"RCDATA_LINE", ":/images/icons/draw/line.png"},
    {"rcdata_16_LINE", ":/images/small_icons/draw/line.png"},
    {"RCDATA_16_REVCLOUD", ":/images/small_icons/rev_cloud/freehand_cloud.png"},
    {"RCDATA_16_GROUP", ":/images/small_icons/command/question.png"},
    {"RCDATA_16_line", "RCDATA_16_line"},
    {"RCDATA_16_NOSUCH", "RCDATA_16_NOSUCH"},
    {"RCDATA_", "RCDATA_"},
    {"plain.png", "plain.png"},
  };
  for (const auto& c : cases) {
    const QString mapped = CJxUIItemDefinitionImpl::MapIconName(CJxString(QString::fromLatin1(c.name))).toQString();
    EXPECT_EQ(mapped, QLatin1String(c.mapped)) << c.name;
    // Only mapped names begin with a colon, so names returned unchanged are not tried as images.
    if (mapped.startsWith(QLatin1Char(':'))) {
      EXPECT_FALSE(QImage(mapped).isNull()) << c.name << ": the image is a resource of the program";
    }
  }
}

} // namespace
