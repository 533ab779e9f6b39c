// CUI files and CUIX archives loaded into the UI manager of a running
// application: the workspaces of an archive's "WorkspaceRoot.cui", crafted
// archive entries that must write nothing anywhere, a CUI file's partial
// files, groups and workspaces, and the message of a malformed CUI file.
#include "DocumentTestSupport.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include <CJxUtils.h>
#include <CJxZipReader.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

namespace {

// These three helpers look their object up again on each call, through the started application,
// and dereference it unchecked. They can be used only once StartedApplication::app is set, so only
// from inside a running test or its fixture.
CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }
// The answer follows the profile that is current at the moment of the call. The fixture changes
// that profile's paths and puts them back through it, so a test must not switch profiles in
// between.
CJxProfileImpl* profile() { return services().GetJxProfileManagerImpl()->ProfileGetCurrent(); }

// A CUI document with one group holding one command and the named
// workspaces.
QByteArray Cui(const QString& group, const QStringList& workspaces)
{
  // One arg() call fills every %1, so the group name also names the macro group and ends the
  // command's UID: Cui("Custom", ...) defines the item "MM_Custom", which a test looks up later.
  // Names go in unescaped and must hold no XML special characters.
  QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CustSection>\n"
                                "  <MenuGroup Name=\"%1\">\n    <MacroGroup Name=\"%1\">\n"
                                "      <MenuMacro UID=\"MM_%1\"><Macro type=\"Any\"><Name>Line</Name>"
                                "<Command>^C^C_LINE</Command></Macro></MenuMacro>\n"
                                "    </MacroGroup>\n  </MenuGroup>\n")
                   .arg(group);
  for (const QString& name : workspaces)
    text += QStringLiteral("  <Workspace><Name>%1</Name></Workspace>\n").arg(name);
  return (text + QStringLiteral("</CustSection>\n")).toUtf8();
}

// Writes a ZIP archive with Python's zipfile, entry names exactly as given.
void WriteArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
  // JSON carries text only, so each entry's bytes travel as base64 and the script decodes them.
  // Sending the list through standard input also keeps odd names, with backslashes or leading
  // dots, away from any command line handling.
  QJsonArray list;
  for (const auto& entry : entries)
    list.append(QJsonArray{entry.first, QString::fromLatin1(entry.second.toBase64())});
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, json, base64, zipfile\n"
                               "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                               "    for name, data in json.loads(sys.stdin.read()):\n"
                               "        z.writestr(zipfile.ZipInfo(name), base64.b64decode(data), zipfile.ZIP_DEFLATED)\n"),
                path});
  // A failed assertion leaves only this function, not the calling test, which then goes on with
  // whatever lies at the path.
  ASSERT_TRUE(python.waitForStarted(10000)) << "python3 did not start";
  python.write(QJsonDocument(list).toJson());
  // The script reads its input to the end, so it starts writing only after this close. Without it
  // both sides would wait until the 30 seconds below ran out.
  python.closeWriteChannel();
  ASSERT_TRUE(python.waitForFinished(30000)) << "python3 did not finish writing " << path.toStdString();
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

// Every file and folder below the folder, relative to it.
QStringList Tree(const QString& folder)
{
  // Hidden and system entries are asked for too, so that a stray file cannot go unnoticed. The
  // iterator promises no order, hence the sort: callers compare two of these lists with ==. Names
  // alone are listed, so a file whose content changed looks the same here.
  QStringList found;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    found << QDir(folder).relativeFilePath(it.next());
  found.sort();
  return found;
}

QStringList WorkspaceNames()
{
  // The caller owns the iterator, which the unique_ptr frees. The names are sorted so that tests
  // can compare the whole list without depending on the order of registration.
  QStringList names;
  std::unique_ptr<CJxUIIterator<CJxUIWorkspace>> it(ui().CreateWorkspaceIterator());
  for (; !it->Done(); it->Next())
    names << it->GetItem()->GetName().toQString();
  names.sort();
  return names;
}

