// Writing a file whole at a name: whatever stands there (a link to someone's
// file, a dangling link, a pipe) is replaced and never written through; a
// temporary name given in advance is made anew; permissions follow the
// umask for a new file and stay for a replaced file of ours; a write that
// fails leaves the name as it was and no temporary file behind; a temporary
// file someone swaps for a link meanwhile is put in place all the same; the
// old file is kept as a backup as the new one is made.
#include "JxPlantedLinks.h"
#include <CJxReplacingFile.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <dirent.h>
#include <thread>
#include <pwd.h>
#include <chrono>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes, mode_t mode)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
  file.close();
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class ReplacingFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    // The victim's own file, private, in a private folder elsewhere.
    victim = JxTest::PrivateFile(dir.filePath(QStringLiteral("victim")), QStringLiteral("own.txt"),
                                 "the victim's own words\n");
    ASSERT_FALSE(victim.isEmpty());
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("shared"))));
  }
  QString shared(const QString& name) const { return dir.filePath(QStringLiteral("shared/") + name); }
  // Nothing but the named entries stands in the shared folder.
  void expectOnly(const QStringList& names) const
  {
    QStringList found = QDir(dir.filePath(QStringLiteral("shared")))
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    found.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(found.join(' ').toStdString(), expected.join(' ').toStdString()) << "no temporary file is left";
  }
  void expectVictimUntouched() const
  {
    EXPECT_EQ(JxTest::Contents(victim), QByteArray("the victim's own words\n"));
    EXPECT_EQ(JxTest::ModeOf(victim), mode_t(0600));
  }

  QTemporaryDir dir;
  QString victim;
};

// What may stand at the name: each is replaced by a regular file holding
// the new bytes, and the file a link names is left as it was.
TEST_F(ReplacingFile, WhateverStandsAtTheNameIsReplacedNeverWrittenThrough)
{
  struct Case {
    const char* what;
    std::function<void(const QString&)> plant;
  } cases[] = {
    {"nothing", [](const QString&) {}},
    {"a link to someone's file", [this](const QString& at) { ASSERT_TRUE(QFile::link(victim, at)); }},
    {"a link to a file not there yet",
     [this](const QString& at) { ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("victim/new.txt")), at)); }},
    {"a link to a link", [this](const QString& at) {
       ASSERT_TRUE(QFile::link(victim, at + QStringLiteral(".hop")));
       ASSERT_TRUE(QFile::link(at + QStringLiteral(".hop"), at));
     }},
    {"a named pipe", [](const QString& at) { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0666), 0); }},
    {"a regular file", [](const QString& at) { writeFile(at, "old", 0644); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString target = shared(QStringLiteral("out%1.xml").arg(++n));
    c.plant(target);
    // A pipe would block a writer that opened it; the write must end.
    auto written = std::async(std::launch::async, [&target]() {
      QString error;
      const bool done = CJxReplacingFile::Write(target, "new bytes\n", &error);
      EXPECT_TRUE(done) << error.toStdString();
      return done;
    });
    ASSERT_EQ(written.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the write never ended";
    EXPECT_TRUE(written.get());
    const QFileInfo info(target);
    EXPECT_FALSE(info.isSymLink());
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(JxTest::Contents(target), QByteArray("new bytes\n"));
    expectVictimUntouched();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("victim/new.txt"))));
  }
}

// A temporary name given in advance is made anew: a link planted there is
// removed (not the file it names), and it does not outlive the write.
TEST_F(ReplacingFile, AGivenTemporaryNameIsMadeAnewAndGoesWithTheCommit)
{
  const QString target = shared(QStringLiteral("group.xml"));
  ASSERT_TRUE(QFile::link(victim, shared(QStringLiteral("group.bak2"))));
  ASSERT_TRUE(QFile::link(victim, target));
  CJxReplacingFile file(target);
  file.SetTemporaryName(QStringLiteral("group.bak2"));
  ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
  EXPECT_TRUE(QFileInfo(shared(QStringLiteral("group.bak2"))).isFile());
  EXPECT_FALSE(QFileInfo(shared(QStringLiteral("group.bak2"))).isSymLink());
  file.Device().write("<ui/>\n");
  ASSERT_TRUE(file.Commit()) << file.ErrorString().toStdString();
  EXPECT_EQ(JxTest::Contents(target), QByteArray("<ui/>\n"));
  EXPECT_FALSE(QFileInfo(target).isSymLink());
  expectVictimUntouched();
  expectOnly({QStringLiteral("group.xml")});

  // A second save of the same file took the name over meanwhile: the first
  // one puts nothing in the target's place, and leaves the second's file.
  CJxReplacingFile first(target), second(target);
  first.SetTemporaryName(QStringLiteral("group.bak2"));
  second.SetTemporaryName(QStringLiteral("group.bak2"));
  ASSERT_TRUE(first.Open());
  first.Device().write("<ui>first</ui>\n");
  ASSERT_TRUE(second.Open());
  second.Device().write("<ui>second</ui>\n");
  EXPECT_FALSE(first.Commit());
  EXPECT_FALSE(first.ErrorString().isEmpty());
  EXPECT_EQ(JxTest::Contents(target), QByteArray("<ui/>\n"));
  ASSERT_TRUE(second.Commit()) << second.ErrorString().toStdString();
  EXPECT_EQ(JxTest::Contents(target), QByteArray("<ui>second</ui>\n"));
  expectOnly({QStringLiteral("group.xml")});
}

