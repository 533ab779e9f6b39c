// The program run headless with copies of the sample add-in library that
// other users could have changed: listed for the start, each is refused
// with its reason, never opened and never connected, while the same library
// in a folder only the user writes loads; (vqapiload "path") answers the
// same refusal, without asking, for a listed and an unlisted library. An
// add-in folder that others can change is not read at all, and says why.
#include <JxAddinConfigFolder.h>
#include <JxProgramRun.h>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString sampleAddin() { return QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqTestAddinLogging.so"); }

QString refusal(QString const& library)
{
  return QStringLiteral("%1 can be changed by other users and is not loaded.").arg(library);
}

class AddinTrustRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    // The safe cases mean something only where the run's folder is safe.
    if (JxAddinConfig::LibraryCanBeChangedByOthers(run.filePath(QStringLiteral("none.so"))))
      GTEST_SKIP() << run.path().toStdString() << " lies in a folder others can write";
    folder = run.filePath(QStringLiteral("addinConfigs"));
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    run.env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), folder);
    run.env().insert(QStringLiteral("VQ_TEST_ADDIN_LOG"), run.filePath(QStringLiteral("connect.log")));
    run.env().insert(QStringLiteral("VQ_TEST_ADDIN_OPEN_LOG"), run.filePath(QStringLiteral("open.log")));
  }

  // A copy of the sample add-in in the folder sub (of mode folderMode),
  // itself of mode fileMode.
  QString copy(QString const& sub, mode_t folderMode, QString const& name, mode_t fileMode = 0755)
  {
    const QString dir = run.filePath(sub);
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), folderMode);
    const QString path = dir + QLatin1Char('/') + name;
    EXPECT_TRUE(QFile::copy(sampleAddin(), path)) << path.toStdString();
    ::chmod(QFile::encodeName(path).constData(), fileMode);
    return path;
  }

  // Lists the library in a configuration file of its own.
  void list(QString const& file, QString const& library, bool startup)
  {
    QFile f(folder + QLatin1Char('/') + file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<addinmanager><vellmark version=\"\"><addin name=\"\" startup=\"%1\">"
                           "<cpp pathname=\"%2\" uuid=\"\"/></addin></vellmark></addinmanager>\n")
              .arg(startup ? 1 : 0)
              .arg(library)
              .toUtf8());
    f.close();
    ::chmod(QFile::encodeName(f.fileName()).constData(), 0600);
  }

  QStringList lines(const char* log) const
  {
    QFile f(run.filePath(QLatin1String(log)));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  JxTest::ProgramRun run;
  QString folder;
};

const QStringList kOneConnection{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect")};

TEST_F(AddinTrustRun, AtTheStartOnlyTheLibraryNoOneElseCanChangeIsOpened)
{
  const QString safe = copy(QStringLiteral("safe"), 0755, QStringLiteral("libsafe.so"));
  const QString unsafe[] = {
    copy(QStringLiteral("open"), 0777, QStringLiteral("libopen.so")),
    copy(QStringLiteral("lib"), 0755, QStringLiteral("libgroup.so"), 0775),
    copy(QStringLiteral("lib"), 0755, QStringLiteral("libothers.so"), 0757),
  };
  // A link in a safe folder to a copy in the folder everyone writes.
  const QString link = run.filePath(QStringLiteral("lib/liblink.so"));
  ASSERT_EQ(::symlink(QFile::encodeName(copy(QStringLiteral("open"), 0777, QStringLiteral("libreal.so"))).constData(),
                      QFile::encodeName(link).constData()),
            0);
  list(QStringLiteral("safe.xml"), safe, true);
  int n = 0;
  for (QString const& library : unsafe)
    list(QStringLiteral("unsafe%1.xml").arg(++n), library, true);
  list(QStringLiteral("link.xml"), link, true);

  const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  for (QString const& library : {unsafe[0], unsafe[1], unsafe[2], link})
    EXPECT_EQ(r.out.count(refusal(library)), 1) << library.toStdString() << "\n" << r.describe();
  EXPECT_FALSE(r.out.contains(refusal(safe))) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("is not a valid add-in"))) << "a refusal is said once, as such";
  // Of five copies, the safe one alone was opened and connected.
  EXPECT_EQ(lines("open.log"), QStringList{QStringLiteral("logging opened")});
  EXPECT_EQ(lines("connect.log"), kOneConnection);
}

