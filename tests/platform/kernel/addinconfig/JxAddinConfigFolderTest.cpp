// Whether an add-in library could have been changed by other users: a table
// of libraries, folders and links made in a temporary folder, judged as the
// loader would open them. Files of another user ("nobody") are made where
// the test runs as root; those cases are skipped otherwise.
#include <JxAddinConfigFolder.h>
#include <JxFolderTrust.h>
#include <JxRunAsUser.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds the fixtures of one case below the temporary folder.
class Tree {
public:
  // Keeps the path alone and makes nothing itself: the folder must exist already, and the path
  // must not end in a slash, since the methods add one.
  explicit Tree(QString const& base) : m_base(base) {}

  QString path(QString const& name) const { return m_base + QLatin1Char('/') + name; }

  // Makes missing parents too, but the mode goes to the last folder of the name alone. On a folder
  // that already exists it just changes the mode, which the cases use to open up a parent
  // afterwards. The separate chmod gives the exact bits, where the process's umask would cut those
  // of a new folder.
  QString folder(QString const& name, mode_t mode) const
  {
    const QString path = m_base + QLatin1Char('/') + name;
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
  }
  // The parent folder must exist, as opening a file for writing does not make it. The mode is set
  // after the file is closed, so a mode without write permission could not get in the way of
  // writing.
  QString library(QString const& name, mode_t mode = 0755) const
  {
    const QString path = m_base + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The literal is in two pieces because E is a hex digit: written as one, the escape would run
    // on and swallow it. Four bytes are written, 7f and then the letters ELF.
    f.write("\x7f" "ELF");
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
  }
  // The target is stored as given and need not exist. A relative one is later resolved from the
  // folder the link lies in, not from the working folder. The name must still be free, since
  // symlink does not replace an existing entry.
  QString link(QString const& name, QString const& target) const
  {
    const QString path = m_base + QLatin1Char('/') + name;
    ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData());
    return path;
  }
  // Gives a file or folder (a link itself, not its target) to the other user.
  static void giveAway(QString const& path)
  {
    if (const struct passwd* pw = ::getpwnam("nobody"))
      ::lchown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid);
  }

private:
  QString m_base;
};

// The table is built once, but make runs inside the test on a fresh temporary folder, so names
// such as lib and sticky can recur from case to case.
struct Case {
  const char* name;
  bool otherUser;   // needs files of another user
  bool changeable;  // the expected answer
  std::function<QString(Tree const&)> make;   // answers the path to load
};

