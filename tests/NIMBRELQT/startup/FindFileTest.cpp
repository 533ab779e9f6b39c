// The hub's support-file search inside a started application with its own
// HOME: names prepared by kind, the two passes over the profile's folders,
// the reference folder, the caches and their checks against the disk, and
// the copies of files named by URL.
#include "CJxApplication.h"
#include "CJxDatabaseImpl.h"
#include "CJxFindFileDatabaseCache.h"
#include <CJxDatabaseHistory.h>
#include "CJxHostAppServicesImpl.h"
#include "CJxModules.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "JxLoopbackHttpServer.h"
#include "JxTestHome.h"
#include <CJxResources.h>
#include <CJxUtils.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One application serves the whole test process: googletest runs this SetUp before the first test
// and TearDown after the last. The pointer to it is static, so that the free helpers below reach
// it without the environment object, and it is null outside that span.
class StartedApplication : public ::testing::Environment {
public:
  void SetUp() override
  {
    // The private home comes first, so that what the application reads or writes under HOME from
    // its construction on lands there.
    home = JxTest::UsePrivateHome();
    // Qt's application classes keep a reference to argc and the argv pointer, so both must outlive
    // this method; hence the statics.
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_findfile";
    static char* argv[] = {arg0, nullptr};
    // Qt derives its default settings and standard paths from these two names, so they are set
    // before the application exists to read them.
    QCoreApplication::setOrganizationName(QStringLiteral("NimbrelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TessarineTest"));
    app = new CJxApplication(argc, argv);
    SetApp(app);
    resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
    SetJxResources(resources);
    // The three modules are passed by address and are members of the environment, so they are
    // still alive when TearDown uninitializes and deletes the application.
    app->InitializeDWGDirect(&extended, &ui, &lisp);
  }
  void TearDown() override
  {
    // The order undoes SetUp: the documents go while the drawing library still runs, then the
    // library, then the application that held both.
    app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->Destroy();
    app->UninitializeDWGDirect();
    delete app;
    app = nullptr;
    // The global pointer is cleared before its object is deleted, so that it never points at freed
    // memory. The home goes last: deleting a QTemporaryDir removes the folder, which the steps
    // above may still use.
    SetJxResources(nullptr);
    delete resources;
    delete home;
  }
  static CJxApplication* app;
  QTemporaryDir* home = nullptr;
  CJxResourcesImpl* resources = nullptr;
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;
};
// Registering the environment from a namespace-scope initializer makes it known before main runs
// the tests. Googletest takes ownership of it, so nothing here deletes it.
CJxApplication* StartedApplication::app = nullptr;
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

// Valid just between the environment's SetUp and TearDown, so call it from test bodies and
// fixtures, not from static initializers or parameter lists.
CJxSystemServicesImpl& hub() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxProfileImpl* profile() { return hub().GetJxProfileManagerImpl()->ProfileGetCurrent(); }
CJxString text(const QString& s) { return CJxString(s); }
QString qt(const CJxString& s) { return s.toQString(); }

