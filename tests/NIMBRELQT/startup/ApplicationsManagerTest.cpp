// The add-in applications manager on its own: the records made from paths,
// the list in a settings file and back, finding, loading and unloading by
// name and by mask, the start-up lists found on a support folder, and the
// file dialog's texts. A small hub answers the support-file search from one
// folder and notes what it was asked.
#include "CJxAppInfoImpl.h"
#include "CJxApplicationsImpl.h"
#include "CJxSettingsImpl.h"
#include <CJxResources.h>
#include <CJxStubSystemServices.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Finds a name as a path that exists, else in its folder; notes each ask.
class FolderHub : public CJxStubSystemServices {
public:
  explicit FolderHub(const QString& folder) : m_folder(folder) {}
  // An absolute name is returned unchanged if it is a file and is not tried in the folder. A
  // relative one such as "mods/a.b.tx" is joined to the folder. Directories do not count, and an
  // empty string means not found.
  CJxString FindFile(const CJxString& name, bool report, void*, int) override
  {
    // Noted before the search, so names that are not found are recorded too; the start-up list
    // test relies on this for "missing.tx".
    asked.push_back({name.toQString(), report});
    const QString text = name.toQString();
    if (QFileInfo(text).isAbsolute())
      return QFileInfo(text).isFile() ? name : CJxString();
    const QString inFolder = m_folder + QLatin1Char('/') + text;
    return QFileInfo(inFolder).isFile() ? CJxString(inFolder) : CJxString();
  }
  struct Ask { QString name; bool report; };
  std::vector<Ask> asked;

private:
  QString m_folder;
};

// Each test gets a fresh manager, a temporary folder and a hub installed as the program's system
// services. The manager is not initialised here, so tests that load by mask have to do that
// themselves.
class ApplicationsManager : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(folder.isValid());
    hub.reset(new FolderHub(folder.path()));
    SetJxSystemServices(hub.get());
  }
  void TearDown() override
  {
    // The global pointer is cleared before the fixture's members are destroyed, so it does not
    // outlive the hub. The resources pointer is cleared as well, because one test sets it to a
    // local object.
    SetJxSystemServices(nullptr);
    SetJxResources(nullptr);
  }
  // Makes the parent folders, replaces an older file of that name and returns the full path. The
  // text is on disk when the function returns, because the local QFile closes itself.
  QString writeFile(const QString& name, const QByteArray& text)
  {
    const QString path = folder.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    return path;
  }
  // Stores opened with the same name share one file in the test's folder, so what one store saves
  // a later one can read.
  std::unique_ptr<CJxSettingsImpl> settings(const QString& name)
  {
    return std::unique_ptr<CJxSettingsImpl>(
      new CJxSettingsImpl(QSettings::UserScope, CJxString(folder.filePath(name)), false));
  }
  // Makes up distinct document pointers, doc(1) as 0x1000 and doc(2) as 0x2000. They serve as
  // identities and must not be dereferenced, so the tests use them with libraries and kit modules
  // and load LISP files with a null document.
  static CJxDocument* doc(int n) { return reinterpret_cast<CJxDocument*>(std::uintptr_t(0x1000 * n)); }
  static std::vector<CJxAppInfo*> appsOf(const CJxApplicationsImpl& m, CJxDocument* d)
  {
    std::vector<CJxAppInfo*> out;
    m.GetApplicationsByDocument(d, out);
    return out;
  }

  QTemporaryDir folder;
  std::unique_ptr<FolderHub> hub;
  CJxApplicationsImpl manager;
};

// One path with the application name and the kind expected from it.
struct PathCase { const wchar_t* path; const wchar_t* appName; int type; };

class AppInfoFromPath : public ::testing::TestWithParam<PathCase> {};

// A new record takes its name from the last part of the path, in upper case and with its ending,
// and its kind from the ending in any case. The path itself is kept as given, and the reason
// starts as kLoad.
TEST_P(AppInfoFromPath, NameAndKindComeFromTheFileName)
{
  const PathCase& c = GetParam();
  const CJxAppInfoImpl info{CJxString(c.path)};
  EXPECT_EQ(info.GetAppName(), CJxString(c.appName));
  EXPECT_EQ(info.GetType(), c.type);
  EXPECT_EQ(info.GetFileName(), CJxString(c.path));
  EXPECT_EQ(info.GetLoadReasons(), CJxAppInfo::kLoad);
  EXPECT_EQ(info.GetStatus(), CJxAppInfo::kNotLoaded);
  EXPECT_FALSE(info.IsManaged());
}

// In "my.app.lsp" just the last ending counts. An unknown ending such as ".arx", or none at all,
// gives kNone.
INSTANTIATE_TEST_SUITE_P(Paths, AppInfoFromPath,
                         ::testing::Values(PathCase{L"/x/my.app.lsp", L"MY.APP.LSP", CJxAppInfo::kLisp},
                                           PathCase{L"menu.MNL", L"MENU.MNL", CJxAppInfo::kLisp},
                                           PathCase{L"/opt/libtool.so", L"LIBTOOL.SO", CJxAppInfo::kAddIn},
                                           PathCase{L"tool.DyLib", L"TOOL.DYLIB", CJxAppInfo::kAddIn},
                                           PathCase{L"acge.tx", L"ACGE.TX", CJxAppInfo::kKitModule},
                                           PathCase{L"old.arx", L"OLD.ARX", CJxAppInfo::kNone},
                                           PathCase{L"/x/bare", L"BARE", CJxAppInfo::kNone}));

TEST(AppInfoTexts, TypesAndReasonsConvertBothWays)
{
  // Types 0 and 1 share the empty text, so it cannot be turned back into one number and the
  // reverse check is skipped for them.
  struct { int type; const wchar_t* text; } types[] = {{0, L""}, {1, L""}, {2, L"LISP"}, {4, L"DLL"}, {8, L"TX"}};
  for (const auto& t : types) {
    EXPECT_EQ(CJxAppInfoImpl::ConvertApplicationType(t.type), CJxString(t.text)) << t.type;
    if (*t.text)
      EXPECT_EQ(CJxAppInfoImpl::ConvertApplicationType(CJxString(t.text)), t.type);
  }
  EXPECT_EQ(CJxAppInfoImpl::ConvertApplicationType(CJxString(L"lisp")), 0) << "exact upper-case texts only";
  // Only a single reason has a text. A combination such as 2 + 8 = 10 becomes the empty text, just
  // as 0 does.
  struct { int reasons; const wchar_t* text; } reasons[] = {{1, L"PROXY"},   {2, L"STARTUP"},  {4, L"COMMAND"},
                                                            {8, L"LOAD"},    {16, L"DISABLE"}, {32, L"TRANSPARENT"},
                                                            {2 + 8, L""},    {0, L""}};
  for (const auto& r : reasons) {
    EXPECT_EQ(CJxAppInfoImpl::ConvertLoadReasons(r.reasons), CJxString(r.text)) << r.reasons;
    // The empty text reads back as 16, the value of "DISABLE". A combined reason is therefore lost
    // on the way: 10 becomes "" and then 16.
    EXPECT_EQ(CJxAppInfoImpl::ConvertLoadReasons(CJxString(r.text)), *r.text ? r.reasons : 16) << r.reasons;
  }
  EXPECT_EQ(CJxAppInfoImpl::ConvertLoadReasons(CJxString(L"startup")), 16);
}

// The list goes into "Item1", "Item2" ... without the entries made by a
// command, and comes back as it was, paired with the active document (none).
TEST_F(ApplicationsManager, TheListGoesIntoTheSettingsAndComesBack)
{
  // Of these four entries the command's one is left out of the file, so start.lsp becomes Item1,
  // libtool.so Item2 and both.lsp Item3.
  CJxAppInfoImpl* lisp = manager.Add(CJxString(L"/a/start.lsp"));
  lisp->SetLoadReasons(CJxAppInfo::kStartup);
  lisp->SetAppDesc(CJxString(L"Start-up code"));
  manager.Add(CJxString(L"/a/typed.lsp"))->SetLoadReasons(CJxAppInfo::kCommand);
  CJxAppInfoImpl* library = manager.Add(CJxString(L"/b/libtool.so"));
  library->SetLoadReasons(CJxAppInfo::kStartup);
  manager.Add(CJxString(L"/c/both.lsp"))->SetLoadReasons(CJxAppInfo::kStartup | CJxAppInfo::kLoad);
  {
    // The inner block ends this store before another one opens the same file below.
    auto store = settings(QStringLiteral("profile.xml"));
    // A stale item of an earlier save goes.
    store->Write<QString>(CJxString(L"/Applications/Item9"), CJxString(L"Name"), QStringLiteral("/old.lsp"));
    ASSERT_TRUE(manager.Save(store.get(), CJxApplicationsImpl::GetKeyName()));
    QStringList items;
    // Group names are compared in lower case, so the check does not depend on how the store spells
    // them.
    for (const CJxString& g : store->GetGroups(CJxString(L"/Applications")))
      items << g.toQString().toLower();
    EXPECT_EQ(items, (QStringList{QStringLiteral("item1"), QStringLiteral("item2"), QStringLiteral("item3")}));
    EXPECT_EQ(store->Read<QString>(CJxString(L"/Applications/Item1"), CJxString(L"Description")),
              QStringLiteral("Start-up code"));
    // An empty description writes no key at all, while a reason without a text is still read below
    // as an empty string.
    EXPECT_FALSE(store->HasKey(CJxString(L"/Applications/Item2"), CJxString(L"Description")));
    EXPECT_EQ(store->Read<QString>(CJxString(L"/Applications/Item2"), CJxString(L"Type")), QStringLiteral("DLL"));
    EXPECT_EQ(store->Read<QString>(CJxString(L"/Applications/Item2"), CJxString(L"Reasons")), QStringLiteral("STARTUP"));
    // kStartup and kLoad together have no text of their own, so nothing usable is stored for
    // both.lsp.
    EXPECT_EQ(store->Read<QString>(CJxString(L"/Applications/Item3"), CJxString(L"Reasons")), QString());
    ASSERT_TRUE(store->End());
  }
  CJxApplicationsImpl loaded;
  // The list already holds two entries before loading: the command's one has to survive, and
  // /gone.lsp, which the file does not name, has to be dropped.
  CJxAppInfo* typed = loaded.Add(CJxString(L"/typed/kept.lsp"));
  typed->SetLoadReasons(CJxAppInfo::kCommand);
  loaded.Add(CJxString(L"/gone.lsp"))->SetLoadReasons(CJxAppInfo::kLoad);
  {
    auto store = settings(QStringLiteral("profile.xml"));
    ASSERT_TRUE(loaded.Load(store.get(), CJxApplicationsImpl::GetKeyName()));
  }
  // One kept entry and three read ones.
  ASSERT_EQ(loaded.GetAppCount(), 4);
  EXPECT_EQ(loaded.GetAppInfo(0), typed) << "an entry of a command stays";
  // The third row differs from what was saved: the empty reason of both.lsp reads back as
  // kDisable.
  struct { const wchar_t* file; int type; int reasons; const wchar_t* description; } expected[] = {
    {L"/a/start.lsp", CJxAppInfo::kLisp, CJxAppInfo::kStartup, L"Start-up code"},
    {L"/b/libtool.so", CJxAppInfo::kAddIn, CJxAppInfo::kStartup, L""},
    {L"/c/both.lsp", CJxAppInfo::kLisp, CJxAppInfo::kDisable, L""}};
  for (int i = 0; i < 3; ++i) {
    // Index 0 is the kept command entry, so the entries read from the file start at 1.
    CJxAppInfo* entry = loaded.GetAppInfo(i + 1);
    EXPECT_EQ(entry->GetFileName(), CJxString(expected[i].file));
    EXPECT_EQ(entry->GetType(), expected[i].type) << i;
    EXPECT_EQ(entry->GetLoadReasons(), expected[i].reasons) << i;
    EXPECT_EQ(entry->GetAppDesc(), CJxString(expected[i].description)) << i;
  }
  // Three and not four, because the kept command entry gets no pair from the load. The document is
  // null as there is no active one.
  EXPECT_EQ(appsOf(loaded, nullptr).size(), 3u) << "each read entry is paired with the active document";
  std::vector<CJxAppInfo*> suite;
  loaded.GetStartupSuite(suite);
  // both.lsp was a start-up entry when saved, but it came back disabled and so is not in the
  // suite.
  EXPECT_EQ(suite, (std::vector<CJxAppInfo*>{loaded.GetAppInfo(1), loaded.GetAppInfo(2)}));
  // With four entries the valid indexes are 0 to 3; one past the end and a negative one both give
  // null.
  EXPECT_EQ(loaded.GetAppInfo(4), nullptr);
  EXPECT_EQ(loaded.GetAppInfo(-1), nullptr);
}