// Expected answers follow one pattern: a path counts as changeable when some other account could
// write the file, or swap any folder or link passed on the way to it. A missing library is judged
// by whether others could create it, so a sticky folder, which lets anyone add a new name, gives
// true there.
const Case kCases[] = {
  {"a library in a folder only we write", false, false,
   [](Tree const& t) { t.folder("lib", 0755); return t.library("lib/libaddin.so"); }},
  {"a library in a folder everyone writes", false, true,
   [](Tree const& t) { t.folder("open", 0777); return t.library("open/libaddin.so"); }},
  {"a library in a folder its group writes", false, true,
   [](Tree const& t) { t.folder("group", 0775); return t.library("group/libaddin.so"); }},
  {"a library two folders below one everyone writes", false, true,
   [](Tree const& t) {
     // This also makes open and open/a on the way; the next call then sets the mode of open. The
     // library and its own folder are closed to others, so the true must come from further up:
     // whoever writes in open can rename a and put another folder in its place.
     t.folder("open/a/b", 0755);
     t.folder("open", 0777);
     return t.library("open/a/b/libaddin.so");
   }},
  {"our library in a sticky folder everyone writes", false, false,
   [](Tree const& t) { t.folder("sticky", 01777); return t.library("sticky/libaddin.so"); }},
  {"our folder in a sticky folder, the library in it", false, false,
   [](Tree const& t) {
     // In 01777 the leading 1 is the sticky bit: an entry can be renamed or removed only by its
     // owner, the folder's owner or root. Our entry therefore stays in place although everyone may
     // add others beside it.
     t.folder("sticky", 01777);
     t.folder("sticky/mine", 0755);
     return t.library("sticky/mine/libaddin.so");
   }},
  {"another user's library in a sticky folder", true, true,
   [](Tree const& t) {
     t.folder("sticky", 01777);
     const QString lib = t.library("sticky/libaddin.so");
     // The mode stays 0755, so ownership alone decides: the sticky bit now guards the entry for
     // the other user, who can rewrite or replace it.
     Tree::giveAway(lib);
     return lib;
   }},
  {"another user's library in our folder", true, true,
   [](Tree const& t) {
     t.folder("lib", 0755);
     const QString lib = t.library("lib/libaddin.so");
     Tree::giveAway(lib);
     return lib;
   }},
  {"our library in another user's folder", true, true,
   [](Tree const& t) {
     const QString folder = t.folder("theirs", 0755);
     const QString lib = t.library("theirs/libaddin.so");
     // The library stays ours, but the owner of a folder can remove or rename what lies in it,
     // whoever owns the file.
     Tree::giveAway(folder);
     return lib;
   }},
  {"a library its group may write", false, true,
   [](Tree const& t) { t.folder("lib", 0755); return t.library("lib/libaddin.so", 0775); }},
  {"a library everyone may write", false, true,
   [](Tree const& t) { t.folder("lib", 0755); return t.library("lib/libaddin.so", 0757); }},
  {"a link to a library in a folder everyone writes", false, true,
   [](Tree const& t) {
     t.folder("open", 0777);
     t.folder("lib", 0755);
     // The library and its link are judged separately: the link's folder is closed to others, and
     // the true comes from the target's folder.
     return t.link("lib/libaddin.so", t.library("open/libreal.so"));
   }},
  {"a link to a library in a safe folder", false, false,
   [](Tree const& t) {
     t.folder("lib", 0755);
     t.folder("real", 0755);
     return t.link("lib/libaddin.so", t.library("real/libreal.so"));
   }},
  {"a link in a folder everyone writes to a safe library", false, true,
   [](Tree const& t) {
     t.folder("open", 0777);
     t.folder("real", 0755);
     // Here the target is closed to others, but the link can be replaced by one that leads
     // elsewhere.
     return t.link("open/libaddin.so", t.library("real/libreal.so"));
   }},
  {"our link in a sticky folder to a safe library", false, false,
   [](Tree const& t) {
     t.folder("sticky", 01777);
     t.folder("real", 0755);
     // Linux reports mode 0777 for a link itself, so the false here depends on judging the link by
     // its owner and folder, not by its own mode bits.
     return t.link("sticky/libaddin.so", t.library("real/libreal.so"));
   }},
  {"another user's link in a sticky folder to a safe library", true, true,
   [](Tree const& t) {
     t.folder("sticky", 01777);
     t.folder("real", 0755);
     const QString link = t.link("sticky/libaddin.so", t.library("real/libreal.so"));
     Tree::giveAway(link);
     return link;
   }},
  {"a safe link through a link in a folder everyone writes", false, true,
   [](Tree const& t) {
     t.folder("lib", 0755);
     t.folder("open", 0777);
     t.folder("real", 0755);
     // The path runs lib/libaddin.so, open/hop.so, real/libreal.so. Both ends lie in closed
     // folders, so looking at the first link and the final file alone would miss the hop in
     // between.
     t.link("open/hop.so", t.library("real/libreal.so"));
     return t.link("lib/libaddin.so", QStringLiteral("../open/hop.so"));
   }},
  {"a library below a relative folder link into a folder everyone writes", false, true,
   [](Tree const& t) {
     t.folder("lib", 0755);
     t.folder("open", 0777);
     t.library("open/libaddin.so", 0755);
     // The link is a folder in the middle of the path: lib/where/libaddin.so opens
     // open/libaddin.so. Checking just the last name for being a link would not find it.
     t.link("lib/where", QStringLiteral("../open"));
     return t.path("lib/where/libaddin.so");
   }},
  {"a link going up and down again to a safe library", false, false,
   [](Tree const& t) {
     t.folder("lib/deep", 0755);
     t.folder("real", 0755);
     t.library("real/libreal.so");
     // From lib/deep the two steps up reach the base folder, then real, where the dot changes
     // nothing, and libreal.so. A resolver that started from the working folder would end
     // elsewhere.
     return t.link("lib/deep/libaddin.so", QStringLiteral("../../real/./libreal.so"));
   }},
  {"a link that loops", false, true,
   [](Tree const& t) {
     t.folder("lib", 0755);
     // The target a.so does not exist yet, which symlink allows. Once both are made, a.so leads to
     // b.so and back, so following must stop by itself; a path with no end is expected to count as
     // changeable even in a closed folder.
     t.link("lib/b.so", QStringLiteral("a.so"));
     return t.link("lib/a.so", QStringLiteral("b.so"));
   }},
  {"a missing library in a folder only we write", false, false,
   [](Tree const& t) { return t.folder("lib", 0755) + QStringLiteral("/libnone.so"); }},
  {"a missing library in a sticky folder where others could put it", false, true,
   [](Tree const& t) { return t.folder("sticky", 01777) + QStringLiteral("/libnone.so"); }},
};

