// Faces, meshes, solids, traces, shapes and rich lines through the APITEST
// probe in a real headless run on a drawing ezdxf writes: the answers, the
// saved drawing (audited by ezdxf) and what a second start reads from it.
#include "VqApiProbeRun.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList probeLines(JxTest::RunResult const& r)
{
  QStringList lines;
  for (QString const& line : r.out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("APITEST ")))
      lines << line.mid(8).trimmed();
  return lines;
}

TEST(SurfaceRun, EditsAreAnsweredSavedAndReadAgain)
{
  JxTest::ProgramRun run;
  VqApiProbe::Install(run);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  JxTest::RunResult made;
  const QStringList handles =
      run.python(QStringLiteral("import ezdxf\n"
                                "doc = ezdxf.new('R2010')\n"
                                "doc.styles.new('SYM', dxfattribs={'font': 'sym.shx', 'flags': 1})\n"
                                "msp = doc.modelspace()\n"
                                "f = msp.add_3dface([(0, 0), (10, 0), (10, 10), (0, 10)])\n"
                                "pf = msp.add_polyface()\n"
                                "pf.append_face([(0, 100, 0), (10, 104, 0), (25, 108, 0)])\n"
                                "pm = msp.add_polymesh(size=(3, 4))\n"
                                "for m in range(3):\n"
                                "    for n in range(4):\n"
                                "        pm.set_mesh_vertex((m, n), (40 + 5 * n, 100 + 5 * m, 0))\n"
                                "c = [(50, 100), (60, 100), (70, 110), (80, 110)]\n"
                                "s = msp.add_solid(c)\n"
                                "t = msp.add_trace(c)\n"
                                "sh = msp.add_shape('BOX', (0, 200), 2)\n"
                                "ml = msp.add_mline([(0, 300), (10, 300), (20, 300)])\n"
                                "doc.saveas('surfaces.dxf')\n"
                                "print(' '.join(e.dxf.handle for e in [f, pf, pm, s, t, sh, ml]))\n"),
                 {}, &made)
          .trimmed()
          .split(QLatin1Char(' '));
  ASSERT_TRUE(made.ended()) << made.describe();
  ASSERT_EQ(handles.size(), 7);
  QString objects = QStringLiteral("$1 = app.GetActiveDocument\n");
  for (int i = 0; i < 7; ++i)
    objects += QStringLiteral("$%1 = $1.GetObjectByHandle \"%2\"\n").arg(i + 2).arg(handles[i]);
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("calls.txt"),
                                 objects + QStringLiteral("$2.put_Edge2Visible 0\n"
                                                          "$2.SetVertex3Coordinate 1 2 3\n"
                                                          "$3.GetVertexCoordinate 2\n"
                                                          "$3.GetVertexCoordinate -1\n"
                                                          "$3.AddFace 1 2 4 0\n"
                                                          "$3.AddFace -7 1 2 0\n"
                                                          "$3.AddFace 3 2 1 0\n"
                                                          "$3.AddVertex 1 1 1\n"
                                                          "$4.GetVertexCoordinate 11\n"
                                                          "$4.GetVertexCoordinate 12\n"
                                                          "$4.put_FitSmooth 4\n"
                                                          "$4.put_FitSmooth 2\n"
                                                          "$4.GetVerticesCount\n"
                                                          "$4.put_MClosed 1\n"
                                                          "$5.GetVertex3Coordinate\n"
                                                          "$5.SetVertex4Coordinate 1 2 3\n"
                                                          "$6.GetVertex3Coordinate\n"
                                                          "$6.SetVertex4Coordinate 1 2 3\n"
                                                          "$7.get_Name\n"
                                                          "$7.put_TextStyle \"Standard\"\n"
                                                          "$7.put_TextStyle \"sym\"\n"
                                                          "$7.put_Rotation 7\n"
                                                          "$8.AddVertexAfter 0 5 300 0\n"
                                                          "$8.AddVertexAfter 9 5 300 0\n"
                                                          "$8.DeleteVertex 9\n"
                                                          "$8.put_Justification 7\n"
                                                          "$8.put_Justification 3\n"
                                                          "$8.put_Scale 2\n"
                                                          "$1.SaveAs \"%1\" 8\n")
                                               .arg(saved)));
  const JxTest::RunResult r =
      run.runScript(run.filePath(QStringLiteral("surfaces.dxf")), QStringLiteral("APITEST\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList lines = probeLines(r);
  ASSERT_EQ(lines.size(), 37) << lines.join(QLatin1Char('\n')).toStdString();
  const QStringList expected{
      QStringLiteral("put_Edge2Visible 1"),
      QStringLiteral("SetVertex3Coordinate 1"),
      QStringLiteral("GetVertexCoordinate 1 25 108 0 1"),
      QStringLiteral("GetVertexCoordinate 0 0 0 0 0"),
      QStringLiteral("AddFace 1 2"),
      QStringLiteral("AddFace 1 2"),
      QStringLiteral("AddFace 1 0"),
      QStringLiteral("AddVertex 1 1"),
      QStringLiteral("GetVertexCoordinate 1 55 110 0 1"),
      QStringLiteral("GetVertexCoordinate 0 0 0 0 0"),
      QStringLiteral("put_FitSmooth 0"),
      QStringLiteral("put_FitSmooth 1"),
      QStringLiteral("GetVerticesCount 1 12"),
      QStringLiteral("put_MClosed 1"),
      QStringLiteral("GetVertex3Coordinate 1 70 110 0"),
      QStringLiteral("SetVertex4Coordinate 1"),
      QStringLiteral("GetVertex3Coordinate 1 70 110 0"),
      QStringLiteral("SetVertex4Coordinate 1"),
      QStringLiteral("get_Name 1 \"BOX\""),
      QStringLiteral("put_TextStyle 0"),
      QStringLiteral("put_TextStyle 0"),
      QStringLiteral("put_Rotation 1"),
      QStringLiteral("AddVertexAfter 1 1"),
      QStringLiteral("AddVertexAfter 0 0"),
      QStringLiteral("DeleteVertex 0"),
      QStringLiteral("put_Justification 0"),
      QStringLiteral("put_Justification 1"),
      QStringLiteral("put_Scale 1"),
      QStringLiteral("SaveAs 1 0"),
  };
  EXPECT_EQ(lines.mid(8).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

  JxTest::RunResult read;
  const QString out = run.python(
      QStringLiteral("import ezdxf, math\n"
                     "doc = ezdxf.readfile('saved.dxf')\n"
                     "assert not doc.audit().has_errors\n"
                     "h = '%1'.split()\n"
                     "f, pf, pm, s, t, sh, ml = (doc.entitydb[x] for x in h)\n"
                     "print(f.dxf.invisible, tuple(f.dxf.vtx2))\n"
                     "print(len([v for v in pf.vertices if v.is_face_record]))\n"
                     "print(pm.dxf.smooth_type, pm.is_m_closed, pm.is_n_closed)\n"
                     "print(tuple(s.dxf.vtx3), tuple(t.dxf.vtx3))\n"
                     "print(round(sh.dxf.rotation, 2))\n"
                     "print(len(ml.vertices), tuple(ml.vertices[1].location), ml.dxf.justification, ml.dxf.scale_factor)\n")
          .arg(handles.join(QLatin1Char(' '))),
      {}, &read);
  ASSERT_TRUE(read.ended()) << read.describe();
  EXPECT_EQ(out.trimmed().toStdString(), "2 (1.0, 2.0, 3.0)\n"
                                         "2\n"
                                         "6 True False\n"
                                         "(1.0, 2.0, 3.0) (1.0, 2.0, 3.0)\n"
                                         "401.07\n"
                                         "4 (5.0, 300.0, 0.0) 2 2.0");

  // A second start reads what the first one saved.
  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("again.txt"),
                                 objects + QStringLiteral("$2.get_Edge2Visible\n"
                                                          "$3.GetFacesCount\n"
                                                          "$4.get_FitSmooth\n"
                                                          "$4.get_MClosed\n"
                                                          "$4.GetVerticesCount\n"
                                                          "$4.GetVertexCoordinate 11\n"
                                                          "$7.get_Rotation\n"
                                                          "$8.GetVerticesCount\n"
                                                          "$8.get_Justification\n"
                                                          "$8.get_Scale\n")));
  const JxTest::RunResult again = run.runScript(saved, QStringLiteral("APITEST\n_EXIT\n"));
  ASSERT_TRUE(again.ended()) << again.describe();
  const QStringList reread = probeLines(again);
  ASSERT_EQ(reread.size(), 18) << reread.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(reread.mid(8).join(QLatin1Char('\n')).toStdString(),
            QStringList({QStringLiteral("get_Edge2Visible 1 0"), QStringLiteral("GetFacesCount 1 2"),
                         QStringLiteral("get_FitSmooth 1 2"), QStringLiteral("get_MClosed 1 1"),
                         QStringLiteral("GetVerticesCount 1 12"),
                         QStringLiteral("GetVertexCoordinate 1 55 110 0 1"), QStringLiteral("get_Rotation 1 7"),
                         QStringLiteral("GetVerticesCount 1 4"), QStringLiteral("get_Justification 1 3"),
                         QStringLiteral("get_Scale 1 2")})
                .join(QLatin1Char('\n'))
                .toStdString());
}

} // namespace