// Unknown texts of a hand-edited file: a type that never loads, a reason of
// "DISABLE".
TEST_F(ApplicationsManager, UnknownTextsReadAsNoKindAndDisabled)
{
  {
    auto store = settings(QStringLiteral("hand.xml"));
    // The group is spelled in lower case here, unlike in the test above, and Load is expected to
    // find it all the same.
    store->Write<QString>(CJxString(L"/applications/Item1"), CJxString(L"Name"), QStringLiteral("/x/odd.lsp"));
    store->Write<QString>(CJxString(L"/applications/Item1"), CJxString(L"File"), QStringLiteral("/x/odd.lsp"));
    // The stored type wins over the ending of the file name: "Lisp" is not the exact text "LISP",
    // so the entry has no kind although its file ends in ".lsp".
    store->Write<QString>(CJxString(L"/applications/Item1"), CJxString(L"Type"), QStringLiteral("Lisp"));
    store->Write<QString>(CJxString(L"/applications/Item1"), CJxString(L"Reasons"), QStringLiteral("SOMETIMES"));
    ASSERT_TRUE(manager.Load(store.get(), CJxApplicationsImpl::GetKeyName()));
  }
  ASSERT_EQ(manager.GetAppCount(), 1);
  EXPECT_EQ(manager.GetAppInfo(0)->GetType(), CJxAppInfo::kNone);
  EXPECT_EQ(manager.GetAppInfo(0)->GetLoadReasons(), CJxAppInfo::kDisable);
  manager.Initialize();
  // The widest masks: 15 is 1 + 2 + 4 + 8, the type bits, and 63 is the sum of the reasons from 1
  // to 32.
  manager.LoadModules(nullptr, 15, 63);
  EXPECT_EQ(manager.GetAppInfo(0)->GetStatus(), CJxAppInfo::kNotLoaded) << "no mask chooses an entry of no kind";
  // A direct Load goes past the masks, so the entry is really tried this time, and the failure is
  // noted in its status.
  EXPECT_FALSE(manager.GetAppInfo(0)->Load(nullptr));
  EXPECT_EQ(manager.GetAppInfo(0)->GetStatus(), CJxAppInfo::kLoadFailed);
}

// A name is matched against the whole file name, or against the application name of a kit module,
// where ".tx" may be left out. Case does not matter in either.
TEST_F(ApplicationsManager, FindingByFileNameThenByKitModuleName)
{
  // The LISP entry comes first in the list and shares the base name, so a search that did not look
  // at the kind would return it for "acge".
  CJxAppInfo* lisp = manager.Add(CJxString(L"/l/ACGE.lsp"));
  CJxAppInfo* module = manager.Add(CJxString(L"/k/acge.tx"));
  EXPECT_EQ(manager.FindApplication(CJxString(L"acge")), module);
  EXPECT_EQ(manager.FindApplication(CJxString(L"ACGE.TX")), module);
  EXPECT_EQ(manager.FindApplication(CJxString(L"/L/acge.LSP")), lisp) << "file names without regard to case";
  EXPECT_EQ(manager.FindApplication(CJxString(L"ACGE.LSP")), nullptr) << "only kit modules by application name";
}