class LibraryChangeable : public ::testing::TestWithParam<Case> {};

TEST_P(LibraryChangeable, AsTheLoaderWouldOpenIt)
{
  const Case& c = GetParam();
  // Giving a file away takes root rights and an existing user. Lacking either, the file would stay
  // ours and the expected true would fail for the wrong reason.
  if (c.otherUser && (::geteuid() != 0 || !::getpwnam("nobody")))
    GTEST_SKIP() << "files of another user need root rights and the user nobody";
  JxTest::TestUserTempDir dir;
  ASSERT_TRUE(dir.isValid());
  // The temporary folder itself must be safe for the safe cases to mean anything.
  if (JxAddinConfig::LibraryCanBeChangedByOthers(dir.path() + QStringLiteral("/none.so")))
    GTEST_SKIP() << "the temporary folder " << dir.path().toStdString() << " lies where others can write";
  // The Tree lasts for this statement only, but it has no destructor that cleans up, so what it
  // made stays on disk for the check below.
  const QString path = c.make(Tree(dir.path()));
  EXPECT_EQ(JxAddinConfig::LibraryCanBeChangedByOthers(path), c.changeable) << c.name << ": " << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LibraryChangeable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           // Test names may hold letters, digits and underscores only, so the rest
                           // is dropped: "a link that loops" becomes alinkthatloops. Names in the
                           // table must still differ after that. The cast is needed because
                           // isalnum is undefined for negative char values.
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p)))
                               name += *p;
                           return name;
                         });

// A relative path is judged from the working folder, as the loader opens it.
TEST(LibraryChangeableFromTheWorkingFolder, ARelativePathIsTakenFromTheWorkingFolder)
{
  JxTest::TestUserTempDir dir;
  ASSERT_TRUE(dir.isValid());
  Tree t(dir.path());
  t.folder("open", 0777);
  t.library("open/libaddin.so");
  t.folder("lib", 0755);
  t.library("lib/libaddin.so");
  // The working folder belongs to the whole process, so it is put back before anything is
  // expected, and before the temporary folder goes. The two answers are held in variables for that
  // reason.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const bool open = JxAddinConfig::LibraryCanBeChangedByOthers(QStringLiteral("open/libaddin.so"));
  // Resolves to lib/libaddin.so below the temporary folder; the detour through the parent must not
  // change the answer.
  const bool safe = JxAddinConfig::LibraryCanBeChangedByOthers(QStringLiteral("./lib/../lib/libaddin.so"));
  QDir::setCurrent(before);
  EXPECT_TRUE(open);
  EXPECT_FALSE(safe);
}

// Whether another account can change what an add-in folder holds: the
// folder itself may not let its group or others write in it (sticky or
// not), nor belong to another account; the folders above are judged as for
// a library. The answer names the folder at fault.
struct FolderCase {
  const char* name;
  bool otherUser;
  const char* reason;   // "%1": the folder at fault, "" when none
  // The second argument comes in empty and is left so by the cases that expect no refusal.
  std::function<QString(Tree const&, QString&)> make;   // answers the folder, sets the one at fault
};

