// The application's editor reactor inside a started application with a
// main window and two drawings: ortho and polar tracking switch each other
// off (in every drawing), the status bar's switches follow and set the
// variables, names are matched exactly, nested external-reference
// attaches keep the outermost target, LANGUAGE while the window exists
// empties the menu file and keeps the translations, the modeless state
// and the saved name reach the document, a starting command clears the
// pre-selection when it may, PICKADD reaches the properties palette,
// DGNFRAME marks the DGN references changed and MtMode sets up the kit's
// thread pool; the dimension palette's manager runs while the main window
// lives; disabling the interface nests.
#include "CJxApplication.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxEditorReactorImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxMainSelectionSet.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIMenuMac.h"
#include "CJxUIToolbarItemImpl.h"
#include <CJxUIGroup.h>
#include <CJxUIIterator.h>
#include <CJxUIToolbarItemCollection.h>
#include <memory>
#include "DocumentTestSupport.h"
#include <CJxCommandToken.h>
#include <CJxDimPaleteManager.h>
#include <CJxFileData.h>
#include <CJxPropertiesWindow.h>
#include <CJxUtils.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabaseReactor.h>
#include <OdDbDictionary.h>
#include <OdDbObjectIterator.h>
#include <OdDbProxyEntity.h>
#include <OdDbProxyObject.h>
#include <OdEditor.h>
#include <OdError.h>
#include <OdRxDynamicLinker.h>
#include <OdRxThreadPoolService.h>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QDockWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

class EditorReactor : public ::testing::Test {
protected:
  static CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
  static CJxDocumentManagerImpl& documents() { return *services().GetJxDocumentManagerImpl(); }
  static CJxHostAppServicesImpl& host() { return *services().GetHostAppServicesImpl(); }

  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->show();
    QApplication::processEvents();
    host().setDYNASNAP(0);
    a = open(QStringLiteral("a.dxf"));
    b = open(QStringLiteral("b.dxf"));
    ASSERT_TRUE(a && b && a->GetJxDatabase() && b->GetJxDatabase());
    ASSERT_EQ(ACTIVE_DOCUMENTIMPL(), b);
  }
  void TearDown() override
  {
    documents().Destroy();
    delete window;
    QApplication::processEvents();
  }
  CJxDocumentImpl* open(const QString& name)
  {
    const QString path = dir.filePath(name);
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    QApplication::processEvents();
    return d;
  }
  QToolButton* button(const char* name) const
  {
    return window->GetStatusBarImpl()->GetModeButton(QString::fromLatin1(name));
  }
  static bool ortho(CJxDocumentImpl* d) { return d->GetJxDatabase()->getORTHOMODE(); }

  CJxMainWindowImpl* window = nullptr;
  CJxDocumentImpl* a = nullptr;
  CJxDocumentImpl* b = nullptr;
  QTemporaryDir dir;
};

TEST_F(EditorReactor, OrthoAndPolarTrackingSwitchEachOtherOffInEveryDrawing)
{
  host().setDYNASNAP(8 | 0x10);
  EXPECT_TRUE(button("POLAR")->isChecked());
  EXPECT_TRUE(button("ETRACK")->isChecked());

  b->GetJxDatabase()->setORTHOMODE(true);
  EXPECT_EQ(host().getDYNASNAP(), 0x10) << "ortho leaves polar tracking off and object tracking alone";
  EXPECT_TRUE(button("ORTHO")->isChecked());
  EXPECT_FALSE(button("POLAR")->isChecked());

  a->GetJxDatabase()->setORTHOMODE(true);
  EXPECT_TRUE(button("ORTHO")->isChecked()) << "the bar shows the active drawing";
  host().setDYNASNAP(8);
  EXPECT_FALSE(ortho(a));
  EXPECT_FALSE(ortho(b));
  EXPECT_FALSE(button("ORTHO")->isChecked());
  EXPECT_TRUE(button("POLAR")->isChecked());
  EXPECT_FALSE(button("ETRACK")->isChecked());

  // Polar tracking off changes no drawing.
  b->GetJxDatabase()->setORTHOMODE(true);
  host().setDYNASNAP(0);
  EXPECT_TRUE(ortho(b));
}

