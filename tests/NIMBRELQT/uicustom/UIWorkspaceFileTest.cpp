// Workspace files: the shipped workspace read over the shipped group and
// written back to the same bytes, the status bar and dock-window entries as
// the file gives them, references to a group that is not there kept, the
// backups made once beside the file, and a save that cannot be completed
// keeping the file.
#include "DocumentTestSupport.h"
#include "UIFileTestSupport.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIDockableWindowImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "JxRunAsUser.h"

using namespace UIFiles;

namespace {

CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }

// The manager without groups or workspaces for the test, as it was after.
class UIWorkspaceFile : public ::testing::Test {
protected:
  // The manager belongs to the one started application and outlives a test, so a group left
  // registered would let the next test's workspace resolve references it expects to be missing.
  void SetUp() override { ui().ClearInterface(); }
  void TearDown() override { ui().ClearInterface(); }
  // The shipped group, registered.
  CJxUIGroupImpl* ShippedGroup()
  {
    // The test keeps only a raw pointer and never deletes the group; once added, it is reached
    // through the manager until ClearInterface in TearDown.
    auto* group = new CJxUIGroupImpl(CJxString(), CJxString(Shipped("UI/english/application.xml")));
    EXPECT_TRUE(group->LoadXML(CJxString(Shipped("UI/english/application.xml"))));
    EXPECT_TRUE(ui().AddGroup(group));
    return group;
  }
  QString Workspace(const QByteArray& inside, const QString& name = QStringLiteral("W.xml"))
  {
    // With the default name each call overwrites the same W.xml, so a workspace has to be loaded
    // before the next call.
    const QString path = dir.filePath(name);
    Write(path, "<workspace><workspace>" + inside + "</workspace></workspace>\n");
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(UIWorkspaceFile, TheShippedWorkspaceReadsItsMenusAndToolbarsAndSavesToItsBytes)
{
  // The group must be registered before Load: references are matched against the manager's groups,
  // and without it the same file gives 0 menus instead of 6.
  CJxUIGroupImpl* group = ShippedGroup();
  const QString path = dir.filePath(QStringLiteral("Drafting.xml"));
  // A copy is used because Save writes back to the path it was loaded from. Its base name also
  // decides the names of the backups checked below, Drafting.bak and Drafting.original.
  Write(path, Read(Shipped("Workspace/Drafting.xml")));
  CJxUIWorkspaceImpl workspace{CJxString(), CJxString(path)};
  ASSERT_TRUE(workspace.Load());
  EXPECT_EQ(workspace.GetName(), L"Drafting");
  ASSERT_EQ(workspace.GetMenusImpl()->GetCount(), 6u);
  // Pointers are compared: the workspace lists the group's own menu object, not a copy of it.
  EXPECT_EQ(workspace.GetMenusImpl()->GetItem(0), group->GetMenusImpl()->GetItem(0)) << "the group's own item";
  EXPECT_EQ(workspace.GetToolbarsImpl()->GetCount(), 2u);
  CJxUIDockableWindowImpl* commands = workspace.GetDockableWindowsImpl()->GetByObjectName(CJxString(L"CommandWindow"));
  ASSERT_NE(commands, nullptr);
  EXPECT_TRUE(commands->GetShow());
  ASSERT_TRUE(workspace.Save());
  EXPECT_EQ(Read(path), Read(Shipped("Workspace/Drafting.xml")));
  // The first read left its backups, copies of the shipped file of that name.
  for (const char* suffix : {".bak", ".original"})
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("Drafting") + QLatin1String(suffix))),
              Read(Shipped("Workspace/Drafting.xml")))
      << suffix;
}

TEST_F(UIWorkspaceFile, ReferencesToAGroupThatIsNotThereAreKept)
{
  // The shipped workspace without its group (its file did not read).
  const QString path = dir.filePath(QStringLiteral("Drafting.xml"));
  Write(path, Read(Shipped("Workspace/Drafting.xml")));
  CJxUIWorkspaceImpl workspace{CJxString(), CJxString(path)};
  ASSERT_TRUE(workspace.Load());
  // No reference resolves, so the list is empty, yet the save below must still give the same
  // bytes. Unresolved references therefore have to survive outside this list.
  EXPECT_EQ(workspace.GetMenusImpl()->GetCount(), 0u);
  ASSERT_TRUE(workspace.Save());
  EXPECT_EQ(Read(path), Read(Shipped("Workspace/Drafting.xml")));

  // With the group there, a menu taken out of the workspace goes, another
  // group's missing references stay in their places.
  CJxUIGroupImpl* group = ShippedGroup();
  QByteArray text = Read(Shipped("Workspace/Drafting.xml"));
  // The added reference carries the file's own indentation, because the check below compares the
  // saved text including its line breaks and spaces.
  text.replace("<root_menu_items>", "<root_menu_items>\n            <menu group_id=\"{gone}\" uid=\"ID_Gone\"/>");
  Write(path, text);
  CJxUIWorkspaceImpl again{CJxString(), CJxString(path)};
  ASSERT_TRUE(again.Load());
  // Still six: the {gone} reference is in the file but does not count as a menu.
  ASSERT_EQ(again.GetMenusImpl()->GetCount(), 6u);
  // The group's pointer can be passed to the workspace's list because both hold the same object.
  // Only the workspace's reference goes; the group is not changed.
  again.GetMenus()->Remove(group->GetMenusImpl()->GetItem(1));
  ASSERT_TRUE(again.Save());
  const QByteArray saved = Read(path);
  // One continuous match proves the order too: the unresolved entry stays first, and ID_MnFile is
  // followed directly by ID_MnDraw, with nothing left where the removed menu stood.
  EXPECT_TRUE(saved.contains("<root_menu_items>\n            <menu group_id=\"{gone}\" uid=\"ID_Gone\"/>\n"
                             "            <menu group_id=\"{e2c1a5ec-c4de-4225-bbbb-4033e63004a0}\" uid=\"ID_MnFile\"/>\n"
                             "            <menu group_id=\"{e2c1a5ec-c4de-4225-bbbb-4033e63004a0}\" uid=\"ID_MnDraw\"/>\n"))
    << saved.toStdString();
  EXPECT_FALSE(saved.contains("ID_MnEdit"));
}

