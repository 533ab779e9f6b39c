// The application's service objects and window services in a started
// application without a main window: objects made once and kept (under the
// application, or outside the tree for the process), trackers made anew,
// and the answers without a main frame or an active document.
#include "VqApiStartedApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxQtColorPicker.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>
#include <vqApplicationOptions.h>
#include <vqColor.h>
#include <vqColorPicker.h>
#include <vqDrawingSupportFiles.h>
#include <vqEntityHelper.h>
#include <vqInterfaceFiles.h>
#include <vqMacroManager.h>
#include <vqPrintManager.h>
#include <vqSystemFiles.h>
#include <vqTracker.h>
#include <OdCmColor.h>
#include <QApplication>
#include <QSet>
#include <functional>

CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

using Env = VqApiStartedApplication;

class ServiceObjects : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
  }
  vqApplication* app = nullptr;
};

TEST_F(ServiceObjects, EachServiceObjectIsMadeOnceAndKept)
{
  struct Case {
    const char* name;
    std::function<vqObject*(vqApplication*)> get;
    vqObjectType_e type;
    bool child; // of the application; else of no parent
  };
  const Case cases[] = {
    {"system files", [](vqApplication* a) { vqSystemFiles* o = nullptr; return a->GetSystemFiles(&o) ? o : nullptr; },
     vqSystemFilesType, true},
    {"drawing support files",
     [](vqApplication* a) { vqDrawingSupportFiles* o = nullptr; return a->GetDrawingSupportFiles(&o) ? o : nullptr; },
     vqDrawingSupportFilesType, true},
    {"interface files",
     [](vqApplication* a) { vqInterfaceFiles* o = nullptr; return a->GetInterfaceFiles(&o) ? o : nullptr; },
     vqInterfaceFilesType, true},
    {"macro manager",
     [](vqApplication* a) { vqMacroManager* o = nullptr; return a->GetMacroManager(&o) ? o : nullptr; },
     vqMacroManagerType, true},
    {"print manager",
     [](vqApplication* a) { vqPrintManager* o = nullptr; return a->GetPrintManager(&o) ? o : nullptr; },
     vqPrintManagerType, true},
    {"application options",
     [](vqApplication* a) { vqApplicationOptions* o = nullptr; return a->GetApplicationOptions(&o) ? o : nullptr; },
     vqApplicationOptionsType, false},
    {"entity helper",
     [](vqApplication* a) { vqEntityHelper* o = nullptr; return a->GetEntityHelper(&o) ? o : nullptr; },
     vqEntityHelperType, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    vqObject* first = c.get(app);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(c.get(app), first);
    EXPECT_EQ(first->getVqType(), c.type);
    EXPECT_EQ(first->getVqParent(), c.child ? static_cast<vqObject*>(app) : nullptr);
  }
  EXPECT_FALSE(app->GetSystemFiles(nullptr));
  EXPECT_FALSE(app->GetEntityHelper(nullptr));
}

TEST_F(ServiceObjects, EveryTrackerIsANewOne)
{
  vqTracker *a = nullptr, *b = nullptr;
  ASSERT_TRUE(app->CreateTracker(&a));
  ASSERT_TRUE(app->CreateTracker(&b));
  EXPECT_NE(a, b);
  EXPECT_EQ(a->getVqParent(), static_cast<vqObject*>(app));
  // One the add-in deletes leaves the application's list: the application
  // deletes only the other when it goes.
  delete a;
}

TEST_F(ServiceObjects, WithoutAMainFrameOrADocumentTheWindowServicesAndZoomAnswerFalse)
{
  bool visible = true;
  EXPECT_FALSE(app->get_Visible(&visible));
  EXPECT_FALSE(app->put_Visible(true));
  vqWindowState_e state = vqWindowState_e(7);
  EXPECT_FALSE(app->get_WindowState(&state));
  EXPECT_EQ(state, vqWindowState_e(7));
  EXPECT_FALSE(app->put_WindowState(vqWindowState_e(3)));
  long handle = 5;
  EXPECT_FALSE(app->GetHWND(&handle));
  ASSERT_EQ(Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->GetDocumentCount(), 0);
  EXPECT_FALSE(app->Zoom(vqZoomRange_Fit, {}, {}));
  QString version;
  ASSERT_TRUE(app->GetVersion(&version));
  EXPECT_TRUE(version.startsWith(QStringLiteral("13.0.0.")));
  EXPECT_FALSE(version.contains(QLatin1Char('$')));
}

// A window of one number is refused before anything is recorded; a window
// of two corners zooms the active drawing in an undo record labelled Zoom.
TEST_F(ServiceObjects, ZoomToAWindowOfOneNumberRecordsNothing)
{
  CJxDocumentManagerImpl* documents = Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
  CJxDocument* document = documents->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  CJxDatabase* db = document->GetJxDatabase();
  while (db->hasUndo())
    db->undo();
  EXPECT_FALSE(app->Zoom(vqZoomRange_Window, {1}, {5, 5}));
  EXPECT_FALSE(db->hasUndo());
  EXPECT_FALSE(app->Zoom(vqZoomRange_Window, {1, 1}, {5}));
  EXPECT_FALSE(db->hasUndo());
  EXPECT_TRUE(app->Zoom(vqZoomRange_Window, {100, 200}, {140, 220, 3}));
  EXPECT_TRUE(db->hasUndo()) << "the zoom is a step to undo";
  documents->CloseDocument(document);
}

TEST_F(ServiceObjects, RecentFilesReplaceTheListGiven)
{
  QString kept;
  QList<QString*> files{&kept};
  ASSERT_TRUE(app->GetRecentFiles(&files));
  EXPECT_FALSE(files.contains(&kept)) << "the list is replaced";
  qDeleteAll(files);
  EXPECT_FALSE(app->GetRecentFiles(nullptr));
}

} // namespace

