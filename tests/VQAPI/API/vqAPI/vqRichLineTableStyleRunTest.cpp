// The rich line (multiline) and table style managers and their styles
// through the APITEST probe in the program run headless on a drawing ezdxf
// writes: creation and the name rules, elements, fill, angles and caps of
// a rich line style, per-row settings of a table style, activation; the
// saved drawing read back by ezdxf and opened again by the program.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

namespace {

// Drawings are written by ezdxf, worked on by a script of probe calls in the headless program, and
// judged by the probe's answer lines. A script keeps returned objects under $ numbers for later
// calls, and its answers are compared in order with a list written out by hand. Where a test
// saves, ezdxf then reads the file on its own, and the table style tests also open it in a second
// program run, so a setting must live in the file and not just in the session. Python scripts,
// drawings and probe runs share one ProgramRun.
class RichTableRun : public ::testing::Test {
protected:
  // The probe is installed before each test body, because googletest builds a new fixture, and
  // with it a new run, for each test.
  void SetUp() override { VqApiProbe::Install(run); }

  // The answers come back as lines in the order of the calls, beginning with the call's name and
  // its result, so a test can compare them by position.
  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  // The returned lines are what the script printed. Callers that only write a drawing ignore them,
  // and a script that failed would then show up later, when the probe works on the drawing.
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // A drawing with the line type DD2 and a second multiline style Other.
  QString drawing()
  {
    // The script saves under a relative name and the path returned below is built from the same
    // name, so the two must be changed together. DD2 gives AddLine a line type that exists, and
    // Other serves both as a name already taken and as a style that can be removed.
    python(QStringLiteral("import ezdxf\n"
                          "doc = ezdxf.new('R2010')\n"
                          "doc.linetypes.add('DD2', pattern=[0.75, 0.5, -0.25])\n"
                          "doc.mline_styles.new('Other').elements.append(0.5)\n"
                          "doc.modelspace().add_line((0, 0), (1, 1))\n"
                          "doc.saveas('styles.dxf')\n"));
    return run.filePath(QStringLiteral("styles.dxf"));
  }

  // Holds the folder that filePath() resolves names against. The drawings the tests write and the
  // files the program saves are found through it.
  JxTest::ProgramRun run;
};

// A new rich line style copies Standard's first element; elements by
// index (out of range refused), a line style the drawing lacks refused;
// the fill, a zero angle refused, each cap switched on and off again;
// Standard keeps its name and stays; another style's name is taken.
TEST_F(RichTableRun, RichLineStylesElementsCapsAndNameRules)
{
  // SaveAs writes to this path at the end of the script, and the ezdxf script below reads the same
  // path.
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // The order of the calls matters. The line count is asked again after the refused AddLine to
  // show that nothing was added, DeleteLine gets index 2 while the two elements have indexes 0 and
  // 1, and Other is removed only after Rename has met its name. Activate and SaveAs come last so
  // that the file holds the final state.
  const QStringList lines = probe(drawing(), QStringLiteral("$1 = app.GetActiveDocument\n"
                                                            "$2 = $1.GetRichLineStyleManager\n"
                                                            "$3 = $2.CreateRichLineStyle \"Walls\"\n"
                                                            "$2.CreateRichLineStyle \"Walls\"\n"
                                                            "$2.CreateRichLineStyle \"\"\n"
                                                            "$3.GetLinesCount\n"
                                                            "$3.GetLineOffset 0\n"
                                                            "$3.GetLineOffset 1\n"
                                                            "$3.GetLineOffset -1\n"
                                                            "$4 = app.GetColorByIndex 1\n"
                                                            "$3.AddLine 0.25 $4 \"DD2\"\n"
                                                            "$3.AddLine 0.1 $4 \"NOSUCH\"\n"
                                                            "$3.GetLinesCount\n"
                                                            "$3.GetLineStyle 1\n"
                                                            "$3.SetLineStyle 0 \"NOSUCH\"\n"
                                                            "$3.SetLineOffset 0 0.75\n"
                                                            "$3.GetLineOffset 0\n"
                                                            "$3.DeleteLine 2\n"
                                                            "$3.put_Color $4\n"
                                                            "$3.put_AngleStart 0\n"
                                                            "$3.put_AngleStart 1\n"
                                                            "$3.get_AngleStart\n"
                                                            "$3.put_LineEnd 1\n"
                                                            "$3.get_LineEnd\n"
                                                            "$3.put_LineEnd 0\n"
                                                            "$3.get_LineEnd\n"
                                                            "$3.put_ExternalArcStart 1\n"
                                                            "$3.put_InternalArcEnd 1\n"
                                                            "$3.put_InternalArcEnd 0\n"
                                                            "$3.put_ShowJunctions 1\n"
                                                            "$3.Rename \"standard\"\n"
                                                            "$3.Rename \"Other\"\n"
                                                            "$5 = $2.GetRichLineStyle \"Standard\"\n"
                                                            "$5.Rename \"Plain\"\n"
                                                            "$2.RemoveRichLineStyle \"STANDARD\"\n"
                                                            "$2.RemoveRichLineStyle \"Other\"\n"
                                                            "$2.GetRichLineStyle \"Other\"\n"
                                                            "$3.Activate\n"
                                                            "$2.GetActiveRichLineStyle\n"
                                                            "$1.SaveAs \"%1\" 8\n")
                                                 .arg(saved));
  // There is one answer for each call, so a call added to the script needs its line at the same
  // place here. The first number is 1 for done and 0 for refused. The last number of a creation or
  // a rename tells why: 1 for done, 2 for a name already taken, 3 for an empty name or one that
  // touches Standard. Creating Walls a second time therefore gives 1 @40 2: a style is still
  // returned, but with the code for a taken name. Refusing "standard" and "STANDARD" shows that
  // the rule ignores case.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetRichLineStyleManager 1 @41"),
                             QStringLiteral("CreateRichLineStyle 1 @40 1"),
                             QStringLiteral("CreateRichLineStyle 1 @40 2"),
                             QStringLiteral("CreateRichLineStyle 0 null 3"),
                             QStringLiteral("GetLinesCount 1 1"),
                             QStringLiteral("GetLineOffset 1 0.5"),
                             QStringLiteral("GetLineOffset 0 0"),
                             QStringLiteral("GetLineOffset 0 0"),
                             QStringLiteral("GetColorByIndex 1 @32"),
                             QStringLiteral("AddLine 1"),
                             QStringLiteral("AddLine 0"),
                             QStringLiteral("GetLinesCount 1 2"),
                             QStringLiteral("GetLineStyle 1 \"DD2\""),
                             QStringLiteral("SetLineStyle 0"),
                             QStringLiteral("SetLineOffset 1"),
                             QStringLiteral("GetLineOffset 1 0.75"),
                             QStringLiteral("DeleteLine 0"),
                             QStringLiteral("put_Color 1"),
                             QStringLiteral("put_AngleStart 0"),
                             QStringLiteral("put_AngleStart 1"),
                             QStringLiteral("get_AngleStart 1 1"),
                             QStringLiteral("put_LineEnd 1"),
                             QStringLiteral("get_LineEnd 1 1"),
                             QStringLiteral("put_LineEnd 1"),
                             QStringLiteral("get_LineEnd 1 0"),
                             QStringLiteral("put_ExternalArcStart 1"),
                             QStringLiteral("put_InternalArcEnd 1"),
                             QStringLiteral("put_InternalArcEnd 1"),
                             QStringLiteral("put_ShowJunctions 1"),
                             QStringLiteral("Rename 0 3"),
                             QStringLiteral("Rename 0 2"),
                             QStringLiteral("GetRichLineStyle 1 @40"),
                             QStringLiteral("Rename 0 3"),
                             QStringLiteral("RemoveRichLineStyle 0 0"),
                             QStringLiteral("RemoveRichLineStyle 1 1"),
                             QStringLiteral("GetRichLineStyle 0 null"),
                             QStringLiteral("Activate 1"),
                             QStringLiteral("GetActiveRichLineStyle 1 @40"),
                             QStringLiteral("SaveAs 1 0")};
  // The two lists are compared as a whole, and the answers are printed on a mismatch because
  // EXPECT_TRUE by itself would report only false.
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();

