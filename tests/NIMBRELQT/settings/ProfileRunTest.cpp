// The profiles of the program run as a user runs it, headless with its own
// HOME: what a first start makes, what a second start leaves as it was, and
// the command aliases of the current profile at the command line, and an
// installation whose shipped files are links.
#include "JxCheckedRun.h"
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class ProfileRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  QString home() const { return program.home(); }

  JxTest::RunResult run(const QStringList& args) { return program.run(args); }

  void writeFile(const QString& path, const QByteArray& text)
  {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text);
  }

  // Runs Python with ezdxf; answers its standard output, or fails the test.
  QString python(const QString& code) { return JxTest::CheckedPython(program, code).trimmed(); }

  // The versioned user data folder: the one that holds the profiles.
  QString userData() const
  {
    QDirIterator it(home() + QStringLiteral("/.config"), {QStringLiteral("profile_fixed.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? QFileInfo(QFileInfo(it.next()).path()).path() : QString();
  }

  // The group "files" of the current profile's file, as text.
  QString filesGroup()
  {
    QFile file(userData() + QStringLiteral("/Profiles/Default/profile.xml"));
    if (!file.open(QIODevice::ReadOnly))
      return QString();
    QDomDocument document;
    if (!document.setContent(&file))
      return QString();
    for (QDomElement g = document.documentElement().firstChildElement(QStringLiteral("group")); !g.isNull();
         g = g.nextSiblingElement(QStringLiteral("group"))) {
      if (g.attribute(QStringLiteral("name")) == QLatin1String("files")) {
        QString text;
        QTextStream stream(&text);
        g.save(stream, 1);
        return text;
      }
    }
    return QString();
  }

  JxTest::ProgramRun program;
};

TEST_F(ProfileRun, AFirstStartMakesTheDefaultFoldersAndASecondLeavesTheLocations)
{
  writeFile(program.filePath(QStringLiteral("exit.scr")), "_EXIT\n");
  JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString data = userData();
  ASSERT_FALSE(data.isEmpty());
  for (const char* folder : {"Support", "UI", "Fonts", "Print Styles", "RichLine Styles", "Linestyles", "Alias",
                             "Workspace", "Template", "Profiles"})
    EXPECT_TRUE(QFileInfo(data + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;
  EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/Alias/aliases.xml"))) << "seeded from the shipped folder";
  EXPECT_TRUE(QFileInfo(home() + QStringLiteral("/Documents/My Drawings")).isDir());
  const QString files = filesGroup();
  ASSERT_FALSE(files.isEmpty());
  // Every stored folder list names folders that exist, each once.
  QDomDocument document;
  ASSERT_TRUE(document.setContent(files));
  for (const char* key : {"support_paths", "fonts_paths", "menus_paths", "drawings_paths", "workspace_path"}) {
    QStringList entries;
    for (QDomElement s = document.documentElement().firstChildElement(); !s.isNull(); s = s.nextSiblingElement())
      if (s.attribute(QStringLiteral("name")) == QLatin1String(key))
        entries = s.attribute(QStringLiteral("value")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    ASSERT_FALSE(entries.isEmpty()) << key;
    EXPECT_EQ(entries.removeDuplicates(), 0) << key;
    for (const QString& entry : entries)
      EXPECT_TRUE(QFileInfo(entry).isDir()) << key << ": " << entry.toStdString();
  }

  r = run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(filesGroup(), files);
}

// An installation whose shipped files are links (as a packager links them
// to where it keeps them): the version file is read through its link, so
// the user's settings get their version's folder, filled from the linked
// default files, and no shipped file is refused as a link.
TEST_F(ProfileRun, ShippedFilesLinkedByTheInstallationAreRead)
{
  const QString build = QDir::cleanPath(QStringLiteral(TS_BIN_DIR "/.."));
  QFile shippedVersion(build + QStringLiteral("/Default Files/version.xml"));
  ASSERT_TRUE(shippedVersion.open(QIODevice::ReadOnly));
  const QRegularExpressionMatch version =
    QRegularExpression(QStringLiteral("name=\"version\" type=\"QString\" value=\"([^\"]+)\""))
      .match(QString::fromUtf8(shippedVersion.readAll()));
  ASSERT_TRUE(version.hasMatch());

  // The program itself in the installation's own bin folder (it finds its
  // files from where it lies), everything else there and beside it links.
  const QString inst = program.filePath(QStringLiteral("inst"));
  ASSERT_TRUE(QDir().mkpath(inst + QStringLiteral("/bin")));
  const QString binary = inst + QStringLiteral("/bin/tessarine");
  if (::link(QFile::encodeName(QStringLiteral(TS_BIN_DIR "/tessarine")).constData(),
             QFile::encodeName(binary).constData()) != 0)
    ASSERT_TRUE(QFile::copy(QStringLiteral(TS_BIN_DIR "/tessarine"), binary));
  for (const QFileInfo& entry : QDir(QStringLiteral(TS_BIN_DIR)).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
    if (entry.fileName() != QLatin1String("tessarine"))
      ASSERT_TRUE(QFile::link(entry.absoluteFilePath(), inst + QStringLiteral("/bin/") + entry.fileName()));
  int linked = 0;
  for (const char* folder : {"Default Files", "Fonts", "Resources"}) {
    const QString from = build + QLatin1Char('/') + QLatin1String(folder);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      const QString to = inst + QLatin1Char('/') + QLatin1String(folder) + file.mid(from.size());
      ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
      ASSERT_TRUE(QFile::link(file, to)) << to.toStdString();
      ++linked;
    }
  }
  ASSERT_GT(linked, 0);
  ASSERT_TRUE(QFileInfo(inst + QStringLiteral("/Default Files/version.xml")).isSymLink());

  writeFile(program.filePath(QStringLiteral("exit.scr")), "_EXIT\n");
  const JxTest::RunResult r = program.runProgram(binary, {QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_FALSE(r.err.contains(QStringLiteral("symbolic link"))) << r.describe();
  const QString data = userData();
  EXPECT_EQ(QFileInfo(data).fileName(), version.captured(1)) << r.describe();
  EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/Profiles/Default/profile.xml"))) << r.describe();
  EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/Alias/aliases.xml"))) << "seeded from the linked folder";
}

TEST_F(ProfileRun, AnAliasRunsItsCommandAndNewAliasFilesGetTheirCopies)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.modelspace().add_line((0, 5), (5, 5))\n"
                        "doc.saveas('plan.dxf')\n"));
  writeFile(program.filePath(QStringLiteral("run.scr")), "L\n0,0\n10,0\n\n_QSAVE\n_EXIT\n");
  JxTest::RunResult r = run({QStringLiteral("-b"), QStringLiteral("run.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.split(QLatin1Char('\n')).contains(QStringLiteral("LINE"))) << r.out.toStdString();
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "lines = ezdxf.readfile('plan.dxf').modelspace().query('LINE')\n"
                                  "print(len(lines), ' '.join('%g,%g-%g,%g' % (l.dxf.start.x, l.dxf.start.y,\n"
                                  "      l.dxf.end.x, l.dxf.end.y) for l in lines))\n")),
            QStringLiteral("2 0,5-5,5 0,0-10,0"));

  // The shipped alias file got its copies at the first start; alias files
  // added later get theirs at the next start. One that does not parse adds
  // nothing and stays as it is; its copies hold an empty document, and the
  // other files' aliases stand.
  const QString alias = userData() + QStringLiteral("/Alias/");
  EXPECT_TRUE(QFileInfo::exists(alias + QStringLiteral("aliases.bak")));
  EXPECT_TRUE(QFileInfo::exists(alias + QStringLiteral("aliases.original")));
  const QByteArray broken = "<aliases><record alias=\"QZ\" command=\"LINE\">";
  writeFile(alias + QStringLiteral("mine.xml"), "<aliases><record alias=\"QQ\" command=\"CIRCLE\"/></aliases>");
  writeFile(alias + QStringLiteral("broken.xml"), broken);
  writeFile(program.filePath(QStringLiteral("circle.scr")), "QQ\n20,20\n5\n_QSAVE\n_EXIT\n");
  r = run({QStringLiteral("-b"), QStringLiteral("circle.scr"), QStringLiteral("plan.dxf")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "c = ezdxf.readfile('plan.dxf').modelspace().query('CIRCLE')\n"
                                  "print(' '.join('%g,%g r%g' % (e.dxf.center.x, e.dxf.center.y, e.dxf.radius) for e in c))\n")),
            QStringLiteral("20,20 r5"));
  EXPECT_TRUE(QFileInfo::exists(alias + QStringLiteral("mine.bak")));
  EXPECT_TRUE(QFileInfo::exists(alias + QStringLiteral("mine.original")));
  QFile kept(alias + QStringLiteral("broken.xml"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the file that did not parse is gone";
  EXPECT_EQ(kept.readAll(), broken);
  EXPECT_FALSE(QFileInfo::exists(alias + QStringLiteral("broken.xml.corrupt")));
  for (const char* name : {"broken.bak", "broken.original"}) {
    QFile copy(alias + QLatin1String(name));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << name;
    EXPECT_FALSE(copy.readAll().contains("record")) << name;
  }
}

// A profile the command line names that does not exist: the run says so,
// names the profile it uses instead, and runs on it; a profile that exists
// is used without a word.
TEST_F(ProfileRun, AnUnknownProfileOnTheCommandLineIsNamedWithTheOneUsed)
{
  writeFile(program.filePath(QStringLiteral("exit.scr")), "_EXIT\n");
  JxTest::RunResult r = run({QStringLiteral("-p"), QStringLiteral("NoSuchProfile"), QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("The profile \"NoSuchProfile\" was not found; the profile \"Default\" is used.")))
    << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(userData() + QStringLiteral("/Profiles/NoSuchProfile"))) << "no profile is made of it";

  r = run({QStringLiteral("-p"), QStringLiteral("Default"), QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains(QStringLiteral("was not found"))) << r.err.toStdString();
}

} // namespace
