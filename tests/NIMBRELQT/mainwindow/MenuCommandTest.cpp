// The menu command function of the UI manager in a running application: the
// marks of menu entries addressed by position in the current workspace or
// by definition id in a group, the queries, DIESEL texts, image-menu
// requests, and the group's file, which keeps the entries' own names. Also
// the host interface's menu command operations, which hand their string to
// it.
#include "DocumentTestSupport.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxUIImageItemImpl.h"
#include <QCoreApplication>
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "JxSendCommand.h"
#include <CJxAPI.h>
#include <CJxDocument.h>
#include <CJxUtils.h>
#include <JxResBufCodes.h>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <vector>

namespace {

CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }
CJxProfileImpl* profile() { return services().GetJxProfileManagerImpl()->ProfileGetCurrent(); }

// The interface without UI files, and the group "Custom" (of a file in the
// test's folder): its menu "&Draw", shown in the current workspace, holds
// "&Line", "Arc", a submenu "More" with "Ortho", and "Open"; a top-level
// entry "Quick" of the definition ID_QUICK stands beside it in the group.
class MenuCommandTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    programDir = CJxUtils::applicationDirPath();
    SetApplicationDirPath(CJxString(folder.filePath(QStringLiteral("bin"))));
    CJxSystemFiles* files = profile()->GetSystemFiles();
    menuFile = files->GetMenuFile();
    workspacePath = files->GetWorkspacePath();
    files->SetMenuFile(CJxString(folder.filePath(QStringLiteral("UI/english/application.xml"))));
    files->SetWorkspacePath({CJxString(folder.filePath(QStringLiteral("Workspace")))});
    window = NewMainWindowAsAtFirstStart();
    window->SetInitialized(true);
    ui().LoadInterface();

    group = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(L"Custom"), CJxString(GroupFile())));
    ASSERT_TRUE(ui().AddGroup(group));
    auto* draw = Item(CJxUI::kMainMenu, L"&Draw", nullptr);
    group->GetMenus()->Add(draw);
    line = Entry(draw, L"&Line", Define(L"ID_LINE", L"^C^C_LINE"));
    arc = Entry(draw, L"Arc", Define(L"ID_ARC", L"^C^C_ARC"));
    more = Entry(draw, L"More", Define(L"ID_MORE", L""));
    Entry(more, L"Ortho", Define(L"ID_ORTHO", L"'_ORTHO"));
    Entry(draw, L"Open", Define(L"ID_OPEN", L"^C^C_OPEN"));
    quick = Item(CJxUI::kMenuItem, L"Quick", Define(L"ID_QUICK", L"^C^C_QSAVE"));
    group->GetMenus()->Add(quick);
    ui().GetCurrentWorkspace()->GetMenus()->Add(draw);
  }
  void TearDown() override
  {
    ui().ClearInterface();
    delete window;
    CJxSystemFiles* files = profile()->GetSystemFiles();
    files->SetMenuFile(menuFile);
    files->SetWorkspacePath(workspacePath);
    SetApplicationDirPath(programDir);
  }

  QString GroupFile() const { return folder.filePath(QStringLiteral("custom.xml")); }
  CJxUIItemDefinition* Define(const wchar_t* id, const wchar_t* command)
  {
    auto* definition = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(id), nullptr));
    definition->SetCommand(CJxString(command));
    definition->SetName(CJxString(id));
    group->GetUIItemDefinitions()->Add(definition);
    return definition;
  }
  CJxUIMenuItemImpl* Item(CJxUI::_MenuType type, const wchar_t* name, CJxUIItemDefinition* definition)
  {
    auto* item = static_cast<CJxUIMenuItemImpl*>(ui().CreateMenuItem(type, CJxString(), CJxString(), CJxString()));
    item->SetName(CJxString(name));
    item->SetDefinition(definition);
    return item;
  }
  CJxUIMenuItemImpl* Entry(CJxUIMenuItem* parent, const wchar_t* name, CJxUIItemDefinition* definition)
  {
    CJxUIMenuItemImpl* item = Item(CJxUI::kMenuItem, name, definition);
    parent->GetChildren()->Add(item);
    return item;
  }

  // Runs the request; the result starts as "unchanged" so that a request
  // that must not write it shows.
  int Run(const wchar_t* request, CJxString* result = nullptr)
  {
    CJxString own(L"unchanged");
    CJxString& out = result ? *result : own;
    if (!result)
      out = own;
    return ui().Menucmd(CJxString(request), out);
  }

  QTemporaryDir folder;
  CJxMainWindowImpl* window = nullptr;
  CJxUIGroupImpl* group = nullptr;
  CJxUIMenuItemImpl *line = nullptr, *arc = nullptr, *more = nullptr, *quick = nullptr;
  CJxString programDir, menuFile;
  std::vector<CJxString> workspacePath;
};

