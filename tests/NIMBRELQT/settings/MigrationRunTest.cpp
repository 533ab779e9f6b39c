// Carrying settings over from an earlier version, in the real program run
// headless with its own HOME: an earlier version's folder is made by a
// first start and then changed as a user would, the running version's
// folder is taken away, and the next start migrates. What the earlier
// profile held arrives (a key its copy holds alike too), the earlier
// folder stays byte for byte as it was; broken earlier files make the
// migration fail with their message while the program still starts.
#include "JxCheckedRun.h"
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets a fixture of its own, in which SetUp leaves two paths: earlier, the folder
// renamed to 0.0.9 and edited, and running, the path which that rename left vacant. A test then
// starts the program again, which has to make running anew, and compares the files there with what
// edit wrote into earlier. The derived fixtures damage earlier first, between SetUp and the start
// that migrates. edit takes paths relative to earlier and setting takes paths relative to running,
// while read and write want whole paths.
class MigrationRun : public ::testing::Test {
protected:
  // A fatal failure in here, even one inside edit or write, makes GoogleTest skip the test body,
  // so no test runs on a half-prepared earlier folder.
  void SetUp() override
  {
    ASSERT_TRUE(program.valid());
    // The test that draws saves with _QSAVE, so it works on a copy and the sample in the source
    // tree stays unchanged.
    QFile sample(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    program.writeFile(QStringLiteral("plan.dxf"), sample.readAll());
    // The script's only command is _EXIT; it is what brings a headless start to its end.
    program.writeFile(QStringLiteral("exit.scr"), QStringLiteral("_EXIT\n"));
    // A first start makes the version's folder; it becomes the earlier one.
    const JxTest::RunResult first = program.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
    ASSERT_TRUE(first.ended()) << first.describe();
    running = userData();
    ASSERT_FALSE(running.isEmpty());
    earlier = QFileInfo(running).path() + QStringLiteral("/0.0.9");
    // running keeps its value although the folder has moved: from here it names a path that exists
    // again only after the next start.
    ASSERT_TRUE(QDir().rename(running, earlier));
    // The user's changes in the earlier version.
    edit(QStringLiteral("Profiles/Default/profile.xml"),
         {{"name=\"aperture\" type=\"short\" value=\"10\"", "name=\"aperture\" type=\"short\" value=\"7\""},
          {"name=\"maxarray\" type=\"int\" value=\"100000\"", "name=\"maxarray\" type=\"int\" value=\"5000\""}});
    // aperture was changed in profile.xml alone, maxarray is changed in both files. So one key
    // differs from the copy (7 against 10) and the other equals it (5000 in both), and the first
    // test expects both to arrive.
    edit(QStringLiteral("Profiles/Default/profile_copy.xml"),
         {{"name=\"maxarray\" type=\"int\" value=\"100000\"", "name=\"maxarray\" type=\"int\" value=\"5000\""}});
    edit(QStringLiteral("Alias/aliases.xml"), {{"<aliases>", "<aliases>\n    <record alias=\"LL\" command=\"LINE\"/>"}});
    // The shortcut points to its command by definition_ref, so the two entries are added as a pair
    // with the same ID_MIG.
    edit(QStringLiteral("UI/english/application.xml"),
         {{"<shortcut_keys>", "<shortcut_keys><shortcut uid=\"MA_MIG\" definition_ref=\"ID_MIG\" name=\"Mig\" "
                              "accelerator=\"Ctrl+Shift+M\"/>"},
          {"<definitions>", "<definitions><definition id=\"ID_MIG\" name=\"Mig\" command=\"^C^C_LINE\"/>"}});
    // Mine.xml is Drafting.xml under another name. The running version has no such default, so its
    // presence there shows that workspaces were ported.
    QString workspace = read(earlier + QStringLiteral("/Workspace/Drafting.xml"));
    write(earlier + QStringLiteral("/Workspace/Mine.xml"),
          workspace.replace(QStringLiteral("name=\"Drafting\""), QStringLiteral("name=\"Mine\"")).toUtf8());
  }

  QString userData() const
  {
    QDirIterator it(program.home() + QStringLiteral("/.config"), {QStringLiteral("profile_fixed.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      // Goes up two levels: from X/Profiles/profile_fixed.xml to X. The first folder that is not
      // 0.0.9 wins, so the answer is definite only while one other version folder exists.
      const QString folder = QFileInfo(QFileInfo(it.next()).path()).path();
      if (!folder.endsWith(QLatin1String("/0.0.9")))
        return folder;
    }
    return QString();
  }
  static QString read(const QString& path)
  {
    QFile file(path);
    // A file that cannot be opened reads as empty text, so a missing file fails a check for
    // contained text without an error of its own.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  static void write(const QString& path, const QByteArray& bytes)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
  }
  // Applies the changes in order, each to the text the one before left, and replaces every
  // occurrence. The file is written only after all of them were found; a missing text ends the
  // edit with the file untouched.
  void edit(const QString& relative, std::initializer_list<std::pair<const char*, const char*>> changes)
  {
    const QString path = earlier + QLatin1Char('/') + relative;
    QString text = read(path);
    for (const auto& change : changes) {
      // Without this check a default that no longer reads as expected, say an aperture other than
      // 10, would make the edit do nothing and the later comparison would look at an unchanged
      // file.
      ASSERT_TRUE(text.contains(QLatin1String(change.first))) << relative.toStdString() << ": " << change.first;
      text.replace(QLatin1String(change.first), QLatin1String(change.second));
    }
    write(path, text.toUtf8());
  }
  // Every file below a folder with the digest of its bytes.
  static std::map<QString, QByteArray> digests(const QString& folder)
  {
    std::map<QString, QByteArray> files;
    // Hidden files count too, so a dot file left in the earlier folder shows up as a difference.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      // The key is the path with the folder cut off, such as /Alias/aliases.xml. Files that cannot
      // be opened get no entry.
      const QString path = it.next();
      QFile file(path);
      if (file.open(QIODevice::ReadOnly))
        files[path.mid(folder.size())] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return files;
  }
  QString setting(const QString& file, const QString& key) const
  {
    // Matches the attributes in just this order and spacing: <setting name="aperture" type="short"
    // value="7"/> gives 7. The key goes into the pattern unescaped, so it must be a plain word.
    // Without a match the result is empty.
    const QRegularExpression pattern(QStringLiteral("<setting name=\"%1\" type=\"\\w+\" value=\"([^\"]*)\"/>").arg(key));
    return pattern.match(read(running + QLatin1Char('/') + file)).captured(1);
  }

  JxTest::ProgramRun program;
  QString running, earlier;
};

TEST_F(MigrationRun, WhatTheUserChangedArrivesAndTheEarlierFolderStaysAsItWas)
{
  // Taken after SetUp's edits and before the start that migrates, so only what the migration does
  // can make a difference.
  const std::map<QString, QByteArray> before = digests(earlier);
  // The script prints APERTURE from inside the running program, then uses the migrated alias LL to
  // draw from 0,0 to 10,0. The empty line ends the LINE command, and _QSAVE must come before _EXIT
  // for the line to reach plan.dxf.
  program.writeFile(QStringLiteral("draw.scr"),
                    QStringLiteral("(princ (strcat \"APERTURE=\" (itoa (getvar \"APERTURE\"))))\nLL\n0,0\n10,0\n\n_QSAVE\n_EXIT\n"));
  const JxTest::RunResult r = program.run({QStringLiteral("plan.dxf"), QStringLiteral("-b"), QStringLiteral("draw.scr")});
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString said = r.out + r.err;
  EXPECT_TRUE(said.contains(QStringLiteral("Migration process completed."))) << r.describe();
  EXPECT_TRUE(said.contains(QStringLiteral("APERTURE=7"))) << r.describe();
  ASSERT_EQ(userData(), running) << "the running version's folder is made again";
  // The script showed the value in use; this shows that it was also stored in the running
  // version's profile.
  EXPECT_EQ(setting(QStringLiteral("Profiles/Default/profile.xml"), QStringLiteral("aperture")), QStringLiteral("7"));
  EXPECT_EQ(setting(QStringLiteral("Profiles/Default/profile.xml"), QStringLiteral("maxarray")), QStringLiteral("5000"))
    << "a key of the profile and its copy travels even when both hold the same value";
  // The alias drew a line that an outside reader finds.
  const QString lines = JxTest::CheckedPython(
    program, QStringLiteral("import ezdxf\nd = ezdxf.readfile('plan.dxf')\n"
                            "print(sum(1 for e in d.modelspace().query('LINE') if tuple(e.dxf.start)[:2] == (0, 0) "
                            "and tuple(e.dxf.end)[:2] == (10, 0)))"));
  // Exactly one: 0 would mean that LL drew nothing, and more would mean that the line came from
  // elsewhere as well.
  EXPECT_EQ(lines.trimmed(), QStringLiteral("1"));
  const QString ui = read(running + QStringLiteral("/UI/english/application.xml"));
  EXPECT_TRUE(ui.contains(QStringLiteral("id=\"ID_MIG\"")));
  EXPECT_TRUE(ui.contains(QStringLiteral("accelerator=\"Ctrl+Shift+M\"")));
  EXPECT_TRUE(QFileInfo::exists(running + QStringLiteral("/Workspace/Mine.xml")));
  EXPECT_EQ(digests(earlier), before) << "the earlier version's folder is only read";

  // A second start offers nothing more and keeps what was migrated.
  const QByteArray migrated = read(running + QStringLiteral("/UI/english/application.xml")).toUtf8();
  // running exists now and no switch is given, so this start has nothing to offer.
  const JxTest::RunResult again = program.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_TRUE(again.ended()) << again.describe();
  // The shorter text is the common beginning of the completed and the failed message, so neither
  // may appear.
  EXPECT_FALSE((again.out + again.err).contains(QStringLiteral("Migration process"))) << again.describe();
  EXPECT_EQ(read(running + QStringLiteral("/UI/english/application.xml")).toUtf8(), migrated)
    << "the migrated group loads and saves to the same bytes";
}

// A dock window's orientation is a set of areas: the user's sets arrive
// in the running version's workspace as they were, not as the default.
TEST_F(MigrationRun, ADockWindowsSetOfAreasArrives)
{
  // This start migrates SetUp's changes and makes the running version's Drafting.xml, still with
  // the old orientations. The second migration therefore has to replace values that are already
  // there.
  JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_TRUE(r.ended()) << r.describe();
  ASSERT_TRUE(QFileInfo::exists(running + QStringLiteral("/Workspace/Drafting.xml"))) << r.describe();
  // 3 is 2 with bit 1 added, and 12 is 8 with bit 4 added. Both are combinations, so a port that
  // handled only single areas would lose them.
  edit(QStringLiteral("Workspace/Drafting.xml"),
       {{"object_name=\"PropertyWindow\" name=\"Properties\" orientation=\"2\"",
         "object_name=\"PropertyWindow\" name=\"Properties\" orientation=\"3\""},
        {"object_name=\"CommandWindow\" name=\"Command Line\" orientation=\"8\"",
         "object_name=\"CommandWindow\" name=\"Command Line\" orientation=\"12\""}});
  // The running folder exists by now, so only the switch brings the migration back.
  r = program.run({QStringLiteral("-migration"), QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_TRUE(r.ended()) << r.describe();
  ASSERT_TRUE((r.out + r.err).contains(QStringLiteral("Migration process completed."))) << r.describe();
  const QString migrated = read(running + QStringLiteral("/Workspace/Drafting.xml"));
  EXPECT_TRUE(migrated.contains(QStringLiteral("object_name=\"PropertyWindow\" name=\"Properties\" orientation=\"3\"")))
    << migrated.toStdString();
  EXPECT_TRUE(migrated.contains(QStringLiteral("object_name=\"CommandWindow\" name=\"Command Line\" orientation=\"12\"")))
    << migrated.toStdString();
}

struct FailureCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture and are handed the
  // earlier folder instead.
  void (*spoil)(const QString& earlier);
  const char* message; // the error text after "Migration process failed.", %1 the earlier folder
  // Tells how far the port got: workspaces are expected when only the aliases fail, but not when
  // the profile or the interface group does.
  bool workspacesPorted;
};

// GoogleTest finds this by argument lookup and prints the case's words instead of the bytes of the
// struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class MigrationFailure : public MigrationRun, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MigrationFailure, TheMessageNamesTheFileAndTheProgramStillStarts)
{
  const FailureCase& c = GetParam();
  // The assertions inside a spoil function leave only that function, so the test goes on after
  // such a failure, already marked as failed.
  c.spoil(earlier);
  const JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString said = r.out + r.err;
  EXPECT_TRUE(said.contains(QStringLiteral("Migration process failed."))) << r.describe();
  const QString message = QString::fromLatin1(c.message).arg(QDir::toNativeSeparators(earlier));
  EXPECT_TRUE(said.contains(message)) << "wanted: " << message.toStdString() << "\n" << r.describe();
  EXPECT_EQ(QFileInfo::exists(running + QStringLiteral("/Workspace/Mine.xml")), c.workspacesPorted);
  // LL stands only in the earlier folder's aliases, so finding it here would mean that they were
  // ported.
  EXPECT_FALSE(read(running + QStringLiteral("/Alias/aliases.xml")).contains(QStringLiteral("\"LL\"")))
    << "the aliases are not ported after a failure";
  EXPECT_TRUE(QFileInfo::exists(running + QStringLiteral("/Profiles/Default/profile.xml")))
    << "the new version starts with its defaults";
}

const FailureCase kFailures[] = {
  {"no earlier fixed profile", [](const QString& e) { QFile::remove(e + QStringLiteral("/Profiles/profile_fixed.xml")); },
   "Profile: File not found\nLocation: %1/Profiles/profile_fixed.xml", false},
  {"a truncated earlier interface group",
   [](const QString& e) {
     const QString path = e + QStringLiteral("/UI/english/application.xml");
     QFile file(path);
     // ReadWrite keeps the contents. WriteOnly alone would empty the file on opening, and half of
     // its size would then be 0.
     ASSERT_TRUE(file.open(QIODevice::ReadWrite));
     file.resize(file.size() / 2);
   },
   "UI: Xml Error\nLocation: %1/UI/english/application.xml", false},
  {"a garbled base copy of the aliases",
   [](const QString& e) {
     // With the .bak gone, .original is the base copy left to read, and it is the file the message
     // must name.
     QFile::remove(e + QStringLiteral("/Alias/aliases.bak"));
     QFile file(e + QStringLiteral("/Alias/aliases.original"));
     ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
     // The text breaks off at an attribute without a value, which no XML parser accepts.
     file.write("<aliases><record alias=");
   },
   "Alias: Xml Error\nLocation: %1/Alias/aliases.original", true},
};
// Test names may hold only letters, digits and underscores, so the index names the case and not
// its wording with blanks.
INSTANTIATE_TEST_SUITE_P(Cases, MigrationFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::to_string(info.index); });

// Files of the earlier version that another user replaced by a named pipe
// or a link to /dev/zero: the migration reads nothing from them, at once,
// and the program starts and ends as it does after any failed port.
struct HostileCase {
  const char* what;
  // Unused places are null and are skipped when the pipes are made.
  const char* pipes[3];  // relative to the earlier folder, made named pipes
  const char* zero;      // made a link to /dev/zero
  const char* message;   // said after the migration, %1 the earlier folder
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }

class MigrationHostileFiles : public MigrationRun, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(MigrationHostileFiles, NothingIsWaitedOnAndTheProgramStarts)
{
  const HostileCase& c = GetParam();
  // Clears the place first, because mkfifo and symlink both fail on an existing path. The returned
  // bytes live until the end of the calling statement, long enough for constData in the call.
  auto replace = [this](const char* relative) {
    const QString path = earlier + QLatin1Char('/') + QLatin1String(relative);
    QFile::remove(path);
    return QFile::encodeName(path);
  };
  // Opening a pipe to read normally blocks until a writer comes, and none ever does here; a
  // program that simply opened the file would hang.
  for (const char* pipe : c.pipes)
    if (pipe)
      ASSERT_EQ(::mkfifo(replace(pipe).constData(), 0600), 0) << pipe;
  // /dev/zero never reaches an end, so reading the whole file would not finish.
  if (c.zero)
    ASSERT_EQ(::symlink("/dev/zero", replace(c.zero).constData()), 0) << c.zero;
  const JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("exit.scr")}, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  // The profiles case's message has no %1, and arg leaves its text as it is.
  const QString message = QString::fromLatin1(c.message).arg(QDir::toNativeSeparators(earlier));
  EXPECT_TRUE((r.out + r.err).contains(message)) << "wanted: " << message.toStdString() << "\n" << r.describe();
  // isFile is false for a named pipe, so this also rules out that a pipe was carried over in place
  // of the profile.
  EXPECT_TRUE(QFileInfo(running + QStringLiteral("/Profiles/Default/profile.xml")).isFile());
}

// Unreadable profiles still end in a completed migration, unlike the removed profile_fixed.xml in
// kFailures. In the other cases both base copies are pipes, and the message names .original for
// the interface group and the workspace but .bak for the aliases.
const HostileCase kHostile[] = {
  {"profiles",
   {"Profiles/profile_fixed.xml", "Profiles/Default/profile.xml", nullptr},
   "Profiles/Default/profile_copy.xml",
   "Migration process completed."},
  {"an interface group's base copies",
   {"UI/english/application.original", "UI/english/application.bak", nullptr},
   nullptr,
   "UI: Xml Error\nLocation: %1/UI/english/application.original"},
  {"a workspace's base copies",
   {"Workspace/Drafting.original", "Workspace/Drafting.bak", nullptr},
   nullptr,
   "Workspace: Xml Error\nLocation: %1/Workspace/Drafting.original"},
  {"an alias file's base copies",
   {"Alias/aliases.bak", "Alias/aliases.original", nullptr},
   nullptr,
   "Alias: Xml Error\nLocation: %1/Alias/aliases.bak"},
};
INSTANTIATE_TEST_SUITE_P(Cases, MigrationHostileFiles, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::to_string(info.index); });

// Four starts in the same home: the first migrates, the second stays silent, the third migrates
// again because of the switch, and the fourth is silent again, so the switch holds for its own
// start only.
TEST_F(MigrationRun, TheMigrationSwitchOffersItOnceMore)
{
  JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_TRUE(r.ended()) << r.describe();
  ASSERT_TRUE((r.out + r.err).contains(QStringLiteral("Migration process completed.")));
  r = program.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  EXPECT_FALSE((r.out + r.err).contains(QStringLiteral("Migration process"))) << "offered once";
  r = program.run({QStringLiteral("-migration"), QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE((r.out + r.err).contains(QStringLiteral("Migration process completed."))) << r.describe();
  // The marker's place is beside the version folders, not inside one of them.
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(running).path() + QStringLiteral("/.migration"))) << "the marker is gone";
  r = program.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  EXPECT_FALSE((r.out + r.err).contains(QStringLiteral("Migration process"))) << r.describe();
}

} // namespace
