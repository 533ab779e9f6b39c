// OLE frames through the APITEST probe in real headless runs on a drawing
// ezdxf writes (its frames written by hand, 20 x 10, embedded): kind, size,
// link path and source application; sizes not above 0 and qualities outside
// 0 to 2 refused; frames moved by their lower left corner; a locked layer
// and an erased frame refusing every change. The saved drawing is audited
// and read back by ezdxf and by a second start.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

// GoogleTest finds this overload through the namespace of QString, the global one, so it has to
// stand outside the unnamed namespace below. With it a failed comparison shows readable text
// instead of the string's single elements.
void PrintTo(QString const& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Each test has a run of its own, whose folder holds the drawings and the data file. Python writes
// a drawing there, probe starts the program on it with a list of calls, and expectLines compares
// the lines that come back. Each call answers with one line: its name, 1 or 0 for done or refused,
// then any values. A result stored as $1 or $2 serves the later calls of the same start.
class EmbeddedObjectRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    VqApiProbe::Install(run);
    // A fatal failure inside Install only leaves Install. Without this check Python would still
    // run on a run that isn't set up.
    if (HasFatalFailure())
      return;
    // The data file holds every byte value three times, 768 bytes, so a byte lost or altered on
    // the way would show. The '2' is the kind that GetType reports later, and 'locked' puts the
    // second frame, FFF1, on a locked layer. The script's path lands in a quoted Python string and
    // so must hold no quotes or backslashes.
    python(QStringLiteral("import runpy, sys\n"
                          "open('data.bin', 'wb').write(bytes(range(256)) * 3)\n"
                          "sys.argv = ['ole_frames.py', 'make', 'frames.dxf', 'data.bin', '2', 'locked']\n"
                          "runpy.run_path('%1', run_name='__main__')\n")
             .arg(QStringLiteral(TESS_OLE_FRAMES_PY)));
  }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  void expectLines(QStringList const& lines, QStringList const& expected)
  {
    // The counts come first: one line missing would shift all that follow, and the loop would read
    // past the end of a shorter list. The message shows the whole output. The assertion leaves
    // only this function; the calling test goes on.
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < expected.size(); ++i)
      EXPECT_EQ(lines[i], expected[i]) << i;
  }

  JxTest::ProgramRun run;
};

TEST_F(EmbeddedObjectRun, AFrameReportsItsKindAndSizeAndIsResizedAndMoved)
{
  const QString out = run.filePath(QStringLiteral("out.dxf"));
  // The order of the calls carries the test. Width 40 is set before the refused 0, and quality 2
  // after the refused 3 and -1, so the values read afterwards show both that the good ones took
  // hold and that the refused ones changed nothing. SaveAs comes last, to write the final state.
  const QStringList lines = probe(run.filePath(QStringLiteral("frames.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"FFF0\"\n"
                                                 "$2.GetType\n"
                                                 "$2.get_Width\n"
                                                 "$2.get_Height\n"
                                                 "$2.GetLinkPath\n"
                                                 "$2.put_Width 40\n"
                                                 "$2.GetSourceApplication\n"
                                                 "$2.put_Width 0\n"
                                                 "$2.put_Height -1\n"
                                                 "$2.put_PrintQuality 3\n"
                                                 "$2.put_PrintQuality -1\n"
                                                 "$2.put_PrintQuality 2\n"
                                                 "$2.get_PrintQuality\n"
                                                 "$2.get_Width\n"
                                                 "$2.get_Height\n"
                                                 "$2.SetPosition 5 5 3\n"
                                                 "$2.GetPosition\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(out));
  // For the put calls the number is the outcome, not the value: "put_Width 0" says that the call
  // was refused. The height is still 10 after the width went to 40, so the sides change
  // independently.
  expectLines(lines, {
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetObjectByHandle 1 86 @86"),
    QStringLiteral("GetType 1 2"),
    QStringLiteral("get_Width 1 20"),
    QStringLiteral("get_Height 1 10"),
    QStringLiteral("GetLinkPath 0 \"\""),
    QStringLiteral("put_Width 1"),
    QStringLiteral("GetSourceApplication 1 \"Paint Picture\""),
    QStringLiteral("put_Width 0"),
    QStringLiteral("put_Height 0"),
    QStringLiteral("put_PrintQuality 0"),
    QStringLiteral("put_PrintQuality 0"),
    QStringLiteral("put_PrintQuality 1"),
    QStringLiteral("get_PrintQuality 1 2"),
    QStringLiteral("get_Width 1 40"),
    QStringLiteral("get_Height 1 10"),
    QStringLiteral("SetPosition 1"),
    QStringLiteral("GetPosition 1 5 5 3"),
    QStringLiteral("SaveAs 1 0"),
  });

  // ezdxf reports the upper left and the lower right corner. For FFF0, (5, 15) and (45, 5) mean a
  // lower left corner at (5, 5), a width of 40 and a height of 10, all at height 3. FFF1 was not
  // touched and must keep its 20 x 10 at the origin. In the expected lines %1 stands for the
  // embedded data in hex.
  EXPECT_EQ(python(QStringLiteral("import runpy, sys\n"
                                  "sys.argv = ['ole_frames.py', 'read', '%1']\n"
                                  "runpy.run_path('%2', run_name='__main__')\n")
                     .arg(out, QStringLiteral(TESS_OLE_FRAMES_PY))),
            (QStringList{QStringLiteral("errors 0"),
                         QStringLiteral("FFF0 (5.0, 15.0, 3.0) (45.0, 5.0, 3.0) 2 Paint Picture %1"),
                         QStringLiteral("FFF1 (0.0, 10.0, 0.0) (20.0, 0.0, 0.0) 2 Paint Picture %1")})
              .replaceInStrings(QStringLiteral("%1"), QString::fromLatin1(QByteArray(
                                                         [] {
                                                           // Builds the same 768 bytes as data.bin. Values
                                                           // above 127 may turn negative as char, but the byte
                                                           // stays the same: 200 still gives "c8" in hex.
                                                           QByteArray b;
                                                           for (int k = 0; k < 3; ++k)
                                                             for (int i = 0; i < 256; ++i)
                                                               b.append(char(i));
                                                           return b;
                                                         }()).toHex())));

  // A second start reads the saved file, so these values can't come from the memory of the first.
  // It also covers the print quality.
  const QStringList again = probe(out, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                      "$2 = $1.GetObjectByHandle \"FFF0\"\n"
                                                      "$2.get_Width\n"
                                                      "$2.get_PrintQuality\n"
                                                      "$2.GetPosition\n"));
  expectLines(again, {
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetObjectByHandle 1 86 @86"),
    QStringLiteral("get_Width 1 40"),
    QStringLiteral("get_PrintQuality 1 2"),
    QStringLiteral("GetPosition 1 5 5 3"),
  });
}

// The lower left corner goes to the point, the frame upright at its height
// with its size kept; that corner is the position read back.
TEST_F(EmbeddedObjectRun, SetPositionPutsTheLowerLeftCorner)
{
  // All cases run in one start on the same frame, each from where the last one left it. The second
  // puts it at (-10, 0) and not at (-5, 5), so the point is a target and not a shift. The text in
  // location is the number format of the probe's answer: 1e6 comes back as 1000000.
  const struct {
    double x, y, z;
    const char* location;
  } cases[] = {
    {5, 5, 3, "5 5 3"},
    {-10, 0, 0, "-10 0 0"},
    {0, -2.5, -1, "0 -2.5 -1"},
    {1e6, 1e6, 0, "1000000 1000000 0"},
  };
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetObjectByHandle \"FFF0\"\n");
  QStringList expected{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetObjectByHandle 1 86 @86")};
  for (const auto& c : cases) {
    // 17 significant digits carry a double through text without loss, and 'g' still writes short
    // values such as -2.5 plainly. The size is read after every move, to catch a frame that was
    // stretched to its new corner.
    calls += QStringLiteral("$2.SetPosition %1 %2 %3\n$2.GetPosition\n$2.get_Width\n$2.get_Height\n")
               .arg(c.x, 0, 'g', 17).arg(c.y, 0, 'g', 17).arg(c.z, 0, 'g', 17);
    expected << QStringLiteral("SetPosition 1") << QStringLiteral("GetPosition 1 %1").arg(QLatin1String(c.location))
             << QStringLiteral("get_Width 1 20") << QStringLiteral("get_Height 1 10");
  }
  expectLines(probe(run.filePath(QStringLiteral("frames.dxf")), calls), expected);
}

// A frame on a locked layer and an erased one: every read answers, every
// change is refused and the frame stays as it was.
TEST_F(EmbeddedObjectRun, LockedAndErasedFramesRefuseChanges)
{
  // $N is a placeholder for the frame's variable, so both frames get exactly the same calls. The
  // values would be accepted on a free frame: the sizes are above 0 and quality 0 is within its
  // range, so a refusal can only come from the frame's state.
  const QString changes = QStringLiteral("$N.put_Width 30\n"
                                         "$N.put_Height 3\n"
                                         "$N.put_PrintQuality 0\n"
                                         "$N.SetPosition 1 1 1\n"
                                         "$N.get_Width\n"
                                         "$N.get_Height\n"
                                         "$N.get_PrintQuality\n"
                                         "$N.GetPosition\n"
                                         "$N.GetType\n"
                                         "$N.GetSourceApplication\n");
  // The answers to the ten calls: four refusals, then the values the frames were made with. The
  // quality reads 1, not the 0 that was tried.
  const QStringList refused{QStringLiteral("put_Width 0"),       QStringLiteral("put_Height 0"),
                            QStringLiteral("put_PrintQuality 0"), QStringLiteral("SetPosition 0"),
                            QStringLiteral("get_Width 1 20"),    QStringLiteral("get_Height 1 10"),
                            QStringLiteral("get_PrintQuality 1 1"), QStringLiteral("GetPosition 1 0 0 0"),
                            QStringLiteral("GetType 1 2"),       QStringLiteral("GetSourceApplication 1 \"Paint Picture\"")};
  // FFF0 is fetched before it is erased, and the calls then go through the object already held in
  // $3. QString(changes) makes a copy each time because replace works in place, and the
  // placeholder is needed twice.
  const QString calls = QStringLiteral("$1 = app.GetActiveDocument\n"
                                       "$2 = $1.GetObjectByHandle \"FFF1\"\n")
                        + QString(changes).replace(QLatin1String("$N"), QLatin1String("$2"))
                        + QStringLiteral("$3 = $1.GetObjectByHandle \"FFF0\"\n"
                                         "$3.put_Erased 1\n")
                        + QString(changes).replace(QLatin1String("$N"), QLatin1String("$3"));
  QStringList expected{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetObjectByHandle 1 86 @86")};
  // Erasing is itself accepted, as FFF0 isn't on the locked layer. The same ten answers are
  // expected for both frames.
  expected << refused << QStringLiteral("GetObjectByHandle 1 86 @86") << QStringLiteral("put_Erased 1") << refused;
  expectLines(probe(run.filePath(QStringLiteral("frames.dxf")), calls), expected);
}

// Only a linked frame has a link path, and it answers with the path it
// holds, an empty one included (these frames' data carry none); every kind
// names its source application.
TEST_F(EmbeddedObjectRun, OnlyALinkedFrameAnswersWithItsLinkPath)
{
  // Pairs of the frame's kind and the outcome of GetLinkPath; kind 1 is the linked one. The path
  // is empty in all four, so only the outcome tells a linked frame from the others.
  const struct {
    int kind;
    int answer;
  } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A file name for each kind, so no case reads the drawing of another. The data file is the one
    // SetUp wrote.
    const QString name = QStringLiteral("kind%1.dxf").arg(c.kind);
    // The three values fill %1, %2 and %3 in turn, since each arg call replaces the lowest marker
    // left; their order must match the text.
    python(QStringLiteral("import runpy, sys\n"
                          "sys.argv = ['ole_frames.py', 'make', '%1', 'data.bin', '%2']\n"
                          "runpy.run_path('%3', run_name='__main__')\n")
             .arg(name)
             .arg(c.kind)
             .arg(QStringLiteral(TESS_OLE_FRAMES_PY)));
    // GetType has to return the kind that was handed to the script, which shows that the drawing
    // really holds the frame this case is about.
    expectLines(probe(run.filePath(name), QStringLiteral("$1 = app.GetActiveDocument\n"
                                                         "$2 = $1.GetObjectByHandle \"FFF0\"\n"
                                                         "$2.GetType\n"
                                                         "$2.GetLinkPath\n"
                                                         "$2.GetSourceApplication\n")),
                {QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetObjectByHandle 1 86 @86"),
                 QStringLiteral("GetType 1 %1").arg(c.kind), QStringLiteral("GetLinkPath %1 \"\"").arg(c.answer),
                 QStringLiteral("GetSourceApplication 1 \"Paint Picture\"")});
  }
}

} // namespace