// An unknown name becomes an entry of the reason "COMMAND"; the pair is kept
// once, whatever the load gave; unloading forgets the pair.
TEST_F(ApplicationsManager, LoadingByNameListsTheEntryAndPairsItOnce)
{
  // The file does not exist. With no document there is no LISP to run it in, so the entry is just
  // marked as loaded.
  CJxAppInfo* lisp = manager.LoadApplication(nullptr, CJxString(L"/p/new.lsp"));
  ASSERT_NE(lisp, nullptr);
  EXPECT_EQ(lisp->GetStatus(), CJxAppInfo::kLoaded) << "a LISP file without a document";
  EXPECT_EQ(lisp->GetLoadReasons(), CJxAppInfo::kCommand);
  // The same path in another case finds the existing entry, so neither a second entry nor a second
  // pair is made.
  EXPECT_EQ(manager.LoadApplication(nullptr, CJxString(L"/P/NEW.LSP")), lisp);
  EXPECT_EQ(appsOf(manager, nullptr), std::vector<CJxAppInfo*>{lisp});

  // No automation interface: the library fails, and is still paired.
  CJxAppInfo* library = manager.LoadApplication(doc(1), CJxString(L"/p/libx.so"));
  EXPECT_EQ(library->GetStatus(), CJxAppInfo::kLoadFailed);
  EXPECT_EQ(appsOf(manager, doc(1)), std::vector<CJxAppInfo*>{library});
  // One entry for each of the two files, however often they were loaded or whether the load
  // worked.
  EXPECT_EQ(manager.GetAppCount(), 2);

  EXPECT_TRUE(manager.UnloadApplication(nullptr, CJxString(L"/p/new.lsp")));
  EXPECT_EQ(lisp->GetStatus(), CJxAppInfo::kNotLoaded);
  EXPECT_TRUE(appsOf(manager, nullptr).empty());
  // A name that is not in the list gives false and, unlike loading, adds no entry.
  EXPECT_FALSE(manager.UnloadApplication(nullptr, CJxString(L"/p/none.lsp")));
  EXPECT_EQ(manager.GetAppCount(), 2) << "unloading keeps the entry";
}

TEST_F(ApplicationsManager, ALoadedLibraryStaysLoaded)
{
  CJxAppInfoImpl* library = manager.Add(CJxString(L"/p/liby.so"));
  // The status is set by hand, so the test needs no real library.
  library->SetStatus(CJxAppInfo::kLoaded);
  EXPECT_FALSE(library->Unload(nullptr));
  EXPECT_EQ(library->GetStatus(), CJxAppInfo::kLoaded);
  CJxAppInfoImpl* failed = manager.Add(CJxString(L"/p/failed.lsp"));
  failed->SetStatus(CJxAppInfo::kLoadFailed);
  // A failed entry counts as unloaded already: the call succeeds, and the status still tells of
  // the failed load.
  EXPECT_TRUE(failed->Unload(nullptr)) << "nothing to unload";
  EXPECT_EQ(failed->GetStatus(), CJxAppInfo::kLoadFailed);
}