// Folders of the profile's support list and reference path for one test,
// put back as they were when it ends.
class FindFileTest : public ::testing::Test {
protected:
  // The application and its profile are shared by the tests, so the present lists are saved before
  // they are replaced. A failed ASSERT here makes googletest skip the test's body.
  void SetUp() override
  {
    ASSERT_NE(profile(), nullptr);
    m_support = profile()->GetSystemFiles()->GetSupportPath();
    m_fonts = profile()->GetSystemFiles()->GetFontsPath();
    m_xref = profile()->GetSystemFiles()->GetXRefPath();
    for (const char* sub : {"s1", "s2", "fonts", "xref"})
      QDir().mkpath(dir(sub));
    // The order matters: s1 is searched before s2. A file put in s2 alone shows that the search
    // goes on past s1, and a name put in both should give the one in s1.
    profile()->GetSystemFiles()->SetSupportPath({text(dir("s1")), text(dir("s2"))});
    profile()->GetSystemFiles()->SetFontsPath({text(dir("fonts"))});
    profile()->GetSystemFiles()->SetXRefPath(text(dir("xref")));
  }
  void TearDown() override
  {
    profile()->GetSystemFiles()->SetSupportPath(m_support);
    profile()->GetSystemFiles()->SetFontsPath(m_fonts);
    profile()->GetSystemFiles()->SetXRefPath(m_xref);
    // These three settings live in the shared application as well. They are put back here and not
    // in the tests, so that a test that stops at an ASSERT leaves nothing behind for the next one.
    profile()->GetPreferencesImpl()->System()->SetDownloadReferencedFiles(false);
    CJxSystemServicesImpl::SetFileDownloader(nullptr);
    hub().SetFileNameCacheEnabled(true);
  }
  QString dir(const QString& sub) const { return m_dir.filePath(sub); }
  // Creates the folders on the way, so nested names such as s1/no/such/root/deep.shx need no
  // earlier step, and replaces a file that is already there. The QFile closes on return, so the
  // bytes are on disk before the caller searches. The returned path is what the tests compare with
  // the search's answer.
  QString make(const QString& relative, const QByteArray& bytes = "x") const
  {
    const QString path = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
  }
  // The order of arguments differs from FindFile's: here the hint comes second and is required. By
  // default a miss is not reported and no drawing takes part.
  QString find(const QString& name, int hint, bool report = false, void* object = nullptr)
  {
    return qt(hub().FindFile(text(name), report, object, hint));
  }

  // Each test gets a folder of its own. It is removed with the fixture, after TearDown has taken
  // its paths out of the profile.
  QTemporaryDir m_dir;
  std::vector<CJxString> m_support, m_fonts;
  CJxString m_xref;
};

// The file onDisk is created in s2, then asked is searched for with hint; found tells whether the
// search must give that file.
struct PrepareCase { const char* onDisk; const char* asked; int hint; bool found; };
class PreparedNames : public FindFileTest, public ::testing::WithParamInterface<PrepareCase> {};

// A name without an extension gets its kind's; one with an extension keeps
// it; the second pass finds a name whose case differs on disk.
TEST_P(PreparedNames, AreFoundInTheSupportFolders)
{
  const PrepareCase& c = GetParam();
  const QString file = make(QStringLiteral("s2/") + QLatin1String(c.onDisk));
  const QString found = find(QLatin1String(c.asked), c.hint);
  // The expected path has the spelling on disk, not the one asked for: romans1 must give the path
  // ending in ROMANS1.SHX.
  if (c.found)
    EXPECT_EQ(found, QFileInfo(file).absoluteFilePath()) << c.asked;
  else
    EXPECT_TRUE(found.isEmpty()) << c.asked << " gave " << found.toStdString();
}

// A hint decides which extension a bare name gets: ROMANS with 2 becomes a .shx name, Sans with 3
// a .ttf, hatch with 6 a .pat, map with 8 a .fmp. Hints 7 and 0 add none, so module2 and plain
// miss their .SHX files. An extension that was given is not exchanged, so other.ttf does not find
// other.shx.
INSTANTIATE_TEST_SUITE_P(Hints, PreparedNames, ::testing::Values(
  PrepareCase{"ROMANS.SHX", "ROMANS", 2, true},
  PrepareCase{"romans.shx", "romans.shx", 2, true},
  PrepareCase{"ROMANS1.SHX", "romans1", 1, true},      // the extension added, then any case
  PrepareCase{"Arial.TTF", "arial.ttf", 3, true},
  PrepareCase{"Sans.TTF", "Sans", 3, true},
  PrepareCase{"hatch.PAT", "hatch", 6, true},
  PrepareCase{"map.FMP", "map", 8, true},
  PrepareCase{"module", "module", 7, true},
  PrepareCase{"module2.SHX", "module2", 7, false},    // no extension for modules
  PrepareCase{"plain.SHX", "plain", 0, false},
  PrepareCase{"other.shx", "other.ttf", 3, false}));

