// The application variables that answer from the running program: the main
// window's command window and palettes, the user interface's clean-screen
// mode and workspaces, the current profile and its file locations, and the
// active drawing's reference-edit history and action recorder. Real windows
// (offscreen) and the real user-interface manager; a small profile manager.
#include "JxSysVarTestSupport.h"
#include "CJxDockWidgetImpl.h"
#include "CJxMainWindowImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include <CJxActionRecorder.h>
#include <CJxDatabaseHistory.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRefEditHistory.h>
#include <OdError.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Shorthand for the single environment that the tests share, so a pointer or value stored through
// it stays in place until something resets it.
CJxSysVarEnvironment& env() { return CJxSysVarEnvironment::instance(); }

// Owns its file locations by value. Clearing m_withFiles makes GetSystemFiles answer null while
// the profile itself stays current, which separates "no file locations" from "no profile".
class TestProfile : public CJxProfile {
public:
  CJxString GetName() const override { return m_name; }
  CJxString GetDescription() const override { return CJxString(); }
  CJxSettings* GetSettings() override { return nullptr; }
  CJxProfileStorage* GetStorage(bool) override { return nullptr; }
  CJxSystemFiles* GetSystemFiles() override { return m_withFiles ? &m_files : nullptr; }
  CJxRecentFiles* GetRecentFiles() override { return nullptr; }
  CJxString ResolveAlias(const CJxString& command) override { return command; }
  void LoadAliases() override {}
  CJxPreferences* GetPreferences() override { return nullptr; }

  CJxString m_name{L"Drafting"};
  bool m_withFiles = true;
  CJxSystemFilesImpl m_files;
};

// Answers its current profile; every other operation is refused.
class TestProfiles : public CJxProfileManager {
public:
  OdResult ProfileRegistryKey(CJxString&, const CJxString&) override { return eNotApplicable; }
  int ProfileListNames(std::vector<CJxString>&) override { return 0; }
  OdResult ProfileExport(const CJxString&, const CJxString&) override { return eNotApplicable; }
  OdResult ProfileImport(const CJxString&, const CJxString&, const CJxString&, bool) override { return eNotApplicable; }
  OdResult ProfileDelete(const CJxString&) override { return eNotApplicable; }
  OdResult ProfileReset(const CJxString&) override { return eNotApplicable; }
  OdResult ProfileSetCurrent(const CJxString&) override { return eNotApplicable; }
  // The manager borrows the profile. m_current is null until a test assigns it, and the profile
  // has to outlive its use here.
  CJxProfile* ProfileGetCurrent() override { return m_current; }
  CJxProfile* ProfileGetFixed() override { return nullptr; }
  CJxProfile* ProfileGet(const CJxString&) override { return nullptr; }
  OdResult ProfileCopy(const CJxString&, const CJxString&, const CJxString&) override { return eNotApplicable; }
  OdResult ProfileRename(const CJxString&, const CJxString&, const CJxString&) override { return eNotApplicable; }
  OdResult ProfileSave(const CJxString&) override { return eNotApplicable; }
  void addReactor(CJxProfileManagerReactor*) override {}
  void removeReactor(CJxProfileManagerReactor*) override {}
  CJxProfile* m_current = nullptr;
};

// The names are plain fields that do not depend on the stack, so they can be read and written
// although the history reports itself empty with depth 0.
class TestRefEdit : public CJxRefEditHistory {
public:
  bool IsEmpty() const override { return true; }
  unsigned GetStackDepth() const override { return 0; }
  void Pop() override {}
  CJxString GetREFEDITNAME() const override { return m_refedit; }
  void SetREFEDITNAME(const CJxString& name) override { m_refedit = name; }
  CJxString GetBEDITNAME() const override { return m_bedit; }
  void SetBEDITNAME(const CJxString& name) override { m_bedit = name; }
  CJxRefEditSettings* Top() override { return nullptr; }
  void Push(const CJxRefEditSettings&) override {}
  CJxString m_refedit, m_bedit;
};

// Holds the reference-edit history only.
class TestHistories : public CJxDatabaseHistory {
public:
  // The lookup is case-sensitive and answers null for other names. The returned pointer refers to
  // a member, so callers must not delete it or use it after this object is gone.
  CJxHistoryStack* Get(const CJxString& name) override { return name == L"REFEDIT" ? &m_refEdit : nullptr; }
  void Add(const CJxString&, CJxHistoryStack*) override {}
  TestRefEdit m_refEdit;
};

