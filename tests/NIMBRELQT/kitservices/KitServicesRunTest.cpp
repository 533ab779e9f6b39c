// The kit's system services in the real program, asked by an add-in as the
// kit asks them: the text of a code beyond the table names the code as the
// unsigned number it is, and a module once unloaded is never answered from
// the module table again, whatever name it reported and under however many
// names it was loaded.
#include "JxProgramRun.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString loadAddIn()
{
  return QStringLiteral("(xload \"%1\")\n").arg(QStringLiteral(TS_BIN_DIR "/JxKitServicesTestApp.so"));
}

// A line "\n<label>=<value>" printed by the script.
QString show(const QString& label, const QString& expression)
{
  return QStringLiteral("(princ (strcat \"\\n%1=\" %2))\n").arg(label, expression);
}

QString shown(const QString& out, const QString& label)
{
  const QRegularExpression re(QStringLiteral("^%1=([^\"\\n]*)").arg(QRegularExpression::escape(label)),
                              QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = re.match(out);
  return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("(not printed)");
}

const char* const kExit = "(princ)\n_EXIT\n";

} // namespace

TEST(KitServicesRun, ACodeBeyondTheTableNamesItselfAsItsUnsignedNumber)
{
  const struct {
    const char* code;
    const char* text;
  } cases[] = {
    {"839", "Unknown message (code: 839)"},
    {"100000", "Unknown message (code: 100000)"},
    {"2147483647", "Unknown message (code: 2147483647)"},
    {"2147483648", "Unknown message (code: 2147483648)"},
    {"4294967295", "Unknown message (code: 4294967295)"},
  };
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  QString script = loadAddIn();
  int i = 0;
  for (const auto& c : cases)
    script += show(QStringLiteral("F%1").arg(i++), QStringLiteral("(kitformat \"%1\")").arg(QLatin1String(c.code)));
  const JxTest::RunResult r = run.runScript(QString(), script + QLatin1String(kExit), 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  i = 0;
  for (const auto& c : cases)
    EXPECT_EQ(shown(r.out, QStringLiteral("F%1").arg(i++)), QLatin1String(c.text)) << c.code << "\n" << r.describe();
}

// Loaded, unloaded through the services and loaded again: the second load
// goes to the kit's loader (the module is made a second time) and answers
// the new module. A module whose reported name is neither the name it was
// loaded by nor a path ending in it leaves its entry behind, which is never
// answered; a module loaded under two names (one object for both) is gone
// under both.
TEST(KitServicesRun, AnUnloadedModuleIsLoadedAgainByTheKitNeverAnsweredFromTheTable)
{
  const QString path = QStringLiteral(TS_BIN_DIR "/JxKitTestModule.tx");
  const struct {
    const char* what;
    const char* reported;  // JX_TEST_MODULE_NAME, or null
    bool single;           // one object for every load while it lives
    QString first, again;  // loaded by these names; the first is unloaded
    QString expected;      // first load, second name, load after the unload
  } cases[] = {
    {"a name of its own", "zzz-other", false, QStringLiteral("JxKitTestModule"), QString(),
     QStringLiteral("zzz-other#1|-|zzz-other#2")},
    {"a path ending in the name", "/elsewhere/%", false, QStringLiteral("JxKitTestModule"), QString(),
     QStringLiteral("/elsewhere/JxKitTestModule#1|-|/elsewhere/JxKitTestModule#2")},
    {"loaded under two names", nullptr, true, QStringLiteral("JxKitTestModule"), path,
     QStringLiteral("JxKitTestModule#1|JxKitTestModule#1|") + path + QStringLiteral("#2")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JxTest::ProgramRun run;
    ASSERT_TRUE(run.valid());
    if (c.reported)
      run.env().insert(QStringLiteral("JX_TEST_MODULE_NAME"), QLatin1String(c.reported));
    if (c.single)
      run.env().insert(QStringLiteral("JX_TEST_MODULE_SINGLE"), QStringLiteral("1"));
    const QString again = c.again.isEmpty() ? c.first : c.again;
    QString script = loadAddIn();
    script += show(QStringLiteral("L1"), QStringLiteral("(kitload \"%1\")").arg(c.first));
    script += c.again.isEmpty() ? show(QStringLiteral("L2"), QStringLiteral("\"-\""))
                                : show(QStringLiteral("L2"), QStringLiteral("(kitload \"%1\")").arg(c.again));
    script += QStringLiteral("(kitunload \"%1\")\n").arg(c.first);
    script += show(QStringLiteral("L3"), QStringLiteral("(kitload \"%1\")").arg(again));
    const JxTest::RunResult r = run.runScript(QString(), script + QLatin1String(kExit), 60000);
    ASSERT_TRUE(r.ended()) << r.describe();
    const QString got = shown(r.out, QStringLiteral("L1")) + QLatin1Char('|') + shown(r.out, QStringLiteral("L2")) +
                        QLatin1Char('|') + shown(r.out, QStringLiteral("L3"));
    EXPECT_EQ(got.toStdString(), c.expected.toStdString()) << r.describe();
  }
}
