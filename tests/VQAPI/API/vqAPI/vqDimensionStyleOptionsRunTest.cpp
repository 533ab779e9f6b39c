// Dimension styles, their option groups and one dimension's overrides
// through the APITEST probe in the program run headless, on a drawing
// ezdxf writes whose Standard style holds DIMZIN 8, DIMTZIN 0, DIMPOST
// "mm" and DIMGAP 0.09: the answers, what was saved as ezdxf reads it
// (audit clean), and what a second start reads.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

namespace {

class DimensionStyleRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  JxTest::ProgramRun run;
};

TEST_F(DimensionStyleRun, StyleGroupsAndOverridesSavedAndReadAgain)
{
  const QStringList handle = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010', setup=True)\n"
    "st = doc.dimstyles.get('Standard')\n"
    "st.dxf.dimzin = 8\n"
    "st.dxf.dimtzin = 0\n"
    "st.dxf.dimgap = 0.09\n"
    "doc.header['$DIMSTYLE'] = 'Standard'\n"
    "d = doc.modelspace().add_linear_dim(base=(0, 2), p1=(0, 0), p2=(10, 0), dimstyle='Standard')\n"
    "d.render()\n"
    "doc.saveas('dims.dxf')\n"
    // ezdxf keeps no DIMPOST without "<>" nor a DIMAPOST; other programs
    // write them.
    "text = open('dims.dxf').read()\n"
    "marker = 'AcDbDimStyleTableRecord\\n  2\\nStandard\\n 70\\n0\\n'\n"
    "open('dims.dxf', 'w').write(text.replace(marker, marker + '  3\\nmm\\n  4\\na<>b<>c\\n', 1))\n"
    "print(d.dimension.dxf.handle)\n"));
  ASSERT_EQ(handle.size(), 1);
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  const QStringList lines = probe(
    run.filePath(QStringLiteral("dims.dxf")),
    QStringLiteral("$1 = app.GetActiveDocument\n"
                   "$2 = $1.GetDimensionStyleManager\n"
                   "$3 = $2.CreateDimensionStyle \"Mech\"\n"
                   "$3.Rename \"Mech\"\n"
                   "$3.Rename \"Mech2\"\n"
                   "$4 = $3.GetDimensionStyleLineOptions\n"
                   "$5 = $3.GetDimensionStyleLineOptions\n"
                   "$4.put_DimensionLineOffset 0.38\n"
                   "$4.put_DimensionLineOffset -0.1\n"
                   "$4.put_ExtensionLine1Style \"NOSUCH\"\n"
                   "$6 = $3.GetDimensionStyleArrowsOptions\n"
                   "$6.SetStartArrow 6 \"\"\n"
                   "$6.put_Size 0.25\n"
                   "$7 = $3.GetDimensionStyleFitOptions\n"
                   "$7.SetDimensionScale 1 2\n"
                   "$7.put_FitGeometry 9\n"
                   "$8 = $3.GetDimensionStyleTextOptions\n"
                   "$8.put_Style \"NOSUCH\"\n"
                   "$8.put_Height 0.005\n"
                   "$8.put_Height 3.5\n"
                   "$8.put_FrameDimensionText 1\n"
                   "$9 = $3.GetDimensionStyleLinearDimensionOptions\n"
                   "$9.get_Prefix\n"
                   "$9.put_Suffix \"cm\"\n"
                   "$9.put_HideLeadingZeroes 1\n"
                   "$9.put_MeasurementScaleFactor 0.00001\n"
                   "$10 = $3.GetDimensionStyleDualDimensionOptions\n"
                   "$10.put_Show 1\n"
                   "$10.put_MultiplierForConvertingUnits 25.4\n"
                   "$10.put_Prefix \"X\"\n"
                   "$11 = $3.GetDimensionStyleToleranceOptions\n"
                   "$11.put_HideTrailingZeroes 1\n"
                   "$11.put_Calculation 9\n"
                   "$11.put_Calculation 5\n"
                   "$12 = $3.GetDimensionStyleAngularDimensionOptions\n"
                   "$12.put_Format 2\n"
                   "$13 = $3.GetDimensionStyleRadialDiameterDimensionOptions\n"
                   "$13.put_RadiusDimensionJogAngle 1.6\n"
                   "$13.put_RadiusDimensionJogAngle 0.785398163397\n"
                   "$3.Activate\n"
                   "$14 = $1.GetObjectByHandle \"%1\"\n"
                   "$15 = $14.GetGeneralDimension\n"
                   "$16 = $15.GetDimensionStyleUserData\n"
                   "$17 = $16.GetDimensionStyleLineOptions\n"
                   "$18 = $15.GetDimensionStyleData\n"
                   "$19 = $18.GetDimensionStyleLineOptions\n"
                   "$17.IsSame $19\n"
                   "$19.put_DimensionLineOffset 0.38\n"
                   "$17.put_DimensionLineOffset 0.5\n"
                   "$17.get_DimensionLineOffset\n"
                   "$1.SaveAs \"%2\" 8\n")
      .arg(handle[0], saved));
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetDimensionStyleManager 1 @37"),
    QStringLiteral("CreateDimensionStyle 1 @36 1"),
    QStringLiteral("Rename 0 2"),
    QStringLiteral("Rename 1 1"),
    QStringLiteral("GetDimensionStyleLineOptions 1 @49"),
    QStringLiteral("GetDimensionStyleLineOptions 1 @49"),
    QStringLiteral("put_DimensionLineOffset 1"),
    QStringLiteral("put_DimensionLineOffset 0"),
    QStringLiteral("put_ExtensionLine1Style 0"),
    QStringLiteral("GetDimensionStyleArrowsOptions 1 @44"),
    QStringLiteral("SetStartArrow 1"),
    QStringLiteral("put_Size 1"),
    QStringLiteral("GetDimensionStyleFitOptions 1 @48"),
    QStringLiteral("SetDimensionScale 1"),
    QStringLiteral("put_FitGeometry 0"),
    QStringLiteral("GetDimensionStyleTextOptions 1 @50"),
    QStringLiteral("put_Style 0"),
    QStringLiteral("put_Height 0"),
    QStringLiteral("put_Height 1"),
    QStringLiteral("put_FrameDimensionText 1"),
    QStringLiteral("GetDimensionStyleLinearDimensionOptions 1 @46"),
    QStringLiteral("get_Prefix 1 \"mm\""),
    QStringLiteral("put_Suffix 1"),
    QStringLiteral("put_HideLeadingZeroes 1"),
    QStringLiteral("put_MeasurementScaleFactor 0"),
    QStringLiteral("GetDimensionStyleDualDimensionOptions 1 @45"),
    QStringLiteral("put_Show 1"),
    QStringLiteral("put_MultiplierForConvertingUnits 1"),
    QStringLiteral("put_Prefix 1"),
    QStringLiteral("GetDimensionStyleToleranceOptions 1 @51"),
    QStringLiteral("put_HideTrailingZeroes 1"),
    QStringLiteral("put_Calculation 0"),
    QStringLiteral("put_Calculation 1"),
    QStringLiteral("GetDimensionStyleAngularDimensionOptions 1 @43"),
    QStringLiteral("put_Format 1"),
    QStringLiteral("GetDimensionStyleRadialDiameterDimensionOptions 1 @47"),
    QStringLiteral("put_RadiusDimensionJogAngle 0"),
    QStringLiteral("put_RadiusDimensionJogAngle 1"),
    QStringLiteral("Activate 1"),
    QStringLiteral("GetObjectByHandle 1 55 @55"),
    QStringLiteral("GetGeneralDimension 1 @53"),
    QStringLiteral("GetDimensionStyleUserData 1 @106"),
    QStringLiteral("GetDimensionStyleLineOptions 1 @49"),
    QStringLiteral("GetDimensionStyleData 1 @36"),
    QStringLiteral("GetDimensionStyleLineOptions 1 @49"),
    QStringLiteral("IsSame 0"),
    QStringLiteral("put_DimensionLineOffset 1"),
    QStringLiteral("put_DimensionLineOffset 1"),
    QStringLiteral("get_DimensionLineOffset 1 0.5"),
    QStringLiteral("SaveAs 1 0"),
  };
  EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

  // What was saved, as ezdxf reads it; then what a second start reads.
  const QString read = QStringLiteral(
    "import ezdxf\n"
    "d = ezdxf.readfile('%1')\n"
    "a = d.audit()\n"
    "assert not a.has_errors, [str(e.message) for e in a.errors]\n"
    "m = d.dimstyles.get('Mech2').dxf\n"
    "print(d.header['$DIMSTYLE'], m.dimdli, m.dimasz, m.dimscale, m.dimtxt, m.dimgap, m.dimpost, m.dimapost)\n"
    "print(m.dimzin, m.dimtzin, m.dimalt, m.dimaltf, m.dimtol, m.dimtp == m.dimtm, m.dimaunit, m.dimjogang, m.get('dimsah', 0))\n"
    "dim = d.entitydb['%2']\n"
    "print(d.dimstyles.get('Standard').dxf.dimdli, dim.override().dimstyle_attribs.get('dimdli'))\n");
  // The frame's DIMGAP -0.09 is positive again after the symmetrical
  // tolerance (a calculation other than Basic clears the sign).
  // DIMPOST "mm" has no "<>": a new suffix drops it whole. DIMAPOST
  // "a<>b<>c" given a prefix keeps only its suffix b. The start arrow set to
  // ClosedFilled on a style whose ends are one null DIMBLK splits the ends
  // (the capitals of the new name are not the kit's spelling). The new
  // DIMZIN 12 is copied into DIMTZIN, whose trailing bit the tolerance group
  // then finds set.
  const QStringList expectedRead{QStringLiteral("Mech2 0.38 0.25 2.0 3.5 0.09 <>cm X<>b"),
                                 QStringLiteral("12 12 1 25.4 1 True 1 0.785398163397 1"),
                                 QStringLiteral("0.38 0.5")};
  EXPECT_EQ(python(read.arg(saved, handle[0])).join(QLatin1Char('\n')).toStdString(),
            expectedRead.join(QLatin1Char('\n')).toStdString());

  // A second start reads the same values back and saves them again.
  const QString again = run.filePath(QStringLiteral("again.dxf"));
  const QStringList second = probe(saved, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                         "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                         "$3 = $2.GetGeneralDimension\n"
                                                         "$4 = $3.GetDimensionStyleUserData\n"
                                                         "$5 = $4.GetDimensionStyleLineOptions\n"
                                                         "$5.get_DimensionLineOffset\n"
                                                         "$1.SaveAs \"%2\" 8\n")
                                                .arg(handle[0], again));
  ASSERT_EQ(second.size(), 7) << second.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(second[5], QStringLiteral("get_DimensionLineOffset 1 0.5"));
  EXPECT_EQ(python(read.arg(again, handle[0])).join(QLatin1Char('\n')).toStdString(),
            expectedRead.join(QLatin1Char('\n')).toStdString());
}

