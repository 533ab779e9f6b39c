// The selection prompts heard by the interface in a headless run of the
// program, with the APITEST probe as its start-up add-in, on a drawing
// ezdxf made: what a LISP entsel picked becomes the previous selection of
// the document's selection manager, and a pick that takes nothing leaves
// it empty.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

namespace {

class SelectionPromptRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList python(QString const& code)
  {
    JxTest::RunResult r;
    const QString out = run.python(code, {}, &r);
    EXPECT_TRUE(r.ended()) << r.describe();
    return out.trimmed().split(QLatin1Char(' '));
  }

  JxTest::ProgramRun run;
};

// Each row: the point typed at entsel's prompt and the handle the previous
// selection then holds (empty: nothing).
TEST_F(SelectionPromptRun, AnEntityPickBecomesTheManagersPreviousSelection)
{
  const QStringList h = python(QStringLiteral("import ezdxf\n"
                                              "doc = ezdxf.new('R2010')\n"
                                              "msp = doc.modelspace()\n"
                                              "a = msp.add_line((0, 0), (10, 0))\n"
                                              "c = msp.add_circle((50, 0), 5)\n"
                                              "doc.saveas('picks.dxf')\n"
                                              "print(a.dxf.handle, c.dxf.handle)\n"));
  ASSERT_EQ(h.size(), 2);
  struct Row {
    const char* point;
    QString handle;
  };
  const Row rows[] = {{"5,0", h[0]}, {"55,0", h[1]}, {"300,300", QString()}, {"0,0", h[0]}};
  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("calls.txt"), QStringLiteral("$1 = app.GetActiveDocument\n"
                                                                             "$2 = $1.GetSelectionManager\n"
                                                                             "$2.GetSelectedObjectCount 2\n"
                                                                             "$3 = $2.GetSelectedObject 2 0\n"
                                                                             "$1.GetHandleFromObject $3\n")));
  QString script;
  for (const Row& r : rows)
    script += QStringLiteral("(entsel)\n%1\nAPITEST\n").arg(QString::fromLatin1(r.point));
  script += QStringLiteral("_EXIT\n");
  const JxTest::RunResult result = run.runScript(run.filePath(QStringLiteral("picks.dxf")), script);
  ASSERT_TRUE(result.ended()) << result.describe();
  QStringList counts, handles;
  for (QString const& line : result.out.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("APITEST GetSelectedObjectCount ")))
      counts << line.mid(31).trimmed();
    else if (line.startsWith(QLatin1String("APITEST GetHandleFromObject ")))
      handles << line.mid(28).trimmed();
  }
  ASSERT_EQ(counts.size(), 4) << result.out.toStdString();
  ASSERT_EQ(handles.size(), 4) << result.out.toStdString();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].point);
    if (rows[i].handle.isEmpty()) {
      EXPECT_EQ(counts[i], QStringLiteral("1 0"));
      EXPECT_TRUE(handles[i].startsWith(QLatin1String("0"))) << handles[i].toStdString();
    } else {
      EXPECT_EQ(counts[i], QStringLiteral("1 1"));
      EXPECT_EQ(handles[i].toUpper(), QStringLiteral("1 \"%1\"").arg(rows[i].handle.toUpper()));
    }
  }
}

} // namespace
