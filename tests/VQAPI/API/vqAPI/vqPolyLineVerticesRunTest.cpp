// Vertex records of old-style and 3D polylines in the program run headless
// on a drawing ezdxf writes, through the APITEST probe: RemoveVertex,
// Straighten and AddVertexAfter count every vertex record, fit vertices
// included, and leave the fit as the edit leaves it (read back by ezdxf);
// an erased polyline, mesh, polyface or block instance answers every query
// as it did live, and unerased it has the records it had.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

namespace {

class PolyLineVerticesRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // The probe's answers to calls, after the document and the objects of
  // handles ($10, $11, ... in order) are fetched.
  QStringList calls(QStringList const& handles, QString const& more)
  {
    // The script answers one line a call, in order: the document, one line for each handle, the
    // answers to more, and the SaveAs that writes out.dxf for the tests to read back.
    QString text = QStringLiteral("$1 = app.GetActiveDocument\n");
    for (int i = 0; i < handles.size(); ++i)
      text += QStringLiteral("$%1 = $1.GetObjectByHandle \"%2\"\n").arg(10 + i).arg(handles[i]);
    text += more + QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(run.filePath(QStringLiteral("out.dxf")));
    const QStringList lines = VqApiProbe::Calls(run, run.filePath(QStringLiteral("in.dxf")), text);
    // These checks do not stop the test, so callers assert the size of what they get before they
    // index into it.
    EXPECT_GE(lines.size(), 1 + handles.size()) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.value(lines.size() - 1).startsWith(QStringLiteral("SaveAs 1")))
      << lines.join(QLatin1Char('\n')).toStdString();
    // Cuts off the document line and the fetches in front and the SaveAs line behind; with 9
    // handles that is 10 lines before and 1 after.
    return lines.mid(1 + handles.size(), lines.size() - 2 - handles.size());
  }

  JxTest::ProgramRun run;
};

// The records of a curve-fitted polyline placed at (0,0), (5,0), (10,5)
// with fit vertices (2,1) and (7,1) between, as x,y and 1 for a fit vertex.
const char* const kFitted = "(0,0)0 (2,1)1 (5,0)0 (7,1)1 (10,5)0";

