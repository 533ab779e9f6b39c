// Files brought into a drawing in a headless run, as a drop on its window
// sends them: a drawing inserted as a block, a picture attached, a sheet
// made after a template's; the properties of everything changed at once;
// and a DGN file, which nothing here reads, refused. ezdxf reads back what
// the run saved.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

// Checks file insertion and property changes from end to end. SetUp writes the input files with
// Python, the test drives the program with one script, and a second Python run lists what the
// saved drawing holds. All three work on the same run object and refer to the files by the same
// names, so a name changed in one place must change in the others.
class FileCommandsRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    JxTest::RunResult made;
    run.python(QStringLiteral(
                 "import struct, zlib, ezdxf\n"
                 "d = ezdxf.new('R2010')\n"
                 "d.layers.add('L1')\n"
                 "d.modelspace().add_line((0, 0), (10, 0))\n"
                 "d.saveas('host.dxf')\n"
                 "p = ezdxf.new('R2010')\n"
                 "p.modelspace().add_circle((1, 1), 0.5)\n"
                 "p.saveas('part.dxf')\n"
                 "t = ezdxf.new('R2010')\n"
                 "t.layouts.get('Layout1').add_line((20, 20), (180, 120))\n"
                 "t.saveas('sheets.dxf')\n"
                 // A picture of 4 by 2 pixels.
                 "def chunk(kind, data):\n"
                 "    c = kind + data\n"
                 "    return struct.pack('>I', len(data)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)\n"
                 "raw = b''.join(b'\\x00' + b'\\xff\\x00\\x00' * 4 for _ in range(2))\n"
                 "png = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 4, 2, 8, 2, 0, 0, 0))"
                 " + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')\n"
                 "open('pic.png', 'wb').write(png)\n"
                 "open('plan.dgn', 'wb').write(b'\\x08\\x09\\xfe\\x02')\n"),
               {}, &made);
    // A fatal failure in SetUp keeps the test body from running, so the script never starts
    // without its input files.
    ASSERT_TRUE(made.ended()) << made.describe();
  }
  JxTest::ProgramRun run;
};

TEST_F(FileCommandsRun, DroppedFilesComeInAndPropertiesChange)
{
  // The order matters. CHPROP comes after the insertions so that _ALL takes in the line, the block
  // and the picture. The empty line after _ALL ends the selection; weight 7 is refused and asked
  // for again as an option, then 30 is taken. _QSAVE stands before the DGN attempt, so the saved
  // drawing doesn't depend on how that ends.
  const QString script = QStringLiteral(
    "(setvar \"FILEDIA\" 0)\n"
    "_-INSERTBLOCK\npart.dxf\n5,5\n"
    "_EDITIMAGE\n_Attach\npic.png\n1,1\n"
    "-SHEET\n_T\nFromTemplate\nsheets.dxf\n"
    "_CHPROP\n_ALL\n\n_COLOR\n1\n_LAYER\nL1\n_LINEWEIGHT\n7\n_LINEWEIGHT\n30\n\n"
    "_QSAVE\n"
    "_-ATTACHDGN\nplan.dgn\n");
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("host.dxf")), script, 60000);
  ASSERT_FALSE(r.timedOut) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("Sheet FromTemplate created from sheets.dxf."))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("7 is no line weight."))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("DGN underlays are not available here:"))) << r.describe();
  JxTest::RunResult read;
  // Prints one line per entity of the model: its type with details, then colour, layer and line
  // weight. Viewports are left out of the sheet's list, since the sheet may have its own besides
  // the template's line.
  const QString found = run.python(
    QStringLiteral("import ezdxf\n"
                   "d = ezdxf.readfile('host.dxf')\n"
                   "for e in d.modelspace():\n"
                   "    what = e.dxftype()\n"
                   "    if what == 'INSERT':\n"
                   "        what += ' %s at %g,%g of %s' % (e.dxf.name, e.dxf.insert.x, e.dxf.insert.y,\n"
                   "            ','.join(x.dxftype() for x in d.blocks.get(e.dxf.name)))\n"
                   "    if what == 'IMAGE':\n"
                   "        what += ' at %g,%g, %gx%g, %s' % (e.dxf.insert.x, e.dxf.insert.y, e.dxf.image_size.x,\n"
                   "            e.dxf.image_size.y, d.entitydb[e.dxf.image_def_handle].dxf.filename.split('/')[-1])\n"
                   "    print(what, e.dxf.color, e.dxf.layer, e.dxf.lineweight)\n"
                   "s = d.layouts.get('FromTemplate')\n"
                   "print('sheet', ','.join(e.dxftype() for e in s if e.dxftype() != 'VIEWPORT'))\n"),
    {}, &read);
  ASSERT_TRUE(read.ended()) << read.describe() << r.describe();
  // The line began without these properties and must now show 1, L1 and 30 like the others. The
  // picture measures 4x2 because it was placed at one unit per pixel, and the sheet's LINE can
  // only come from Layout1 of sheets.dxf.
  EXPECT_EQ(found.trimmed().split(QLatin1Char('\n')),
            QStringList({QStringLiteral("LINE 1 L1 30"), QStringLiteral("INSERT part at 5,5 of CIRCLE 1 L1 30"),
                         QStringLiteral("IMAGE at 1,1, 4x2, pic.png 1 L1 30"), QStringLiteral("sheet LINE")}))
    << found.toStdString() << r.describe();
}

} // namespace
