// The shape manager through the APITEST probe in the program run headless:
// compiled shape files loaded into the drawing (written here byte by byte
// in the compiled form), files that are none refused, and the shapes of
// the loaded files listed; the saved drawing read back by ezdxf.
#include "VqApiProbeRun.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

class ShapeRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  JxTest::ProgramRun run;
};

// A missing file, a text file, a shape source file and a big font named
// .shx are refused and add nothing; before any load the list is empty;
// two compiled files load (one named .shx, one with another suffix) and
// their shapes are listed file by file; the records are shape-file styles
// named after the files.
TEST_F(ShapeRun, LoadAcceptsOnlyCompiledShapeFilesAndListsTheirShapes)
{
  python(QStringLiteral(
    "import ezdxf, struct\n"
    "def shx(path, shapes, header=b'AutoCAD-86 shapes 1.0'):\n"
    "    defs = [name.encode() + b'\\0' + bytes([0x01, 0x8c, 0x00]) for _, name in shapes]\n"
    "    nums = [n for n, _ in shapes]\n"
    "    data = header + b'\\r\\n\\x1a' + struct.pack('<HHH', min(nums), max(nums), len(shapes))\n"
    "    data += b''.join(struct.pack('<HH', n, len(d)) for n, d in zip(nums, defs)) + b''.join(defs)\n"
    "    open(path, 'wb').write(data)\n"
    "shx('marks.shx', [(1, 'BOX'), (2, 'TRI')])\n"
    "shx('more.dat', [(7, 'STAR')])\n"
    "shx('big.shx', [(1, 'X')], b'AutoCAD-86 bigfont 1.0')\n"
    "open('notes.txt', 'w').write('not shapes\\n')\n"
    "open('src.shx', 'w').write('*1,2,DOT\\n1,0\\n')\n"
    "ezdxf.new('R2010').saveas('shapes.dxf')\n"));
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("shapes.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetShapeManager\n"
                                                 "$2.GetAvailableShapes\n"
                                                 "$2.Load \"%1\"\n"
                                                 "$2.Load \"%2\"\n"
                                                 "$2.Load \"%3\"\n"
                                                 "$2.Load \"%4\"\n"
                                                 "$2.Load \"\"\n"
                                                 "$2.GetAvailableShapes\n"
                                                 "$2.Load \"%5\"\n"
                                                 "$2.Load \"%6\"\n"
                                                 "$2.GetAvailableShapes\n"
                                                 "$1.SaveAs \"%7\" 8\n")
                                    .arg(run.filePath(QStringLiteral("missing.shx")),
                                         run.filePath(QStringLiteral("notes.txt")),
                                         run.filePath(QStringLiteral("src.shx")),
                                         run.filePath(QStringLiteral("big.shx")),
                                         run.filePath(QStringLiteral("marks.shx")),
                                         run.filePath(QStringLiteral("more.dat")), saved));
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetShapeManager 1 @103"),
                             QStringLiteral("GetAvailableShapes 1 []"),
                             QStringLiteral("Load 0"),
                             QStringLiteral("Load 0"),
                             QStringLiteral("Load 0"),
                             QStringLiteral("Load 0"),
                             QStringLiteral("Load 0"),
                             QStringLiteral("GetAvailableShapes 1 []"),
                             QStringLiteral("Load 1"),
                             QStringLiteral("Load 1"),
                             QStringLiteral("GetAvailableShapes 1 [\"BOX\" \"TRI\" \"STAR\"]"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();
  const QStringList styles = python(QStringLiteral("import ezdxf\n"
                                                   "doc = ezdxf.readfile('%1')\n"
                                                   "for s in doc.styles:\n"
                                                   "    if s.dxf.flags & 1:\n"
                                                   "        print(s.dxf.name, s.dxf.font.rsplit('/', 1)[-1])\n")
                                    .arg(saved));
  EXPECT_TRUE(styles == (QStringList{QStringLiteral("marks.shx marks.shx"), QStringLiteral("more.dat more.dat")}))
    << styles.join(QLatin1Char('\n')).toStdString();
}

// The standard fonts that ship with the program are compiled shape files
// the shape manager loads whole: each lists the font's description (shape
// 0), the line feed and the printable characters in the order of their
// codes.
TEST_F(ShapeRun, TheShippedStandardFontsLoadAsCompiledShapeFiles)
{
  python(QStringLiteral("import ezdxf\nezdxf.new('R2010').saveas('fonts.dxf')\n"));
  const QString fonts = QDir::cleanPath(QStringLiteral(TS_BIN_DIR "/../Fonts"));
  QStringList names;
  for (const char* font : {"txt", "simplex"}) {
    names << QStringLiteral("\"%1: single-stroke text font compiled from the Hershey Fonts (Dr. A. V. Hershey, "
                            "U. S. National Bureau of Standards)\"").arg(QLatin1String(font))
          << QStringLiteral("\"lf\"") << QStringLiteral("\"spc\"");
    for (char c = 33; c < 127; ++c) {
      const QChar ch = QLatin1Char(c);
      const QString name = ch.isUpper()   ? QStringLiteral("uc ") + ch.toLower()
                           : ch.isLower() ? QStringLiteral("lc ") + ch
                           : ch.isDigit() ? QStringLiteral("dig ") + ch
                                          : QStringLiteral("chr %1").arg(int(c));
      names << QLatin1Char('"') + name + QLatin1Char('"');
    }
  }
  const QStringList lines = probe(run.filePath(QStringLiteral("fonts.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetShapeManager\n"
                                                 "$2.Load \"%1/txt.shx\"\n"
                                                 "$2.Load \"%1/simplex.shx\"\n"
                                                 "$2.GetAvailableShapes\n")
                                    .arg(fonts));
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetShapeManager 1 @103"),
                             QStringLiteral("Load 1"), QStringLiteral("Load 1"),
                             QStringLiteral("GetAvailableShapes 1 [%1]").arg(names.join(QLatin1Char(' ')))};
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace
