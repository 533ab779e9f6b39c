// LISP in the real program run headless with a -b script, where a list or
// a file name would otherwise lose a drawing, corrupt it or hang the
// program: entmake of a layout's block and blocks that insert themselves,
// entmod of lists without subclass markers, file functions on a named
// pipe, arguments of the wrong kind for what the host interface reads. The
// saved drawing is read back and audited by ezdxf.
#include "JxProgramRun.h"
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The output lines, blank ones left out.
QStringList lines(const QString& out)
{
  QStringList kept;
  for (const QString& l : out.split(QLatin1Char('\n')))
    if (!l.trimmed().isEmpty())
      kept << l;
  return kept;
}

// The line that follows the first line equal to the given one.
QString after(const QStringList& output, const QString& line)
{
  const int i = output.indexOf(line);
  return i >= 0 && i + 1 < output.size() ? output[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
}

struct Shown {
  const char* line;
  const char* shown;
};

void expectShown(const JxTest::RunResult& r, const Shown* begin, const Shown* end)
{
  const QStringList output = lines(r.out);
  for (const Shown* s = begin; s != end; ++s)
    EXPECT_EQ(after(output, QString::fromUtf8(s->line)).toStdString(), s->shown) << s->line << "\n" << r.describe();
}

TEST(HostGuardRun, EntmakeKeepsTheModelSpaceAndRefusesBlocksThatInsertThemselves)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  run.python(QStringLiteral("import ezdxf\n"
                            "doc = ezdxf.new('R2010')\n"
                            "msp = doc.modelspace()\n"
                            "for i in range(3):\n"
                            "    msp.add_line((i, 0), (i, 1))\n"
                            "b = doc.blocks.new('B')\n"
                            "b.add_circle((0, 0), 1)\n"
                            "msp.add_blockref('B', (5, 5))\n"
                            "doc.saveas('plan.dxf')\n"));
  ASSERT_TRUE(QFile::exists(run.filePath(QStringLiteral("plan.dxf"))));
  const QString script = QStringLiteral(
    "(entmake '((0 . \"BLOCK\") (2 . \"*Model_Space\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    "(entmake '((0 . \"BLOCK\") (2 . \"*Paper_Space\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"INSERT\") (2 . \"*Model_Space\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"BLOCK\") (2 . \"SELF\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"INSERT\") (2 . \"SELF\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    "(entmake '((0 . \"BLOCK\") (2 . \"OUTER\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"INSERT\") (2 . \"B\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    "(entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"INSERT\") (2 . \"OUTER\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    "_QSAVE\n_EXIT\n");
  const JxTest::RunResult r = run.runScript(QStringLiteral("plan.dxf"), script);
  ASSERT_TRUE(r.ended()) << r.describe();
  const Shown shown[] = {
    {"(entmake '((0 . \"BLOCK\") (2 . \"*Model_Space\") (10 0.0 0.0 0.0)))", "nil"},
    {"(entmake '((0 . \"BLOCK\") (2 . \"*Paper_Space\") (10 0.0 0.0 0.0)))", "nil"},
    {"(entmake '((0 . \"INSERT\") (2 . \"*Model_Space\") (10 0.0 0.0 0.0)))", "nil"},
  };
  expectShown(r, std::begin(shown), std::end(shown));
  // Every ENDBLK answers with its block's name, or nil when refused.
  const QStringList output = lines(r.out);
  QStringList ends;
  for (int i = 0; i + 1 < output.size(); ++i)
    if (output[i] == QStringLiteral("(entmake '((0 . \"ENDBLK\")))"))
      ends << output[i + 1];
  EXPECT_EQ(ends.join(QLatin1Char(' ')).toStdString(), "nil nil \"OUTER\" nil");
  const QString read = run.python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('plan.dxf')\n"
    "print(sorted(e.dxftype() for e in doc.modelspace()))\n"
    "for b in ('B', 'OUTER', 'SELF'):\n"
    "    print(b, [e.dxftype() for e in doc.blocks.get(b)] if b in doc.blocks else None)\n"
    "a = doc.audit()\n"
    "print(len(a.errors), len(a.fixes))\n"));
  EXPECT_EQ(read.toStdString(), "['INSERT', 'LINE', 'LINE', 'LINE']\n"
                                "B ['CIRCLE']\n"
                                "OUTER ['INSERT']\n"
                                "SELF None\n"
                                "0 0\n");
}

TEST(HostGuardRun, EntmodOfAnXrecordWithoutItsMarkerChangesItsData)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  run.python(QStringLiteral("import ezdxf\n"
                            "doc = ezdxf.new('R2010')\n"
                            "doc.modelspace().add_line((0, 0), (1, 1))\n"
                            "x = doc.rootdict.add_xrecord('MYREC')\n"
                            "x.extend([(1, 'hello'), (70, 3)])\n"
                            "doc.saveas('plan.dxf')\n"));
  const QString script = QStringLiteral(
    "(setq x (cdr (assoc -1 (dictsearch (namedobjdict) \"MYREC\"))))\n"
    "(length (entmod (list (cons -1 x) '(0 . \"XRECORD\") '(1 . \"world\"))))\n"
    "(cdr (assoc 1 (entget x)))\n"
    "(entmod (list (cons -1 x) '(1 . \"partly\") '(0 . \"XRECORD\") '(1 . \"lost\")))\n"
    "(list (cdr (assoc 1 (entget x))))\n"
    "_QSAVE\n_EXIT\n");
  const JxTest::RunResult r = run.runScript(QStringLiteral("plan.dxf"), script);
  ASSERT_TRUE(r.ended()) << r.describe();
  const Shown shown[] = {
    {"(length (entmod (list (cons -1 x) '(0 . \"XRECORD\") '(1 . \"world\"))))", "3"},
    {"(cdr (assoc 1 (entget x)))", "\"world\""},
    {"(entmod (list (cons -1 x) '(1 . \"partly\") '(0 . \"XRECORD\") '(1 . \"lost\")))", "nil"},
    {"(list (cdr (assoc 1 (entget x))))", "(\"world\")"},
  };
  expectShown(r, std::begin(shown), std::end(shown));
  const QString read = run.python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('plan.dxf')\n"
    "x = doc.rootdict['MYREC']\n"
    "print([(t.code, t.value) for t in x.tags])\n"
    "a = doc.audit()\n"
    "print(len(a.errors))\n"));
  EXPECT_EQ(read.toStdString(), "[(1, 'world')]\n0\n");
}