// The interface of a profile whose menu file, workspace folder and folder
// for temporary files lie in the test's own folder.
class CUILoadingTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The folders are made first because WriteFile does not create any. No file is written at
    // data/application.xml, so a test starts without a menu file of its own.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data/Temp")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data/Workspace")));
    // The program folder and the three profile paths outlive the fixture, so their old values are
    // kept before the first is replaced; TearDown writes them back. The new paths must be set
    // before LoadInterface, which takes the menu file from the profile.
    programDir = CJxUtils::applicationDirPath();
    SetApplicationDirPath(CJxString(dir.filePath(QStringLiteral("bin"))));
    CJxSystemFiles* files = profile()->GetSystemFiles();
    menuFile = files->GetMenuFile();
    workspacePath = files->GetWorkspacePath();
    tempPath = files->GetTempPath();
    files->SetMenuFile(CJxString(dir.filePath(QStringLiteral("data/application.xml"))));
    files->SetWorkspacePath({CJxString(Path(QStringLiteral("data/Workspace")))});
    files->SetTempPath(CJxString(Path(QStringLiteral("data/Temp"))));
    window = NewMainWindowAsAtFirstStart();
    window->SetInitialized(true);
    ui().LoadInterface();
  }
  void TearDown() override
  {
    // The interface is cleared while the main window and the test's paths are still in place. Only
    // then is the window deleted and the shared settings restored, so that the next test starts
    // from the original ones.
    ui().ClearInterface();
    delete window;
    CJxSystemFiles* files = profile()->GetSystemFiles();
    files->SetMenuFile(menuFile);
    files->SetWorkspacePath(workspacePath);
    files->SetTempPath(tempPath);
    SetApplicationDirPath(programDir);
  }
  // Expected file names are built with this as well, so that they compare equal as text to the
  // native paths the UI manager reports.
  QString Path(const QString& name) const { return QDir::toNativeSeparators(dir.filePath(name)); }
  // Replaces a file that exists already. The parent folder must exist. The data is flushed when
  // the local QFile is destroyed, so another reader sees all of it once this returns.
  void WriteFile(const QString& name, const QByteArray& data) const
  {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
  }

  // Each test gets a new fixture and with it a new folder, which is removed with its content after
  // TearDown has run.
  QTemporaryDir dir;
  CJxMainWindowImpl* window = nullptr;
  CJxString programDir, menuFile, tempPath;
  std::vector<CJxString> workspacePath;
};

TEST_F(CUILoadingTest, TheWorkspacesOfAnArchivesWorkspaceRootComeInAndOneCanBeMadeCurrent)
{
  // The order of the entries matters: the name in the wrong case stands before the right one and
  // would win in a search that ignores case, while Later.cui stands behind it and would add a
  // workspace if the walk went on. All three CUI entries name the same group, so its name does not
  // depend on which of them fills it.
  const QString archive = Path(QStringLiteral("data/custom.cuix"));
  WriteArchive(archive, {{QStringLiteral("readme.txt"), QByteArrayLiteral("not a customisation file")},
                         {QStringLiteral("workspaceroot.cui"), Cui(QStringLiteral("Custom"), {QStringLiteral("Wrong Case")})},
                         {QStringLiteral("WorkspaceRoot.cui"), Cui(QStringLiteral("Custom"), {QStringLiteral("Imported")})},
                         {QStringLiteral("Later.cui"), Cui(QStringLiteral("Custom"), {QStringLiteral("Too Late")})}});
  // Taken after SetUp has loaded the interface, so that workspaces already present are not
  // mistaken for imported ones.
  const QStringList before = WorkspaceNames();
  CJxUIGroup* group = nullptr;
  ASSERT_TRUE(ui().LoadResourceFile(CJxString(archive), &group));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetName(), L"Custom") << "the archive's CUI entries fill the group";
  EXPECT_NE(static_cast<CJxUIGroupImpl*>(group)->GetUIItemDefinitionsImpl()->FindItem(CJxString(L"MM_Custom")), nullptr);

  QStringList expected = before;
  expected << QStringLiteral("Imported");
  expected.sort();
  EXPECT_EQ(WorkspaceNames(), expected) << "only the exact top-level \"WorkspaceRoot.cui\", and the walk stops there";
  CJxUIWorkspaceImpl* imported = ui().GetWorkspaceImpl(CJxString(L"Imported"));
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->GetFileName().toQString().toStdString(), Path(QStringLiteral("data/Workspace/Imported.xml")).toStdString());

  // The current workspace is switched through the system variable, not by a call on the UI
  // manager, so this also covers the path from the variable to the manager.
  services().GetHostAppServicesImpl()->setWSCURRENT(L"Imported");
  EXPECT_EQ(ui().GetCurrentWorkspace(), imported);
  EXPECT_EQ(Tree(dir.filePath(QStringLiteral("data/Temp"))), QStringList()) << "nothing is unpacked";
}

