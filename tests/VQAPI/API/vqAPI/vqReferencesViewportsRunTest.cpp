// External references and sheet viewports through the APITEST probe in
// real headless runs on a drawing ezdxf writes: the references' graph,
// where their files are found, reloading a missing one and repathing
// another; a plain viewport's scale, size and lock, and one clipped by a
// circle. What the program saved is audited and read back by ezdxf and by
// a second start.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Starts the program on small drawings, sends it a list of API calls as text and compares the one
// line printed for each call with the expected one. Every test first gets main.dxf from the
// fixture, then probes it or drawings of its own. Results are checked up to three times: in the
// probe's answers, in the saved DXF as ezdxf reads it, and in the answers of a second start on
// that file. QString is printed as quoted text here, so that a failed comparison shows readable
// strings.
void PrintTo(QString const& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Googletest makes a new fixture for each test, so every test has its own run and a newly written
// main.dxf, and none sees the files another one saved. The order in which SetUp's script defines
// things matters to the tests: A comes before M in the list of references, and the plain viewport
// before the clipped one.
class ReferencesViewportsRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    VqApiProbe::Install(run);
    // A fatal failure inside a called function returns only from that function, so it has to be
    // asked for here. Without this the script would run on a setup that had already failed.
    if (HasFatalFailure())
      return;
    // main.dxf attaches A (A.dxf, beside it) and M (a file that is not
    // there) and inserts both; sheet S1 has its overall viewport, a plain
    // one (100 x 80 showing a height of 50) and one clipped by a circle.
    const QStringList made = python(QStringLiteral("import ezdxf\n"
                          "for name, x in (('A.dxf', 1), ('A2.dxf', 2)):\n"
                          "    d = ezdxf.new('R2010')\n"
                          "    d.modelspace().add_line((0, 0), (x, 0))\n"
                          "    d.saveas(name)\n"
                          "doc = ezdxf.new('R2010')\n"
                          "doc.add_xref_def('A.dxf', 'A')\n"
                          "doc.add_xref_def('missing.dxf', 'M')\n"
                          "msp = doc.modelspace()\n"
                          "msp.add_blockref('A', (0, 0))\n"
                          "msp.add_blockref('M', (10, 0))\n"
                          "doc.layouts.rename('Layout1', 'S1')\n"
                          "s1 = doc.layouts.get('S1')\n"
                          "s1.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                          "s1.add_viewport(center=(60, 100), size=(100, 80), view_center_point=(25, 25),\n"
                          "                view_height=50)\n"
                          "circle = s1.add_circle((200, 100), 30)\n"
                          "vp = s1.add_viewport(center=(200, 100), size=(60, 60), view_center_point=(0, 0),\n"
                          "                     view_height=60)\n"
                          "vp.dxf.clipping_boundary_handle = circle.dxf.handle\n"
                          "vp.dxf.flags = vp.dxf.flags | 65536\n"
                          "pic = doc.add_image_def('pic.png', size_in_pixel=(1000, 500))\n"
                          "image = msp.add_image(pic, insert=(0, 0), size_in_units=(20, 10))\n"
                          "print(image.dxf.handle)\n"
                          "doc.saveas('main.dxf')\n"));
    // The handle is the only line the script prints. If Python failed, value(0) gives an empty
    // string instead of reading past the end, and the image test stops on that by itself.
    imageHandle = made.value(0);
    // The size in pixels is the one the image definition declares, 1000 x 500, so file and
    // definition agree.
    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(run.filePath(QStringLiteral("pic.png"))));
  }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  // The scripts save under bare file names and the tests then find these files through
  // run.filePath, so the code has to run in the run's own folder. What it prints comes back as one
  // string for each line.
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  JxTest::ProgramRun run;
  // The handle of the picture's image in main.dxf, as text. It finds the same image in the program
  // and, after saving, in ezdxf.
  QString imageHandle;
};

