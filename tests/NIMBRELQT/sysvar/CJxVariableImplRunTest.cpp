// The application variables as a script sees them in the real program, run
// headless with a private home: values that come from the running program,
// and values refused with the message that names the variable, with the
// settings saved at the end showing that nothing changed.
#include "JxProgramRun.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

class VariableRun : public ::testing::Test {
protected:
  // Starts the program on a script of its own, with a home and a folder of
  // its own.
  JxTest::RunningProgram start(const QString& name, const QString& script)
  {
    std::unique_ptr<JxTest::ProgramRun>& run = runs[name];
    run = std::make_unique<JxTest::ProgramRun>();
    run->writeFile(QStringLiteral("run.scr"), script);
    JxTest::RunningProgram p = run->startApplication({QStringLiteral("-b"), QStringLiteral("run.scr")});
    EXPECT_TRUE(p.started()) << p.describe();
    return p;
  }

  // The setting of the saved profile of a run's home ("" when absent).
  QString savedSetting(const QString& name, const QString& key) const
  {
    // The one user profile of a first start, somewhere below the
    // configuration folder: .../Profiles/<name>/profile.xml.
    QStringList found;
    std::vector<QString> stack{runs.at(name)->home() + QStringLiteral("/.config")};
    while (!stack.empty()) {
      const QString at = stack.back();
      stack.pop_back();
      for (const QFileInfo& info : QDir(at).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot))
        if (info.isDir())
          stack.push_back(info.filePath());
        else if (info.fileName() == QLatin1String("profile.xml"))
          found << info.filePath();
    }
    if (found.size() != 1)
      return QStringLiteral("<%1 profile files>").arg(found.size());
    QFile f(found.front());
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpression setting(QStringLiteral("<setting name=\"%1\" type=\"[^\"]*\" value=\"([^\"]*)\"/>")
                                       .arg(QRegularExpression::escape(key)));
    const QRegularExpressionMatch m = setting.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
  }

  std::map<QString, std::unique_ptr<JxTest::ProgramRun>> runs;
};

// The value a script's line reading a variable shows: the text after "=" on
// the line that names the variable, without a "(read only)" remark.
QString shownValue(const QString& out, const QString& name)
{
  const QRegularExpression line(QStringLiteral("^%1\\s*=\\s*(.*?)(\\s+\\(read only\\))?\\s*$").arg(name),
                                QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = line.match(out);
  return m.hasMatch() ? m.captured(1) : QStringLiteral("<not shown>");
}

} // namespace

TEST_F(VariableRun, ValuesComeFromTheRunningProgram)
{
  // WSCURRENT can be set: its prompt shows the value, and Enter keeps it.
  const JxTest::RunResult r = start(QStringLiteral("read"),
                                    QStringLiteral("CPROFILE\nCLISTATE\nACADPREFIX\nROAMABLEROOTPREFIX\nWSCURRENT\n\n_EXIT\n"))
                                .finish(60000);
  ASSERT_FALSE(r.timedOut) << r.describe();
  const QString out = r.out;
  ASSERT_EQ(r.exitCode, 0) << r.describe();

  // The profile of a first start, named as its folder is.
  EXPECT_EQ(shownValue(out, QStringLiteral("CPROFILE")), QStringLiteral("Default")) << out.toStdString();
  EXPECT_EQ(shownValue(out, QStringLiteral("CLISTATE")), QStringLiteral("1")) << "the command window shows";

  const QString prefix = shownValue(out, QStringLiteral("ACADPREFIX"));
  ASSERT_FALSE(prefix.isEmpty());
  ASSERT_NE(prefix, QStringLiteral("<not shown>")) << out.toStdString();
  EXPECT_FALSE(prefix.endsWith(QLatin1Char(';'))) << prefix.toStdString();
  for (const QString& folder : prefix.split(QLatin1Char(';')))
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString() << " in " << prefix.toStdString();
  EXPECT_TRUE(prefix.contains(QStringLiteral("/Support/"))) << "the user's support folder: " << prefix.toStdString();

  const QString root = shownValue(out, QStringLiteral("ROAMABLEROOTPREFIX"));
  EXPECT_TRUE(root.endsWith(QLatin1Char('/')) && !root.endsWith(QStringLiteral("//"))) << root.toStdString();
  EXPECT_TRUE(QFileInfo(root).isDir()) << root.toStdString();
  EXPECT_TRUE(prefix.startsWith(root)) << "the support folder lies in the settings root";

  const int asked = out.indexOf(QRegularExpression(QStringLiteral("^WSCURRENT$"), QRegularExpression::MultilineOption));
  ASSERT_GE(asked, 0) << out.toStdString();
  EXPECT_TRUE(out.mid(asked).contains(QStringLiteral("Drafting"))) << "the shipped workspace in use: " << out.toStdString();
}

