// What every entity shares, through the APITEST probe in the program run
// headless on drawings that ezdxf writes: the entity helper's fixed
// answers, erased entities read but never written, an anonymous block
// found by its handle, a document made active again, and texts whose file
// names no style. What the program saved is read back by ezdxf.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

namespace {

// Each test works in the same steps: a Python script writes a drawing and prints the handles it
// needs, a list of calls runs on that drawing in the program, and the printed answers are compared
// with the expected lines. Where the calls save the drawing, a second Python script reads the
// result, so an answer can be checked against what was really written.
class EntityCommonRun : public ::testing::Test {
protected:
  // The probe is installed into the run before each test body, because both probe() and python()
  // work through that same run.
  void SetUp() override { VqApiProbe::Install(run); }

  // Runs one call per line of the script and gives one answer line for each, in order. A result
  // kept as $1, $2 and so on can be the target or an argument of later calls.
  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }
  // Joins the lines so that two lists are compared as one text. A missing, extra or changed line
  // then shows in its place, where comparing list elements could stop at an index.
  static std::string text(QStringList const& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

  // Python scripts name their files without a folder, and the tests reach the same files through
  // run.filePath, so both sides must go through this one object.
  JxTest::ProgramRun run;
};

// The helper answers true for the print style and the transparency of an
// entity whatever the entity answers: the entity refuses a print style in a
// drawing of colour-dependent plot styles and a transparency on a locked
// layer, and the helper, writing nothing more, still says true.
TEST_F(EntityCommonRun, HelperAnswersTrueForPrintStyleAndTransparencyWhereTheEntityRefuses)
{
  // The two lines differ in their layer: the first is on layer 0 and can be changed, the second is
  // on a locked one. The order of the print calls fixes which handle is handles[0] and which is
  // handles[1].
  const QStringList handles = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.layers.add('LOCKED').lock()\n"
    "msp = doc.modelspace()\n"
    "free = msp.add_line((0, 0), (1, 0))\n"
    "held = msp.add_line((0, 1), (1, 1), dxfattribs={'layer': 'LOCKED'})\n"
    "doc.saveas('helper.dxf')\n"
    "print(free.dxf.handle)\n"
    "print(held.dxf.handle)\n"));
  // Must stop the test, not just record a failure, since handles[1] is read below and a script
  // that failed would leave the list short.
  ASSERT_EQ(handles.size(), 2);
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // $2 is the free line and $3 the locked one. For each property the entity's own setter runs
  // first and the helper's after it with the same value, so the two answers stand side by side.
  // The transparency passed on is read from the free line, which gives the setter a real object
  // and leaves the lock as the reason for the refusal.
  const QStringList lines = probe(run.filePath(QStringLiteral("helper.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$3 = $1.GetObjectByHandle \"%2\"\n"
                                                 "$4 = app.GetEntityHelper\n"
                                                 "$2.put_PrintStyle \"Normal\"\n"
                                                 "$4.SetPrintStyle $2 \"Normal\"\n"
                                                 "$5 = $2.get_Transparency\n"
                                                 "$3.put_Transparency $5\n"
                                                 "$4.SetTransparency $3 $5\n"
                                                 "$4.GetHandle $2\n"
                                                 "$1.SaveAs \"%3\" 8\n")
                                    .arg(handles[0], handles[1], saved));
  // An answer line holds the call's name, its return value and then its outputs, an object being
  // shown as @ and a number. The pairs to look at are put_PrintStyle 0 with SetPrintStyle 1, and
  // put_Transparency 0 with SetTransparency 1. Handles come out in lower case, hence toLower().
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetObjectByHandle 1 21 @21"),
                             QStringLiteral("GetObjectByHandle 1 21 @21"),
                             QStringLiteral("GetEntityHelper 1 @94"),
                             QStringLiteral("put_PrintStyle 0"),
                             QStringLiteral("SetPrintStyle 1"),
                             QStringLiteral("get_Transparency 1 @120"),
                             QStringLiteral("put_Transparency 0"),
                             QStringLiteral("SetTransparency 1"),
                             QStringLiteral("GetHandle 1 \"%1\"").arg(handles[0].toLower()),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(text(lines), text(expected));
  // The proof that the helper's 1 wrote nothing: neither saved line carries a plot style handle or
  // a transparency. Without this the answers alone could not tell a true success from a fixed one.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "for e in doc.modelspace().query('LINE'):\n"
                                  "    print(e.dxf.layer, e.dxf.hasattr('plotstyle_handle'), e.dxf.hasattr('transparency'))\n")
                      .arg(saved)),
            (QStringList{QStringLiteral("0 False False"), QStringLiteral("LOCKED False False")}));
}

