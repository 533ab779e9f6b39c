// Attributes, an attribute definition and an e-mail hyperlink through the
// APITEST probe in a real headless run on a drawing ezdxf writes; the
// saved drawing, audited by ezdxf, holds what the calls changed, and the
// link as given (its subject's question mark keeps it from reading back as
// an e-mail address). A block made from an attribute definition gives
// its instances attributes, as a block read from the file does.
#include "VqApiProbeRun.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Two Python scripts frame the program run: the first writes the drawing and prints the handles
// the calls need, the second reads the saved result. Between them the probe carries out a list of
// calls, and its log is compared line by line, refused calls included.
TEST(AttributeRun, AttributeDefinitionAndEmailLinkAreWrittenAsTheCallsSay)
{
  JxTest::ProgramRun run;
  VqApiProbe::Install(run);
  // An ASSERT that fails inside Install only returns from Install, so the test has to look for the
  // failure itself before going on.
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  JxTest::RunResult made;
  // The script prints the handles of the line, the attribute and the definition in that order, and
  // they keep it as handles[0] to handles[2].
  const QStringList handles =
    run.python(QStringLiteral("import ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "msp = doc.modelspace()\n"
                              "line = msp.add_line((0, 0), (10, 0))\n"
                              "b = doc.blocks.new('TAGBLK')\n"
                              "d = b.add_attdef('NO', (0, 0), dxfattribs={'height': 1, 'prompt': 'N'})\n"
                              "i = msp.add_blockref('TAGBLK', (5, 5))\n"
                              "a = i.add_attrib('NO', '7', (5, 5), dxfattribs={'height': 1})\n"
                              "doc.saveas('tags.dxf')\n"
                              "print(line.dxf.handle, a.dxf.handle, d.dxf.handle)\n"),
               {}, &made)
      .trimmed()
      .split(QLatin1Char(' '));
  ASSERT_TRUE(made.ended()) << made.describe();
  // Guards the indexing below: a script that printed anything else would give another number of
  // parts.
  ASSERT_EQ(handles.size(), 3);
  // The variable has to be set before the run starts. $1 to $6 keep results for later calls, while
  // %1 to %4 are filled in by a single arg call, so a percent sign inside a path is not taken for
  // another marker. Refused values stand beside accepted ones: justification 16 lies past the last
  // of fifteen and is followed by 2, and the spacing of 0 and the empty name must leave the old
  // values in place.
  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("calls.txt"),
                                 QStringLiteral("$1 = app.GetActiveDocument\n"
                                                "$2 = $1.GetObjectByHandle \"%2\"\n"
                                                "$2.put_Value \"42\"\n"
                                                "$2.put_Justification 16\n"
                                                "$2.put_Justification 2\n"
                                                "$2.put_Spacing 0\n"
                                                "$2.get_Justification\n"
                                                "$3 = $1.GetObjectByHandle \"%3\"\n"
                                                "$3.put_Name \"\"\n"
                                                "$3.put_Caption \"Number?\"\n"
                                                "$3.put_Hidden 1\n"
                                                "$4 = $1.GetObjectByHandle \"%1\"\n"
                                                "$5 = $4.GetHyperLink\n"
                                                "$5.SetEmailAddress \"abc@example.org\" \"Why? Because\"\n"
                                                "$5.GetAsEmailAddress\n"
                                                "$4.SetHyperLink $5\n"
                                                "$6 = $4.GetHyperLink\n"
                                                "$6.GetAsEmailAddress\n"
                                                "$1.SaveAs \"%4\" 8\n")
                                   .arg(handles[0], handles[1], handles[2], run.filePath(QStringLiteral("saved.dxf")))));
  // APITEST runs the calls and _EXIT ends the program, without which the run would not finish by
  // itself.
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("tags.dxf")), QStringLiteral("APITEST\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  QStringList lines;
  // Other output of the program is dropped. The prefix with its space is 8 characters long, hence
  // mid(8), and trimmed also removes a carriage return at the line's end.
  for (QString const& line : r.out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("APITEST ")))
      lines << line.mid(8).trimmed();
  // One line for each call, in call order: the name, the returned value, then what the call gave
  // back. So "put_Justification 0" is the refused 16, and "get_Justification 1 2" is a success
  // that reads 2. GetAsEmailAddress succeeds with empty texts both on the fresh link and on the
  // one read back from the line.
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetObjectByHandle 1 10 @10"),
    QStringLiteral("put_Value 1"),
    QStringLiteral("put_Justification 0"),
    QStringLiteral("put_Justification 1"),
    QStringLiteral("put_Spacing 0"),
    QStringLiteral("get_Justification 1 2"),
    QStringLiteral("GetObjectByHandle 1 8 @8"),
    QStringLiteral("put_Name 0"),
    QStringLiteral("put_Caption 1"),
    QStringLiteral("put_Hidden 1"),
    QStringLiteral("GetObjectByHandle 1 21 @21"),
    QStringLiteral("GetHyperLink 1 @64"),
    QStringLiteral("SetEmailAddress 1"),
    QStringLiteral("GetAsEmailAddress 1 \"\" \"\" 0"),
    QStringLiteral("SetHyperLink 1"),
    QStringLiteral("GetHyperLink 1 @64"),
    QStringLiteral("GetAsEmailAddress 1 \"\" \"\" 0"),
    QStringLiteral("SaveAs 1 0"),
  };
  // Joining the lines compares the whole log at once, so a missing or extra line shows in the
  // message and no index can run past the end.
  EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

  JxTest::RunResult read;
  // A drawing with audit errors stops the script before it prints, so the comparison below cannot
  // pass. The width is asked for with a default of 1, which stands in when the file stores none.
  const QString out = run.python(
    QStringLiteral("import ezdxf\n"
                   "doc = ezdxf.readfile('saved.dxf')\n"
                   "assert not doc.audit().has_errors\n"
                   "a = doc.modelspace().query('INSERT')[0].attribs[0]\n"
                   "print(a.dxf.text, a.dxf.halign, a.dxf.get('width', 1))\n"
                   "d = doc.blocks.get('TAGBLK').query('ATTDEF')[0]\n"
                   "print(d.dxf.tag, d.dxf.prompt, d.is_invisible)\n"
                   "name, description, location = doc.modelspace().query('LINE')[0].get_hyperlink()\n"
                   "print(name)\n"),
    {}, &read);
  ASSERT_TRUE(read.ended()) << read.describe();
  // Justification 2 is stored as halign 1, the width is still 1 after the refused 0, and the tag
  // is still NO after the refused empty name. The subject is written as given, with its space and
  // question mark not percent-encoded.
  EXPECT_EQ(out.trimmed().toStdString(), "42 1 1\nNO Number? True\nmailto:abc@example.org?subject=Why? Because");
}

