// The character-map module loaded by name through the kit's dynamic linker,
// as the application loads it.
#include <CJxString.h>
#include <CJxUtils.h>
#include <OdCharMapper.h>
#include <OdError.h>
#include <OdKit.h>
#include <OdRxDynamicLinker.h>
#include <OdRxModule.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>
#include <vector>

// Test failures show the text, not its address.
void PrintTo(const OdString& s, std::ostream* os) { *os << '"' << s.toUtf8() << '"'; }

namespace {

// Loads the character-map module by name through the kit's linker and checks what it exports, how
// its single module object lives and dies, and which file it hands to the character mapper. The
// fixture loads the module before each test, looks up its entry points in the library already in
// memory, and unloads it afterwards. The kit itself is started once for the whole run, with
// services that record warnings so that tests can count them. The application folder and the
// mapper's tables are shared by the process, and the tables outlive an unload.
const QString kModuleFile = QStringLiteral(TS_BIN_DIR "/JxCharMap.tx");
// Found only while the module's library has its resources registered, so its presence also tells
// whether they are.
const QString kResource = QStringLiteral(":/charmap/charmap.bin");
// The exact size in bytes expected of the registered data block.
constexpr qint64 kBlockSize = 334777;

// The kit's own services, remembering the warnings they are given.
class RecordingServices : public OdRxSystemServices {
public:
  void warning(const char*, const OdString& message) override { warnings.push_back(message); }
  std::vector<OdString> warnings;
};

// The kit is initialised with the address of this one object, and the tests read the warnings from
// it.
RecordingServices& services()
{
  static OdStaticRxObject<RecordingServices> s;
  return s;
}

// Starts the kit before the first test and shuts it down after the last, so every load and unload
// falls in between.
class KitEnvironment : public ::testing::Environment {
public:
  void SetUp() override { odInitialize(&services()); }
  void TearDown() override { odUninitialize(); }
};
// Google Test takes ownership of the environment and deletes it. Initialising this constant
// registers it before the tests are run.
const auto* const g_kit = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// dlsym gives a bare address, so these types must agree exactly with the exported functions;
// nothing checks the casts.
typedef OdRxModule* (*CreateFn)(void*, const OdChar*);
typedef void (*VersionFn)(int*, int*, int*, int*);
typedef void (*DeleteObjectFn)();
typedef int (*ResourceFn)();

// A file that can't be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CJxCharMapModuleTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Cleared before the load, so warnings given while loading count in the test as well.
    services().warnings.clear();
    OdRxModulePtr loaded = odrxDynamicLinker()->loadModule(L"JxCharMap", false);
    ASSERT_FALSE(loaded.isNull());
    // The smart pointer ends with SetUp and only the plain pointer is kept; it is good as long as
    // the linker has the module loaded.
    module = loaded.get();
    // RTLD_NOLOAD answers a handle only for a library already in memory, which proves that the
    // linker loaded this very file. The handle is a further reference to the library and has to be
    // closed.
    handle = ::dlopen(kModuleFile.toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr) << "the linker did not load " << kModuleFile.toStdString();
    create = reinterpret_cast<CreateFn>(::dlsym(handle, "odrxCreateModuleObject"));
    version = reinterpret_cast<VersionFn>(::dlsym(handle, "odrxGetAPIVersion"));
    deleteObject = reinterpret_cast<DeleteObjectFn>(::dlsym(handle, "deleteModuleObject"));
    // The two resource functions have C++ linkage and are looked up by their mangled names, unlike
    // the entry points above.
    initResources = reinterpret_cast<ResourceFn>(::dlsym(handle, "_Z24qInitResources_JxCharMapv"));
    cleanupResources = reinterpret_cast<ResourceFn>(::dlsym(handle, "_Z27qCleanupResources_JxCharMapv"));
    ASSERT_TRUE(create && version && deleteObject && initResources && cleanupResources);
  }
  void TearDown() override
  {
    // Undoes the folder some tests set, so the next load doesn't look in a temporary folder that
    // is gone.
    SetApplicationDirPath(CJxString());
    // Closed before the unload, as the extra reference would keep the library in memory. It is
    // null when SetUp failed early or the test closed it itself.
    if (handle)
      ::dlclose(handle);
    odrxDynamicLinker()->unloadModule(L"JxCharMap");
  }

  OdRxModule* module = nullptr;
  void* handle = nullptr;
  CreateFn create = nullptr;
  VersionFn version = nullptr;
  DeleteObjectFn deleteObject = nullptr;
  ResourceFn initResources = nullptr;
  ResourceFn cleanupResources = nullptr;
};

