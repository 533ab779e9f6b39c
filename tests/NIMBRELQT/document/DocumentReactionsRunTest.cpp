// A document following its drawing, headless: LTSCALE says whether the
// model is rebuilt (REGENMODE), and DBMOD collects what changed: 0 after
// the open, 4 once a header variable changed, 5 with a line drawn, 13 with
// a viewport changed. The drawing is ezdxf's, with a viewport on its
// layout; ezdxf reads the saved file back.
#include "JxProgramRun.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const char kMake[] =
  "import ezdxf, sys\n"
  "doc = ezdxf.new('R2013')\n"
  "doc.modelspace().add_line((0, 0), (1, 1))\n"
  "vp = doc.layout('Layout1').add_viewport(center=(5, 5), size=(4, 4), view_center_point=(0, 0), view_height=10)\n"
  "doc.saveas(sys.argv[1])\n"
  "print(vp.dxf.handle)\n";

QString dbmod(const char* label)
{
  return QStringLiteral("(princ (strcat \"\\n%1 DBMOD=\" (itoa (getvar \"DBMOD\"))))\n").arg(QLatin1String(label));
}

// The values DBMOD=<n> printed after each label.
QString printedDbmod(const QString& out, const char* label)
{
  const QRegularExpression re(QStringLiteral("%1 DBMOD=(\\d+)").arg(QLatin1String(label)));
  const QRegularExpressionMatch m = re.match(out);
  return m.hasMatch() ? m.captured(1) : QStringLiteral("(not printed)");
}

TEST(DocumentReactionsRun, LtscaleSaysWhetherTheModelIsRebuiltAndDbmodCollectsTheChanges)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("drawing.dxf"));
  JxTest::RunResult made;
  const QString handle = run.python(QString::fromLatin1(kMake), {drawing}, &made).trimmed();
  ASSERT_TRUE(made.ended() && !handle.isEmpty()) << made.describe();

  const QString script =
    dbmod("opened") + QStringLiteral("(setvar \"REGENMODE\" 0)\n(setvar \"LTSCALE\" 2)\n") + dbmod("ltscale") +
    QStringLiteral("_LINE\n0,0\n3,3\n\n") + dbmod("line") +
    QStringLiteral("(setvar \"REGENMODE\" 1)\n(setvar \"LTSCALE\" 3)\n") +
    QStringLiteral("(setq jx-e (entnext))\n"
                   "(while (and jx-e (/= (cdr (assoc 0 (entget jx-e))) \"VIEWPORT\")) (setq jx-e (entnext jx-e)))\n"
                   "(setq jx-vp (entget jx-e))\n"
                   "(entmod (subst (cons 41 6.0) (assoc 41 jx-vp) jx-vp))\n") +
    dbmod("viewport") + QStringLiteral("_QSAVE\n_EXIT\n");
  const JxTest::RunResult r = run.runScript(drawing, script);
  ASSERT_TRUE(r.ended()) << r.describe();

  // Each message once, the queued one before the rebuilt one.
  const int queued = r.out.indexOf(QStringLiteral("Rebuild queued."));
  const int rebuilt = r.out.indexOf(QStringLiteral("Rebuilding model."));
  EXPECT_GE(queued, 0) << r.describe();
  EXPECT_GT(rebuilt, queued) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("Rebuild queued.")), 1);
  EXPECT_EQ(r.out.count(QStringLiteral("Rebuilding model.")), 1);

  EXPECT_EQ(printedDbmod(r.out, "opened").toStdString(), "0") << r.describe();
  EXPECT_EQ(printedDbmod(r.out, "ltscale").toStdString(), "4");
  EXPECT_EQ(printedDbmod(r.out, "line").toStdString(), "5");
  EXPECT_EQ(printedDbmod(r.out, "viewport").toStdString(), "13");

  // The saved drawing holds the changes: the scale, the second line, the
  // viewport's new height.
  JxTest::RunResult read;
  const QString saved = run.python(
    QStringLiteral("import ezdxf, sys\n"
                   "doc = ezdxf.readfile(sys.argv[1])\n"
                   "vp = doc.entitydb[sys.argv[2]]\n"
                   "print(doc.header['$LTSCALE'], len(doc.modelspace().query('LINE')), vp.dxf.height)\n"),
    {drawing, handle}, &read);
  EXPECT_EQ(saved.trimmed().toStdString(), "3.0 2 6.0") << read.describe();
}

} // namespace
