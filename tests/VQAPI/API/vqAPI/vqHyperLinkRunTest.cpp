// E-mail hyperlinks through the APITEST probe in a real headless run: the
// address and the subject are stored as given (also in the saved drawing,
// read back by ezdxf), and a link reads as an e-mail address only when what
// follows "mailto:" splits at its question marks into exactly two parts.
#include "VqApiProbeRun.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(HyperLinkRun, EmailLinksAreStoredAsGivenAndSplitAtEveryQuestionMark)
{
  struct Case {
    const char* set;     // the call that writes the link
    const char* stored;  // the address as kept, and as the drawing holds it
    const char* read;    // GetAsEmailAddress's answer: address, subject, Result
  } const cases[] = {
    {"SetEmailAddress \"abc\" \"Hi\"", "mailto:abc?subject=Hi", "\"abc\" \"Hi\" 1"},
    // No percent-encoding on the way in or out.
    {"SetEmailAddress \"a b\" \"Why Because\"", "mailto:a b?subject=Why Because", "\"a b\" \"Why Because\" 1"},
    {"SetFileOrWebPage \"mailto:a%20b?subject=H%3Fi\" \"\"", "mailto:a%20b?subject=H%3Fi", "\"a%20b\" \"H%3Fi\" 1"},
    // A question mark in the subject makes three parts: no e-mail address.
    {"SetEmailAddress \"abc\" \"H?i\"", "mailto:abc?subject=H?i", "\"\" \"\" 0"},
    {"SetFileOrWebPage \"mailto:abc?subject=Hi?x\" \"\"", "mailto:abc?subject=Hi?x", "\"\" \"\" 0"},
    // The first eight characters of the second part are skipped, not read.
    {"SetFileOrWebPage \"mailto:abc?body=xyzabcHi\" \"\"", "mailto:abc?body=xyzabcHi", "\"abc\" \"abcHi\" 1"},
    // Fields after "&" stay in the subject.
    {"SetFileOrWebPage \"mailto:abc?subject=Hi&x=1\" \"\"", "mailto:abc?subject=Hi&x=1", "\"abc\" \"Hi&x=1\" 1"},
  };
  JxTest::ProgramRun run;
  VqApiProbe::Install(run);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n"
                                 "$2 = $1.GetModel null\n"
                                 "$3 = $2.GetSketchManager null\n");
  QStringList expected, stored;
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    calls += QStringLiteral("$%1 = $3.InsertLine 0 %2 0 10 %2 0 null\n"
                            "$%3 = $%1.GetHyperLink null\n"
                            "$%3.%4\n"
                            "$%3.GetRawData \"\" \"\" \"\"\n"
                            "$%3.GetAsEmailAddress \"q\" \"q\" 0\n"
                            "$%1.SetHyperLink $%3\n")
               .arg(10 * n)
               .arg(n)
               .arg(10 * n + 1)
               .arg(QString::fromUtf8(c.set));
    expected << QStringLiteral("%1 | GetRawData 1 \"%2\" \"\" \"\" | GetAsEmailAddress 1 %3")
                  .arg(QString::fromUtf8(c.set), QString::fromUtf8(c.stored), QString::fromUtf8(c.read));
    stored << QString::fromUtf8(c.stored);
  }
  calls += QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(run.filePath(QStringLiteral("saved.dxf")));
  const QStringList lines = VqApiProbe::Calls(run, QString(), calls);
  QStringList answered;
  // Each case's answers: the set call's name, then the two reads.
  int at = 3;
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.set).section(QLatin1Char(' '), 0, 0);
    const QString raw = at + 3 < lines.size() ? lines.at(at + 3) : QString();
    const QString read = at + 4 < lines.size() ? lines.at(at + 4) : QString();
    answered << QStringLiteral("%1 | %2 | %3").arg(QString::fromUtf8(c.set), raw, read);
    EXPECT_TRUE(at + 2 < lines.size() && lines.at(at + 2).startsWith(name + QStringLiteral(" 1"))) << name.toStdString();
    at += 6;
  }
  EXPECT_EQ(answered.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  ASSERT_TRUE(lines.size() > at && lines.at(at) == QStringLiteral("SaveAs 1 0")) << lines.join(QLatin1Char('\n')).toStdString();

  const QStringList names = VqApiProbe::Python(
    run, QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.readfile('saved.dxf')\n"
                        "assert not doc.audit().has_errors\n"
                        "for line in sorted(doc.modelspace().query('LINE'), key=lambda e: e.dxf.start.y):\n"
                        "    print(line.get_hyperlink()[0])\n"));
  EXPECT_EQ(names.join(QLatin1Char('\n')).toStdString(), stored.join(QLatin1Char('\n')).toStdString());
}

} // namespace