// Loading and unloading by mask act only once initialised, on the entries
// whose kind and reasons both match; unloading for one document leaves the
// other's pairs.
TEST_F(ApplicationsManager, MasksChooseTheEntriesOnlyOnceInitialised)
{
  // The three entries differ in kind or reason: a kit module with the default kLoad, a library for
  // start-up, and a kit module with kProxy that the narrower masks below must pass over.
  CJxAppInfoImpl* module = manager.Add(CJxString(L"/m/one.tx"));
  CJxAppInfoImpl* library = manager.Add(CJxString(L"/m/libtwo.so"));
  library->SetLoadReasons(CJxAppInfo::kStartup);
  CJxAppInfoImpl* other = manager.Add(CJxString(L"/m/three.tx"));
  other->SetLoadReasons(CJxAppInfo::kProxy);

  // Masks wide enough for all three entries, so it is the missing Initialize that keeps them from
  // being chosen.
  manager.LoadModules(doc(1), 15, 63);
  manager.UnloadModules(doc(1), 15, 63);
  EXPECT_TRUE(appsOf(manager, doc(1)).empty());
  EXPECT_EQ(module->GetStatus(), CJxAppInfo::kNotLoaded) << "nothing before Initialize";

  manager.Initialize();
  manager.LoadModules(doc(1), CJxAppInfo::kKitModule, CJxAppInfo::kLoad);
  // The kinds match all three entries, but the reasons are 2 + 8 = 10, which has no bit in common
  // with kProxy, 1. So three.tx is left out, while the module and the library are paired.
  manager.LoadModules(doc(2), CJxAppInfo::kKitModule | CJxAppInfo::kAddIn, CJxAppInfo::kStartup | CJxAppInfo::kLoad);
  EXPECT_EQ(appsOf(manager, doc(1)), std::vector<CJxAppInfo*>{module});
  EXPECT_EQ(appsOf(manager, doc(2)), (std::vector<CJxAppInfo*>{module, library}));
  EXPECT_EQ(module->GetStatus(), CJxAppInfo::kLoadFailed) << "kit modules are listed, never loaded here";
  EXPECT_EQ(other->GetStatus(), CJxAppInfo::kNotLoaded);

  // Only the library's pair goes. The kit module stays paired with the document until it is
  // unloaded by mask below.
  manager.OnDocumentToBeDestroyed(doc(2));
  EXPECT_EQ(appsOf(manager, doc(2)), std::vector<CJxAppInfo*>{module}) << "LISP files and libraries only";
  manager.UnloadModules(doc(2), 15, 63);
  EXPECT_TRUE(appsOf(manager, doc(2)).empty());
  EXPECT_EQ(appsOf(manager, doc(1)), std::vector<CJxAppInfo*>{module});

  manager.Uninitialize();
  EXPECT_FALSE(manager.IsInitialized());
  // Removing entries works without initialisation. It also drops their pairs, so no document is
  // left with a pointer to a removed entry.
  manager.Remove(module);
  EXPECT_TRUE(appsOf(manager, doc(1)).empty()) << "a removed entry leaves no pair";
  // Any shared reason bit is enough: the mask 2 + 1 = 3 matches the library through kStartup and
  // three.tx through kProxy, which empties the list.
  manager.RemoveAll(CJxAppInfo::kStartup | CJxAppInfo::kProxy);
  EXPECT_EQ(manager.GetAppCount(), 0);
}

// "startup.rx": each line found with ".tx" unless it ends so, entered by its
// file name; a line not found or already listed adds nothing; missing
// modules are reported only when a drawing is given. "acad.rx" the same
// with ".arx" as extended-interface modules.
TEST_F(ApplicationsManager, StartupListsEnterTheModulesFound)
{
  // One case a line: "foo.dll" and "mods/a.b" get ".tx" added although they have an ending,
  // "KEEP.TX" already ends so in another case, "missing" has no file, and "one" is already listed.
  writeFile(QStringLiteral("startup.rx"), "foo.dll\nmods/a.b\nKEEP.TX\nmissing\none\n");
  const QString foo = writeFile(QStringLiteral("foo.dll.tx"), "");
  const QString ab = writeFile(QStringLiteral("mods/a.b.tx"), "");
  writeFile(QStringLiteral("KEEP.TX"), "");
  writeFile(QStringLiteral("one.tx"), "");
  // Lies in another folder than the one.tx found through the list. It still counts as the same
  // module, since the comparison goes by the file's name and not its path.
  manager.Add(CJxString(L"/elsewhere/one.tx"))->SetType(CJxAppInfo::kKitModule);
  manager.LoadStartupRx(nullptr);
  // The entry added by hand and three found modules; "missing" and "one" add nothing.
  ASSERT_EQ(manager.GetAppCount(), 4);
  EXPECT_EQ(manager.GetAppInfo(1)->GetAppName(), CJxString(L"FOO.DLL.TX"));
  EXPECT_EQ(manager.GetAppInfo(1)->GetFileName(), CJxString(foo));
  EXPECT_EQ(manager.GetAppInfo(2)->GetAppName(), CJxString(L"A.B.TX"));
  EXPECT_EQ(manager.GetAppInfo(2)->GetFileName(), CJxString(ab));
  EXPECT_EQ(manager.GetAppInfo(3)->GetAppName(), CJxString(L"KEEP.TX"));
  // Starts at 1 because entry 0 is the one added by hand above.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(manager.GetAppInfo(i)->GetType(), CJxAppInfo::kKitModule);
    EXPECT_EQ(manager.GetAppInfo(i)->GetLoadReasons(), CJxAppInfo::kLoad);
  }
  for (const FolderHub::Ask& a : hub->asked)
    EXPECT_FALSE(a.report) << a.name.toStdString();
  // Nothing in the manager's list shows that the missing module was looked for, so the hub's notes
  // are searched for its name with ".tx" added.
  bool askedMissing = false;
  for (const FolderHub::Ask& a : hub->asked)
    askedMissing |= a.name == QLatin1String("missing.tx");
  EXPECT_TRUE(askedMissing);

  // Forgets the asks of the first reading, so the check below covers only the reading with a
  // drawing.
  hub->asked.clear();
  // A made-up address stands in for the drawing, which works because what matters here is whether
  // the pointer is null.
  manager.LoadStartupRx(reinterpret_cast<const CJxDatabase*>(doc(1)));
  EXPECT_EQ(manager.GetAppCount(), 4) << "read again, nothing twice";
  // Without this check the loop below would pass even if nothing had been asked.
  ASSERT_FALSE(hub->asked.empty());
  for (const FolderHub::Ask& a : hub->asked)
    EXPECT_TRUE(a.report) << "with a drawing, a missing module is reported: " << a.name.toStdString();

  writeFile(QStringLiteral("acad.rx"), "ext\n");
  writeFile(QStringLiteral("ext.arx"), "");
  manager.LoadAcadRx(nullptr);
  std::vector<CJxAppInfo*> extended;
  // Picks out ext.arx alone, leaving the kit modules of startup.rx aside. The path ending gives no
  // kind for ".arx", so the kind comes from being listed in "acad.rx".
  manager.GetExtendedApiModules(extended);
  ASSERT_EQ(extended.size(), 1u);
  EXPECT_EQ(extended[0]->GetAppName(), CJxString(L"EXT.ARX"));
  EXPECT_EQ(extended[0]->GetLoadReasons(), CJxAppInfo::kLoad);
}

