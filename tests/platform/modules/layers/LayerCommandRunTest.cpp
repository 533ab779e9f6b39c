// The typed layer command "-LAYER" in headless runs: each option's change
// of the drawing's layers, read back with ezdxf from the saved drawing, the
// messages for layers that do not exist or can't take the change, and a
// change undone with the command.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

// Drives "-LAYER" with a table of scripts and compares the complete layer state afterwards. Each
// case gets its own program run and a newly made drawing, so the cases don't affect each other and
// can run in any order. The script's changes are saved, read back by Python as a single line of
// text and matched against the expected one. A case may also name a message that the run must
// write.
struct LayerCase {
  const char* what;
  const char* script;   // run on a drawing with the layers 0, A and B
  const char* layers;   // name:on|off:frozen|thawed:locked|free:colour for each layer, then current=NAME
  const char* message;  // a text the run writes, or nothing
};

// An empty line in a script ends the command. In the pattern case ? matches every one-character
// name, so A and B freeze while 0, being current, stays thawed; B is locked with A and then
// unlocked again. In the colour case 300 is refused and the 3 set before it stays. In the undo
// case a single _U must remove U1, turn A back on and make 0 current again.
const LayerCase kCases[] = {
  {"New makes each layer of the list, Make one more and makes it current",
   "-LAYER\n_NEW\nC1,C2\n_MAKE\nM\n\n",
   "0:on:thawed:free:7 A:on:thawed:free:7 B:on:thawed:free:7 C1:on:thawed:free:7 C2:on:thawed:free:7 "
   "M:on:thawed:free:7 current=M",
   nullptr},
  {"Set makes an existing layer current; a missing one is named",
   "-LAYER\n_SET\nB\n_SET\nNOPE\n\n",
   "0:on:thawed:free:7 A:on:thawed:free:7 B:on:thawed:free:7 current=B", "Cannot find layer \"NOPE\"."},
  {"OFF, Freeze and LOck take names and patterns; ON, Thaw and Unlock give back",
   "-LAYER\n_OFF\nA\n_FREEZE\n?\n_LOCK\nA,B\n_UNLOCK\nB\n\n",
   "0:on:thawed:free:7 A:off:frozen:locked:7 B:on:frozen:free:7 current=0", nullptr},
  {"the current layer is not frozen",
   "-LAYER\n_FREEZE\n0\n\n",
   "0:on:thawed:free:7 A:on:thawed:free:7 B:on:thawed:free:7 current=0",
   "Cannot freeze layer \"0\". It is the CURRENT layer."},
  {"Color takes the index, then the layers",
   "-LAYER\n_COLOR\n3\nA,B\n_COLOR\n300\n\n",
   "0:on:thawed:free:7 A:on:thawed:free:3 B:on:thawed:free:3 current=0", "300 is no colour number from 1 to 255."},
  {"the local keywords are taken as well",
   "-LAYER\nN\nD\nS\nD\n\n",
   "0:on:thawed:free:7 A:on:thawed:free:7 B:on:thawed:free:7 D:on:thawed:free:7 current=D", nullptr},
  {"the global keywords are abbreviated as the local ones",
   "-LAYER\n_N\nE\n_M\nF\n_s\nE\n\n",
   "0:on:thawed:free:7 A:on:thawed:free:7 B:on:thawed:free:7 E:on:thawed:free:7 F:on:thawed:free:7 current=E",
   nullptr},
  {"a change is undone with its command",
   "-LAYER\n_MAKE\nU1\n_OFF\nA\n\n_U\n",
   "0:on:thawed:free:7 A:on:thawed:free:7 B:on:thawed:free:7 current=0", nullptr},
};

class LayerCommandRun : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerCommandRun, OptionsChangeTheLayers)
{
  const LayerCase& c = GetParam();
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  JxTest::RunResult made;
  run.python(QStringLiteral("import ezdxf\n"
                            "d = ezdxf.new('R2010')\n"
                            "d.layers.add('A')\n"
                            "d.layers.add('B')\n"
                            "d.saveas('layers.dxf')\n"),
             {}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const JxTest::RunResult r =
    run.runScript(run.filePath(QStringLiteral("layers.dxf")), QString::fromUtf8(c.script) + QStringLiteral("_QSAVE\n"));
  ASSERT_TRUE(r.ended()) << c.what << "\n" << r.describe();
  if (c.message) {
    EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.message))) << c.what << "\n" << r.describe();
  }
  // An option that isn't accepted can let its remaining answers fall through to the command
  // prompt, which would show up here.
  EXPECT_FALSE(r.out.contains(QLatin1String("Unrecognized command"))) << r.describe();
  JxTest::RunResult read;
  // The entries are sorted, so the table lists layers by name and not in the order they were made.
  // Defpoints is skipped because it is no part of what the cases set up.
  const QString layers = run.python(
    QStringLiteral("import ezdxf\n"
                   "d = ezdxf.readfile('layers.dxf')\n"
                   "out = []\n"
                   "for l in d.layers:\n"
                   "    if l.dxf.name.lower() == 'defpoints':\n"
                   "        continue\n"
                   "    out.append('%s:%s:%s:%s:%d' % (l.dxf.name, 'off' if l.is_off() else 'on',\n"
                   "               'frozen' if l.is_frozen() else 'thawed', 'locked' if l.is_locked() else 'free',\n"
                   "               l.color))\n"
                   "print(' '.join(sorted(out)) + ' current=' + d.header.get('$CLAYER', '0'))\n"),
    {}, &read);
  ASSERT_TRUE(read.ended()) << read.describe();
  // The whole line is compared, so a change to a layer that the script didn't name fails as well.
  EXPECT_EQ(layers.trimmed().toStdString(), std::string(c.layers)) << c.what << "\n" << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Options, LayerCommandRun, ::testing::ValuesIn(kCases));

} // namespace
