// Loading and unloading add-ins built in the tree, through the interface
// library as the application binds it: the start-up load with its reports,
// an add-in that refuses its unloading, adding one from its library file,
// and libraries that other users could have changed, refused on every way
// in without being opened.
#include "VqApiQtApplication.h"
#include "VqApiTestSupport.h"
#include "vqAddin.h"
#include "vqAddinMgr.h"
#include "vqMain.h"
#include <QLibrary>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// Each test gets its own log file, whose name the test add-ins find in the environment. The tests
// compare three views: what the record reports, what the add-in logged, and what the dynamic
// loader still holds in memory.
class AddinLoad : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A QTemporaryFile has no name until it is opened. Closing it keeps the file on disk, so the
    // add-ins can write to it by name until the fixture is destroyed.
    ASSERT_TRUE(log.open());
    log.close();
    qputenv("VQ_TEST_ADDIN_LOG", log.fileName().toLocal8Bit());
    // The module's binding: libvqInterface beside the program.
    ASSERT_NE(acquireVqInterfaceX(), nullptr);
  }
  void TearDown() override { qunsetenv("VQ_TEST_ADDIN_LOG"); }

  // Reads the file afresh by name at each call, so lines written since the last call are seen.
  // Empty parts are skipped: the final newline adds no entry, and an empty log gives an empty
  // list.
  QStringList logLines()
  {
    QFile f(log.fileName());
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  static bool inMemory(QString const& path)
  {
    // RTLD_NOLOAD maps nothing and gives a handle only if the library is resident already. That
    // handle counts as a reference, so without the dlclose the check itself would keep the library
    // in memory.
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
      ::dlclose(handle);
    return handle != nullptr;
  }

  QTemporaryFile log;
};

TEST_F(AddinLoad, AConnectedAddinIsDisconnectedAndUnloaded)
{
  vqAddin record;
  record.setDllPath(testAddin("logging"));
  // Starting at -1 shows that load() itself wrote the 0 checked below.
  int error = -1;
  ASSERT_TRUE(record.load(error));
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(record.isLoaded());
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("logging connect 1 1")});
  EXPECT_TRUE(record.unload());
  EXPECT_FALSE(record.isLoaded());
  EXPECT_FALSE(inMemory(testAddin("logging")));
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect")}));
  // A second unload has nothing to do and answers false, the same answer a refused unload gives.
  EXPECT_FALSE(record.unload());
}

TEST_F(AddinLoad, AnAddinRefusingItsUnloadingStaysInMemoryAndTheNextLoadReusesItsHandle)
{
  vqAddin record;
  record.setDllPath(testAddin("sticky"));
  int error = -1;
  ASSERT_TRUE(record.load(error));
  QLibrary* handle = record.getLibrary();
  ASSERT_NE(handle, nullptr);
  // After a refusal the two states part: the record counts as not loaded, while its QLibrary and
  // the loader still hold the library.
  EXPECT_FALSE(record.unload());
  EXPECT_FALSE(record.isLoaded());
  EXPECT_TRUE(inMemory(testAddin("sticky")));
  EXPECT_TRUE(handle->isLoaded());
  // Even under another path, the record keeps its library.
  record.setDllPath(testAddin("logging"));
  ASSERT_TRUE(record.load(error));
  // The third log line is a "sticky connect" although the path now names the logging add-in, so
  // the kept handle decides what is connected, not the path.
  EXPECT_EQ(record.getLibrary(), handle);
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("sticky connect 1 1"), QStringLiteral("sticky disconnect"),
                                     QStringLiteral("sticky connect 1 1")}));
  // Its copy shares the library; clearing the copy's loaded flag unloads nothing.
  vqAddin copy(record);
  EXPECT_EQ(copy.getLibrary(), handle);
  copy.setLoaded(false);
}

struct RefusingCase {
  const char* addin;
};

// Joins the fixture to the parameter interface, so the body below runs once for each entry of
// kRefusing with a fresh log and fixture.
class AddinThatDoesNotConnect : public AddinLoad, public ::testing::WithParamInterface<RefusingCase> {};

TEST_P(AddinThatDoesNotConnect, IsNotLoadedAndStartUpSaysNothing)
{
  VqAddinFolder folder;
  const QString library = testAddin(GetParam().addin);
  folder.write(QStringLiteral("one.xml"), VqAddinFolder::document(VqAddinFolder::addin(library)));
  vqAddinMgr manager;
  // While collecting is on, messages are kept for takePendingMessages(), which lets the test
  // compare their exact text.
  manager.setCollectingMessages(true);
  manager.generateAddinList();
  manager.loadAddins();
  manager.setCollectingMessages(false);
  // A library that fails to load keeps its record in the list. The assertion also guards the
  // first() calls below, which need a list that is not empty.
  ASSERT_EQ(manager.getAddinList().size(), 1);
  EXPECT_FALSE(manager.getAddinList().first()->isLoaded());
  EXPECT_EQ(manager.takePendingMessages(), QStringList());
  EXPECT_EQ(manager.loadAddin(manager.getAddinList().first()), int(vqAddinMgr::vqLoadAddin_NotLoaded));
  // A null record is an accepted argument and gives the same code as a failed load.
  EXPECT_EQ(manager.loadAddin(nullptr), int(vqAddinMgr::vqLoadAddin_NotLoaded));
}

const RefusingCase kRefusing[] = {{"Refusing"}, {"WithoutEntry"}, {"Throwing"}};
INSTANTIATE_TEST_SUITE_P(AddinLoad, AddinThatDoesNotConnect, ::testing::ValuesIn(kRefusing));

TEST_F(AddinLoad, StartupLoadsOnlyTheMarkedAddinsAndShutdownUnloadsThem)
{
  VqAddinFolder folder;
  // The second argument is the start-up mark. Both add-ins are listed, but only the one marked
  // true may appear in the log.
  folder.write(QStringLiteral("on.xml"), VqAddinFolder::document(VqAddinFolder::addin(testAddin("logging"), true)));
  folder.write(QStringLiteral("off.xml"), VqAddinFolder::document(VqAddinFolder::addin(testAddin("sticky"), false)));
  vqAddinMgr manager;
  manager.setCollectingMessages(true);
  manager.generateAddinList();
  manager.loadAddins();
  manager.setCollectingMessages(false);
  EXPECT_TRUE(manager.takePendingMessages().isEmpty());
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("logging connect 1 1")});
  manager.unloadAddins();
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect")}));
  for (vqAddin* record : manager.getAddinList())
    EXPECT_FALSE(record->isLoaded());
}

TEST_F(AddinLoad, ProfileResetDisconnectsAndReconnectsTheLoadedOnes)
{
  VqAddinFolder folder;
  folder.write(QStringLiteral("on.xml"), VqAddinFolder::document(VqAddinFolder::addin(testAddin("logging"), true)));
  vqAddinMgr manager;
  manager.generateAddinList();
  manager.loadAddins();
  // Saving also unloads: the record is no longer loaded and the log gains a disconnect. Restoring
  // then connects again the add-in that was loaded before, giving connect, disconnect, connect.
  manager.SaveLoadedAddins();
  EXPECT_FALSE(manager.getAddinList().first()->isLoaded());
  manager.RestoreLoadedAddins();
  EXPECT_TRUE(manager.getAddinList().first()->isLoaded());
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect"),
                                     QStringLiteral("logging connect 1 1")}));
  // The destructor disconnects a loaded add-in.
  manager.clear();
  // The last line before clear() was a connect, so a disconnect here can only come from clearing
  // the list.
  EXPECT_EQ(logLines().last(), QStringLiteral("logging disconnect"));
}

TEST_F(AddinLoad, TheDialogsCopyAppliesChangesAndUnloadsNothingWhenDestroyed)
{
  VqAddinFolder folder;
  folder.write(QStringLiteral("on.xml"), VqAddinFolder::document(VqAddinFolder::addin(testAddin("logging"), false)));
  vqAddinMgr manager;
  manager.generateAddinList();
  {
    vqAddinMgr copy(manager);
    ASSERT_EQ(copy.getAddinList().size(), 1);
    // The copy stands for the dialog's edited state. Its marks reach the manager's own record
    // through copySettings(), which is where the real load takes place.
    copy.getAddinList().first()->setLoaded(true);
    copy.getAddinList().first()->setLoadOnStartup(true);
    manager.copySettings(copy);
    // This must come before the copy goes out of scope, because a record still marked loaded is
    // disconnected on destruction. The checks after the block would then find a second log line.
    copy.resetIsLoaded();
  }
  EXPECT_TRUE(manager.getAddinList().first()->isLoaded());
  EXPECT_TRUE(manager.getAddinList().first()->isLoadOnStartup());
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("logging connect 1 1")});
  manager.unloadAddins();
}