// An erased line and an erased attribute definition still answer their
// getters; every setter refuses them. The refused layer is not the one the
// line has once it is back.
TEST_F(EntityCommonRun, ErasedEntitiesAreReadButNeverWritten)
{
  // Layer L1 and colour 3 differ from the defaults, so a getter that fell back to a default for an
  // erased entity would be caught. The attribute definition lives in a block, not in the model
  // space.
  const QStringList handles = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.layers.add('L1')\n"
    "line = doc.modelspace().add_line((0, 0), (2, 1), dxfattribs={'layer': 'L1', 'color': 3})\n"
    "block = doc.blocks.new('B')\n"
    "tag = block.add_attdef('TAG', (0, 0))\n"
    "doc.saveas('erased.dxf')\n"
    "print(line.dxf.handle)\n"
    "print(tag.dxf.handle)\n"));
  ASSERT_EQ(handles.size(), 2);
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // Both entities are erased before anything is read from them. Only the line is brought back
  // before the save; the attribute definition stays erased, which the saved file must show.
  const QStringList lines = probe(run.filePath(QStringLiteral("erased.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$2.put_Erased 1\n"
                                                 "$2.get_Layer\n"
                                                 "$2.get_LineStyle\n"
                                                 "$2.get_Visible\n"
                                                 "$3 = $2.get_Color\n"
                                                 "$3.GetColorIndex\n"
                                                 "$2.GetBoundingBox\n"
                                                 "$2.put_Layer \"0\"\n"
                                                 "$4 = $1.GetObjectByHandle \"%2\"\n"
                                                 "$4.put_Erased 1\n"
                                                 "$4.get_Name\n"
                                                 "$4.get_Layer\n"
                                                 "$4.put_Name \"OTHER\"\n"
                                                 "$2.put_Erased 0\n"
                                                 "$1.SaveAs \"%3\" 8\n")
                                    .arg(handles[0], handles[1], saved));
  // put_Erased is the one setter here that an erased entity takes, otherwise the line could not be
  // restored. The bounding box lists the lowest corner and then the highest: 0 0 0 and 2 1 0 for a
  // line from (0, 0) to (2, 1).
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetObjectByHandle 1 21 @21"),
                             QStringLiteral("put_Erased 1"),
                             QStringLiteral("get_Layer 1 \"L1\""),
                             QStringLiteral("get_LineStyle 1 \"ByLayer\""),
                             QStringLiteral("get_Visible 1 1"),
                             QStringLiteral("get_Color 1 @32"),
                             QStringLiteral("GetColorIndex 1 3"),
                             QStringLiteral("GetBoundingBox 1 0 0 0 2 1 0"),
                             QStringLiteral("put_Layer 0"),
                             QStringLiteral("GetObjectByHandle 1 8 @8"),
                             QStringLiteral("put_Erased 1"),
                             QStringLiteral("get_Name 1 \"TAG\""),
                             QStringLiteral("get_Layer 1 \"0\""),
                             QStringLiteral("put_Name 0"),
                             QStringLiteral("put_Erased 1"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(text(lines), text(expected));
  // Had the refused put_Layer "0" been stored while the line was erased, the restored line would
  // be saved on layer 0 instead of L1. The count 0 shows that the attribute definition left erased
  // does not reach the file.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print([(e.dxf.layer, e.dxf.color) for e in doc.modelspace().query('LINE')])\n"
                                  "print(len(doc.blocks.get('B').query('ATTDEF')))\n")
                      .arg(saved)),
            (QStringList{QStringLiteral("[('L1', 3)]"), QStringLiteral("0")}));
}

// A dimension's anonymous block found by its handle is a sheet, as every
// block record named with an asterisk other than the model's; the handle
// of the object found names it again.
TEST_F(EntityCommonRun, AnAnonymousBlockFoundByHandleIsASheet)
{
  // render() is what creates the dimension's block, and the dimension's geometry attribute holds
  // that block's name. The handle printed is that of the block record, which is the object looked
  // up below.
  const QStringList handles = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010', setup=True)\n"
    "d = doc.modelspace().add_linear_dim(base=(0, 2), p1=(0, 0), p2=(10, 0))\n"
    "d.render()\n"
    "doc.saveas('anonymous.dxf')\n"
    "print(doc.blocks.get(d.dimension.dxf.geometry).block_record.dxf.handle)\n"));
  ASSERT_EQ(handles.size(), 1);
  // Goes from handle to object and back to handle, so the last answer must equal the handle Python
  // printed, apart from its letter case.
  const QStringList lines = probe(run.filePath(QStringLiteral("anonymous.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$1.GetHandleFromObject $2\n")
                                    .arg(handles[0]));
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetObjectByHandle 1 4 @4"),
                             QStringLiteral("GetHandleFromObject 1 \"%1\"").arg(handles[0].toLower())};
  EXPECT_EQ(text(lines), text(expected));
}

