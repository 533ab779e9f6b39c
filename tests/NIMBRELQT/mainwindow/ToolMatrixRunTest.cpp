// The Tool Matrix in the real program: toolbars the profile puts into it
// (in the form of earlier runs, by uid alone) come back at their places and
// are kept under their group's id and uid, a hand-edited index that no
// toolbar could reach is taken as the end, and the start and exit stay
// quick and small.
#include "JxProgramRun.h"
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// The id of the group of the program's own toolbars.
const QString kGroupId = QStringLiteral("{e2c1a5ec-c4de-4225-bbbb-4033e63004a0}");

class ToolMatrixRun : public ::testing::Test {
protected:
  QString find(const QString& name, const QString& ending) const
  {
    QDirIterator it(program.home() + QStringLiteral("/.config"), {name}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path.endsWith(ending))
        return path;
    }
    return QString();
  }
  static QString read(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  static void write(const QString& path, const QString& text)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
  }
  // The setting of a toolbar's group below the Tool Matrix's, as written:
  // the toolbar's group id, an underscore and its uid.
  static QString matrixValue(const QString& profile, const QString& uid, const QString& key)
  {
    const QRegularExpression group(
      QStringLiteral("<group name=\"%1\">(.*?)</group>").arg(QRegularExpression::escape(kGroupId + QLatin1Char('_') + uid)),
                                   QRegularExpression::CaseInsensitiveOption |
                                     QRegularExpression::DotMatchesEverythingOption);
    const QString body = group.match(profile).captured(1);
    const QRegularExpression setting(QStringLiteral("<setting name=\"%1\" type=\"int\" value=\"(-?\\d+)\"/>").arg(key));
    return setting.match(body).captured(1);
  }

  JxTest::ProgramRun program;
};

TEST_F(ToolMatrixRun, TheProfilesToolbarsComeBackAtTheirPlaces)
{
  QFile sample(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  program.writeFile(QStringLiteral("plan.dxf"), sample.readAll());
  program.writeFile(QStringLiteral("exit.scr"), QStringLiteral("_EXIT\n"));
  const QStringList args{QStringLiteral("-b"), QStringLiteral("exit.scr"), QStringLiteral("plan.dxf")};
  JxTest::RunResult first = program.run(args, 60000);
  ASSERT_TRUE(first.ended()) << first.describe();

  // The user put the draw toolbar first and the standard toolbar at an
  // index edited by hand, and shows the Tool Matrix in the workspace. The
  // draw toolbar is kept in the form of earlier runs, by its uid alone,
  // which no other toolbar bears; the standard toolbar under its group's id
  // and uid. The uid "TTB_1" alone is also the first toolbar of the group
  // of macros made at run time: it is told to no toolbar.
  const QString profilePath = find(QStringLiteral("profile.xml"), QStringLiteral("/Profiles/Default/profile.xml"));
  const QString workspacePath = find(QStringLiteral("Drafting.xml"), QStringLiteral("/Workspace/Drafting.xml"));
  ASSERT_FALSE(profilePath.isEmpty());
  ASSERT_FALSE(workspacePath.isEmpty());
  QString profile = read(profilePath);
  const QString anchor = QStringLiteral("<group name=\"preferences_matrixtoolbar\">");
  ASSERT_TRUE(profile.contains(anchor));
  profile.replace(anchor, anchor + QStringLiteral(
    "<group name=\"toolbars\">"
    "<group name=\"TTB_8\"><setting name=\"index\" type=\"int\" value=\"0\"/>"
    "<setting name=\"expanded\" type=\"int\" value=\"1\"/><setting name=\"visible\" type=\"int\" value=\"1\"/></group>"
    "<group name=\"%1_TTB_1\"><setting name=\"index\" type=\"int\" value=\"1000000000\"/>"
    "<setting name=\"expanded\" type=\"int\" value=\"1\"/><setting name=\"visible\" type=\"int\" value=\"1\"/></group>"
    "<group name=\"TTB_1\"><setting name=\"index\" type=\"int\" value=\"0\"/>"
    "<setting name=\"expanded\" type=\"int\" value=\"1\"/><setting name=\"visible\" type=\"int\" value=\"1\"/></group>"
    "</group>").arg(kGroupId));
  // No kept window arrangement: the workspace says what is shown.
  profile.remove(QRegularExpression(QStringLiteral("<setting name=\"layout\" type=\"QByteArray\" value=\"[^\"]*\"/>")));
  write(profilePath, profile);
  QString workspace = read(workspacePath);
  const QString hidden = QStringLiteral("object_name=\"MatrixToolbarWindow\" name=\"Tool Matrix\" orientation=\"1\" "
                                        "dockable=\"1\" visible=\"0\"");
  ASSERT_TRUE(workspace.contains(hidden)) << workspace.toStdString();
  workspace.replace(hidden, QString(hidden).replace(QStringLiteral("visible=\"0\""), QStringLiteral("visible=\"1\"")));
  write(workspacePath, workspace);

  JxTest::RunResult second = program.run(args, 120000);
  ASSERT_TRUE(second.ended()) << "start and exit did not end\n" << second.describe();
#ifndef TS_SANITIZED_BUILD
  // (The sanitizers' shadow memory and quarantine are no measure of the
  // program's own.)
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, 150 * 1024) << "kilobytes at the peak of either run";
#endif

  profile = read(profilePath);
  EXPECT_EQ(matrixValue(profile, QStringLiteral("TTB_8"), QStringLiteral("index")), QStringLiteral("0"));
  EXPECT_EQ(matrixValue(profile, QStringLiteral("TTB_1"), QStringLiteral("index")), QStringLiteral("1"));
  EXPECT_EQ(matrixValue(profile, QStringLiteral("TTB_1"), QStringLiteral("visible")), QStringLiteral("1"));
  EXPECT_FALSE(profile.contains(QLatin1String("<group name=\"ttb_1\">"), Qt::CaseInsensitive))
    << "the form by uid alone is gone";
  EXPECT_FALSE(profile.contains(QLatin1String("<group name=\"ttb_8\">"), Qt::CaseInsensitive));
  // No other toolbar was put into the palette: two groups below "toolbars".
  const QString toolbars = QRegularExpression(QStringLiteral("<group name=\"toolbars\">(.*?)</group>\\s*</group>"),
                                              QRegularExpression::DotMatchesEverythingOption)
                             .match(profile)
                             .captured(1);
  EXPECT_EQ(toolbars.count(QStringLiteral("<group name=")), 2) << toolbars.toStdString();
  EXPECT_TRUE(read(workspacePath).contains(QStringLiteral("name=\"Tool Matrix\" orientation=\"1\" dockable=\"1\" visible=\"1\"")))
    << "the palette was shown";
}

} // namespace
