// The rows of the annotation, table and block reference classes and of the
// surface, mesh, hatch and image classes, through the script server's
// dispatch over the client layer's recording objects: arguments that don't
// read, what reaches the client (border sets OR-ed, the last row type
// counting), the shapes of the replies, names another class has, and each
// class's method table against its rows of wire.tsv.
#include "jsMethodWrappers.h"
#include "jsWireTestKit.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using jsEntityRowsTest = jsWireTest;

// Ties the name a script uses for a class to the enumeration value the C++ side uses. The name
// selects rows of wire.tsv, the expected count, the owner's id and the start of an error message.
// The value selects the method table and the type of the recording object. A class added to
// kClasses therefore also needs an entry in counts and rows in wire.tsv, or the table test fails
// for it.
struct Class
{
  const char* name;
  vqObjectType_e type;
};

// The classes of these rows; each is a recording object's type.
const Class kClasses[] = {
    {"vqAttributeDefinition", vqAttributeDefinitionType},
    {"vqAttributeInstance", vqAttributeInstanceType},
    {"vqBlockInstance", vqBlockInstanceType},
    {"vqHyperLink", vqHyperLinkType},
    {"vqLeader", vqLeaderType},
    {"vqNote", vqNoteType},
    {"vqRichLine", vqRichLineType},
    {"vqSimpleNote", vqSimpleNoteType},
    {"vqTable", vqTableType},
    {"vqTolerance", vqToleranceType},
    {"vqEmbeddedObject", vqEmbeddedObjectType},
    {"vqReferenceImage", vqReferenceImageType},
    {"vqFace", vqFaceType},
    {"vqSolid", vqSolidType},
    {"vqTrace", vqTraceType},
    {"vqHatch", vqHatchType},
    {"vqHatchBoundaryLoop", vqHatchBoundaryLoopType},
    {"vqShape", vqShapeType},
    {"vqShapeManager", vqShapeManagerType},
    {"vqPolyFaceMesh", vqPolyFaceMeshType},
    {"vqPolygonMesh", vqPolygonMeshType},
    {"vqRegion", vqRegionType},
};

// The ids of one recording object per class, by class name.
class Owners
{
public:
  // Put is any callable that takes a vqObjectType_e and gives back an int id. It is a template
  // parameter so that a lambda of the running test can be passed in, as put belongs to the fixture
  // and this class stands outside it.
  template <class Put>
  explicit Owners(Put put)
  {
    // One object is made per entry of kClasses, in that order. The names must differ, since
    // inserting a name a second time would replace the first id.
    for (Class const& c : kClasses)
      m_ids.insert(QLatin1String(c.name), put(c.type));
  }
  // A name that isn't in kClasses gives -1 instead of adding an entry, so a misspelt type in a
  // case shows up as a failed comparison of that case's reply.
  int operator[](const char* name) const { return m_ids.value(QLatin1String(name), -1); }

private:
  QMap<QString, int> m_ids;
};

// Declares a local named owners, so it can stand once in a scope, and only in a fixture's test
// body, because the lambda captures this to reach put. The objects are made once per test, and the
// cases of that test share them.
#define OWNERS Owners owners([this](vqObjectType_e t) { return put<vqObject>(t); })

// Compares three independent statements of what a class offers: the rows of wire.tsv, the counts
// written below and the map that fill produces. The names must match between file and map. The
// counts catch what that comparison can't, namely a method dropped from both at once. No object is
// made and no request is sent.
TEST_F(jsEntityRowsTest, EachClassAnswersTheNamesOfItsRowsAndNoOthers)
{
  // The path is built in from the source folder, so the test finds the file whatever the working
  // directory is.
  QFile f(QStringLiteral(TS_SOURCE_DIR "/scriptserver/wrappers/wire.tsv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Class name to method names in file order. A list is kept rather than a set, so that a name
  // written twice is still there to be found below.
  QMap<QString, QStringList> rows;
  // A newline at the end of the file makes split give one last empty piece, which the test for an
  // empty line drops along with the comment lines that start with '#'.
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.isEmpty() || line.startsWith('#'))
      continue;
    // The first cell is the class and the second the method; further cells aren't looked at here.
    // Each line that is kept needs at least these two cells, separated by a tab.
    const QList<QByteArray> cells = line.split('\t');
    // The first row of a class creates its list. Rows of classes outside kClasses are collected as
    // well but never compared, as the loop below goes by kClasses.
    rows[QString::fromUtf8(cells[0])] << QString::fromUtf8(cells[1]);
  }
  // the counts of the classes' method tables
  const QMap<QString, int> counts = {
      {"vqAttributeDefinition", 71}, {"vqAttributeInstance", 59}, {"vqHyperLink", 11}, {"vqBlockInstance", 44},
      {"vqTolerance", 50},           {"vqLeader", 51},            {"vqRichLine", 47},  {"vqNote", 63},
      {"vqSimpleNote", 57},          {"vqTable", 98},             {"vqEmbeddedObject", 42},
      {"vqReferenceImage", 58},      {"vqFace", 47},              {"vqSolid", 43},     {"vqTrace", 43},
      {"vqHatch", 38},               {"vqHatchBoundaryLoop", 10}, {"vqShape", 49},     {"vqShapeManager", 3},
      {"vqPolyFaceMesh", 38},        {"vqPolygonMesh", 46},       {"vqRegion", 35}};
  for (Class const& c : kClasses) {
    const QString name = QLatin1String(c.name);
    // A new map for each class, so that names filled in for one class can't pass for names of the
    // next.
    jsFunctionMap table;
    jsMethodWrappers::fill(c.type, table);
    QStringList registered = table.keys();
    QStringList listed = rows.value(name);
    // The set drops repeats, so the two sizes differ just when a name is listed more than once: 98
    // rows with one repeated name would give 98 against 97.
    EXPECT_EQ(listed.size(), QSet<QString>(listed.begin(), listed.end()).size()) << c.name << ": a name twice";
    // A class without an entry in counts gives 0 here and fails as soon as it has rows, so the
    // list of counts can't silently fall behind kClasses.
    EXPECT_EQ(listed.size(), counts.value(name)) << c.name;
    // Both lists are sorted because the order of the rows and the order of the map's keys carry no
    // meaning; only the set of names has to agree.
    registered.sort();
    listed.sort();
    EXPECT_EQ(registered, listed) << c.name;
  }
}

// The reply names the first argument that can't be read, by its index from 0, its parameter name
// and its expected type. A missing argument is reported like one of the wrong type:
// SetAlignmentPoint with [1,2] complains about arguments[2], Z.
TEST_F(jsEntityRowsTest, AnArgumentThatDoesNotReadIsNamedAndNothingIsCalled)
{
  OWNERS;
  struct Case
  {
    const char* type;
    const char* function;
    // The request's arguments as JSON text. The cases show how strict the reading is: 1 is no
    // bool, "2" is no double, 1.5 and 4294967296 are no long, and an enumeration name with another
    // letter case or a leading space is not found. An enumeration is reported as type String,
    // since that is how it travels.
    const char* args;
    const char* message; // after "<type>.<function>: "
  } const cases[] = {
      // annotations, tables and block references
      {"vqAttributeDefinition", "put_Thickness", "[\"x\"]", "arguments[0], Val, should be type double"},
      {"vqAttributeDefinition", "put_Height", "[true]", "arguments[0], NewVal, should be type double"},
      {"vqAttributeDefinition", "put_Visible", "[1]", "arguments[0], NewVal, should be type bool"},
      {"vqAttributeDefinition", "put_Constant", "[0]", "arguments[0], NewVal, should be type bool"},
      {"vqAttributeDefinition", "put_Justification", "[\"vqtextjustification_Left\"]",
       "arguments[0], NewVal, should be type String"},
      {"vqAttributeDefinition", "SetAlignmentPoint", "[1,2]", "arguments[2], Z, should be type double"},
      {"vqAttributeInstance", "put_Thickness", "[]", "arguments[0], Val, should be type double"},
      {"vqAttributeInstance", "put_Backwards", "[1]", "arguments[0], NewVal, should be type bool"},
      {"vqAttributeInstance", "put_Justification", "[\"\"]", "arguments[0], NewVal, should be type String"},
      {"vqAttributeInstance", "SetAlignmentPoint", "[1,\"2\",3]", "arguments[1], Y, should be type double"},
      {"vqHyperLink", "SetFileOrWebPage", "[\"a\"]", "arguments[1], Sublocation, should be type String"},
      {"vqHyperLink", "SetEmailAddress", "[5,\"Hi\"]", "arguments[0], EmailAddress, should be type String"},
      {"vqBlockInstance", "SetScales", "[3,3]", "arguments[2], ScaleZ, should be type double"},
      {"vqTolerance", "put_Text", "[5]", "arguments[0], NewVal, should be type String"},
      {"vqTolerance", "put_TextColor", "[]", "arguments[0], NewVal, should be type vqColor"},
      {"vqLeader", "GetVertexCoordinate", "[\"x\"]", "arguments[0], VertexIndex, should be type long"},
      {"vqLeader", "AddVertex", "[30,160]", "arguments[2], Z, should be type double"},
      {"vqLeader", "put_Type", "[\"vqRichLineJustification_Top\"]", "arguments[0], NewVal, should be type String"},
      {"vqLeader", "SetNoteAnnotation", "[\"a\"]", "arguments[1], InsertPoint, should be type vqMathPoint"},
      {"vqRichLine", "SetVertexCoordinate", "[\"0\",1,2,3]", "arguments[0], VertexIndex, should be type long"},
      {"vqRichLine", "SetVertexCoordinate", "[0,1,2]", "arguments[3], Z, should be type double"},
      {"vqRichLine", "put_Closed", "[1]", "arguments[0], NewVal, should be type bool"},
      {"vqRichLine", "put_Justification", "[\"vqRichLineJustification_zero\"]",
       "arguments[0], NewVal, should be type String"},
      {"vqNote", "put_BackgroundMask", "[1]", "arguments[0], NewVal, should be type bool"},
      {"vqNote", "put_LineSpacingStyle", "[2]", "arguments[0], NewVal, should be type String"},
      {"vqNote", "put_LineSpacingStyle", "[\"Exactly\"]", "arguments[0], NewVal, should be type String"},
      {"vqNote", "put_TextHeight", "[\"2\"]", "arguments[0], NewVal, should be type double"},
      {"vqNote", "GetCustomData", "[]", "arguments[0], ApplicationName, should be type String"},
      {"vqSimpleNote", "put_Justify", "[3]", "arguments[0], NewVal, should be type String"},
      {"vqSimpleNote", "put_Justify", "[\" vqTextJustification_Left\"]", "arguments[0], NewVal, should be type String"},
      {"vqSimpleNote", "put_Thickness", "[\"x\"]", "arguments[0], Val, should be type double"},
      {"vqTable", "GetText", "[1.5,0]", "arguments[0], Row, should be type long"},
      {"vqTable", "SetText", "[0,0,5]", "arguments[2], CellText, should be type String"},
      {"vqTable", "SetCellType", "[0,0,\"vqTableCellType_data\"]", "arguments[2], CellType, should be type String"},
      {"vqTable", "SetAlignment", "[\"Title\"]", "arguments[0], CellType, should be type String"},
      {"vqTable", "SaveAsCSVFile", "[1]", "arguments[0], FileName, should be type String"},
      {"vqTable", "GetCellBordersColor", "[0,1.5,\"vqTableBordersLineType_VerticalRight\"]",
       "arguments[1], Column, should be type long"},
      {"vqTable", "SetBordersColor", "[\"vqTableCellType_Data\",\"nothing\"]",
       "arguments[1], LineType, should be type String"},
      {"vqTable", "SetBordersVisibility", "[\"vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop\",1]",
       "arguments[2], Visible, should be type bool"},
      {"vqTable", "SetBordersLineWeight", "[\" vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop\"]",
       "arguments[0], CellType, should be type String"},
      {"vqTable", "SetCellTextColor", "[0,0]", "arguments[2], NewColor, should be type vqColor"},
      {"vqTable", "InsertRow", "[2]", "arguments[1], Height, should be type double"},
      // surfaces, meshes, hatches and images
      {"vqEmbeddedObject", "put_PrintQuality", "[\"HighGraphics\"]", "arguments[0], NewVal, should be type String"},
      {"vqEmbeddedObject", "put_Height", "[\"10\"]", "arguments[0], NewVal, should be type double"},
      {"vqEmbeddedObject", "SetPosition", "[1,2]", "arguments[2], Z, should be type double"},
      {"vqReferenceImage", "put_Brightness", "[50.5]", "arguments[0], NewVal, should be type long"},
      {"vqReferenceImage", "SetClipBoundary", "[\"0,0,1,1\"]", "arguments[0], ClipPointsDblArray, should be type vqDoubleArray"},
      {"vqFace", "SetVertex2Coordinate", "[\"x\",1,2]", "arguments[0], X, should be type double"},
      {"vqFace", "put_Edge3Visible", "[1]", "arguments[0], NewVal, should be type bool"},
      {"vqSolid", "put_Thickness", "[\"x\"]", "arguments[0], Val, should be type double"},
      {"vqTrace", "put_Thickness", "[\"x\"]", "arguments[0], NewVal, should be type double"},
      {"vqSolid", "SetNormal", "[]", "arguments[0], Normal, should be type vqMathVector"},
      {"vqHatch", "GetHatchBoundaryLoop", "[\"1\"]", "arguments[0], Index, should be type long"},
      {"vqHatch", "put_Elevation", "[]", "arguments[0], Val, should be type double"},
      {"vqHatchBoundaryLoop", "GetArcEdgeData", "[0.5]", "arguments[0], Index, should be type long"},
      {"vqShape", "put_TextStyle", "[1]", "arguments[0], NewVal, should be type String"},
      {"vqShapeManager", "Load", "[]", "arguments[0], PathName, should be type String"},
      {"vqPolyFaceMesh", "AddVertex", "[1,2,\"3\"]", "arguments[2], Z, should be type double"},
      {"vqPolyFaceMesh", "GetFace", "[1.5]", "arguments[0], FaceIndex, should be type long"},
      {"vqPolyFaceMesh", "AddFace", "[1,2,3]", "arguments[3], Corner4Vertex, should be type long"},
      {"vqPolygonMesh", "put_MDensity", "[2.5]", "arguments[0], NewVal, should be type long"},
      {"vqPolygonMesh", "put_MDensity", "[4294967296]", "arguments[0], NewVal, should be type long"},
      {"vqPolygonMesh", "put_FitSmooth", "[\"vqPolygonMeshFitSmooth_Quadratic\"]",
       "arguments[0], NewVal, should be type String"},
      {"vqPolygonMesh", "SetVertexCoordinate", "[0,1,2,\"z\"]", "arguments[3], Z, should be type double"},
      {"vqRegion", "put_Color", "[]", "arguments[0], Color, should be type vqColor"},
  };
  for (Case const& c : cases) {
    // The log of client calls is shared by all cases, so it is emptied before each request;
    // otherwise the check for no calls could see those of an earlier case.
    calls().clear();
    const QString type = QLatin1String(c.type), function = QLatin1String(c.function);
    // The expected text is put together from the case, for example "vqTable.InsertRow:
    // arguments[1], Height, should be type double", and error wraps it in the form of an error
    // reply.
    EXPECT_EQ(call(type, owners[c.type], function, QLatin1String(c.args)),
              error(type + '.' + function + QStringLiteral(": ") + QLatin1String(c.message)))
        << c.type << "." << c.function << " " << c.args;
    // All arguments have to be read before the client is called. In SetVertexCoordinate with
    // [0,1,2,"z"] three good values come before the bad one, and still nothing may reach the
    // client.
    EXPECT_TRUE(calls().empty()) << c.type << "." << c.function << " " << c.args;
  }
}

// What one request hands the client: the values of its arguments in order
// (enumerations and flags as integers, numbers as reals, texts as text).
TEST_F(jsEntityRowsTest, ArgumentsReachTheClientConverted)
{
  OWNERS;
  struct Case
  {
    const char* type;
    const char* function;
    const char* args;
    // For border sets HorizontalTop counts 1 and VerticalLeft 8, so both together give 9, while
    // VerticalLeft named twice stays 8 where adding would give 16. For single values the last
    // known name wins: "vqLnWt_050;vqLnWt_ByLayer" gives -1. Unknown or empty pieces between
    // semicolons are passed over as long as one name is found. A bool appears as 0 or 1.
    std::vector<double> integers; // the arguments read as integers, in order
  } const cases[] = {
      // border sets: every name found is OR-ed in, a name twice counts once
      {"vqTable", "SetBordersVisibility",
       "[\"vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop;vqTableBordersLineType_HorizontalInside;"
       "vqTableBordersLineType_HorizontalBottom\",false]",
       {3, 7, 0}},
      {"vqTable", "SetBordersVisibility",
       "[\"vqTableCellType_Title;vqTableCellType_Data\",\"vqTableBordersLineType_VerticalLeft;nothing\",true]", {3, 8, 1}},
      {"vqTable", "SetBordersVisibility",
       "[\"x;vqTableCellType_Header;\",\"vqTableBordersLineType_VerticalLeft;vqTableBordersLineType_VerticalLeft\",true]",
       {2, 8, 1}},
      {"vqTable", "GetBordersVisibility",
       "[\"vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop;vqTableBordersLineType_VerticalLeft\"]", {3, 9}},
      {"vqTable", "SetCellBordersLineWeight",
       "[1,2,\"vqTableBordersLineType_HorizontalTop;vqTableBordersLineType_VerticalRight\",\"vqLnWt_050;vqLnWt_ByLayer\"]",
       {1, 2, 33, -1}},
      // row types and justifications: the last name found counts
      {"vqTable", "SetCellType", "[0,1,\"vqTableCellType_Title;vqTableCellType_Data\"]", {0, 1, 3}},
      {"vqTable", "MergeCells", "[2,1,0,3]", {2, 1, 0, 3}},
      {"vqSimpleNote", "put_Justify", "[\"vqTextJustification_Left;vqTextJustification_Fit\"]", {6}},
      {"vqNote", "put_Justify", "[\"vqNoteJustification_TopLeft;vqNoteJustification_BottomRight\"]", {9}},
      {"vqNote", "put_Direction", "[\"no;vqNoteDirection_ByStyle;\"]", {3}},
      {"vqLeader", "put_Type", "[\"vqLeaderType_LineWithNoArrow;vqLeaderType_LineWithArrow\"]", {3}},
      {"vqAttributeInstance", "put_Justification", "[\"nope;vqTextJustification_Center\"]", {2}},
      {"vqEmbeddedObject", "put_PrintQuality",
       "[\"vqEmbeddedObjectPrintQuality_Monochrome;vqEmbeddedObjectPrintQuality_LowGraphics\"]", {1}},
      {"vqPolygonMesh", "put_FitSmooth", "[\"vqPolygonMeshFitSmooth_Qudratic\"]", {1}},
      {"vqPolyFaceMesh", "AddFace", "[1,5,2,0]", {1, 5, 2, 0}},
      {"vqReferenceImage", "put_Brightness", "[101]", {101}},
  };
  for (Case const& c : cases) {
    calls().clear();
    // The reply is dropped on purpose, as this test looks only at the call that was recorded.
    call(QLatin1String(c.type), owners[c.type], QLatin1String(c.function), QLatin1String(c.args));
    // One request makes exactly one client call. This is an ASSERT because the lines below index
    // the first call; a failure ends the whole test, not just this case.
    ASSERT_EQ(calls().size(), 1u) << c.type << "." << c.function << " " << c.args;
    EXPECT_EQ(calls()[0].name, c.function);
    // The call may have more arguments than the case lists, such as the places for results that
    // follow the inputs, so only a lower bound is asked for. It also keeps the loop below within
    // the recorded arguments.
    ASSERT_GE(calls()[0].args.size(), c.integers.size()) << c.function;
    for (size_t i = 0; i < c.integers.size(); ++i)
      EXPECT_EQ(double(calls()[0].args[i].integer), c.integers[i]) << c.type << "." << c.function << " " << c.args
                                                                    << " argument " << i;
  }
}

// Replies of a client that wrote nothing and failed: their shapes and
// starting values.
TEST_F(jsEntityRowsTest, ARepliesShapeWhenTheClientWroteNothing)
{
  OWNERS;
  // With status 0 the recording client reports failure, and no action writes any result, so each
  // reply shows the values the wrapper itself started from.
  vqTestLog::get().status = 0;
  struct Case
  {
    const char* type;
    const char* function;
    const char* args;
    // Compared byte for byte, so the keys of an object stand in alphabetical order, not in the
    // order of the parameters. Starting values differ by method and have to be kept as they are:
    // some enumerations start as an empty text, others as a named value such as "vqLnWt_000", and
    // a missing array is null in GetClipBoundary but [] in GetPolyLineBoundaryLoopData.
    const char* reply;
  } const cases[] = {
      {"vqAttributeDefinition", "GetAlignmentPoint", "[]", "{\"X\":0,\"Y\":0,\"Z\":0}"},
      {"vqAttributeDefinition", "get_Justification", "[]", "\"\""},
      {"vqAttributeDefinition", "get_Name", "[]", "\"\""},
      {"vqAttributeInstance", "GetName", "[]", "\"\""},
      {"vqBlockInstance", "GetScales", "[]", "{\"ScaleX\":0,\"ScaleY\":0,\"ScaleZ\":0}"},
      {"vqBlockInstance", "GetID", "[]", "0"},
      {"vqBlockInstance", "Explode", "[]", "null"},
      {"vqHyperLink", "GetType", "[]", "\"vqHyperLinkType_None\""},
      {"vqHyperLink", "GetRawData", "[]", "{\"Address\":\"\",\"Description\":\"\",\"Sublocation\":\"\"}"},
      {"vqHyperLink", "GetAsEmailAddress", "[]", "{\"EmailAddress\":\"\",\"Result\":false,\"Subject\":\"\"}"},
      {"vqLeader", "GetAnnotationType", "[]", "\"vqLeaderAnnotationType_Note\""},
      {"vqLeader", "get_Type", "[]", "\"\""},
      {"vqLeader", "GetVertexCoordinate", "[5]", "{\"X\":0,\"Y\":0,\"Z\":0}"},
      {"vqLeader", "AddVertex", "[1,2,3]", "false"},
      {"vqRichLine", "GetVertexCoordinate", "[-1]", "{\"Success\":false,\"X\":0,\"Y\":0,\"Z\":0}"},
      {"vqRichLine", "DeleteVertex", "[0]", "null"},
      {"vqNote", "get_Direction", "[]", "\"\""},
      {"vqTable", "get_Direction", "[]", "\"vqTableDirection_TopToBottom\""},
      {"vqTable", "GetCellType", "[0,0]", "\"\""},
      {"vqTable", "TotalRowCount", "[]", "0"},
      {"vqTable", "GetBordersLineWeight", "[\"vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop\"]",
       "\"vqLnWt_000\""},
      {"vqTable", "GetBordersVisibility", "[\"vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop\"]", "false"},
      {"vqEmbeddedObject", "GetType", "[]", "\"vqEmbeddedObjectType_Unknown\""},
      {"vqEmbeddedObject", "GetPosition", "[]", "{\"X\":0,\"Y\":0,\"Z\":0}"},
      {"vqReferenceImage", "GetClipBoundary", "[]", "null"},
      {"vqFace", "GetVertex3Coordinate", "[]", "{\"X\":0,\"Y\":0,\"Z\":0}"},
      {"vqHatchBoundaryLoop", "GetPolyLineBoundaryLoopData", "[]",
       "{\"BulgesDblArray\":[],\"CoordinateDblArray\":[],\"HasBulge\":false,\"IsClosed\":false}"},
      {"vqHatchBoundaryLoop", "GetArcEdgeData", "[0]",
       "{\"CenterX\":0,\"CenterY\":0,\"EndAngle\":0,\"IsCounterclockwiseFlag\":false,\"Radius\":0,\"StartAngle\":0}"},
      {"vqHatchBoundaryLoop", "GetEdgeType", "[0]", "\"\""},
      {"vqShapeManager", "GetAvailableShapes", "[]", "null"},
      {"vqPolyFaceMesh", "GetFace", "[0]",
       "{\"Corner1Vertex\":0,\"Corner2Vertex\":0,\"Corner3Vertex\":0,\"Corner4Vertex\":0,\"Success\":false}"},
      // a failed edit that left no result says nothing rather than "OK"
      {"vqPolyFaceMesh", "AddVertex", "[1,2,3]", "\"\""},
      {"vqPolyFaceMesh", "AddFace", "[1,2,3,0]", "\"\""},
      {"vqPolygonMesh", "get_FitSmooth", "[]", "\"vqPolygonMeshFitSmooth_None\""},
      {"vqRegion", "GetArea", "[]", "{\"Area\":0}"},
      {"vqRegion", "GetPerimeter", "[]", "{\"Perimeter\":0}"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(call(QLatin1String(c.type), owners[c.type], QLatin1String(c.function), QLatin1String(c.args)),
              QByteArray(c.reply))
        << c.type << "." << c.function << " " << c.args;
}

// Replies of a client that wrote its outs: enumerations by name, outs by
// name, the edit result of a refused edit, objects as references.
TEST_F(jsEntityRowsTest, RepliesCarryWhatTheClientWrote)
{
  OWNERS;
  vqTestLog::get().status = 1;
  // Plays the client: it gets the recorded call and writes through the result pointers among its
  // arguments. It goes by the method name alone, whatever the class, so one branch can serve
  // several cases. The index given to vqTestOutArg counts all arguments, inputs first.
  vqTestLog::get().action = [](vqTestCall const& c) {
    // A getter has no inputs, so its result is argument 0. The value 11 must come back as
    // "vqTextJustification_MiddleCenter" from both methods.
    if (c.name == "get_Justification" || c.name == "get_Justify")
      *vqTestOutArg<int>(c, 0) = 11;
    if (c.name == "GetEdgeType")
      *vqTestOutArg<vqHatchEdgeType_e>(c, 1) = vqHatchEdgeType_e(2);
    // The cell type and the border set take places 0 and 1, so the weight is argument 2. The
    // negative value checks that special weights are named too: -2 becomes "vqLnWt_ByBlock".
    if (c.name == "GetBordersLineWeight")
      *vqTestOutArg<vqLineWeight_e>(c, 2) = vqLineWeight_e(-2);
    // The four corners are arguments 0 to 3 and the edit result follows them. The 2 written here
    // must win over the status of 1, so the reply names the refusal although the call itself
    // succeeded.
    if (c.name == "AddFace")
      *vqTestOutArg<vqPolyFaceMeshEditResult_e>(c, 4) = vqPolyFaceMeshEditResult_e(2);
    // Other classes have an AddVertex too. The count of arguments picks the form with a result
    // after X, Y and Z, so that argument 3 exists before it is written to.
    if (c.name == "AddVertex" && c.args.size() == 4)
      *vqTestOutArg<vqPolyFaceMeshEditResult_e>(c, 3) = vqPolyFaceMeshEditResult_e(1);
    if (c.name == "GetArea")
      *vqTestOutArg<double>(c, 0) = 4;
    // Argument 0 is the vertex index from the request; the coordinates and the success flag come
    // after it.
    if (c.name == "GetVertexCoordinate") {
      *vqTestOutArg<double>(c, 1) = 85;
      *vqTestOutArg<double>(c, 2) = 105;
      *vqTestOutArg<double>(c, 3) = 1;
      *vqTestOutArg<bool>(c, 4) = true;
    }
  };
  struct Case
  {
    const char* type;
    const char* function;
    const char* args;
    const char* reply;
  } const cases[] = {
      {"vqAttributeInstance", "get_Justification", "[]", "\"vqTextJustification_MiddleCenter\""},
      {"vqSimpleNote", "get_Justify", "[]", "\"vqTextJustification_MiddleCenter\""},
      {"vqHatchBoundaryLoop", "GetEdgeType", "[1]", "\"vqHatchEdgeType_CircleArc\""},
      {"vqTable", "GetBordersLineWeight", "[\"vqTableCellType_Data\",\"vqTableBordersLineType_HorizontalTop\"]",
       "\"vqLnWt_ByBlock\""},
      {"vqPolyFaceMesh", "AddFace", "[1,5,2,0]", "\"vqPolyFaceMeshEditResult_InvalidMeshVertexIndex\""},
      {"vqPolyFaceMesh", "AddVertex", "[1,2,3]", "\"vqPolyFaceMeshEditResult_VertexAfterFace\""},
      {"vqPolygonMesh", "GetVertexCoordinate", "[5]", "{\"Success\":true,\"X\":85,\"Y\":105,\"Z\":1}"},
      {"vqRegion", "GetArea", "[]", "{\"Area\":4}"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(call(QLatin1String(c.type), owners[c.type], QLatin1String(c.function), QLatin1String(c.args)),
              QByteArray(c.reply))
        << c.type << "." << c.function << " " << c.args;
  // The action has to go before the next request, or AddFace would again be given the value 2. The
  // status stays 1, so that request shows a success with nothing written, which reads "OK"; the
  // same silence with status 0 gives an empty text in the test above.
  vqTestLog::get().action = nullptr;

  // a successful edit that left OK says OK
  EXPECT_EQ(call(QStringLiteral("vqPolyFaceMesh"), owners["vqPolyFaceMesh"], QStringLiteral("AddFace"),
                 QStringLiteral("[1,2,3,0]")),
            QByteArray("\"vqPolyFaceMeshEditResult_OK\""));
  // objects come back as new references of their class, one id per call
  for (const char* function : {"GetBlockDefinition", "GetBlockDefinition"}) {
    // The reply is parsed instead of compared as text, so the check doesn't depend on the id the
    // new reference was given. A reply that isn't a JSON object would leave the type empty and
    // fail the comparison.
    const QJsonObject ref = QJsonDocument::fromJson(call(QStringLiteral("vqBlockInstance"), owners["vqBlockInstance"],
                                                         QLatin1String(function)))
                                .object();
    EXPECT_EQ(ref.value(QStringLiteral("type")).toString(), QStringLiteral("vqBlockDefinition")) << function;
  }
}

// A name that another class has, or that differs in one letter's case, is
// not in the class's map: nothing is called.
TEST_F(jsEntityRowsTest, ANameNotInTheClassesMapCallsNothing)
{
  OWNERS;
  struct Case
  {
    const char* type;
    // Near misses on purpose: get_Name belongs to vqAttributeDefinition while vqAttributeInstance
    // has GetName, and "settext" differs from SetText only in case. A name added to one of these
    // classes later has to leave this list.
    const char* function;
  } const cases[] = {
      {"vqAttributeInstance", "put_Constant"}, {"vqAttributeInstance", "get_Name"}, {"vqAttributeInstance", "put_Name"},
      {"vqHyperLink", "get_Layer"},            {"vqTolerance", "SetNormal"},        {"vqTolerance", "get_Rotation"},
      {"vqLeader", "SetNormal"},               {"vqLeader", "GetPosition"},         {"vqLeader", "get_Rotation"},
      {"vqRichLine", "put_RichLineStyle"},     {"vqRichLine", "RemoveLastVertex"},  {"vqBlockInstance", "get_TextStyle"},
      {"vqFace", "get_Thickness"},             {"vqFace", "GetNormal"},             {"vqSolid", "get_Edge1Visible"},
      {"vqTrace", "get_Edge1Visible"},         {"vqHatchBoundaryLoop", "get_Layer"}, {"vqShapeManager", "get_Layer"},
      {"vqTable", "settext"},                  {"vqPolygonMesh", "GetFace"},        {"vqPolyFaceMesh", "GetMVertexCount"},
  };
  for (Case const& c : cases) {
    calls().clear();
    const QString type = QLatin1String(c.type), function = QLatin1String(c.function);
    // The id belongs to an existing object of the class, so the name alone causes the refusal. The
    // same arguments are sent every time and the reply says nothing about them, because an unknown
    // name is answered first.
    EXPECT_EQ(call(type, owners[c.type], function, QStringLiteral("[\"a\",1]")),
              QStringLiteral("{\"message\":\"%1.%2: no such function\",\"name\":\"vqJServerError\"}")
                  .arg(type, function)
                  .toUtf8())
        << c.type << "." << c.function;
    EXPECT_TRUE(calls().empty()) << c.type << "." << c.function;
  }
}

} // namespace