// Recording and playing are separate flags, not one state, so a test can raise both at once and
// see which one wins.
class TestRecorder : public CJxActionRecorder {
public:
  bool IsRecording() const override { return m_recording; }
  bool IsPlaying() const override { return m_playing; }
  bool m_recording = false, m_playing = false;
  // The rest of the recorder plays no part in the variable.
  void StartRecording(bool, _Type) override {}
  void StopRecording(OdArray<OdSmartPtr<CJxActionRecord>>&) override {}
  _Type GetType() const override { return kDefault; }
  void Pause() override {}
  void Resume() override {}
  // The interface hands out a modifiable reference, so a real field has to stand behind it.
  bool& IsDetailed() override { return m_detailed; }
  void OnPropertyChanged(const OdDbObject*, const CJxPropertyDescription&, const CJxVariant&, const CJxVariant&) override {}
  void CapturePolylineCreation(bool) override {}
  void CaptureSheetCreation(bool) override {}
  bool m_detailed = false;
};

// The main window with a properties palette of the test's choosing.
class TestMainWindow : public CJxMainWindowImpl {
public:
  // Answers the widget inside the dock, not the dock itself. It is null until a test assigns
  // m_palette.
  QWidget* GetPropertiesWindow() const override { return m_palette; }
  // A dock of the window holding a new widget; the widget is answered.
  QWidget* AddDock(const QString& name, CJxDockWidgetWin** dock = nullptr)
  {
    // The window is the dock's Qt parent and deletes it, so a dock pointer handed out below is
    // valid only while the window lives.
    auto* d = new CJxDockWidgetWin(this);
    d->setWindowTitle(name);
    // The same text serves as title and object name, so a dock can be found by either one.
    d->SetObjectName(CJxString(name));
    auto* inner = new QWidget;
    d->SetInternalWidget(inner);
    addDockWidget(Qt::RightDockWidgetArea, d);
    if (dock)
      *dock = d;
    // The content widget is what GetPropertiesWindow needs, while the optional out parameter gives
    // the dock, which tests hide, raise or float.
    return inner;
  }
  QWidget* m_palette = nullptr;
};

// Handling one event can post others, such as a layout request after a show, so the queue is
// drained several times before a test looks at visibility or tab order.
void settle()
{
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
}

// Each test starts with default variables, a new drawing and one active document. The window, user
// interface and profile manager are absent until the test installs its own.
class ComputedVariablesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // Qt needs an application object before the first widget, and there can be only one per
    // process, so an existing one is reused.
    if (!QCoreApplication::instance()) {
      // QApplication keeps using argc and argv for as long as it lives, and it outlives this
      // function, so they are static.
      static int argc = 1;
      static char arg0[] = "test_sysvar";
      static char* argv[] = {arg0, nullptr};
      new QApplication(argc, argv);
    }
  }
  void SetUp() override
  {
    host = env().host;
    // The host is shared between tests, so values set by an earlier test are put back first.
    host->SetVariablesDefault();
    drawing = env().newDrawing();
    document.m_drawing = drawing.get();
    document.SetJxNumber(1);
    env().hub.documents.m_documents = {&document};
    env().hub.documents.m_active = &document;
    // Comes last so that notifications raised by the preparation above do not count in a test that
    // compares the event list.
    events().clear();
  }
  // The hub outlives the test, but the tests fill it with addresses of their own local objects.
  // Those pointers are reset here so that the next test starts without them.
  void TearDown() override
  {
    env().hub.frame = nullptr;
    env().hub.ui = nullptr;
    env().hub.profiles = nullptr;
    env().hub.documents.m_documents.clear();
    env().hub.documents.m_active = nullptr;
    // The drawing is a fixture member and may still be referenced after the test body, while the
    // history it points to was a local of the test.
    if (drawing)
      drawing->m_history = nullptr;
  }
  // Answers a reference to the shared list, so clear() empties the reactor's own record, not a
  // copy.
  std::vector<QString>& events() { return env().editorReactor.events; }
  // Runs the setter and answers the name of the refusal, empty when accepted.
  template <class F>
  static QString refusal(F set)
  {
    // Only the invalid-value error counts as a refusal. Another exception passes through and fails
    // the test.
    try {
      set();
    } catch (const OdError_InvalidSysvarValue& e) {
      // The error carries the variable's name, so comparing the result also proves that the
      // refusal came from the expected variable.
      return QString::fromStdWString(e.name().str());
    }
    return QString();
  }

  CJxHostAppServicesImpl* host = nullptr;
  CJxTestDatabasePtr drawing;
  // Lives inside the fixture, not on the heap, so the hub can hold its plain address until
  // TearDown.
  OdStaticRxObject<CJxTestDocument> document;
};

} // namespace

