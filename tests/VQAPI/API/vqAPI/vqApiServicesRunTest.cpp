// The application's services for add-ins, called through the APITEST probe
// in the program run headless: the version and language, line-style
// definition files, previews of drawing files, the entity helper and the
// temporary-entity mode, zoom, and the view manager's backgrounds. Files
// the calls write are read back as bytes, as pictures and by ezdxf.
#include "JxPlantedLinks.h"
#include "JxProgramRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// QStrings in failure messages as text.
inline void PrintTo(QString const& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Lines as one text, for messages that read.
std::string text(QStringList const& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// gtest builds a new fixture object for each test, so run and its environment start afresh every
// time. A test usually has ezdxf make a drawing, sends the program a list of calls with probe, and
// compares the answer lines. A line starts with the call's name, then 1 or 0 for whether it
// succeeded, then the values handed back. An object is shown as @ and a number; different colours
// all show @32, so the number tells the kind of object and not which one it is.
class ServicesRun : public ::testing::Test {
protected:
  // A fatal failure here makes gtest skip the test body, so the bodies may rely on a valid run
  // with the probe listed.
  void SetUp() override
  {
    // This has to come first: the lines below already work on run.
    ASSERT_TRUE(run.valid());
    // TS_VQAPI_ADDIN_DIR is a string literal joined to the file name at compile time, so the build
    // has to define it as quoted text.
    run.listAddin(QStringLiteral("probe.xml"), QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqApiTestProbe.so"), true);
    // The system locale is C: the language is the default one.
    run.env().insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // By the POSIX order LC_ALL wins over LANG; setting both leaves no language of the machine
    // running the tests to show through. The expected answer of GetLanguage rests on this.
    run.env().insert(QStringLiteral("LANG"), QStringLiteral("C"));
  }

  // The probe's lines for the calls, without their "APITEST " mark; the
  // script goes on with after once the probe is done.
  QStringList probe(QString const& drawing, QString const& calls, JxTest::RunResult* result = nullptr,
                    QString const& after = QString())
  {
    // The calls travel in a file, one call to a line, whose path the program finds in
    // TESS_APITEST. A second probe in the same test uses the same file name and variable again. As
    // a newline ends a call, tests that want a line break inside a text use a carriage return.
    run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls));
    // The parts are joined as they stand, so a text given as after must end in its own newline, or
    // _EXIT would run into its last line and the program would not be told to leave.
    const JxTest::RunResult r = run.runScript(drawing, QStringLiteral("APITEST\n") + after + QStringLiteral("_EXIT\n"));
    // The result is handed over before the check below, so a caller can describe the run in its
    // own messages even when the program did not end properly.
    if (result)
      *result = r;
    // An EXPECT, since gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one. A failed run therefore still yields lines, perhaps none, and
    // callers check the count before they index.
    EXPECT_TRUE(r.ended()) << r.describe();
    QStringList lines;
    // Whatever else the program prints is dropped, as is a mark that does not stand at the start
    // of a line. The mark is eight characters long, which is the 8 cut off; trimming also removes
    // a trailing carriage return.
    for (QString const& line : r.out.split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("APITEST ")))
        lines << line.mid(8).trimmed();
    return lines;
  }

  // Runs the code and gives its printed lines. The result is never an empty list: without output,
  // split gives one empty string, so value(0) is then an empty text.
  QStringList python(QString const& code)
  {
    JxTest::RunResult r;
    const QString out = run.python(code, {}, &r);
    EXPECT_TRUE(r.ended()) << r.describe();
    return out.trimmed().split(QLatin1Char('\n'));
  }

  // A file that cannot be opened gives the text "<missing>", which keeps it apart from a file that
  // is there but empty. Expected tables can then name an absent file like any other content.
  QByteArray bytes(QString const& name)
  {
    QFile f(run.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  // A drawing by ezdxf with a line and a circle; their handles.
  QStringList lineAndCircle(QString const& name)
  {
    // The name is relative, and the tests find the drawing again through run.filePath, so the
    // script works in the run's folder. The circle spans 1 to 5 both ways and lies inside the
    // line's box, (0, 0) to (10, 5). The handles come back on one line, the line's first, and the
    // order matters to callers that use them as h[0] and h[1].
    const QStringList handles = python(QStringLiteral("import ezdxf\n"
                                                      "doc = ezdxf.new('R2010')\n"
                                                      "msp = doc.modelspace()\n"
                                                      "l = msp.add_line((0, 0), (10, 5))\n"
                                                      "c = msp.add_circle((3, 3), 2)\n"
                                                      "doc.saveas('%1')\n"
                                                      "print(l.dxf.handle, c.dxf.handle)\n")
                                         .arg(name))
                                 .value(0)
                                 .split(QLatin1Char(' '));
    // When the script prints nothing the split still gives one empty text, so the size is 1 and
    // this reports it. It does not stop the test; tests that index the handles assert the size
    // again.
    EXPECT_EQ(handles.size(), 2);
    return handles;
  }

  JxTest::ProgramRun run;
};

TEST_F(ServicesRun, VersionCarriesTheRevisionAndTheLanguageFollowsTheLocale)
{
  // An empty drawing name is passed where a test needs no particular drawing.
  const QStringList lines = probe(QString(), QStringLiteral("app.GetVersion\napp.GetLanguage\n"));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^GetVersion 1 \"13\\.0\\.0\\.[0-9]+\"$")).match(lines[0]).hasMatch())
    << lines[0].toStdString();
  EXPECT_FALSE(lines[0].contains(QLatin1Char('$')));
  // The 1 is the success of the call, the 2 the language it answers for the C locale set in SetUp.
  EXPECT_EQ(lines[1], QStringLiteral("GetLanguage 1 2"));
}

TEST_F(ServicesRun, LineStylesAreAppendedWhenSoundAndListedFromTheirHeaders)
{
  const QString file = run.filePath(QStringLiteral("mine.lin"));
  // The file holds one line of each sort the reader must tell apart. "*DASHED" has no comma and
  // gives an empty description; "*A,b,c" gives the name A and the description b, ending at the
  // second comma; the line with a space before its star is not taken as a header, nor are the
  // comment and the pattern line.
  run.writeFile(QStringLiteral("list.lin"), QByteArray(";; a comment\n*DASHED\nA,.5,-.25\n*A,b,c\n *NOTHEADER,x\n"));
  // A folder that carries the suffix of a line-style file: the name looks right, but nothing can
  // be written to it.
  QDir().mkpath(run.filePath(QStringLiteral("folder.lin")));
  // The two sound definitions are the same on purpose, to show that a name already in the file is
  // not refused. Five calls follow that must fail: a pattern of one number, a carriage return in
  // the name, an empty part in the pattern, a carriage return in the description, and a folder as
  // the file. The lists are asked for last, so the one of mine.lin shows what the calls before it
  // left there.
  const QStringList lines = probe(
    QString(),
    QStringLiteral("app.CreateLineStyle \"DASH2\" \"%1\" \"Dashes\" \"0.5,-0.25\"\n"
                   "app.CreateLineStyle \"DASH2\" \"%1\" \"Dashes\" \"0.5,-0.25\"\n"
                   "app.CreateLineStyle \"ONE\" \"%1\" \"One number\" \"1\"\n"
                   "app.CreateLineStyle \"A\rB\" \"%1\" \"Line break\" \"1,-1\"\n"
                   "app.CreateLineStyle \"C\" \"%1\" \"Empty part\" \"1,,-1\"\n"
                   "app.CreateLineStyle \"D\" \"%1\" \"Line\rbreak\" \"1,-1\"\n"
                   "app.CreateLineStyle \"E\" \"%2\" \"A folder\" \"1,-1\"\n"
                   "app.GetLineStyleListFromFile \"%3\"\n"
                   "app.GetLineStyleListFromFile \"%1\"\n"
                   "app.GetLineStyleListFromFile \"%4\"\n")
      .arg(file, run.filePath(QStringLiteral("folder.lin")),
           run.filePath(QStringLiteral("list.lin")), run.filePath(QStringLiteral("none.lin"))));
  // The whole lists are compared as one text, so a missing or extra answer fails here too, and no
  // line has to be indexed. A file that is not there answers 0 with two empty lists.
  EXPECT_EQ(text(lines), text(QStringList{QStringLiteral("CreateLineStyle 1 1"), QStringLiteral("CreateLineStyle 1 1"),
                                QStringLiteral("CreateLineStyle 0 0"), QStringLiteral("CreateLineStyle 0 0"),
                                QStringLiteral("CreateLineStyle 0 0"), QStringLiteral("CreateLineStyle 0 0"),
                                QStringLiteral("CreateLineStyle 0 0"),
                                QStringLiteral("GetLineStyleListFromFile 1 [\"DASHED\" \"A\"] [\"\" \"b\"]"),
                                QStringLiteral("GetLineStyleListFromFile 1 [\"DASH2\" \"DASH2\"] "
                                               "[\"Dashes\" \"Dashes\"]"),
                                QStringLiteral("GetLineStyleListFromFile 0 [] []")}));
  // Four of the refused calls named this same file, so two blocks and nothing more show that a
  // refusal writes nothing. A block opens with an empty line even at the start of a new file.
  EXPECT_EQ(bytes(QStringLiteral("mine.lin")), QByteArray("\r\n*DASH2,Dashes\r\nA,0.5,-0.25\r\n"
                                                          "\r\n*DASH2,Dashes\r\nA,0.5,-0.25\r\n"));
}

// A definition goes into the file named, whatever its suffix, made when
// missing and appended to when there; its name and description as given,
// commas included (a line break alone is refused: it would add lines of
// its own). The files are read back as bytes.
TEST_F(ServicesRun, LineStylesGoIntoAnyFileWithTheirTextsAsGiven)
{
  // The file ends in a line break of its own; the appended block still puts its empty line after
  // it, which is why the expected bytes hold two breaks in a row.
  run.writeFile(QStringLiteral("old.txt"), QByteArray("keep\r\n"));
  // One call and what it must leave behind. The first three fields go into the call, the last two
  // are compared with its answer and with the file.
  struct Case {
    const char* name;
    const char* file;
    const char* description;
    const char* answer;
    QByteArray bytes;  // the file afterwards; "<missing>" when none
  };
  // A comma in the name is written like any other character, although "*C,N,Named" does not show
  // where the name ends: by the reading rule of the test above it would list as C with the
  // description N. The last row shows that a missing folder is not created for the file.
  const Case cases[] = {
    {"CM", "comma.lin", "a,b", "CreateLineStyle 1 1", "\r\n*CM,a,b\r\nA,1,-1\r\n"},
    {"C,N", "named.lin", "Named", "CreateLineStyle 1 1", "\r\n*C,N,Named\r\nA,1,-1\r\n"},
    {"TXT", "new5.txt", "Text\tfile", "CreateLineStyle 1 1", "\r\n*TXT,Text\tfile\r\nA,1,-1\r\n"},
    {"OLD", "old.txt", "Kept", "CreateLineStyle 1 1", "keep\r\n\r\n*OLD,Kept\r\nA,1,-1\r\n"},
    {"NL", "broken.lin", "a\rb", "CreateLineStyle 0 0", "<missing>"},
    {"NONE", "nodir/x.txt", "Missing folder", "CreateLineStyle 0 0", "<missing>"},
  };
  // All the cases go into one program run, in the order of the table, so answer i belongs to case
  // i.
  QString calls;
  for (const Case& c : cases)
    calls += QStringLiteral("app.CreateLineStyle \"%1\" \"%2\" \"%3\" \"1,-1\"\n")
               .arg(QString::fromUtf8(c.name), run.filePath(QString::fromUtf8(c.file)), QString::fromUtf8(c.description));
  const QStringList lines = probe(QString(), calls);
  // Fatal, because the loop below indexes lines by the number of cases.
  ASSERT_EQ(lines.size(), int(sizeof cases / sizeof cases[0])) << text(lines);
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    // Names the file in a failure message, since the two checks below read the same for every
    // case.
    SCOPED_TRACE(cases[i].file);
    EXPECT_EQ(lines[int(i)], QString::fromUtf8(cases[i].answer));
    EXPECT_EQ(bytes(QString::fromUtf8(cases[i].file)), cases[i].bytes);
  }
}