TEST_F(UIWorkspaceFile, StatusBarAndDockWindowsReadAsTheFileSays)
{
  struct Case {
    const char* what;
    QByteArray inside;
    bool statusBar;
  };
  // A missing element or attribute means visible. A value given counts as a number would: 2 is
  // non-zero and shows the bar, while "yes" is no number and hides it like 0.
  const Case cases[] = {
    {"no element", "", true},
    {"no attribute", "<status_bar_visible/>", true},
    {"0", "<status_bar_visible status_bar_visible=\"0\"/>", false},
    {"2", "<status_bar_visible status_bar_visible=\"2\"/>", true},
    {"yes", "<status_bar_visible status_bar_visible=\"yes\"/>", false},
  };
  for (const Case& c : cases) {
    // A new workspace for each case, so that a value read in one case cannot pass for the default
    // in the next.
    CJxUIWorkspaceImpl workspace;
    ASSERT_TRUE(workspace.LoadXML(CJxString(Workspace(c.inside)))) << c.what;
    EXPECT_EQ(workspace.GetStatusBarVisible(), c.statusBar) << c.what;
  }

  // Unlike the status bar, a dock window's missing attributes mean off: Bare gives only its object
  // name, Full sets everything, with orientation 8 read as kBottom.
  CJxUIWorkspaceImpl workspace;
  ASSERT_TRUE(workspace.LoadXML(CJxString(Workspace(
    "<dockable_windows><window object_name=\"Bare\"/>"
    "<window object_name=\"Full\" name=\"Full window\" orientation=\"8\" dockable=\"1\" visible=\"1\"/>"
    "</dockable_windows>"))));
  CJxUIDockableWindowImpl* bare = workspace.GetDockableWindowsImpl()->GetByObjectName(CJxString(L"Bare"));
  CJxUIDockableWindowImpl* full = workspace.GetDockableWindowsImpl()->GetByObjectName(CJxString(L"Full"));
  ASSERT_TRUE(bare && full);
  EXPECT_FALSE(bare->GetShow()) << "no visible: hidden";
  EXPECT_FALSE(bare->GetAllowDocking()) << "no dockable: not dockable";
  EXPECT_EQ(bare->GetOrientation(), CJxUI::kFloating) << "no orientation: floating";
  EXPECT_TRUE(full->GetShow());
  EXPECT_TRUE(full->GetAllowDocking());
  EXPECT_EQ(full->GetOrientation(), CJxUI::kBottom);
  EXPECT_EQ(full->GetName(), L"Full window");
}

TEST_F(UIWorkspaceFile, ASaveThatCannotBeCompletedKeepsTheFile)
{
  JxTest::TestUserTempDir temp;
  const QString folder = temp.filePath(QStringLiteral("locked"));
  const QString path = folder + QStringLiteral("/W.xml");
  const QByteArray before = "<workspace><workspace><name workspace_name=\"Kept\"/></workspace></workspace>\n";
  // The file has to be written before the folder loses its write permission.
  Write(path, before);
  JxTest::GiveToTestUser(temp.path());
  // Without write permission on the folder no file can be created or renamed in it, while W.xml
  // can still be reached and read.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
  QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                       QFile::ExeOther);
  testing::internal::CaptureStderr();
  // The save runs as an ordinary user because root is not held back by permission bits and would
  // complete it. The result comes out as a number and is checked outside.
  const int saved = JxTest::RunAsTestUser([&]() {
    // The name differs from "Kept" in the file, so a save that got through would change the bytes
    // compared at the end.
    CJxUIWorkspaceImpl workspace(CJxString(L"Other"), CJxString(path));
    return workspace.Save() ? 1 : 0;
  });
  const std::string said = testing::internal::GetCapturedStderr();
  // Write permission is given back so that the folder's contents can be deleted with the temporary
  // directory.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(saved, 0);
  EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
  EXPECT_EQ(Read(path), before);
}

} // namespace