TEST_F(AddinLoad, OpeningAListedLibrary)
{
  VqAddinFolder folder;
  const QString library = testAddin("logging");
  folder.write(QStringLiteral("on.xml"), VqAddinFolder::document(VqAddinFolder::addin(library, false)));
  vqAddinMgr manager;
  manager.generateAddinList();
  manager.setCollectingMessages(true);
  // The add-in is not marked for start-up, yet opening its file loads the record already listed.
  EXPECT_TRUE(manager.openDllFile(library));
  EXPECT_TRUE(manager.getAddinList().first()->isLoaded());
  EXPECT_TRUE(manager.takePendingMessages().isEmpty());
  // Loaded already: said so, with the path as given, and counted as done.
  EXPECT_TRUE(manager.openDllFile(library));
  EXPECT_EQ(manager.takePendingMessages(),
            QStringList{QStringLiteral("%1 add-in is already loaded in Vellmark.").arg(library)});
  // Two opens, one connect: the second call returned true without connecting the add-in again.
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("logging connect 1 1")});
  manager.unloadAddins();
}

TEST_F(AddinLoad, AnUnlistedLibraryLoadsOnlyWhenTheUserSaysSo)
{
  VqAddinFolder folder;
  vqAddinMgr manager;
  manager.setCollectingMessages(true);
  // Headless, the question takes its default answer: No, and the library
  // declined is not loaded.
  EXPECT_FALSE(manager.openDllFile(testAddin("logging")));
  // Declining leaves no trace: no record in the list, no connect in the log, no XML file in the
  // folder and no message.
  EXPECT_TRUE(manager.getAddinList().isEmpty());
  EXPECT_TRUE(logLines().isEmpty());
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(manager.takePendingMessages().isEmpty());
  // A library that is not there is reported without a question.
  EXPECT_FALSE(manager.openDllFile(QStringLiteral("/no/such/libaddin.so")));
  EXPECT_EQ(manager.takePendingMessages(),
            QStringList{QStringLiteral("Add-in library /no/such/libaddin.so does not exist.")});
}

TEST_F(AddinLoad, ALibraryNamedByItsFileNameAloneIsTakenFromTheApplicationFolder)
{
  // libvqInterface lies beside the program (and has no entry points).
  vqAddin record;
  record.setDllPath(QStringLiteral("/no/such/folder/libvqInterface.so"));
  // The folder in the given path does not exist, so only the file name is used:
  // /no/such/folder/libvqInterface.so becomes libvqInterface.so in the program's folder.
  EXPECT_EQ(vqAddin::absoluteFilePath(record.getDllPath()),
            QCoreApplication::applicationDirPath() + QStringLiteral("/libvqInterface.so"));
  EXPECT_TRUE(record.libraryExists());
  // With no such file beside the program either, the path comes back unchanged.
  EXPECT_EQ(vqAddin::absoluteFilePath(QStringLiteral("/no/such/libnothing.so")), QStringLiteral("/no/such/libnothing.so"));
  int error = -1;
  EXPECT_FALSE(record.load(error));
  EXPECT_EQ(error, 3);
}

// A copy of the logging add-in in a folder of the given mode.
class ChangeableAddin : public AddinLoad {
protected:
  QString copyInto(QString const& sub, mode_t folderMode, QString const& name)
  {
    const QString folder = dir.path() + QLatin1Char('/') + sub;
    // The mode is set by chmod afterwards because the umask limits what mkpath creates: with a
    // umask of 022, a wanted 0777 would end as 0755. Calling this twice for the same folder is
    // fine, as mkpath accepts one that exists.
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), folderMode);
    const QString path = folder + QLatin1Char('/') + name;
    // QFile::copy does not overwrite, so each name may be used once per folder. EXPECT is used
    // because ASSERT returns without a value and cannot stand in a function returning QString.
    EXPECT_TRUE(QFile::copy(testAddin("logging"), path));
    return path;
  }
  static QString refusal(QString const& library)
  {
    return QStringLiteral("%1 can be changed by other users and is not loaded.").arg(library);
  }
  QTemporaryDir dir;
};

