// Members of the text style, the reference image, the table, the view tile,
// the drawing properties and a block definition's link through the APITEST probe in the program run
// headless on a drawing ezdxf writes: their limits and refusals, and what
// the saved drawing holds as ezdxf reads it back.
#include "VqApiProbeRun.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test writes a drawing with a Python script, runs a list of API calls on it through the
// probe, and compares the reply lines with an expected list. The calls end with SaveAs to a second
// file, which another Python script opens with ezdxf, so a value has to be right both in the
// session and on disk. The steps hand data on through files reached from the one shared run, so
// their order matters: write, probe, read back. The members are protected because TEST_F bodies
// are classes derived from this one.
class StyleImageMembersRun : public ::testing::Test {
protected:
  // Runs before each test body, so the probe is installed in the run before the first call to
  // probe(). GoogleTest builds a new fixture object for each test, so this run is not shared with
  // the others.
  void SetUp() override { VqApiProbe::Install(run); }

  // Returns the replies in call order, one line per call. In the call text "$n =" keeps a result
  // under a name that later lines use as a receiver or an argument, so a line must come after the
  // one that sets its name. Names are not carried to another probe() call; a test that probes
  // twice fetches its objects again.
  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  // Returns what the script prints, one list entry per printed line. Scripts that just write files
  // print nothing and their result is ignored.
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // A drawing with the shape-file text style ST2, and a picture of 20 by 10
  // pixels beside it.
  QString drawing()
  {
    // The picture is assembled by hand, so the script needs nothing beyond ezdxf and the standard
    // library. Each of the 10 rows is a zero filter byte followed by 20 red RGB pixels, 61 bytes a
    // row and 610 in all before compression. A PNG chunk is its big-endian length, type, data and
    // a CRC over type and data; a wrong CRC would make readers reject the picture. The backslashes
    // are doubled so that Python, not C++, turns the escapes into bytes.
    python(QStringLiteral("import ezdxf, struct, zlib\n"
                          "doc = ezdxf.new('R2010')\n"
                          "doc.styles.add('ST2', font='txt.shx')\n"
                          "doc.modelspace().add_line((0, 0), (1, 1))\n"
                          "doc.saveas('members.dxf')\n"
                          "w, h = 20, 10\n"
                          "raw = b''.join(b'\\x00' + b'\\xff\\x00\\x00' * w for _ in range(h))\n"
                          "def chunk(t, d):\n"
                          "    return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))\n"
                          "open('pic.png', 'wb').write(b'\\x89PNG\\r\\n\\x1a\\n'"
                          " + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))"
                          " + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))\n"));
    // The script saves under a bare file name, so this path is right only while scripts run in the
    // folder that filePath() resolves against.
    return run.filePath(QStringLiteral("members.dxf"));
  }

  // Shared by all the helpers: the files a script writes are found by the probe, and the other way
  // round, because both go through this object.
  JxTest::ProgramRun run;
};

// A text style's font kind follows its big font; its vertical flag is set
// and cleared; its oblique angle stops at 85 degrees. The saved style holds
// the angle and the big font.
TEST_F(StyleImageMembersRun, TextStyleFontKindVerticalFlagAndObliqueLimit)
{
  // A different name from the input drawing, so what is read back can only come from the SaveAs
  // call.
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // The angle is given in radians, and the two values lie on either side of the limit: 1.5 is
  // about 85.9 degrees and 1.4 about 80.2. The refused value goes first, so the accepted one is
  // what the file must hold. The font kind is read before and after the big font is set to show
  // the change.
  const QStringList lines = probe(drawing(), QStringLiteral("$1 = app.GetActiveDocument\n"
                                                            "$2 = $1.GetTextStyleManager\n"
                                                            "$3 = $2.GetTextStyle \"ST2\"\n"
                                                            "$3.get_Font\n"
                                                            "$3.get_TextStyleFontType\n"
                                                            "$3.put_BigFont \"big.shx\"\n"
                                                            "$3.get_BigFont\n"
                                                            "$3.get_TextStyleFontType\n"
                                                            "$3.put_Angle 1.5\n"
                                                            "$3.put_Angle 1.4\n"
                                                            "$3.put_Vertical 1\n"
                                                            "$3.get_Vertical\n"
                                                            "$3.put_Vertical 0\n"
                                                            "$3.get_Vertical\n"
                                                            "$1.SaveAs \"%1\" 8\n")
                                                 .arg(saved));
  // A reply is the method's name, 1 for success or 0 for refusal, then the values returned. An
  // object is shown as @ and a number, a string in quotes. The font kind goes from 2 to 3 once the
  // big font is set, and put_Angle answers 0 for 1.5 and 1 for 1.4.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),   QStringLiteral("GetTextStyleManager 1 @34"),
                             QStringLiteral("GetTextStyle 1 @35"),       QStringLiteral("get_Font 1 \"txt.shx\""),
                             QStringLiteral("get_TextStyleFontType 1 2"), QStringLiteral("put_BigFont 1"),
                             QStringLiteral("get_BigFont 1 \"big.shx\""), QStringLiteral("get_TextStyleFontType 1 3"),
                             QStringLiteral("put_Angle 0"),              QStringLiteral("put_Angle 1"),
                             QStringLiteral("put_Vertical 1"),           QStringLiteral("get_Vertical 1 1"),
                             QStringLiteral("put_Vertical 1"),           QStringLiteral("get_Vertical 1 0"),
                             QStringLiteral("SaveAs 1 0")};
  // The lists are compared whole, so an additional, absent or reordered reply fails as well as a
  // wrong one. On failure the message prints the real replies, one per line.
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();

  // DXF stores the oblique angle in degrees, hence the rounding to four places. Bit 4 of the style
  // flags marks vertical text.
  const QStringList facts = python(QStringLiteral("import ezdxf\n"
                                                  "s = ezdxf.readfile('%1').styles.get('ST2')\n"
                                                  "print(round(s.dxf.oblique, 4), s.dxf.bigfont, s.dxf.flags & 4)\n")
                                     .arg(saved));
  // 1.4 radians is 80.2141 degrees. The vertical bit is 0 because the last put_Vertical cleared
  // it.
  EXPECT_EQ(facts, QStringList{QStringLiteral("80.2141 big.shx 0")});
}