TEST_F(AddinTrustRun, VqapiloadAnswersTheRefusalWithoutAsking)
{
  const QString listed = copy(QStringLiteral("open"), 0777, QStringLiteral("liblisted.so"));
  const QString unlisted = copy(QStringLiteral("open"), 0777, QStringLiteral("libunlisted.so"));
  const QString safe = copy(QStringLiteral("safe"), 0755, QStringLiteral("libsafe.so"));
  list(QStringLiteral("listed.xml"), listed, false);
  list(QStringLiteral("safe.xml"), safe, false);

  const JxTest::RunResult r = run.runScript(
    QString(), QStringLiteral("(* 101 42)\n(vqapiload \"%1\")\n(vqapiload \"%2\")\n(vqapiload \"%3\")\n_EXIT\n")
                 .arg(listed, unlisted, safe));
  ASSERT_TRUE(r.ended()) << r.describe();
  if (!r.out.contains(QStringLiteral("4242")))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << r.out.toStdString();
  EXPECT_EQ(r.out.count(refusal(listed)), 1) << r.describe();
  EXPECT_EQ(r.out.count(refusal(unlisted)), 1) << r.describe();
  EXPECT_FALSE((r.out + r.err).contains(QStringLiteral("Load the add-in library"))) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("is not a valid add-in"))) << r.describe();
  // The safe listed library loads; nothing was written for the refused one.
  EXPECT_EQ(lines("open.log"), QStringList{QStringLiteral("logging opened")});
  EXPECT_EQ(lines("connect.log"), kOneConnection);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("listed.xml"), QStringLiteral("safe.xml")}));
}

// An add-in folder that another account can change (others or its group
// may write in it, sticky or not; a folder above it lets others move it;
// it belongs to another account) is not read at all, however safe the
// files and the library it lists: the run says why, once, and opens
// nothing; the same folder of the user's alone loads the library.
TEST_F(AddinTrustRun, AnAddinFolderOthersCanChangeIsNotReadAtAll)
{
  struct Case {
    const char* what;
    const char* folder;   // below the run's folder
    mode_t mode;
    const char* parent;   // a folder above it and its mode, or null
    mode_t parentMode;
    bool othersOwn;       // the folder is given to the test user
    const char* reason;   // what the refusal says, "%1" the folder at fault; null: loaded
  } const cases[] = {
    {"the user's own", "own/addinConfigs", 0700, nullptr, 0, false, nullptr},
    {"every account writes in it", "open/addinConfigs", 0777, nullptr, 0, false, "every account may write in %1"},
    {"its group writes in it", "team/addinConfigs", 02775, nullptr, 0, false,
     "the other accounts of its group may write in %1"},
    {"sticky, every account writes in it", "sticky/addinConfigs", 01777, nullptr, 0, false,
     "every account may write in %1"},
    {"a folder above lets every account write", "above/mine/addinConfigs", 0700, "above", 0777, false,
     "every account may write in %1"},
    {"another account's", "theirs/addinConfigs", 0755, nullptr, 0, true, "%1 belongs to another account"},
  };
  const QString safe = copy(QStringLiteral("safe"), 0755, QStringLiteral("libsafe.so"));
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.othersOwn && ::geteuid() != 0)
      continue;   // only root can give a folder away
    ++n;
    const QString configs = run.filePath(QString::fromLatin1(c.folder));
    ASSERT_TRUE(QDir().mkpath(configs));
    QFile f(configs + QStringLiteral("/safe.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<addinmanager><vellmark version=\"\"><addin name=\"\" startup=\"1\">"
                           "<cpp pathname=\"%1\" uuid=\"\"/></addin></vellmark></addinmanager>\n")
              .arg(safe)
              .toUtf8());
    f.close();
    ::chmod(QFile::encodeName(f.fileName()).constData(), 0600);
    ::chmod(QFile::encodeName(configs).constData(), c.mode);
    QString atFault = configs;
    if (c.parent) {
      atFault = run.filePath(QString::fromLatin1(c.parent));
      ::chmod(QFile::encodeName(atFault).constData(), c.parentMode);
    }
    if (c.othersOwn)
      if (const struct passwd* pw = ::getpwnam("nobody"))
        ASSERT_EQ(::chown(QFile::encodeName(configs).constData(), pw->pw_uid, pw->pw_gid), 0);
    const QString log = run.filePath(QStringLiteral("open%1.log").arg(n));
    run.env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), configs);
    run.env().insert(QStringLiteral("VQ_TEST_ADDIN_OPEN_LOG"), log);

    const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("_EXIT\n"));
    ASSERT_TRUE(r.ended()) << r.describe();
    QFile opened(log);
    const QByteArray openedLines = opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
    if (!c.reason) {
      EXPECT_FALSE(r.out.contains(QStringLiteral("The add-in folder"))) << r.describe();
      EXPECT_EQ(openedLines, QByteArray("logging opened\n"));
      continue;
    }
    const QString said = QStringLiteral("The add-in folder %1 is not used: %2. It must be writable by you alone.")
                           .arg(configs, QString::fromLatin1(c.reason).arg(atFault));
    EXPECT_EQ(r.out.count(said), 1) << said.toStdString() << "\n" << r.describe();
    EXPECT_TRUE(openedLines.isEmpty()) << "the library of a refused folder was opened";
    EXPECT_FALSE(r.out.contains(refusal(safe))) << "the folder is refused as a whole, not file by file";
  }
}

} // namespace