// A click sets the variable; the switches then follow the change.
TEST_F(EditorReactor, TheStatusBarSwitchesSetTheirVariables)
{
  host().setDYNASNAP(8);
  button("ORTHO")->click();
  EXPECT_TRUE(ortho(b));
  EXPECT_FALSE(ortho(a));
  EXPECT_EQ(host().getDYNASNAP(), 0);
  EXPECT_FALSE(button("POLAR")->isChecked());

  button("POLAR")->click();
  EXPECT_EQ(host().getDYNASNAP(), 8);
  EXPECT_FALSE(ortho(b));
  EXPECT_FALSE(button("ORTHO")->isChecked());

  button("ETRACK")->click();
  EXPECT_EQ(host().getDYNASNAP(), 8 | 0x10);

  // (A setter that keeps the value tells nobody: each is changed first.)
  const OdInt16 osmode = host().getOSMODE() & ~0x4000;
  host().setOSMODE(OdInt16(osmode | 0x4000));
  host().setOSMODE(osmode);
  ASSERT_NE(osmode, 0);
  EXPECT_TRUE(button("ESNAP")->isChecked());
  button("ESNAP")->click();
  EXPECT_EQ(host().getOSMODE(), OdInt16(osmode | 0x4000)) << "the snaps are kept, suppressed";
  EXPECT_FALSE(button("ESNAP")->isChecked());

  // DYNMODE has no button on the bar; its slot keeps the setting in the
  // value's size and switches with the sign.
  EXPECT_EQ(button("DYN"), nullptr);
  host().setDYNMODE(3);
  window->GetStatusBarImpl()->OnDYNButton(false);
  EXPECT_EQ(host().getDYNMODE(), -3);
  window->GetStatusBarImpl()->OnDYNButton(true);
  EXPECT_EQ(host().getDYNMODE(), 3);
}

// "orthomode" is no registered name: no handler runs, but the status bar
// still hears of it (its status text is computed anew).
TEST_F(EditorReactor, ANameInAnotherCaseRunsNoHandlerButReachesTheStatusBar)
{
  host().setMODEMACRO(OdString(L"Mode text"));
  b->GetJxDatabase()->setORTHOMODE(true);
  CJxStatusBarImpl* status = window->GetStatusBarImpl();
  status->OnORTHOChanged(false);
  status->SetText(CJxString(L"other"), true);

  odedEditor()->fire_sysVarChanged(b->GetJxDatabase(), OdString(L"orthomode"));
  EXPECT_FALSE(button("ORTHO")->isChecked());
  EXPECT_EQ(status->GetText(true), CJxString(L"Mode text"));

  odedEditor()->fire_sysVarChanged(b->GetJxDatabase(), OdString(L"ORTHOMODE"));
  EXPECT_TRUE(button("ORTHO")->isChecked());
  host().setMODEMACRO(OdString());
}

TEST_F(EditorReactor, NestedAttachesKeepTheOutermostTarget)
{
  OdStaticRxObject<CJxEditorReactorImpl> reactor;
  OdEditorImpl* editor = odedEditor();
  editor->addReactor(&reactor);
  CJxDatabase* outer = a->GetJxDatabase();
  CJxDatabase* inner = b->GetJxDatabase();

  editor->fire_beginAttach(outer, OdString(L"x1.dxf"), nullptr);
  EXPECT_EQ(reactor.GetXrefRootDatabase(), outer);
  editor->fire_beginAttach(inner, OdString(L"x2.dxf"), nullptr);
  EXPECT_EQ(reactor.GetXrefRootDatabase(), outer);
  editor->fire_abortAttach(nullptr);
  EXPECT_EQ(reactor.GetXrefRootDatabase(), outer);
  EXPECT_EQ(reactor.GetAttachDepth(), 1);
  editor->fire_endAttach(outer);
  EXPECT_EQ(reactor.GetXrefRootDatabase(), nullptr);
  // An end without a beginning leaves nothing behind.
  editor->fire_endAttach(outer);
  EXPECT_EQ(reactor.GetAttachDepth(), 0);
  editor->fire_beginAttach(inner, OdString(L"x3.dxf"), nullptr);
  EXPECT_EQ(reactor.GetXrefRootDatabase(), inner);
  editor->fire_endAttach(inner);
  editor->removeReactor(&reactor);
}