  // Each flag is printed through its own mask, so a set bit prints as the mask's value and a clear
  // one as 0. Bit 1 is the fill, 2 the joints, 64 the outer arc at the start, 256 the line at the
  // end and 512 the inner arcs at the end. recover.readfile also returns an auditor, whose error
  // count shows whether ezdxf found the saved file sound.
  const QStringList facts = python(
    QStringLiteral("import ezdxf\n"
                   "from ezdxf import recover\n"
                   "doc, auditor = recover.readfile('%1')\n"
                   "s = doc.mline_styles.get('Walls')\n"
                   "print('elements', [(e.offset, e.color, e.linetype) for e in s.elements])\n"
                   "f = s.dxf.flags\n"
                   "print('flags', f & 1, f & 2, f & 64, f & 256, f & 512, s.dxf.fill_color)\n"
                   "print('names', sorted(e.dxf.name for e in doc.objects.query('MLINESTYLE')))\n"
                   "print('current', doc.header['$CMLSTYLE'])\n"
                   "print('errors', len(auditor.errors))\n")
      .arg(saved));
  // The first element was copied with offset 0.5 and moved to 0.75; the second is the one AddLine
  // made with color 1 and DD2. In the flags, 1 2 64 are the fill, junctions and outer start arc
  // left on, while 0 0 are the end line and inner end arcs that were switched on and then off. The
  // last 1 is the fill color given by put_Color. Other is gone from the names, and the refused
  // renames changed neither remaining style.
  const QStringList want{QStringLiteral("elements [(0.75, 256, 'BYLAYER'), (0.25, 1, 'DD2')]"),
                         QStringLiteral("flags 1 2 64 0 0 1"),
                         QStringLiteral("names ['Standard', 'Walls']"),
                         QStringLiteral("current Walls"),
                         QStringLiteral("errors 0")};
  EXPECT_TRUE(facts == want) << facts.join(QLatin1Char('\n')).toStdString();
}