// A block made with CreateBlockDefinition from an attribute definition is
// marked as having one: InsertBlock gives its instance the attribute, as it
// does for the block ezdxf wrote, and the saved BLOCK carries flag 2.
TEST(AttributeRun, ABlockMadeFromADefinitionGivesItsInstancesTheirAttributes)
{
  JxTest::ProgramRun run;
  VqApiProbe::Install(run);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  JxTest::RunResult made;
  // This drawing holds only the block TAGBLK and no instance of it, so both instances checked
  // later come from the probe's InsertBlock. Nothing is printed, and only the script's end is
  // checked.
  run.python(QStringLiteral("import ezdxf\n"
                            "doc = ezdxf.new('R2010')\n"
                            "b = doc.blocks.new('TAGBLK')\n"
                            "b.add_attdef('NO', (0, 0), dxfattribs={'height': 1, 'prompt': 'N'})\n"
                            "doc.saveas('tags.dxf')\n"),
             {}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  // The order matters: the definition $4 is first placed in the model, then handed to
  // CreateBlockDefinition as the one entity of B2, and only then can B2 be inserted. $7[0] picks
  // the first element of a returned list. TAGBLK goes through the same InsertBlock call as a
  // comparison.
  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("calls.txt"),
                                 QStringLiteral("$1 = app.GetActiveDocument\n"
                                                "$2 = $1.GetModel\n"
                                                "$3 = $2.GetSketchManager\n"
                                                "$4 = $3.InsertAttributeDefinition \"TAGX\" \"Cap\" \"Def\" 1 2 0 "
                                                "\"Standard\" 1 2.5 0 0 0 0 0 0 0\n"
                                                "$5 = $1.CreateBlockDefinition \"B2\" \"d\" 0 0 0 [] [$4] 3\n"
                                                "$6 = $3.InsertBlock \"B2\" 50 50 0 1 0\n"
                                                "$7 = $6.GetAttributeInstances\n"
                                                "$7[0].GetName\n"
                                                "$7[0].get_Value\n"
                                                "$8 = $3.InsertBlock \"TAGBLK\" 60 50 0 1 0\n"
                                                "$9 = $8.GetAttributeInstances\n"
                                                "$9[0].GetName\n"
                                                "$1.SaveAs \"%1\" 8\n")
                                   .arg(run.filePath(QStringLiteral("saved.dxf")))));
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("tags.dxf")), QStringLiteral("APITEST\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  QStringList lines;
  for (QString const& line : r.out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("APITEST ")))
      lines << line.mid(8).trimmed();
  // "[@10]" is a list of exactly one object, so each instance gets one attribute and not none or
  // two. The new attribute's value "Def" is the default text the definition was given.
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetModel 1 @3"),
    QStringLiteral("GetSketchManager 1 @12"),
    QStringLiteral("InsertAttributeDefinition 1 @8"),
    QStringLiteral("CreateBlockDefinition 1 @6"),
    QStringLiteral("InsertBlock 1 @7"),
    QStringLiteral("GetAttributeInstances 1 [@10]"),
    QStringLiteral("GetName 1 \"TAGX\""),
    QStringLiteral("get_Value 1 \"Def\""),
    QStringLiteral("InsertBlock 1 @7"),
    QStringLiteral("GetAttributeInstances 1 [@10]"),
    QStringLiteral("GetName 1 \"NO\""),
    QStringLiteral("SaveAs 1 0"),
  };
  EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

  // ezdxf's view: both blocks flagged, each instance with its attribute.
  JxTest::RunResult read;
  // The %s is filled by Python's own formatting, as no arg call follows. Taking [0] raises an
  // error when a block has no instance in the saved file.
  const QString out = run.python(
    QStringLiteral("import ezdxf\n"
                   "doc = ezdxf.readfile('saved.dxf')\n"
                   "assert not doc.audit().has_errors\n"
                   "for name in ('B2', 'TAGBLK'):\n"
                   "    i = doc.modelspace().query('INSERT[name==\"%s\"]' % name)[0]\n"
                   "    print(name, doc.blocks.get(name).block.dxf.flags, [(a.dxf.tag, a.dxf.text) for a in i.attribs])\n"),
    {}, &read);
  ASSERT_TRUE(read.ended()) << read.describe();
  // Both blocks carry flag 2. TAGX brings its default text along, while NO was defined without one
  // and so its attribute is empty.
  EXPECT_EQ(out.trimmed().toStdString(), "B2 2 [('TAGX', 'Def')]\nTAGBLK 2 [('NO', '')]");
}

} // namespace