TEST_F(FindFileTest, AFolderIsPassedOverForAFontButNotForAnyFile)
{
  // The folder stands in s1, ahead of the real file in s2, so the kind of entry alone decides:
  // mode 2 must step over it and mode 0 must stop at it.
  QDir().mkpath(dir("s1/shapes.shx"));
  const QString file = make(QStringLiteral("s2/shapes.shx"));
  CJxString output;
  // The call answers 0 and fills output when it finds something, and -1 when it does not.
  EXPECT_EQ(hub().FCU_file_find(CJxString(L"shapes.shx"), output, wchar_t(2)), 0);
  EXPECT_EQ(qt(output), file);
  EXPECT_EQ(hub().FCU_file_find(CJxString(L"shapes.shx"), output, wchar_t(0)), 0);
  EXPECT_EQ(qt(output), dir("s1/shapes.shx"));
  EXPECT_EQ(hub().FCU_file_find(CJxString(L"shapes.shx"), output, wchar_t(3)), -1) << "modes above 2 are refused";
  // The file search itself takes a folder of the name where any file will
  // do, a regular file only for a font, and never a pipe.
  EXPECT_EQ(find(QStringLiteral("shapes.shx"), 0), dir("s1/shapes.shx"));
  // A new name is used, so that no answer remembered for shapes.shx can decide this one.
  QDir().mkpath(dir("s1/glyphs.shx"));
  const QString glyphs = make(QStringLiteral("s2/glyphs.shx"));
  EXPECT_EQ(find(QStringLiteral("glyphs.shx"), 2), glyphs);
  // The pipe lies in s1 and the regular file in s2, so a search that took whatever exists would
  // return the pipe, and a reader opening it could block.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir("s1/pipe.dat")).constData(), 0600), 0);
  const QString data = make(QStringLiteral("s2/pipe.dat"));
  EXPECT_EQ(find(QStringLiteral("pipe.dat"), 0), data);
  EXPECT_EQ(hub().FCU_file_find(CJxString(), output, wchar_t(0)), -1);
  // The font folders come last, and for fonts only.
  const QString font = make(QStringLiteral("fonts/onlyfont.shx"));
  // The same file is asked for twice: mode 2 reaches the fonts folder, while mode 0 fails although
  // the file exists, since that folder is not in the support list.
  EXPECT_EQ(hub().FCU_file_find(CJxString(L"onlyfont.shx"), output, wchar_t(2)), 0);
  EXPECT_EQ(qt(output), font);
  EXPECT_EQ(hub().FCU_file_find(CJxString(L"onlyfont.shx"), output, wchar_t(0)), -1);
}

TEST_F(FindFileTest, NamesWithAForeignRootAreNotSearchedButMissingUnixPathsAre)
{
  // C: is a legal folder name on Unix, so this file really lies below s1 where a plain join of
  // folder and name would hit it. The empty answer shows that the drive name is refused and not
  // joined.
  make(QStringLiteral("s1/C:/fonts/drive.shx"));
  EXPECT_TRUE(find(QStringLiteral("C:/fonts/drive.shx"), 2).isEmpty());
  // An absolute path that does not exist is tried again below each support folder:
  // /no/such/root/deep.shx is found as s1/no/such/root/deep.shx.
  const QString nested = make(QStringLiteral("s1/no/such/root/deep.shx"));
  EXPECT_EQ(find(QStringLiteral("/no/such/root/deep.shx"), 2), nested);
  const QString relative = make(QStringLiteral("s2/sub/rel.shx"));
  EXPECT_EQ(find(QStringLiteral("sub/REL.SHX"), 2), relative) << "a folder part is searched below each folder";
}

TEST_F(FindFileTest, AReferenceMissingElsewhereIsFoundInTheReferenceFolder)
{
  // The case differs on disk, so the reference folder must be searched ignoring case too. The miss
  // with hint 0 comes first and must not stand in the way of the same name asked with hint 5.
  const QString ref = make(QStringLiteral("xref/Plan.dxf"));
  EXPECT_TRUE(find(QStringLiteral("plan.dxf"), 0).isEmpty()) << "only references look there";
  EXPECT_EQ(find(QStringLiteral("plan.dxf"), 5), ref);
}