// Links planted at the names a script writes, to a file of the user's own:
// the line-style file replaces its link with a file of its own (holding
// only the new definition: nothing is read through the link), the bitmap
// refuses its link; the file they named keeps its bytes and its mode.
TEST_F(ServicesRun, LinksAtTheNamesWrittenAreNeverWrittenThrough)
{
  lineAndCircle(QStringLiteral("shown.dxf"));
  // The file lies in a folder of its own, so the links and their target have different parents. An
  // empty path means it could not be made.
  const QString own =
    JxTest::PrivateFile(run.filePath(QStringLiteral("mine")), QStringLiteral("own.lin"), "*MINE,Mine\r\nA,1,-1\r\n");
  ASSERT_FALSE(own.isEmpty());
  // QFile::link takes the target first and the name of the link second. Both links point to the
  // same file, so one look at it afterwards covers both calls.
  ASSERT_TRUE(QFile::link(own, run.filePath(QStringLiteral("styles.lin"))));
  ASSERT_TRUE(QFile::link(own, run.filePath(QStringLiteral("preview.bmp"))));
  const QStringList lines =
    probe(QString(), QStringLiteral("app.CreateLineStyle \"DASH2\" \"%1\" \"Dashes\" \"0.5,-0.25\"\n"
                                    "app.GetPreviewBitmapFile \"%2\" \"%3\"\n")
                       .arg(run.filePath(QStringLiteral("styles.lin")), run.filePath(QStringLiteral("shown.dxf")),
                            run.filePath(QStringLiteral("preview.bmp"))));
  // The two calls treat a link differently: the definition succeeds because the link gives way to
  // a new file, while the bitmap call fails and leaves its link in place.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("CreateLineStyle 1 1"), QStringLiteral("GetPreviewBitmapFile 0 0")}));
  EXPECT_EQ(JxTest::Contents(own), QByteArray("*MINE,Mine\r\nA,1,-1\r\n"));
  // Mode 0600 is read and write for the owner alone. A file written anew under the same name could
  // hold the right bytes and still come out with another mode, so this is checked besides the
  // content.
  EXPECT_EQ(JxTest::ModeOf(own), mode_t(0600));
  EXPECT_FALSE(QFileInfo(run.filePath(QStringLiteral("styles.lin"))).isSymLink());
  // Had the old content been copied through the link before appending, the *MINE definition would
  // stand in front of this block.
  EXPECT_EQ(bytes(QStringLiteral("styles.lin")), QByteArray("\r\n*DASH2,Dashes\r\nA,0.5,-0.25\r\n"));
  EXPECT_TRUE(QFileInfo(run.filePath(QStringLiteral("preview.bmp"))).isSymLink());
}

// A name holding "%2" keeps it: the three texts go in at once.
TEST_F(ServicesRun, ANameHoldingAPlaceholderIsWrittenAsGiven)
{
  const QString file = run.filePath(QStringLiteral("p.lin"));
  // The file name is joined with + and not with arg, because arg would take the %2 and %1 inside
  // the texts for places of its own to fill. Keep it so when changing the call.
  const QStringList lines = probe(QString(), QStringLiteral("app.CreateLineStyle \"P%2\" \"") + file +
                                                QStringLiteral("\" \"D%1\" \"2,-1,0\"\n"));
  EXPECT_EQ(lines, QStringList{QStringLiteral("CreateLineStyle 1 1")});
  // With the texts filled in one after the other, the %2 brought in by the name would be replaced
  // by a later text. Both marks must arrive in the file unchanged.
  EXPECT_EQ(bytes(QStringLiteral("p.lin")), QByteArray("\r\n*P%2,D%1\r\nA,2,-1,0\r\n"));
}

TEST_F(ServicesRun, PreviewsOfADrawingFileAsBytesAndAsABitmapFile)
{
  lineAndCircle(QStringLiteral("shown.dxf"));
  const QString shown = run.filePath(QStringLiteral("shown.dxf"));
  // These three files exist beforehand with content that is no picture, one of them under the very
  // suffix of a bitmap. They show that neither the old content nor the suffix decides whether the
  // file is replaced.
  run.writeFile(QStringLiteral("notes.bmp"), QByteArray("not a picture"));
  run.writeFile(QStringLiteral("old.txt"), QByteArray("old text"));
  run.writeFile(QStringLiteral("old.png"), QByteArray("old png"));
  // The number after the file name is the picture format: 0 gives plain RGBA bytes, 2 is GIF, and
  // 7 is one that is refused. An empty name given to filePath stands for the run's folder. The
  // same bitmap is asked for twice, so that the second call meets a picture it wrote itself.
  const QStringList lines = probe(
    QString(), QStringLiteral("app.GetPreviewBitmapBytes \"%1\" 0\n"
                              "app.GetPreviewBitmapBytes \"%2\" 0\n"
                              "app.GetPreviewBitmapFile \"%1\" \"%3\"\n"
                              "app.GetPreviewBitmapFile \"%1\" \"%3\"\n"
                              "app.GetPreviewBitmapFile \"%1\" \"%4\"\n"
                              "app.GetPreviewBitmapBytes \"%1\" 2\n"
                              "app.GetPreviewBitmapBytes \"%1\" 7\n"
                              "app.GetPreviewBitmap \"%2\"\n"
                              "app.GetPreviewBitmapFile \"%1\" \"%5\"\n"
                              "app.GetPreviewBitmapFile \"%1\" \"%6\"\n")
                 .arg(shown, run.filePath(QString()), run.filePath(QStringLiteral("p.bmp")),
                      run.filePath(QStringLiteral("notes.bmp")), run.filePath(QStringLiteral("old.txt")),
                      run.filePath(QStringLiteral("old.png"))));
  // Fatal, as the checks below take the answers by their index, 0 to 9.
  ASSERT_EQ(lines.size(), 10);
  // RGBA: four bytes a pixel, 185 by 85.
  const QRegularExpressionMatch rgba =
    QRegularExpression(QStringLiteral("^GetPreviewBitmapBytes 1 185 85 \\[([0-9 ]*)\\] 1$")).match(lines[0]);
  ASSERT_TRUE(rgba.hasMatch()) << lines[0].left(80).toStdString();
  const QStringList values = rgba.captured(1).split(QLatin1Char(' '));
  // 185 * 85 is 15725 pixels, and four bytes for each make 62900.
  EXPECT_EQ(values.size(), 62900);
  // Opaque pixels, of the background and of the line and circle drawn on it.
  QSet<QString> pixels;
  bool opaque = true;
  // Steps over whole pixels; the bound i + 3 keeps the alpha byte inside the list even if the
  // count checked above was wrong. The colour goes into the set without its alpha, so the set
  // counts different colours.
  for (int i = 0; i + 3 < values.size(); i += 4) {
    pixels.insert(values.mid(i, 3).join(QLatin1Char(',')));
    opaque = opaque && values[i + 3] == QLatin1String("255");
  }
  EXPECT_TRUE(opaque);
  // One colour alone would be an empty background; the second one comes from the entities.
  EXPECT_GE(pixels.size(), 2) << "something is drawn";
  EXPECT_EQ(lines[1], QStringLiteral("GetPreviewBitmapBytes 0 0 0 [] 0")) << "a folder is no drawing";
  EXPECT_EQ(lines[2], QStringLiteral("GetPreviewBitmapFile 1 1"));
  EXPECT_EQ(lines[3], QStringLiteral("GetPreviewBitmapFile 1 1")) << "a BMP picture is replaced";
  EXPECT_EQ(lines[4], QStringLiteral("GetPreviewBitmapFile 1 1")) << "a file of another kind is replaced too";
  // The size is filled in although the format is refused, whereas the folder above answers 0 0:
  // the drawing was read and only the writing failed.
  EXPECT_EQ(lines[5], QStringLiteral("GetPreviewBitmapBytes 0 185 85 [] 0")) << "no GIF writer";
  EXPECT_EQ(lines[6], QStringLiteral("GetPreviewBitmapBytes 0 185 85 [] 0"));
  EXPECT_EQ(lines[7], QStringLiteral("GetPreviewBitmap 0 [] 0"));
  EXPECT_EQ(lines[8], QStringLiteral("GetPreviewBitmapFile 1 1"));
  EXPECT_EQ(lines[9], QStringLiteral("GetPreviewBitmapFile 1 1"));

  // Each file named holds the picture as BMP, whatever it held or its
  // name's suffix.
  for (const char* name : {"p.bmp", "notes.bmp", "old.txt", "old.png"}) {
    SCOPED_TRACE(name);
    // With the format decided from the content, the suffix plays no part, so old.png and old.txt
    // have to be recognised by their bytes as BMP.
    QImageReader reader(run.filePath(QLatin1String(name)));
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage picture = reader.read();
    EXPECT_EQ(picture.size(), QSize(185, 85));
  }
}

// A drawing file's preview is fitted to what its model space holds: the
// box of its entities, grown by a fifth, fills the 185 x 85 picture along
// its tighter side, its centre at the picture's. The picture read back:
// the pixels that are not the background's lie where that puts the line.
TEST_F(ServicesRun, APreviewOfADrawingFileIsFittedToWhatItHolds)
{
  // A line from (x0, y0) to (x1, y1) in drawing units, alone in its file, so that its box is the
  // whole content the preview is fitted to.
  struct Case {
    const char* name;
    double x0, y0, x1, y1;
    QRectF drawn;  // where the line lands, in pixels
  };
  // (0,0)-(10,0): a flat box 12 wide grown, shown 12 high (its missing
  // side as long as the other): 185 / 85 * 12 wide, the line 10 of it.
  const double flat = 10 / (185.0 / 85 * 12) * 185;
  // (95,98)-(105,102): 12 x 4.8 grown, the width the tighter side.
  const Case cases[] = {
    {"origin.dxf", 0, 0, 10, 0, QRectF(92.5 - flat / 2, 42.5, flat, 0)},
    {"far.dxf", 95, 98, 105, 102, QRectF(92.5 - 185 / 1.2 / 2, 42.5 - 4 / (12 / (185.0 / 85)) * 85 / 2, 185 / 1.2,
                                         4 / (12 / (185.0 / 85)) * 85)},
  };
  QString calls;
  for (const Case& c : cases) {
    // The four numbers are filled in one by one, then the full path. The line far from the origin
    // shows that the picture is centred on the box and not on (0, 0).
    python(QStringLiteral("import ezdxf\n"
                          "doc = ezdxf.new('R2010')\n"
                          "doc.modelspace().add_line((%1, %2), (%3, %4))\n"
                          "doc.saveas('%5')\n")
             .arg(c.x0).arg(c.y0).arg(c.x1).arg(c.y1)
             .arg(run.filePath(QLatin1String(c.name))));
    // The suffix is added to the whole name, giving origin.dxf.bmp, so the picture does not
    // overwrite the drawing.
    calls += QStringLiteral("app.GetPreviewBitmapFile \"%1\" \"%2\"\n")
               .arg(run.filePath(QLatin1String(c.name)), run.filePath(QLatin1String(c.name) + QStringLiteral(".bmp")));
  }
  const QStringList lines = probe(QString(), calls);
  ASSERT_EQ(lines, (QStringList{QStringLiteral("GetPreviewBitmapFile 1 1"), QStringLiteral("GetPreviewBitmapFile 1 1")}));
  for (const Case& c : cases) {
    const QImage picture(run.filePath(QLatin1String(c.name) + QStringLiteral(".bmp")));
    ASSERT_EQ(picture.size(), QSize(185, 85)) << c.name;
    // A copy to look at by eye; its success is not checked and no later step reads it.
    picture.save(QStringLiteral(TS_BIN_DIR "/preview-") + QLatin1String(c.name) + QStringLiteral(".png"));
    // The corner can stand for the background because neither line comes nearer to a side edge
    // than about 15 pixels.
    const QRgb background = picture.pixel(0, 0);
    // Starts as a null rectangle, which uniting with a pixel replaces outright. The result is the
    // smallest box around all pixels that differ, and it stays empty when none does.
    QRect drawn;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) != background)
          drawn |= QRect(x, y, 1, 1);
    ASSERT_FALSE(drawn.isEmpty()) << c.name << ": nothing drawn";
    // Within two pixels of where the fit puts the line's ends.
    EXPECT_NEAR(drawn.left(), c.drawn.left(), 2) << c.name;
    // QRect counts the last pixel inside, so its right and bottom are one less than left plus
    // width or top plus height, while QRectF gives the edge itself. The tolerance of two pixels
    // takes up this difference as well as the width of the drawn line.
    EXPECT_NEAR(drawn.right(), c.drawn.right(), 2) << c.name;
    EXPECT_NEAR(drawn.top(), c.drawn.top(), 2) << c.name;
    EXPECT_NEAR(drawn.bottom(), c.drawn.bottom(), 2) << c.name;
  }
}

// Previewing the drawing that is open reads the file beside the document:
// the document stays writable and saves, with nothing said.
TEST_F(ServicesRun, APreviewOfTheOpenDrawingLeavesItWritable)
{
  lineAndCircle(QStringLiteral("open.dxf"));
  const QString open = run.filePath(QStringLiteral("open.dxf"));
  JxTest::RunResult r;
  // One path serves three times: it is the drawing opened, the file previewed and the target of
  // the save. A hold on the file left behind by the preview would show in the last two calls.
  const QStringList lines = probe(open,
                                  QStringLiteral("app.GetPreviewBitmapBytes \"%1\" 4\n"
                                                 "$1 = app.GetActiveDocument\n"
                                                 "$1.IsReadOnly\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(open),
                                  &r);
  // Four calls, four answers; the second is the document itself and needs no check, as the later
  // calls work on it.
  ASSERT_EQ(lines.size(), 4) << r.describe();
  // 66 and 77 are the letters B and M, with which a BMP file begins; format 4 thus gives a
  // complete file and not bare pixels.
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("GetPreviewBitmapBytes 1 185 85 [66 77 "))) << "a BMP file's bytes";
  // The 1 is the call's success and the 0 its answer, so the document is not read-only.
  EXPECT_EQ(lines[2], QStringLiteral("IsReadOnly 1 0"));
  EXPECT_EQ(lines[3], QStringLiteral("SaveAs 1 0"));
  EXPECT_FALSE(r.out.contains(QStringLiteral("in use"))) << r.describe();
}

// A file that is no drawing fails each file preview by its answer alone:
// the reader says nothing on the command line and offers no recovery, so
// that an add-in's call is never held on a question in the window.
TEST_F(ServicesRun, APreviewOfAFileThatIsNoDrawingFailsWithoutAWord)
{
  // One file that is no drawing: its name, whose suffix tells the program what to expect, and its
  // bytes.
  struct Case {
    const char* name;
    QByteArray content;
  };
  const Case cases[] = {
    {"words.dxf", QByteArray("these are words, not a drawing\n")},
    {"empty.dxf", QByteArray()},
    {"binary.dwg", QByteArray("\x01\x02\x03\xff\xfe garbage", 15)},
  };
  // The program is started anew for each file, so words found in the output belong to that file
  // alone.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = run.writeFile(QString::fromLatin1(c.name), c.content);
    JxTest::RunResult r;
    const QStringList lines = probe(QString(),
                                    QStringLiteral("app.GetPreviewBitmapBytes \"%1\" 0\n"
                                                   "app.GetPreviewBitmap \"%1\"\n"
                                                   "app.GetPreviewBitmapFile \"%1\" \"%2\"\n")
                                      .arg(file, run.filePath(QStringLiteral("never.bmp"))),
                                    &r);
    // The size is 0 0 here because no drawing was read, unlike a refused format, where it is
    // already filled in.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("GetPreviewBitmapBytes 0 0 0 [] 0"),
                                  QStringLiteral("GetPreviewBitmap 0 [] 0"),
                                  QStringLiteral("GetPreviewBitmapFile 0 0")}));
    // A failed preview must not leave a file behind, not even an empty one.
    EXPECT_FALSE(QFileInfo::exists(run.filePath(QStringLiteral("never.bmp"))));
    // Both output streams are searched, so a message cannot slip by on the error stream.
    const QString said = r.out + r.err;
    for (const char* word : {"Unable to open", "not valid", "known format", "recover", "Recover"})
      EXPECT_FALSE(said.contains(QLatin1String(word))) << word << "\n" << said.toStdString();
  }
}

// Pictures of chosen entities of the active drawing: the size must be
// positive, a window needs both corners, a named view must exist, the list
// must hold something. A refusal leaves the success flag false, though it
// came in true, also where the add-in's own side refuses (an empty list).
TEST_F(ServicesRun, APreviewOfEntitiesNeedsASizeAndWhatItsRangeNames)
{
  const QStringList h = lineAndCircle(QStringLiteral("entities.dxf"));
  // Fatal, since both handles are put into the calls below.
  ASSERT_EQ(h.size(), 2);
  // After the entities come the format, the range, the view name, two corners, and the width and
  // height. Range 0 takes neither corners nor a view, 2 takes a named view and 3 a window. The
  // closing "[] 1" sets the two values handed back before the call, so that a 0 in the answer
  // shows the flag was really cleared. The first six lines only fetch objects, which puts the
  // first preview at answer 6.
  const QStringList lines =
    probe(run.filePath(QStringLiteral("entities.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetObjectByHandle \"%1\"\n"
                         "$3 = $1.GetObjectByHandle \"%2\"\n"
                         "$4 = app.GetMathUtility\n"
                         "$5 = $4.CreatePoint 0 0 0\n"
                         "$6 = $4.CreatePoint 10 5 0\n"
                         "app.GetPreviewOfEntities [$2 $3] 0 0 \"\" null null 0 10 [] 1\n"
                         "app.GetPreviewOfEntities [$2 $3] 0 3 \"\" $5 null 20 10 [] 1\n"
                         "app.GetPreviewOfEntities [$2 $3] 0 2 \"NOVIEW\" null null 20 10 [] 1\n"
                         "app.GetPreviewOfEntities [] 0 0 \"\" null null 20 10 [] 1\n"
                         "app.GetPreviewOfEntities [$2 $3] 0 0 \"\" null null 20 10\n"
                         "app.GetPreviewOfEntities [$2] 4 3 \"\" $5 $6 30 20\n"
                         "app.GetPreviewOfEntities [$2 $5] 0 0 \"\" null null 20 10 [] 1\n")
            .arg(h[0], h[1]));
  ASSERT_EQ(lines.size(), 13) << text(lines);
  // In order: a width of 0, a window with one corner, a view that does not exist, an empty list,
  // and a list whose second member is a point. The last one fails as a whole, although its first
  // member is a proper entity.
  for (int i : {6, 7, 8, 9, 12})
    EXPECT_EQ(lines[i], QStringLiteral("GetPreviewOfEntities 0 [] 0")) << i;
  const QRegularExpressionMatch rgba =
    QRegularExpression(QStringLiteral("^GetPreviewOfEntities 1 \\[([0-9 ]*)\\] 1$")).match(lines[10]);
  ASSERT_TRUE(rgba.hasMatch()) << lines[10].left(80).toStdString();
  // 20 by 10 pixels at four bytes each, 800 in all.
  EXPECT_EQ(rgba.captured(1).split(QLatin1Char(' ')).size(), 20 * 10 * 4);
  // The window with both corners given, asked for in format 4.
  EXPECT_TRUE(lines[11].startsWith(QStringLiteral("GetPreviewOfEntities 1 [66 77 "))) << "a BMP file";
}

// A framed picture of entities is drawn on the background the profile
// gives the model space, as the drawing window shows it.
TEST_F(ServicesRun, AFramedPreviewOfEntitiesHasTheProfilesModelBackground)
{
  // The line ends at (10, 5) and the circle lies within its box, so a window from (100, 100) to
  // (110, 105) holds nothing but background.
  const QStringList h = lineAndCircle(QStringLiteral("framed.dxf"));
  ASSERT_EQ(h.size(), 2);
  // 7 is the model background; the window lies away from both entities.
  const QStringList lines = probe(run.filePath(QStringLiteral("framed.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$3 = app.GetApplicationOptions\n"
                                                 "$4 = app.GetRGBColor 10 200 30\n"
                                                 "$3.SetElementColor 7 $4\n"
                                                 "$5 = app.GetMathUtility\n"
                                                 "$6 = $5.CreatePoint 100 100 0\n"
                                                 "$7 = $5.CreatePoint 110 105 0\n"
                                                 "app.GetPreviewOfEntities [$2] 0 3 \"\" $6 $7 20 10\n")
                                    .arg(h[0]));
  // Guards lines.last() below, which must not be called on an empty list.
  ASSERT_FALSE(lines.isEmpty());
  const QRegularExpressionMatch rgba =
    QRegularExpression(QStringLiteral("^GetPreviewOfEntities 1 \\[([0-9 ]*)\\] 1$")).match(lines.last());
  ASSERT_TRUE(rgba.hasMatch()) << text(lines).substr(0, 400);
  const QStringList bytes = rgba.captured(1).split(QLatin1Char(' '));
  // Fatal, because the loop reads up to byte 799.
  ASSERT_EQ(bytes.size(), 20 * 10 * 4);
  // The first and the last of the 200 pixels, in opposite corners. The three parts of the colour
  // differ from each other, so a swap of red and blue would show.
  for (int pixel : {0, 199})
    EXPECT_EQ(bytes.mid(pixel * 4, 4).join(QLatin1Char(' ')), QStringLiteral("10 200 30 255")) << pixel;
}

// A named view is drawn as it looks: from its direction, not from above.
// An upright line, a point seen from above, stands across a front view.
TEST_F(ServicesRun, APreviewOfANamedViewLooksFromItsDirection)
{
  // Both views aim at (0, 0, 5), the middle of the line, and are 12 units high, so its 10 units
  // fit with one to spare at each end. They differ in direction alone: one looks along the y axis,
  // the other straight down.
  const QString handle = python(QStringLiteral("import ezdxf\n"
                                               "doc = ezdxf.new('R2010')\n"
                                               "l = doc.modelspace().add_line((0, 0, 0), (0, 0, 10))\n"
                                               "doc.views.new('FRONT', dxfattribs={'target': (0, 0, 5),\n"
                                               "  'direction': (0, -1, 0), 'center': (0, 0), 'height': 12, 'width': 12})\n"
                                               "doc.views.new('TOP', dxfattribs={'target': (0, 0, 5),\n"
                                               "  'direction': (0, 0, 1), 'center': (0, 0), 'height': 12, 'width': 12})\n"
                                               "doc.saveas('upright.dxf')\n"
                                               "print(l.dxf.handle)\n"))
                           .value(0);
  // Range 2 takes the view named after it, range 1 the view of the window. The three previews are
  // the last calls, so the checks count their answers from the end.
  const QStringList lines = probe(run.filePath(QStringLiteral("upright.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "app.GetPreviewOfEntities [$2] 0 2 \"FRONT\" null null 20 20\n"
                                                 "app.GetPreviewOfEntities [$2] 0 2 \"TOP\" null null 20 20\n"
                                                 "app.GetPreviewOfEntities [$2] 0 1 \"\" null null 20 20\n")
                                    .arg(handle));
  ASSERT_GE(lines.size(), 3) << text(lines);
  // The pixels that differ from the corner's (the background).
  auto drawn = [](QString const& line) {
    // Gives the number of differing pixels, or -1 when the call failed. That keeps a failure apart
    // from a picture in which nothing is drawn, which gives 0.
    const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^GetPreviewOfEntities 1 \\[([0-9 ]*)\\] 1$")).match(line);
    if (!m.hasMatch())
      return -1;
    const QStringList bytes = m.captured(1).split(QLatin1Char(' '));
    int count = 0;
    // Starts at the second pixel, as the first is the one the others are compared with.
    for (int i = 4; i + 3 < bytes.size(); i += 4)
      if (bytes.mid(i, 4) != bytes.mid(0, 4))
        ++count;
    return count;
  };
  const int front = drawn(lines[lines.size() - 3]), top = drawn(lines[lines.size() - 2]);
  // The window's own view, a plan view here, frames the picture too.
  EXPECT_GE(drawn(lines.last()), 0) << lines.last().left(80).toStdString();
  // 20 pixels for 12 units make the 10 units of the line about 16.7 pixels long; 14 leaves room
  // for rounding at its ends.
  EXPECT_GE(front, 14) << "the line stands across the front view";
  // Needed beside the next check, because the -1 of a failed call would pass as "at most 4".
  EXPECT_GE(top, 0) << lines[lines.size() - 2].left(80).toStdString();
  EXPECT_LE(top, 4) << "from above the line is a point";
}

TEST_F(ServicesRun, TheEntityHelperComparesAndReadsObjectsOfAnyClass)
{
  const QStringList h = lineAndCircle(QStringLiteral("two.dxf"));
  ASSERT_EQ(h.size(), 2);
  // $2 and $4 are fetched separately by the same handle, and must still compare as the same
  // object. The point has no place in the drawing and the layer is no entity, so both try the
  // helper with things it cannot fully answer for.
  const QStringList lines =
    probe(run.filePath(QStringLiteral("two.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetObjectByHandle \"%1\"\n"
                         "$3 = $1.GetObjectByHandle \"%2\"\n"
                         "$4 = $1.GetObjectByHandle \"%1\"\n"
                         "$5 = app.GetEntityHelper\n"
                         "$5.CompareObjects $2 $3\n"
                         "$5.CompareObjects $2 $4\n"
                         "$5.CompareObjects $2 null\n"
                         "$5.GetHandle $2\n"
                         "$6 = app.GetMathUtility\n"
                         "$7 = $6.CreatePoint 1 2 3\n"
                         "$5.GetHandle $7\n"
                         "$8 = $1.GetLayerManager\n"
                         "$9 = $8.GetActiveLayer\n"
                         "$5.GetColor $9\n"
                         "$5.GetLayer $3\n")
            .arg(h[0], h[1]));
  // The first five answers only fetch objects and are skipped. ezdxf prints handles in upper-case
  // hexadecimal and the program answers in lower case, hence toLower. Comparing with null fails,
  // while comparing two different entities succeeds with the answer 0. A point has no handle to
  // give and the helper gives no colour for a layer; the circle lies on layer "0", where ezdxf
  // puts an entity by default.
  EXPECT_EQ(text(lines.mid(5)), text(QStringList{QStringLiteral("CompareObjects 1 0"), QStringLiteral("CompareObjects 1 1"),
                                       QStringLiteral("CompareObjects 0 0"),
                                       QStringLiteral("GetHandle 1 \"%1\"").arg(h[0].toLower()),
                                       QStringLiteral("GetMathUtility 1 @74"), QStringLiteral("CreatePoint 1 @76"),
                                       QStringLiteral("GetHandle 0 \"\""), QStringLiteral("GetLayerManager 1 @33"),
                                       QStringLiteral("GetActiveLayer 1 @31"), QStringLiteral("GetColor 0 null"),
                                       QStringLiteral("GetLayer 1 \"0\"")}));
}

TEST_F(ServicesRun, InTemporaryEntityModeANewLineStaysOutOfTheDrawing)
{
  lineAndCircle(QStringLiteral("base.dxf"));
  // One line is made before the mode is switched on and one while it is on, so both kinds meet in
  // the same run. The mode is switched off again before the drawing is saved, which means that the
  // second line stays out because of how it was made and not because of the mode at the time of
  // saving.
  const QStringList lines =
    probe(run.filePath(QStringLiteral("base.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetModel\n"
                         "$3 = $2.GetSketchManager\n"
                         "$4 = $3.InsertLine 0 0 0 5 5 0\n"
                         "app.IsTemporaryEntity $4\n"
                         "app.put_TemporaryEntityMode 1\n"
                         "$5 = $3.InsertLine 1 1 0 2 3 0\n"
                         "app.IsTemporaryEntity $5\n"
                         "$6 = app.GetMathUtility\n"
                         "$7 = $6.CreatePoint 1 2 3\n"
                         "app.IsTemporaryEntity $7\n"
                         "app.put_TemporaryEntityMode 0\n"
                         "app.get_TemporaryEntityMode\n"
                         "$1.SaveAs \"%1\" 8\n")
            .arg(run.filePath(QStringLiteral("saved.dxf"))));
  // Fatal, as the answers are then taken by index up to 13.
  ASSERT_EQ(lines.size(), 14) << lines.join(QLatin1Char('\n')).toStdString();
  // The first number is the call's success, the second its answer: an ordinary line is a drawing
  // object but not a temporary one.
  EXPECT_EQ(lines[4], QStringLiteral("IsTemporaryEntity 1 0"));
  EXPECT_EQ(lines[7], QStringLiteral("IsTemporaryEntity 1 1"));
  EXPECT_EQ(lines[10], QStringLiteral("IsTemporaryEntity 0 0")) << "a math point is no drawing object";
  EXPECT_EQ(lines[12], QStringLiteral("get_TemporaryEntityMode 1 0"));
  EXPECT_EQ(lines[13], QStringLiteral("SaveAs 1 0"));
  // The first line went into the drawing, the temporary one did not.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('saved.dxf')\n"
                                  "print(sorted((round(l.dxf.end.x), round(l.dxf.end.y)) "
                                  "for l in doc.modelspace().query('LINE')))\n")),
            QStringList{QStringLiteral("[(5, 5), (10, 5)]")});
}

// A colour whose setting is refused is still handed out, with the false
// answer: a colour like any other, which paints the line it is given and
// the saved drawing keeps.
TEST_F(ServicesRun, ARefusedColourIsHandedOutAndPaintsLikeAnyOther)
{
  // The line is painted by a colour index and the circle by an RGB value, so both ways of setting
  // a refused colour are covered.
  const QStringList handles = lineAndCircle(QStringLiteral("base.dxf"));
  ASSERT_EQ(handles.size(), 2);
  // 300 is beyond the 255 a colour part can hold, and -2 is no colour index that is accepted. Each
  // of these two colours is then given a proper value and put on an entity, which would not work
  // had the refused call handed out nothing.
  const QStringList lines = probe(run.filePath(QStringLiteral("base.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = app.GetRGBColor 300 0 0\n"
                                                 "$3 = app.GetColorByIndex -2\n"
                                                 "$4 = app.GetNamedColor 3\n"
                                                 "$2.SetColorByIndex 3\n"
                                                 "$5 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$5.put_Color $2\n"
                                                 "$6 = $1.GetObjectByHandle \"%2\"\n"
                                                 "$3.SetRGBColor 10 20 30\n"
                                                 "$6.put_Color $3\n"
                                                 "$1.SaveAs \"%3\" 8\n")
                                    .arg(handles[0], handles[1], run.filePath(QStringLiteral("painted.dxf"))));
  // The two refused calls answer 0 and still hand out an object of the same kind, @32, as the
  // successful GetNamedColor. The number before the @ for the line and the circle is the same as
  // the one after it.
  EXPECT_EQ(text(lines), text({QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetRGBColor 0 @32"),
                               QStringLiteral("GetColorByIndex 0 @32"), QStringLiteral("GetNamedColor 1 @32"),
                               QStringLiteral("SetColorByIndex 1"), QStringLiteral("GetObjectByHandle 1 21 @21"),
                               QStringLiteral("put_Color 1"), QStringLiteral("GetObjectByHandle 1 22 @22"),
                               QStringLiteral("SetRGBColor 1"), QStringLiteral("put_Color 1"),
                               QStringLiteral("SaveAs 1 0")}));
  // Read back by ezdxf from the saved file: the line has colour index 3, the circle the RGB value
  // 10, 20, 30.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('painted.dxf')\n"
                                  "l = doc.entitydb['%1']\n"
                                  "c = doc.entitydb['%2']\n"
                                  "print(l.dxf.color, c.rgb)\n")
                     .arg(handles[0], handles[1])),
            QStringList{QStringLiteral("3 (10, 20, 30)")});
}

// Zoom runs the stand-in ZOOM with its option: a window needs two corners
// of two numbers at least, and the view then shows the window's centre.
TEST_F(ServicesRun, ZoomToAWindowNeedsTwoCornersAndFitAnswersTrue)
{
  lineAndCircle(QStringLiteral("z.dxf"));
  JxTest::RunResult r;
  // The Lisp text runs after the probe, so it prints the centre that the last zoom left. That
  // window runs from (100, 200) to (140, 220), its centre being (120, 210). Its corners have two
  // and three numbers, and both lengths are accepted; in the first call a corner of one number is
  // not. The options 0 and 1 succeed with empty corners.
  const QStringList lines = probe(run.filePath(QStringLiteral("z.dxf")),
                                  QStringLiteral("app.Zoom 2 [1] [5 5]\n"
                                                 "app.Zoom 0 [] []\n"
                                                 "app.Zoom 1 [] []\n"
                                                 "app.Zoom 2 [100 200] [140 220 0]\n"),
                                  &r, QStringLiteral("(princ (strcat \"VIEWCTR=\" (rtos (car (getvar \"VIEWCTR\")) 2 "
                                                     "3) \",\" (rtos (cadr (getvar \"VIEWCTR\")) 2 3)))\n"));
  EXPECT_EQ(text(lines), text(QStringList{QStringLiteral("Zoom 0"), QStringLiteral("Zoom 1"),
                                           QStringLiteral("Zoom 1"), QStringLiteral("Zoom 1")}))
    << r.describe();
  // rtos with mode 2 and 3 places prints plain decimals, which is why the expected text has three
  // zeros after each point.
  EXPECT_TRUE(r.out.contains(QStringLiteral("VIEWCTR=120.000,210.000"))) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Only the Fit"))) << r.describe();
}

TEST_F(ServicesRun, TheViewManagerMakesGradientAndImageBackgrounds)
{
  // The gradient gets red, red and blue, then 1 for two colours and an angle. Red is given for the
  // middle on purpose, to see what becomes of it when two colours are in use.
  const QStringList lines = probe(QString(), QStringLiteral("$1 = app.GetActiveDocument\n"
                                                            "$2 = $1.GetViewManager\n"
                                                            "$3 = app.GetRGBColor 255 0 0\n"
                                                            "$4 = app.GetRGBColor 0 0 255\n"
                                                            "$5 = $2.CreateGradientBackground $3 $3 $4 1 1.5707963267949\n"
                                                            "$5.get_Angle\n"
                                                            "$5.get_UseTwoColors\n"
                                                            "$6 = $5.get_MiddleColor\n"
                                                            "$6.GetRGB\n"
                                                            "$7 = $5.get_TopColor\n"
                                                            "$7.GetRGB\n"
                                                            "$8 = $2.CreateImageBackground \"sky.png\" 2 0 0 1 1\n"
                                                            "$8.get_Position\n"
                                                            "$8.put_Position 1\n"
                                                            "$8.get_Position\n"
                                                            "$8.put_Position 3\n"
                                                            "$8.get_Position\n"
                                                            "$8.get_FileName\n"
                                                            "$9 = $2.CreateSolidBackground $4\n"
                                                            "$10 = $9.get_Color\n"
                                                            "$10.GetRGB\n"));
  // The first four answers fetch objects and are skipped. With two colours in use the middle
  // colour reads as 0 0 0 and not as the red given. The angle comes back with twelve significant
  // digits. The image's position still reads 2 after both attempts to set it, and its file name is
  // returned as it was given, with no such file made by this test.
  EXPECT_EQ(text(lines.mid(4)), text(QStringList{QStringLiteral("CreateGradientBackground 1 @118"),
                                       QStringLiteral("get_Angle 1 1.57079632679"),
                                       QStringLiteral("get_UseTwoColors 1 1"),
                                       QStringLiteral("get_MiddleColor 1 @32"), QStringLiteral("GetRGB 1 0 0 0"),
                                       QStringLiteral("get_TopColor 1 @32"), QStringLiteral("GetRGB 1 255 0 0"),
                                       QStringLiteral("CreateImageBackground 1 @119"),
                                       QStringLiteral("get_Position 1 2"), QStringLiteral("put_Position 1"),
                                       QStringLiteral("get_Position 1 2"), QStringLiteral("put_Position 0"),
                                       QStringLiteral("get_Position 1 2"), QStringLiteral("get_FileName 1 \"sky.png\""),
                                       QStringLiteral("CreateSolidBackground 1 @117"),
                                       QStringLiteral("get_Color 1 @32"), QStringLiteral("GetRGB 1 0 0 255")}));
}

// A gradient background of a drawing file (written into the file's objects
// as another program keeps it) is found by its handle as a gradient, read,
// changed and saved; ezdxf reads the changed values back.
TEST_F(ServicesRun, AGradientBackgroundOfAFileIsFoundChangedAndSaved)
{
  // The handle is taken from ezdxf's own counter before saving, so no other object of the file has
  // it. DXF stores these colours as signed 32-bit numbers, hence signed: 0xC2FF0000 becomes
  // -1023475712. The object is put in front of the last ENDSEC, which works because the objects
  // section is the last one in the file. The script is not passed through arg, so Python's own %
  // marks stay as they are.
  const QStringList made = python(QStringLiteral(
    "import ezdxf\n"
    "signed = lambda v: v - (1 << 32) if v >= (1 << 31) else v\n"
    "doc = ezdxf.new('R2010')\n"
    "h = doc.entitydb.handles.next()\n"
    "root = doc.rootdict.dxf.handle\n"
    "doc.saveas('bg.dxf')\n"
    "text = open('bg.dxf').read()\n"
    "obj = ('  0\\nGRADIENT_BACKGROUND\\n  5\\n%s\\n330\\n%s\\n100\\nAcDbBackground\\n 90\\n1\\n'\n"
    "       '100\\nAcDbGradientBackground\\n 90\\n1\\n 91\\n%d\\n 92\\n%d\\n 93\\n%d\\n'\n"
    "       '140\\n0.5\\n141\\n0.33\\n142\\n0.25\\n') % (h, root, signed(0xC2FF0000), signed(0xC8000000),\n"
    "                                               signed(0xC20000FF))\n"
    "at = text.rindex('  0\\nENDSEC')\n"
    "open('bg.dxf', 'w').write(text[:at] + obj + text[at:])\n"
    "print(h)\n"));
  ASSERT_EQ(made.size(), 1);
  const QString h = made[0];
  // The order of the changes matters. Two-colour mode is switched off while the top is still red,
  // so the middle becomes the halfway colour of red and blue, 127, 0, 127, which is the 0x7F007F
  // expected below. Were the top made blue first, both ends would be blue and nothing would lie
  // between them.
  const QStringList lines = probe(run.filePath(QStringLiteral("bg.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$2.get_Angle\n"
                                                 "$2.get_UseTwoColors\n"
                                                 "$3 = $2.get_TopColor\n"
                                                 "$3.GetRGB\n"
                                                 "$4 = $2.get_BottomColor\n"
                                                 "$2.put_Angle 1\n"
                                                 "$2.put_UseTwoColors 0\n"
                                                 "$2.put_TopColor $4\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(h, run.filePath(QStringLiteral("bg2.dxf"))));
  // The object found by its handle shows 118, the number a gradient made by the view manager has
  // in the test above. The angle 0.25 is the value written under code 142, and the red top is the
  // one under code 91. In the saved file the codes 91 and 93 then hold the same blue, and 142
  // holds the new angle.
  EXPECT_EQ(text(lines), text(QStringList{QStringLiteral("GetActiveDocument 1 @2"),
                                           QStringLiteral("GetObjectByHandle 1 118 @118"),
                                           QStringLiteral("get_Angle 1 0.25"), QStringLiteral("get_UseTwoColors 1 1"),
                                           QStringLiteral("get_TopColor 1 @32"), QStringLiteral("GetRGB 1 255 0 0"),
                                           QStringLiteral("get_BottomColor 1 @32"), QStringLiteral("put_Angle 1"),
                                           QStringLiteral("put_UseTwoColors 1"), QStringLiteral("put_TopColor 1"),
                                           QStringLiteral("SaveAs 1 0")}));
  // The two-colour mode left, the middle colour is a true colour between
  // top and bottom; the rotation and the other values as written.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('bg2.dxf')\n"
                                  "e = doc.entitydb['%1']\n"
                                  "tags = e.xtags.subclasses[-1]\n"
                                  "print(e.dxftype(), ' '.join('%d=%s' % (t.code, t.value) for t in tags[1:]))\n")
                     .arg(h)),
            QStringList{QStringLiteral("GRADIENT_BACKGROUND 90=1 91=%1 92=%2 93=%1 140=0.5 141=0.33 142=1.0")
                          .arg(qint32(0xC20000FFu))
                          .arg(qint32(0xC2000000u | 0x7F007Fu))});
}

} // namespace