TEST_F(CJxCharMapModuleTest, LoadsByNameAndInitialisesTheMapperFromItsOwnFile)
{
  EXPECT_EQ(module->moduleName(), OdString(L"JxCharMap"));
  EXPECT_EQ(module->sysData(), nullptr);
  EXPECT_EQ(odrxDynamicLinker()->getModule(L"JxCharMap").get(), module);

  ASSERT_TRUE(OdCharMapper::isInitialized());
  const OdString expected = OdString(CJxUtils::applicationDirPath()) + L"/JxCharMap.tx";
  EXPECT_EQ(OdCharMapper::initializedPath(), expected);
  EXPECT_EQ(QDir(QString::fromStdWString(CJxUtils::applicationDirPath().str())).absolutePath(),
            QDir(QStringLiteral(TS_BIN_DIR)).absolutePath());
  // In code page 1252 the byte 80 is the euro sign and E9 is e with an acute accent, so a right
  // answer needs the tables.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, "\x80 \xE9"), OdString(L"\u20AC \u00E9"));
  EXPECT_TRUE(services().warnings.empty());
}

TEST_F(CJxCharMapModuleTest, ModuleFileNamesReachTheLibrary)
{
  const QFileInfo tx(kModuleFile);
  const QFileInfo lib(QStringLiteral(TS_BIN_DIR "/libJxCharMap.so"));
  ASSERT_TRUE(lib.isFile());
  // The two names lead to one file once links are resolved.
  EXPECT_EQ(tx.canonicalFilePath(), lib.canonicalFilePath());
  EXPECT_EQ(QString::fromStdWString(services().findModule(L"JxCharMap").str()), kModuleFile);
}

// The module class's own operations are found in the library by name, as
// its entry points are.
TEST_F(CJxCharMapModuleTest, ExportsTheModuleClassOperations)
{
  // Mangled names of the module class template's members. A change to the class name or to a
  // signature changes these strings.
  for (const char* name : {"_ZN13OdRxMacModuleI16CJxCharMapModuleS0_E12createModuleEPvRK8OdString",
                           "_ZN13OdRxMacModuleI16CJxCharMapModuleS0_E12deleteModuleEv",
                           "_ZN13OdRxMacModuleI16CJxCharMapModuleS0_E6addRefEv",
                           "_ZN13OdRxMacModuleI16CJxCharMapModuleS0_E7releaseEv",
                           "_ZNK13OdRxMacModuleI16CJxCharMapModuleS0_E7numRefsEv",
                           "_ZN13OdRxMacModuleI16CJxCharMapModuleS0_E7sysDataEv",
                           "_ZNK13OdRxMacModuleI16CJxCharMapModuleS0_E10moduleNameEv"})
    EXPECT_NE(::dlsym(handle, name), nullptr) << name;
}

TEST_F(CJxCharMapModuleTest, ReportsTheKitVersionItIsBuiltAgainst)
{
  // Filled with -1 so that a part the function leaves unwritten doesn't pass for a 0.
  int v[4] = {-1, -1, -1, -1};
  version(&v[0], &v[1], &v[2], &v[3]);
  EXPECT_EQ(v[0], 3);
  EXPECT_EQ(v[1], 9);
  EXPECT_EQ(v[2], 1);
  EXPECT_EQ(v[3], 0);
}

TEST_F(CJxCharMapModuleTest, CreationAnswersTheOneModuleObjectWhateverTheName)
{
  int sys = 0;
  // The object exists since the load, so both the name and the data pointer given here are
  // ignored.
  EXPECT_EQ(create(&sys, L"Other"), module);
  EXPECT_EQ(create(nullptr, L"JxCharMap"), module);
  EXPECT_EQ(module->moduleName(), OdString(L"JxCharMap"));
  EXPECT_EQ(module->sysData(), nullptr);
}

TEST_F(CJxCharMapModuleTest, ReleaseToZeroLeavesTheObjectAlive)
{
  const long start = module->numRefs();
  module->addRef();
  module->addRef();
  EXPECT_EQ(module->numRefs(), start + 2);
  // Gives back the two references just taken and also those held at the start, down to 0. An
  // object that deleted itself at 0 would be gone for the checks below.
  for (long i = 0; i < start + 2; ++i)
    module->release();
  EXPECT_EQ(module->numRefs(), 0);
  EXPECT_EQ(create(nullptr, L"JxCharMap"), module);
  EXPECT_EQ(module->moduleName(), OdString(L"JxCharMap"));
  // Restores the count the other holders rely on, so that their own releases at unload balance.
  for (long i = 0; i < start; ++i)
    module->addRef();
}

TEST_F(CJxCharMapModuleTest, DeleteModuleObjectForgetsTheSingletonWithoutDeleting)
{
  // Only the record of the singleton is dropped. The first object stays loaded, and the next
  // creation makes a new one.
  deleteObject();
  int sys = 0;
  OdRxModule* second = create(&sys, L"Second");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, module);
  EXPECT_EQ(second->sysData(), &sys);
  EXPECT_EQ(second->moduleName(), OdString(L"Second"));
  // Nothing holds a reference to the second object, so the test has to destroy it through
  // deleteModule.
  EXPECT_EQ(second->numRefs(), 0);
  EXPECT_EQ(create(nullptr, L"Again"), second);
  // The first object is still whole.
  EXPECT_EQ(module->moduleName(), OdString(L"JxCharMap"));

  // deleteModule destroys its object and clears the singleton.
  second->deleteModule();
  // That a third object appears with its own name shows that the singleton was cleared with the
  // second.
  OdRxModule* third = create(nullptr, L"Third");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->moduleName(), OdString(L"Third"));
  EXPECT_EQ(third->sysData(), nullptr);
  // Destroyed like the second, as nothing else would release it.
  third->deleteModule();
}

TEST_F(CJxCharMapModuleTest, InitAppHandsTheMapperTheApplicationFolderPath)
{
  QTemporaryDir first, second;
  ASSERT_TRUE(first.isValid() && second.isValid());
  // A copy of the module file, and the bare data block, each as JxCharMap.tx.
  const QByteArray library = fileBytes(kModuleFile);
  QFile resource(kResource);
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  const QByteArray block = resource.readAll();
  // The mapper has to read its data from either form: a whole library with the block somewhere
  // inside, or the block alone.
  for (const auto& [dir, bytes] : {std::make_pair(first.path(), library), std::make_pair(second.path(), block)}) {
    // Closed at the end of each round, which writes out what is buffered before initApp reads the
    // file.
    QFile out(dir + QStringLiteral("/JxCharMap.tx"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
  }

  SetApplicationDirPath(CJxString(first.path()));
  module->initApp();
  EXPECT_EQ(QString::fromStdWString(OdCharMapper::initializedPath().str()), first.path() + QStringLiteral("/JxCharMap.tx"));

  // Nothing is normalised between the folder and the file name.
  SetApplicationDirPath(CJxString(second.path() + QStringLiteral("/")));
  module->initApp();
  EXPECT_EQ(QString::fromStdWString(OdCharMapper::initializedPath().str()), second.path() + QStringLiteral("//JxCharMap.tx"));
  // The byte C0 in code page 1251 is the Cyrillic capital A. The tables now come from the bare
  // block, so this shows that it was read.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1251, "\xC0"), OdString(L"\u0410"));
  EXPECT_TRUE(services().warnings.empty());
}

TEST_F(CJxCharMapModuleTest, InitAppWithoutDataWarnsAndKeepsTheTablesInUse)
{
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  // The path set when the module was loaded; the failed attempt must leave it, and the tables with
  // it.
  const OdString before = OdCharMapper::initializedPath();
  SetApplicationDirPath(CJxString(empty.path()));
  EXPECT_NO_THROW(module->initApp());
  EXPECT_EQ(OdCharMapper::initializedPath(), before);
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, "\x80"), OdString(L"\u20AC"));
  // Exactly one warning, and it has to name the file that was looked for.
  ASSERT_EQ(services().warnings.size(), 1u);
  const QString warning = QString::fromStdWString(services().warnings[0].str());
  EXPECT_TRUE(warning.contains(empty.path() + QStringLiteral("/JxCharMap.tx"))) << warning.toStdString();
}