TEST_F(FindFileTest, TheCacheAnswersWhileItsFileExistsAndFailuresAreReportedOnce)
{
  const QString first = make(QStringLiteral("s2/cached.shx"));
  EXPECT_EQ(find(QStringLiteral("cached.shx"), 2), first);
  // Cleaning drops the ./ and upper case evens out the letters, so ./CACHED.shx and cached.shx
  // share one key. The entry still keeps the name as it was first asked.
  const CJxResolvedFileData* entry = hub().GetFileData(CJxString(L"./CACHED.shx"));
  ASSERT_NE(entry, nullptr) << "the key is the clean path, in upper case";
  EXPECT_TRUE(entry->IsValid());
  EXPECT_EQ(qt(entry->GetName()), QStringLiteral("cached.shx"));

  // An earlier folder gets the name: the cache still answers.
  const QString earlier = make(QStringLiteral("s1/cached.shx"));
  // A fresh search would stop at s1, so getting the s2 path back proves that the answer came from
  // the cache.
  EXPECT_EQ(find(QStringLiteral("cached.shx"), 2), first);
  // Its file gone, the search runs again.
  ASSERT_TRUE(QFile::remove(first));
  EXPECT_EQ(find(QStringLiteral("cached.shx"), 2), earlier);
  ASSERT_TRUE(QFile::remove(earlier));
  EXPECT_TRUE(find(QStringLiteral("cached.shx"), 2, true).isEmpty());
  // The entry is fetched again, since the searches in between may have replaced the one held
  // before.
  entry = hub().GetFileData(CJxString(L"cached.shx"));
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->IsValid());
  EXPECT_TRUE(entry->IsReported());

  // A silent search leaves the message to the first one that reports.
  EXPECT_TRUE(find(QStringLiteral("silent.shx"), 2, false).isEmpty());
  // A silent miss is stored too, but unmarked. The later reporting search for the same name must
  // still set the mark, or the user would never be told.
  ASSERT_NE(hub().GetFileData(CJxString(L"silent.shx")), nullptr);
  EXPECT_FALSE(hub().GetFileData(CJxString(L"silent.shx"))->IsReported());
  EXPECT_TRUE(find(QStringLiteral("silent.shx"), 2, true).isEmpty());
  EXPECT_TRUE(hub().GetFileData(CJxString(L"silent.shx"))->IsReported());

  hub().SetFileNameCacheEnabled(false);
  // While the cache is off even a name stored earlier has no entry to show. Searches still work,
  // but straight from the disk.
  EXPECT_EQ(hub().GetFileData(CJxString(L"silent.shx")), nullptr);
  const QString late = make(QStringLiteral("s2/uncached.shx"));
  EXPECT_EQ(find(QStringLiteral("uncached.shx"), 2), late);
  hub().SetFileNameCacheEnabled(true);
  EXPECT_EQ(hub().GetFileData(CJxString(L"uncached.shx")), nullptr) << "nothing stored while the cache was off";
  EXPECT_TRUE(find(QString(), 2).isEmpty());
}

TEST_F(FindFileTest, AnEntryAssignedFromOneWhoseFileWentIsNotFound)
{
  const QString file = make(QStringLiteral("s1/entry.shx"));
  // The file exists at this point, so both flags start out true. The object itself does not notice
  // when the file is removed later.
  const CJxResolvedFileData live(CJxString(L"entry.shx"), text(file), true, true);
  CJxResolvedFileData copy;
  copy = live;
  EXPECT_TRUE(copy.IsValid());
  EXPECT_TRUE(copy.IsReported());
  ASSERT_TRUE(QFile::remove(file));
  // Copy construction and assignment differ on purpose of the check below: the first takes the
  // flag over as it is, the second looks at the disk again. The path survives in both, so a
  // changed container or return style can change what an entry says.
  const CJxResolvedFileData copied(live);
  EXPECT_TRUE(copied.IsFound()) << "a copy keeps the flag";
  copy = live;
  EXPECT_FALSE(copy.IsFound()) << "an assignment checks the disk";
  EXPECT_EQ(qt(copy.GetPath()), file);
}

TEST(CleanPath, MatchesQtsCleaningInUpperCase)
{
  // The names cover the awkward cases: a leading .. that must stay, dir/.. that collapses to a
  // dot, and a sharp s that grows to SS in upper case. Its literal is split in two because the hex
  // escape would otherwise swallow the following e.
  for (const char* name : {"a.shx", "/usr/share/Fonts/x.shx", "./a.shx", "a//b.shx", "a/./b", "a/../b", "../a",
                           "/", "a/", "dir/..", ".", "..", ".hidden", "a..b/c.", "x\\y.shx", "Stra\xc3\x9f" "e.shx",
                           "\xc3\xa9t\xc3\xa9/A.SHX", "//net/share"}) {
    const QString q = QString::fromUtf8(name);
    EXPECT_EQ(qt(CJxSystemServicesImpl::GetCleanPath(text(q))),
              QDir::toNativeSeparators(QDir::cleanPath(q)).toUpper())
      << name;
  }
}