// A new table style copies the current one (the standard style, made
// current when the drawing names none); per-row heights and alignments,
// a text style the drawing lacks, the header direction, the margins; the
// name rules; activation writes CTABLESTYLE; the settings survive a save
// and a second opening.
TEST_F(RichTableRun, TableStylesRowsAndNameRules)
{
  // Written by SaveAs, then read twice: by ezdxf for the current style's name and by a second
  // program run for the row settings.
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // Settings are changed for one row and then read for another as well, to show that rows are kept
  // apart: the height is set for 2 and read for 2 and 3, the alignment is set for 3 and read for 3
  // and 1. Refused values come before accepted ones, so the later reading must show the accepted
  // value.
  const QStringList lines = probe(drawing(), QStringLiteral("$1 = app.GetActiveDocument\n"
                                                            "$2 = $1.GetTableStyleManager\n"
                                                            "$3 = $2.CreateTableStyle \"Sched\"\n"
                                                            "$2.CreateTableStyle \"Sched\"\n"
                                                            "$3.GetTextHeight 2\n"
                                                            "$3.SetTextHeight 2 0.25\n"
                                                            "$3.GetTextHeight 2\n"
                                                            "$3.GetTextHeight 3\n"
                                                            "$3.SetAlignment 3 10\n"
                                                            "$3.SetAlignment 3 0\n"
                                                            "$3.SetAlignment 3 7\n"
                                                            "$3.GetAlignment 3\n"
                                                            "$3.GetAlignment 1\n"
                                                            "$3.SetTextStyle 1 \"NOSUCH\"\n"
                                                            "$3.GetTextStyle 1\n"
                                                            "$3.put_HeaderOrientation 0\n"
                                                            "$3.put_HeaderOrientation 2\n"
                                                            "$3.get_HeaderOrientation\n"
                                                            "$3.SetHorizontalMargin 3 0.1\n"
                                                            "$3.GetHorizontalMargin 3\n"
                                                            "$3.SetVerticalMargin 4 0.1\n"
                                                            "$3.Rename \"standard\"\n"
                                                            "$4 = $2.GetTableStyle \"Standard\"\n"
                                                            "$4.Rename \"Plain\"\n"
                                                            "$3.Rename \"Standard\"\n"
                                                            "$3.Activate\n"
                                                            "$2.GetActiveTableStyle\n"
                                                            "$3.get_Name\n"
                                                            "$1.SaveAs \"%1\" 8\n")
                                                 .arg(saved));
  // Height 4.5 becomes 0.25 for row 2 and stays 4.5 for row 3. Alignments 10 and 0 are refused and
  // 7 is taken, while row 1 keeps 5. The missing text style leaves Standard in place, and margins
  // accept row 3 but refuse row 4. Renaming Sched to "Standard" answers 3 and not 2, so the rule
  // about the standard name is applied ahead of the one about names already taken.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetTableStyleManager 1 @92"),
                             QStringLiteral("CreateTableStyle 1 @91 1"),
                             QStringLiteral("CreateTableStyle 1 @91 2"),
                             QStringLiteral("GetTextHeight 1 4.5"),
                             QStringLiteral("SetTextHeight 1"),
                             QStringLiteral("GetTextHeight 1 0.25"),
                             QStringLiteral("GetTextHeight 1 4.5"),
                             QStringLiteral("SetAlignment 0"),
                             QStringLiteral("SetAlignment 0"),
                             QStringLiteral("SetAlignment 1"),
                             QStringLiteral("GetAlignment 1 7"),
                             QStringLiteral("GetAlignment 1 5"),
                             QStringLiteral("SetTextStyle 0"),
                             QStringLiteral("GetTextStyle 1 \"Standard\""),
                             QStringLiteral("put_HeaderOrientation 0"),
                             QStringLiteral("put_HeaderOrientation 1"),
                             QStringLiteral("get_HeaderOrientation 1 2"),
                             QStringLiteral("SetHorizontalMargin 1"),
                             QStringLiteral("GetHorizontalMargin 1 0.1"),
                             QStringLiteral("SetVerticalMargin 0"),
                             QStringLiteral("Rename 0 3"),
                             QStringLiteral("GetTableStyle 1 @91"),
                             QStringLiteral("Rename 0 3"),
                             QStringLiteral("Rename 0 3"),
                             QStringLiteral("Activate 1"),
                             QStringLiteral("GetActiveTableStyle 1 @91"),
                             QStringLiteral("get_Name 1 \"Sched\""),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();

  // The current table style is not a header variable like $CMLSTYLE. Its name is the value of an
  // entry in the AcDbVariableDictionary under the root dictionary, so the script looks it up
  // there. The auditor's messages are printed too, so that a failure tells what ezdxf objected to.
  const QStringList facts = python(QStringLiteral("import ezdxf\n"
                                                  "from ezdxf import recover\n"
                                                  "doc, auditor = recover.readfile('%1')\n"
                                                  "v = doc.rootdict['AcDbVariableDictionary']['CTABLESTYLE']\n"
                                                  "print('current', v.dxf.value)\n"
                                                  "print('errors', len(auditor.errors), [e.message for e in auditor.errors])\n")
                                     .arg(saved));
  // The extra parentheses around the list are needed: the preprocessor would otherwise take the
  // comma inside the braces as the start of a second macro argument.
  EXPECT_TRUE(facts == (QStringList{QStringLiteral("current Sched"), QStringLiteral("errors 0 []")}))
    << facts.join(QLatin1Char('\n')).toStdString();

  // A new program run starts with no $ objects, so the style is reached again through the manager.
  // Asking for the active one, not for "Sched" by name, also tests that activation was saved.
  const QStringList again = probe(saved, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                        "$2 = $1.GetTableStyleManager\n"
                                                        "$3 = $2.GetActiveTableStyle\n"
                                                        "$3.get_Name\n"
                                                        "$3.GetTextHeight 2\n"
                                                        "$3.GetAlignment 3\n"
                                                        "$3.get_HeaderOrientation\n"));
  // mid(3) leaves out the answers that only lead to the style: document, manager and active style.
  // The four that remain must match what was set before saving: name Sched, height 0.25, alignment
  // 7 and header direction 2. On a mismatch the full answer is printed, including those first
  // three.
  EXPECT_TRUE(again.mid(3) == (QStringList{QStringLiteral("get_Name 1 \"Sched\""),
                                            QStringLiteral("GetTextHeight 1 0.25"), QStringLiteral("GetAlignment 1 7"),
                                            QStringLiteral("get_HeaderOrientation 1 2")}))
    << again.join(QLatin1Char('\n')).toStdString();
}

