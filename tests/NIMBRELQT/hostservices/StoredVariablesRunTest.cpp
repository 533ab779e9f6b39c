// The stored application variables of a profile edited by hand between two
// headless runs: damaged numbers are refused with a line naming the
// variable and the stored text, the rest of the profile loads, and a first
// run's marker chooses the template by the locale and is gone afterwards.
#include "JxProgramRun.h"
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Setting {
  const char* group;
  const char* name;
  const char* type;  // null: the key is taken out of the profile
  const char* value;
};

class StoredVariablesRun : public ::testing::Test {
protected:
  // A run of its own; a first start makes the profile, which is then
  // edited as given.
  JxTest::ProgramRun& prepare(const std::vector<Setting>& settings)
  {
    runs.push_back(std::make_unique<JxTest::ProgramRun>());
    JxTest::ProgramRun& run = *runs.back();
    EXPECT_TRUE(run.valid());
    const JxTest::RunResult first = run.runScript(QString(), QStringLiteral("_EXIT\n"));
    EXPECT_TRUE(first.ended()) << first.describe();
    const QString file = profileFile(run);
    EXPECT_FALSE(file.isEmpty()) << "no profile after a first start";
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    for (const Setting& s : settings) {
      const QString group = QLatin1String(s.group), name = QLatin1String(s.name);
      text.remove(QRegularExpression(QStringLiteral("\\s*<setting name=\"%1\"[^>]*/>").arg(name)));
      if (!s.type)
        continue;  // the key is taken out
      const QString line = QStringLiteral("\n  <setting name=\"%1\" type=\"%2\" value=\"%3\"/>")
                             .arg(name, QLatin1String(s.type), QLatin1String(s.value));
      const QString open = QStringLiteral("<group name=\"%1\">").arg(group);
      const int at = text.indexOf(open);
      if (at >= 0)
        text.insert(at + open.size(), line);
      else
        text.insert(text.lastIndexOf(QStringLiteral("</")), open + line + QStringLiteral("\n</group>\n"));
    }
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    return run;
  }