// A group found by its handle is the group object the document's GetGroup
// gives for its name.
TEST_F(EntityCommonRun, AGroupFoundByHandleIsTheNamedGroup)
{
  // The group's own handle is printed, not that of the line in it. Leaving the with block stores
  // the edited member list in the group.
  const QStringList handles = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "g = doc.groups.new('PARTS')\n"
    "with g.edit_data() as items:\n"
    "    items.append(doc.modelspace().add_line((0, 0), (1, 0)))\n"
    "doc.saveas('group.dxf')\n"
    "print(g.dxf.handle)\n"));
  ASSERT_EQ(handles.size(), 1);
  // The object is fetched by two routes, by handle as $2 and by name as $3, and IsSame compares
  // them. The name is then read through the handle's route.
  const QStringList lines = probe(run.filePath(QStringLiteral("group.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$3 = $1.GetGroup \"PARTS\"\n"
                                                 "$2.IsSame $3\n"
                                                 "$2.get_Name\n")
                                    .arg(handles[0]));
  // GetObjectByHandle gives out a type number before the object, while GetGroup gives out the
  // object alone, so 95 appears twice in one line and once in the other.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetObjectByHandle 1 95 @95"),
                             QStringLiteral("GetGroup 1 @95"), QStringLiteral("IsSame 1"),
                             QStringLiteral("get_Name 1 \"PARTS\"")};
  EXPECT_EQ(text(lines), text(expected));
}

// A document activated while another is active says so: the answer is
// whether it is the active one afterwards.
TEST_F(EntityCommonRun, ActivatingADocumentAnswersWhetherItIsActiveAfterwards)
{
  // Only the two files matter here; the script prints nothing, so its result is not kept.
  python(QStringLiteral("import ezdxf\n"
                        "ezdxf.new('R2010').saveas('first.dxf')\n"
                        "ezdxf.new('R2010').saveas('second.dxf')\n"));
  // Opening the second drawing makes it the active one, so the first answers 0 before Activate and
  // 1 after it, while the second then answers 0. The last call activates a document that is
  // already active, which also answers 1.
  const QStringList lines = probe(run.filePath(QStringLiteral("first.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = app.OpenDocument \"%1\" 0\n"
                                                 "$1.IsActive\n"
                                                 "$1.Activate\n"
                                                 "$1.IsActive\n"
                                                 "$2.IsActive\n"
                                                 "$1.Activate\n")
                                    .arg(run.filePath(QStringLiteral("second.dxf"))));
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("OpenDocument 1 @2"),
                             QStringLiteral("IsActive 1 0"),           QStringLiteral("Activate 1"),
                             QStringLiteral("IsActive 1 1"),           QStringLiteral("IsActive 1 0"),
                             QStringLiteral("Activate 1")};
  EXPECT_EQ(text(lines), text(expected));
}

// A multi-line text and a text whose file has no group 7 are in the
// STANDARD style, the format's default for the group; saved, they come
// back as they came, and ezdxf reads the same style.
TEST_F(EntityCommonRun, TextsThatNameNoStyleAreInTheStandardStyle)
{
  // The group is cut out of the file's text, and only between ENTITIES and the next ENDSEC, so the
  // style table keeps its entries. Each match is replaced by one line break, which keeps the
  // neighbouring lines apart. If the assertion in the script fails, no handle is printed and the
  // size check below stops the test.
  const QStringList handles = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "msp = doc.modelspace()\n"
    "note = msp.add_mtext('many')\n"
    "simple = msp.add_text('one')\n"
    "doc.saveas('styles.dxf')\n"
    // The group 7 of the entities section taken out.
    "text = open('styles.dxf').read()\n"
    "head, rest = text.split('\\nENTITIES\\n', 1)\n"
    "body, tail = rest.split('\\nENDSEC\\n', 1)\n"
    "body = body.replace('\\n  7\\nStandard\\n', '\\n')\n"
    "open('styles.dxf', 'w').write(head + '\\nENTITIES\\n' + body + '\\nENDSEC\\n' + tail)\n"
    "again = ezdxf.readfile('styles.dxf')\n"
    "assert not any(e.dxf.hasattr('style') for e in again.modelspace())\n"
    "print(note.dxf.handle)\n"
    "print(simple.dxf.handle)\n"));
  ASSERT_EQ(handles.size(), 2);
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("styles.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$2.get_TextStyle\n"
                                                 "$3 = $1.GetObjectByHandle \"%2\"\n"
                                                 "$3.get_TextStyle\n"
                                                 "$1.SaveAs \"%3\" 8\n")
                                    .arg(handles[0], handles[1], saved));
  // Both kinds of text answer with the name "Standard" although the file they were read from does
  // not give one.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetObjectByHandle 1 30 @30"),
                             QStringLiteral("get_TextStyle 1 \"Standard\""),
                             QStringLiteral("GetObjectByHandle 1 24 @24"),
                             QStringLiteral("get_TextStyle 1 \"Standard\""),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(text(lines), text(expected));
  // hasattr tells whether the group is in the file, while reading dxf.style falls back to the
  // format's default. False together with Standard therefore means that the save added no group 7
  // and that the meaning is unchanged.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "for e in doc.modelspace():\n"
                                  "    print(e.dxftype(), e.dxf.hasattr('style'), e.dxf.style)\n")
                      .arg(saved)),
            (QStringList{QStringLiteral("MTEXT False Standard"), QStringLiteral("TEXT False Standard")}));
}

} // namespace