TEST_F(CJxCharMapModuleTest, UninitAppChangesNothing)
{
  const OdString path = OdCharMapper::initializedPath();
  module->uninitApp();
  EXPECT_TRUE(OdCharMapper::isInitialized());
  EXPECT_EQ(OdCharMapper::initializedPath(), path);
  EXPECT_EQ(create(nullptr, L"JxCharMap"), module);
}

TEST_F(CJxCharMapModuleTest, RegistersTheBlockAsAResource)
{
  QFile resource(kResource);
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  EXPECT_EQ(resource.size(), kBlockSize);
  const QByteArray block = resource.readAll();
  EXPECT_TRUE(block.startsWith("CHARMAP_BEGIN"));
  // The list must match as a whole, so a second file under this prefix would fail the test.
  EXPECT_EQ(QDir(QStringLiteral(":/charmap")).entryList(), QStringList{QStringLiteral("charmap.bin")});
  // The module file carries the block unchanged, in one piece.
  EXPECT_GE(fileBytes(kModuleFile).indexOf(block), 0);
  resource.close();

  // Both functions answer 1. The resource is registered again at once, so that the library is
  // unloaded in the state it was loaded in.
  EXPECT_EQ(cleanupResources(), 1);
  EXPECT_FALSE(QFile::exists(kResource));
  EXPECT_EQ(initResources(), 1);
  EXPECT_TRUE(QFile::exists(kResource));
}

TEST_F(CJxCharMapModuleTest, UnloadingDeletesTheModuleAndUnregistersTheResource)
{
  ::dlclose(handle);
  // Keeps TearDown from closing the handle a second time. It had to go first, or the library would
  // stay in memory after the unload.
  handle = nullptr;
  // The object behind module is deleted here, so the pointer must not be used in the rest of the
  // test.
  EXPECT_TRUE(odrxDynamicLinker()->unloadModule(L"JxCharMap"));
  EXPECT_TRUE(odrxDynamicLinker()->getModule(L"JxCharMap").isNull());
  // With RTLD_NOLOAD a null answer means that the library has really left the process.
  EXPECT_EQ(::dlopen(kModuleFile.toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD), nullptr);
  EXPECT_FALSE(QFile::exists(kResource));
  // The mapper keeps the tables it read.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, "\x80"), OdString(L"\u20AC"));

  // Loaded again, the module starts afresh.
  OdRxModulePtr again = odrxDynamicLinker()->loadModule(L"JxCharMap", false);
  // TearDown unloads this second load by name, as it does the first in the other tests.
  ASSERT_FALSE(again.isNull());
  EXPECT_EQ(again->moduleName(), OdString(L"JxCharMap"));
  EXPECT_TRUE(QFile::exists(kResource));
}

} // namespace
