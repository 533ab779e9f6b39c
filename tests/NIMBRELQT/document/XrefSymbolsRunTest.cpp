// External references a drawing holds but that hang from nothing in it are
// detached when it is opened: named on the command line, shown by DBMOD,
// beyond the reach of undo, and gone from the file once the drawing is
// saved.
// References the drawing inserts stay, and so does the drawing's copy of a
// reference nested in one it inserts. ezdxf writes the drawings and reads
// the saved one back.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

const char kMake[] =
  "import ezdxf, sys, os\n"
  "folder = sys.argv[1]\n"
  "def save(doc, name): doc.saveas(os.path.join(folder, name))\n"
  "for name in ('keep.dxf', 'nested.dxf'):\n"
  "    doc = ezdxf.new('R2013'); doc.modelspace().add_line((0, 0), (1, 1)); save(doc, name)\n"
  "outer = ezdxf.new('R2013')\n"
  "outer.add_xref_def('nested.dxf', 'NESTED')\n"
  "outer.modelspace().add_blockref('NESTED', (0, 0))\n"
  "save(outer, 'outer.dxf')\n"
  "host = ezdxf.new('R2013')\n"
  "for path, name in (('keep.dxf', 'KEEP'), ('outer.dxf', 'OUTER'), ('nested.dxf', 'NESTED'), ('loose.dxf', 'LOOSE')):\n"
  "    host.add_xref_def(path, name)\n"
  "host.modelspace().add_blockref('KEEP', (0, 0))\n"
  "host.modelspace().add_blockref('OUTER', (5, 0))\n"
  "save(host, 'host.dxf')\n";

const char kBlocks[] =
  "import ezdxf, sys\n"
  "doc = ezdxf.readfile(sys.argv[1])\n"
  "print(' '.join(sorted(b.name for b in doc.blocks if b.block_record.is_xref)))\n";

QString blockState(const char* label)
{
  return QStringLiteral("(princ (strcat \"\\n%1 DBMOD=\" (itoa (getvar \"DBMOD\")) \" LOOSE=\" "
                        "(if (tblsearch \"BLOCK\" \"LOOSE\") \"yes\" \"no\") \" KEEP=\" "
                        "(if (tblsearch \"BLOCK\" \"KEEP\") \"yes\" \"no\")))\n")
    .arg(QLatin1String(label));
}

class XrefSymbolsRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    JxTest::RunResult made;
    run.python(QString::fromLatin1(kMake), {run.filePath(QString())}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
    host = run.filePath(QStringLiteral("host.dxf"));
  }
  QString savedXrefs()
  {
    JxTest::RunResult read;
    return run.python(QString::fromLatin1(kBlocks), {host}, &read).trimmed();
  }
  JxTest::ProgramRun run;
  QString host;
};

TEST_F(XrefSymbolsRun, AnOrphanedReferenceIsDetachedOnOpenAndGoneOnceSaved)
{
  const JxTest::RunResult r = run.runScript(host, blockState("opened") + QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Detached the orphaned external reference \"LOOSE\"."))) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("Detached the orphaned")), 1) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("opened DBMOD=1 LOOSE=no KEEP=yes"))) << r.describe();
  EXPECT_EQ(savedXrefs().toStdString(), "KEEP NESTED OUTER");
}

// The detaching is no step of the drawing's undo: U finds nothing to undo
// (no step is marked for it), and UNDO Back leaves the reference detached.
TEST_F(XrefSymbolsRun, UndoCannotBringTheOrphanedReferenceBack)
{
  const JxTest::RunResult r = run.runScript(
    host, QStringLiteral("_U\n") + blockState("undone") + QStringLiteral("_UNDO\n_BACK\n") + blockState("back") +
            QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Undo XREF"))) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("Nothing to undo.")), 2) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("undone DBMOD=1 LOOSE=no KEEP=yes"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("back DBMOD=1 LOOSE=no KEEP=yes"))) << r.describe();
  EXPECT_EQ(savedXrefs().toStdString(), "KEEP NESTED OUTER");
}

} // namespace