// --- the drawings' memories

TEST_F(FindFileTest, ADrawingRemembersWhatTheKitFoundBesideIt)
{
  const QString drawingFile = make(QStringLiteral("drawing/plan.dxf"), QByteArray());
  const QString picture = make(QStringLiteral("drawing/pic.png"));
  OdDbDatabasePtr db = hub().GetHostAppServicesImpl()->createDatabase(true);
  auto* drawing = dynamic_cast<CJxDatabaseImpl*>(db.get());
  ASSERT_NE(drawing, nullptr);
  ASSERT_NE(drawing->GetDatabaseHistory(), nullptr);
  // The database is made in memory and the file on disk is empty; giving it this name is what
  // places the drawing in the folder where pic.png lies.
  drawing->GetFileData()->SetFileName(text(drawingFile));

  // The search takes a void pointer, which loses the type. The cast to OdRxObject first makes sure
  // the address passed is that of the base part, which may differ from the address of the derived
  // object.
  EXPECT_EQ(find(QStringLiteral("pic.png"), 4, false, static_cast<OdRxObject*>(drawing)), picture);
  EXPECT_EQ(qt(hub().LookInDatabaseCache(drawing, CJxString(L"PIC.PNG"))), picture) << "by the clean file name";
  EXPECT_EQ(hub().GetFileData(CJxString(L"pic.png")), nullptr) << "the drawing's own memory, not the hub's";

  // A name given with a path that exists wins over the one remembered.
  const QString moved = make(QStringLiteral("elsewhere/pic.png"));
  // The lookup also writes: a path that exists replaces what was remembered under its file name,
  // which is why the bare name gives the moved file next.
  EXPECT_EQ(qt(hub().LookInDatabaseCache(drawing, text(moved))), moved);
  EXPECT_EQ(qt(hub().LookInDatabaseCache(drawing, CJxString(L"pic.png"))), moved);
  ASSERT_TRUE(QFile::remove(moved));
  // The first picture still lies beside the drawing, but its path was replaced, and this lookup
  // does not search for it again.
  EXPECT_TRUE(hub().LookInDatabaseCache(drawing, CJxString(L"pic.png")).empty()) << "a remembered file that went";

  // The file is remembered by its last part, logo.png, so the folder in the name need not exist;
  // the second path is the one answered.
  hub().AddToDatabaseCache(drawing, CJxString(L"/any/where/logo.png"), text(picture));
  EXPECT_EQ(qt(hub().LookInDatabaseCache(drawing, CJxString(L"logo.png"))), picture);
  EXPECT_TRUE(hub().LookInDatabaseCache(nullptr, CJxString(L"logo.png")).empty());
  // Files the folders give are not remembered by the drawing.
  make(QStringLiteral("s1/folderpic.png"));
  EXPECT_FALSE(find(QStringLiteral("folderpic.png"), 4, false, static_cast<OdRxObject*>(drawing)).isEmpty());
  EXPECT_TRUE(hub().LookInDatabaseCache(drawing, CJxString(L"folderpic.png")).empty());
}

