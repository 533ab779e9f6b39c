// The applications manager with real documents in a started application
// (kit, documents, the LISP engine): what the start-up of each new drawing
// loads and pairs with it, what closing a drawing unloads and forgets, and
// the unload and reload of the start-up entries around a profile switch.
#include "CJxAppInfoImpl.h"
#include "CJxApplicationsImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxLISPRadozuImpl.h"
#include "CJxSystemServicesImpl.h"
#include "DocumentTestSupport.h"
#include <CJxDatabase.h>
#include <CJxFileData.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>

// The shared fixture's static members need one definition in the test program. They are null until
// the application is started.
CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

// Adds the LISP engine and an initialised applications manager to the started application, once
// for the whole test program. Tests therefore share one manager and must leave its list empty.
class LispApplication : public StartedApplication {
public:
  void SetUp() override
  {
    StartedApplication::SetUp();
    // A failed assertion leaves SetUp here, so the manager is not initialised without the engine.
    ASSERT_TRUE(lisp.Load()) << "the LISP engine's library is missing";
    app->GetJxSystemServicesImpl()->GetJxApplicationsImpl()->Initialize();
  }
  void TearDown() override
  {
    // The reverse of SetUp: the manager is reached through the application, so it is shut down
    // first, and the engine's library stays loaded until the application has been torn down.
    app->GetJxSystemServicesImpl()->GetJxApplicationsImpl()->Uninitialize();
    StartedApplication::TearDown();
    lisp.Unload();
  }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new LispApplication);

// Each test starts with four entries: a LISP file that exists, a LISP file and a library that do
// not, all three for start-up, and one LISP entry with another reason that a drawing's start must
// leave alone.
class ApplicationsDocuments : public ::testing::Test {
protected:
  static CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
  static CJxDocumentManagerImpl& documents() { return *services().GetJxDocumentManagerImpl(); }
  static CJxApplicationsImpl& manager() { return *services().GetJxApplicationsImpl(); }

  void SetUp() override
  {
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("start.lsp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Counts its own runs: an unbound START-COUNT becomes 1, and a second run in the same drawing
    // makes it 2. A double load therefore shows up in count().
    file.write("(setq START-COUNT (if START-COUNT (1+ START-COUNT) 1))\n");
    file.close();
    lisp = manager().Add(CJxString(path));
    lisp->SetLoadReasons(CJxAppInfo::kStartup);
    // This file is not written, so its load has to fail while the entry is still paired with the
    // drawing.
    missing = manager().Add(CJxString(folder.filePath(QStringLiteral("missing.lsp"))));
    missing->SetLoadReasons(CJxAppInfo::kStartup);
    library = manager().Add(CJxString(folder.filePath(QStringLiteral("libnone.so"))));
    library->SetLoadReasons(CJxAppInfo::kStartup);
    other = manager().Add(CJxString(folder.filePath(QStringLiteral("later.lsp"))));
    other->SetLoadReasons(CJxAppInfo::kLoad);
  }
  void TearDown() override
  {
    // The drawings go before the list is cleared, so that closing them can still unload the
    // entries they are paired with. The events are then handled before the next test begins.
    documents().Destroy();
    manager().Clear();
    QApplication::processEvents();
  }
  static CJxDocumentImpl* newDocument()
  {
    // The cast gives null if no drawing was made or it is of another class, so callers assert the
    // result before using it. Handling the events here lets posted work finish before the test
    // looks at the drawing.
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().NewDocument(CJxString(), 0, OdString(), CJxString()));
    QApplication::processEvents();
    return d;
  }
  static std::vector<CJxAppInfo*> appsOf(CJxDocument* d)
  {
    std::vector<CJxAppInfo*> out;
    manager().GetApplicationsByDocument(d, out);
    return out;
  }
  // START-COUNT in the drawing's LISP: how often start.lsp ran there.
  static std::wstring count(CJxDocumentImpl* d)
  {
    OdResBufPtr result;
    d->GetJxLISPRadozu()->ExecuteLISP(CJxString(L"(if START-COUNT (itoa START-COUNT) \"none\")"), result, true);
    // Three outcomes are kept apart: a number if start.lsp ran, "none" if it did not, and "?" if
    // the evaluation gave no string at all.
    return result.isNull() || result->kind() != OdResBuf::kString ? std::wstring(L"?") : result->getString().str();
  }

  QTemporaryDir folder;
  CJxAppInfoImpl* lisp = nullptr;
  CJxAppInfoImpl* missing = nullptr;
  CJxAppInfoImpl* library = nullptr;
  CJxAppInfoImpl* other = nullptr;
};

TEST_F(ApplicationsDocuments, EveryNewDrawingLoadsTheStartupListOnceAndClosingForgetsIt)
{
  CJxDocumentImpl* a = newDocument();
  ASSERT_TRUE(a && a->GetJxDatabase());
  // The LISP entries of the start-up list; the add-in library on it is no
  // drawing's and is not tried.
  const std::vector<CJxAppInfo*> startup{lisp, missing};
  EXPECT_EQ(appsOf(a), startup) << "the start-up LISP entries, tried or loaded, in list order";
  EXPECT_EQ(count(a), L"1");
  EXPECT_EQ(lisp->GetStatus(), CJxAppInfo::kLoaded);
  EXPECT_EQ(missing->GetStatus(), CJxAppInfo::kLoadFailed);
  EXPECT_EQ(library->GetStatus(), CJxAppInfo::kNotLoaded) << "a drawing's start loads no add-in library";
  EXPECT_EQ(other->GetStatus(), CJxAppInfo::kNotLoaded);

  CJxDocumentImpl* b = newDocument();
  ASSERT_TRUE(b && b->GetJxDatabase());
  EXPECT_EQ(appsOf(b), startup);
  // Each drawing has its own LISP variables, so b starts from an unbound START-COUNT and gets 1,
  // not 2.
  EXPECT_EQ(count(b), L"1");
  EXPECT_EQ(count(a), L"1") << "a second drawing loads nothing again into the first";
  std::vector<CJxAppInfo*> suite;
  // The suite holds the library as well, since it goes by the start-up reason alone, while the
  // drawings' pairs above hold just the LISP entries.
  manager().GetStartupSuite(suite);
  EXPECT_EQ(suite, (std::vector<CJxAppInfo*>{lisp, missing, library})) << "one list for every drawing";

  // (arxload ...) in either drawing enters one entry, paired with both.
  const QString typed = folder.filePath(QStringLiteral("typed.lsp"));
  QFile typedFile(typed);
  ASSERT_TRUE(typedFile.open(QIODevice::WriteOnly));
  typedFile.write("(setq TYPED T)\n");
  typedFile.close();
  OdResBufPtr result;
  // The path is put in without escaping, which relies on the temporary folder's path holding no
  // quote or backslash.
  const CJxString arxload(L"(arxload \"" + typed.toStdWString() + L"\")");
  a->GetJxLISPRadozu()->ExecuteLISP(arxload, result, true);
  b->GetJxLISPRadozu()->ExecuteLISP(arxload, result, true);
  // Four entries from SetUp and one for typed.lsp, although it was loaded in two drawings.
  EXPECT_EQ(manager().GetAppCount(), 5);
  CJxAppInfo* entry = manager().FindApplication(CJxString(typed));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetLoadReasons(), CJxAppInfo::kCommand);
  EXPECT_EQ(appsOf(a).back(), entry);
  EXPECT_EQ(appsOf(b).back(), entry);
  // Drops the typed.lsp pairs, so that b's list can be compared with the start-up entries again
  // below. The entry itself stays in the list.
  manager().UnloadApplication(a, CJxString(typed));
  manager().UnloadApplication(b, CJxString(typed));

  documents().CloseDocument(a);
  QApplication::processEvents();
  // From here the test uses the closed drawing's pointer just as a key for the lookup and must not
  // call through it.
  EXPECT_TRUE(appsOf(a).empty());
  EXPECT_EQ(appsOf(b), startup);
  // The status belongs to the entry and not to a drawing: it reads not loaded although b is still
  // paired with the entry.
  EXPECT_EQ(lisp->GetStatus(), CJxAppInfo::kNotLoaded) << "unloaded with the drawing";
  EXPECT_EQ(manager().GetAppCount(), 5) << "the list stays";
}

TEST_F(ApplicationsDocuments, AProfileSwitchUnloadsAndLoadsTheStartupEntriesOfEveryDrawing)
{
  CJxDocumentImpl* a = newDocument();
  CJxDocumentImpl* b = newDocument();
  ASSERT_TRUE(a && b);
  // The manager's notice handlers are called directly, so no real profile has to be switched.
  manager().currentProfileWillChange(CJxString(L"old"));
  EXPECT_TRUE(appsOf(a).empty());
  EXPECT_TRUE(appsOf(b).empty());
  EXPECT_EQ(lisp->GetStatus(), CJxAppInfo::kNotLoaded);
  manager().currentProfileChanged(CJxString(L"new"));
  // The reload pairs three entries, the library among them, whereas a drawing's own start pairs
  // two.
  EXPECT_EQ(appsOf(a), (std::vector<CJxAppInfo*>{lisp, missing, library}));
  // Unloading does not clear the drawing's LISP variables: START-COUNT was 1 from the drawing's
  // start, and the reload makes it 2.
  EXPECT_EQ(count(a), L"2");
  EXPECT_EQ(count(b), L"2");
  EXPECT_EQ(lisp->GetStatus(), CJxAppInfo::kLoaded);
}

