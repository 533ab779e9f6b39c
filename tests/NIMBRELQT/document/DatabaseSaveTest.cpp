// Saving a drawing: through a temporary file, keeping the old one as
// ".bak", and failing without touching the old file.
#include "DocumentTestSupport.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "JxPlantedLinks.h"
#include "JxProgramRun.h"
#include <CJxEditorReactor.h>
#include <CJxFileData.h>
#include <CJxUtils.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <csignal>
#include <memory>
#include <functional>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

CJxDocumentManagerImpl& manager() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

QByteArray contentOf(const QString& path)
{
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// What stands in the folder besides the drawing, its backup and its lock
// file, in order: hidden files too, so that a temporary file of any name is
// seen.
QStringList leftoverList(const QString& folder)
{
  QStringList found;
  for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    if (!name.endsWith(QLatin1String(".dxf")) && !name.endsWith(QLatin1String(".bak")) &&
        !name.endsWith(QLatin1String(".lck")))
      found << name;
  found.sort();
  return found;
}
std::string leftovers(const QString& folder) { return leftoverList(folder).join(QLatin1Char(' ')).toStdString(); }

class DatabaseSave : public ::testing::Test {
protected:
  void SetUp() override
  {
    path = dir.filePath(QStringLiteral("plan.rev.dxf"));
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    original = contentOf(path);
    document = manager().OpenDocument(CJxString(path), nullptr, 0, OdString());
    ASSERT_NE(document, nullptr);
    db = dynamic_cast<CJxDatabaseImpl*>(document->GetJxDatabase());
    ASSERT_NE(db, nullptr);
  }
  void TearDown() override { manager().Destroy(); }
  void addLine(double x = 10)
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(x, 10, 0));
    space->appendOdDbEntity(line);
  }
  QTemporaryDir dir;
  QString path;
  QByteArray original;
  CJxDocument* document = nullptr;
  CJxDatabaseImpl* db = nullptr;
};

TEST_F(DatabaseSave, KeepsTheOldFileAsBackupAndLeavesNoTemporaryFile)
{
  addLine();
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  const QString backup = dir.filePath(QStringLiteral("plan.rev.bak"));
  EXPECT_EQ(contentOf(backup), original);
  EXPECT_NE(contentOf(path), original);
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
  EXPECT_EQ(leftovers(dir.path()), "");
  const QByteArray first = contentOf(path);
  addLine();
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  EXPECT_EQ(contentOf(backup), first);
  EXPECT_TRUE(db->IsTitled());
}

TEST_F(DatabaseSave, NoBackupWhenAsked)
{
  ASSERT_TRUE(db->SaveFile(nullptr, true));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.rev.bak"))));
}

TEST_F(DatabaseSave, ALeftoverTemporaryFileIsReplaced)
{
  QFile stale(path + QStringLiteral(".tmp"));
  stale.open(QIODevice::WriteOnly);
  stale.write("from an earlier crash");
  stale.close();
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
}

// A link planted at the temporary name, to a file of the user's own: the
// save removes the link and writes a file of its own; that file is kept.
TEST_F(DatabaseSave, ALinkAtTheTemporaryNameIsNeverWrittenThrough)
{
  const QString own = JxTest::PrivateFile(dir.filePath(QStringLiteral("mine")), QStringLiteral("own.txt"), "mine alone\n");
  ASSERT_FALSE(own.isEmpty());
  ASSERT_TRUE(QFile::link(own, path + QStringLiteral(".tmp")));
  addLine();
  ASSERT_TRUE(db->SaveFile(nullptr, false)) << db->GetSaveError().utf8();
  EXPECT_EQ(contentOf(own), QByteArray("mine alone\n"));
  EXPECT_EQ(JxTest::ModeOf(own), mode_t(0600));
  EXPECT_TRUE(contentOf(path).contains("LINE"));
  EXPECT_FALSE(QFileInfo(path).isSymLink());
  EXPECT_FALSE(QFileInfo(path + QStringLiteral(".tmp")).isSymLink());
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
}