// Walks through each reason for 0 before reaching 1: no window, window not shown, command window
// hidden. The later steps toggle the dock itself.
TEST_F(ComputedVariablesTest, CommandWindowStateFollowsItsVisibility)
{
  EXPECT_EQ(host->getCLISTATE(), 0) << "no main window";
  TestMainWindow window;
  env().hub.frame = &window;
  EXPECT_EQ(host->getCLISTATE(), 0) << "the window is not shown";
  window.show();
  settle();
  EXPECT_EQ(host->getCLISTATE(), 0) << "the command window is docked hidden until a layout shows it";
  window.ShowCommandWindow(true);
  settle();
  EXPECT_EQ(host->getCLISTATE(), 1);
  OdResBufPtr value = env().dictionary()->getValue(L"CLISTATE", drawing.get());
  EXPECT_EQ(short(CJxResBufVariant(value, nullptr)), 1) << "getvar answers the same";

  CJxDockWidget* dock = window.GetDockWidget(window.GetCommandWindow());
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->GetObjectName(), CJxString(L"CommandWindow"));
  // hide() and show() change a widget's visibility at once, so no settle() is needed before
  // reading the variable.
  dock->GetQWidget()->hide();
  EXPECT_EQ(host->getCLISTATE(), 0);
  // The held value may be set; reading goes on answering the window.
  EXPECT_EQ(refusal([&] { host->setCLISTATE(1); }), QString());
  // The setter accepted 1 while the dock was hidden, and the answer is still 0: the stored value
  // does not override what the window shows.
  EXPECT_EQ(host->getCLISTATE(), 0);
  dock->GetQWidget()->show();
  EXPECT_EQ(host->getCLISTATE(), 1);
}

TEST_F(ComputedVariablesTest, PropertiesPaletteCountsWhenShownAndInFront)
{
  TestMainWindow window;
  env().hub.frame = &window;
  window.show();
  EXPECT_EQ(host->getOPMSTATE(), 0) << "no palette";

  CJxDockWidgetWin* properties = nullptr;
  CJxDockWidgetWin* layers = nullptr;
  // The palette is the inner widget, so the variable has to work out its state from the dock
  // around it.
  window.m_palette = window.AddDock(QStringLiteral("Properties"), &properties);
  window.AddDock(QStringLiteral("Layers"), &layers);
  settle();
  EXPECT_EQ(host->getOPMSTATE(), 1) << "docked and shown";

  // Both docks now share one tab group. Neither has been closed, so the 0 below comes from the tab
  // order, not from hiding the palette.
  window.tabifyDockWidget(properties, layers);
  layers->raise();
  settle();
  EXPECT_FALSE(properties->IsOnTop());
  EXPECT_EQ(host->getOPMSTATE(), 0) << "behind the layer palette";
  properties->raise();
  settle();
  EXPECT_TRUE(properties->IsOnTop());
  EXPECT_EQ(host->getOPMSTATE(), 1);

  // Floating takes the dock out of the tab group, so the layer palette can no longer cover it.
  properties->setFloating(true);
  settle();
  EXPECT_EQ(host->getOPMSTATE(), 1) << "floating and shown";
  properties->hide();
  EXPECT_EQ(host->getOPMSTATE(), 0);
}

// One dock decides both DRSTATE and ADCSTATE. The title is compared whole, without regard to case:
// "Design Resources X" does not match, "design RESOURCES" does.
TEST_F(ComputedVariablesTest, DesignResourcesPaletteInAnyLetterCase)
{
  TestMainWindow window;
  env().hub.frame = &window;
  window.show();
  CJxDockWidgetWin* dock = nullptr;
  window.AddDock(QStringLiteral("Design Resources X"));
  settle();
  EXPECT_EQ(host->getDRSTATE(), 0) << "only that exact name counts";
  window.AddDock(QStringLiteral("design RESOURCES"), &dock);
  settle();
  EXPECT_EQ(host->getDRSTATE(), 1);
  EXPECT_EQ(host->getADCSTATE(), 1);
  dock->hide();
  EXPECT_EQ(host->getDRSTATE(), 0);
  EXPECT_EQ(host->getADCSTATE(), 0);
}