// An element's line type is named by the drawing's record of it, spelt as
// the table spells it, whatever case the file gives the element; an
// element whose line type the drawing lacks has no name to give.
TEST_F(RichTableRun, ElementLineTypesAreNamedByTheirRecords)
{
  // setup=True makes ezdxf add its standard line types, DASHED among them. The element's 'dashed'
  // thus has a record that differs only in case, while NOSUCHLT has none.
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010', setup=True)\n"
                        "s = doc.mline_styles.new('ODD')\n"
                        "s.elements.append(0.5, 1, 'BYLAYER')\n"
                        "s.elements.append(0.2, 1, 'dashed')\n"
                        "s.elements.append(-0.5, 3, 'NOSUCHLT')\n"
                        "doc.saveas('odd.dxf')\n"));
  // Pairs an element's index in the style ODD with the full answer line expected for it.
  struct Case {
    int index;
    const char* answer;
  };
  // The indexes follow the order in which the elements were appended. BYLAYER is answered as
  // ByLayer and dashed as DASHED, both in the spelling of the record, and the element with
  // NOSUCHLT answers 0 for refused.
  const Case cases[] = {{0, "GetLineStyle 1 \"ByLayer\""},
                        {1, "GetLineStyle 1 \"DASHED\""},
                        {2, "GetLineStyle 0 \"\""}};
  // The script starts with the calls that put the style in $3; the loop below adds one question
  // for each case.
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n"
                                 "$2 = $1.GetRichLineStyleManager\n"
                                 "$3 = $2.GetRichLineStyle \"ODD\"\n");
  // These answer the three opening calls and must stay ahead of the answers the loop appends.
  QStringList expected{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetRichLineStyleManager 1 @41"),
                       QStringLiteral("GetRichLineStyle 1 @40")};
  // Script and expected answers grow together, so one program run covers the whole table and the
  // positions keep matching. A new case needs a row in the table and an element in the drawing at
  // that index.
  for (Case const& c : cases) {
    calls += QStringLiteral("$3.GetLineStyle %1\n").arg(c.index);
    expected << QString::fromUtf8(c.answer);
  }
  const QStringList lines = probe(run.filePath(QStringLiteral("odd.dxf")), calls);
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();
}