// $2[0] is A, whose file exists, and $2[1] is M, whose file does not. A new path is followed by a
// Reload before the found path is asked for again, and the block definition is followed back to
// its reference to show that both ways lead to the same object.
TEST_F(ReferencesViewportsRun, ReferencesAreWalkedFoundReloadedAndRepathed)
{
  const QString out = run.filePath(QStringLiteral("out.dxf"));
  // A name such as $2 keeps the result of its call for later lines, and $2[0] picks an element of
  // a list. The lines run in order, so M's failed Reload comes before A is repathed and must not
  // disturb it.
  const QStringList lines = probe(run.filePath(QStringLiteral("main.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetExternalReferences\n"
                                                 "$2[0].get_Name\n"
                                                 "$2[0].IsTopLevel\n"
                                                 "$2[0].GetParents\n"
                                                 "$2[0].GetChildren\n"
                                                 "$2[0].GetFoundInPath\n"
                                                 "$2[1].GetFoundInPath\n"
                                                 "$2[1].Reload\n"
                                                 "$2[0].put_PathName \"A2.dxf\"\n"
                                                 "$2[0].Reload\n"
                                                 "$2[0].GetFoundInPath\n"
                                                 "$3 = $2[0].GetBlockDefinition\n"
                                                 "$4 = $3.GetExternalReference\n"
                                                 "$4.IsSame $2[0]\n"
                                                 "$2[1].Unload\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(out));
  // Seventeen calls give seventeen lines. A shorter answer ends the test here, with the whole
  // output shown, before the loop can index past its end.
  ASSERT_EQ(lines.size(), 17) << lines.join(QLatin1Char('\n')).toStdString();
  // Canonical, because the found paths are compared as text: a temporary folder reached through a
  // symbolic link would otherwise be spelled differently.
  const QString dir = QDir(run.filePath(QString())).canonicalPath();
  // For M, GetFoundInPath succeeds with an empty path, while Reload fails: a missing file is an
  // answer to the first and an error to the second. A's new path is given as a bare name and is
  // found beside main.dxf.
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetExternalReferences 1 [@9 @9]"),
    QStringLiteral("get_Name 1 \"A\""),
    QStringLiteral("IsTopLevel 1 1"),
    QStringLiteral("GetParents 1 []"),
    QStringLiteral("GetChildren 1 []"),
    QStringLiteral("GetFoundInPath 1 \"%1/A.dxf\"").arg(dir),
    QStringLiteral("GetFoundInPath 1 \"\""),
    QStringLiteral("Reload 0"),
    QStringLiteral("put_PathName 1"),
    QStringLiteral("Reload 1"),
    QStringLiteral("GetFoundInPath 1 \"%1/A2.dxf\"").arg(dir),
    QStringLiteral("GetBlockDefinition 1 @6"),
    QStringLiteral("GetExternalReference 1 @9"),
    QStringLiteral("IsSame 1"),
    QStringLiteral("Unload 1"),
    QStringLiteral("SaveAs 1 0"),
  };
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_EQ(lines[i], expected[i]) << i;

  // The path is saved as it was given, A2.dxf, and not as the full path where it was found. M
  // keeps its path and stays an external reference although it was unloaded before saving.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print('errors', len(doc.audit().errors))\n"
                                  "for name in ('A', 'M'):\n"
                                  "    b = doc.blocks.get(name).block\n"
                                  "    print(name, b.dxf.xref_path, b.is_xref)\n")
                .arg(out)),
            (QStringList{QStringLiteral("errors 0"), QStringLiteral("A A2.dxf True"),
                         QStringLiteral("M missing.dxf True")}));
  // The second start has to resolve the bare name again, now from out.dxf, which lies in the same
  // folder.
  const QStringList again = probe(out, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                      "$2 = $1.GetExternalReferences\n"
                                                      "$2[0].get_PathName\n"
                                                      "$2[0].GetFoundInPath\n"));
  ASSERT_EQ(again.size(), 4) << again.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(again[2], QStringLiteral("get_PathName 1 \"A2.dxf\""));
  EXPECT_EQ(again[3], QStringLiteral("GetFoundInPath 1 \"%1/A2.dxf\"").arg(dir));
}

// A reload whose path names no readable drawing (a text, a folder, a pipe,
// nothing) answers false and keeps the drawing loaded before: the reference
// nested in it stays its child.
TEST_F(ReferencesViewportsRun, AReloadThatReadsNoDrawingKeepsTheOneLoaded)
{
  // nest.dxf holds a reference of its own, so loading it gives A one child. That child is the mark
  // by which the test sees whether the loaded drawing was kept.
  python(QStringLiteral("import ezdxf\n"
                        "d = ezdxf.new('R2010')\n"
                        "d.add_xref_def('A2.dxf', 'INNER')\n"
                        "d.modelspace().add_blockref('INNER', (0, 0))\n"
                        "d.saveas('nest.dxf')\n"));
  // All the refused names end in .dxf, so the extension alone cannot tell them from a drawing.
  run.writeFile(QStringLiteral("notes.dxf"), QStringLiteral("not a drawing\n"));
  ASSERT_TRUE(QDir().mkpath(run.filePath(QStringLiteral("folder.dxf"))));
  // Opening a pipe for reading normally blocks until somebody writes to it, and nobody does here.
  // A reload that simply opened the path could therefore hang the run instead of answering false.
  ASSERT_EQ(::mkfifo(QFile::encodeName(run.filePath(QStringLiteral("pipe.dxf"))).constData(), 0600), 0);
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n"
                                 "$2 = $1.GetExternalReferences\n"
                                 "$2[0].put_PathName \"nest.dxf\"\n"
                                 "$2[0].Reload\n"
                                 "$2[0].GetChildren\n");
  // The pipe is named by its full path and the others by bare names, so both forms of path are
  // refused. gone.dxf is never made.
  const QStringList refused{QStringLiteral("notes.dxf"), QStringLiteral("folder.dxf"),
                            run.filePath(QStringLiteral("pipe.dxf")), QStringLiteral("gone.dxf")};
  for (QString const& path : refused)
    calls += QStringLiteral("$2[0].put_PathName \"%1\"\n$2[0].Reload\n$2[0].GetChildren\n").arg(path);
  // A good path at the end shows that the reference can still be reloaded after four refusals, and
  // that its children do change when a reload succeeds.
  calls += QStringLiteral("$2[0].put_PathName \"A.dxf\"\n$2[0].Reload\n$2[0].GetChildren\n");
  const QStringList lines = probe(run.filePath(QStringLiteral("main.dxf")), calls);
  // Four refused paths make 5 + 12 + 3 = 20 lines.
  ASSERT_EQ(lines.size(), 5 + 3 * refused.size() + 3) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[3], QStringLiteral("Reload 1"));
  // Kept as the whole printed line and compared as text after each refusal. The check below asks
  // for at least one child, since an empty list would stay the same whether the drawing was kept
  // or not.
  const QString loaded = lines[4];
  EXPECT_TRUE(loaded.startsWith(QLatin1String("GetChildren 1 [@"))) << loaded.toStdString();
  for (int i = 0; i < refused.size(); ++i) {
    EXPECT_EQ(lines[5 + 3 * i + 1], QStringLiteral("Reload 0")) << refused[i].toStdString();
    EXPECT_EQ(lines[5 + 3 * i + 2], loaded) << refused[i].toStdString() << ": the drawing loaded before stays";
  }
  EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("Reload 1"));
  EXPECT_EQ(lines.last(), QStringLiteral("GetChildren 1 []")) << "A.dxf nests nothing";
}

// The list of viewports starts with the sheet's overall one, so $3[1] is the plain viewport and
// $3[2] the one clipped by the circle.
TEST_F(ReferencesViewportsRun, ViewportsAreScaledSizedLockedAndClipped)
{
  const QString out = run.filePath(QStringLiteral("out.dxf"));
  // Standard scale 5 is set first and 33 is tried after it, so the saved scale also shows that the
  // refused value changed nothing. The width is set after the scale, which must survive the new
  // size.
  const QStringList lines = probe(run.filePath(QStringLiteral("main.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetSheet \"S1\"\n"
                                                 "$3 = $2.GetViewports\n"
                                                 "$3[1].put_StandardScale 5\n"
                                                 "$3[1].put_StandardScale 33\n"
                                                 "$3[1].put_Width 120\n"
                                                 "$3[1].put_DisplayLocked 1\n"
                                                 "$3[1].put_Active 0\n"
                                                 "$3[1].get_Active\n"
                                                 "$3[2].GetIsClipped\n"
                                                 "$4 = $3[2].GetClippedObject\n"
                                                 "$3[2].put_Width 50\n"
                                                 "$3[2].get_Width\n"
                                                 "$3[1].GetIsClipped\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(out));
  ASSERT_EQ(lines.size(), 15) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[2], QStringLiteral("GetViewports 1 [@93 @93 @93]"));
  // The clipped viewport refuses a new width and still answers 60, while the plain one accepts
  // 120. The object behind the clip is reached through GetClippedObject.
  const QStringList expected{
    QStringLiteral("put_StandardScale 1"), QStringLiteral("put_StandardScale 0"),
    QStringLiteral("put_Width 1"),         QStringLiteral("put_DisplayLocked 1"),
    QStringLiteral("put_Active 1"),        QStringLiteral("get_Active 1 0"),
    QStringLiteral("GetIsClipped 1 1"),    QStringLiteral("GetClippedObject 1 22 @22"),
    QStringLiteral("put_Width 0"),         QStringLiteral("get_Width 1 60"),
    QStringLiteral("GetIsClipped 1 0"),    QStringLiteral("SaveAs 1 0"),
  };
  // The first three lines, the document, the sheet and the viewports, are not in the list, hence
  // the shift by 3.
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_EQ(lines[i + 3], expected[i]) << i;

  // The plain viewport: 1:8 shows 80 * 8 of the model; locked (16384).
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print('errors', len(doc.audit().errors))\n"
                                  "for v in list(doc.layouts.get('S1').viewports())[1:]:\n"
                                  "    print(round(v.dxf.width, 6), round(v.dxf.height, 6), round(v.dxf.view_height, 6),\n"
                                  "          bool(v.dxf.flags & 16384), bool(v.dxf.flags & 65536),\n"
                                  "          doc.entitydb.get(v.dxf.get('clipping_boundary_handle', '0')) is not None)\n")
                .arg(out)),
            (QStringList{QStringLiteral("errors 0"), QStringLiteral("120.0 80.0 640.0 True False False"),
                         QStringLiteral("60.0 60.0 60.0 False True True")}));
  // The scale is not only remembered by the running program: from the saved height of 80 and view
  // height of 640 the second start has to arrive at the same standard scale 5.
  const QStringList again = probe(out, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                      "$2 = $1.GetSheet \"S1\"\n"
                                                      "$3 = $2.GetViewports\n"
                                                      "$3[1].get_StandardScale\n"
                                                      "$3[1].get_DisplayLocked\n"
                                                      "$3[1].get_Active\n"
                                                      "$3[2].GetClippedObject\n"));
  ASSERT_EQ(again.size(), 7) << again.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(again[3], QStringLiteral("get_StandardScale 1 5"));
  EXPECT_EQ(again[4], QStringLiteral("get_DisplayLocked 1 1"));
  // put_Active 0 was read back as 0 in the first run, yet the reopened drawing answers 1.
  EXPECT_EQ(again[5], QStringLiteral("get_Active 1 1")) << "the active flag is the object's alone";
  EXPECT_EQ(again[6], QStringLiteral("GetClippedObject 1 22 @22"));
}

// A 1000 x 500 pixel picture placed 20 x 10: resized keeping its ratio,
// adjusted within 0 to 100, clipped to a triangle given in fractions of the
// picture (one point is taken too) and read back in pixels.
TEST_F(ReferencesViewportsRun, ImagesAreSizedAdjustedAndClipped)
{
  // With an empty handle the script below would look up nothing, and every line after that would
  // fail for the same reason.
  ASSERT_FALSE(imageHandle.isEmpty());
  const QString out = run.filePath(QStringLiteral("out.dxf"));
  // The width is read before and after put_Height to show the kept ratio: halving the height from
  // 10 to 5 takes the width from 20 to 10. Each refused value, height 0 and brightness 101, is
  // followed by a later check that shows the last accepted value still in place.
  const QStringList lines = probe(run.filePath(QStringLiteral("main.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$2.get_Width\n"
                                                 "$2.put_Height 5\n"
                                                 "$2.get_Width\n"
                                                 "$2.put_Height 0\n"
                                                 "$2.put_Brightness 101\n"
                                                 "$2.put_Brightness 70\n"
                                                 "$2.SetClipBoundary [0.5 0.5]\n"
                                                 "$2.get_ShowClipped\n"
                                                 "$2.GetClipBoundary\n"
                                                 "$2.SetClipBoundary [0 0 1 0 1 1]\n"
                                                 "$2.get_ShowClipped\n"
                                                 "$2.GetClipBoundary\n"
                                                 "$2.SetPath \"\"\n"
                                                 "$2.GetPath\n"
                                                 "$2.put_Rotation 1.5707963267948966\n"
                                                 "$2.get_Rotation\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(imageHandle, out));
  ASSERT_EQ(lines.size(), 19) << lines.join(QLatin1Char('\n')).toStdString();
  // Fractions count from the picture's lower left corner, pixels from its upper left, so y turns
  // over: (0, 0) becomes (0, 500) and (1, 1) becomes (1000, 0). The triangle is closed by
  // repeating its first point, so three points given are four read back. The empty path is refused
  // and pic.png stays.
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetObjectByHandle 1 13 @13"),
    QStringLiteral("get_Width 1 20"),
    QStringLiteral("put_Height 1"),
    QStringLiteral("get_Width 1 10"),
    QStringLiteral("put_Height 0"),
    QStringLiteral("put_Brightness 0"),
    QStringLiteral("put_Brightness 1"),
    // One point is taken as it is, in pixels, and switches the clip on.
    QStringLiteral("SetClipBoundary 1"),
    QStringLiteral("get_ShowClipped 1 1"),
    QStringLiteral("GetClipBoundary 1 [500 250]"),
    QStringLiteral("SetClipBoundary 1"),
    QStringLiteral("get_ShowClipped 1 1"),
    QStringLiteral("GetClipBoundary 1 [0 500 1000 500 1000 0 0 500]"),
    QStringLiteral("SetPath 0"),
    QStringLiteral("GetPath 1 \"pic.png\""),
    QStringLiteral("put_Rotation 1"),
    QStringLiteral("get_Rotation 1 1.57079632679"),
    QStringLiteral("SaveAs 1 0"),
  };
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_EQ(lines[i], expected[i]) << i;

  // u_pixel and v_pixel are the vectors of a single pixel, so they are multiplied by 1000 and 500
  // to get the placed size, 10 x 5. The rotation given in radians comes back as 90 degrees, and
  // the refused brightness 101 left no trace beside 70.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print('errors', len(doc.audit().errors))\n"
                                  "image = doc.entitydb.get('%2')\n"
                                  "u, v = image.dxf.u_pixel, image.dxf.v_pixel\n"
                                  "print(round(u.magnitude * 1000, 6), round(v.magnitude * 500, 6), round(u.angle_deg, 6))\n"
                                  "print(image.dxf.brightness, bool(image.dxf.flags & 4), image.dxf.clipping)\n"
                                  "print([(round(p.x), round(p.y)) for p in image.boundary_path])\n")
                .arg(out, imageHandle)),
            (QStringList{QStringLiteral("errors 0"), QStringLiteral("10.0 5.0 90.0"), QStringLiteral("70 True 1"),
                         QStringLiteral("[(0, 500), (1000, 500), (1000, 0), (0, 500)]")}));
}

// Scales by the definition's resolution in the drawing's inches, without a
// resolution unit, rotations of U, and the locked and erased cases: an
// image on a locked layer refuses its own changes but its definition's
// path still changes; an erased one reads its own values but reaches
// its definition no longer.
TEST_F(ReferencesViewportsRun, ImageScalesRotationsAndRefusals)
{
  // Two definitions of one picture differ only in resolution: INCH has pixels of 0.01 with a unit,
  // BARE has 0.254 without one. Five images share them, so a change to a definition through one
  // image would show in the others. The handles are printed in the order of the list, which fixes
  // the variable each image gets below.
  const QStringList handles = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010', units=1)\n"
    "doc.layers.add('SHUT').lock()\n"
    "msp = doc.modelspace()\n"
    "inch = doc.add_image_def('pic.png', size_in_pixel=(1000, 500), name='INCH')\n"
    "inch.dxf.pixel_size = (0.01, 0.01)\n"
    "inch.dxf.resolution_units = 5\n"
    "bare = doc.add_image_def('pic.png', size_in_pixel=(1000, 500), name='BARE')\n"
    "bare.dxf.pixel_size = (0.254, 0.254)\n"
    "bare.dxf.resolution_units = 0\n"
    "images = [msp.add_image(inch, insert=(0, 0), size_in_units=(20, 10)),\n"
    "          msp.add_image(bare, insert=(0, 0), size_in_units=(20, 10)),\n"
    "          msp.add_image(bare, insert=(0, 0), size_in_units=(20, 10), rotation=270),\n"
    "          msp.add_image(inch, insert=(0, 0), size_in_units=(20, 10), dxfattribs={'layer': 'SHUT'}),\n"
    "          msp.add_image(inch, insert=(0, 0), size_in_units=(20, 10))]\n"
    "for image in images:\n"
    "    print(image.dxf.handle)\n"
    "doc.saveas('images.dxf')\n"));
  ASSERT_EQ(handles.size(), 5) << handles.join(QLatin1Char('\n')).toStdString();
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n");
  // The images become $2 to $6, as $1 is the document: $2 of INCH, $3 of BARE, $4 of BARE turned
  // by 270 degrees, $5 of INCH on the locked layer, and $6 of INCH, to be erased.
  for (int i = 0; i < handles.size(); ++i)
    calls += QStringLiteral("$%1 = $1.GetObjectByHandle \"%2\"\n").arg(i + 2).arg(handles[i]);
  // The order matters at the end. $5 first gives the shared INCH definition the path other.png,
  // then the erased $6 tries to set gone.png, and the last call asks $5 again: only an unchanged
  // other.png proves that the erased image did not reach the definition.
  calls += QStringLiteral("$2.get_ScaleImage\n"
                          "$2.put_ScaleImage 3\n"
                          "$2.get_Width\n"
                          "$2.get_Height\n"
                          "$2.put_ScaleImage 0\n"
                          "$3.get_ScaleImage\n"
                          "$3.put_ScaleImage 2\n"
                          "$3.get_Width\n"
                          "$3.get_Height\n"
                          "$4.get_Rotation\n"
                          "$5.put_Brightness 20\n"
                          "$5.put_Width 40\n"
                          "$5.SetClipBoundary [0 0 1 1]\n"
                          "$5.get_Brightness\n"
                          "$5.SetPath \"other.png\"\n"
                          "$5.GetPath\n"
                          "$6.put_Erased 1\n"
                          "$6.get_Width\n"
                          "$6.GetPath\n"
                          "$6.put_Fade 10\n"
                          "$6.Unload\n"
                          "$6.SetPath \"gone.png\"\n"
                          "$6.Reload\n"
                          "$5.GetPath\n");
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  calls += QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(saved);
  const QStringList lines = probe(run.filePath(QStringLiteral("images.dxf")), calls);
  // One line for the document, five for the images, 24 for the calls above and one for saving make
  // 31.
  ASSERT_EQ(lines.size(), 31) << lines.join(QLatin1Char('\n')).toStdString();
  // INCH is 1000 * 0.01 = 10 inches wide at scale 1, so the image 20 wide has scale 2, and scale 3
  // makes it 30 x 15. BARE has no unit and its scale equals the width: 20 at first, and scale 2
  // makes it 2 x 1. The rotation of 270 degrees is read as 4.712 radians. On the locked layer the
  // brightness stays 50 after the refused 20.
  const QStringList expected{
    QStringLiteral("get_ScaleImage 1 2"),   QStringLiteral("put_ScaleImage 1"),
    QStringLiteral("get_Width 1 30"),       QStringLiteral("get_Height 1 15"),
    QStringLiteral("put_ScaleImage 0"),     QStringLiteral("get_ScaleImage 1 20"),
    QStringLiteral("put_ScaleImage 1"),     QStringLiteral("get_Width 1 2"),
    QStringLiteral("get_Height 1 1"),       QStringLiteral("get_Rotation 1 4.71238898038"),
    QStringLiteral("put_Brightness 0"),     QStringLiteral("put_Width 0"),
    QStringLiteral("SetClipBoundary 0"),    QStringLiteral("get_Brightness 1 50"),
    QStringLiteral("SetPath 1"),            QStringLiteral("GetPath 1 \"other.png\""),
    QStringLiteral("put_Erased 1"),         QStringLiteral("get_Width 1 20"),
    // An erased image is read but never written, and reaches no longer
    // the definition it shares with the other images: no path, no unload,
    // reload or new path, which would change the other image too.
    QStringLiteral("GetPath 0 \"\""),       QStringLiteral("put_Fade 0"),
    QStringLiteral("Unload 0"),             QStringLiteral("SetPath 0"),
    QStringLiteral("Reload 0"),             QStringLiteral("GetPath 1 \"other.png\""),
    QStringLiteral("SaveAs 1 0"),
  };
  // The six lines that fetch the document and the images are skipped. If a handle was not found,
  // the calls on that image fail here.
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_EQ(lines[i + 6], expected[i]) << i;
  // The pixel sizes are written back in their definitions' own units.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "for d in sorted(doc.objects.query('IMAGEDEF'), key=lambda d: d.dxf.resolution_units):\n"
                                  "    print(d.dxf.resolution_units, [round(v, 9) for v in d.dxf.pixel_size][:2])\n")
                  .arg(saved)),
            (QStringList{QStringLiteral("0 [0.254, 0.254]"), QStringLiteral("5 [0.01, 0.01]")}));
}

} // namespace