TEST_F(ChangeableAddin, IsRefusedWithItsReasonOnEveryWayInAndNeverOpened)
{
  VqAddinFolder folder;
  // The folder's mode is what matters here: whoever can write to a folder can replace the files in
  // it, whatever the mode of the files themselves.
  const QString listed = copyInto(QStringLiteral("open"), 0777, QStringLiteral("liblisted.so"));
  const QString unlisted = copyInto(QStringLiteral("open"), 0777, QStringLiteral("libunlisted.so"));
  folder.write(QStringLiteral("listed.xml"), VqAddinFolder::document(VqAddinFolder::addin(listed, true)));
  vqAddinMgr manager;
  manager.setCollectingMessages(true);
  manager.generateAddinList();
  manager.loadAddins();
  ASSERT_EQ(manager.getAddinList().size(), 1);
  vqAddin* record = manager.getAddinList().first();
  // Taking the messages also empties the store, so the later comparison counts only the refusals
  // that follow.
  EXPECT_EQ(manager.takePendingMessages(), QStringList{refusal(listed)});
  // Loading it again, opening it as a file and the dialog's copy: each
  // refuses and says why.
  EXPECT_EQ(manager.loadAddin(record), int(vqAddinMgr::vqLoadAddin_NotLoaded));
  EXPECT_FALSE(manager.openDllFile(listed));
  {
    vqAddinMgr copy(manager);
    copy.getAddinList().first()->setLoaded(true);
    // The copy's record is marked loaded, so applying the settings attempts a load, and this gives
    // the third refusal expected below, after those of loadAddin() and openDllFile().
    manager.copySettings(copy);
    copy.resetIsLoaded();
  }
  EXPECT_EQ(manager.takePendingMessages(), (QStringList{refusal(listed), refusal(listed), refusal(listed)}));
  // Not listed: refused before any question, nothing written or listed.
  EXPECT_FALSE(manager.openDllFile(unlisted));
  EXPECT_EQ(manager.takePendingMessages(), QStringList{refusal(unlisted)});
  EXPECT_EQ(manager.getAddinList().size(), 1);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("listed.xml")});
  // Even loaded directly, the record opens nothing.
  int error = -1;
  // This call bypasses the manager, so the record must make the check itself. The null library
  // afterwards shows that it stopped before creating a handle.
  EXPECT_FALSE(record->load(error));
  EXPECT_EQ(error, int(vqAddinMgr::vqLoadAddin_NotLoaded));
  EXPECT_FALSE(record->isLoaded());
  EXPECT_EQ(record->getLibrary(), nullptr);
  // The log shows only connects and disconnects. A library opened but never connected would leave
  // it empty, so the loader is asked as well.
  EXPECT_FALSE(inMemory(listed));
  EXPECT_FALSE(inMemory(unlisted));
  EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(ChangeableAddin, ALibraryWhoseFolderOthersCanWriteSinceItsLastLoadIsNotLoadedAgain)
{
  // With 0755 only the owner can write to the folder, so the first load is allowed and the test
  // can then change nothing but the mode.
  const QString library = copyInto(QStringLiteral("lib"), 0755, QStringLiteral("libonce.so"));
  vqAddin record;
  record.setDllPath(library);
  int error = -1;
  ASSERT_TRUE(record.load(error));
  ASSERT_TRUE(record.unload());
  // The library must be gone from memory here, otherwise the same check after the refused load
  // would prove nothing.
  ASSERT_FALSE(inMemory(library));
  ::chmod(QFile::encodeName(QFileInfo(library).path()).constData(), 0777);
  // The answer follows the folder's present mode, so an earlier successful load does not carry
  // over.
  EXPECT_TRUE(record.libraryCanBeChangedByOthers());
  EXPECT_FALSE(record.load(error));
  EXPECT_EQ(error, int(vqAddinMgr::vqLoadAddin_NotLoaded));
  EXPECT_FALSE(inMemory(library));
  // Still just the first connect and its disconnect: the refused load reached no add-in code.
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect")}));
}

} // namespace