// Neither list file was written, so the search comes back empty. That has to end quietly, without
// an entry for the list file itself.
TEST_F(ApplicationsManager, AMissingStartupListAddsNothing)
{
  manager.LoadStartupRx(nullptr);
  manager.LoadAcadRx(nullptr);
  EXPECT_EQ(manager.GetAppCount(), 0);
}

// In the filter text one "&" parts a format's title from its patterns, another leads to the next
// format, and "&&" closes the list. Add-ins are offered only while resources are set.
TEST_F(ApplicationsManager, FileDialogTexts)
{
  EXPECT_EQ(manager.FormatsFilterString(), CJxString(L"Lisp Files (*.lsp *.mnl)&*.lsp;*.mnl&&"));
  CJxResourcesImpl resources{CJxString(folder.path())};
  SetJxResources(&resources);
  EXPECT_EQ(manager.FormatsFilterString(),
            CJxString(L"Lisp Files (*.lsp *.mnl)&*.lsp;*.mnl&Add-ins (*.so *.dylib)&*.so;*.dylib&&"));
  // Taken out before the local object goes out of scope; the calls below work without resources.
  SetJxResources(nullptr);
  EXPECT_EQ(manager.DefaultFormat(), CJxString(L"lsp"));
  // Known endings are described in any case of letters, and ".vlx" and ".fas" count as Lisp files
  // although the filter does not offer them. An unknown ending is returned as it is, and a name
  // without one gives an empty text.
  struct { const wchar_t* path; const wchar_t* text; } cases[] = {
    {L"/a/x.lsp", L"Lisp file"},       {L"x.MNL", L"Lisp file"},   {L"x.vlx", L"Lisp file"},
    {L"x.fas", L"Lisp file"},          {L"x.dylib", L"KRT dylib library"}, {L"x.so", L"KRT shared library"},
    {L"x.Tx", L"TX file"},             {L"x.dwg", L"dwg"},         {L"noext", L""}};
  for (const auto& c : cases)
    EXPECT_EQ(manager.FileDescription(CJxString(c.path)), CJxString(c.text)) << QString::fromWCharArray(c.path).toStdString();
}

} // namespace
