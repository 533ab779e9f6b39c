// The files of the user that the program reads and writes as it starts and
// ends, each in turn replaced by what another account or a careless user may
// leave at its name: a link to a file of the user's own, a named pipe, a
// folder, a link to a named pipe. Every run ends by itself (the harness's
// time-out is only the guard of a run that would not), every decoy is left
// as it was, and the name holds what was put there or a regular file of the
// program's; a settings file that is no regular file is said to be unread.
// The table of files is checked against what a plain run writes, and the
// files that hold what the user typed and set are the user's alone.
#include "JxPlantedLinks.h"
#include "JxProgramRun.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <cctype>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where a file of the table lies.
enum class Base { UserData, Temporary };

struct UserFile {
  const char* name;   // below its base folder
  Base base;
  bool settings;      // a settings store, which says that it did not read the file
  bool typed;         // it holds what the user typed or set: the user's alone
};

const UserFile kUserFiles[] = {
  {"Profiles/profile_fixed.xml", Base::UserData, true, true},
  {"Profiles/profile_fixed_copy.xml", Base::UserData, false, true},
  {"Profiles/Default/profile.xml", Base::UserData, true, true},
  {"Profiles/Default/profile_copy.xml", Base::UserData, false, true},
  {"ProxyServerConfig.xml", Base::UserData, false, true},
  {"history.txt", Base::UserData, false, true},
  {"vqApiToolbarsPosition.xml", Base::UserData, false, true},
  {"Support/scalelist.xml", Base::UserData, false, true},
  {"Alias/aliases.xml", Base::UserData, false, true},
  {"Alias/aliases.bak", Base::UserData, false, true},
  {"Alias/aliases.original", Base::UserData, false, true},
  {"UI/english/application.xml", Base::UserData, false, false},
  {"UI/english/application.bak", Base::UserData, false, false},
  {"UI/english/application.original", Base::UserData, false, false},
  {"Workspace/Drafting.xml", Base::UserData, false, false},
  {"Workspace/Drafting.bak", Base::UserData, false, false},
  {"Workspace/Drafting.original", Base::UserData, false, false},
  {"glinfo.txt", Base::Temporary, false, false},
};

// What is put at a file's name.
enum class Plant { LinkToDecoy, Pipe, Folder, LinkToPipe };
const Plant kPlants[] = {Plant::LinkToDecoy, Plant::Pipe, Plant::Folder, Plant::LinkToPipe};

const char* plantName(Plant plant)
{
  switch (plant) {
  case Plant::LinkToDecoy: return "a link to a file of the user's own";
  case Plant::Pipe: return "a named pipe";
  case Plant::Folder: return "a folder";
  case Plant::LinkToPipe: return "a link to a named pipe";
  }
  return "";
}

bool isPipe(const QString& path)
{
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A start on a drawing that draws, saves and ends, as a user's session does:
// every file of the table is read and written on the way.
const char* const kSession = "_LINE\n0,0\n10,10\n\nOSMODE\n33\n(setq typed 1)\n_QSAVE\n_EXIT\n";

class UserFilesRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(program.valid());
    // The program's own permission bits are what is looked at, not a
    // generous umask's.
    m_umask = ::umask(022);
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), program.filePath(QStringLiteral("plan.dxf")));
    QFile::setPermissions(program.filePath(QStringLiteral("plan.dxf")), QFile::ReadOwner | QFile::WriteOwner);
  }
  void TearDown() override { ::umask(m_umask); }

  JxTest::RunResult session()
  {
    program.writeFile(QStringLiteral("session.scr"), QByteArray(kSession));
    return program.run({QStringLiteral("plan.dxf"), QStringLiteral("-b"), QStringLiteral("session.scr")}, 120000);
  }
  // The versioned user data folder a first run made.
  QString userData() const
  {
    QDirIterator it(program.home(), {QStringLiteral("profile_fixed.xml")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? QFileInfo(QFileInfo(it.next()).absolutePath()).absolutePath() : QString();
  }
  QString pathOf(const UserFile& file) const
  {
    const QString base = file.base == Base::UserData ? userData() : program.filePath(QStringLiteral("tmp"));
    return base + QLatin1Char('/') + QLatin1String(file.name);
  }

  JxTest::ProgramRun program;
  mode_t m_umask = 022;
};

// The files a session writes are the table's, all of them: a file the
// program starts to write is added to the table, and so to the checks below.
TEST_F(UserFilesRun, TheTableHoldsEveryFileASessionWrites)
{
  const JxTest::RunResult first = session();
  ASSERT_TRUE(first.ended()) << first.describe();
  const JxTest::RunResult again = session();
  ASSERT_TRUE(again.ended()) << again.describe();
  ASSERT_FALSE(userData().isEmpty());
  std::set<QString> listed, written;
  for (const UserFile& file : kUserFiles)
    listed.insert(pathOf(file));
  for (const QString& folder : {program.home(), program.filePath(QStringLiteral("tmp"))}) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
      written.insert(it.next());
  }
  for (const QString& path : written)
    EXPECT_TRUE(listed.count(path)) << "the table lacks " << path.toStdString();
  for (const QString& path : listed)
    EXPECT_TRUE(written.count(path)) << "a session writes no " << path.toStdString();
}

// What the user typed and set is the user's alone: the folders made for
// the user's data let no one else in, the files are written 0600.
TEST_F(UserFilesRun, WhatTheUserTypedAndSetIsTheUsersAlone)
{
  for (int pass = 0; pass < 2; ++pass) {
    const JxTest::RunResult r = session();
    ASSERT_TRUE(r.ended()) << r.describe();
    const QString data = userData();
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(JxTest::ModeOf(data), mode_t(0700)) << data.toStdString();
    EXPECT_EQ(JxTest::ModeOf(QFileInfo(data).absolutePath()), mode_t(0700)) << data.toStdString();
    for (const UserFile& file : kUserFiles)
      if (file.typed)
        EXPECT_EQ(JxTest::ModeOf(pathOf(file)), mode_t(0600)) << file.name << " after run " << pass + 1;
  }
}

class UserFileReplaced : public UserFilesRun, public ::testing::WithParamInterface<UserFile> {};

TEST_P(UserFileReplaced, TheRunEndsAndLeavesEveryDecoyAsItWas)
{
  const UserFile& file = GetParam();
  const JxTest::RunResult first = session();
  ASSERT_TRUE(first.ended()) << first.describe();
  const QString name = pathOf(file);
  ASSERT_TRUE(QFileInfo(name).isFile()) << name.toStdString();
  const QString decoys = program.filePath(QStringLiteral("decoys"));
  int n = 0;
  for (const Plant plant : kPlants) {
    SCOPED_TRACE(plantName(plant));
    // What stands at the name goes; what another account leaves takes its place.
    ASSERT_TRUE(QFile::remove(name) || QDir(name).removeRecursively()) << name.toStdString();
    const QByteArray words = "the user's own words " + QByteArray::number(++n) + "\n";
    const QString decoy = JxTest::PrivateFile(decoys, QStringLiteral("own%1.txt").arg(n), words);
    ASSERT_FALSE(decoy.isEmpty());
    const QString pipe = decoys + QStringLiteral("/pipe%1").arg(n);
    switch (plant) {
    case Plant::LinkToDecoy:
      ASSERT_TRUE(QFile::link(decoy, name));
      break;
    case Plant::Pipe:
      ASSERT_EQ(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
      break;
    case Plant::Folder:
      ASSERT_TRUE(QDir().mkpath(name));
      ASSERT_FALSE(JxTest::PrivateFile(name, QStringLiteral("inside.txt"), words).isEmpty());
      break;
    case Plant::LinkToPipe:
      ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
      ASSERT_TRUE(QFile::link(pipe, name));
      break;
    }

    const JxTest::RunResult r = session();
    ASSERT_FALSE(r.timedOut) << "the run did not end\n" << r.describe();
    EXPECT_TRUE(r.ended()) << r.describe();

    // Every decoy as it was: its bytes and mode, the pipe a pipe, the
    // folder's file unchanged.
    EXPECT_EQ(JxTest::Contents(decoy), words);
    EXPECT_EQ(JxTest::ModeOf(decoy), mode_t(0600));
    if (plant == Plant::LinkToPipe)
      EXPECT_TRUE(isPipe(pipe)) << "the pipe the link names was replaced";
    if (plant == Plant::Folder) {
      EXPECT_TRUE(QFileInfo(name).isDir());
      EXPECT_EQ(JxTest::Contents(name + QStringLiteral("/inside.txt")), words);
    }
    // The name holds what was put there or a regular file of the program's.
    const QFileInfo at(name);
    if (plant == Plant::LinkToDecoy || plant == Plant::LinkToPipe)
      EXPECT_TRUE(at.isSymLink() ? at.symLinkTarget() == (plant == Plant::LinkToPipe ? pipe : decoy)
                                 : at.isFile())
        << name.toStdString();
    if (plant == Plant::Pipe)
      EXPECT_TRUE(isPipe(name) || (at.isFile() && !at.isSymLink())) << name.toStdString();
    // A settings store says which file it did not read.
    if (file.settings && plant != Plant::Folder)
      EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(name) + QStringLiteral(" is "))) << r.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, UserFileReplaced, ::testing::ValuesIn(kUserFiles),
                         [](const ::testing::TestParamInfo<UserFile>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

} // namespace