// A picture's size keeps its aspect; brightness, contrast and fade stop at
// 0 and 100; a boundary needs two points; the boundary's removal leaves the
// clip option and no boundary, in the session, in the file and once the
// file is read again; a picture hidden stays hidden in the file; a missing
// file is kept as the path with the picture unloaded.
TEST_F(StyleImageMembersRun, PictureSizeLimitsClipAndPath)
{
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // Called before the probe text is built because drawing() also writes pic.png, which
  // InsertPicture needs on disk.
  const QString drawn = drawing();
  const QString picture = run.filePath(QStringLiteral("pic.png"));
  // Nothing creates this file. SetPath must still accept the path, while Reload has to fail on it.
  const QString missing = run.filePath(QStringLiteral("none.png"));
  // Each limit is tried just outside and then with an allowed value: contrast -1 then 0, fade 101
  // then 30. The boundary is removed after it was set and read, so the empty answer that follows
  // is the effect of the removal. SetPath comes after the steps that depend on the real picture.
  // The three paths go into one arg() call, which fills all places at once, so a percent sign in
  // one path cannot be taken for a place mark.
  const QStringList lines = probe(drawn,
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetModel\n"
                                                 "$3 = $2.GetSketchManager\n"
                                                 "$4 = $3.InsertPicture \"%1\" 0 0 0 20 0\n"
                                                 "$4.put_Height 5\n"
                                                 "$4.get_Width\n"
                                                 "$4.put_Width -2\n"
                                                 "$4.put_Contrast -1\n"
                                                 "$4.put_Contrast 0\n"
                                                 "$4.put_Fade 101\n"
                                                 "$4.put_Fade 30\n"
                                                 "$4.get_Fade\n"
                                                 "$4.put_ShowClipped 1\n"
                                                 "$4.SetClipBoundary [0.5 0.5]\n"
                                                 "$4.SetClipBoundary [0 0 0.5 0.5]\n"
                                                 "$4.GetClipBoundary\n"
                                                 "$4.RemoveClipBoundary\n"
                                                 "$4.GetClipBoundary\n"
                                                 "$4.get_ShowClipped\n"
                                                 "$4.put_ShowImage 0\n"
                                                 "$4.get_ShowImage\n"
                                                 "$4.SetPath \"%2\"\n"
                                                 "$4.GetPath\n"
                                                 "$4.Reload\n"
                                                 "$1.SaveAs \"%3\" 8\n")
                                    .arg(picture, missing, saved));
  // Height 5 gives width 10, since the picture is 20 by 10 pixels. The boundary is given in
  // fractions of the picture measured from its lower edge and read back in pixels counted from the
  // top: (0, 0) becomes (0, 10) and (0.5, 0.5) becomes (10, 5). ShowClipped still answers 1 after
  // the removal, because the option is separate from the boundary.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetModel 1 @3"),
                             QStringLiteral("GetSketchManager 1 @12"),
                             QStringLiteral("InsertPicture 1 @13"),
                             QStringLiteral("put_Height 1"),
                             QStringLiteral("get_Width 1 10"),
                             QStringLiteral("put_Width 0"),
                             QStringLiteral("put_Contrast 0"),
                             QStringLiteral("put_Contrast 1"),
                             QStringLiteral("put_Fade 0"),
                             QStringLiteral("put_Fade 1"),
                             QStringLiteral("get_Fade 1 30"),
                             QStringLiteral("put_ShowClipped 1"),
                             QStringLiteral("SetClipBoundary 1"),
                             QStringLiteral("SetClipBoundary 1"),
                             QStringLiteral("GetClipBoundary 1 [0 10 10 5]"),
                             QStringLiteral("RemoveClipBoundary 1"),
                             QStringLiteral("GetClipBoundary 1 []"),
                             QStringLiteral("get_ShowClipped 1 1"),
                             QStringLiteral("put_ShowImage 1"),
                             QStringLiteral("get_ShowImage 1 0"),
                             QStringLiteral("SetPath 1"),
                             QStringLiteral("GetPath 1 \"%1\"").arg(missing),
                             QStringLiteral("Reload 0"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();

  // In the image flags, bit 1 shows the picture and bit 4 uses the clip boundary, while the
  // clipping field tells whether clipping is on. The handle is printed last, as the second probe
  // needs it to find the same picture.
  const QStringList facts = python(QStringLiteral("import ezdxf\n"
                                                  "doc = ezdxf.readfile('%1')\n"
                                                  "i = doc.modelspace().query('IMAGE')[0]\n"
                                                  "print(i.dxf.contrast, i.dxf.fade, i.dxf.flags & 1, i.dxf.flags & 4)\n"
                                                  "print(i.dxf.image_size.x, i.dxf.image_size.y, i.dxf.clipping)\n"
                                                  "print(i.image_def.dxf.filename == '%2')\n"
                                                  "print([(p.x, p.y) for p in i.boundary_path])\n"
                                                  "print(i.dxf.handle)\n")
                                     .arg(saved, missing));
  // ASSERT rather than EXPECT, because facts[4] is read below; with fewer lines the test must stop
  // here instead of indexing past the end.
  ASSERT_EQ(facts.size(), 5) << facts.join(QLatin1Char('\n')).toStdString();
  // Contrast and fade hold the accepted values, the show bit is off and the clip option still on.
  // The pixel size stays 20 by 10 although the path now names a file that does not exist. With no
  // boundary the file carries the full frame, which runs from half a pixel before the first pixel
  // centre to half a pixel past the last: -0.5 to 19.5 across, -0.5 to 9.5 down.
  EXPECT_EQ(facts.mid(0, 4), (QStringList{QStringLiteral("0 30 0 4"), QStringLiteral("20.0 10.0 0"),
                                          QStringLiteral("True"), QStringLiteral("[(-0.5, -0.5), (19.5, 9.5)]")}));
  // Opens the saved drawing anew and looks the picture up by its handle, because the earlier names
  // belong to the first probe.
  const QStringList again = probe(saved, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                        "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                        "$2.GetClipBoundary\n")
                                           .arg(facts[4]));
  // The full frame in the file must be read as no boundary, not as a rectangle of two points. The
  // parentheses around the list keep its commas from splitting the macro's arguments.
  EXPECT_EQ(again, (QStringList{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetObjectByHandle 1 13 @13"),
                                QStringLiteral("GetClipBoundary 1 []")}));
}