TEST_F(ComputedVariablesTest, WorkspacesOfTheUserInterface)
{
  EXPECT_EQ(host->getWSCURRENT(), OdString()) << "no user interface";
  EXPECT_EQ(refusal([&] { host->setWSCURRENT(L"Drafting"); }), QStringLiteral("WSCURRENT"));

  CJxUIImpl ui;
  env().hub.ui = &ui;
  // An interface object alone is not enough, because a workspace name is accepted only if such a
  // workspace exists.
  EXPECT_EQ(refusal([&] { host->setWSCURRENT(L"Drafting"); }), QStringLiteral("WSCURRENT")) << "no workspace yet";
  ui.LoadInterface();
  EXPECT_EQ(host->getWSCURRENT(), OdString(L"Classic Default")) << "made when there is none";

  ui.AddWorkspace(new CJxUIWorkspaceImpl(CJxString(L"Drafting"), CJxString()));
  // Drops whatever loading and adding may have recorded, so the empty list below speaks for the
  // setter alone.
  events().clear();
  EXPECT_EQ(refusal([&] { host->setWSCURRENT(L"CLASSIC default"); }), QString());
  EXPECT_TRUE(events().empty()) << "the current workspace in other letters changes nothing";

  // Goes through the dictionary instead of the host. The typed "drafting" finds the workspace, and
  // reading gives back the workspace's own spelling, "Drafting".
  env().dictionary()->setValue(L"WSCURRENT", drawing.get(), CJxResBufVariant(OdString(L"drafting")).GetResBuf());
  EXPECT_EQ(host->getWSCURRENT(), OdString(L"Drafting"));
  EXPECT_EQ(events(), (std::vector<QString>{QStringLiteral("will:WSCURRENT"), QStringLiteral("changed:WSCURRENT")}));

  events().clear();
  // An unknown name is rejected before the first notification: neither "will" nor "changed" is
  // recorded and the current workspace stays.
  EXPECT_EQ(refusal([&] { host->setWSCURRENT(L"No such workspace"); }), QStringLiteral("WSCURRENT"));
  EXPECT_EQ(host->getWSCURRENT(), OdString(L"Drafting"));
  EXPECT_TRUE(events().empty());

  ui.ClearInterface();
  EXPECT_EQ(host->getWSCURRENT(), OdString());
}

TEST_F(ComputedVariablesTest, CleanScreenModeEndsWithAChangeOfWorkspace)
{
  CJxUIImpl ui;
  env().hub.ui = &ui;
  ui.AddWorkspace(new CJxUIWorkspaceImpl(CJxString(L"Classic Default"), CJxString()));
  ui.AddWorkspace(new CJxUIWorkspaceImpl(CJxString(L"Drafting"), CJxString()));
  ui.LoadInterface();
  ui.SetCleanScreenState(true);
  EXPECT_EQ(host->getCLEANSCREENSTATE(), 0) << "nothing without a main window";

  TestMainWindow window;
  env().hub.frame = &window;
  window.show();
  // Requested again because the first request was made without a window. Now both the variable and
  // the real window state must follow.
  ui.SetCleanScreenState(true);
  EXPECT_EQ(host->getCLEANSCREENSTATE(), 1);
  EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
  // Only the workspace is set here, yet the mode ends and the window leaves full screen, so the
  // change of workspace has to undo both.
  host->setWSCURRENT(L"Drafting");
  EXPECT_EQ(host->getCLEANSCREENSTATE(), 0);
  EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
}

