// Hooks of an add-in in the real program run headless: an add-in built
// against the interface headers alone registers a database hook and a
// selection hook; LINE tells the database hook once, which moves the line
// to another layer from inside itself; the selection hook's refusal fails
// ssadd with ERRNO 94; after xunload both hooks are gone, a further LINE
// and ssadd run without them and the program ends normally. The saved
// drawing is read back by ezdxf.
#include "JxCheckedRun.h"
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString after(const QString& out, const QString& line)
{
  QStringList kept;
  for (const QString& l : out.split(QLatin1Char('\n')))
    if (!l.trimmed().isEmpty())
      kept << l.trimmed();
  const int i = kept.indexOf(line);
  return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
}

} // namespace

TEST(HostHookRun, AnAddInsHooksHearLineAndSsaddAndGoWithTheAddIn)
{
  JxTest::ProgramRun program;
  ASSERT_TRUE(program.valid());
  JxTest::CheckedPython(program, QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\ndoc.layers.add('B')\n"
                                                "doc.saveas('hooks.dxf')\n"));
  const QString app = QStringLiteral(TS_BIN_DIR "/JxHookTestApp.so");
  const QString script = QStringLiteral("(xload \"%1\")\n(hookdb)\n(hooksel)\n"
                                        "_LINE\n0,0\n10,0\n\n"
                                        "(hookcount)\n"
                                        "(setq s (ssadd))\n(list (ssadd (entlast) s) (getvar \"ERRNO\"))\n"
                                        "(xunload \"%1\")\n"
                                        "_LINE\n0,5\n10,5\n\n"
                                        "(sslength (ssadd (entlast) s))\n"
                                        "_QSAVE\n_EXIT\n")
                           .arg(app);
  QFile f(program.filePath(QStringLiteral("hooks.scr")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(script.toUtf8());
  f.close();
  const JxTest::RunResult r =
    program.startApplication({QStringLiteral("-b"), QStringLiteral("hooks.scr"), QStringLiteral("hooks.dxf")}).finish(60000);
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // Told once, with the mode of an append, for the first line only.
  EXPECT_EQ(r.out.count(QStringLiteral("[dbhook")), 1) << r.out.toStdString();
  EXPECT_EQ(r.out.count(QStringLiteral("[dbhook 4]")), 1) << r.out.toStdString();
  EXPECT_EQ(after(r.out, QStringLiteral("(hookcount)")).toStdString(), "1");
  EXPECT_EQ(after(r.out, QStringLiteral("(list (ssadd (entlast) s) (getvar \"ERRNO\"))")).toStdString(), "(nil 94)");
  // The refused line stayed in the set; the second one joins it.
  EXPECT_EQ(after(r.out, QStringLiteral("(sslength (ssadd (entlast) s))")).toStdString(), "2");
  const QString layers = JxTest::CheckedPython(
    program, QStringLiteral("import ezdxf\n"
                            "doc = ezdxf.readfile('hooks.dxf')\n"
                            "print(' '.join('%g:%s' % (e.dxf.start.y, e.dxf.layer) for e in doc.modelspace().query('LINE')))\n"));
  EXPECT_EQ(layers.trimmed().toStdString(), "0:B 5:0");
}
