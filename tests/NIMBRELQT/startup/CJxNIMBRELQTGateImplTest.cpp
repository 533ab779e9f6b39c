// The command library's gate into the application: registered when made,
// the note editor of a command's document reached with its arguments and
// result unchanged, and the toolbars of the current workspace restored or
// shown through the user-interface manager of a started application.
#include "DocumentTestSupport.h"
#include "CJxCommandContextImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxNIMBRELQTGateImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "CJxUserIOImpl.h"
#include <CJxUtils.h>
#include <OdDbEntity.h>
#include <OdGePlane.h>
#include <QApplication>
#include <memory>

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }

// A user-input object whose note editor answers a set code and keeps what
// it was given.
class NoteEditorIO : public CJxUserIOImpl {
public:
  using CJxUserIOImpl::CJxUserIOImpl;
  int GetNoteEditor(OdSmartPtr<OdDbEntity>& entity, int first, int second, const CJxString& text,
                    std::vector<CJxTracker*>* trackers, const OdGePlane* plane, bool option) override
  {
    this->entity = &entity;
    this->first = first;
    this->second = second;
    this->text = text;
    this->trackers = trackers;
    this->plane = plane;
    this->option = option;
    return answer;
  }
  int answer = 5100;
  OdSmartPtr<OdDbEntity>* entity = nullptr;
  int first = 0, second = 0;
  CJxString text;
  std::vector<CJxTracker*>* trackers = nullptr;
  const OdGePlane* plane = nullptr;
  bool option = false;
};

// A document that is its own command context, as the application's is.
class NoteDocument : public CJxDocument, public CJxCommandContextImpl {
public:
  NoteDocument() : m_window(new QWidget), io(this) {}
  void addRef() override {}
  void release() override {}
  CJxDatabase* GetJxDatabase() const override { return nullptr; }
  CJxUserIO* GetJxUserIO() override { return &io; }
  QWidget* GetOverallWindow() const override { return m_window.get(); }
  QWidget* GetDocumentWindow() const override { return m_window.get(); }
  bool IsCommandOutputSuppressed() const override { return false; }
  bool IsValid() const override { return true; }
  OdRxObject* baseDatabase() override { return nullptr; }
  OdEdUserIO* userIO() override { return &io; }
  CJxDocument* GetJxDocument() override { return this; }

private:
  std::unique_ptr<QWidget> m_window;

public:
  NoteEditorIO io;
};

TEST(Gate, RegistersItselfWithTheLibraryAndStaysRegistered)
{
  CJxNIMBRELQTGate* before = GetJxNIMBRELQTGate();
  auto* gate = new CJxNIMBRELQTGateImpl;
  EXPECT_EQ(GetJxNIMBRELQTGate(), gate);
  const void* registered = gate;
  delete gate;
  EXPECT_EQ(static_cast<const void*>(GetJxNIMBRELQTGate()), registered) << "the destructor withdraws nothing";
  SetJxNIMBRELQTGate(before);
}

class GateNoteEditor : public ::testing::TestWithParam<int> {};