// New files follow the umask; a replaced file of ours keeps its bits; a
// private file is private whatever the umask; a link lends no bits.
TEST_F(ReplacingFile, PermissionsFollowTheUmaskOrTheReplacedFile)
{
  const mode_t umaskWas = ::umask(022);
  struct Case {
    const char* what;
    unsigned asked;
    mode_t before;   // 0: nothing there; 1: a link to the victim's file
    mode_t after;
  } cases[] = {
    {"a new file", 0666, 0, 0644},
    {"a new private file", 0600, 0, 0600},
    {"a replaced file of ours", 0666, 0640, 0640},
    {"a replaced file made private", 0600, 0644, 0600},
    {"a link in the place", 0666, 1, 0644},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString target = shared(QStringLiteral("mode%1").arg(++n));
    if (c.before == 1)
      ASSERT_TRUE(QFile::link(victim, target));
    else if (c.before != 0)
      writeFile(target, "old", c.before);
    ASSERT_TRUE(CJxReplacingFile::Write(target, "x", nullptr, c.asked));
    EXPECT_EQ(JxTest::ModeOf(target), c.after);
  }
  ::umask(umaskWas);
  expectVictimUntouched();
}

// A write that fails, a folder that cannot be replaced and a folder that
// cannot be written leave the name as it was and nothing else behind.
TEST_F(ReplacingFile, AFailedWriteLeavesTheNameAsItWas)
{
  const QString kept = shared(QStringLiteral("kept.txt"));
  writeFile(kept, "old", 0644);
  QString error;
  EXPECT_FALSE(CJxReplacingFile::WriteWith(kept, [](QIODevice& device) {
    device.write("half");
    return false;
  }, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(JxTest::Contents(kept), QByteArray("old"));

  ASSERT_TRUE(QDir().mkpath(shared(QStringLiteral("folder.xml/inside"))));
  EXPECT_FALSE(CJxReplacingFile::Write(shared(QStringLiteral("folder.xml")), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(shared(QStringLiteral("folder.xml/inside"))).isDir());

  EXPECT_FALSE(CJxReplacingFile::Write(shared(QStringLiteral("missing/x.xml")), "x", &error));
  EXPECT_FALSE(CJxReplacingFile::Write(QString(), "x", &error));
  {
    // Opened and dropped: nothing is committed.
    CJxReplacingFile dropped(kept);
    ASSERT_TRUE(dropped.Open());
    dropped.Device().write("never");
  }
  EXPECT_EQ(JxTest::Contents(kept), QByteArray("old"));
  expectOnly({QStringLiteral("kept.txt"), QStringLiteral("folder.xml")});
}

// An empty file made anew for a writer that opens it by name: a link there
// goes, a folder there is a failure.
TEST_F(ReplacingFile, CreateNewRemovesALinkAndMakesTheFileExclusively)
{
  const QString temporary = shared(QStringLiteral("plan.dxf.tmp"));
  ASSERT_TRUE(QFile::link(victim, temporary));
  ASSERT_TRUE(CJxReplacingFile::CreateNew(temporary));
  EXPECT_FALSE(QFileInfo(temporary).isSymLink());
  EXPECT_EQ(JxTest::Contents(temporary), QByteArray());
  expectVictimUntouched();
  ASSERT_TRUE(QDir().mkpath(shared(QStringLiteral("taken.tmp/inside"))));
  QString error;
  EXPECT_FALSE(CJxReplacingFile::CreateNew(shared(QStringLiteral("taken.tmp")), &error));
  EXPECT_FALSE(error.isEmpty());
}

// Someone who may write in the folder, which every account may (a thread
// here), swaps every new regular file that appears beside the target for a
// link to the victim's file while the target is written again and again,
// its old file kept as a backup each time: every write succeeds, the name
// holds the last bytes as a regular file with the bits of the file it
// replaced, and the victim's file is neither written nor given other bits.
TEST_F(ReplacingFile, FilesSwappedForLinksWhileTheyAreMadeRedirectNothing)
{
  const QString target = shared(QStringLiteral("plan.dxf"));
  writeFile(target, "old", 0640);
  const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("shared")));
  // A folder every account may write in, as a shared one.
  ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
  const QByteArray decoy = QFile::encodeName(victim);
  std::atomic<bool> stop{false};
  std::atomic<int> swaps{0};
  std::thread racer([&] {
    int n = 0;
    while (!stop) {
      DIR* d = ::opendir(folder.constData());
      if (!d)
        return;
      while (struct dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == ".." || name == "plan.dxf" || name.startsWith(".racer"))
          continue;
        const QByteArray path = folder + '/' + name;
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
          continue;
        const QByteArray link = folder + "/.racer" + QByteArray::number(++n);
        if (::symlink(decoy.constData(), link.constData()) == 0 && ::rename(link.constData(), path.constData()) == 0)
          ++swaps;
        else
          ::unlink(link.constData());
      }
      ::closedir(d);
    }
  });
  const QByteArray block(256 << 10, 'x');
  int failed = 0;
  for (int i = 0; i < 200; ++i) {
    CJxReplacingFile file(target);
    QString why;
    const bool done = file.Open() && file.Device().write(block) == block.size() &&
                      file.Device().write(QByteArray::number(i)) > 0 && file.KeepTargetAs(QStringLiteral("plan.bak")) &&
                      file.Commit();
    if (!done) {
      ++failed;
      ADD_FAILURE() << "write " << i << ": " << file.ErrorString().toStdString();
    }
  }
  stop = true;
  racer.join();
  RecordProperty("swaps", swaps.load());
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(QFileInfo(target).isSymLink());
  EXPECT_EQ(JxTest::Contents(target), block + "199");
  EXPECT_EQ(JxTest::ModeOf(target), mode_t(0640));
  expectVictimUntouched();
  // What else stands there is the racer's, links all.
  for (const QFileInfo& entry : QDir(QString::fromLocal8Bit(folder)).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    if (entry.fileName() != QLatin1String("plan.dxf") && entry.fileName() != QLatin1String("plan.bak"))
      EXPECT_TRUE(entry.isSymLink()) << entry.fileName().toStdString();
}

// The old file kept as a backup beside it: the very file at the name, its
// bytes and bits; a link at the backup's name is replaced, never written
// through; a link or nothing at the target's name is kept as nothing.
TEST_F(ReplacingFile, TheFileAtTheNameIsKeptAsTheBackupAndNothingElseIs)
{
  const QString target = shared(QStringLiteral("plan.dxf"));
  writeFile(target, "old drawing", 0640);
  ASSERT_TRUE(QFile::link(victim, shared(QStringLiteral("plan.bak"))));
  {
    CJxReplacingFile file(target);
    ASSERT_TRUE(file.Open());
    file.Device().write("new drawing");
    ASSERT_TRUE(file.KeepTargetAs(QStringLiteral("plan.bak"))) << file.ErrorString().toStdString();
    ASSERT_TRUE(file.Commit()) << file.ErrorString().toStdString();
  }
  EXPECT_EQ(JxTest::Contents(target), QByteArray("new drawing"));
  EXPECT_FALSE(QFileInfo(shared(QStringLiteral("plan.bak"))).isSymLink());
  EXPECT_EQ(JxTest::Contents(shared(QStringLiteral("plan.bak"))), QByteArray("old drawing"));
  EXPECT_EQ(JxTest::ModeOf(shared(QStringLiteral("plan.bak"))), mode_t(0640));
  expectVictimUntouched();
  expectOnly({QStringLiteral("plan.dxf"), QStringLiteral("plan.bak")});

  // A link at the target's name is no file to keep: nothing is made.
  const QString linked = shared(QStringLiteral("linked.dxf"));
  ASSERT_TRUE(QFile::link(victim, linked));
  CJxReplacingFile file(linked);
  ASSERT_TRUE(file.Open());
  EXPECT_FALSE(file.KeepTargetAs(QStringLiteral("linked.bak")));
  file.Cancel();
  EXPECT_FALSE(QFileInfo::exists(shared(QStringLiteral("linked.bak"))));
  EXPECT_FALSE(CJxReplacingFile::KeepAsBackup(shared(QStringLiteral("missing.dxf")), QStringLiteral("missing.bak")));
  expectOnly({QStringLiteral("plan.dxf"), QStringLiteral("plan.bak"), QStringLiteral("linked.dxf")});
  expectVictimUntouched();
}

// A file that must never take another's place: it takes the name only
// where nothing stands at the commit, a link even.
TEST_F(ReplacingFile, ANewFileOnlyTakesANameWhereNothingStands)
{
  const QString taken = shared(QStringLiteral("copy.dxf"));
  CJxReplacingFile file(taken);
  file.SetReplacing(false);
  ASSERT_TRUE(file.Open());
  file.Device().write("mine");
  // Taken meanwhile, by a link.
  ASSERT_TRUE(QFile::link(victim, taken));
  EXPECT_FALSE(file.Commit());
  EXPECT_TRUE(file.ErrorString().contains(QLatin1String("is there already"))) << file.ErrorString().toStdString();
  EXPECT_TRUE(QFileInfo(taken).isSymLink());
  expectVictimUntouched();
  expectOnly({QStringLiteral("copy.dxf")});

  CJxReplacingFile fresh(shared(QStringLiteral("fresh.dxf")));
  fresh.SetReplacing(false);
  ASSERT_TRUE(fresh.Open());
  fresh.Device().write("mine");
  ASSERT_TRUE(fresh.Commit()) << fresh.ErrorString().toStdString();
  EXPECT_EQ(JxTest::Contents(shared(QStringLiteral("fresh.dxf"))), QByteArray("mine"));
}

// Another account's file at the name lends its bits, but not others' right
// to write: the file that replaces it is not everyone's to change.
TEST_F(ReplacingFile, AnotherAccountsFileLendsNoRightOfOthersToWrite)
{
  const struct passwd* pw = ::getpwnam("nobody");
  if (::geteuid() != 0 || !pw)
    GTEST_SKIP() << "a file of another user needs root rights and the user nobody";
  const mode_t umaskWas = ::umask(022);
  const QString target = shared(QStringLiteral("team.dxf"));
  writeFile(target, "theirs", 0666);
  ASSERT_EQ(::chown(QFile::encodeName(target).constData(), pw->pw_uid, pw->pw_gid), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0666), 0);
  EXPECT_TRUE(CJxReplacingFile::Write(target, "mine"));
  ::umask(umaskWas);
  EXPECT_EQ(JxTest::ModeOf(target), mode_t(0664));
  EXPECT_EQ(JxTest::Contents(target), QByteArray("mine"));
}