// A style whose one arrowhead is a user block named "DOT" (read as the Dot
// arrow by its name): setting the Dot arrow names the arrowhead in use, so
// DIMBLK is written again with that name, which the kit resolves to its own
// "_Dot" arrow block; the ends stay one.
TEST_F(DimensionStyleRun, TheNameOfTheArrowInUseIsWrittenAgain)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010', setup=True)\n"
                        "doc.blocks.new('DOT').add_circle((0, 0), 0.5)\n"
                        "s = doc.dimstyles.new('SF')\n"
                        "s.dxf.dimsah = 0\n"
                        "s.dxf.dimblk_handle = doc.block_records.get('DOT').dxf.handle\n"
                        "doc.saveas('arrows.dxf')\n"));
  const QString saved = run.filePath(QStringLiteral("arrows-saved.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("arrows.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetDimensionStyleManager\n"
                                                 "$3 = $2.GetDimensionStyle \"SF\"\n"
                                                 "$4 = $3.GetDimensionStyleArrowsOptions\n"
                                                 "$4.GetStartArrow\n"
                                                 "$4.SetStartArrow 9 \"\"\n"
                                                 "$4.GetStartArrow\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(saved));
  ASSERT_EQ(lines.size(), 8) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[4], QStringLiteral("GetStartArrow 1 9 \"\""));
  EXPECT_EQ(lines[5], QStringLiteral("SetStartArrow 1"));
  EXPECT_EQ(lines[6], QStringLiteral("GetStartArrow 1 9 \"\""));
  EXPECT_EQ(lines[7], QStringLiteral("SaveAs 1 0"));
  const QStringList read = python(QStringLiteral("import ezdxf\n"
                                                 "d = ezdxf.readfile('%1')\n"
                                                 "s = d.dimstyles.get('SF').dxf\n"
                                                 "print(s.get('dimsah', 0), s.get('dimblk'))\n")
                                    .arg(saved));
  EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(), "0 _Dot");
}

// The dual precision is kept as an unsigned 16-bit number: what is put is
// cut to 16 bits and read back zero-extended.
TEST_F(DimensionStyleRun, TheDualPrecisionReadsBackAsAnUnsigned16BitNumber)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010', setup=True)\n"
                        "doc.saveas('precision.dxf')\n"));
  struct Case {
    const char* put;
    const char* read;
  } const cases[] = {{"-1", "65535"}, {"65535", "65535"}, {"40000", "40000"}, {"70000", "4464"}, {"9", "9"}};
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetDimensionStyleManager\n"
                                 "$3 = $2.GetDimensionStyle \"Standard\"\n$4 = $3.GetDimensionStyleDualDimensionOptions\n");
  QStringList wanted;
  for (const Case& c : cases) {
    calls += QStringLiteral("$4.put_Precision %1\n$4.get_Precision\n").arg(QLatin1String(c.put));
    wanted << QStringLiteral("put_Precision 1") << QStringLiteral("get_Precision 1 %1").arg(QLatin1String(c.read));
  }
  const QStringList lines = probe(run.filePath(QStringLiteral("precision.dxf")), calls);
  ASSERT_GE(lines.size(), 4) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines.mid(4).join(QLatin1Char('\n')).toStdString(), wanted.join(QLatin1Char('\n')).toStdString());
}

} // namespace