// Every argument reaches the document's note editor as given, and its
// result comes back unchanged.
TEST_P(GateNoteEditor, ForwardsToTheDocumentsUserInput)
{
  NoteDocument document;
  document.io.answer = GetParam();
  CJxNIMBRELQTGateImpl gate;
  OdSmartPtr<OdDbEntity> entity;
  std::vector<CJxTracker*> trackers;
  const OdGePlane plane;
  EXPECT_EQ(gate.GetNoteEditor(&document, entity, 3, 7, CJxString(L"note"), &trackers, &plane, true), GetParam());
  EXPECT_EQ(document.io.entity, &entity);
  EXPECT_EQ(document.io.first, 3);
  EXPECT_EQ(document.io.second, 7);
  EXPECT_EQ(document.io.text, CJxString(L"note"));
  EXPECT_EQ(document.io.trackers, &trackers);
  EXPECT_EQ(document.io.plane, &plane);
  EXPECT_TRUE(document.io.option);
  SetJxNIMBRELQTGate(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Results, GateNoteEditor, ::testing::Values(5100, 5000, -5002, -5001));

TEST(GateNoteEditorAnswers, AnErrorWithoutAContextOrAnEditor)
{
  CJxNIMBRELQTGateImpl gate;
  OdSmartPtr<OdDbEntity> entity;
  EXPECT_EQ(gate.GetNoteEditor(nullptr, entity, 0, 0, CJxString(), nullptr, nullptr, false), -5001);
  // The application's own user input has no in-place note editor yet.
  CJxDocument* drawing = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(drawing, nullptr);
  auto* context = dynamic_cast<CJxCommandContext*>(drawing);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(gate.GetNoteEditor(context, entity, 0, 0, CJxString(), nullptr, nullptr, false), -5001);
  services().GetJxDocumentManagerImpl()->Destroy();
  SetJxNIMBRELQTGate(nullptr);
}

// A main window whose interface has no files but a group "Gate" with a
// floating toolbar F and a docked one D, both in the current workspace, and
// a toolbar X that is not.
class GateToolbars : public ::testing::Test {
protected:
  void SetUp() override
  {
    programDir = CJxUtils::applicationDirPath();
    SetApplicationDirPath(CJxString(empty.filePath(QStringLiteral("bin"))));
    CJxSystemFiles* files = services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetSystemFiles();
    menuFile = files->GetMenuFile();
    workspacePath = files->GetWorkspacePath();
    files->SetMenuFile(CJxString(empty.filePath(QStringLiteral("UI/english/application.xml"))));
    files->SetWorkspacePath({CJxString(empty.filePath(QStringLiteral("Workspace")))});
    window = NewMainWindowAsAtFirstStart();
    window->SetInitialized(true);
    window->show();
    ui().LoadInterface();
    auto* group = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(L"Gate"), CJxString()));
    ASSERT_TRUE(ui().AddGroup(group));
    floating = toolbar(group, L"F", CJxUI::kFloating);
    docked = toolbar(group, L"D", CJxUI::kTop);
    other = toolbar(group, L"X", CJxUI::kTop);
    ui().GetCurrentWorkspace()->GetToolbars()->Add(floating);
    ui().GetCurrentWorkspace()->GetToolbars()->Add(docked);
    ui().CreateToolBars(window);
    ui().LoadToolbarsFromWorkspace();
    QApplication::processEvents();
  }
  void TearDown() override
  {
    ui().ClearInterface();
    delete window;
    CJxSystemFiles* files = services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetSystemFiles();
    files->SetMenuFile(menuFile);
    files->SetWorkspacePath(workspacePath);
    SetApplicationDirPath(programDir);
    SetJxNIMBRELQTGate(nullptr);
  }
  CJxUIToolbarItemImpl* toolbar(CJxUIGroupImpl* group, const wchar_t* uid, CJxUI::_Orientation orientation)
  {
    auto* item = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(uid)));
    item->SetName(CJxString(uid));
    item->SetOrientation(orientation);
    item->SetDefXLocation(150);
    item->SetDefYLocation(120);
    group->GetToolbars()->Add(item);
    return item;
  }
  CJxToolBarImpl* widget(CJxUIToolbarItemImpl* item) const
  {
    return window->findChild<CJxToolBarImpl*>(item->GetObjectName().toQString());
  }
  // Moves F away, takes D off the window and shows X.
  void disturb()
  {
    widget(floating)->move(700, 500);
    window->removeToolBar(widget(docked));
    other->SetVisible(true);
    QApplication::processEvents();
    ASSERT_NE(widget(floating)->pos(), home);
    ASSERT_FALSE(widget(other)->isHidden());
  }

  CJxMainWindowImpl* window = nullptr;
  QTemporaryDir empty;
  CJxString programDir, menuFile;
  std::vector<CJxString> workspacePath;
  CJxUIToolbarItemImpl* floating = nullptr;
  CJxUIToolbarItemImpl* docked = nullptr;
  CJxUIToolbarItemImpl* other = nullptr;
  QPoint home;
};

// The toolbars go back to their places, then to those of the layout kept
// in the profile's copy of its settings, and only the workspace's show.
TEST_F(GateToolbars, RestoreCurrentWorkspacePutsTheToolbarsBackAndShowsTheWorkspacesOnly)
{
  ASSERT_TRUE(widget(floating) && widget(docked) && widget(other));
  CJxSettingsImpl* copy = services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetBackupSettingsImpl();
  ASSERT_NE(copy, nullptr);
  const CJxString group(L"window"), key(L"layout");
  const QByteArray kept = copy->Read<QByteArray>(group, key);
  // Kept away from its default place (150, 120).
  widget(floating)->move(300, 260);
  QApplication::processEvents();
  home = widget(floating)->pos();
  copy->Write<QByteArray>(group, key, window->saveState(0));
  disturb();
  CJxNIMBRELQTGateImpl gate;
  gate.RestoreCurrentWorkspace();
  QApplication::processEvents();
  copy->Write<QByteArray>(group, key, kept);
  EXPECT_EQ(widget(floating)->pos(), home) << "where the kept layout has it";
  EXPECT_EQ(window->toolBarArea(widget(docked)), Qt::TopToolBarArea) << "docked again";
  EXPECT_FALSE(widget(docked)->isHidden());
  EXPECT_FALSE(widget(floating)->isHidden());
  EXPECT_TRUE(widget(other)->isHidden()) << "not in the workspace";
  EXPECT_FALSE(other->IsVisible());
}

TEST_F(GateToolbars, LoadToolbarsFromWorkspaceOnlyShowsAndHides)
{
  home = widget(floating)->pos();
  disturb();
  const QPoint moved = widget(floating)->pos();
  CJxNIMBRELQTGateImpl gate;
  gate.LoadToolbarsFromWorkspace();
  QApplication::processEvents();
  EXPECT_EQ(widget(floating)->pos(), moved) << "left where it is";
  EXPECT_TRUE(widget(other)->isHidden());
  EXPECT_FALSE(widget(floating)->isHidden());
}

TEST(GateWithoutServices, DoesNothing)
{
  CJxSystemServices* hub = GetJxSystemServices();
  SetJxSystemServices(nullptr);
  CJxNIMBRELQTGateImpl gate;
  gate.RestoreCurrentWorkspace();
  gate.LoadToolbarsFromWorkspace();
  SetJxSystemServices(hub);
  SetJxNIMBRELQTGate(nullptr);
}

} // namespace