// One request after the other on the entries of the fixture: the code, the
// result text (written or "unchanged") and the names of "&Line" (P1.1),
// "Arc" (P1.2) and "Quick" (GCustom.ID_QUICK) afterwards.
struct Step {
  const wchar_t* request;
  int code;
  const wchar_t* result;
  const wchar_t* lineName;
  const wchar_t* arcName;
  const wchar_t* quickName;
};

const Step kSteps[] = {
  {L"P1.2=~", kRtNone, L"unchanged", L"&Line", L"~Arc", L"Quick"},
  {L"P1.2=#?", kRtNormal, L"P1.2=~", L"&Line", L"~Arc", L"Quick"},
  {L"P1.2=~", kRtNone, L"unchanged", L"&Line", L"~~Arc", L"Quick"},
  {L"P1.2=", kRtNone, L"unchanged", L"&Line", L"~Arc", L"Quick"},
  {L"P1.2= ", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"P1.2=?", kRtNormal, L"", L"&Line", L"Arc", L"Quick"},
  // Ticks, and an empty value that removes one mark of the two.
  {L"P1.1=!.", kRtNone, L"unchanged", L"!.&Line", L"Arc", L"Quick"},
  {L"P1.1=~", kRtNone, L"unchanged", L"~!.&Line", L"Arc", L"Quick"},
  {L"P1.1=?", kRtNormal, L"~", L"~!.&Line", L"Arc", L"Quick"},
  {L"P1.1=", kRtNone, L"unchanged", L"!.&Line", L"Arc", L"Quick"},
  {L"P1.1=#?", kRtNormal, L"P1.1=!.", L"!.&Line", L"Arc", L"Quick"},
  {L"P1.1=", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  // Values that change nothing.
  {L"P1.2=+", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"P1.2=-", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"P1.2=X", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  // No such menu or entry, no full stop, a submenu, lower case.
  {L"P0.1=?", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"P1.99=?", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"P2.1=?", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"P1=?", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"P1.3=~", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"p1.2=~", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  // The group form: the id ignores case, group and id lose blanks.
  {L"G Custom . id_quick =~", kRtNone, L"unchanged", L"&Line", L"Arc", L"~Quick"},
  {L"GCustom.ID_QUICK=#?", kRtNormal, L"GCustom.ID_QUICK=~", L"&Line", L"Arc", L"~Quick"},
  {L"GCustom.ID_QUICK=", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  // Only top-level entries of the group; nothing for another group or an
  // entry with children.
  {L"GCustom.ID_LINE=~", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"GNone.ID_QUICK=~", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"GCustom.ID_QUICK", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"gCustom.ID_QUICK=~", kRtNone, L"unchanged", L"&Line", L"Arc", L"Quick"},
  {L"GCustom.ID_QUICK=?", kRtNormal, L"", L"&Line", L"Arc", L"Quick"},
};

TEST_F(MenuCommandTest, RequestsMarkQueryAndLeaveEntriesAsTheTableSays)
{
  for (const Step& step : kSteps) {
    SCOPED_TRACE(QString::fromWCharArray(step.request).toStdString());
    CJxString result(L"unchanged");
    EXPECT_EQ(Run(step.request, &result), step.code);
    EXPECT_EQ(result, CJxString(step.result));
    EXPECT_EQ(line->GetName(), CJxString(step.lineName));
    EXPECT_EQ(arc->GetName(), CJxString(step.arcName));
    EXPECT_EQ(quick->GetName(), CJxString(step.quickName));
  }
  EXPECT_EQ(more->GetName(), CJxString(L"More")) << "a submenu is never marked";
}

TEST_F(MenuCommandTest, EmptyDieselImageAndUnknownRequests)
{
  struct Case {
    const wchar_t* request;
    int code;
    const wchar_t* result;
  } const cases[] = {
    {L"", kRtNormal, L"unchanged"},
    {L"M=$(if,1,yes)", kRtNormal, L"yes"},
    {L"M=before $(+,1,2)", kRtNormal, L"3"},
    {L"M=$(if,0,yes)", kRtError, L""},
    {L"M=no expression", kRtNone, L"unchanged"},
    {L"I=*", kRtNone, L"unchanged"},
    {L"I=Custom.Pictures", kRtNone, L"unchanged"},
    {L"I=*", kRtNone, L"unchanged"},
    {L"X1.1=~", kRtNone, L"unchanged"},
    {L"m=$(if,1,yes)", kRtNone, L"unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromWCharArray(c.request).toStdString());
    CJxString result(L"unchanged");
    EXPECT_EQ(Run(c.request, &result), c.code);
    EXPECT_EQ(result, CJxString(c.result));
  }
}

// An image menu selected by the group's name and its own (in any case) shows
// through the image-menu command in the active drawing; a name the group has
// no image menu of selects nothing, so that showing does nothing.
TEST_F(MenuCommandTest, ASelectedImageMenuShowsInTheActiveDrawing)
{
  auto* pictures = new CJxUIImageItemImpl(CJxString(L"Pictures"), CJxString(L"IMI_1"));
  group->GetImageItemsImpl()->Add(pictures);
  auto* first = new CJxUIImageItemImpl(CJxString(L"First picture"), CJxString(L"IMI_2"));
  first->SetDefinition(Define(L"ID_PICTURE", L"'_REDRAW"));
  pictures->GetChildrenImpl()->Add(first);

  const QString path = folder.filePath(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path));
  auto& documents = *services().GetJxDocumentManagerImpl();
  auto* d = dynamic_cast<CJxDocumentImpl*>(documents.OpenDocument(CJxString(path), nullptr, 0, OdString()));
  ASSERT_NE(d, nullptr);
  auto shown = [&]() {
    for (int i = 0; i < 20; ++i)
      QCoreApplication::processEvents();
    return d->GetOutputContent().toPlainText();
  };
  const QString before = shown();
  EXPECT_EQ(Run(L"I=Custom.Nothing"), kRtNone);
  EXPECT_EQ(Run(L"I=*"), kRtNone);
  EXPECT_EQ(shown(), before) << "no image menu of that name: nothing shows";
  EXPECT_EQ(Run(L"I= Custom . pictures "), kRtNone);
  EXPECT_EQ(Run(L"I=*"), kRtNone);
  const QString after = shown().mid(before.size());
  EXPECT_TRUE(after.contains(QStringLiteral("1. First picture"))) << after.toStdString();
  documents.Destroy();
}

TEST_F(MenuCommandTest, MarksShowInTheMenuButTheGroupFileKeepsTheOwnNames)
{
  EXPECT_EQ(Run(L"P1.2=~"), kRtNone);
  EXPECT_EQ(Run(L"P1.1=!."), kRtNone);
  EXPECT_EQ(Run(L"GCustom.ID_QUICK=~"), kRtNone);

  // The menu built next shows the marks.
  bool disabled = false, checked = false;
  CJxString text;
  CJxUIMenuItemImpl::SplitMenuModifiers(arc->GetName(), text, disabled, checked);
  EXPECT_TRUE(disabled);
  CJxUIMenuItemImpl::SplitMenuModifiers(line->GetName(), text, disabled, checked);
  EXPECT_TRUE(checked);

  ASSERT_TRUE(group->SaveXML(CJxString(GroupFile())));
  QFile file(GroupFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  for (const char* own : {"\"Arc\"", "\"&amp;Line\"", "\"Quick\""})
    EXPECT_TRUE(written.contains(own)) << own << " in\n" << written.toStdString();
  for (const char* marked : {"~Arc", "!.&amp;Line", "~Quick"})
    EXPECT_FALSE(written.contains(marked)) << marked;

  // Read back, the entries have their own names; a name given anew is
  // saved as given.
  CJxUIGroupImpl reread;
  ASSERT_TRUE(reread.Load(CJxString(GroupFile())));
  ASSERT_EQ(reread.GetMenus()->GetCount(), 2u);
  EXPECT_EQ(reread.GetMenus()->GetItem(1)->GetName(), CJxString(L"Quick"));
  EXPECT_EQ(reread.GetMenus()->GetItem(0)->GetChildren()->GetItem(1)->GetName(), CJxString(L"Arc"));
  arc->SetName(CJxString(L"~Arc for good"));
  ASSERT_TRUE(group->SaveXML(CJxString(GroupFile())));
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("\"~Arc for good\""));
}

TEST_F(MenuCommandTest, TheHostInterfaceHandsItsStringToTheMenuFunction)
{
  CJxDocumentManagerImpl& documents = *services().GetJxDocumentManagerImpl();
  CJxDocument* drawing = documents.NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(drawing, nullptr);
  ASSERT_NE(drawing->GetJxAPI(), nullptr);
  CJxAPI& api = *drawing->GetJxAPI();
  struct Case {
    const char* request;
    int code;
  } const cases[] = {
    {"P1.2=~", kRtError}, // served with 5000: not 5100
    {"P1.2=?", kRtNormal},
    {"M=$(if,0,yes)", kRtError},
    {"", kRtError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(api.krt_menucmdA(c.request), c.code);
    EXPECT_EQ(api.krt_menucmdW(CJxString::from_ansi_str(c.request).c_str()), c.code);
  }
  EXPECT_EQ(arc->GetName(), CJxString(L"~~Arc")) << "each of the two calls greyed it once more";
  EXPECT_EQ(api.krt_menucmdW(nullptr), kRtError);
  EXPECT_EQ(api.krt_menucmdA(nullptr), kRtError);
  documents.Destroy();
}

// A macro's "$P0=" names the menu of section 0 by an alias of a group:
// a known alias assigns its menu, an unknown one clears the section, and
// "$P0=*" pops the section's menu up at the cursor.
TEST_F(MenuCommandTest, MacroMenuSectionsTakeAliasesAndPopUp)
{
  group->AddAlias(CJxString(L"QUICKPOP"), quick);
  JxSendCommand(false, nullptr, nullptr, 1000, L"$P0=QUICKPOP", 5000);
  EXPECT_EQ(ui().GetMenuSectionItem(0), quick);
  JxSendCommand(false, nullptr, nullptr, 1000, L"$P0=*", 5000);
  QApplication::processEvents();
  QMenu* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(w))
      if (menu->isVisible())
        shown = menu;
  ASSERT_NE(shown, nullptr) << "the section's menu is shown";
  shown->close();
  QApplication::processEvents();
  JxSendCommand(false, nullptr, nullptr, 1000, L"$P0=NOSUCHALIAS", 5000);
  EXPECT_EQ(ui().GetMenuSectionItem(0), nullptr) << "an alias no group knows clears the section";
}

} // namespace