TEST_F(EditorReactor, LanguageWhileTheWindowExistsEmptiesTheMenuFileAndKeepsTheTranslations)
{
  CJxProfileImpl* profile = services().GetJxProfileManagerImpl()->ProfileGetCurrent();
  ASSERT_NE(profile, nullptr);
  profile->GetSystemFiles()->SetMenuFile(CJxString(L"custom.xml"));
  const OdArray<QTranslator*> before = StartedApplication::app->GetTranslators();
  odedEditor()->fire_sysVarChanged(nullptr, OdString(L"LANGUAGE"));
  EXPECT_NE(profile->GetSystemFiles()->GetMenuFile(), CJxString(L"custom.xml"));
  const OdArray<QTranslator*> after = StartedApplication::app->GetTranslators();
  ASSERT_EQ(after.size(), before.size());
  for (unsigned i = 0; i < after.size(); ++i)
    EXPECT_EQ(after[i], before[i]);
}

TEST_F(EditorReactor, ModelessOperationsAndSavedNamesReachTheActiveDocument)
{
  odedEditor()->fire_modelessOperationWillStart(OdString(L"palette"));
  EXPECT_TRUE(b->IsInsideModelessOperation());
  EXPECT_FALSE(a->IsInsideModelessOperation());
  odedEditor()->fire_modelessOperationEnded(OdString(L"palette"));
  EXPECT_FALSE(b->IsInsideModelessOperation());

  // A save under a new name gives the window that name.
  const QString renamed = dir.filePath(QStringLiteral("renamed plan.dxf"));
  QFile::copy(dir.filePath(QStringLiteral("b.dxf")), renamed);
  odedEditor()->fire_saveComplete(b->GetJxDatabase(), OdString(renamed.toStdWString().c_str()));
  EXPECT_TRUE(b->GetJxDocumentWindow()->windowTitle().contains(QStringLiteral("renamed plan.dxf")))
    << b->GetJxDocumentWindow()->windowTitle().toStdString();
  // Another drawing's save leaves the active window alone.
  odedEditor()->fire_saveComplete(a->GetJxDatabase(), OdString(L"/elsewhere/other.dxf"));
  EXPECT_FALSE(b->GetJxDocumentWindow()->windowTitle().contains(QStringLiteral("other.dxf")));
  // Read-only as the drawing's file data says, though the file may be
  // written.
  EXPECT_FALSE(b->GetJxDocumentWindow()->windowTitle().contains(QStringLiteral("Read Only")));
  b->GetJxDatabase()->GetFileData()->SetReadOnly(true);
  odedEditor()->fire_saveComplete(b->GetJxDatabase(), OdString(renamed.toStdWString().c_str()));
  EXPECT_TRUE(b->GetJxDocumentWindow()->windowTitle().contains(QStringLiteral("Read Only")))
    << b->GetJxDocumentWindow()->windowTitle().toStdString();
  b->GetJxDatabase()->GetFileData()->SetReadOnly(false);
}

// A command of the given flags, told to the reactor but never run.
class FlaggedCommand : public OdEdCommand {
public:
  OdInt32 m_flags = kModal;
  const OdString groupName() const override { return OdString(L"TEST"); }
  const OdString globalName() const override { return OdString(L"FLAGGED"); }
  OdInt32 flags() const override { return m_flags; }
  void execute(OdEdCommandContext*) override {}
};

struct PreSelectionCase {
  const char* name;
  int depth;          // tokens on the command stack
  bool lisp;          // the innermost of them LISP
  bool marked;        // the active token's mark
  OdInt32 flags;
  bool cleared;
};

class EditorReactorPreSelection : public EditorReactor, public ::testing::WithParamInterface<PreSelectionCase> {};

