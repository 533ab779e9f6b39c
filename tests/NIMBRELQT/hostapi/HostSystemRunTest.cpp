// Unit conversion from the shipped units file, environment values, the
// configuration values and the character classes, typed as LISP into the
// real program run headless on a drawing written by another program.
#include "JxCheckedRun.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

class HostSystemRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  JxTest::RunResult run(const QString& script)
  {
    JxTest::CheckedPython(program, QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\n"
                                                  "doc.modelspace().add_line((0, 0), (1, 1))\ndoc.saveas('plan.dxf')\n"));
    QFile f(program.filePath(QStringLiteral("run.scr")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    return program.startApplication({QStringLiteral("-b"), QStringLiteral("run.scr"), QStringLiteral("plan.dxf")})
      .finish(60000);
  }

  // The value printed after the line echoed, blank lines left out.
  static QString after(const QString& out, const QString& line)
  {
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l;
    const int i = kept.indexOf(line);
    return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  JxTest::ProgramRun program;
};

TEST_F(HostSystemRun, UnitsEnvironmentConfigurationAndCharacterClassesAnswerFromLisp)
{
  struct Case {
    const char *line, *shown;
  } cases[] = {
    {"(cvunit 1 \"inch\" \"cm\")", "2.54"},
    {"(cvunit 100 \"celsius\" \"fahrenheit\")", "212.0"},
    {"(cvunit 212 \"Fahrenheit\" \"CELSIUS\")", "100.0"},
    {"(cvunit 1 \"inch\" \"celsius\")", "nil"},
    {"(cvunit 1 \"foot\" \"mm\")", "304.8"},
    {"(cvunit 3 \"nosuchunit\" \"NOSUCHUNIT\")", "3.0"},
    {"(setenv \"W3VAR\" \"x1\")", "\"x1\""},
    {"(getenv \"W3VAR\")", "\"x1\""},
    {"(setenv \"W3VAR\" \"\")", "\"\""},
    {"(getenv  \"W3VAR\")", "nil"},
    {"(= (getenv \"cadsup\") (getenv \"CADSUP\") (getenv \"JCADSUP\") (getenv \"caddlg\"))", "T"},
    {"(setcfg \"AppData/W3/x\" \"v\")", "T"},
    {"(getcfg \"AppData/W3/x\")", "nil"},
    {"(setcfg \"W3/x\" \"v\")", "nil"},
    {"(toupper 97)", "65"},
    {"(isdigit 300)", "0"},
    {"(isdigit 55)", "1"},
    {"(isalpha 233)", "1"},
  };
  QString script;
  for (const Case& c : cases)
    script += QString::fromUtf8(c.line) + QLatin1Char('\n');
  script += QStringLiteral("(getenv \"CADSUP\")\n_EXIT\n");
  const JxTest::RunResult r = run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  for (const Case& c : cases)
    EXPECT_EQ(after(r.out, QString::fromUtf8(c.line)).toStdString(), c.shown) << c.line << "\n" << r.out.toStdString();
  // The support folders: a list whose elements and end hold no trailing
  // separator.
  const QString support = after(r.out, QStringLiteral("(getenv \"CADSUP\")"));
  ASSERT_TRUE(support.startsWith(QLatin1Char('"')) && support.size() > 2) << support.toStdString();
  EXPECT_FALSE(support.endsWith(QStringLiteral(";\"")) || support.endsWith(QStringLiteral("/\""))) << support.toStdString();
  EXPECT_FALSE(support.contains(QStringLiteral("/;"))) << support.toStdString();
}

} // namespace