TEST(HostGuardRun, FileFunctionsOnANamedPipeAnswerAtOnce)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString pipe = run.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString script = QStringLiteral("(open \"%1\" \"r\")\n(open \"%1\" \"w\")\n(open \"%1\" \"a\")\n"
                                        "(xload \"%1\")\n(load \"%1\")\n(princ \"after\")\n_EXIT\n")
                           .arg(pipe);
  const JxTest::RunResult r = run.runScript(QString(), script, 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString refusal = QStringLiteral("; error: Unable to open \"%1\": it is a named pipe, not a file.").arg(pipe);
  EXPECT_EQ(r.out.count(refusal), 5) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("after"))) << r.describe();
}

// Each argument of a kind the host interface would read as something else
// (a number or a point where ssget's ":$" takes its prompt texts, a point
// list of texts, a point of one or four numbers, a prompt that is a list)
// is a LISP error of its own line: the program, run with AddressSanitizer
// where the build has it, reads nothing through a wrong pointer and goes on
// with the next line.
TEST(HostGuardRun, ArgumentsOfTheWrongKindAreLispErrorsAndTheScriptGoesOn)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  run.useSanitizedProgram();
  run.python(QStringLiteral("import ezdxf\n"
                            "doc = ezdxf.new('R2010')\n"
                            "doc.modelspace().add_line((0, 0), (10, 0))\n"
                            "doc.saveas('plan.dxf')\n"));
  const Shown rows[] = {
    {"(ssget \":$\" (list 1 2))", "; error: bad argument type: stringp 1"},
    {"(ssget \"_:$\" 5)", "; error: bad argument type: listp 5"},
    {"(ssget \":$\" '(\"Pick: \" 7))", "; error: bad argument type: stringp 7"},
    {"(ssget \":$\" '(\"a\" \"b\" \"c\"))", "; error: bad argument type: prompt texts (\"a\" \"b\" \"c\")"},
    {"(ssget \"_:$CP\" '((0 0) (5 5)))", "; error: bad argument type: stringp (0 0)"},
    {"(ssget \"_CP\" '((0 0) \"x\"))", "; error: bad argument type: 2D/3D point: \"x\""},
    {"(ssget \"F\" 5)", "; error: bad argument type: listp 5"},
    {"(ssget \"_WP\" '(1 2))", "; error: bad argument type: 2D/3D point: 1"},
    {"(ssget \"W\" '(1))", "; error: bad argument type: 2D/3D point: (1)"},
    {"(ssget \"_C\" '(0 0) '(1 2 3 4))", "; error: bad argument type: 2D/3D point: (1 2 3 4)"},
    {"(ssget '(1 . 2))", "; error: bad argument type: 2D/3D point: (1 . 2)"},
    {"(ssget \"X\" 5)", "; error: bad argument type: listp 5"},
    {"(ssget \"X\" '((0 . \"LINE\")) '((8 . \"0\")))", "; error: too many arguments"},
    {"(nentselp nil '(1))", "; error: bad argument type: 2D/3D point: (1)"},
    {"(getint '(1 2))", "; error: bad argument type: stringp (1 2)"},
    {"(getreal 5)", "; error: bad argument type: stringp 5"},
    {"(princ \"after\")", "after\"after\""},
  };
  QString script;
  for (const Shown& row : rows)
    script += QString::fromUtf8(row.line) + QLatin1Char('\n');
  const JxTest::RunResult r = run.runScript(QStringLiteral("plan.dxf"), script + QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  expectShown(r, std::begin(rows), std::end(rows));
}

} // namespace
