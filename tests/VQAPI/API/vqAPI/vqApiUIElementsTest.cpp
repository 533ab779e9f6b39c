// The module's own entries join the host's Tools and Help menus each time
// they are about to show: after their anchors, or at the end (Tools) and
// the top (Help) without them, never twice; other menus are left alone.
#include "VqApiStartedApplication.h"
#include <CJxSystemServicesImpl.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <CJxUIMenuItem.h>
#include <CJxUIMenuItemCollection.h>
#include <CJxUIModelHook.h>

CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

using Env = VqApiStartedApplication;

class ApiMenus : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    ui = Env::app->GetJxSystemServicesImpl()->GetJxUI();
    if (!ui || !dynamic_cast<CJxUIModelHook*>(ui))
      GTEST_SKIP() << "no UI manager in this application";
  }
  void TearDown() override
  {
    for (CJxUIMenuItem* menu : menus) {
      // Our own entries stay the module's: only the test's are destroyed.
      CJxUIMenuItemCollection* children = menu->GetChildren();
      while (children->GetCount() > 0)
        children->Remove(children->GetItem(0));
      ui->DestroyRuntimeMenuItem(menu);
    }
    for (CJxUIMenuItem* item : entries) {
      CJxUIItemDefinition* definition = item->GetDefinition();
      item->SetDefinition(nullptr);
      ui->DestroyRuntimeMenuItem(item);
      if (definition)
        ui->DestroyRuntimeItemDefinition(definition);
    }
  }
  // A menu of the UID holding entries whose definitions have these ids.
  CJxUIMenuItem* menu(const wchar_t* uid, QStringList const& ids)
  {
    CJxUIMenuItem* made = ui->CreateRuntimeMenuItem(CJxUI::kMainMenu, CJxString(), CJxString(), CJxString(uid));
    made->SetUID(CJxString(uid));
    for (QString const& id : ids) {
      CJxUIItemDefinition* definition = ui->CreateRuntimeItemDefinition(CJxString(id), nullptr);
      CJxUIMenuItem* item = ui->CreateRuntimeMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
      item->SetName(CJxString(id));
      item->SetDefinition(definition);
      made->GetChildren()->Add(item);
      entries << item;
    }
    menus << made;
    return made;
  }
  void show(CJxUIMenuItem* item) { dynamic_cast<CJxUIModelHook*>(ui)->Fire_OnSubMenuAboutToShow(item); }
  static QStringList names(CJxUIMenuItem* item)
  {
    QStringList shown;
    CJxUIMenuItemCollection* children = item->GetChildren();
    for (unsigned int i = 0; i < children->GetCount(); ++i) {
      CJxUIMenuItem* child = children->GetItem(i);
      const QString name = child->GetName().toQString();
      shown << (name.isEmpty() && !child->GetDefinition() ? QStringLiteral("--") : name);
    }
    return shown;
  }

  CJxUI* ui = nullptr;
  QList<CJxUIMenuItem*> menus;
  QList<CJxUIMenuItem*> entries;
};

TEST_F(ApiMenus, JoinTheirMenusOnceAfterTheAnchorOrAtTheEnds)
{
  struct Case {
    const wchar_t* uid;
    QStringList ids;
    QStringList expected;
  } cases[] = {
    {L"ID_MnTools",
     {QStringLiteral("ID_A"), QStringLiteral("ID_LOADSHAPESCRIPT"), QStringLiteral("ID_B")},
     {QStringLiteral("ID_A"), QStringLiteral("ID_LOADSHAPESCRIPT"), QStringLiteral("--"), QStringLiteral("Add-Ins..."),
      QStringLiteral("Load application..."), QStringLiteral("Macro"), QStringLiteral("ID_B")}},
    {L"ID_MnTools",
     {QStringLiteral("ID_A"), QStringLiteral("ID_B")},
     {QStringLiteral("ID_A"), QStringLiteral("ID_B"), QStringLiteral("--"), QStringLiteral("Add-Ins..."),
      QStringLiteral("Load application..."), QStringLiteral("Macro")}},
    {L"ID_MnHelp",
     {QStringLiteral("ID_A"), QStringLiteral("ID_HELP"), QStringLiteral("ID_B")},
     {QStringLiteral("ID_A"), QStringLiteral("ID_HELP"), QStringLiteral("API && LISP Help..."),
      QStringLiteral("Vellmark Premium Help..."), QStringLiteral("ID_B")}},
    {L"ID_MnHelp",
     {QStringLiteral("ID_A")},
     {QStringLiteral("API && LISP Help..."), QStringLiteral("Vellmark Premium Help..."), QStringLiteral("ID_A")}},
    {L"ID_MnEdit", {QStringLiteral("ID_LOADSHAPESCRIPT")}, {QStringLiteral("ID_LOADSHAPESCRIPT")}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(QString::fromWCharArray(c.uid).toStdString() + " " + c.ids.join(QLatin1Char(' ')).toStdString());
    CJxUIMenuItem* item = menu(c.uid, c.ids);
    show(item);
    show(item);
    EXPECT_EQ(names(item), c.expected);
    // The commands behind the entries.
    CJxUIMenuItemCollection* children = item->GetChildren();
    for (unsigned int i = 0; i < children->GetCount(); ++i) {
      CJxUIMenuItem* child = children->GetItem(i);
      const QString name = child->GetName().toQString();
      const QString command = child->GetDefinition() ? child->GetDefinition()->GetCommand().toQString() : QString();
      if (name == QLatin1String("Add-Ins..."))
        EXPECT_EQ(command, QStringLiteral("_ADDINS"));
      if (name == QLatin1String("API && LISP Help..."))
        EXPECT_EQ(command.trimmed(), QStringLiteral("'_APIHELP"));
      if (name == QLatin1String("Macro")) {
        EXPECT_EQ(names(child), (QStringList{QStringLiteral("Record"), QStringLiteral("Stop")}));
        EXPECT_EQ(child->GetChildren()->GetItem(0)->GetDefinition()->GetCommand().toQString(),
                  QStringLiteral("_RECORDMACRO"));
      }
    }
    // Leave the module's entries for the next menu.
    while (children->GetCount() > 0)
      children->Remove(children->GetItem(0));
  }
}

// The macro toolbar: a run-time group "Macro" holding the toolbar "Macro"
// with its Record and Stop buttons.
TEST_F(ApiMenus, TheMacroToolbarHoldsRecordAndStop)
{
  CJxUIGroup* group = ui->GetGroup(CJxString(L"Macro"));
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->IsRuntimeGroup());
  CJxUIToolbarItemCollection* toolbars = group->GetToolbars();
  ASSERT_EQ(toolbars->GetCount(), 1u);
  CJxUIToolbarItem* toolbar = toolbars->GetItem(0);
  EXPECT_EQ(toolbar->GetName().toQString(), QStringLiteral("Macro"));
  QStringList buttons, commands;
  for (unsigned int i = 0; i < toolbar->GetChildren()->GetCount(); ++i) {
    CJxUIToolbarItem* button = toolbar->GetChildren()->GetItem(i);
    buttons << button->GetName().toQString();
    commands << (button->GetDefinition() ? button->GetDefinition()->GetCommand().toQString() : QString());
  }
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("Record"), QStringLiteral("Stop")}));
  EXPECT_EQ(commands, (QStringList{QStringLiteral("_RECORDMACRO"), QStringLiteral("_STOPMACRO")}));
}

} // namespace