  static QString profileFile(const JxTest::ProgramRun& run)
  {
    QDirIterator it(run.home() + QStringLiteral("/.config"), {QStringLiteral("profile.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (QFileInfo(path).path().endsWith(QLatin1String("/Default")))
        return path;
    }
    return QString();
  }

  static QString profileText(const JxTest::ProgramRun& run)
  {
    QFile f(profileFile(run));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  static void useLocale(JxTest::ProgramRun& run, const char* lang)
  {
    for (const char* name : {"LC_ALL", "LC_MEASUREMENT", "LC_MESSAGES", "LANGUAGE"})
      run.env().remove(QLatin1String(name));
    run.env().insert(QStringLiteral("LANG"), QLatin1String(lang));
  }

  std::vector<std::unique_ptr<JxTest::ProgramRun>> runs;
};

QString shown(const QString& out, const char* name)
{
  const QRegularExpression re(QStringLiteral("^%1=([^\"\\n]*)").arg(QLatin1String(name)), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = re.match(out);
  return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("(not printed)");
}

QString showAll(const std::vector<const char*>& names)
{
  QString script;
  for (const char* n : names)
    script += QStringLiteral("(princ (strcat \"\\n%1=\" (vl-princ-to-string (getvar \"%1\"))))\n").arg(QLatin1String(n));
  return script;
}

// The lines of the output that name both texts.
int linesNaming(const QString& out, const QString& a, const QString& b)
{
  int n = 0;
  for (const QString& line : out.split(QLatin1Char('\n')))
    if (line.contains(a) && line.contains(b))
      ++n;
  return n;
}

} // namespace

TEST_F(StoredVariablesRun, HandEditedValuesAreRefusedByNameOrReadAsTheirType)
{
  struct Case {
    const char* variable;
    const char* key;
    const char* type;
    const char* stored;
    const char* read;
    bool refused;
  };
  const Case cases[] = {
    // Kit host variables: the text converted (a number wraps into the type,
    // other text gives 0), then the setter decides.
    {"OSMODE", "osmode", "short", "65539", "3", false},
    {"R12SaveAccuracy", "r12saveaccuracy", "QString", "40000", "-25536", false},
    {"GRIPOBJLIMIT", "gripobjlimit", "QString", "-32769", "32767", false},
    {"AcisProxyMode", "acisproxymode", "QString", "256", "0", false},
    {"FIELDDISPLAY", "fielddisplay", "QString", "abc", "0", false},
    {"HPASSOC", "hpassoc", "QString", "0x10", "0", false},
    {"PICKBOX", "pickbox", "short", "99", "3", true},
    {"ATTREQ", "attreq", "QString", "yes", "0", false},
    // The application's own: the store's value converted to the type (a
    // real rounds, text that is no number reads 0), then its test decides.
    {"CURSORMODE", "cursormode", "double", "1.6", "2", false},
    {"DYNMODE", "dynmode", "double", "-2.6", "-3", false},
    {"RTDISPLAY", "rtdisplay", "QString", "yes", "1", false},
    {"SAVETIME", "savetime", "QString", "12abc", "0", false},
    {"APERTURE", "aperture", "short", "99", "10", true},
    {"GRIPSIZE", "gripsize", "short", "9", "9", false},
    {"ZOOMFACTOR", "zoomfactor", "short", "45", "45", false},
  };
  std::vector<Setting> settings;
  std::vector<const char*> names;
  for (const Case& c : cases) {
    settings.push_back({"variables", c.key, c.type, c.stored});
    names.push_back(c.variable);
  }
  JxTest::ProgramRun& run = prepare(settings);
  const JxTest::RunResult r = run.runScript(QString(), showAll(names) + QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  for (const Case& c : cases) {
    EXPECT_EQ(shown(r.out, c.variable).toStdString(), c.read) << c.variable << "\n" << r.describe();
    EXPECT_EQ(linesNaming(r.out + r.err, QLatin1String(c.variable), QStringLiteral("\"%1\"").arg(QLatin1String(c.stored))),
              c.refused ? 1 : 0)
      << c.variable << "\n" << r.describe();
  }

  // "On" reads as true.
  JxTest::ProgramRun& on = prepare({{"variables", "attreq", "QString", "On"}});
  const JxTest::RunResult o = on.runScript(QString(), showAll({"ATTREQ"}) + QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(o.ended()) << o.describe();
  EXPECT_EQ(shown(o.out, "ATTREQ").toStdString(), "1") << o.describe();
}

TEST_F(StoredVariablesRun, AFirstRunChoosesTheTemplateByTheLocaleOnce)
{
  struct Case {
    const char* lang;
    const char* metricTemplate;  // none when null
    const char* chosen;
  };
  // The settings file with the marker comes from outside the application:
  // without the template keys, or with them.
  const Case cases[] = {
    {"en_US.UTF-8", nullptr, "standard.dwt"},
    {"de_DE.UTF-8", nullptr, "standardiso.dwt"},
    {"de", "my.dwt", "my.dwt"},
    // A key there with empty text names no template.
    {"de_DE.UTF-8", "", ""},
  };
  for (const Case& c : cases) {
    std::vector<Setting> settings{{"variables", "firstrun", "int", "1"},
                                  {"preferences_opensave", "metrictemplate", nullptr, nullptr},
                                  {"preferences_opensave", "imperialtemplate", nullptr, nullptr}};
    if (c.metricTemplate)
      settings.push_back({"preferences_opensave", "metrictemplate", "QString", c.metricTemplate});
    JxTest::ProgramRun& run = prepare(settings);
    useLocale(run, c.lang);
    ASSERT_TRUE(profileText(run).contains(QStringLiteral("\"firstrun\"")));
    const JxTest::RunResult r = run.runScript(QString(), showAll({"JCTEMPLATE"}) + QStringLiteral("_EXIT\n"));
    ASSERT_TRUE(r.ended()) << r.describe();
    EXPECT_EQ(shown(r.out, "JCTEMPLATE").toStdString(), c.chosen) << c.lang << "\n" << r.describe();
    EXPECT_FALSE(profileText(run).contains(QStringLiteral("\"firstrun\""))) << c.lang << ": the marker stays";
  }
}

// A profile whose root element was renamed by hand is read all the same:
// its values stand, and nothing is kept aside.
TEST_F(StoredVariablesRun, AProfileWhoseRootIsRenamedIsReadAllTheSame)
{
  JxTest::ProgramRun& run = prepare({{"variables", "zoomfactor", "short", "45"}});
  const QString file = profileFile(run);
  QString text = profileText(run);
  ASSERT_TRUE(text.contains(QStringLiteral("<settings>")) && text.contains(QStringLiteral("</settings>")));
  text.replace(QStringLiteral("<settings>"), QStringLiteral("<other>"));
  text.replace(QStringLiteral("</settings>"), QStringLiteral("</other>"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }
  const JxTest::RunResult r = run.runScript(QString(), showAll({"ZOOMFACTOR"}) + QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(shown(r.out, "ZOOMFACTOR").toStdString(), "45") << r.describe();
  EXPECT_FALSE(r.err.contains(QStringLiteral("could not be read"))) << r.describe();
  EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".corrupt")));
  EXPECT_TRUE(profileText(run).contains(QRegularExpression(QStringLiteral("name=\"zoomfactor\" type=\"[^\"]+\" value=\"45\""))))
    << profileText(run).toStdString();
}