TEST_F(FindFileTest, EachDrawingHasOneRecordThatPushAndPopLeaveAlone)
{
  OdDbDatabasePtr first = hub().GetHostAppServicesImpl()->createDatabase(true);
  OdDbDatabasePtr second = hub().GetHostAppServicesImpl()->createDatabase(true);
  // The raw pointers borrow from the two smart pointers above, which must stay in scope while they
  // are used.
  auto* one = dynamic_cast<CJxDatabaseImpl*>(first.get());
  auto* other = dynamic_cast<CJxDatabaseImpl*>(second.get());
  ASSERT_TRUE(one && other && one->GetDatabaseHistory() && other->GetDatabaseHistory());
  auto* cache = dynamic_cast<CJxFindFileDatabaseCache*>(one->GetDatabaseHistory()->Get(CJxString(L"FINDFILEDATA")));
  ASSERT_NE(cache, nullptr);
  CJxFindFileDatabaseData* record = cache->Top();
  // One push and two pops would empty an ordinary stack. Here the depth stays 1 and Top keeps its
  // address, so a pointer to the record remains good through them.
  cache->Push(CJxFindFileDatabaseData());
  cache->Pop();
  cache->Pop();
  EXPECT_FALSE(cache->IsEmpty());
  EXPECT_EQ(cache->GetStackDepth(), 1u);
  EXPECT_EQ(cache->Top(), record);

  const QString picture = make(QStringLiteral("only/pic.png"));
  hub().AddToDatabaseCache(one, CJxString(L"pic.png"), text(picture));
  EXPECT_EQ(qt(hub().LookInDatabaseCache(one, CJxString(L"pic.png"))), picture);
  EXPECT_TRUE(hub().LookInDatabaseCache(other, CJxString(L"pic.png")).empty()) << "the other drawing's memory";
}

TEST(ExtendedApiModule, LoadsWithoutAnInterfaceAndKeepsItsMark)
{
  // A module of its own, so that changing the mark does not disturb the one the running
  // application was given.
  CJxExtendedApiModule module;
  EXPECT_TRUE(module.Load());
  EXPECT_FALSE(module.IsInitialized());
  module.Initialize();
  // Neither Load nor Initialize sets the mark; the caller does so with SetIsInitialized.
  EXPECT_FALSE(module.IsInitialized()) << "only the mark says so";
  module.SetIsInitialized(true);
  EXPECT_TRUE(module.IsInitialized());
  EXPECT_EQ(module.GetJxExtendedApi(), nullptr);
  module.SetIsInitialized(false);
  EXPECT_FALSE(module.IsInitialized());
}

// --- copies of URLs

struct Downloads {
  // Each call is recorded as a pair of URL and target path, so the tests can count the downloads
  // and see where the copies were to go.
  std::vector<std::pair<QString, QString>> asked;
  QByteArray body = "image";
  // The body is written whatever this says. With false a file is therefore left at the target,
  // which the hub has to remove.
  bool answer = true;
  qint64 limit = 0;
  // The returned function holds a pointer to this object, so the object must live as long as
  // downloads can happen. TearDown clears the registration.
  CJxSystemServicesImpl::FileDownloader registered()
  {
    return [this](const CJxString& url, const CJxString& target, qint64 maximum) {
      asked.emplace_back(qt(url), qt(target));
      limit = maximum;
      EXPECT_FALSE(QFileInfo::exists(qt(target))) << "never over a file";
      QFile f(qt(target));
      if (f.open(QIODevice::WriteOnly))
        f.write(body);
      return answer;
    };
  }
};

TEST_F(FindFileTest, URLsAreFetchedOnlyWhenAllowedAndWhenTheyNameAFile)
{
  Downloads downloads;
  CJxSystemServicesImpl::SetFileDownloader(downloads.registered());
  CJxString output;
  const CJxString url(L"https://example.test/images/logo.png");
  EXPECT_EQ(hub().GetFileByHTTPRef(url, output), CJxSystemServicesImpl::kFileServicesFailed);
  // On failure the output is the URL itself, not an empty string, so callers must go by the return
  // value.
  EXPECT_EQ(output, url);
  EXPECT_TRUE(downloads.asked.empty()) << "the preference is off by default";

  profile()->GetPreferencesImpl()->System()->SetDownloadReferencedFiles(true);
  // Three reasons to refuse before any download: no scheme at all, a URL that does not stand at
  // the start, and a path ending in a slash, which leaves no file name.
  for (const wchar_t* refused : {L"logo.png", L"see http://example.test/x.png", L"http://example.test/images/"}) {
    EXPECT_EQ(hub().GetFileByHTTPRef(CJxString(refused), output), CJxSystemServicesImpl::kFileServicesFailed)
      << CJxString(refused).utf8();
    EXPECT_EQ(output, CJxString(refused));
  }
  EXPECT_TRUE(downloads.asked.empty());
  // Other schemes go on to the download, which answers what it can fetch.
  downloads.answer = false;
  for (const wchar_t* other : {L"ftp://example.test/pics/ftp.png", L"file:///srv/pics/local.png"}) {
    EXPECT_EQ(hub().GetFileByHTTPRef(CJxString(other), output), CJxSystemServicesImpl::kFileServicesFailed)
      << CJxString(other).utf8();
    EXPECT_EQ(output, CJxString(other));
  }
  ASSERT_EQ(downloads.asked.size(), 2u);
  EXPECT_EQ(downloads.asked[0].first, QStringLiteral("ftp://example.test/pics/ftp.png"));
  EXPECT_EQ(QFileInfo(downloads.asked[0].second).fileName(), QStringLiteral("ftp.png"));
  EXPECT_EQ(QFileInfo(downloads.asked[1].second).fileName(), QStringLiteral("local.png"));
  downloads.asked.clear();
  downloads.answer = true;

  ASSERT_EQ(hub().GetFileByHTTPRef(url, output), 0u);
  ASSERT_EQ(downloads.asked.size(), 1u);
  // The limit handed to the downloader is 64 times 2^20, or 67108864 bytes.
  EXPECT_EQ(downloads.limit, qint64(64) << 20);
  const QFileInfo copy(qt(output));
  EXPECT_EQ(copy.fileName(), QStringLiteral("logo.png"));
  EXPECT_TRUE(copy.isFile());
  struct stat folder;
  // The mask drops the file type bits from the mode, leaving the permissions: 0700 gives access to
  // the owner alone. The folder holding the copy is checked first, then the one above it.
  ASSERT_EQ(::stat(QFile::encodeName(copy.absolutePath()).constData(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(copy.absolutePath()).absolutePath()).constData(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u) << "the cache itself is private";

  // Asked again: the copy, without a download; gone: fetched again.
  CJxString again;
  EXPECT_EQ(hub().GetFileByHTTPRef(url, again), 0u);
  EXPECT_EQ(again, output);
  EXPECT_EQ(downloads.asked.size(), 1u);
  ASSERT_TRUE(QFile::remove(qt(output)));
  EXPECT_EQ(hub().GetFileByHTTPRef(url, again), 0u);
  EXPECT_EQ(downloads.asked.size(), 2u);
  EXPECT_TRUE(QFileInfo(qt(again)).isFile());

  // Another URL with the same last part gets a copy of its own.
  CJxString other;
  // Both copies keep the name logo.png, so they can differ only by their folders; sharing one
  // would let the second URL overwrite the first image.
  EXPECT_EQ(hub().GetFileByHTTPRef(CJxString(L"http://other.test/logo.png"), other), 0u);
  EXPECT_NE(other, again);
  EXPECT_EQ(QFileInfo(qt(other)).fileName(), QStringLiteral("logo.png"));
  EXPECT_TRUE(QFileInfo(qt(again)).isFile()) << "the first copy stays";
}

TEST_F(FindFileTest, AFailedOrOversizedDownloadLeavesNothingAndTheFoldersAreSearched)
{
  Downloads downloads;
  downloads.answer = false;
  CJxSystemServicesImpl::SetFileDownloader(downloads.registered());
  profile()->GetPreferencesImpl()->System()->SetDownloadReferencedFiles(true);
  CJxString output;
  // The downloader writes its body and then answers false, so a partial file did exist. Both it
  // and the folder made for it must be gone afterwards.
  EXPECT_EQ(hub().GetFileByHTTPRef(CJxString(L"http://example.test/a/failed.png"), output),
            CJxSystemServicesImpl::kFileServicesFailed);
  ASSERT_EQ(downloads.asked.size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(downloads.asked[0].second));
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(downloads.asked[0].second).absolutePath()));

  // A body over the limit is refused, whatever the download said.
  downloads.answer = true;
  CJxSystemServicesImpl::SetFileDownloader([&](const CJxString& url, const CJxString& target, qint64 maximum) {
    downloads.asked.emplace_back(qt(url), qt(target));
    QFile f(qt(target));
    // Resizing to one byte over the limit, 67108865, makes the file too large without the test
    // writing a body, and the function still answers success.
    return f.open(QIODevice::WriteOnly) && f.resize(maximum + 1);
  });
  EXPECT_EQ(hub().GetFileByHTTPRef(CJxString(L"http://example.test/huge.png"), output),
            CJxSystemServicesImpl::kFileServicesFailed);
  EXPECT_FALSE(QFileInfo::exists(downloads.asked.back().second));
  // A link in place of the file is refused too.
  CJxSystemServicesImpl::SetFileDownloader([&](const CJxString& url, const CJxString& target, qint64) {
    downloads.asked.emplace_back(qt(url), qt(target));
    return QFile::link(QStringLiteral("/etc/hostname"), qt(target));
  });
  EXPECT_EQ(hub().GetFileByHTTPRef(CJxString(L"http://example.test/link.png"), output),
            CJxSystemServicesImpl::kFileServicesFailed);
  // The link itself is tested, because exists follows a link and would also answer false for one
  // whose target is absent.
  EXPECT_FALSE(QFileInfo(downloads.asked.back().second).isSymLink());

  // An image whose URL gives nothing is looked for by its file name.
  const QString local = make(QStringLiteral("s2/failed.png"));
  // The downloader that makes links is still registered, so this URL fails again and the search
  // falls back to its last part, failed.png, in s2.
  EXPECT_EQ(find(QStringLiteral("http://example.test/a/failed.png"), 4), local);
  // With no download registered a URL is not found.
  CJxSystemServicesImpl::SetFileDownloader(nullptr);
  EXPECT_EQ(hub().GetFileByHTTPRef(CJxString(L"http://example.test/none.png"), output),
            CJxSystemServicesImpl::kFileServicesFailed);
}

TEST_F(FindFileTest, ADownloadedImageIsWhatTheSearchAnswers)
{
  Downloads downloads;
  CJxSystemServicesImpl::SetFileDownloader(downloads.registered());
  profile()->GetPreferencesImpl()->System()->SetDownloadReferencedFiles(true);
  const QString found = find(QStringLiteral("https://example.test/pics/photo.png"), 4);
  ASSERT_EQ(downloads.asked.size(), 1u);
  // The search must answer the very path the downloader was given, so the image is not moved after
  // it is fetched.
  EXPECT_EQ(found, downloads.asked[0].second);
  QFile f(found);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("image"));
  EXPECT_EQ(find(QStringLiteral("https://example.test/pics/photo.png"), 4), found);
  EXPECT_EQ(downloads.asked.size(), 1u);
}

// With no download of its own registered, the hub downloads through its
// network access manager: a real server on 127.0.0.1.
TEST_F(FindFileTest, ALoopbackServerIsAskedOnlyWhenAllowed)
{
  JxTest::LoopbackHttpServer server;
  ASSERT_TRUE(server.start({QStringLiteral("http")})) << server.error().toStdString();
  const QString url = server.url(QStringLiteral("/pics/served.png"));
  EXPECT_TRUE(find(url, 4).isEmpty());
  EXPECT_TRUE(server.requests().isEmpty()) << "the preference is off: no request";

  profile()->GetPreferencesImpl()->System()->SetDownloadReferencedFiles(true);
  const QString copy = find(url, 4);
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("served.png"));
  QFile body(copy);
  ASSERT_TRUE(body.open(QIODevice::ReadOnly));
  // The server's answer contains the path asked for, which shows that the copy holds this
  // request's body.
  EXPECT_EQ(body.readAll(), QByteArray("plain /pics/served.png"));
  EXPECT_EQ(find(url, 4), copy);
  // Two searches that found the image made one request: the second was answered by the copy.
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].value(QStringLiteral("path")).toString(), QStringLiteral("/pics/served.png"));

  // A failed download leaves nothing; the name is then looked for in the folders.
  CJxString output;
  EXPECT_EQ(hub().GetFileByHTTPRef(text(server.url(QStringLiteral("/missing"))), output),
            CJxSystemServicesImpl::kFileServicesFailed);
  const QString local = make(QStringLiteral("s1/missing"));
  EXPECT_EQ(find(server.url(QStringLiteral("/missing")), 4), local);
  // One request for the served image and two for /missing: a failed download is not remembered, so
  // the search asks the server again before it turns to the folders.
  EXPECT_EQ(server.requests().size(), 3);
}

} // namespace