TEST_F(ComputedVariablesTest, ProfileNameAndItsFolders)
{
  EXPECT_EQ(host->getCPROFILE(), OdString()) << "no profile manager";
  EXPECT_EQ(host->getACADPREFIX(), OdString());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString s1 = dir.filePath(QStringLiteral("s1")), d1 = dir.filePath(QStringLiteral("d1"));
  // Only s1 and d1 are created. s2 stays missing on purpose, to show that absent folders drop out
  // of the prefix.
  QDir().mkpath(s1);
  QDir().mkpath(d1);
  TestProfile profile;
  TestProfiles profiles;
  profiles.m_current = &profile;
  env().hub.profiles = &profiles;
  // s1 is listed twice, once with a trailing slash. Both come out as "s1/", so a separator is
  // added only where it is missing.
  profile.m_files.SetSupportPath({CJxString(s1), CJxString(dir.filePath(QStringLiteral("s2"))), CJxString(s1 + "/")});
  // "d1/../s1" leads to the existing s1 and is therefore kept, but as written: the path is not
  // shortened. Driver folders follow the support folders.
  profile.m_files.SetDriversPath({CJxString(d1), CJxString(dir.filePath(QStringLiteral("d1/../s1")))});
  EXPECT_EQ(host->getCPROFILE(), OdString(L"Drafting"));
  EXPECT_EQ(QString::fromStdWString(host->getACADPREFIX().str()),
            s1 + "/;" + s1 + "/;" + d1 + "/;" + dir.filePath(QStringLiteral("d1/../s1")) + "/")
    << "the missing folder is left out, each folder as often as listed, no ';' at the end";
  profile.m_files.SetSupportPath({CJxString(dir.filePath(QStringLiteral("gone")))});
  profile.m_files.SetDriversPath({});
  EXPECT_EQ(host->getACADPREFIX(), OdString()) << "no folder exists";

  events().clear();
  host->setDCTCUST(L"mine.cus");
  EXPECT_EQ(profile.m_files.GetCustomDictionary(), CJxString(L"mine.cus"));
  EXPECT_EQ(host->getDCTCUST(), OdString(L"mine.cus"));
  EXPECT_TRUE(events().empty()) << "the file locations keep it; no notification";

  // The profile stays current but has no file locations: reading now answers empty text, while the
  // setters that need them refuse with their own names.
  profile.m_withFiles = false;
  EXPECT_EQ(host->getDCTCUST(), OdString());
  EXPECT_EQ(host->getACADPREFIX(), OdString());
  EXPECT_EQ(refusal([&] { host->setDCTCUST(L"other.cus"); }), QStringLiteral("DCTCUST"));
  EXPECT_EQ(refusal([&] { host->setMTEXTED(L"vi"); }), QStringLiteral("MTEXTED"));
}

TEST_F(ComputedVariablesTest, ReferenceEditNamesComeFromTheActiveDrawingsHistory)
{
  EXPECT_EQ(host->getREFEDITNAME(), OdString());
  EXPECT_EQ(refusal([&] { host->setREFEDITNAME(L"WALLS"); }), QStringLiteral("REFEDITNAME")) << "no history";
  EXPECT_EQ(refusal([&] { host->setBEDITNAME(L"DOOR"); }), QStringLiteral("BEDITNAME"));

  TestHistories histories;
  drawing->m_history = &histories;
  // Written straight into the history, so the next read shows that the getter takes the name from
  // there and not from a value held by the host.
  histories.m_refEdit.m_refedit = CJxString(L"XREF1");
  EXPECT_EQ(host->getREFEDITNAME(), OdString(L"XREF1"));
  events().clear();
  host->setREFEDITNAME(L"WALLS");
  EXPECT_EQ(histories.m_refEdit.m_refedit, CJxString(L"WALLS"));
  EXPECT_EQ(events(), (std::vector<QString>{QStringLiteral("will:REFEDITNAME"), QStringLiteral("changed:REFEDITNAME")}));
  events().clear();
  host->setBEDITNAME(L"DOOR");
  EXPECT_EQ(host->getBEDITNAME(), OdString(L"DOOR"));
  EXPECT_TRUE(events().empty()) << "BEDITNAME notifies nobody";

  // The history is still attached to the drawing and holds both names, so the empty answers show
  // that it is reached through the active document.
  env().hub.documents.m_active = nullptr;
  EXPECT_EQ(host->getREFEDITNAME(), OdString()) << "no active document";
  EXPECT_EQ(host->getBEDITNAME(), OdString());
}

// The answers are 0 for idle or no recorder, 1 for recording and 2 for playing.
TEST_F(ComputedVariablesTest, RecorderStateOfTheActiveDocument)
{
  EXPECT_EQ(host->getACTRECORDERSTATE(), 0) << "the document has no recorder";
  TestRecorder recorder;
  document.m_recorder = &recorder;
  EXPECT_EQ(host->getACTRECORDERSTATE(), 0);
  recorder.m_playing = true;
  EXPECT_EQ(host->getACTRECORDERSTATE(), 2);
  // m_playing is still true here, so both flags are set and the answer moves from 2 to 1.
  recorder.m_recording = true;
  EXPECT_EQ(host->getACTRECORDERSTATE(), 1) << "recording comes first";
  env().hub.documents.m_active = nullptr;
  EXPECT_EQ(host->getACTRECORDERSTATE(), 0) << "no active document";
  // The recorder is a local of this test, and TearDown does not reset this pointer.
  document.m_recorder = nullptr;
}
