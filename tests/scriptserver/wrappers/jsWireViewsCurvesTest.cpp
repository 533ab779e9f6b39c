// The rows of the curve and point classes and of the document's views and
// data (view manager, viewports, records, named views, sheets, exporter,
// drawing properties, references, groups, backgrounds) through the script
// server's dispatch over the recording objects: the argument errors, the
// names a class does not have, the shapes of the replies, what reaches the
// client unchanged; and the names each class registers against its rows of
// wire.tsv.
#include "jsMethodWrappers.h"
#include "jsWireTestKit.h"
#include "vqEnumMaps.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The rows of wire.tsv, by class: the wire names.
QMap<QString, QSet<QString>> wireRows()
{
  // Each class name leads to a set of names, so a row written twice in the table counts once, here
  // and in the row counts checked further down.
  QMap<QString, QSet<QString>> rows;
  // TS_SOURCE_DIR has to be a string literal, since it is joined to the path at compile time. The
  // table is therefore read from the source tree, whatever directory the test runs in.
  QFile f(QStringLiteral(TS_SOURCE_DIR "/scriptserver/wrappers/wire.tsv"));
  // A table that can't be opened gives an empty map instead of an error. The caller has to check
  // for that, because a loop over no rows would pass without comparing a single class.
  if (!f.open(QIODevice::ReadOnly))
    return rows;
  for (const QByteArray& line : f.readAll().split('\n')) {
    // The empty piece after the last newline is dropped here, along with blank lines and the lines
    // that start with '#'.
    if (line.isEmpty() || line.startsWith('#'))
      continue;
    const QList<QByteArray> cells = line.split('\t');
    // The first cell is the class and the second the wire name; later cells are ignored. The size
    // check keeps cells[1] in range, so a line without a tab adds nothing.
    if (cells.size() >= 2)
      rows[QString::fromLatin1(cells[0])].insert(QString::fromLatin1(cells[1]));
  }
  return rows;
}

// Takes the set difference both ways for each class in the table, so a wrapper without a row fails
// just as a row without a wrapper does. Adding or removing a wrapper means changing wire.tsv too,
// and for the classes listed at the end also their count.
TEST(jsWireRegisteredNames, EachClassRegistersExactlyItsRowsOfTheTable)
{
  const QMap<QString, QSet<QString>> rows = wireRows();
  // Stops here when the table could not be read; with no rows the loop below would have nothing to
  // compare.
  ASSERT_FALSE(rows.isEmpty());
  // This map is keyed by the name of the type constant, which is the class name with "Type" added:
  // the rows of vqPolyLine are looked up under "vqPolyLineType".
  const auto* types = getEnumMaps()->get_vqObjectType_map();
  for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
    // value() gives a default value for an unknown key, which would fill the table for some other
    // type and report misleading differences. Hence the check comes first and ends the test.
    ASSERT_TRUE(types->contains(it.key() + QStringLiteral("Type"))) << it.key().toStdString();
    // A fresh table for each class, so that names registered for the class before can't hide a
    // missing one.
    jsFunctionMap table;
    jsMethodWrappers::fill(types->value(it.key() + QStringLiteral("Type")), table);
    QSet<QString> registered;
    for (QString const& name : table.keys())
      if (!name.startsWith(QLatin1String("jsTest"))) // the test kit's own functions
        registered.insert(name);
    // With rows {A, B} and registered {B, C}, missing becomes {A} and extra {C}. A QSet has no
    // fixed order, so both lists are sorted to keep the failure message the same from run to run.
    QStringList missing = (it.value() - registered).values();
    QStringList extra = (registered - it.value()).values();
    missing.sort();
    extra.sort();
    EXPECT_TRUE(missing.isEmpty() && extra.isEmpty())
        << it.key().toStdString() << ": rows not registered: " << missing.join(QLatin1Char(' ')).toStdString()
        << "; registered without a row: " << extra.join(QLatin1Char(' ')).toStdString();
  }
  // the classes of the views, data and curves have the number of rows their tables give
  const QMap<QString, int> counts{
      {"vqViewManager", 17},   {"vqViewport", 53},         {"vqXRecord", 42},          {"vqNamedView", 13},
      {"vqModelNamedView", 13}, {"vqSheetNamedView", 6},    {"vqSheet", 22},            {"vqDocumentExporter", 10},
      {"vqDrawingProperties", 20}, {"vqExternalReference", 15}, {"vqGroup", 25},       {"vqSolidBackground", 6},
      {"vqGradientBackground", 14}, {"vqImageBackground", 16}, {"vqInfiniteLine", 41}, {"vqRay", 42},
      {"vqEllipseArc", 52},    {"vqSpline", 46},           {"vqPolyLine3D", 50},       {"vqPoint", 39},
      {"vqCircleArc", 50},     {"vqPolyLine", 70},
  };
  // This catches what the comparison above can't: a name dropped from both the table and the
  // wrappers leaves the two sets equal but the count one short. A class with no rows at all is
  // compared as 0.
  for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
    EXPECT_EQ(rows.value(it.key()).size(), it.value()) << it.key().toStdString();
}

// One recording object of each class of the cases, in the depot: the ids by class.
class jsWireViewsCurvesTest : public jsWireTest
{
protected:
  // Puts new objects into the depot on every call, so a test calls it once and keeps the map. The
  // keys are the wire names used in the case tables; a class left out here would be looked up as
  // id 0, the default of value().
  QMap<QString, int> owners()
  {
    QMap<QString, int> ids;
    // The key, the template argument and the type constant must name the same class in each of
    // these lines, because the tests pass the key as the type together with the id stored under
    // it.
    ids[QStringLiteral("vqViewManager")] = put<vqViewManager_c>(vqViewManagerType);
    ids[QStringLiteral("vqViewport")] = put<vqViewport_c>(vqViewportType);
    ids[QStringLiteral("vqXRecord")] = put<vqXRecord_c>(vqXRecordType);
    ids[QStringLiteral("vqNamedView")] = put<vqNamedView_c>(vqNamedViewType);
    ids[QStringLiteral("vqModelNamedView")] = put<vqModelNamedView_c>(vqModelNamedViewType);
    ids[QStringLiteral("vqSheetNamedView")] = put<vqSheetNamedView_c>(vqSheetNamedViewType);
    ids[QStringLiteral("vqSheet")] = put<vqSheet_c>(vqSheetType);
    ids[QStringLiteral("vqDocumentExporter")] = put<vqDocumentExporter_c>(vqDocumentExporterType);
    ids[QStringLiteral("vqDrawingProperties")] = put<vqDrawingProperties_c>(vqDrawingPropertiesType);
    ids[QStringLiteral("vqExternalReference")] = put<vqExternalReference_c>(vqExternalReferenceType);
    ids[QStringLiteral("vqGroup")] = put<vqGroup_c>(vqGroupType);
    ids[QStringLiteral("vqSolidBackground")] = put<vqSolidBackground_c>(vqSolidBackgroundType);
    ids[QStringLiteral("vqGradientBackground")] = put<vqGradientBackground_c>(vqGradientBackgroundType);
    ids[QStringLiteral("vqImageBackground")] = put<vqImageBackground_c>(vqImageBackgroundType);
    ids[QStringLiteral("vqInfiniteLine")] = put<vqInfiniteLine_c>(vqInfiniteLineType);
    ids[QStringLiteral("vqRay")] = put<vqRay_c>(vqRayType);
    ids[QStringLiteral("vqEllipseArc")] = put<vqEllipseArc_c>(vqEllipseArcType);
    ids[QStringLiteral("vqSpline")] = put<vqSpline_c>(vqSplineType);
    ids[QStringLiteral("vqPolyLine3D")] = put<vqPolyLine3D_c>(vqPolyLine3DType);
    ids[QStringLiteral("vqPoint")] = put<vqPoint_c>(vqPointType);
    ids[QStringLiteral("vqCircleArc")] = put<vqCircleArc_c>(vqCircleArcType);
    ids[QStringLiteral("vqPolyLine")] = put<vqPolyLine_c>(vqPolyLineType);
    return ids;
  }
};

// Covers wrong types, missing arguments and values out of range. All three get the same message,
// which names the argument by its index from zero: SetCenter with [1,2] lacks its third argument
// and is answered with arguments[2], Z.
TEST_F(jsWireViewsCurvesTest, AnArgumentThatDoesNotReadIsNamedAndNothingIsCalled)
{
  const QMap<QString, int> ids = owners();
  struct Case
  {
    const char* type;
    const char* function;
    // The whole argument list as JSON text, so the outer brackets are the list itself: "[[]]"
    // passes one argument, an empty array, while "[]" passes none.
    const char* args;
    // The expected type is the one on the wire. An enumeration travels as a string, so a string
    // that isn't one of its names is still answered with "should be type String". Case counts:
    // vqPredefinedView_SEIsometric is refused here, while a later test passes
    // vqPredefinedView_SeIsometric.
    const char* message; // after "<type>.<function>: "
  } cases[] = {
      // curves and points
      {"vqCircleArc", "put_Thickness", "[[]]", "arguments[0], Val, should be type double"},
      {"vqCircleArc", "SetCenter", "[1,2]", "arguments[2], Z, should be type double"},
      {"vqCircleArc", "GetClosestPointOn", "[1,2,3]", "arguments[3], Extend, should be type bool"},
      {"vqCircleArc", "EvaluateAtPoint", "[[1,2,3]]", "arguments[0], PointOnCurveX, should be type double"},
      {"vqEllipseArc", "put_RadiusRatio", "[\"0.5\"]", "arguments[0], NewVal, should be type double"},
      {"vqEllipseArc", "SetCenter", "[1,2]", "arguments[2], Z, should be type double"},
      {"vqInfiniteLine", "SetFirstPoint", "[0,\"a\",0]", "arguments[1], Y, should be type double"},
      {"vqRay", "SetThroughPoint", "[1,2]", "arguments[2], Z, should be type double"},
      {"vqRay", "put_MathLine", "[]", "arguments[0], NewVal, should be type vqMathLine"},
      {"vqPolyLine", "put_Elevation", "[[]]", "arguments[0], Val, should be type double"},
      {"vqPolyLine", "put_Thickness", "[]", "arguments[0], Val, should be type double"},
      {"vqPolyLine", "put_GlobalWidth", "[true]", "arguments[0], NewVal, should be type double"},
      {"vqPolyLine", "GetSegmentType", "[]", "arguments[0], SegmentIndex, should be type long"},
      {"vqPolyLine", "SetSegmentAngle", "[0.5,1]", "arguments[0], SegmentIndex, should be type long"},
      {"vqPolyLine", "Straighten", "[1]", "arguments[1], VertexIndexEnd, should be type long"},
      {"vqPolyLine", "SetVertexCoordinate", "[1,2]", "arguments[2], Y, should be type double"},
      {"vqPolyLine", "JoinPolyLine", "[]", "arguments[0], PolyLine, should be type vqPolyLine"},
      {"vqPolyLine3D", "put_FitSmooth", "[\"vqPolyLine3DFitSmooth_Quadratic\"]", "arguments[0], NewVal, should be type String"},
      {"vqPolyLine3D", "put_FitSmooth", "[\"vqpolyline3dfitsmooth_cubic\"]", "arguments[0], NewVal, should be type String"},
      {"vqPolyLine3D", "AddVertexAfter", "[1,2,3]", "arguments[3], Z, should be type double"},
      {"vqPolyLine3D", "Straighten", "[1]", "arguments[1], VertexIndexEnd, should be type long"},
      {"vqSpline", "SetFitPointCoordinate", "[1.5,0,0,0]", "arguments[0], Index, should be type long"},
      {"vqSpline", "GetControlPointCoordinate", "[\"1\"]", "arguments[0], Index, should be type long"},
      {"vqPoint", "SetPosition", "[1,2]", "arguments[2], Z, should be type double"},
      {"vqPoint", "put_Thickness", "[]", "arguments[0], Val, should be type double"},
      // views
      {"vqViewManager", "SetPredefinedView", "[\"vqPredefinedView_SEIsometric\"]",
       "arguments[0], PredefinedView, should be type String"},
      {"vqViewManager", "CreateImageBackground", "[\"a.png\",\"Tile\"]", "arguments[1], Position, should be type String"},
      {"vqViewManager", "CreateGradientBackground", "[{},{},{},true]", "arguments[4], Angle, should be type double"},
      {"vqViewManager", "CreateModelNamedView", "[\"V\",\"\",[0,0,0],5]",
       "arguments[3], OppositeCornerDblArray, should be type vqDoubleArray"},
      {"vqViewManager", "SaveCurrentViewAsModelView", "[\"V1\"]", "arguments[1], Class, should be type String"},
      {"vqViewport", "put_StandardScale", "[\"1:100\"]", "arguments[0], NewVal, should be type String"},
      {"vqViewport", "SetCenter", "[1,2]", "arguments[2], Z, should be type double"},
      {"vqNamedView", "SetWindow", "[{}]", "arguments[1], OppositeCorner, should be type vqMathPoint"},
      {"vqNamedView", "Rename", "[]", "arguments[0], NewName, should be type String"},
      {"vqModelNamedView", "SetSolidBackground", "[]", "arguments[0], SolidBackground, should be type vqSolidBackground"},
      {"vqImageBackground", "put_Position", "[\"Tile\"]", "arguments[0], NewVal, should be type String"},
      {"vqGradientBackground", "put_Angle", "[\"x\"]", "arguments[0], NewVal, should be type double"},
      {"vqSheet", "InsertRectangularViewport", "[\"vqStandardViewports_9\",true,{},{}]",
       "arguments[0], Mode, should be type String"},
      {"vqSheet", "InsertRectangularViewport", "[\"vqStandardViewports_4\",1,{},{}]", "arguments[1], Fit, should be type bool"},
      {"vqSheet", "InsertRectangularViewport", "[\"vqStandardViewports_4\",true,{}]",
       "arguments[3], OppositeCorner, should be type vqMathPoint"},
      {"vqSheet", "InsertPolygonalViewport", "[1]", "arguments[0], VerticesCoordinateDblArray, should be type vqDoubleArray"},
      // data
      {"vqXRecord", "SetInteger64Data", "[0,1.5]", "arguments[1], Value, should be type long long"},
      {"vqXRecord", "InsertInteger64Data", "[0,1,12.5]", "arguments[2], Value, should be type long long"},
      {"vqXRecord", "InsertInteger64Data", "[0,1,9223372036854775808]", "arguments[2], Value, should be type long long"},
      {"vqXRecord", "SetInteger64Data", "[0,2147483648]", "arguments[1], Value, should be type long long"},
      {"vqXRecord", "InsertInteger64Data", "[0,1,3000000000]", "arguments[2], Value, should be type long long"},
      {"vqXRecord", "InsertInteger64Data", "[0,1,-9223372036854775808]", "arguments[2], Value, should be type long long"},
      {"vqXRecord", "InsertInteger8Data", "[0,1,1.0]", "arguments[2], Value, should be type long"},
      {"vqXRecord", "InsertInteger16Data", "[0,1,4294967296]", "arguments[2], Value, should be type long"},
      {"vqXRecord", "InsertByteData", "[0,1,5]", "arguments[2], ByteArray, should be type vqByteArray"},
      {"vqXRecord", "GetDataType", "[\"0\"]", "arguments[0], Index, should be type long"},
      {"vqGroup", "Reorder", "[0,\"x\",1]", "arguments[1], NewIndex, should be type long"},
      {"vqGroup", "AddEntities", "[{}]", "arguments[0], EntitiesArray, should be type vqObjectPtrArray"},
      {"vqGroup", "InsertEntitiesAt", "[[],[]]", "arguments[0], Index, should be type long"},
      {"vqGroup", "Rename", "[]", "arguments[0], Name, should be type String"},
      {"vqExternalReference", "put_Name", "[]", "arguments[0], NewVal, should be type String"},
      {"vqDrawingProperties", "SetCustomPropertyAt", "[\"0\",\"v\"]", "arguments[0], Index, should be type long"},
      {"vqDrawingProperties", "AddCustomProperty", "[\"k\"]", "arguments[1], Value, should be type String"},
      {"vqDocumentExporter", "ExportToPdf", "[\"/x.pdf\",[],297,\"x\"]", "arguments[3], PageWidth, should be type double"},
      {"vqDocumentExporter", "ExportToPdf", "[]", "arguments[0], PathName, should be type String"},
      {"vqDocumentExporter", "ExportToPng", "[1]", "arguments[0], PathName, should be type String"},
  };
  for (Case const& c : cases) {
    // The recorded calls pile up from case to case, so they are cleared first; otherwise the check
    // for no calls would also see those of earlier cases.
    calls().clear();
    const QString type = QLatin1String(c.type);
    // The reply is compared in full, so the wording, the index and the argument name are all part
    // of what scripts can rely on.
    EXPECT_EQ(call(type, ids.value(type), QLatin1String(c.function), QLatin1String(c.args)),
              error(QStringLiteral("%1.%2: %3").arg(type, QLatin1String(c.function), QLatin1String(c.message))))
        << c.type << "." << c.function << " " << c.args;
    // An empty record shows that the arguments are read before the client is reached, so a bad
    // last argument can't leave a call half done.
    EXPECT_TRUE(calls().empty()) << c.type << "." << c.function << " " << c.args;
  }
}

// Many of these names do exist on another class: vqEllipseArc answers GetStartPoint and
// vqCircleArc does not, and vqCircleArc takes put_Thickness while vqEllipseArc does not. The test
// thus holds the lookup to the class named in the request, even between closely related curves.
TEST_F(jsWireViewsCurvesTest, ANameTheClassDoesNotHaveCallsNothing)
{
  const QMap<QString, int> ids = owners();
  const std::pair<const char*, const char*> cases[] = {
      {"vqCircleArc", "GetStartPoint"},  {"vqCircleArc", "get_MajorRadius"}, {"vqEllipseArc", "SetNormal"},
      {"vqEllipseArc", "put_Thickness"}, {"vqInfiniteLine", "GetLength"},   {"vqInfiniteLine", "EvaluateAtDistance"},
      {"vqInfiniteLine", "put_Thickness"}, {"vqRay", "GetLength"},         {"vqRay", "GetNormal"},
      {"vqPolyLine", "put_Type"},        {"vqPolyLine3D", "GetNormal"},     {"vqPolyLine3D", "put_Thickness"},
      {"vqSpline", "put_Closed"},        {"vqSpline", "SetNormal"},         {"vqPoint", "GetLength"},
      {"vqViewport", "GetLength"},       {"vqViewport", "get_Thickness"},   {"vqViewManager", "get_Layer"},
      {"vqNamedView", "get_Name"},       {"vqNamedView", "put_Name"},       {"vqSheetNamedView", "GetBackgroundType"},
      {"vqGroup", "put_Name"},           {"vqGroup", "get_Layer"},          {"vqExternalReference", "get_Handle"},
      {"vqSolidBackground", "get_Angle"}, {"vqXRecord", "get_Layer"},       {"vqDocumentExporter", "ExportToDwf"},
      {"vqSheet", "get_Layer"},          {"vqDrawingProperties", "get_author"},
  };
  for (auto const& c : cases) {
    calls().clear();
    const QString type = QLatin1String(c.first);
    // The same four numbers go to every name, whatever they would mean to it. The reply must speak
    // of the function and not of an argument, so the name has to be looked up before the arguments
    // are read.
    EXPECT_EQ(call(type, ids.value(type), QLatin1String(c.second), QStringLiteral("[1,2,3,4]")),
              error(QStringLiteral("%1.%2: no such function").arg(type, QLatin1String(c.second))))
        << c.first << "." << c.second;
    EXPECT_TRUE(calls().empty()) << c.first << "." << c.second;
  }
}

// What a call leaves in its outs: nothing written (the status alone), or the
// values an action writes.
TEST_F(jsWireViewsCurvesTest, RepliesHaveTheirShapesAlsoWhenTheClientWritesNothing)
{
  const QMap<QString, int> ids = owners();
  // Exports are refused outside the places a script may write to, so the two export cases below
  // use a path in the home directory to get as far as the client.
  const QString home = QDir::homePath();
  struct Case
  {
    const char* type;
    const char* function;
    // A QString and not a plain literal, because the export cases build their arguments from the
    // home directory at run time.
    QString args;
    // Handed to the recording objects before the call. A status of 0 or 2 does not turn the reply
    // into an error in these cases: GetStartPoint with status 2 still answers with three zeros.
    int status;
    // The index given to vqTestOutArg counts all arguments of the client's call, inputs first. For
    // GetFitPointCoordinate the index is 0, X, Y and Z are 1 to 3 and Success is 4; the case
    // writes 1, 2 and 4, so the reply has X 10, Y 45 and a Z that stays 0.
    std::function<void(vqTestCall const&)> write; // runs on the call of that name
    // Compared byte for byte, so the order of the keys matters. They stand in alphabetical order,
    // as in {"StartWidth":0,"Success":false}. An object out that is null is left out of the reply
    // altogether: Split then answers with Result alone.
    const char* reply;
    // Cases that leave this field out take the default. The three that set it to false pass {}
    // where an object is expected, and still get an ordinary reply, such as -1 from GetIndex.
    bool called = true; // false: the client refuses a null object before any call
  } cases[] = {
      {"vqPolyLine", "GetVertexCoordinate", "[3]", 0, nullptr, "{\"Success\":false,\"X\":0,\"Y\":0}"},
      {"vqPolyLine", "SetSegmentAngle", "[0,3.5]", 1,
       [](vqTestCall const& c) { *vqTestOutArg<bool>(c, 2) = true; }, "true"},
      {"vqPolyLine", "get_Type", "[]", 0, nullptr, "\"\""},
      {"vqPolyLine", "get_Type", "[]", 1,
       [](vqTestCall const& c) { *vqTestOutArg<vqPolyLine2DType_e>(c, 0) = vqPolyLine2DType_e(1); },
       "\"vqPolyLine2DType_Simple\""},
      {"vqPolyLine", "GetSegmentType", "[0]", 0, nullptr, "\"vqPolyLineSegmentType_Linear\""},
      {"vqPolyLine", "GetSegmentStartWidth", "[0]", 0, nullptr, "{\"StartWidth\":0,\"Success\":false}"},
      {"vqPolyLine", "Split", "[1]", 0, [](vqTestCall const& c) { *vqTestOutArg<vqObject*>(c, 1) = nullptr; },
       "{\"Result\":false}"},
      {"vqPolyLine3D", "GetVertexCoordinate", "[0]", 0, nullptr, "{\"Success\":false,\"X\":0,\"Y\":0,\"Z\":0}"},
      {"vqPolyLine3D", "get_FitSmooth", "[]", 1,
       [](vqTestCall const& c) { *vqTestOutArg<vqPolyLine3DFitSmooth_e>(c, 0) = vqPolyLine3DFitSmooth_e(1); },
       "\"vqPolyLine3DFitSmooth_Qudratic\""},
      {"vqPolyLine3D", "get_FitSmooth", "[]", 1,
       [](vqTestCall const& c) { *vqTestOutArg<vqPolyLine3DFitSmooth_e>(c, 0) = vqPolyLine3DFitSmooth_e(7); }, "\"\""},
      {"vqSpline", "GetFitPointCoordinate", "[1]", 1,
       [](vqTestCall const& c) {
         *vqTestOutArg<double>(c, 1) = 10;
         *vqTestOutArg<double>(c, 2) = 45;
         *vqTestOutArg<bool>(c, 4) = true;
       },
       "{\"Success\":true,\"X\":10,\"Y\":45,\"Z\":0}"},
      {"vqSpline", "SetControlPointCoordinate", "[0,1,2,3]", 0, nullptr, "false"},
      {"vqEllipseArc", "GetStartPoint", "[]", 2, nullptr, "{\"X\":0,\"Y\":0,\"Z\":0}"},
      {"vqCircleArc", "GetArea", "[]", 1, [](vqTestCall const& c) { *vqTestOutArg<double>(c, 0) = 2.5; }, "2.5"},
      {"vqInfiniteLine", "GetClosestPointOn", "[1,2,3,true]", 0, nullptr,
       "{\"PointOnCurveX\":0,\"PointOnCurveY\":0,\"PointOnCurveZ\":0}"},
      {"vqViewManager", "GetModelNamedViewList", "[]", 0, nullptr, "null"},
      {"vqViewManager", "SaveCurrentViewAsModelView", "[\"V1\",\"\"]", 0,
       [](vqTestCall const& c) {
         *vqTestOutArg<vqObject*>(c, 2) = nullptr;
         *vqTestOutArg<vqCreateObjectResult_e>(c, 3) = vqCreateObjectResult_e(2);
       },
       "{\"Result\":\"vqCreateObjectResult_AlreadyExists\"}"},
      {"vqViewManager", "CreateModelNamedView", "[\"V\",\"\",[0,0],[1,1,0]]", 2,
       [](vqTestCall const& c) { *vqTestOutArg<vqObject*>(c, 4) = nullptr; }, "{\"Result\":\"\"}"},
      {"vqViewManager", "RemoveModelNamedView", "[{}]", 0, nullptr, "false", false},
      {"vqViewport", "GetIsClipped", "[]", 0, nullptr, "{\"IsClipped\":false}"},
      {"vqViewport", "GetClippedObject", "[]", 0,
       [](vqTestCall const& c) {
         *vqTestOutArg<vqObjectType_e>(c, 0) = vqObjectType_e(0);
         *vqTestOutArg<vqObject*>(c, 1) = nullptr;
       },
       "{\"ObjType\":\"vqObjectUndefinedType\"}"},
      {"vqViewport", "get_StandardScale", "[]", 0, nullptr, "\"vqViewportStandardScale_ScaleToFit\""},
      {"vqViewport", "get_ShadePrintStyle", "[]", 1,
       [](vqTestCall const& c) { *vqTestOutArg<vqViewportShadePrintStyle_e>(c, 0) = vqViewportShadePrintStyle_e(2); },
       "\"vqViewportShadePrintStyle_Hidden\""},
      {"vqNamedView", "Rename", "[\"\"]", 0, nullptr, "\"\""},
      {"vqModelNamedView", "GetBackgroundType", "[]", 0, nullptr, "\"vqViewBackgroundType_None\""},
      {"vqImageBackground", "get_Position", "[]", 2, nullptr, "\"vqImageBackgroundPosition_Center\""},
      {"vqXRecord", "GetInteger64Data", "[0]", 1,
       [](vqTestCall const& c) { *vqTestOutArg<long long>(c, 1) = 1LL << 40; }, "1099511627776"},
      {"vqXRecord", "GetInteger64Data", "[0]", 1,
       [](vqTestCall const& c) { *vqTestOutArg<long long>(c, 1) = -(1LL << 62); }, "-4611686018427387904"},
      {"vqXRecord", "GetDataType", "[0]", 0, nullptr, "\"vqCustomDataType_Unknown\""},
      {"vqXRecord", "GetByteData", "[0]", 0, nullptr, "null"},
      {"vqXRecord", "Empty", "[]", 0, nullptr, "null"},
      {"vqGroup", "GetIndex", "[{}]", 0, nullptr, "-1", false},
      {"vqGroup", "HasEntity", "[{}]", 0, nullptr, "false", false},
      {"vqGroup", "GetEntities", "[]", 0, [](vqTestCall const& c) { vqTestOutArg<QList<vqObject*>>(c, 1)->clear(); },
       "{\"EntitiesArray\":[],\"EntityTypeLongArray\":[]}"},
      {"vqExternalReference", "GetParents", "[]", 0,
       [](vqTestCall const& c) { vqTestOutArg<QList<vqExternalReference*>>(c, 0)->clear(); }, "null"},
      {"vqExternalReference", "IsTopLevel", "[]", 2, nullptr, "false"},
      {"vqDrawingProperties", "GetCustomPropertyAt", "[0]", 0, nullptr, "{\"Key\":\"\",\"Value\":\"\"}"},
      {"vqDrawingProperties", "HasCustomProperty", "[\"k\"]", 0, nullptr, "false"},
      {"vqDocumentExporter", "ExportToPng", QStringLiteral("[\"%1/a.png\"]").arg(home), 0, nullptr,
       "{\"Success\":false}"},
      {"vqDocumentExporter", "ExportToPng", QStringLiteral("[\"%1/a.png\"]").arg(home), 1,
       [](vqTestCall const& c) { *vqTestOutArg<bool>(c, 1) = true; }, "{\"Success\":true}"},
  };
  for (Case& c : cases) {
    vqTestLog::get().status = c.status;
    const std::string name = c.function;
    auto write = c.write;
    // The log keeps this function beyond the loop body, so it captures copies and no references to
    // the case. The parameter named call hides the fixture's own call() inside the body.
    vqTestLog::get().action = [name, write](vqTestCall const& call) {
      // A writer relies on the argument positions and types of its own function, so it must not
      // run on a call of another name. Cases with nullptr hold an empty std::function, and calling
      // that would throw.
      if (write && call.name == name)
        write(call);
    };
    const QString type = QLatin1String(c.type);
    calls().clear();
    EXPECT_EQ(call(type, ids.value(type), QLatin1String(c.function), c.args), QByteArray(c.reply))
        << c.type << "." << c.function << " " << c.args.toStdString();
    // Only whether the client was reached is compared, not how often.
    EXPECT_EQ(!calls().empty(), c.called) << c.type << "." << c.function << ": the client is called";
  }
  // The log is shared through get() and outlives this loop, so the last case's writer is taken out
  // again. The checks above are all EXPECT, so a failed case still gets here.
  vqTestLog::get().action = nullptr;
}

// Looks at the other end of the call: the argument as the recording object got it, not the reply.
// Index -5, radius -2 and 300 for InsertInteger8Data all arrive as given, so judging whether a
// value makes sense is left to the client.
TEST_F(jsWireViewsCurvesTest, ValuesReachTheClientUnchanged)
{
  const QMap<QString, int> ids = owners();
  struct Case
  {
    const char* type;
    const char* function;
    const char* args;
    // Counted from zero over the arguments of the client's call.
    int index;        // the argument looked at
    // Both this and the real value are compared in every case, so the one that doesn't apply must
    // be 0: put_Radius with -2 expects integer 0 and real -2. Enumerations arrive as integers, and
    // names joined with ';' arrive as one value, such as 3 for Top and Front.
    long long integer; // its value as an integer, or
    double real;      // as a number
  } cases[] = {
      {"vqXRecord", "SetInteger64Data", "[0,2147483647]", 1, 2147483647LL, 0},
      {"vqXRecord", "InsertInteger64Data", "[0,1,-2147483648]", 2, -2147483648LL, 0},
      {"vqXRecord", "InsertInteger8Data", "[0,1,300]", 2, 300, 0},
      {"vqPolyLine", "GetVertexCoordinate", "[-5]", 0, -5, 0},
      {"vqPolyLine3D", "Split", "[99]", 0, 99, 0},
      {"vqSpline", "SetFitPointCoordinate", "[7,1.5,2,3]", 0, 7, 0},
      {"vqCircleArc", "put_Radius", "[-2]", 0, 0, -2},
      {"vqEllipseArc", "put_RadiusRatio", "[0]", 0, 0, 0},
      {"vqCircleArc", "put_StartAngle", "[12.75]", 0, 0, 12.75},
      {"vqViewManager", "SetPredefinedView", "[\"vqPredefinedView_Top;vqPredefinedView_Front\"]", 0, 3, 0},
      {"vqViewManager", "SetPredefinedView", "[\"vqPredefinedView_SeIsometric\"]", 0, 8, 0},
      {"vqViewport", "put_StandardScale", "[\"vqViewportStandardScale_1_100\"]", 0, 12, 0},
      {"vqPolyLine3D", "put_FitSmooth", "[\"vqPolyLine3DFitSmooth_None;vqPolyLine3DFitSmooth_Qudratic\"]", 0, 1, 0},
      {"vqImageBackground", "put_Position", "[\"vqImageBackgroundPosition_Tile\"]", 0, 2, 0},
      {"vqGroup", "Reorder", "[2,0,1]", 0, 2, 0},
      {"vqDrawingProperties", "RemoveCustomPropertyAt", "[-1]", 0, -1, 0},
  };
  for (Case const& c : cases) {
    calls().clear();
    const QString type = QLatin1String(c.type);
    const QByteArray reply = call(type, ids.value(type), QLatin1String(c.function), QLatin1String(c.args));
    // The content of the reply doesn't matter here, only that the arguments were accepted.
    EXPECT_FALSE(reply.contains("vqJServerError")) << c.type << "." << c.function << " " << reply.constData();
    // Ends the test if there isn't exactly one call, since the lines below read calls()[0]. The
    // size check further down guards the argument index in the same way.
    ASSERT_EQ(calls().size(), 1u) << c.type << "." << c.function;
    EXPECT_EQ(calls()[0].name, c.function);
    ASSERT_GT(calls()[0].args.size(), size_t(c.index));
    EXPECT_EQ(calls()[0].args[c.index].integer, c.integer) << c.type << "." << c.function << " " << c.args;
    // Exact comparison is fine for these numbers: 12.75 and -2 have exact binary forms, so a
    // difference would mean that the value was changed on the way.
    EXPECT_EQ(calls()[0].args[c.index].real, c.real) << c.type << "." << c.function << " " << c.args;
  }
  // an array of corners, any length, and the double array of a polygon reach the client as given
  calls().clear();
  // The outer brackets are the argument list and the inner ones the single array argument. Its
  // eight numbers don't divide into triples, which shows that the wrapper passes on the length as
  // it is.
  call(QStringLiteral("vqSheet"), ids.value(QStringLiteral("vqSheet")), QStringLiteral("InsertPolygonalViewport"),
       QStringLiteral("[[0,0,0,10,0,0,10,5]]"));
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].args[0].numbers, (std::vector<double>{0, 0, 0, 10, 0, 0, 10, 5}));
}

// Checks both sides of the path rule: a path under /etc is refused for each listed export
// function, and one in the home directory goes through to the client.
TEST_F(jsWireViewsCurvesTest, ExportsWriteOnlyWhereAScriptMayWrite)
{
  const int exporter = put<vqDocumentExporter_c>(vqDocumentExporterType);
  const QString type = QStringLiteral("vqDocumentExporter");
  for (const char* function : {"ExportToBmp", "ExportToEmf", "ExportToJpg", "ExportToPng", "ExportToSld", "ExportToSvg",
                               "ExportToTiff", "ExportToStl", "ExportToPdf"}) {
    // ExportToPdf needs its layouts and page size as well. It gets a complete list, so that the
    // only thing left to object to is the path; the others are given the path alone.
    const QString args = QLatin1String(function) == QLatin1String("ExportToPdf")
                             ? QStringLiteral("[\"/etc/out.pdf\",[],297,210]")
                             : QStringLiteral("[\"/etc/out\"]");
    calls().clear();
    EXPECT_EQ(call(type, exporter, QLatin1String(function), args),
              error(QStringLiteral("vqDocumentExporter.%1: arguments[0], PathName, path not allowed")
                        .arg(QLatin1String(function))))
        << function;
    // The refusal has to come before the client is called, because the client is what would write
    // the file.
    EXPECT_TRUE(calls().empty()) << function;
  }
  calls().clear();
  // The same function with the same page size, now under the home directory. Success is false
  // because nothing writes that out in this test, so the reply alone doesn't show that the call
  // went through; the recorded call does.
  EXPECT_EQ(call(type, exporter, QStringLiteral("ExportToPdf"),
                 QStringLiteral("[\"%1/out.pdf\",[\"Layout1\"],297,210]").arg(QDir::homePath())),
            QByteArray("{\"Success\":false}"));
  ASSERT_EQ(calls().size(), 1u);
  // The layout names arrive as a list of strings and the two page numbers keep their order, 297
  // before 210, so a swap of the two in the wrapper would show here.
  EXPECT_EQ(calls()[0].args[1].texts, QStringList{QStringLiteral("Layout1")});
  EXPECT_EQ(calls()[0].args[2].real, 297.0);
  EXPECT_EQ(calls()[0].args[3].real, 210.0);
}

} // namespace
