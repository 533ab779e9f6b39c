// Requests to the math objects, the entity helper, the sketch manager's
// insertions, the dimensions and the styles, through the dispatch over the
// client layer's recording objects: the argument that does not read is named
// with its own name, the replies have their shapes also when the call fails,
// and the enumerations and masks reach the client as their values.
#include "jsWireTestKit.h"
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Adds one text helper to the kit's fixture. The tests lean on what the kit supplies: put()
// registers an object and returns its id, call() sends one request, and calls() is the log of what
// reached the client layer.
class jsWireMathStylesTest : public jsWireTest
{
protected:
  // Turns a reply into std::string, so that gtest prints a mismatch as readable JSON and the
  // comparison covers the exact bytes, member order and spacing included.
  static std::string text(QByteArray const& reply) { return reply.toStdString(); }
};

// Runs a table of requests that have one argument which does not read, and expects two things per
// row: the exact error reply and an empty call log. A missing argument gets the same message as
// one of the wrong type: CreatePoint with [1,2] is told that arguments[2], Z, should be a double.
TEST_F(jsWireMathStylesTest, AnArgumentThatDoesNotReadIsNamedAndNothingIsCalled)
{
  // The rows cover the ways an argument fails to read: absent, a string for a number ("3" for a
  // double), a fraction for a long (1.5), a number for an array, and an enumeration name that is
  // not known. Names must match in full and in case: "Ray" and
  // "vqOrdinateDimensionMeasure_usexaxis" are both refused, as is an empty string for a line type.
  // A null or an id of 0 for an object does read, so those rows report a later argument.
  const struct
  {
    const char* type;
    // Has to fit the type name in the same row, because the object is created from this id while
    // the request is addressed by the name.
    vqObjectType_e id;
    const char* function;
    // The request's arguments as the text of a JSON array. The index in the message counts from 0
    // in this array.
    const char* args;
    // Only the tail of the message; the loop puts the type and function in front. The argument's
    // name is expected exactly as the wire reports it, so a change of spelling there has to be
    // made here too.
    const char* message;
  } cases[] = {
      {"vqMathPoint", vqMathPointType, "SetPosition", "[1,2,\"a\"]", "arguments[2], Z, should be type double"},
      {"vqMathPoint", vqMathPointType, "ScalePoint", "[{\"id\":0,\"macroId\":0,\"type\":\"\"}]",
       "arguments[1], ScaleFactor, should be type double"},
      {"vqMathVector", vqMathVectorType, "IsParallelTo", "[{\"id\":0,\"macroId\":0,\"type\":\"\"}]",
       "arguments[1], Tolerance, should be type double"},
      {"vqMathTransform", vqMathTransformType, "GetElementAt", "[1.5,0]", "arguments[0], Row, should be type long"},
      {"vqMathTransform", vqMathTransformType, "GetElementAt", "[\"1\",0]", "arguments[0], Row, should be type long"},
      {"vqMathTransform", vqMathTransformType, "SetElementAt", "[0,0]", "arguments[2], NewVal, should be type double"},
      {"vqMathUtility", vqMathUtilityType, "CreatePoint", "[1,2]", "arguments[2], Z, should be type double"},
      {"vqMathUtility", vqMathUtilityType, "CreateTransform", "[5]",
       "arguments[0], DataDblArray, should be type vqDoubleArray"},
      {"vqMathUtility", vqMathUtilityType, "CreateLine", "[0,0,0,1,1,1,\"Ray\"]", "arguments[6], Type, should be type String"},
      {"vqMathUtility", vqMathUtilityType, "CreateLineByPointAndDirection", "[0,0,0,null,\"\"]",
       "arguments[4], Type, should be type String"},
      {"vqMathUtility", vqMathUtilityType, "CreateCircArc", "[null,null,null,1,0]",
       "arguments[5], EndEngle, should be type double"},
      {"vqMathUtility", vqMathUtilityType, "CreateEllipArc", "[null,null,null,2,1,0]",
       "arguments[6], EndAngle, should be type double"},
      {"vqMathLine", vqMathLineType, "IsParallelToLine", "[null]", "arguments[1], Tolerance, should be type double"},
      {"vqMathEllipArc", vqMathEllipArcType, "put_EndAngle", "[\"0\"]", "arguments[0], NewVal, should be type double"},
      {"vqEntityHelper", vqEntityHelperType, "SetLineStyle", "[null]", "arguments[1], Val, should be type String"},
      {"vqEntityHelper", vqEntityHelperType, "SetLineWeight", "[null,\"heavy\"]",
       "arguments[1], NewVal, should be type String"},
      {"vqEntityHelper", vqEntityHelperType, "SetCustomData", "[null,\"app\"]",
       "arguments[2], CustomData, should be type vqCustomData"},
      {"vqSketchManager", vqSketchManagerType, "InsertOrdinateDimension", "[[0,0,0],[1,1,0],\"\",\"UseYAxis\"]",
       "arguments[3], Measure, should be type String"},
      {"vqSketchManager", vqSketchManagerType, "InsertHatchByEntities", "[[],5]",
       "arguments[1], PatternName, should be type String"},
      {"vqSketchManager", vqSketchManagerType, "InsertAngularDimension2Line", "[null,null,[0,0,0]]",
       "arguments[3], DimensionTextOverride, should be type String"},
      {"vqSketchManager", vqSketchManagerType, "InsertAlignedDimension", "[[0,0,0],5]",
       "arguments[1], ExtensionLine2PointDblArray, should be type vqDoubleArray"},
      {"vqSketchManager", vqSketchManagerType, "InsertLeader", "[[0,0,0,1,1,0],\"wide\"]",
       "arguments[1], NoteWidth, should be type double"},
      {"vqSketchManager", vqSketchManagerType, "InsertPolyFaceMesh", "[4,[0,0,0],[4],7]",
       "arguments[3], FaceVerticesLongArray, should be type vqLongArray"},
      {"vqGeneralDimension", vqGeneralDimensionType, "put_Elevation", "[]", "arguments[0], Val, should be type double"},
      {"vqAlignedDimension", vqAlignedDimensionType, "put_ObliquingAngle", "[\"x\"]",
       "arguments[0], Val, should be type double"},
      {"vqOrdinateDimension", vqOrdinateDimensionType, "put_Measure", "[\"vqOrdinateDimensionMeasure_usexaxis\"]",
       "arguments[0], NewVal, should be type String"},
      {"vqDimensionStyleArrowsOptions", vqDimensionStyleArrowsOptionsType, "SetStartArrow",
       "[\"vqDimensionArrowType_Dot\"]", "arguments[1], CustomArrowBlockName, should be type String"},
      {"vqDimensionStyleArrowsOptions", vqDimensionStyleArrowsOptionsType, "SetLeaderArrow", "[\"Dot\",\"B\"]",
       "arguments[0], ArrowType, should be type String"},
      {"vqDimensionStyleFitOptions", vqDimensionStyleFitOptionsType, "SetDimensionScale",
       "[\"vqDimensionScale_UseScaleFactor\"]", "arguments[1], ScaleFactor, should be type double"},
      {"vqDimensionStyleLinearDimensionOptions", vqDimensionStyleLinearDimensionOptionsType, "put_Format",
       "[\"vqDualDimensionFormat_Decimal\"]", "arguments[0], NewVal, should be type String"},
      {"vqDimensionStyleRadialDiameterDimensionOptions", vqDimensionStyleRadialDiameterDimensionOptionsType,
       "SetCenterMarkDisplay", "[\"nothing\",1]", "arguments[0], CenterMarkDisplay, should be type String"},
      {"vqDimensionStyleLineOptions", vqDimensionStyleLineOptionsType, "SetExtensionLineFixedLength", "[true]",
       "arguments[1], Value, should be type double"},
      {"vqDimensionStyleManager", vqDimensionStyleManagerType, "CreateDimensionStyle", "[7]",
       "arguments[0], Name, should be type String"},
      {"vqHatchPattern", vqHatchPatternType, "SetGradientStyle", "[]", "arguments[0], GradientStyle, should be type String"},
      {"vqHatchPattern", vqHatchPatternType, "SetHatchOrSolidData", "[\"ANSI31\",0,1,\"Predefined\",1]",
       "arguments[3], HatchPatternType, should be type String"},
      {"vqLineStyleManager", vqLineStyleManagerType, "LoadLineStyle", "[\"DASHED2\"]",
       "arguments[1], FileName, should be type String"},
      {"vqRichLineStyle", vqRichLineStyleType, "SetLineOffset", "[0.5,1]", "arguments[0], VertexIndex, should be type long"},
      {"vqRichLineStyle", vqRichLineStyleType, "AddLine", "[0.5,null]", "arguments[2], StyleName, should be type String"},
      {"vqTextStyle", vqTextStyleType, "SetFontParameters", "[\"Sans\",true,false,1.5,0]",
       "arguments[3], Charset, should be type long"},
      {"vqTableStyle", vqTableStyleType, "SetTextHeight", "[\"vqTableCellType_Data\",\"3\"]",
       "arguments[1], NewVal, should be type double"},
      {"vqTableStyle", vqTableStyleType, "SetBordersVisibility", "[\"vqTableCellType_Data\",\"Top\",true]",
       "arguments[1], LineType, should be type String"},
  };
  for (auto const& c : cases) {
    const int owner = put<vqObject>(c.id);
    // Cleared after put() and before the request, so that the emptiness check below speaks for
    // this row alone.
    calls().clear();
    // Gives, for the first row, "vqMathPoint.SetPosition: arguments[2], Z, should be type double".
    // The form of arg() with several strings replaces the markers in one pass, so text already
    // inserted is not searched for markers again.
    const QString message = QStringLiteral("%1.%2: %3").arg(QLatin1String(c.type), QLatin1String(c.function),
                                                            QLatin1String(c.message));
    EXPECT_EQ(text(call(QLatin1String(c.type), owner, QLatin1String(c.function), QLatin1String(c.args))),
              text(error(message)));
    // The error reply alone would not show that the client was left untouched. This check fails if
    // a function is called first and its arguments are judged afterwards.
    EXPECT_TRUE(calls().empty()) << c.type << "." << c.function << " " << c.args;
  }
}

// What a failed call answers: every member its shape always carries, the
// outputs at their starting values.
TEST_F(jsWireMathStylesTest, FailedCallsAnswerTheirShapes)
{
  // The expected replies show what survives a failure. Numbers answer 0, flags false and lists
  // stay empty, while object members that are null drop out: CreateDimensionStyle answers only
  // Result, without DimensionStyle. Enumerations differ: several answer an empty string, but
  // HatchPatternType and the border line weight still answer a name.
  const struct
  {
    const char* type;
    vqObjectType_e id;
    const char* function;
    const char* args;
    // Compared as text, not as parsed JSON, so the members must stand in the order the wire writes
    // them, which is alphabetical in these rows.
    const char* reply;
    // Positions count the client function's own parameters from 0, inputs included. LoadLineStyle
    // takes two strings, so its object is at 2; CreateDimensionStyle takes one, so its object is
    // at 1. Rows that leave this out get an empty vector.
    std::vector<int> noObject; // the object outs the failed call leaves null
  } cases[] = {
      {"vqMathPoint", vqMathPointType, "GetPosition", "[]", "{\"X\":0,\"Y\":0,\"Z\":0}"},
      {"vqMathTransform", vqMathTransformType, "GetElementAt", "[4,0]", "0"},
      {"vqMathUtility", vqMathUtilityType, "Distance", "[null,null]", "{\"Result\":0}"},
      {"vqMathCircArc", vqMathCircArcType, "IntersectWithPlane", "[null]", "{\"NumIntersections\":0}"},
      {"vqMathVector", vqMathVectorType, "IsCodirectionalTo", "[null,0.1]", "false"},
      {"vqEntityHelper", vqEntityHelperType, "GetLayer", "[null]", "\"\""},
      {"vqSketchManager", vqSketchManagerType, "InsertRegion", "[[]]", "{\"RegionArray\":[]}"},
      {"vqSketchManager", vqSketchManagerType, "DetachReferenceImage", "[null]", "false"},
      {"vqSketchManager", vqSketchManagerType, "AddTemporaryEntity", "[null]", "null"},
      {"vqAngularDimension", vqAngularDimensionType, "get_Type", "[]", "\"\""},
      {"vqDimensionStyle", vqDimensionStyleType, "Rename", "[\"DS1\"]", "\"\""},
      {"vqDimensionStyleManager", vqDimensionStyleManagerType, "CreateDimensionStyle", "[\"DS1\"]", "{\"Result\":\"\"}", {1}},
      {"vqTextStyleManager", vqTextStyleManagerType, "CreateTextStyle", "[\"T2\"]", "{\"Result\":\"\"}", {1}},
      {"vqLineStyleManager", vqLineStyleManagerType, "LoadLineStyle", "[\"DASHED2\",\"x.lin\"]", "{\"Result\":\"\"}", {2}},
      {"vqDimensionStyleArrowsOptions", vqDimensionStyleArrowsOptionsType, "GetStartArrow", "[]",
       "{\"ArrowType\":\"\",\"CustomArrowBlockName\":\"\"}"},
      {"vqDimensionStyleFitOptions", vqDimensionStyleFitOptionsType, "GetDimensionScale", "[]",
       "{\"DimensionScaleMethod\":\"\",\"ScaleFactor\":0}"},
      {"vqDimensionStyleLineOptions", vqDimensionStyleLineOptionsType, "GetExtensionLineFixedLength", "[]",
       "{\"IsEnabled\":false,\"Value\":0}"},
      {"vqDimensionStyleRadialDiameterDimensionOptions", vqDimensionStyleRadialDiameterDimensionOptionsType,
       "GetCenterMarkDisplay", "[]", "{\"CenterMarkDisplay\":\"\",\"MarkSize\":0}"},
      {"vqHatchPattern", vqHatchPatternType, "GetHatchOrSolidData", "[]",
       "{\"Angle\":0,\"HatchPatternType\":\"vqHatchPatternType_UserDefined\",\"PatternName\":\"\",\"Scale\":0,"
       "\"Spacing\":0}"},
      {"vqHatchPattern", vqHatchPatternType, "GetGradientData", "[]", "{\"GradientAngle\":0,\"IsCentered\":false}",
       {0, 1}},
      {"vqTextStyle", vqTextStyleType, "GetFontParameters", "[]",
       "{\"Bold\":false,\"Charset\":0,\"Italic\":false,\"PitchAndFamily\":0,\"Typeface\":\"\"}"},
      {"vqRichLineStyle", vqRichLineStyleType, "GetLineOffset", "[99]", "0"},
      {"vqTableStyle", vqTableStyleType, "GetBordersLineWeight", "[\"vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop\"]",
       "\"vqLnWt_000\""},
  };
  for (auto const& c : cases) {
    const int owner = put<vqObject>(c.id);
    // Status 0 makes the recorded call report failure; the test of successful replies below sets
    // 1.
    vqTestLog::get().status = 0;
    // A local copy for the lambda to capture by value, so the stored action owns its list and does
    // not depend on the table row.
    const std::vector<int> noObject = c.noObject;
    // Runs when the client function is called and sets the listed object outs to null. With an
    // empty list it writes nothing, and the outs keep the values they had when the call was made.
    vqTestLog::get().action = [noObject](vqTestCall const& call) {
      for (int i : noObject)
        *vqTestOutArg<vqObject*>(call, i) = nullptr;
    };
    calls().clear();
    EXPECT_EQ(text(call(QLatin1String(c.type), owner, QLatin1String(c.function), QLatin1String(c.args))),
              std::string(c.reply))
        << c.type << "." << c.function << " " << c.args;
  }
  // The log object is reached through get() and outlives this test body. Left in place, the last
  // row's action would go on running for later calls and write to positions that mean something
  // else there.
  vqTestLog::get().action = nullptr;
}

// Enumerations by their last known name, the table style's border lines as a
// mask of every known name; the values reach the client in wire order.
TEST_F(jsWireMathStylesTest, NamesAndMasksReachTheClientAsValues)
{
  // Names are joined by semicolons. For a plain enumeration the last one wins: Bounded;Infinite
  // arrives as 3 and vqLnWt_050;vqLnWt_035 as 35. The border lines combine as bits instead: top
  // with bottom gives 5, and all six names give 63. A repeated name counts once, and empty or
  // unknown parts are skipped, so "VerticalLeft;;VerticalLeft;x" in its full spelling gives 8, not
  // 16. An unknown name with no known one beside it is refused, as the first table shows.
  const struct
  {
    const char* type;
    vqObjectType_e id;
    const char* function;
    const char* args;
    // Zero-based position in the recorded call of the client, which for these rows is also the
    // position in the wire arguments.
    int arg;
    // The number the client must receive, written out instead of using the enumerator, so that a
    // changed value in the enumeration shows up here.
    long long value;
  } cases[] = {
      {"vqMathUtility", vqMathUtilityType, "CreateLine", "[0,0,0,1,1,1,\"vqMathLineType_Bounded;vqMathLineType_Infinite\"]",
       6, 3},
      {"vqMathUtility", vqMathUtilityType, "CreateLine", "[0,0,0,1,1,1,\"vqMathLineType_Ray\"]", 6, 2},
      {"vqSketchManager", vqSketchManagerType, "InsertOrdinateDimension",
       "[[0,0,0],[1,1,0],\"\",\"vqOrdinateDimensionMeasure_UseXAxis;vqOrdinateDimensionMeasure_UseYAxis\"]", 3, 2},
      {"vqTableStyle", vqTableStyleType, "SetBordersVisibility",
       "[\"vqTableCellType_Title;vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop\",true]", 0, 3},
      {"vqTableStyle", vqTableStyleType, "SetBordersVisibility",
       "[\"vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop;vqTableBordersLineType_HorizontalBottom\",true]",
       1, 5},
      {"vqTableStyle", vqTableStyleType, "GetBordersColor",
       "[\"vqTableCellType_Data\",\"vqTableBordersLineType_VerticalLeft;;vqTableBordersLineType_VerticalLeft;x\"]", 1, 8},
      {"vqTableStyle", vqTableStyleType, "GetBordersVisibility",
       "[\"vqTableCellType_Header\",\"vqTableBordersLineType_HorizontalTop;vqTableBordersLineType_HorizontalInside;"
       "vqTableBordersLineType_HorizontalBottom;vqTableBordersLineType_VerticalLeft;"
       "vqTableBordersLineType_VerticalInside;vqTableBordersLineType_VerticalRight\"]",
       1, 63},
      {"vqTableStyle", vqTableStyleType, "SetBordersLineWeight",
       "[\"vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop\",\"vqLnWt_050;vqLnWt_035\"]", 2, 35},
      {"vqDimensionStyleFitOptions", vqDimensionStyleFitOptionsType, "SetDimensionScale",
       "[\"vqDimensionScale_ScaleDimensionsAccordingToSheet;vqDimensionScale_UseScaleFactor\",2]", 0, 1},
      {"vqDimensionStyleArrowsOptions", vqDimensionStyleArrowsOptionsType, "SetEndArrow",
       "[\"vqDimensionArrowType_Custom\",\"ARROWBLOCK\"]", 0, 21},
      {"vqHatchPattern", vqHatchPatternType, "SetHatchOrSolidData",
       "[\"MY_ACAD_X_eng2\",0.5,2,\"vqHatchPatternType_Custom\",1]", 3, 2},
  };
  for (auto const& c : cases) {
    const int owner = put<vqObject>(c.id);
    // The checks below read the first entry of the log, so it must belong to this row.
    calls().clear();
    // The reply is ignored here; only what was recorded on the client side counts.
    call(QLatin1String(c.type), owner, QLatin1String(c.function), QLatin1String(c.args));
    // An assertion and not an expectation, because the next lines index the first call. It ends
    // the whole test, so the rows after a failing one are not run.
    ASSERT_EQ(calls().size(), 1u) << c.type << "." << c.function << " " << c.args;
    EXPECT_EQ(calls()[0].name, c.function);
    // Guards the index used on the next line: a call recorded with too few arguments fails here
    // instead of reading past the end.
    ASSERT_GT(calls()[0].args.size(), size_t(c.arg)) << c.function;
    EXPECT_EQ(calls()[0].args[size_t(c.arg)].integer, c.value) << c.type << "." << c.function << " " << c.args;
  }
}

// Successful calls, with the action standing in for the client and filling chosen outs. It covers
// the reply shapes one after another: a creation result, outs beside a return value, several
// objects, a single object, and plain values.
TEST_F(jsWireMathStylesTest, RepliesOfOutsAndObjects)
{
  // Set here so that the test does not depend on a status left by an earlier one.
  vqTestLog::get().status = 1;
  // One action serves all requests and picks by function name. The template type must be that of
  // the out being written, and the index is its position among all of the client function's
  // parameters. Functions not listed keep their outs as they were.
  vqTestLog::get().action = [](vqTestCall const& c) {
    // Position 0 is the name and 1 the created object, so the result is at 2.
    if (c.name == "CreateDimensionStyle")
      *vqTestOutArg<vqCreateObjectResult_e>(c, 2) = vqCreateObjectResult_AlreadyExists;
    if (c.name == "Distance")
      *vqTestOutArg<double>(c, 4) = 5;
    // Sets only the italic flag and the character set. The full reply checked further down then
    // shows that the two land in their own members while Bold, PitchAndFamily and Typeface keep
    // their starting values.
    if (c.name == "GetFontParameters") {
      *vqTestOutArg<bool>(c, 2) = true;
      *vqTestOutArg<long>(c, 3) = 161;
    }
    if (c.name == "IntersectWithLinearObject")
      *vqTestOutArg<long>(c, 3) = 2;
  };
  // Parses a reply for lookups by member. Text that is not a JSON object gives an empty map, so
  // the checks on its members then fail instead of crashing.
  auto map = [](QByteArray const& reply) { return QJsonDocument::fromJson(reply).toVariant().toMap(); };

  // the creation shape: the object by its name and the result by its name
  const int styles = put<vqObject>(vqDimensionStyleManagerType);
  QVariantMap created = map(call(QStringLiteral("vqDimensionStyleManager"), styles,
                                 QStringLiteral("CreateDimensionStyle"), QStringLiteral("[\"DS1\"]")));
  // AlreadyExists is not treated as a failure: the reply still carries the object next to the
  // result.
  EXPECT_EQ(created.value(QStringLiteral("Result")).toString(), QStringLiteral("vqCreateObjectResult_AlreadyExists"));
  EXPECT_EQ(created.value(QStringLiteral("DimensionStyle")).toMap().value(QStringLiteral("type")).toString(),
            QStringLiteral("vqDimensionStyle"));
  // Exactly the object and the result; an additional member would go unnoticed by the two lookups
  // above.
  EXPECT_EQ(created.size(), 2);
  // The log is not cleared before this, so the check also relies on nothing having been recorded
  // since the test began, put() included.
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].args[0].text, QStringLiteral("DS1"));

  const int utility = put<vqObject>(vqMathUtilityType);
  // The JSON text of a reference to a registered point, ready to be placed in an argument list.
  const QString point = reference(put<vqObject>(vqMathPointType), QStringLiteral("vqMathPoint"));
  // Both markers are %1, so the same point is sent as the first and the second argument.
  const QVariantMap distance = map(call(QStringLiteral("vqMathUtility"), utility, QStringLiteral("Distance"),
                                        QStringLiteral("[%1,%1]").arg(point)));
  EXPECT_EQ(distance.value(QStringLiteral("Result")).toDouble(), 5.0);
  // The points come back as references in the reply, beside the distance, although the action
  // writes only the number.
  EXPECT_EQ(distance.value(QStringLiteral("Point1")).toMap().value(QStringLiteral("type")).toString(),
            QStringLiteral("vqMathPoint"));
  EXPECT_EQ(distance.value(QStringLiteral("Point2")).toMap().value(QStringLiteral("type")).toString(),
            QStringLiteral("vqMathPoint"));

  const int arc = put<vqObject>(vqMathCircArcType);
  const QString line = reference(put<vqObject>(vqMathLineType), QStringLiteral("vqMathLine"));
  const QVariantMap meets = map(call(QStringLiteral("vqMathCircArc"), arc, QStringLiteral("IntersectWithLinearObject"),
                                     QStringLiteral("[%1]").arg(line)));
  EXPECT_EQ(meets.value(QStringLiteral("NumIntersections")).toInt(), 2);
  // Only the presence of the two points is checked, since the action sets the count and leaves the
  // points alone.
  EXPECT_TRUE(meets.contains(QStringLiteral("IntersectionPoint1")));
  EXPECT_TRUE(meets.contains(QStringLiteral("IntersectionPoint2")));

  const int sketch = put<vqObject>(vqSketchManagerType);
  // Two objects come back from one call, so each gets a member of its own and is told apart by its
  // type.
  const QVariantMap link = map(call(QStringLiteral("vqSketchManager"), sketch, QStringLiteral("AttachLinkToArea"),
                                    QStringLiteral("[0,0,0,1,1,0,\"http://example.org\",\"site\"]")));
  EXPECT_EQ(link.value(QStringLiteral("HyperLink")).toMap().value(QStringLiteral("type")).toString(),
            QStringLiteral("vqHyperLink"));
  EXPECT_EQ(link.value(QStringLiteral("PolyLine3D")).toMap().value(QStringLiteral("type")).toString(),
            QStringLiteral("vqPolyLine3D"));
  // Here the object is the only thing returned, so the reply is the reference itself, with its
  // type at the top level and no member around it. The type is vqRotatedDimension although the
  // function speaks of a linear dimension.
  const QByteArray linear = call(QStringLiteral("vqSketchManager"), sketch, QStringLiteral("InsertLinearDimension"),
                                 QStringLiteral("[[0,80,0],[3,84,0],[0,90,0],\"\"]"));
  EXPECT_EQ(map(linear).value(QStringLiteral("type")).toString(), QStringLiteral("vqRotatedDimension"));

  const int textStyle = put<vqObject>(vqTextStyleType);
  // Compared as whole text, so that the members the action did not touch are checked as well.
  EXPECT_EQ(this->text(call(QStringLiteral("vqTextStyle"), textStyle, QStringLiteral("GetFontParameters"))),
            "{\"Bold\":false,\"Charset\":161,\"Italic\":true,\"PitchAndFamily\":0,\"Typeface\":\"\"}");
  // Removed before the last part, which needs no outs filled, and so that it does not stay behind
  // for later tests.
  vqTestLog::get().action = nullptr;

  // an elliptical arc's end angle 0 is refused by the client before the module; its start angle 0 reaches it
  const int ellipse = put<vqObject>(vqMathEllipArcType);
  // The requests above have filled the log, and the next check needs it empty.
  calls().clear();
  // Both setters answer null, so the reply does not tell a value that was held back from one that
  // was passed on. The call log is what separates the two cases.
  EXPECT_EQ(text(call(QStringLiteral("vqMathEllipArc"), ellipse, QStringLiteral("put_EndAngle"), QStringLiteral("[0]"))),
            "null");
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(
    text(call(QStringLiteral("vqMathEllipArc"), ellipse, QStringLiteral("put_StartAngle"), QStringLiteral("[0]"))),
    "null");
  // Also shows that the refused end angle was not recorded late, since the log has not been
  // cleared between the two requests.
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].name, "put_StartAngle");
  // Doubles are recorded in their own field, real, where the enumeration test reads integer.
  EXPECT_EQ(calls()[0].args[0].real, 0.0);
}

} // namespace
