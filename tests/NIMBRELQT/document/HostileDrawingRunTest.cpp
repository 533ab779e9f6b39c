// Drawings whose structure or size is hostile, made by the test as DXF
// files, run through the program headless with a script as a user would:
// blocks placing blocks in a fan ten wide and nine deep open, save (by the
// script or by the quit) and quit normally, their blocks read back whole by
// ezdxf and the saved extents holding every entity; a block that places
// itself, directly or through another, is refused with a message and
// recovered without the placing that closes the cycle; 200,000 layers open
// and save; texts, notes and attributes of millions of characters are saved
// back whole. A quit request (SIGTERM) that comes while a large drawing is
// being read stops the read and saves the work of the drawing open before;
// one that comes while a drawing is being saved lets the save end whole.
#include "JxCheckedRun.h"
#include "JxHostileDrawings.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <csignal>
#include <string>

namespace {

class HostileDrawingRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  QString path(const QString& name) const { return program.filePath(name); }
  // Python (ezdxf) in the working folder; its output, or the test fails.
  std::string python(const QString& code) { return JxTest::CheckedPython(program, code).trimmed().toStdString(); }

  // Runs the script on the drawing to the run's end.
  JxTest::RunResult runScript(const QString& drawing, const QString& script, int timeoutMs = 120000)
  {
    return program.runScript(drawing, script, timeoutMs);
  }

  // Whether the running program has the file open or mapped (a read or a
  // write under way).
  static bool holds(JxTest::RunningProgram& p, const QString& file)
  {
    const QString target = QFileInfo(file).absoluteFilePath();
    QDir fds(QStringLiteral("/proc/%1/fd").arg(p.pid()));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
      if (fd.symLinkTarget() == target)
        return true;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(p.pid()));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(target));
  }

  // Whether the running program is saving the drawing: it has the save's new
  // file open beside it, made without a name (shown as "#<inode>") or under a
  // hidden name of the drawing's (".<name>.<letters>").
  static bool savesOver(JxTest::RunningProgram& p, const QString& drawing)
  {
    const QFileInfo info(drawing);
    const QString inside = info.absolutePath() + QLatin1Char('/');
    const QString hidden = QLatin1Char('.') + info.fileName() + QLatin1Char('.');
    QDir fds(QStringLiteral("/proc/%1/fd").arg(p.pid()));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
      const QString target = QFile::symLinkTarget(fd.absoluteFilePath());
      if (!target.startsWith(inside))
        continue;
      const QString name = target.mid(inside.size());
      if (name.startsWith(QLatin1Char('#')) || name.startsWith(hidden))
        return true;
    }
    return false;
  }

  JxTest::ProgramRun program;
};

// ezdxf's account of the fan's blocks: each block's entity kinds with
// their counts, and the model space's.
const char kFanBlocks[] =
  "import ezdxf, collections\n"
  "doc = ezdxf.readfile('fan.dxf')\n"
  "def kinds(layout):\n"
  "    c = collections.Counter(e.dxftype() + (':' + e.dxf.name if e.dxftype() == 'INSERT' else '') for e in layout)\n"
  "    return ' '.join('%s=%d' % kv for kv in sorted(c.items()))\n"
  "for b in sorted(doc.blocks, key=lambda b: b.name):\n"
  "    if b.name.startswith('B'):\n"
  "        print(b.name, kinds(b))\n"
  "print('model', kinds(doc.modelspace()))\n";

std::string expectedFan(int levels, int fan)
{
  QString text;
  for (int k = 0; k <= levels; ++k)
    text += QStringLiteral("B%1 %2\n").arg(k).arg(k == 0 ? QStringLiteral("LINE=1")
                                                        : QStringLiteral("INSERT:B%1=%2").arg(k - 1).arg(fan));
  return (text + QStringLiteral("model INSERT:B%1=1 LINE=1").arg(levels)).toStdString();
}

struct FanSave {
  const char* name;
  const char* script;   // draws a line; saves or leaves the save to the quit
};

void PrintTo(const FanSave& c, std::ostream* os) { *os << c.name; }

class HostileFanSave : public HostileDrawingRun, public ::testing::WithParamInterface<FanSave> {};

// A thousand million lines in the picture from a file of a few kilobytes:
// measured once for each block, the save takes what the file's size does.
TEST_P(HostileFanSave, OpensSavesAndQuitsWithEveryBlockWhole)
{
  ASSERT_TRUE(JxTest::NestedFan(9, 10, 7).write(path(QStringLiteral("fan.dxf"))));
  const JxTest::RunResult r = runScript(QStringLiteral("fan.dxf"), QString::fromLatin1(GetParam().script));
  ASSERT_TRUE(r.ended(0)) << r.describe();
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("fan.bak")))) << "the drawing was not saved\n" << r.describe();
  EXPECT_EQ(python(QString::fromLatin1(kFanBlocks)), expectedFan(9, 10));
  // The saved extents hold the line drawn and the first placing's line.
  const std::string box = python(QStringLiteral("import ezdxf\n"
                                            "doc = ezdxf.readfile('fan.dxf')\n"
                                            "lo, hi = doc.header['$EXTMIN'], doc.header['$EXTMAX']\n"
                                            "print(lo[0] <= -40 and lo[1] <= -30 and hi[0] >= 1 and hi[1] >= 1)\n"));
  EXPECT_EQ(box, "True");
}

INSTANTIATE_TEST_SUITE_P(Saves, HostileFanSave,
                         ::testing::Values(FanSave{"ByTheScript", "_LINE\n-40,-30\n0,0\n\n_QSAVE\n"},
                                           FanSave{"ByTheQuit", "_LINE\n-40,-30\n0,0\n\n"}),
                         [](const ::testing::TestParamInfo<FanSave>& info) { return std::string(info.param.name); });

// The extents a save writes for blocks placed in blocks hold ezdxf's
// extents of every entity; placed along the axes they are ezdxf's.
struct NestedExtents {
  const char* name;
  double degrees;   // each placing turned by this much more than the one before
  bool exact;
};

void PrintTo(const NestedExtents& c, std::ostream* os) { *os << c.name; }

class HostileNestedExtents : public HostileDrawingRun, public ::testing::WithParamInterface<NestedExtents> {};

TEST_P(HostileNestedExtents, HoldEveryEntity)
{
  ASSERT_TRUE(JxTest::NestedFan(3, 4, GetParam().degrees).write(path(QStringLiteral("fan.dxf"))));
  const JxTest::RunResult r = runScript(QStringLiteral("fan.dxf"), QStringLiteral("_QSAVE\n"));
  ASSERT_TRUE(r.ended(0)) << r.describe();
  const QString verdict = QString::fromStdString(python(QStringLiteral(
    "import ezdxf\n"
    "from ezdxf import bbox\n"
    "doc = ezdxf.readfile('fan.dxf')\n"
    "lo, hi = doc.header['$EXTMIN'], doc.header['$EXTMAX']\n"
    "box = bbox.extents(doc.modelspace())\n"
    "size = max(abs(v) for v in list(box.extmin) + list(box.extmax))\n"
    "holds = all(lo[i] <= box.extmin[i] + 1e-9 * size and hi[i] >= box.extmax[i] - 1e-9 * size for i in range(2))\n"
    "same = all(abs(lo[i] - box.extmin[i]) <= 1e-9 * size and abs(hi[i] - box.extmax[i]) <= 1e-9 * size for i in range(2))\n"
    "print(holds, same, tuple(lo), tuple(hi), tuple(box.extmin), tuple(box.extmax))\n")));
  EXPECT_TRUE(verdict.startsWith(QStringLiteral("True "))) << verdict.toStdString();
  if (GetParam().exact)
    EXPECT_TRUE(verdict.startsWith(QStringLiteral("True True"))) << verdict.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Placings, HostileNestedExtents,
                         ::testing::Values(NestedExtents{"AlongTheAxes", 0, true}, NestedExtents{"Turned", 7, false},
                                           NestedExtents{"TurnedAQuarter", 90, true}),
                         [](const ::testing::TestParamInfo<NestedExtents>& info) { return std::string(info.param.name); });

// A cycle of blocks would be placed without end: the read refuses it with a
// message naming the block, the recovery takes out the placings that close
// it, and the drawing opens, saves and quits.
struct Cycle {
  const char* name;
  QList<QByteArray> blocks;
  const char* message;
  const char* left;   // ezdxf's account of the blocks after the save
};

void PrintTo(const Cycle& c, std::ostream* os) { *os << c.name; }

class HostileBlockCycle : public HostileDrawingRun, public ::testing::WithParamInterface<Cycle> {};

TEST_P(HostileBlockCycle, IsRefusedWithAMessageAndRecovered)
{
  ASSERT_TRUE(JxTest::BlockCycle(GetParam().blocks, 10).write(path(QStringLiteral("cycle.dxf"))));
  // The recovery's report goes to its file, which AUDITCTL 1 asks for.
  const JxTest::RunResult ask = runScript(QString(), QStringLiteral("AUDITCTL\n1\n_EXIT\n"));
  ASSERT_TRUE(ask.ended(0)) << ask.describe();
  const JxTest::RunResult r = runScript(QStringLiteral("cycle.dxf"), QStringLiteral("_QSAVE\n"));
  ASSERT_TRUE(r.ended(0)) << r.describe();
  const QString all = r.out + r.err;
  EXPECT_TRUE(all.contains(QStringLiteral("Unable to open file. Error Bad DXF file: ") + QLatin1String(GetParam().message)))
    << r.describe();
  const QString report = QStringLiteral("DXF file: ") + QLatin1String(GetParam().message) +
                         QStringLiteral(", that placing taken out");
  QFile adt(path(QStringLiteral("cycle.adt")));
  ASSERT_TRUE(adt.open(QIODevice::ReadOnly)) << r.describe();
  EXPECT_TRUE(QString::fromUtf8(adt.readAll()).contains(report)) << r.describe();
  EXPECT_FALSE(all.contains(report)) << r.describe();
  EXPECT_EQ(python(QStringLiteral(
              "import ezdxf, collections\n"
              "doc = ezdxf.readfile('cycle.dxf')\n"
              "for b in sorted(doc.blocks, key=lambda b: b.name):\n"
              "    if not b.name.startswith('*'):\n"
              "        c = collections.Counter(e.dxftype() + (':' + e.dxf.name if e.dxftype() == 'INSERT' else '') for e in b)\n"
              "        print(b.name, ' '.join('%s=%d' % kv for kv in sorted(c.items())))\n"
              "print('model', ' '.join(e.dxftype() + ':' + e.dxf.name for e in doc.modelspace()))\n")),
            GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
  Blocks, HostileBlockCycle,
  ::testing::Values(Cycle{"ABlockPlacingItself", {"LOOP"}, "the block \"LOOP\" places itself", "LOOP LINE=1\nmodel INSERT:LOOP"},
                    Cycle{"TwoBlocksPlacingEachOther", {"A", "B"}, "the block \"A\" places itself through the block \"B\"",
                          "A INSERT:B=10 LINE=1\nB LINE=1\nmodel INSERT:A"}),
  [](const ::testing::TestParamInfo<Cycle>& info) { return std::string(info.param.name); });

// 200,000 layers: read, listed and saved in time proportional to them.
TEST_F(HostileDrawingRun, TwoHundredThousandLayersOpenAndSave)
{
  ASSERT_TRUE(JxTest::ManyLayers(200000).write(path(QStringLiteral("layers.dxf"))));
  const JxTest::RunResult r = runScript(QStringLiteral("layers.dxf"), QStringLiteral("_LINE\n0,0\n5,5\n\n_QSAVE\n"));
  ASSERT_TRUE(r.ended(0)) << r.describe();
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('layers.dxf')\n"
                                  "names = [l.dxf.name for l in doc.layers if l.dxf.name.startswith('L')]\n"
                                  "print(len(names), names[0], names[-1], len(doc.modelspace()))\n")),
            "200000 L000000 L199999 2");
}

// A text of millions of characters is shown in pieces; its entity keeps it
// whole, and so does the file saved.
struct LongText {
  const char* kind;
  int length;
  const char* read;   // Python giving the text back from doc
};

void PrintTo(const LongText& c, std::ostream* os) { *os << c.kind; }

class HostileLongText : public HostileDrawingRun, public ::testing::WithParamInterface<LongText> {};