// Links planted at the backup's name and at a name beside it that an
// earlier save made its new copy under, to files of the user's own: the
// link at the backup's name is replaced by the backup, the one beside it is
// no name of the save's (its names are not foreseen) and stays as it is;
// the files they named are untouched.
TEST_F(DatabaseSave, LinksAtTheBackupsNamesAreReplacedNeverWrittenThrough)
{
  const QString backup = dir.filePath(QStringLiteral("plan.rev.bak"));
  const QString fresh = backup + QStringLiteral(".new");
  const QString own = JxTest::PrivateFile(dir.filePath(QStringLiteral("mine")), QStringLiteral("own.txt"), "mine alone\n");
  const QString other =
    JxTest::PrivateFile(dir.filePath(QStringLiteral("mine")), QStringLiteral("other.txt"), "mine too\n");
  ASSERT_FALSE(own.isEmpty());
  ASSERT_FALSE(other.isEmpty());
  ASSERT_TRUE(QFile::link(own, backup));
  ASSERT_TRUE(QFile::link(other, fresh));
  addLine();
  ASSERT_TRUE(db->SaveFile(nullptr, false)) << db->GetSaveError().utf8();
  EXPECT_EQ(contentOf(own), QByteArray("mine alone\n"));
  EXPECT_EQ(contentOf(other), QByteArray("mine too\n"));
  EXPECT_FALSE(QFileInfo(backup).isSymLink());
  EXPECT_EQ(contentOf(backup), original);
  EXPECT_TRUE(QFileInfo(fresh).isSymLink());
  EXPECT_EQ(leftovers(dir.path()), QStringLiteral("mine %1").arg(QFileInfo(fresh).fileName()).toStdString());
}

// The temporary file cannot be made: in a child process every descriptor
// it may have is taken. The save fails naming the temporary file, and the
// old file, the backup's name and the folder stay as they were.
TEST_F(DatabaseSave, AFailedWriteLeavesTheOldFileIntact)
{
  addLine();
  const QString error = dir.filePath(QStringLiteral("error.txt"));
  const int result = [&] {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      int highest = 2;
      for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        highest = std::max(highest, fd.toInt());
      struct rlimit limit;
      limit.rlim_cur = limit.rlim_max = rlim_t(highest + 2);
      if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        ::_exit(2);
      // The one descriptor for the message, then every other one taken.
      const int out = ::open(QFile::encodeName(error).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      while (::open("/dev/null", O_RDONLY | O_CLOEXEC) >= 0) {
      }
      const bool saved = db->SaveFile(nullptr, false);
      const QByteArray why = db->GetSaveError().utf8().c_str();
      if (out >= 0 && ::write(out, why.constData(), size_t(why.size())) < 0)
        ::_exit(3);
      ::_exit(saved ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }();
  EXPECT_EQ(result, 0) << "1: the save reported success; 2: no limit could be set";
  EXPECT_TRUE(contentOf(error).contains("temporary file")) << contentOf(error).toStdString();
  EXPECT_EQ(contentOf(path), original);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.rev.bak"))));
  EXPECT_EQ(leftovers(dir.path()), "error.txt");
}

// A save under a name where a link stands, to a file of the user's own: in
// a folder others can write (perhaps their link) the link is replaced by
// the drawing and the file it names is kept, bytes and mode; in a folder of
// the user's alone the link is the user's, and the file it names is saved.
TEST(DatabaseSaveOverALink, IsReplacedInAFolderOthersWriteAndFollowedInTheUsersOwn)
{
  const struct {
    const char* what;
    mode_t folderMode;
    bool followed;
  } cases[] = {
    {"a folder every account writes", 0777, false},
    {"a sticky folder every account writes", 01777, false},
    {"a folder its group writes", 0770, false},
    {"a folder of the user's alone", 0700, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString own = JxTest::PrivateFile(dir.filePath(QStringLiteral("mine")), QStringLiteral("own.dxf"), "mine alone\n");
    ASSERT_FALSE(own.isEmpty());
    const QString folder = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
    const QString source = dir.filePath(QStringLiteral("plan.dxf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), source));
    const QString link = folder + QStringLiteral("/plan.dxf");
    ASSERT_TRUE(QFile::link(own, link));
    CJxDocument* document = manager().OpenDocument(CJxString(source), nullptr, 0, OdString());
    ASSERT_NE(document, nullptr);
    std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(link)));
    target->SetFileType(CJxFileData::kDXF);
    EXPECT_TRUE(document->GetJxDatabase()->SaveFile(target.get(), true));
    EXPECT_EQ(JxTest::ModeOf(own), mode_t(0600));
    if (c.followed) {
      EXPECT_TRUE(QFileInfo(link).isSymLink());
      EXPECT_TRUE(contentOf(own).contains("ENTITIES"));
    } else {
      EXPECT_FALSE(QFileInfo(link).isSymLink());
      EXPECT_TRUE(contentOf(link).contains("ENTITIES"));
      EXPECT_EQ(contentOf(own), QByteArray("mine alone\n"));
    }
    EXPECT_EQ(leftovers(folder), "");
    manager().Destroy();
  }
}

TEST_F(DatabaseSave, SaveAsGoesToTheNewFileAndMakesItTheDrawingsOwn)
{
  std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(dir.filePath(QStringLiteral("copy.dxf")))));
  target->SetFileType(CJxFileData::kDXF);
  ASSERT_TRUE(db->SaveFile(target.get(), false));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("copy.dxf"))));
  EXPECT_EQ(db->GetFileData()->GetFileName().toQString(), dir.filePath(QStringLiteral("copy.dxf")));
  EXPECT_EQ(contentOf(path), original);
}

// The file names who saved it, as an outside reader sees it; the drawing
// gets no property record it did not have, and no step to undo.
TEST_F(DatabaseSave, TheFileNamesWhoSavedItLast)
{
  db->setLASTSAVEDBY(OdString(L"someone else"));
  const QString copy = dir.filePath(QStringLiteral("saved by.dxf"));
  std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(copy)));
  target->SetFileType(CJxFileData::kDXF);
  ASSERT_TRUE(db->SaveFile(target.get(), false));
  const QString user = CJxUtilsBase::getUserName().toQString();
  ASSERT_FALSE(user.isEmpty());
  EXPECT_EQ(db->getLASTSAVEDBY(), OdString(user.toStdWString().c_str()));
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString read = run.python(QStringLiteral("import sys, ezdxf\n"
                                                 "doc = ezdxf.readfile(sys.argv[1])\n"
                                                 "print(doc.header.get('$LASTSAVEDBY'), 'DWGPROPS' in doc.rootdict)\n"),
                                  {copy});
  EXPECT_EQ(read, user + QStringLiteral(" False\n"));
}

TEST_F(DatabaseSave, ARefusedKindIsAFailureAndWritesNothing)
{
  std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(dir.filePath(QStringLiteral("plan.dwg")))));
  target->SetFileType(CJxFileData::kDWG);   // DWG cannot be written here
  EXPECT_FALSE(db->SaveFile(target.get(), false));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.dwg"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.dwg.tmp"))));
  EXPECT_EQ(leftovers(dir.path()), "");
}

// What the editor's reactors hear of a save, in order.
class SaveEvents : public CJxEditorReactor {
public:
  void beginSave(OdDbDatabase*, const OdString& name) override
  {
    heard << QStringLiteral("begin ") + QFileInfo(QString::fromStdWString(name.c_str())).fileName();
  }
  void beginSaveEx(CJxDatabase*, const CJxString& name, int type, int version) override
  {
    heard << QStringLiteral("beginEx %1 %2 %3").arg(QFileInfo(name.toQString()).fileName()).arg(type).arg(version);
  }
  void abortSave(OdDbDatabase*) override { heard << QStringLiteral("abort"); }
  void saveComplete(OdDbDatabase*, const OdString&) override { heard << QStringLiteral("complete"); }
  void addRef() override {}
  void release() override {}
  QStringList heard;
};

// A save whose file cannot be written where it is to go (its folder is
// missing, or is a file) is begun as every save is, for the kit and the
// application's reactors, and aborted: nothing is written, the drawing
// keeps its own file and lock, and the reason says which.
TEST_F(DatabaseSave, AFileThatCannotBeWrittenWhereItGoesIsBegunAndAborted)
{
  struct Case {
    const char* name;
    QString target;
    const char* reason;
  };
  const Case cases[] = {
    {"a folder that does not exist", dir.filePath(QStringLiteral("missing/plan.dxf")), "does not exist"},
    {"a folder that is a file", path + QStringLiteral("/plan.dxf"), "plan.rev.dxf"},
  };
  SaveEvents events;
  odedEditor()->addReactor(&events);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.heard.clear();
    addLine();
    std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(c.target)));
    target->SetFileType(CJxFileData::kDXF);
    target->SetDwgVersion(int(OdDb::vAC24));
    EXPECT_FALSE(db->SaveFile(target.get(), false));
    EXPECT_EQ(events.heard.join(QLatin1Char('|')).toStdString(),
              QStringLiteral("begin plan.dxf|beginEx plan.dxf 1 %1|abort").arg(int(OdDb::vAC24)).toStdString());
    EXPECT_TRUE(db->GetSaveError().toQString().contains(QLatin1String(c.reason))) << db->GetSaveError().utf8();
    EXPECT_FALSE(QFileInfo::exists(c.target));
    EXPECT_EQ(db->GetFileData()->GetFileName().toQString(), path);
    EXPECT_TRUE(db->GetFileData()->IsLocked());
    EXPECT_EQ(contentOf(path), original);
  }
  odedEditor()->removeReactor(&events);
}

TEST_F(DatabaseSave, AReadOnlyDrawingIsNotSavedOverItself)
{
  db->GetFileData()->SetReadOnly(true);
  std::unique_ptr<CJxFileData> same(CJxFileData::Create(CJxString(path.toUpper())));
  EXPECT_FALSE(db->SaveFile(nullptr, false));
  EXPECT_EQ(contentOf(path), original);
}

TEST_F(DatabaseSave, TheNewFileKeepsTheOldOnesPermissions)
{
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  addLine();
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
  EXPECT_EQ(QFile::permissions(path) & ~user, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  EXPECT_EQ(contentOf(dir.filePath(QStringLiteral("plan.rev.bak"))), original);
}

// A drawing opened through a symbolic link is saved into the file the link
// names: the link stays a link, the temporary and backup files are made
// beside the file.
TEST(DatabaseSaveThroughALink, WritesTheFileTheLinkNamesAndKeepsTheLink)
{
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("store")));
  const QString real = dir.filePath(QStringLiteral("store/sheet.dxf"));
  const QString link = dir.filePath(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), real));
  QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_TRUE(QFile::link(real, link));
  const QByteArray original = contentOf(real);
  CJxDocument* document = manager().OpenDocument(CJxString(link), nullptr, 0, OdString());
  ASSERT_NE(document, nullptr);
  CJxDatabase* db = document->GetJxDatabase();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(3, 4, 0));
  space->appendOdDbEntity(line);

  EXPECT_TRUE(db->SaveFile(nullptr, false));
  EXPECT_TRUE(db->SaveFile(nullptr, false));   // the second save sees its own file, not a changed one
  const QFileInfo after(link);
  EXPECT_TRUE(after.isSymLink());
  EXPECT_EQ(after.symLinkTarget(), real);
  EXPECT_NE(contentOf(real), original);
  EXPECT_TRUE(contentOf(real).contains("LINE"));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("store/sheet.bak"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.bak"))));
  EXPECT_FALSE(QFileInfo::exists(link + QStringLiteral(".tmp")));
  EXPECT_FALSE(QFileInfo::exists(real + QStringLiteral(".tmp")));
  manager().Destroy();
}

// Another program or session wrote the drawing's file after it was read:
// without a display the save refuses rather than replace that work; a save
// under another name still goes.
struct OutsideChange {
  const char* name;
  void (*apply)(const QString& path);
};

void rewriteInPlace(const QString& path)
{
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(QByteArray("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"));
}

void replaceByRename(const QString& path)
{
  // Same size, new file: as a save through a temporary file leaves it.
  const QByteArray same = contentOf(path);
  QFile f(path + QStringLiteral(".other"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(same);
  f.close();
  ASSERT_EQ(::rename(QFile::encodeName(path + QStringLiteral(".other")).constData(), QFile::encodeName(path).constData()), 0);
}

void touchOnly(const QString& path)
{
  struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

class DatabaseSaveOverAChangedFile : public DatabaseSave, public ::testing::WithParamInterface<OutsideChange> {};

TEST_P(DatabaseSaveOverAChangedFile, IsRefusedHeadlessAndTheirVersionStays)
{
  GetParam().apply(path);
  const QByteArray theirs = contentOf(path);
  addLine();
  EXPECT_FALSE(db->SaveFile(nullptr, false));
  EXPECT_EQ(contentOf(path), theirs);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.rev.bak"))));
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
  EXPECT_EQ(leftovers(dir.path()), "");

  std::unique_ptr<CJxFileData> other(CJxFileData::Create(CJxString(dir.filePath(QStringLiteral("mine.dxf")))));
  other->SetFileType(CJxFileData::kDXF);
  EXPECT_TRUE(db->SaveFile(other.get(), false));
  EXPECT_EQ(contentOf(path), theirs);
}

INSTANTIATE_TEST_SUITE_P(Changes, DatabaseSaveOverAChangedFile,
                         ::testing::Values(OutsideChange{"RewrittenInPlace", rewriteInPlace},
                                           OutsideChange{"ReplacedByAnotherFile", replaceByRename},
                                           OutsideChange{"OnlyItsTimeChanged", touchOnly}),
                         [](const ::testing::TestParamInfo<OutsideChange>& info) { return std::string(info.param.name); });

// A disk that fills up while the last buffer of the file is written: the
// save fails and the old drawing stays as it was. A small file system of
// its own (a tmpfs in a mount namespace of a child process) when the
// system permits it, else a file-size limit in the child at the same
// place; each case gives the new file room for all but its last block.
namespace fulldisk {

enum Outcome { kPassed = 0, kSaveReportedSuccess = 10, kOldFileChanged, kTemporaryFileLeft, kBackupMade, kNoMount = 50,
               kSetupFailed = 60, kSizeUnsuitable };

bool writeAll(const QString& file, const QByteArray& bytes)
{
  QFile f(file);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// Makes the drawing's file hold its old content again (as the file it
// read), and sizes the drawing so that its last block is neither nearly
// empty nor nearly full.
long long prepare(CJxDatabaseImpl* db, const QString& path, const QByteArray& original,
                  const std::function<void()>& addLine, long long block)
{
  // The lock on the file becomes this process's own.
  db->LockFile(false);
  if (!writeAll(path, original) || !db->LockFile(true))
    return -1;
  for (int attempt = 0; attempt < 64; ++attempt) {
    if (!writeAll(path, original))
      return -1;
    db->GetFileData()->StampFromDisk();
    if (!db->SaveFile(nullptr, true))
      return -1;
    const long long size = QFileInfo(path).size();
    if (!writeAll(path, original))
      return -1;
    db->GetFileData()->StampFromDisk();
    const long long tail = size % block;
    if (tail > 256 && tail < block - 256)
      return size;
    addLine();
  }
  return -1;
}

int check(CJxDatabaseImpl* db, const QString& path, const QByteArray& original)
{
  if (db->SaveFile(nullptr, false))
    return kSaveReportedSuccess;
  if (contentOf(path) != original)
    return kOldFileChanged;
  QStringList left = leftoverList(QFileInfo(path).absolutePath());
  left.removeAll(QStringLiteral("filler"));
  if (!left.isEmpty())
    return kTemporaryFileLeft;
  if (QFileInfo::exists(QFileInfo(path).absolutePath() + QStringLiteral("/plan.rev.bak")))
    return kBackupMade;
  return kPassed;
}

int onSmallFileSystem(CJxDatabaseImpl* db, const QString& folder, const QString& path, const QByteArray& original,
                      const std::function<void()>& addLine)
{
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m,mode=0700") != 0)
    return kNoMount;
  struct stat st;
  struct statvfs fs;
  if (!writeAll(path, original) || ::stat(QFile::encodeName(path).constData(), &st) != 0)
    return kSetupFailed;
  const long long block = st.st_blksize;
  const long long size = prepare(db, path, original, addLine, block);
  if (size < 0 || ::statvfs(QFile::encodeName(folder).constData(), &fs) != 0 || (long long)fs.f_bsize != block)
    return kSetupFailed;
  // Room for every whole block of the new file, none for its last one.
  const long long room = size / block;
  if ((long long)fs.f_bavail < room)
    return kSizeUnsuitable;
  const QByteArray filler(int((fs.f_bavail - room) * block), 'x');
  if (!filler.isEmpty() && !writeAll(folder + QStringLiteral("/filler"), filler))
    return kSetupFailed;
  if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0 || (long long)fs.f_bavail != room)
    return kSetupFailed;
  return check(db, path, original);
}

int underAFileSizeLimit(CJxDatabaseImpl* db, const QString& path, const QByteArray& original,
                        const std::function<void()>& addLine)
{
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0)
    return kSetupFailed;
  const long long block = st.st_blksize;
  const long long size = prepare(db, path, original, addLine, block);
  if (size < 0)
    return kSetupFailed;
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit;
  limit.rlim_cur = limit.rlim_max = rlim_t((size / block) * block);
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
    return kSetupFailed;
  return check(db, path, original);
}

int inChild(const std::function<int()>& f)
{
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0)
    ::_exit(f());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace fulldisk

TEST_F(DatabaseSave, AFullDiskAtTheLastBufferFailsTheSaveAndKeepsTheOldFile)
{
  for (int i = 0; i < 200; ++i)
    addLine(i);
  const auto more = [this]() { addLine(-1); };
  int result = fulldisk::inChild([&]() { return fulldisk::onSmallFileSystem(db, dir.path(), path, original, more); });
  const char* how = "a full tmpfs of 1 MB";
  if (result == fulldisk::kNoMount) {
    how = "a file-size limit (RLIMIT_FSIZE): mounting a tmpfs is not permitted here";
    result = fulldisk::inChild([&]() { return fulldisk::underAFileSizeLimit(db, path, original, more); });
  }
  RecordProperty("full_disk", how);
  std::printf("[ full disk ] %s\n", how);
  EXPECT_EQ(result, fulldisk::kPassed) << how;
  // The parent's own view of its folder is untouched by the child.
  EXPECT_EQ(contentOf(path), original);
}

// The recovery copy a crash writes: a new DXF file beside the drawing that
// changes nothing of the drawing, its file or its state, never takes the
// place of a file there, and leaves nothing when it cannot be written whole.
TEST_F(DatabaseSave, ARecoveryCopyIsANewFileAndTheDrawingStaysAsItWas)
{
  addLine(7);
  ASSERT_TRUE(db->IsModified());
  const QString copy = dir.filePath(QStringLiteral("plan.rev_recover.dxf"));
  ASSERT_TRUE(db->WriteRecoveryCopy(copy));
  EXPECT_EQ(contentOf(path), original);
  EXPECT_EQ(db->GetFileData()->GetFileName().toQString(), path);
  EXPECT_EQ(db->getFilename(), OdString(path.toStdWString()));
  EXPECT_TRUE(db->IsModified());
  EXPECT_EQ(QDir(dir.path()).entryList(QStringList{QStringLiteral("*.part"), QStringLiteral("*.bak")}, QDir::Files),
            QStringList());
  JxTest::ProgramRun reader;
  JxTest::RunResult r;
  const QString lines = reader.python(QStringLiteral("import sys, ezdxf\n"
                                                     "doc = ezdxf.readfile(sys.argv[1])\n"
                                                     "assert not doc.audit().has_errors\n"
                                                     "print(sum(1 for e in doc.modelspace().query('LINE')"
                                                     " if e.dxf.end.x == 7))\n"),
                                      {copy}, &r);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(lines.trimmed(), QStringLiteral("1"));
}

TEST_F(DatabaseSave, ARecoveryCopyNeverTakesThePlaceOfAFile)
{
  addLine();
  // Its own file, another file, a link to a file and a link to none.
  const QString other = dir.filePath(QStringLiteral("other.dxf"));
  QFile f(other);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("theirs");
  f.close();
  const QString link = dir.filePath(QStringLiteral("link.dxf"));
  const QString dangling = dir.filePath(QStringLiteral("dangling.dxf"));
  ASSERT_TRUE(QFile::link(other, link));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere.dxf")), dangling));
  for (const QString& target : {path, other, link, dangling})
    EXPECT_FALSE(db->WriteRecoveryCopy(target)) << target.toStdString();
  EXPECT_EQ(contentOf(path), original);
  EXPECT_EQ(contentOf(other), QByteArray("theirs"));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere.dxf"))));
  EXPECT_FALSE(db->WriteRecoveryCopy(dir.filePath(QStringLiteral("missing/copy.dxf"))));
  EXPECT_EQ(QDir(dir.path()).entryList(QStringList{QStringLiteral("*.part")}, QDir::Files), QStringList());
}

// A disk that fills up during the copy (a file-size limit in a child).
TEST_F(DatabaseSave, ARecoveryCopyCutShortLeavesNoFile)
{
  for (int i = 0; i < 50; ++i)
    addLine(i);
  const QString copy = dir.filePath(QStringLiteral("cut.dxf"));
  const int result = fulldisk::inChild([&]() {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = 4096;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
      return 2;
    return db->WriteRecoveryCopy(copy) ? 1 : 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(QFileInfo::exists(copy));
  EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral(".part")));
}

TEST(ViewCommands, NamesThatGroupTheirUndoSteps)
{
  EXPECT_TRUE(IsZoomCommand(CJxString(L"INTELLIZOOM")));
  EXPECT_TRUE(IsZoomCommand(CJxString(L"INTELLI3DMOUSE")));
  EXPECT_TRUE(IsPanCommand(CJxString(L"INTELLI3DMOUSE")));
  EXPECT_TRUE(IsPanCommand(CJxString(L"XPANY")));
  EXPECT_FALSE(IsViewCommand(CJxString(L"ZOOM")));
  EXPECT_FALSE(IsZoomCommand(CJxString(L"PAN")));
}

// The words are found anywhere in the name, after a false start too, in
// capitals only.
TEST(ViewCommands, WordsAreFoundAnywhereInTheName)
{
  struct Case {
    const wchar_t* name;
    bool view, zoom, pan;
  } cases[] = {
    {L"", false, false, false},
    {L"PA", false, false, false},
    {L"PAN", true, false, true},
    {L"XPA PAN", true, false, true},
    {L"INTELLI", false, false, false},
    {L"INTELLIZOO", false, false, false},
    {L"INTELLIINTELLIZOOM", true, true, false},
    {L"_INTELLI3DMOUSE_", true, true, true},
    {L"INTELLIZOOMPAN", true, true, true},
    {L"intellizoom", false, false, false},
    {L"pan", false, false, false},
    {L"InsertLine", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CJxString(c.name).toQString().toStdString());
    EXPECT_EQ(IsViewCommand(CJxString(c.name)), c.view);
    EXPECT_EQ(IsZoomCommand(CJxString(c.name)), c.zoom);
    EXPECT_EQ(IsPanCommand(CJxString(c.name)), c.pan);
  }
}

} // namespace