TEST_F(PolyLineVerticesRun, EditsOfAFittedPolylineCountEveryVertexRecord)
{
  // Indices count records from 0, fit vertices included, while count leaves the fit vertices out.
  // Straighten drops the records strictly between its two indices, in either order: "4 1" removes
  // records 2 and 3, which are (5,0) and (7,1). A vertex added after record 1 becomes record 2 and
  // is a placed one. The last three rows use index 5, one past the last record, and must change
  // nothing.
  const struct {
    const char* edit;
    const char* answer;
    long count;           // the counted (placed) vertices afterwards
    const char* records;  // what the saved drawing holds
  } rows[] = {
    {"RemoveVertex 1", "RemoveVertex 1", 3, "(0,0)0 (5,0)0 (7,1)1 (10,5)0"},
    {"Straighten 0 2", "Straighten 1", 3, "(0,0)0 (5,0)0 (7,1)1 (10,5)0"},
    {"Straighten 4 1", "Straighten 1", 2, "(0,0)0 (2,1)1 (10,5)0"},
    {"AddVertexAfter 1 3 3", "AddVertexAfter 1 1", 4, "(0,0)0 (2,1)1 (3,3)0 (5,0)0 (7,1)1 (10,5)0"},
    {"RemoveVertex 5", "RemoveVertex 0", 3, kFitted},
    {"Straighten 1 5", "Straighten 0", 3, kFitted},
    {"AddVertexAfter 5 3 3", "AddVertexAfter 0 0", 3, kFitted},
  };
  const int n = int(sizeof rows / sizeof rows[0]);
  // A fitted 3D polyline beside them: its five frame records come first,
  // then the fit records; one is edited, the other shows the records before.
  const QStringList made = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "msp = doc.modelspace()\n"
    "hs = []\n"
    "for i in range(%1):\n"
    "    p = msp.add_polyline2d([], dxfattribs={'flags': 2})\n"
    "    for k, (x, y) in enumerate([(0, 0), (2, 1), (5, 0), (7, 1), (10, 5)]):\n"
    "        p.append_vertex((x, y), dxfattribs={'flags': k % 2})\n"
    "    hs.append(p.dxf.handle)\n"
    "for i in range(2):\n"
    "    hs.append(msp.add_polyline3d([(0, 0, 0), (1, 0, 0), (2, 1, 0), (3, 0, 0), (4, 1, 1)]).dxf.handle)\n"
    "doc.saveas('in.dxf')\n"
    "print(' '.join(hs))\n").arg(n));
  ASSERT_EQ(made.size(), 1);
  const QStringList h = made[0].split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), n + 2);

  QString more;
  for (int i = 0; i < n; ++i)
    more += QStringLiteral("$%1.%2\n$%1.GetVerticesCount\n").arg(10 + i).arg(QLatin1String(rows[i].edit));
  // The handles of the rows take $10 to $16, so the two 3D polylines are $17 and $18; their places
  // in h are n and n + 1.
  const int edited = 10 + n, before = 11 + n;
  // Both polylines get the same fit, but one alone is edited. RemoveVertex 5 takes the first fit
  // record, then Straighten 4 7 takes the two now at 5 and 6, which were 6 and 7 before. The count
  // stays 5 because the frame records are untouched.
  more += QStringLiteral("$%1.put_FitSmooth 2\n$%2.put_FitSmooth 2\n"
                         "$%1.RemoveVertex 5\n$%1.Straighten 4 7\n$%1.GetVerticesCount\n")
            .arg(edited)
            .arg(before);
  const QStringList got = calls(h, more);
  ASSERT_EQ(got.size(), 2 * n + 5) << got.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(got[2 * i].toStdString(), rows[i].answer) << rows[i].edit;
    EXPECT_EQ(got[2 * i + 1].toStdString(), QStringLiteral("GetVerticesCount 1 %1").arg(rows[i].count).toStdString())
      << rows[i].edit;
  }
  EXPECT_EQ(got.mid(2 * n).join(QLatin1Char('|')).toStdString(),
            "put_FitSmooth 1|put_FitSmooth 1|RemoveVertex 1|Straighten 1|GetVerticesCount 1 5");

  // Rounding to 9 places hides floating point noise, and adding 0.0 turns a negative zero into a
  // plain one, so the text compares exactly. The mask 24 keeps the two DXF vertex flags 16 (spline
  // frame control point) and 8 (vertex made by spline fitting).
  const QStringList saved = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('out.dxf')\n"
    "g = lambda v: '%g' % (round(v, 9) + 0.0)\n"
    "for e in doc.modelspace().query('POLYLINE'):\n"
    "    if e.is_2d_polyline:\n"
    "        print(e.dxf.handle, ' '.join('(%s,%s)%d' % (g(v.dxf.location.x), g(v.dxf.location.y),\n"
    "                                                   v.dxf.flags & 1) for v in e.vertices))\n"
    "    else:\n"
    "        print(e.dxf.handle, ' '.join('(%s,%s,%s)%d' % (g(v.dxf.location.x), g(v.dxf.location.y),\n"
    "                                                      g(v.dxf.location.z), v.dxf.flags & 24)\n"
    "                                     for v in e.vertices))\n"));
  // The space after the handle keeps a handle from matching a longer one that begins with it. A
  // handle not found gives an empty list, which fails the comparisons below.
  auto records = [&](QString const& handle) {
    for (QString const& line : saved)
      if (line.startsWith(handle + QLatin1Char(' ')))
        return line.mid(handle.size() + 1).split(QLatin1Char(' '));
    return QStringList();
  };
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(records(h[i]).join(QLatin1Char(' ')).toStdString(), rows[i].records) << rows[i].edit;
  // Record 5 is the first fit record; then records 5 and 6 of what is left.
  const QStringList fitted = records(h[n + 1]);
  // Five frame records and the three removed fit records make 8, so more than 8 means some fit
  // records must survive the edits.
  ASSERT_GT(fitted.size(), 8) << saved.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(fitted[4].endsWith(QLatin1String(")16")) && fitted[5].endsWith(QLatin1String(")8")))
    << fitted.join(QLatin1Char(' ')).toStdString();
  // The edited polyline must equal the untouched one without records 5, 6 and 7.
  EXPECT_EQ(records(h[n]).join(QLatin1Char(' ')).toStdString(),
            (fitted.mid(0, 5) + fitted.mid(8)).join(QLatin1Char(' ')).toStdString());
}