// A copy made once and kept: made only where nothing stands (what stands
// there, a link even, is left as it is), only from a regular file (a pipe
// is refused at once), a link at the source followed only when asked.
TEST_F(ReplacingFile, ACopyIsMadeOnlyWhereNothingStandsAndOnlyFromARegularFile)
{
  const QString source = shared(QStringLiteral("shipped.xml"));
  writeFile(source, "<shipped/>", 0644);
  const QString pipe = shared(QStringLiteral("pipe.xml"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString sourceLink = shared(QStringLiteral("shipped-link.xml"));
  ASSERT_TRUE(QFile::link(source, sourceLink));
  struct Case {
    const char* what;
    QString from;
    std::function<void(const QString&)> plant;   // at the target
    bool followLinks;
    bool made;
  } cases[] = {
    {"nothing at the target", source, [](const QString&) {}, true, true},
    {"a file at the target", source, [](const QString& at) { writeFile(at, "kept", 0600); }, true, false},
    {"a link at the target", source, [this](const QString& at) { ASSERT_TRUE(QFile::link(victim, at)); }, true, false},
    {"a link to nothing at the target", source,
     [this](const QString& at) { ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("victim/new.txt")), at)); }, true,
     false},
    {"a pipe as the source", pipe, [](const QString&) {}, true, false},
    {"a link as the source, followed", sourceLink, [](const QString&) {}, true, true},
    {"a link as the source, not followed", sourceLink, [](const QString&) {}, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString target = shared(QStringLiteral("copy%1.xml").arg(++n));
    c.plant(target);
    const QByteArray before = JxTest::Contents(target);
    auto copied = std::async(std::launch::async, [&] {
      QString error;
      const bool made = CJxReplacingFile::CopyNew(c.from, target, &error, 0600, c.followLinks);
      EXPECT_EQ(made, error.isEmpty()) << error.toStdString();
      return made;
    });
    ASSERT_EQ(copied.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the copy never ended";
    EXPECT_EQ(copied.get(), c.made);
    if (c.made) {
      EXPECT_EQ(JxTest::Contents(target), QByteArray("<shipped/>"));
      EXPECT_EQ(JxTest::ModeOf(target), mode_t(0600));
    } else {
      EXPECT_EQ(JxTest::Contents(target), before);
    }
    expectVictimUntouched();
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("victim/new.txt"))));
}

} // namespace