TEST_P(HostileLongText, IsSavedWhole)
{
  const QByteArray text = JxTest::LongText(GetParam().length);
  ASSERT_TRUE(JxTest::DrawingWithText(GetParam().kind, text).write(path(QStringLiteral("text.dxf"))));
  const JxTest::RunResult r = runScript(QStringLiteral("text.dxf"), QStringLiteral("_LINE\n0,0\n5,5\n\n_QSAVE\n"));
  ASSERT_TRUE(r.ended(0)) << r.describe();
  const std::string saved = python(QStringLiteral("import ezdxf, hashlib\n"
                                              "doc = ezdxf.readfile('text.dxf')\n"
                                              "t = %1\n"
                                              "print(len(t), hashlib.sha1(t.encode('utf-8')).hexdigest())\n")
                                 .arg(QLatin1String(GetParam().read)));
  EXPECT_EQ(saved, std::to_string(text.size()) + " " + QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
  Kinds, HostileLongText,
  ::testing::Values(LongText{"TEXT", 4 << 20, "doc.modelspace().query('TEXT')[0].dxf.text"},
                    LongText{"MTEXT", 4 << 20, "doc.modelspace().query('MTEXT')[0].text"},
                    LongText{"ATTRIB", 2 << 20, "doc.modelspace().query('INSERT')[0].attribs[0].dxf.text"}),
  [](const ::testing::TestParamInfo<LongText>& info) { return std::string(info.param.kind); });

// The quit request while a drawing of three million lines is being read:
// the read stops, and the quit saves the line drawn before in the drawing
// open before it; the large file is left as it was.
TEST_F(HostileDrawingRun, AQuitWhileADrawingIsReadStopsTheReadAndSavesTheWorkBefore)
{
  ASSERT_TRUE(JxTest::NestedFan(2, 3, 0).write(path(QStringLiteral("plan.dxf"))));
  const QString large = path(QStringLiteral("large.dxf"));
  ASSERT_TRUE(JxTest::WriteManyLines(large, 3000000));
  const qint64 size = QFileInfo(large).size();
  program.writeFile(QStringLiteral("open.scr"), QStringLiteral("_LINE\n-40,-30\n0,0\n\n_OPEN\n%1\n_LINE\n2,2\n3,3\n\n").arg(large));
  JxTest::RunningProgram p =
    program.startApplication({QStringLiteral("plan.dxf"), QStringLiteral("-b"), QStringLiteral("open.scr")});
  ASSERT_TRUE(p.waitForHandler(SIGTERM, 60000)) << p.describe();
  ASSERT_TRUE(p.waitUntil([&] { return holds(p, large); }, 120000))
    << "the large drawing was never being read\n" << p.describe();
  p.signal(SIGTERM);
  const JxTest::RunResult r = p.finish(120000);
  ASSERT_TRUE(r.ended(0)) << r.describe();
  EXPECT_TRUE((r.out + r.err).contains(large + QStringLiteral(" was not read to its end: the program is asked to quit.")))
    << r.describe();
  EXPECT_EQ(QFileInfo(large).size(), size);
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("large.bak"))));
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('plan.dxf')\n"
                                  "print(sorted(e.dxftype() for e in doc.modelspace()))\n")),
            "['INSERT', 'LINE']");
}

// The quit request while a drawing of 200,000 layers is being saved: the
// save ends whole before the program does.
TEST_F(HostileDrawingRun, AQuitWhileADrawingIsSavedLetsTheSaveEndWhole)
{
  ASSERT_TRUE(JxTest::ManyLayers(200000).write(path(QStringLiteral("layers.dxf"))));
  program.writeFile(QStringLiteral("save.scr"), QStringLiteral("_LINE\n0,0\n5,5\n\n_QSAVE\n"));
  JxTest::RunningProgram p =
    program.startApplication({QStringLiteral("layers.dxf"), QStringLiteral("-b"), QStringLiteral("save.scr")});
  ASSERT_TRUE(p.waitForHandler(SIGTERM, 60000)) << p.describe();
  const QString drawing = path(QStringLiteral("layers.dxf"));
  ASSERT_TRUE(p.waitUntil([&] { return savesOver(p, drawing); }, 120000))
    << "the drawing was never being saved\n" << p.describe();
  p.signal(SIGTERM);
  const JxTest::RunResult r = p.finish(120000);
  ASSERT_TRUE(r.ended(0)) << r.describe();
  // Nothing of the save is left beside the drawing and its backup.
  const QStringList left = QDir(QFileInfo(drawing).absolutePath())
                             .entryList(QStringList{QStringLiteral("*layers*")},
                                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(), "layers.bak layers.dxf");
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('layers.dxf')\n"
                                  "print(len([l for l in doc.layers if l.dxf.name.startswith('L')]),\n"
                                  "      sorted(e.dxftype() for e in doc.modelspace()))\n")),
            "200000 ['LINE', 'LINE']");
}

} // namespace