// A table's rows and columns sized all at once and one by one; a view
// tile's coordinate-system icon flags; a drawing property removed twice;
// the saved table read back.
TEST_F(StyleImageMembersRun, TableSizesViewTileIconsAndCustomProperties)
{
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // The size of all rows or columns is set before that of a single one, since the general call
  // would overwrite the single value. GetViewTiles returns an array, so its element is addressed
  // as $5[0].
  const QStringList lines = probe(drawing(), QStringLiteral("$1 = app.GetActiveDocument\n"
                                                            "$2 = $1.GetModel\n"
                                                            "$3 = $2.GetSketchManager\n"
                                                            "$4 = $3.InsertTable 0 0 3 2 5 20 1 2 3\n"
                                                            "$4.SetRowHeight 3\n"
                                                            "$4.SetRowHeightAt 1 4\n"
                                                            "$4.GetRowHeight 1\n"
                                                            "$4.GetRowHeight 2\n"
                                                            "$4.SetColumnWidth 7\n"
                                                            "$4.SetColumnWidthAt 0 9\n"
                                                            "$4.GetColumnWidth 0\n"
                                                            "$4.GetColumnWidth 1\n"
                                                            "$5 = $2.GetViewTiles\n"
                                                            "$5[0].put_CSIconIsOn 0\n"
                                                            "$5[0].get_CSIconIsOn\n"
                                                            "$5[0].put_CSIconAtOrigin 0\n"
                                                            "$5[0].get_CSIconAtOrigin\n"
                                                            "$5[0].put_CCSPerViewTile 0\n"
                                                            "$5[0].get_CCSPerViewTile\n"
                                                            "$6 = $1.GetDrawingProperties\n"
                                                            "$6.AddCustomProperty \"k\" \"v\"\n"
                                                            "$6.RemoveCustomProperty \"k\"\n"
                                                            "$6.RemoveCustomProperty \"k\"\n"
                                                            "$6.GetCustomPropertyCount\n"
                                                            "$1.SaveAs \"%1\" 8\n")
                                                 .arg(saved));
  // Indices start at zero. Row 1 has its own height 4 and row 2 keeps the common 3; column 0 has 9
  // and column 1 keeps 7. The second removal of the same property also answers 1, and the count is
  // then 0.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetModel 1 @3"),
                             QStringLiteral("GetSketchManager 1 @12"),
                             QStringLiteral("InsertTable 1 @89"),
                             QStringLiteral("SetRowHeight 1"),
                             QStringLiteral("SetRowHeightAt 1"),
                             QStringLiteral("GetRowHeight 1 4"),
                             QStringLiteral("GetRowHeight 1 3"),
                             QStringLiteral("SetColumnWidth 1"),
                             QStringLiteral("SetColumnWidthAt 1"),
                             QStringLiteral("GetColumnWidth 1 9"),
                             QStringLiteral("GetColumnWidth 1 7"),
                             QStringLiteral("GetViewTiles 1 [@121]"),
                             QStringLiteral("put_CSIconIsOn 1"),
                             QStringLiteral("get_CSIconIsOn 1 0"),
                             QStringLiteral("put_CSIconAtOrigin 1"),
                             QStringLiteral("get_CSIconAtOrigin 1 0"),
                             QStringLiteral("put_CCSPerViewTile 1"),
                             QStringLiteral("get_CCSPerViewTile 1 0"),
                             QStringLiteral("GetDrawingProperties 1 @116"),
                             QStringLiteral("AddCustomProperty 1"),
                             QStringLiteral("RemoveCustomProperty 1"),
                             QStringLiteral("RemoveCustomProperty 1"),
                             QStringLiteral("GetCustomPropertyCount 1 0"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();

  // The active tile is stored in the viewport table under the name *Active, which can have several
  // entries, so the first is taken. The two low bits of ucs_icon are the icon's on and at-origin
  // flags, and ucs_vp is the per-tile coordinate system flag.
  const QStringList facts = python(QStringLiteral("import ezdxf\n"
                                                  "doc = ezdxf.readfile('%1')\n"
                                                  "v = doc.viewports.get('*Active')[0]\n"
                                                  "print(v.dxf.ucs_icon & 3, v.dxf.ucs_vp)\n"
                                                  "print(list(doc.header.custom_vars))\n")
                                     .arg(saved));
  // The three flags cleared in the session are zero in the file, and the removed property left no
  // entry in the header.
  EXPECT_EQ(facts, (QStringList{QStringLiteral("0 0"), QStringLiteral("[]")}));
}

// A block definition's link keeps the layout of a block's link: the
// sub-location first, then address, description and flag in nested
// groups. A link another program wrote is read by position, its flag
// (a 32-bit 1; a real number there is no flag) carried over to another
// block, and both saved in that layout.
TEST_F(StyleImageMembersRun, BlockHyperlinksKeepTheirOwnLayout)
{
  // The application name must be registered before data is attached under it. SET and REAL carry
  // the same link except for the last value, a 32-bit integer in one and a real in the other. TO
  // and TOO start without a link, so anything found on them later was written by SetHyperLink.
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.appids.new('PE_URL')\n"
                        "for name, flag in (('SET', (1071, 1)), ('REAL', (1040, 1.0)), ('TO', None), ('TOO', None)):\n"
                        "    b = doc.blocks.new(name)\n"
                        "    b.add_line((0, 0), (1, 1))\n"
                        "    if flag:\n"
                        "        b.block_record.set_xdata('PE_URL', [(1000, 'Sheet2'), (1002, '{'), (1000, 'plan.dwg'),"
                        " (1000, 'Plan'), (1002, '{'), flag, (1002, '}'), (1002, '}')])\n"
                        "doc.saveas('links.dxf')\n"));
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // The link object read from one block is passed directly to another, so the flag travels inside
  // the object; GetRawData does not show it.
  const QStringList lines = probe(run.filePath(QStringLiteral("links.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetBlockDefinition \"SET\"\n"
                                                 "$3 = $2.GetHyperLink\n"
                                                 "$3.GetRawData\n"
                                                 "$4 = $1.GetBlockDefinition \"TO\"\n"
                                                 "$4.SetHyperLink $3\n"
                                                 "$5 = $1.GetBlockDefinition \"REAL\"\n"
                                                 "$6 = $5.GetHyperLink\n"
                                                 "$7 = $1.GetBlockDefinition \"TOO\"\n"
                                                 "$7.SetHyperLink $6\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(saved));
  // GetRawData lists address, sub-location and description, although the data begins with the
  // sub-location. Reading the address first would swap plan.dwg and Sheet2 here. The different
  // blocks all answer @6, so the number does not tell objects apart.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetBlockDefinition 1 @6"),
                             QStringLiteral("GetHyperLink 1 @64"),
                             QStringLiteral("GetRawData 1 \"plan.dwg\" \"Sheet2\" \"Plan\""),
                             QStringLiteral("GetBlockDefinition 1 @6"),
                             QStringLiteral("SetHyperLink 1"),
                             QStringLiteral("GetBlockDefinition 1 @6"),
                             QStringLiteral("GetHyperLink 1 @64"),
                             QStringLiteral("GetBlockDefinition 1 @6"),
                             QStringLiteral("SetHyperLink 1"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();

  // Only the two receiving blocks are printed, in the order TO and TOO. The tags are turned into
  // plain tuples so that their printed form is predictable.
  const QStringList facts = python(QStringLiteral("import ezdxf\n"
                                                  "doc = ezdxf.readfile('%1')\n"
                                                  "for name in ('TO', 'TOO'):\n"
                                                  "    print([tuple(t) for t in doc.blocks.get(name).block_record"
                                                  ".get_xdata('PE_URL')])\n")
                                     .arg(saved));
  // Both blocks must show the same groups in the same order and differ just in the 1071 value,
  // which is the one place left open.
  const QString layout = QStringLiteral("[(1000, 'Sheet2'), (1002, '{'), (1000, 'plan.dwg'), (1000, 'Plan'), (1002, '{'), "
                                        "(1071, %1), (1002, '}'), (1002, '}')]");
  // The integer flag from SET arrives as 1. The real 1.0 from REAL was not taken as a flag, so TOO
  // gets 0, written as a 32-bit integer and not as a real.
  EXPECT_EQ(facts, (QStringList{layout.arg(1), layout.arg(0)}));
}

// A block name with a character escape passes the name check and is made,
// and saved under that name; a backslash that starts no escape is refused.
TEST_F(StyleImageMembersRun, BlockNamesWithACharacterEscapeAreMade)
{
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // C++ halves the doubled backslashes, so the calls contain a single one: caf\U+00E9 and a\b. The
  // first is a complete character escape, the second starts none.
  const QStringList lines = probe(drawing(), QStringLiteral("$1 = app.GetActiveDocument\n"
                                                            "$1.CreateBlockDefinition \"caf\\U+00E9\" \"\" 0 0 0 [] [] 2\n"
                                                            "$1.CreateBlockDefinition \"a\\b\" \"\" 0 0 0 [] [] 2\n"
                                                            "$1.HasBlockDefinition \"caf\\U+00E9\"\n"
                                                            "$1.SaveAs \"%1\" 8\n")
                                                 .arg(saved));
  // The refused name answers 0 with null in place of an object, and the drawing can still be saved
  // afterwards.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("CreateBlockDefinition 1 @6"),
                                QStringLiteral("CreateBlockDefinition 0 null"), QStringLiteral("HasBlockDefinition 1 1"),
                                QStringLiteral("SaveAs 1 0")}));
  // Names starting with an asterisk are left out, as those are the layout blocks that the drawing
  // has anyway.
  const QStringList facts = python(QStringLiteral("import ezdxf\n"
                                                  "doc = ezdxf.readfile('%1')\n"
                                                  "print([b.name for b in doc.blocks if not b.name.startswith('*')])\n")
                                     .arg(saved));
  // The name in the file has one backslash: Python's list output doubles it, and the C++ literal
  // doubles it again to four. The escape is thus kept as typed and not turned into the letter. The
  // list has no second entry, so the refused call left no block behind.
  EXPECT_EQ(facts, QStringList{QStringLiteral("['caf\\\\U+00E9']")});
}

} // namespace