// An add-in's colour picker is the program's own colour dialog: it shows
// the colour the add-in gives and hands back what the user chose there, a
// ByLayer or index colour included.
TEST_F(ServiceObjects, TheColourPickerIsTheProgramsColourDialog)
{
  auto pickers = []() {
    QSet<CJxQtColorPicker*> found;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* picker = qobject_cast<CJxQtColorPicker*>(widget))
        found.insert(picker);
    return found;
  };
  const QSet<CJxQtColorPicker*> before = pickers();
  vqColorPicker* picker = nullptr;
  ASSERT_EQ(app->CreateColorPicker(false, true, &picker), 1);
  ASSERT_NE(picker, nullptr);
  const QSet<CJxQtColorPicker*> made = pickers() - before;
  ASSERT_EQ(made.size(), 1);
  CJxQtColorPicker* dialog = *made.begin();

  vqColor* given = nullptr;
  ASSERT_EQ(app->GetColorByIndex(5, &given), 1);
  EXPECT_EQ(picker->SetColor(given), 1);
  EXPECT_EQ(dialog->getColor(), QStringLiteral("5"));

  OdCmColor byLayer;
  byLayer.setColorMethod(OdCmColor::kByLayer);
  dialog->setColor(byLayer);
  vqColor* chosen = nullptr;
  ASSERT_EQ(picker->GetColor(&chosen), 1);
  vqNamedColor_e named{};
  EXPECT_EQ(chosen->GetNamedColor(&named), 1);
  EXPECT_EQ(named, vqNamedColor_ByLayer);

  dialog->setColor(OdCmColor::fromIndex(30));
  ASSERT_EQ(picker->GetColor(&chosen), 1);
  long index = 0;
  bool byIndex = false;
  EXPECT_EQ(chosen->IsColorByIndex(&byIndex), 1);
  EXPECT_TRUE(byIndex);
  EXPECT_EQ(chosen->GetColorIndex(&index), 1);
  EXPECT_EQ(index, 30);

  // Without a display the dialog answers Rejected at once.
  vqExecuteDlgResult_e result = vqExecuteDlgResult_Accepted;
  EXPECT_EQ(picker->Execute(&result), 1);
  EXPECT_EQ(result, vqExecuteDlgResult_Rejected);
}

// The file-location objects stay with the profile that was current when the
// application first handed them out; when that profile is deleted they
// answer 0 instead of reaching its file locations, and after it is made
// again they still answer 0.
TEST_F(ServiceObjects, FileLocationsOfADeletedProfileAnswerZero)
{
  vqSystemFiles* system = nullptr;
  vqDrawingSupportFiles* drawing = nullptr;
  vqInterfaceFiles* ui = nullptr;
  ASSERT_EQ(app->GetSystemFiles(&system), 1);
  ASSERT_EQ(app->GetDrawingSupportFiles(&drawing), 1);
  ASSERT_EQ(app->GetInterfaceFiles(&ui), 1);
  QString text;
  ASSERT_EQ(system->get_HelpFile(&text), 1);

  CJxProfileManager* profiles = GetJxSystemServices()->GetJxProfileManager();
  ASSERT_NE(profiles, nullptr);
  const CJxString original = profiles->ProfileGetCurrent()->GetName();
  const CJxString spare(L"Spare for the file locations");
  ASSERT_EQ(profiles->ProfileCopy(spare, original, CJxString()), eOk);
  ASSERT_EQ(profiles->ProfileSetCurrent(spare), eOk);
  // Still there, though no longer current.
  EXPECT_EQ(system->get_HelpFile(&text), 1);
  ASSERT_EQ(profiles->ProfileDelete(original), eOk);

  EXPECT_EQ(system->get_HelpFile(&text), 0);
  EXPECT_EQ(system->put_TempPath(QStringLiteral("/tmp")), 0);
  QList<QString*> paths;
  EXPECT_EQ(system->get_SupportPaths(&paths), 0);
  EXPECT_TRUE(paths.isEmpty());
  text = QStringLiteral("left");
  EXPECT_EQ(system->GetUserDataPath(&text), 0);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(drawing->get_DrawingTemplateFilesPath(&text), 0);
  EXPECT_EQ(drawing->get_AlternateShxFontFile(&text), 0);
  EXPECT_EQ(ui->get_CustomizationFilePath(&text), 0);

  // The original name back as the current profile, for what runs after.
  ASSERT_EQ(profiles->ProfileCopy(original, spare, CJxString()), eOk);
  ASSERT_EQ(profiles->ProfileSetCurrent(original), eOk);
  EXPECT_EQ(profiles->ProfileDelete(spare), eOk);
}