// The current table style stays current when it is renamed, by the style
// itself or by its entry in the table styles' dictionary: another style
// given its old name does not become current, and the saved drawing names
// it under its new name, so that it is current again when reopened.
TEST_F(RichTableRun, ARenamedCurrentTableStyleStaysCurrent)
{
  // One way of doing the two renames, as a piece of script with the answers it should give.
  struct Route {
    const char* calls;  // renames TS1 to NEWTS, then TS2 to TS1
    // One answer to a line, with no line break at the end, because the text is split at line
    // breaks and a trailing one would add an empty entry.
    const char* answers;
  };
  // The first route renames through the style wrappers $3 and $4, the second through the entries
  // of the ACAD_TABLESTYLE dictionary. The calls do end with a line break, since more script
  // follows them. The second route uses $6 and $7 because $3 and $4 hold the styles and $5 is set
  // afterwards. In both, TS1 must be freed before TS2 can take the name.
  const Route routes[] = {
    {"$3.Rename \"NEWTS\"\n$4.Rename \"TS1\"\n", "Rename 1 1\nRename 1 1"},
    {"$6 = $1.GetNamedObjectsDictionary\n$7 = $6.GetEntry \"ACAD_TABLESTYLE\"\n"
     "$7.RenameEntry \"TS1\" \"NEWTS\"\n$7.RenameEntry \"TS2\" \"TS1\"\n",
     "GetNamedObjectsDictionary 1 @98\nGetEntry 1 98 @98\nRenameEntry 1 1\nRenameEntry 1 1"},
  };
  for (Route const& route : routes) {
    // Both routes share the checks below, so the trace tells which one failed.
    SCOPED_TRACE(route.calls);
    // Both rounds save under this name. The second round's file replaces the first's before it is
    // read.
    const QString saved = run.filePath(QStringLiteral("renamed.dxf"));
    // TS1 is made current, becomes NEWTS, and TS2 then takes the name TS1. If the current style
    // were remembered only by its old name, $5 would now be the former TS2. IsSame against $3 and
    // $4 tells the two styles apart by identity, whatever they are called. The route goes in at %1
    // and the path at %2 in a single arg() call, so text inserted for one is not searched for the
    // other. Each round starts from a newly written drawing, so both creations find their names
    // free.
    const QStringList lines = probe(drawing(), QStringLiteral("$1 = app.GetActiveDocument\n"
                                                              "$2 = $1.GetTableStyleManager\n"
                                                              "$3 = $2.CreateTableStyle \"TS1\"\n"
                                                              "$4 = $2.CreateTableStyle \"TS2\"\n"
                                                              "$3.Activate\n"
                                                              "%1"
                                                              "$5 = $2.GetActiveTableStyle\n"
                                                              "$5.get_Name\n"
                                                              "$5.IsSame $3\n"
                                                              "$5.IsSame $4\n"
                                                              "$1.SaveAs \"%2\" 8\n")
                                                   .arg(QString::fromUtf8(route.calls), saved));
    QStringList expected{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetTableStyleManager 1 @92"),
                         QStringLiteral("CreateTableStyle 1 @91 1"), QStringLiteral("CreateTableStyle 1 @91 1"),
                         QStringLiteral("Activate 1")};
    // Splitting turns the route's answers into separate entries, two for the first route and four
    // for the second, to line up with the probe's lines.
    expected << QString::fromUtf8(route.answers).split(QLatin1Char('\n'));
    // The active style carries the new name, is the same object as $3 and is not $4, the style now
    // called TS1.
    expected << QStringList{QStringLiteral("GetActiveTableStyle 1 @91"), QStringLiteral("get_Name 1 \"NEWTS\""),
                            QStringLiteral("IsSame 1"), QStringLiteral("IsSame 0"), QStringLiteral("SaveAs 1 0")};
    EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();

    // The name stored in the file must have followed the rename. Had it stayed TS1, it would now
    // point to the other style, which exists under that name, and the mistake would pass without
    // any error on loading.
    const QStringList facts = python(QStringLiteral("import ezdxf\n"
                                                    "doc = ezdxf.readfile('%1')\n"
                                                    "v = doc.rootdict['AcDbVariableDictionary']['CTABLESTYLE']\n"
                                                    "print('current', v.dxf.value)\n")
                                       .arg(saved));
    EXPECT_TRUE(facts == QStringList{QStringLiteral("current NEWTS")}) << facts.join(QLatin1Char('\n')).toStdString();

    // Opening the file again makes the program find the current style from the saved name alone,
    // with no wrappers left over from the run that renamed it.
    const QStringList again = probe(saved, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                          "$2 = $1.GetTableStyleManager\n"
                                                          "$3 = $2.GetActiveTableStyle\n"
                                                          "$3.get_Name\n"));
    // Only the fourth answer, the name, is compared; the three before it are the steps that reach
    // the style.
    EXPECT_TRUE(again.mid(3) == QStringList{QStringLiteral("get_Name 1 \"NEWTS\"")})
      << again.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace
