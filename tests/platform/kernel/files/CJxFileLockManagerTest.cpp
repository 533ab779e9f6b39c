// The lock files of drawings: made afresh and never through a link, kept by
// a live holder, taken over from one that is gone; anything else under the
// lock file's name counts as held by someone else and is left untouched.
#include <CJxFileData.h>
#include <CJxFileLockManager.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

CJxFileLockManager& locks() { return *CJxFileLockManager::Instance(); }

QByteArray contentOf(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LockFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    drawing = dir.filePath(QStringLiteral("plan.dxf"));
    lockFile = drawing + QStringLiteral(".lck");
    victim = dir.filePath(QStringLiteral("victim.txt"));
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the victim's own text\n");
  }
  CJxString key() const { return CJxString(drawing); }
  QByteArray ourPid() const { return QByteArray::number(qint64(::getpid())) + '\n'; }

  QTemporaryDir dir;
  QString drawing, lockFile, victim;
};

TEST_F(LockFiles, ALockIsARegularFileOfOursUntilTheLastUnlock)
{
  ASSERT_EQ(locks().tryLock(key()), CJxFileLockManager::kLocked);
  const QFileInfo info(lockFile);
  EXPECT_TRUE(info.isFile());
  EXPECT_FALSE(info.isSymLink());
  EXPECT_EQ(contentOf(lockFile), ourPid());
  EXPECT_FALSE(locks().isLockedByOther(key()));
  // Held twice (two documents on one drawing), given up twice.
  EXPECT_EQ(locks().tryLock(key()), CJxFileLockManager::kLocked);
  locks().unlock(key());
  EXPECT_TRUE(QFileInfo::exists(lockFile));
  locks().unlock(key());
  EXPECT_FALSE(QFileInfo::exists(lockFile));
}

// What another user, or chance, may have left under the lock file's name.
struct Planted {
  const char* name;
  void (*plant)(const QString& lockFile, const QString& victim);
};

void PrintTo(const Planted& p, std::ostream* os) { *os << p.name; }

void writeText(const QString& path, const QByteArray& text)
{
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
}

const Planted kPlanted[] = {
  {"LinkToAnotherFile", [](const QString& l, const QString& v) { QFile::link(v, l); }},
  {"LinkToNothing", [](const QString& l, const QString& v) { QFile::link(v + QStringLiteral(".new"), l); }},
  {"HardLinkToAnotherFile",
   [](const QString& l, const QString& v) { ::link(QFile::encodeName(v).constData(), QFile::encodeName(l).constData()); }},
  {"NamedPipe", [](const QString& l, const QString&) { ::mkfifo(QFile::encodeName(l).constData(), 0644); }},
  {"Folder", [](const QString& l, const QString&) { QDir().mkpath(l); }},
  {"TextThatNamesNoProcess", [](const QString& l, const QString&) { writeText(l, "someone else's lock\n"); }},
  {"EmptyFile", [](const QString& l, const QString&) { writeText(l, QByteArray()); }},
};

class PlantedLock : public LockFiles, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedLock, CountsAsHeldBySomeoneElseAndIsLeftAsItWas)
{
  GetParam().plant(lockFile, victim);
  struct stat before;
  ASSERT_EQ(::lstat(QFile::encodeName(lockFile).constData(), &before), 0);
  const QByteArray victimText = contentOf(victim);

  EXPECT_EQ(locks().tryLock(key()), CJxFileLockManager::kNotALockFile);
  EXPECT_TRUE(locks().isLockedByOther(key()));
  std::unique_ptr<CJxFileData> data(CJxFileData::Create(key()));
  EXPECT_FALSE(data->Lock(true));
  EXPECT_FALSE(data->IsLocked());
  EXPECT_TRUE(data->IsReadOnly()) << "a drawing someone else may hold opens read-only";
  EXPECT_TRUE(data->IsInUse());

  struct stat after;
  ASSERT_EQ(::lstat(QFile::encodeName(lockFile).constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(contentOf(victim), victimText);
  EXPECT_FALSE(QFileInfo::exists(victim + QStringLiteral(".new"))) << "nothing is made through a link";
}

INSTANTIATE_TEST_SUITE_P(Entries, PlantedLock, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

// A lock file caught while its maker has made it but not yet named itself
// in it: held, never taken over; the holder is named once it is written.
TEST_F(LockFiles, ALockFileInTheMakingIsHeld)
{
  const QByteArray name = QFile::encodeName(lockFile);
  const int maker = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(maker, 0);
  ASSERT_EQ(::flock(maker, LOCK_EX | LOCK_NB), 0);
  int holder = -1;
  EXPECT_EQ(locks().tryLock(key(), &holder), CJxFileLockManager::kHeldByOther);
  EXPECT_EQ(holder, 0) << "nobody named yet";
  EXPECT_EQ(contentOf(lockFile), QByteArray()) << "left as it was";

  std::thread late([&] {
    ::usleep(100000);
    const QByteArray text = ourPid();
    ASSERT_EQ(::write(maker, text.constData(), size_t(text.size())), text.size());
  });
  holder = -1;
  EXPECT_EQ(locks().tryLock(key(), &holder), CJxFileLockManager::kHeldByOther);
  late.join();
  EXPECT_EQ(holder, int(::getpid())) << "the maker, once it wrote its id";
  ::unlink(name.constData());
  ::close(maker);
}

// A child process holds the lock; while it lives the lock is its own, once
// it is gone (its lock file left behind) the lock is taken over.
TEST_F(LockFiles, ALiveHolderKeepsItAndOneThatIsGoneLosesIt)
{
  int ready[2], quit[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(quit), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const char ok = locks().tryLock(key()) == CJxFileLockManager::kLocked ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    char c;
    (void)!::read(quit[0], &c, 1);
    ::_exit(0);   // without unlocking: the lock file stays behind
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  int holder = 0;
  EXPECT_EQ(locks().tryLock(key(), &holder), CJxFileLockManager::kHeldByOther);
  EXPECT_EQ(holder, int(child));
  EXPECT_TRUE(locks().isLockedByOther(key()));
  EXPECT_EQ(contentOf(lockFile), QByteArray::number(qint64(child)) + '\n');
  std::unique_ptr<CJxFileData> data(CJxFileData::Create(key()));
  EXPECT_FALSE(data->Lock(true));
  EXPECT_TRUE(data->IsReadOnly());

  (void)!::write(quit[1], "q", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(QFileInfo::exists(lockFile));
  EXPECT_FALSE(locks().isLockedByOther(key()));
  EXPECT_EQ(locks().tryLock(key()), CJxFileLockManager::kLocked);
  EXPECT_EQ(contentOf(lockFile), ourPid());
  locks().unlock(key());
  for (int fd : {ready[0], ready[1], quit[0], quit[1]})
    ::close(fd);
}

// Whether the holder is there is what its lock file's own lock says, not
// the process id written in it: ids are given out again.
TEST_F(LockFiles, ALockFileNobodyKeepsIsTakenOverWhateverProcessItNames)
{
  writeText(lockFile, "1\n");
  EXPECT_FALSE(locks().isLockedByOther(key()));
  std::unique_ptr<CJxFileData> data(CJxFileData::Create(key()));
  EXPECT_TRUE(data->Lock(true));
  EXPECT_FALSE(data->IsReadOnly());
  EXPECT_EQ(contentOf(lockFile), ourPid());
  data->Lock(false);
  EXPECT_FALSE(QFileInfo::exists(lockFile));
}

} // namespace