TEST_P(EditorReactorPreSelection, IsClearedAtTheTopLevelUnlessTheCommandTakesIt)
{
  const PreSelectionCase& c = GetParam();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(b->GetJxDatabase()->getModelSpaceId().openObject().get());
  OdArray<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done() && ids.size() < 2; it->step())
    ids.push_back(it->objectId());
  ASSERT_EQ(ids.size(), 2u);
  CJxMainSelectionSet* selection = b->GetJxMainSelectionSet();
  selection->SetIdArray(ids, false);
  ASSERT_FALSE(selection->IsEmpty());

  for (int i = 0; i < c.depth; ++i) {
    const bool innermost = i == c.depth - 1;
    b->PushToken(CJxCommandToken(CJxString(innermost && c.lisp ? L"(+ 1 2)" : L"_LINE"), nullptr));
  }
  if (c.marked)
    b->GetActiveCommandToken()->SetRunByParser();
  OdStaticRxObject<CJxEditorReactorImpl> reactor;
  OdStaticRxObject<FlaggedCommand> command;
  command.m_flags = c.flags | OdEdCommand::kNoUndoMarker;
  reactor.GetCommandStackReactor()->commandWillStart(&command, b);
  EXPECT_EQ(selection->IsEmpty(), c.cleared);
  for (int i = 0; i < c.depth; ++i)
    b->PopToken();
  selection->Clear();
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorReactorPreSelection,
                         ::testing::Values(PreSelectionCase{"TopLevel", 1, false, true, 0, true},
                                           PreSelectionCase{"Unmarked", 1, false, false, 0, false},
                                           PreSelectionCase{"TakesThePickSet", 1, false, true, OdEdCommand::kUsePickSet, false},
                                           PreSelectionCase{"DepthTwo", 2, false, true, 0, false},
                                           PreSelectionCase{"DepthThreeOutsideLISP", 3, false, true, 0, false},
                                           PreSelectionCase{"DepthThreeInLISP", 3, true, true, 0, true}),
                         [](const ::testing::TestParamInfo<PreSelectionCase>& info) { return std::string(info.param.name); });

// A command that took the pick-first selection empties it when it ends in
// the drawing it ran in, even while another drawing is active; a command
// marked to keep it (0x4000000) leaves it, and every end switches the
// set's remove mode off.
TEST_F(EditorReactor, AnEndedCommandEmptiesThePickFirstSelectionOfItsOwnDrawing)
{
  auto fill = [](CJxDocumentImpl* d) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject().get());
    OdArray<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done() && ids.size() < 2; it->step())
      ids.push_back(it->objectId());
    d->GetJxMainSelectionSet()->SetIdArray(ids, false);
    return !d->GetJxMainSelectionSet()->IsEmpty();
  };
  ASSERT_TRUE(fill(a) && fill(b));
  ASSERT_EQ(ACTIVE_DOCUMENTIMPL(), b);
  OdStaticRxObject<FlaggedCommand> command;
  // Commands that take the pick-first set, so that its start leaves it.
  command.m_flags = OdEdCommand::kUsePickSet | OdEdCommand::kNoUndoMarker | 0x4000000;
  a->PushToken(CJxCommandToken(CJxString(L"_FLAGGED"), nullptr));
  a->GetActiveCommandToken()->SetUsedPickFirst();
  a->GetJxMainSelectionSet()->SetRemoveMode(true);
  odedRegCmds()->executeCommand(&command, a);
  EXPECT_FALSE(a->GetJxMainSelectionSet()->IsEmpty()) << "a command marked to keep the selection emptied it";
  EXPECT_FALSE(a->GetJxMainSelectionSet()->IsRemoveMode());
  command.m_flags = OdEdCommand::kUsePickSet | OdEdCommand::kNoUndoMarker;
  odedRegCmds()->executeCommand(&command, a);
  a->PopToken();
  EXPECT_TRUE(a->GetJxMainSelectionSet()->IsEmpty()) << "the drawing the command ran in kept its selection";
  EXPECT_FALSE(b->GetJxMainSelectionSet()->IsEmpty()) << "the active drawing lost a selection no command took";
  b->GetJxMainSelectionSet()->Clear();
}

TEST_F(EditorReactor, AFailedCommandSaysSoOnTheCommandLine)
{
  OdStaticRxObject<CJxEditorReactorImpl> reactor;
  OdStaticRxObject<FlaggedCommand> command;
  reactor.GetCommandStackReactor()->commandFailed(&command, b);
  QApplication::processEvents();
  EXPECT_TRUE(b->GetOutputContent().toPlainText().contains(CJxUtils::getBaseString(3).toQString()));
  EXPECT_EQ(CJxUtils::getBaseString(3), CJxString(L"The command failed."));
  EXPECT_TRUE(CJxUtils::getBaseString(4).empty());
}