// A folder that the support and driver lists both give is in ACADPREFIX
// twice: a profile edited between two runs makes the first support folder
// the driver folder.
TEST_F(VariableRun, AcadPrefixListsAFolderAsOftenAsThePathsGiveIt)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const JxTest::RunResult first = run.runScript(QString(), QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(first.ended()) << first.describe();
  QDirIterator it(run.home() + QStringLiteral("/.config"), {QStringLiteral("profile.xml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  ASSERT_TRUE(it.hasNext()) << "no profile after a first start";
  QFile file(it.next());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  const QRegularExpression support(QStringLiteral("name=\"support_paths\" type=\"QString\" value=\"([^\";]*)"));
  const QString folder = support.match(text).captured(1);
  ASSERT_TRUE(QFileInfo(folder).isDir()) << text.toStdString();
  const QRegularExpression drivers(QStringLiteral("(name=\"drivers_path\" type=\"QString\" value=\")[^\"]*\""));
  ASSERT_TRUE(drivers.match(text).hasMatch()) << text.toStdString();
  text.replace(drivers, QStringLiteral("\\1%1\"").arg(folder));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
  file.close();

  const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("ACADPREFIX\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString prefix = shownValue(r.out, QStringLiteral("ACADPREFIX"));
  const QStringList folders = prefix.split(QLatin1Char(';'));
  EXPECT_EQ(folders.front().toStdString(), folder.toStdString()) << prefix.toStdString();
  EXPECT_EQ(folders.back().toStdString(), folder.toStdString()) << prefix.toStdString();
  EXPECT_EQ(folders.count(folder), 2) << prefix.toStdString();
}

// Each refusal runs on its own (whatever a script goes on with after a
// refused value does not matter here); the quit request then ends the run,
// which saves the profile.
TEST_F(VariableRun, InvalidValuesAreRefusedByNameAndChangeNothing)
{
  struct Case {
    const char* name;
    const char* script;
    std::vector<const char*> messages;
    std::vector<std::pair<const char*, const char*>> saved;  // setting, value
  };
  const Case cases[] = {
    {"texted", "DTEXTED\n1\nTEXTED\n7\n", {"Invalid value for system variable TEXTED"},
     {{"dtexted", "1"}}},
    {"selectbox", "PICKBOX\n7\nSELECTBOX\n51\n", {"Invalid value for system variable PICKBOX"},
     {{"pickbox", "7"}}},
    {"language", "LANGUAGE\n3\nLANGUAGE\n21\n",
     {"Specified language: 21 is not supported.", "Invalid value for system variable LANGUAGE"},
     {{"language", "3"}}},
  };
  std::vector<JxTest::RunningProgram> started;
  for (const Case& c : cases)
    started.push_back(start(QString::fromLatin1(c.name), QString::fromLatin1(c.script)));

  for (size_t i = 0; i < started.size(); ++i) {
    const Case& c = cases[i];
    JxTest::RunningProgram& p = started[i];
    QString out;
    auto shown = [&] {
      for (const char* m : c.messages)
        if (!out.contains(QString::fromLatin1(m)))
          return false;
      return true;
    };
    p.waitUntil(
      [&] {
        out = p.out();
        return shown();
      },
      30000);
    const JxTest::RunResult r = p.stop(20000);
    const bool ended = !r.timedOut;
    out = r.out;
    EXPECT_TRUE(shown()) << c.name << ":\n" << out.toStdString();
    EXPECT_TRUE(ended) << c.name << ": the quit request did not end the run";
    for (const auto& s : c.saved)
      EXPECT_EQ(savedSetting(QString::fromLatin1(c.name), QString::fromLatin1(s.first)).toStdString(),
                std::string(s.second))
        << c.name << ": " << s.first << "\n" << out.toStdString();
  }
}

// Setting by name from LISP: a drawing's variable and an application-wide one
// take what they accept and keep their value on a refusal; the read-only
// ones, whether the application's own, taken over from the kit or the
// kit's MENUNAME, refuse.
TEST(VariableByNameRun, LispSetsWhatEachVariableAcceptsAndRefusesTheReadOnlyOnes)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString script = QStringLiteral(
    "(setvar \"CIRCLERAD\" 2.5)\n"
    "(strcat \"R1 \" (rtos (getvar \"CIRCLERAD\") 2 2))\n"
    "(setvar \"CIRCLERAD\" -1.0)\n"
    "(strcat \"R2 \" (rtos (getvar \"CIRCLERAD\") 2 2))\n"
    "(setvar \"MENUECHO\" 3)\n"
    "(strcat \"R3 \" (itoa (getvar \"MENUECHO\")))\n"
    "(setvar \"MENUECHO\" 70000)\n"
    "(strcat \"R5 \" (itoa (getvar \"MENUECHO\")))\n"
    "(setvar \"PLATFORM\" \"x\")\n"
    "(setvar \"SCREENSIZE\" '(1.0 2.0))\n"
    "(setvar \"DWGNAME\" \"x\")\n"
    "(setvar \"MENUNAME\" \"x\")\n"
    "(strcat \"R4 \" (getvar \"PLATFORM\"))\n"
    "_EXIT\n");
  const JxTest::RunResult r = run.runScript(QString(), script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("R1 2.50"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("; error: variable setting rejected: \"CIRCLERAD\" -1.0"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("R2 2.50"))) << "a refused value leaves the former one: " << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("R3 3"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("; error: variable setting rejected: \"MENUECHO\" 70000"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("R5 3"))) << "a number beyond a short is refused, not wrapped: " << r.describe();
  for (const char* name : {"PLATFORM", "SCREENSIZE", "DWGNAME", "MENUNAME"})
    EXPECT_TRUE(r.out.contains(QStringLiteral("%1 is read only.").arg(QLatin1String(name)))) << name << ": " << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("\"R4 Linux\""))) << r.describe();
}