TEST_F(CUILoadingTest, CraftedEntryNamesWriteNothingAnywhere)
{
  // From the folder an import would unpack into (data/Temp/{uuid}), the
  // relative names reach the test's folder and data/; the absolute one
  // names a file of its own.
  const QString absolute = QDir::fromNativeSeparators(dir.filePath(QStringLiteral("absolute-victim")));
  // The payload is a valid CUI document, so an entry taken by mistake would show as a group or
  // workspace "Evil". Three of the names end in WorkspaceRoot.cui and would match if only the last
  // part of the path were compared.
  const QByteArray payload = Cui(QStringLiteral("Evil"), {QStringLiteral("Evil")});
  const QString archive = Path(QStringLiteral("crafted.cuix"));
  WriteArchive(archive, {{QStringLiteral("../../victim"), QByteArrayLiteral("overwritten")},
                         {QStringLiteral("../../../victim.cui"), payload},
                         {absolute, QByteArrayLiteral("overwritten")},
                         {QStringLiteral("../WorkspaceRoot.cui"), payload},
                         {QStringLiteral("sub/WorkspaceRoot.cui"), payload},
                         {QStringLiteral("sub\\WorkspaceRoot.cui"), payload}});
  // "../../victim" climbs from data/Temp/{uuid} to data/, so it would land on this file. It has to
  // exist with known content beforehand, because Tree sees new names but not an overwritten file.
  WriteFile(QStringLiteral("data/victim"), QByteArrayLiteral("kept"));
  const QStringList treeBefore = Tree(dir.path());
  const QStringList workspacesBefore = WorkspaceNames();

  // An archive that can be read but has no top-level WorkspaceRoot.cui still counts as success; it
  // just brings no workspace.
  EXPECT_TRUE(ui().GetWorkspaceFromCUIXFile(CJxString(archive)));
  CJxUIGroup* group = nullptr;
  ui().LoadResourceFile(CJxString(archive), &group);

  QStringList treeAfter = Tree(dir.path());
  treeAfter.removeAll(QStringLiteral("crafted.xml")); // the group's own form, written beside the archive
  EXPECT_EQ(treeAfter, treeBefore);
  QFile victim(dir.filePath(QStringLiteral("data/victim")));
  ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
  EXPECT_EQ(victim.readAll(), QByteArrayLiteral("kept"));
  EXPECT_EQ(WorkspaceNames(), workspacesBefore);
  EXPECT_EQ(ui().GetGroupImpl(CJxString(L"Evil")), nullptr) << "no entry outside the top level is read";
}

TEST_F(CUILoadingTest, ACuiFileBringsItsPartialFilesGroupsAndWorkspaces)
{
  // The main file names "part.cui" without a folder, so it must be found beside main.cui rather
  // than in the working folder.
  WriteFile(QStringLiteral("data/part.cui"), Cui(QStringLiteral("Partial"), {}));
  WriteFile(QStringLiteral("data/main.cui"),
            QByteArrayLiteral("<CustSection><FileHeader/>"
                              "<CommonItems><PartialMenuFile>part.cui</PartialMenuFile></CommonItems>"
                              "<MenuGroup Name=\"First\"/><MenuGroup Name=\"Second\"/>"
                              "<Workspace><Name>Drafting</Name></Workspace>"
                              "<Workspace><Name>../../outside</Name></Workspace>"
                              "</CustSection>"));
  // The call succeeds although one workspace is left out: "../../outside" would climb from
  // data/Workspace to the test's own folder, and that name is skipped without failing the rest.
  EXPECT_TRUE(ui().LoadCUIFile(CJxString(Path(QStringLiteral("data/main.cui"))), false));
  for (const wchar_t* name : {L"Partial", L"First", L"Second"})
    EXPECT_NE(ui().GetGroupImpl(CJxString(name)), nullptr) << CJxString(name).toQString().toStdString();
  EXPECT_FALSE(ui().GetGroupImpl(CJxString(L"First"))->IsBaseGroup());
  CJxUIWorkspaceImpl* drafting = ui().GetWorkspaceImpl(CJxString(L"Drafting"));
  ASSERT_NE(drafting, nullptr);
  EXPECT_EQ(drafting->GetFileName().toQString().toStdString(), Path(QStringLiteral("data/Workspace/Drafting.xml")).toStdString());
  EXPECT_EQ(ui().GetWorkspaceImpl(CJxString(L"../../outside")), nullptr)
    << "a workspace name that leaves the workspace folder makes no workspace file name";

  EXPECT_FALSE(ui().LoadCUIFile(CJxString(Path(QStringLiteral("data/none.cui"))), false));
}

TEST_F(CUILoadingTest, AMalformedCuiFileIsReportedWithItsLineAndColumn)
{
  const QString path = Path(QStringLiteral("data/broken.cui"));
  WriteFile(QStringLiteral("data/broken.cui"), QByteArrayLiteral("<CustSection>\n  <MenuGroup Name=\"x\">\n</CustSection>\n"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ui().LoadCUIFile(CJxString(path), false));
  const QString shown = QString::fromLocal8Bit(testing::internal::GetCapturedStderr().c_str());
  const QRegularExpression message(QStringLiteral("Xml error: [^\\n]+, line = 3, column = \\d+ \\nwhile loading ") +
                                   QRegularExpression::escape(path));
  EXPECT_TRUE(message.match(shown).hasMatch()) << shown.toStdString();
  // The group was opened before the error was met, yet nothing of it may stay registered.
  EXPECT_EQ(ui().GetGroupImpl(CJxString(L"x")), nullptr);
}

TEST_F(CUILoadingTest, PartialFilesAreFoundBesideTheMainFileOnceAndNeverAsTheMainFileItself)
{
  // The main customisation file is a CUI file of the group "Main".
  WriteFile(QStringLiteral("data/main.cui"), Cui(QStringLiteral("Main"), {}));
  // This file has another path than main.cui but the same group name, so the refusal expected
  // below cannot come from comparing paths.
  WriteFile(QStringLiteral("data/again.cui"), Cui(QStringLiteral("Main"), {}));
  WriteFile(QStringLiteral("data/part.cui"), Cui(QStringLiteral("Partial"), {}));
  // SetUp has already loaded an interface from another menu file. It is cleared first, then the
  // path is changed, then LoadInterface makes the group "Main" the base group.
  ui().ClearInterface();
  profile()->GetSystemFiles()->SetMenuFile(CJxString(Path(QStringLiteral("data/main.cui"))));
  ui().LoadInterface();
  ASSERT_NE(ui().GetBaseGroupImpl(), nullptr);
  ASSERT_EQ(ui().GetBaseGroupImpl()->GetName(), L"Main");

  // The cases build on each other: the second fails only because the first has registered the
  // group "Partial". An empty text means that nothing at all may be written to standard error, so
  // those two failures are silent.
  struct Case {
    const char* name;
    bool loaded;
    const char* shown;
  } cases[] = {
    {"part.cui", true, ""},  // a bare name, found beside the main file
    {"part.cui", false, ""}, // its group is registered already
    {"nowhere.cui", false, ""},
    {"again.cui", false, "Partial customization file cannot be the same as the main customization file"},
  };
  for (const Case& c : cases) {
    // A pointer that is not null and is never followed. Had it started as null, a call that left
    // it untouched on failure would pass the check below.
    CJxUIGroup* group = reinterpret_cast<CJxUIGroup*>(&ui());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ui().LoadResourceFile(CJxString(QString::fromLatin1(c.name)), &group), c.loaded) << c.name;
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(group != nullptr, c.loaded) << c.name << ": the out-parameter is set, to null on failure";
    if (*c.shown)
      EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    else
      EXPECT_EQ(shown, std::string()) << c.name;
  }
  EXPECT_NE(ui().GetGroupImpl(CJxString(L"Partial")), nullptr);
  const OdArray<CJxString> partials = ui().GetBaseGroupImpl()->GetPartialFiles();
  // part.cui was asked for twice above, so a count of 1 also shows that the refused second load
  // added no entry.
  EXPECT_EQ(std::count(partials.begin(), partials.end(), CJxString(Path(QStringLiteral("data/part.xml")))), 1)
    << "the base group lists the imported file once, by the XML form written beside it";
}

TEST_F(CUILoadingTest, OnlyMenuSectionZeroKeepsAnItem)
{
  CJxUIMenuItem* item = ui().CreateMenuItem(CJxUI::kMainMenu, CJxString(), CJxString(), CJxString());
  // The slot keeps its state from case to case. Setting section 3 leaves section 0 empty, setting
  // section 0 stores the item, setting section -1 to null does not disturb it, and setting section
  // 0 to null clears it.
  struct Case {
    int section;
    CJxUIMenuItem* set;
    CJxUIMenuItem* zero;
    CJxUIMenuItem* same;
  } cases[] = {{3, item, nullptr, nullptr}, {0, item, item, item}, {-1, nullptr, item, nullptr}, {0, nullptr, nullptr, nullptr}};
  for (const Case& c : cases) {
    ui().SetMenuSectionItem(c.section, c.set);
    EXPECT_EQ(ui().GetMenuSectionItem(0), c.zero) << c.section;
    EXPECT_EQ(ui().GetMenuSectionItem(c.section), c.same) << c.section;
  }
  // The last case has emptied section 0, so the manager's menu section no longer points at the
  // item when it is destroyed.
  ui().DestroyMenuItem(item);
}

// Icon resource files named by definitions: by their path or inside the
// profile's custom icon folder, each registered once.
TEST_F(CUILoadingTest, ResourceFilesAreRegisteredOnceByPathOrInTheCustomIconFolder)
{
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("icons/src")));
  WriteFile(QStringLiteral("icons/src/mark.txt"), QByteArrayLiteral("registered"));
  WriteFile(QStringLiteral("icons/src/res.qrc"), QByteArrayLiteral("<RCC><qresource prefix=\"/cuitest\">"
                                                                   "<file>mark.txt</file></qresource></RCC>"));
  // rcc packs mark.txt into custom.rcc, found relative to the .qrc file. The result goes one
  // folder above the sources, into the folder that becomes the custom icon folder.
  QProcess rcc;
  rcc.start(QStringLiteral("/usr/lib/qt5/bin/rcc"),
            {QStringLiteral("-binary"), dir.filePath(QStringLiteral("icons/src/res.qrc")), QStringLiteral("-o"),
             dir.filePath(QStringLiteral("icons/custom.rcc"))});
  ASSERT_TRUE(rcc.waitForFinished(30000) && rcc.exitCode() == 0) << rcc.readAllStandardError().toStdString();
  CJxSystemFiles* files = profile()->GetSystemFiles();
  // TearDown does not restore this path, so the test keeps the old value and sets it back itself.
  const CJxString icons = files->GetCustomIconPath();
  files->SetCustomIconPath(CJxString(Path(QStringLiteral("icons"))));
  const QString mark = QStringLiteral(":/cuitest/mark.txt");

  // The bare name can be found only through the custom icon folder, the full path directly. The
  // first check in each pass makes sure the pass before left nothing registered, and the missing
  // file must not keep the next one from being added.
  for (const QString& name : {QStringLiteral("custom.rcc"), Path(QStringLiteral("icons/custom.rcc"))}) {
    ASSERT_FALSE(QFile::exists(mark)) << name.toStdString();
    ui().AddDynamicResource(QStringLiteral("missing.rcc"));
    ui().AddDynamicResource(name);
    ui().AddDynamicResource(name);
    EXPECT_TRUE(QFile::exists(mark)) << name.toStdString();
    // One unregistration takes it away: it was registered once.
    ui().FreeDynamicResources();
    EXPECT_FALSE(QFile::exists(mark)) << name.toStdString();
  }
  files->SetCustomIconPath(icons);
}

// The reader's bound: an archive beyond it cannot be read, and an entry
// that would pass it reads as empty, whatever it claims.
TEST_F(CUILoadingTest, TheArchiveReaderKeepsToItsBound)
{
  const QString archive = Path(QStringLiteral("big.zip"));
  WriteArchive(archive, {{QStringLiteral("small"), QByteArray(100, 'a')}, {QStringLiteral("large"), QByteArray(5000, 'b')}});
  // The limit applies to the archive file and to each unpacked entry. Headers alone take 194 bytes
  // here (35 and 51 for each entry, 22 at the end), and 5000 equal bytes deflate to very few, so
  // the size lies between 100 and 5000. With that size as limit the archive opens and "small"
  // fits, but "large" does not; one byte less and nothing can be read.
  const qint64 size = QFileInfo(archive).size();
  struct Case {
    qint64 limit;
    bool readable;
    int smallSize, largeSize;
  } cases[] = {{CJxZipReader::kDefaultLimit, true, 100, 5000}, {size, true, 100, 0}, {size - 1, false, 0, 0}};
  for (const Case& c : cases) {
    CJxZipReader reader(archive, c.limit);
    EXPECT_EQ(reader.isReadable(), c.readable) << c.limit;
    EXPECT_EQ(reader.count(), c.readable ? 2 : 0) << c.limit;
    EXPECT_EQ(reader.fileData(QStringLiteral("small")).size(), c.smallSize) << c.limit;
    EXPECT_EQ(reader.fileData(QStringLiteral("large")).size(), c.largeSize) << c.limit;
  }
  // Backslashes count as separators, and a ".." part is refused even where the path would stay
  // inside, as in "a\..\x". The empty name is refused too.
  for (const char* unsafe : {"../x", "a/../../x", "/etc/x", "\\x", "C:x", "a\\..\\x", ""})
    EXPECT_FALSE(CJxZipReader::IsSafeEntryName(QString::fromLatin1(unsafe))) << unsafe;
  // Two dots matter only as a whole part of the path; a plain search for ".." would wrongly refuse
  // "..x" and "x..".
  for (const char* safe : {"WorkspaceRoot.cui", "a/b.cui", "..x", "x.."})
    EXPECT_TRUE(CJxZipReader::IsSafeEntryName(QString::fromLatin1(safe))) << safe;
}

} // namespace