TEST_F(EditorReactor, PickAddReachesThePropertiesPaletteAndItsToggleSetsIt)
{
  auto* palette = window->GetPropertiesWindowImpl();
  ASSERT_NE(palette, nullptr);
  QAction* toggle = palette->GetPickAddAction();
  host().setPICKADD(2);
  odedEditor()->fire_sysVarChanged(b->GetJxDatabase(), OdString(L"PICKADD"));
  EXPECT_TRUE(toggle->isChecked());
  host().setPICKADD(0);
  odedEditor()->fire_sysVarChanged(b->GetJxDatabase(), OdString(L"PICKADD"));
  EXPECT_FALSE(toggle->isChecked());
  toggle->trigger();
  EXPECT_EQ(host().getPICKADD(), 1);
  EXPECT_TRUE(toggle->isChecked());
  toggle->trigger();
  EXPECT_EQ(host().getPICKADD(), 0);
  host().setPICKADD(2);
}

class ModifiedObjects : public OdDbDatabaseReactor {
public:
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override { ids.push_back(object->objectId()); }
  std::vector<OdDbObjectId> ids;
};

// A DGN definition lists its two references as persistent reactors; one
// other entity reacts to it too. DGNFRAME marks only the references.
TEST_F(EditorReactor, DgnFrameMarksTheDgnReferencesChanged)
{
  CJxDatabase* db = b->GetJxDatabase();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  std::vector<OdDbObjectId> references;
  OdDbObjectId other;
  for (const wchar_t* kind : {L"DGNUNDERLAY", L"DGNUNDERLAY", L"PDFUNDERLAY"}) {
    OdDbProxyEntityPtr entity = OdDbProxyEntity::createObject();
    entity->setOriginalDxfName(OdString(kind));
    const OdDbObjectId id = space->appendOdDbEntity(entity);
    (OdString(kind) == L"DGNUNDERLAY" ? references.push_back(id) : void(other = id));
  }
  OdDbDictionaryPtr named = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
  OdDbDictionaryPtr definitions = OdDbDictionary::createObject();
  named->setAt(OdString(L"ACAD_DGNDEFINITIONS"), definitions);
  OdDbProxyObjectPtr definition = OdDbProxyObject::createObject();
  definition->setOriginalDxfName(OdString(L"DGNDEFINITION"));
  definitions->setAt(OdString(L"sheet"), definition);
  for (const OdDbObjectId& id : references)
    definition->addPersistentReactor(id);
  definition->addPersistentReactor(other);
  space = nullptr;
  named = nullptr;
  definitions = nullptr;
  definition = nullptr;

  OdStaticRxObject<ModifiedObjects> heard;
  db->addReactor(&heard);
  odedEditor()->fire_sysVarChanged(db, OdString(L"DGNFRAME"));
  db->removeReactor(&heard);
  EXPECT_EQ(heard.ids, references);
}

// MtMode with bit 1 loads the kit's thread pool and sets it up with a
// thread per processor; its tasks then run on those threads, and a pool not
// set up refuses work. Without bit 1 nothing is loaded.
TEST_F(EditorReactor, MtModeSetsUpTheThreadPool)
{
  OdRxDynamicLinker* linker = odrxDynamicLinker();
  linker->unloadModule(L"ThreadPool");
  host().setMtMode(2);
  odedEditor()->fire_sysVarChanged(nullptr, OdString(L"MtMode"));
  EXPECT_TRUE(linker->getModule(L"ThreadPool").isNull());

  OdRxThreadPoolServicePtr fresh = odrxThreadPoolService();
  ASSERT_FALSE(fresh.isNull());
  EXPECT_FALSE(fresh->isSetUp());
  EXPECT_EQ(fresh->numThreads(), 0);
  try {
    fresh->run([] {});
    ADD_FAILURE() << "a pool not set up ran a task";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotInitializedYet);
  }
  fresh = nullptr;

  host().setMtMode(1);
  odedEditor()->fire_sysVarChanged(nullptr, OdString(L"MtMode"));
  host().setMtMode(0);
  ASSERT_FALSE(linker->getModule(L"ThreadPool").isNull());
  OdRxThreadPoolServicePtr pool = odrxThreadPoolService();
  ASSERT_FALSE(pool.isNull());
  ASSERT_TRUE(pool->isSetUp());
  EXPECT_EQ(pool->numThreads(), pool->numCPUs());

  std::atomic<int> done{0};
  std::mutex mutex;
  std::set<std::thread::id> threads;
  for (int i = 0; i < 200; ++i)
    pool->run([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      {
        std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
      }
      if (++done == 7)
        throw std::runtime_error("one task fails");
    });
  pool->wait();
  EXPECT_EQ(done.load(), 200);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  EXPECT_LE(int(threads.size()), pool->numThreads());
  if (pool->numThreads() > 1)
    EXPECT_GT(threads.size(), 1u);
  pool = nullptr;
  linker->unloadModule(L"ThreadPool");
}

// The application starts the dimension palette's manager with the main
// window, with the profile's palette preferences of that moment, and stops
// it before the window goes.
TEST_F(EditorReactor, TheDimensionPaletteManagerRunsWhileTheMainWindowLives)
{
  CJxPreferencesDimensionPalette* preferences =
    services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetPreferences()->DimensionPalette();
  preferences->SetLibraryPath(CJxString(QStringLiteral("/styles/dimensions.dsl")));
  preferences->SetDimensionPaletteEnabled(false);
  CJxDimPaleteManager* manager = CJxDimPaleteManager::getInstance();
  ASSERT_FALSE(manager->IsInitialized());

  StartedApplication::app->MainWindowCreated(window);
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_FALSE(manager->IsEnabled());
  EXPECT_EQ(manager->GetLibraryPath().toQString(), QStringLiteral("/styles/dimensions.dsl"));
  preferences->SetDimensionPaletteEnabled(true);
  manager->Initialize();
  EXPECT_FALSE(manager->IsEnabled()) << "a second start took the preferences again";

  StartedApplication::app->MainWindowAboutToDestroy(window);
  EXPECT_FALSE(manager->IsInitialized());
  EXPECT_TRUE(manager->GetLibraryPath().empty());
  preferences->SetLibraryPath(CJxString());
}

// Disabling the interface nests: the first disabling call switches the
// docks, the groups' toolbars, the menus and the drawing's tab bar off,
// further ones only count, and the last matching enabling call switches
// them on again. Without the command window, its dock and the menus stay.
TEST_F(EditorReactor, DisablingTheInterfaceNestsOverDocksToolbarsMenusAndTabs)
{
  StartedApplication::app->MainWindowCreated(window);
  QApplication::processEvents();
  // The toolbars the interface model shows on their own (not in the tool
  // matrix), each by its item's object name.
  QList<QToolBar*> bars;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(services().GetJxUIImpl()->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next()) {
    CJxUIToolbarItemCollection* toolbars = groups->GetItem()->GetToolbars();
    for (unsigned i = 0; toolbars && i < toolbars->GetCount(); ++i) {
      auto* item = dynamic_cast<CJxUIToolbarItemImpl*>(toolbars->GetItem(i));
      if (!item || item->IsInMatrixToolbar())
        continue;
      QToolBar* bar = window->findChild<QToolBar*>(item->GetObjectName().toQString(), Qt::FindDirectChildrenOnly);
      if (!bar)
        continue;
      if (bars.isEmpty())
        item->SetVisible(true);
      if (item->IsVisible())
        bars << bar;
    }
  }
  ASSERT_FALSE(bars.isEmpty()) << "the interface has a toolbar of its own";
  QDockWidget* commandDock = window->findChild<QDockWidget*>(QStringLiteral("CommandWindow"));
  ASSERT_NE(commandDock, nullptr);
  QTabBar* tabs = b->GetJxDocumentWindow() ? b->GetJxDocumentWindow()->GetTabBar() : nullptr;
  auto allEnabled = [&](bool enabled) {
    for (QToolBar* bar : bars)
      if (bar->isEnabled() != enabled)
        return false;
    return commandDock->isEnabled() == enabled && (!tabs || tabs->isEnabled() == enabled) &&
           CJxUIMenuMac::instance()->areMenusDisabled() == !enabled;
  };

  services().DisableUI(true, true, true);
  EXPECT_TRUE(allEnabled(false));
  services().DisableUI(true, true, true);
  services().DisableUI(false, true, true);
  EXPECT_TRUE(allEnabled(false)) << "one enabling call of two disabling ones";
  services().DisableUI(false, true, true);
  EXPECT_TRUE(allEnabled(true));

  services().DisableUI(true, false, true);
  EXPECT_TRUE(commandDock->isEnabled());
  EXPECT_FALSE(CJxUIMenuMac::instance()->areMenusDisabled());
  EXPECT_FALSE(bars.first()->isEnabled());
  services().DisableUI(false, false, true);
  EXPECT_TRUE(allEnabled(true));

  StartedApplication::app->MainWindowAboutToDestroy(window);
}

} // namespace