// Where both the group and everyone may write, as with 0777, the expected text names everyone. The
// group's text is expected for 02775, whose leading 2 is the set-group-id bit and grants no
// writing.
const FolderCase kFolderCases[] = {
  {"our folder", false, "", [](Tree const& t, QString&) { return t.folder("configs", 0700); }},
  {"our folder others may read", false, "", [](Tree const& t, QString&) { return t.folder("configs", 0755); }},
  {"a folder everyone writes", false, "every account may write in %1",
   [](Tree const& t, QString& at) { return at = t.folder("configs", 0777); }},
  {"a folder its group writes", false, "the other accounts of its group may write in %1",
   [](Tree const& t, QString& at) { return at = t.folder("configs", 02775); }},
  {"a sticky folder everyone writes", false, "every account may write in %1",
   [](Tree const& t, QString& at) { return at = t.folder("configs", 01777); }},
  {"our folder below one everyone writes", false, "every account may write in %1",
   [](Tree const& t, QString& at) {
     t.folder("open/configs", 0700);
     // The folder at fault is the parent, not the one asked about, so the expected text ends in
     // /open and not in /open/configs.
     at = t.folder("open", 0777);
     return t.path("open/configs");
   }},
  {"our folder in a sticky folder", false, "",
   [](Tree const& t, QString&) {
     t.folder("sticky/configs", 0700);
     // The sticky bit is enough for a folder above, since configs is ours and cannot be swapped;
     // on the add-in folder itself it is not, as others could still add files there.
     t.folder("sticky", 01777);
     return t.path("sticky/configs");
   }},
  {"a link to our folder, in a folder everyone writes", false, "every account may write in %1",
   [](Tree const& t, QString& at) {
     t.folder("real", 0700);
     // The link's target is private to us, yet open is named, because the link to it can be
     // exchanged there.
     at = t.folder("open", 0777);
     return t.link("open/configs", t.path("real"));
   }},
  {"a missing folder where others could make it", false, "every account may write in %1",
   [](Tree const& t, QString& at) { return (at = t.folder("open", 0777)) + QStringLiteral("/configs"); }},
  {"a missing folder in ours", false, "", [](Tree const& t, QString&) { return t.folder("lib", 0700) + "/configs"; }},
  {"another user's folder", true, "%1 belongs to another account",
   [](Tree const& t, QString& at) {
     at = t.folder("theirs", 0755);
     // With mode 0755 neither group nor others may write, so the owner is the one possible cause.
     Tree::giveAway(at);
     return at;
   }},
};

class FolderChangeable : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderChangeable, AsAWholeWithTheFolderAtFault)
{
  const FolderCase& c = GetParam();
  if (c.otherUser && (::geteuid() != 0 || !::getpwnam("nobody")))
    GTEST_SKIP() << "files of another user need root rights and the user nobody";
  JxTest::TestUserTempDir dir;
  ASSERT_TRUE(dir.isValid());
  // If the temporary folder were refused, the cases expecting an empty answer would fail whatever
  // they made.
  if (!JxAddinConfig::FolderRefusal(dir.path()).isEmpty())
    GTEST_SKIP() << "the temporary folder " << dir.path().toStdString() << " lies where others can write";
  QString at;
  const QString folder = c.make(Tree(dir.path()), at);
  // The whole text is compared, so a case fails on the wrong cause as well as on the wrong folder.
  EXPECT_EQ(JxAddinConfig::FolderRefusal(folder), QString::fromLatin1(c.reason).arg(at)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderChangeable, ::testing::ValuesIn(kFolderCases),
                         [](const ::testing::TestParamInfo<FolderCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p)))
                               name += *p;
                           return name;
                         });

// Where a write lands: links the user made in folders of the user's own are
// followed, hop by hop; a link in a folder others can change is where the
// write stops, whatever it names.
TEST(WriteTarget, FollowsOnlyLinksInFoldersOfTheUsersOwn)
{
  JxTest::TestUserTempDir dir;
  ASSERT_TRUE(dir.isValid());
  if (!JxAddinConfig::FolderRefusal(dir.path()).isEmpty())
    GTEST_SKIP() << "the temporary folder " << dir.path().toStdString() << " lies where others can write";
  Tree t(dir.path());
  t.folder("own", 0700);
  t.folder("open", 0777);
  // Mode 0770 shuts out other accounts but lets the group write, which is already enough for links
  // in it not to be followed.
  t.folder("team", 0770);
  t.folder("real", 0700);
  const QString real = t.library("real/plan.dxf", 0600);
  // The links are made while this array is filled, so each needs a name of its own, and the
  // folders and the real file must come first.
  const struct {
    const char* what;
    QString link;
    // Compared as text: the relative link must come back as the plain path real/plan.dxf, with its
    // step up resolved. In the last case own/hop.dxf is followed to open/hop.dxf and the walk ends
    // there, at the link itself, not at the file it names.
    QString lands;
  } cases[] = {
    {"no link", real, real},
    {"our link in our folder", t.link("own/plan.dxf", real), real},
    {"a relative link in our folder", t.link("own/rel.dxf", QStringLiteral("../real/plan.dxf")), real},
    {"a link to nothing yet in our folder", t.link("own/new.dxf", t.path("real/new.dxf")), t.path("real/new.dxf")},
    {"a link in a folder everyone writes", t.link("open/plan.dxf", real), t.path("open/plan.dxf")},
    {"a link in a folder its group writes", t.link("team/plan.dxf", real), t.path("team/plan.dxf")},
    {"our link to a link in a folder everyone writes", t.link("own/hop.dxf", t.link("open/hop.dxf", real)),
     t.path("open/hop.dxf")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JxFolderTrust::WriteTarget(c.link), c.lands) << c.what;
}

} // namespace