// Closing a drawing tells the applications of its LISP (code 6 with the
// drawing's file) before its start-up entries are unloaded.
TEST_F(ApplicationsDocuments, ClosingADrawingTellsItsApplications)
{
  // Kept loaded here, so that its log outlives the drawing's engine.
  void* handle = ::dlopen(TS_HOST_TEST_APP, RTLD_NOW);
  ASSERT_NE(handle, nullptr) << ::dlerror();
  // Both functions are looked up by their plain names, so the casts must match their signatures in
  // the test add-in.
  auto events = reinterpret_cast<const wchar_t* (*)()>(::dlsym(handle, "JxHostTestAppEvents"));
  auto clear = reinterpret_cast<void (*)()>(::dlsym(handle, "JxHostTestAppClearEvents"));
  ASSERT_TRUE(events && clear);
  CJxDocumentImpl* a = newDocument();
  ASSERT_TRUE(a && a->GetJxDatabase());
  OdResBufPtr result;
  a->GetJxLISPRadozu()->ExecuteLISP(CJxString(L"(xload \"" TS_HOST_TEST_APP_W L"\")"), result, true);
  // Drops what loading the add-in logged, so that the events read below come from the closing.
  clear();
  // The name is copied before the drawing is closed, since its database must not be used
  // afterwards.
  const std::wstring file = a->GetJxDatabase()->GetFileData()->GetFileName().str();
  documents().CloseDocument(a);
  QApplication::processEvents();
  // Looks for the entry anywhere in the log, because closing may log other events too. For a
  // drawing "a.dwg" the text sought is "[6:a.dwg]".
  EXPECT_NE(std::wstring(events()).find(L"[6:" + file + L"]"), std::wstring::npos) << std::wstring(events()).size();
  ::dlclose(handle);
}

// The drawing's LSPALOAD file is loaded by its start-up, its name given to
// LISP as one string whatever it holds (a double quote, a backslash).
TEST_F(ApplicationsDocuments, TheDrawingsLspaloadFileIsLoadedByName)
{
  // Here "odd\dir" is one folder whose name holds a backslash. The folder has to be made first,
  // because opening a file for writing creates no folders.
  QDir().mkpath(folder.filePath(QStringLiteral("odd\\dir")));
  const QString path = folder.filePath(QStringLiteral("odd\\dir/my \"auto\".lsp"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("(setq AUTO-LOADED \"yes\")\n");
  file.close();
  CJxDocumentImpl* a = newDocument();
  ASSERT_TRUE(a && a->GetJxDatabase());
  OdResBufPtr result;
  // Puts a backslash before each backslash and double quote, so that LISP reads back the exact
  // path: my "auto".lsp is written as my \"auto\".lsp.
  const std::wstring literal = [&] {
    std::wstring quoted;
    for (wchar_t c : path.toStdWString()) {
      if (c == L'\\' || c == L'"')
        quoted += L'\\';
      quoted += c;
    }
    return quoted;
  }();
  a->GetJxLISPRadozu()->ExecuteLISP(CJxString(L"(setvar \"LSPALOAD\" \"" + literal + L"\")"), result, true);
  a->GetJxLISPRadozu()->ExecuteLISP(CJxString(L"(if AUTO-LOADED AUTO-LOADED \"no\")"), result, true);
  ASSERT_FALSE(result.isNull());
  // Setting the variable loads nothing by itself, so the "yes" below can only come from the
  // start-up call.
  EXPECT_EQ(result->getString().str(), L"no");
  // The drawing's own start ran inside newDocument(), before LSPALOAD was set, so the start-up is
  // run once more by hand.
  CJxApplicationsImpl::ExecuteDocumentStartup(a);
  a->GetJxLISPRadozu()->ExecuteLISP(CJxString(L"(if AUTO-LOADED AUTO-LOADED \"no\")"), result, true);
  ASSERT_FALSE(result.isNull());
  EXPECT_EQ(result->getString().str(), L"yes");
}

} // namespace