TEST_F(PolyLineVerticesRun, ErasedEntitiesWithRecordsAnswerAsTheyDidLive)
{
  // Widths and bulges grow with k so that answers about different records differ. The polyface's
  // two triangles share two corners, which leaves four positions and two face records, the 6
  // expected at the end.
  const QStringList made = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "msp = doc.modelspace()\n"
    "fit = msp.add_polyline2d([], dxfattribs={'flags': 2})\n"
    "for k, (x, y) in enumerate([(0, 0), (2, 1), (5, 0), (7, 1), (10, 5)]):\n"
    "    fit.append_vertex((x, y), dxfattribs={'flags': k % 2, 'start_width': 1 + k, 'bulge': 0.25 * k})\n"
    "plain = msp.add_polyline2d([(0, 0), (10, 0), (10, 5), (0, 5)])\n"
    "space = msp.add_polyline3d([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 2)])\n"
    "mesh = msp.add_polymesh(size=(2, 3))\n"
    "for m in range(2):\n"
    "    for n in range(3):\n"
    "        mesh.set_mesh_vertex((m, n), (m * 2, n * 3, m + n))\n"
    "face = msp.add_polyface()\n"
    "face.append_face([(0, 0, 0), (4, 0, 0), (4, 4, 1)])\n"
    "face.append_face([(4, 4, 1), (0, 4, 0), (0, 0, 0)])\n"
    "blk = doc.blocks.new('B')\n"
    "blk.add_line((0, 0), (1, 1))\n"
    "ref = msp.add_blockref('B', (5, 5))\n"
    "ref.add_attrib('A', 'one', (5, 5))\n"
    "ref.add_attrib('C', 'two', (5, 6))\n"
    "doc.saveas('in.dxf')\n"
    "print(' '.join(e.dxf.handle for e in (fit, plain, space, mesh, face, ref)))\n"));
  ASSERT_EQ(made.size(), 1);
  const QStringList h = made[0].split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 6);

  // $10 the curve-fitted polyline, $11 the plain one (whose vertex 1 goes
  // before it is erased), $12 the 3D polyline, $13 the mesh, $14 the
  // polyface, $15 the block instance.
  const QStringList curve{QStringLiteral("GetLength"), QStringLiteral("GetEndParams"),
                          QStringLiteral("EvaluateAtParameter 1.5"), QStringLiteral("EvaluateAtDistance 3"),
                          QStringLiteral("GetClosestPointOn 4 2 0"), QStringLiteral("GetVerticesCount"),
                          QStringLiteral("GetVertexCoordinate 1"), QStringLiteral("get_Closed")};
  QStringList queries;
  // Question k asked of object $10 + j lands at index 3 * k + j of the queries; the last check of
  // the count relies on this.
  for (QString const& q : curve)
    queries << QStringLiteral("$10.") + q << QStringLiteral("$11.") + q << QStringLiteral("$12.") + q;
  queries << QStringLiteral("$10.EvaluateAtPoint 5 0 0") << QStringLiteral("$10.get_GlobalWidth")
          << QStringLiteral("$10.GetSegmentAngle 1") << QStringLiteral("$10.GetSegmentStartWidth 2")
          << QStringLiteral("$10.get_Type") << QStringLiteral("$12.GetVertexCoordinate 3")
          << QStringLiteral("$13.GetVerticesCount") << QStringLiteral("$13.GetVertexCoordinate 4")
          << QStringLiteral("$13.GetMVertexCount") << QStringLiteral("$13.GetBoundingBox")
          << QStringLiteral("$14.GetVerticesCount") << QStringLiteral("$14.GetFacesCount")
          << QStringLiteral("$14.GetVertexCoordinate 2") << QStringLiteral("$14.GetFace 1")
          << QStringLiteral("$14.GetBoundingBox") << QStringLiteral("$15.GetAttributeInstances")
          << QStringLiteral("$15.GetBoundingBox");
  const QString asked = queries.join(QLatin1Char('\n')) + QLatin1Char('\n');
  QString erase, unerase;
  for (int i = 0; i < h.size(); ++i) {
    // Erasing answers two lines an object and unerasing one, which gives the 3 * h.size() in the
    // size check.
    erase += QStringLiteral("$%1.put_Erased 1\n$%1.get_Erased\n").arg(10 + i);
    unerase += QStringLiteral("$%1.put_Erased 0\n").arg(10 + i);
  }
  // The same questions are asked before and after the erasing. Unerasing comes last, ahead of the
  // SaveAs that calls() adds, so the saved drawing can show the records again.
  const QStringList got = calls(h, QStringLiteral("$11.RemoveVertex 1\n") + asked + erase + asked + unerase);
  const int q = queries.size();
  ASSERT_EQ(got.size(), 1 + 2 * q + 3 * h.size()) << got.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(got[0].toStdString(), "RemoveVertex 1");
  for (int i = 0; i < h.size(); ++i)
    EXPECT_EQ(got[1 + q + 2 * i + 1].toStdString(), "get_Erased 1 1") << h[i].toStdString();
  for (int i = 0; i < q; ++i) {
    // The second round starts after the two erase lines of every object.
    const QString live = got[1 + i], erased = got[1 + q + 2 * h.size() + i];
    // The second word is the call's result. Without this check a query that fails both live and
    // erased would pass as equal.
    EXPECT_EQ(live.section(QLatin1Char(' '), 1, 1).toStdString(), "1") << queries[i].toStdString() << ": "
                                                                        << live.toStdString();
    EXPECT_EQ(erased.toStdString(), live.toStdString()) << queries[i].toStdString();
  }
  // Two attribute instances, and the vertex removed before stays gone.
  EXPECT_TRUE(got[q - 1].startsWith(QStringLiteral("GetAttributeInstances 1 [@10 @10]"))) << got[q - 1].toStdString();
  EXPECT_EQ(got[1 + 3 * curve.indexOf(QStringLiteral("GetVerticesCount")) + 1].toStdString(), "GetVerticesCount 1 3");

  // Unerased, every entity has the records it had.
  const QStringList saved = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('out.dxf')\n"
    "for e in doc.modelspace():\n"
    "    if e.dxftype() == 'POLYLINE':\n"
    "        print(e.dxf.handle, len(e.vertices))\n"
    "    elif e.dxftype() == 'INSERT':\n"
    "        print(e.dxf.handle, ' '.join(a.dxf.text for a in e.attribs))\n"));
  // The plain polyline keeps 3 records because its vertex was removed while live; unerasing must
  // not bring that one back.
  EXPECT_EQ(saved.join(QLatin1Char('|')).toStdString(),
            QStringLiteral("%1 5|%2 3|%3 4|%4 6|%5 6|%6 one two")
              .arg(h[0], h[1], h[2], h[3], h[4], h[5])
              .toStdString());
}

} // namespace
