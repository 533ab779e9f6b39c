// Requests through the script server's dispatch to the generated wrappers,
// over the client layer's recording objects: argument errors and what
// reaches the client, enumerations both ways, replies of outs and objects,
// the owner's class, the rows that refuse or act late.
#include "jsWireTestKit.h"
#include "jsWireRegistry.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <vqLongArray.h>
#include <vqObjectPtrArray.h>
#include <vector>

namespace {

using jsWireDispatchTest = jsWireTest;

// Arguments are checked before the client is reached: a refused request replies with an error that
// names class, function, position and parameter, and the recording stays empty.
TEST_F(jsWireDispatchTest, AnArgumentThatDoesNotReadIsNamedAndNothingIsCalled)
{
  const int line = put<vqLine_c>(vqLineType);
  const int app = putApplication();
  const int layer = put<vqLayer_c>(vqLayerType);
  const int sketch = put<vqSketchManager_c>(vqSketchManagerType);
  const int doc = put<vqDocument_c>(vqDocumentType);
  const int region = put<vqRegion_c>(vqRegionType);
  const int image = put<vqReferenceImage_c>(vqReferenceImageType);
  const int note = put<vqNote_c>(vqNoteType);
  // The args are the JSON array as a script sends it, and positions count from zero: "[1,2]" for
  // SetFirstPoint lacks the third number, so the error names arguments[2], Z. Enumerations travel
  // as names and must match exactly: a leading space, another case, the plain number 50 or a lone
  // ";" is refused as not being a String.
  struct Case
  {
    const char* type;
    int id;
    const char* function;
    const char* args;
    const char* message;
  } cases[] = {
      {"vqLine", line, "SetFirstPoint", "[1,2]", "vqLine.SetFirstPoint: arguments[2], Z, should be type double"},
      {"vqLine", line, "SetFirstPoint", "[1,\"2\",3]", "vqLine.SetFirstPoint: arguments[1], Y, should be type double"},
      {"vqLine", line, "put_LineWeight", "[\" vqLnWt_050\"]", "vqLine.put_LineWeight: arguments[0], NewVal, should be type String"},
      {"vqLine", line, "put_LineWeight", "[\"vqlnwt_005\"]", "vqLine.put_LineWeight: arguments[0], NewVal, should be type String"},
      {"vqLine", line, "put_LineWeight", "[50]", "vqLine.put_LineWeight: arguments[0], NewVal, should be type String"},
      {"vqLine", line, "put_LineWeight", "[\";\"]", "vqLine.put_LineWeight: arguments[0], NewVal, should be type String"},
      {"vqLine", line, "put_Layer", "[]", "vqLine.put_Layer: arguments[0], NewVal, should be type String"},
      {"vqLine", line, "Select", "[1]", "vqLine.Select: arguments[0], SelectFlag, should be type bool"},
      {"vqApplication", app, "OpenDocument", "[\"x.dxf\",\"NoSuchOption\"]",
       "vqApplication.OpenDocument: arguments[1], Option, should be type String"},
      {"vqApplication", app, "Zoom", "[\"nothing\",[1],[2]]", "vqApplication.Zoom: arguments[0], Range, should be type String"},
      {"vqApplication", app, "GetRGBColor", "[10,20.5,30]", "vqApplication.GetRGBColor: arguments[1], Green, should be type long"},
      {"vqLayer", layer, "GetLineSyleInViewport", "[]",
       "vqLayer.GetLineSyleInViewport: arguments[0], Viewport, should be type vqViewport"},
      {"vqLayer", layer, "SetLineWeightInViewport", "[\"nope\"]",
       "vqLayer.SetLineWeightInViewport: arguments[0], LineWeight, should be type String"},
      {"vqLayer", layer, "SetFrozenInViewport", "[true]",
       "vqLayer.SetFrozenInViewport: arguments[1], Viewport, should be type vqViewport"},
      {"vqSketchManager", sketch, "InsertLine", "[0,0,0,1,1]",
       "vqSketchManager.InsertLine: arguments[5], EndZ, should be type double"},
      {"vqSketchManager", sketch, "InsertPolyline2D", "[[0,0,10]]",
       "vqSketchManager.InsertPolyline2D: arguments[1], Closed, should be type bool"},
      {"vqSketchManager", sketch, "InsertTable", "[0,0,2,2,1,1,\"vqTableCellType_Title\",\"Header\",\"vqTableCellType_Data\"]",
       "vqSketchManager.InsertTable: arguments[7], SecondRowStyle, should be type String"},
      {"vqDocument", doc, "GetObjectByHandle", "[7]", "vqDocument.GetObjectByHandle: arguments[0], Handle, should be type String"},
      {"vqRegion", region, "put_Color", "[]", "vqRegion.put_Color: arguments[0], Color, should be type vqColor"},
      {"vqReferenceImage", image, "put_Transparency", "[{}]",
       "vqReferenceImage.put_Transparency: arguments[0], NewVal, should be type bool"},
      {"vqNote", note, "SetPosition", "[1,2,\"3\"]", "vqNote.SetPosition: arguments[2], Z, should be type double"},
  };
  for (Case const& c : cases) {
    // The recording is emptied for each case, so a call that slips through is reported against the
    // case that made it.
    calls().clear();
    EXPECT_EQ(call(QLatin1String(c.type), c.id, QLatin1String(c.function), QLatin1String(c.args)),
              error(QLatin1String(c.message)))
        << c.function << " " << c.args;
    EXPECT_TRUE(calls().empty()) << c.function << " " << c.args;
  }
  // the three names spelt as the interface spells them; in full they are unknown
  for (const char* function : {"GetLineStyleInViewport", "GetTransparencyInViewport", "SetTransparencyInViewport"})
    EXPECT_EQ(call(QStringLiteral("vqLayer"), layer, QLatin1String(function), QStringLiteral("[1]")),
              QStringLiteral("{\"message\":\"vqLayer.%1: no such function\",\"name\":\"vqJServerError\"}")
                  .arg(QLatin1String(function))
                  .toUtf8())
        << function;
  // The short spelling is a known function, as its error is about the missing viewport and not "no
  // such function". Correcting the spelling in the table would break scripts that use it.
  EXPECT_EQ(call(QStringLiteral("vqLayer"), layer, QStringLiteral("GetTranparencyInViewport")),
            error(QStringLiteral("vqLayer.GetTranparencyInViewport: arguments[0], Viewport, should be type vqViewport")));
  EXPECT_TRUE(calls().empty());
}

TEST_F(jsWireDispatchTest, ArgumentsReachTheClientInOrderAndOutsComeBackByName)
{
  vqObject* lineObject = nullptr;
  const int line = put<vqLine_c>(vqLineType, &lineObject);
  const QString type = QStringLiteral("vqLine");

  // A setter has no outputs, so its reply is null; what it did shows in the recorded call.
  EXPECT_EQ(call(type, line, QStringLiteral("SetFirstPoint"), QStringLiteral("[1,2.5,-3]")), QByteArray("null"));
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].name, "SetFirstPoint");
  ASSERT_EQ(calls()[0].args.size(), 3u);
  EXPECT_EQ(calls()[0].args[0].real, 1.0);
  EXPECT_EQ(calls()[0].args[1].real, 2.5);
  EXPECT_EQ(calls()[0].args[2].real, -3.0);

  calls().clear();
  // Two names joined by a semicolon read as one argument, and what reaches the client is 100, the
  // value of the second name.
  EXPECT_EQ(call(type, line, QStringLiteral("put_LineWeight"), QStringLiteral("[\"vqLnWt_050;vqLnWt_100\"]")),
            QByteArray("null"));
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].args[0].integer, 100);

  // Status is what the recording client returns from its calls, 1 standing for success here. The
  // action runs inside the call and plays the client's part by writing the outputs.
  vqTestLog::get().status = 1;
  // Outputs are addressed by their position among the client's arguments, and the type given to
  // vqTestOutArg has to be that of the output written to.
  vqTestLog::get().action = [](vqTestCall const& c) {
    if (c.name == "get_LineWeight")
      *vqTestOutArg<vqLineWeight_e>(c, 0) = vqLineWeight_e(100);
    if (c.name == "GetFirstPoint") {
      *vqTestOutArg<double>(c, 0) = 0.1;
      *vqTestOutArg<double>(c, 1) = -2;
      *vqTestOutArg<double>(c, 2) = 1e17;
    }
    if (c.name == "GetEndParams") {
      *vqTestOutArg<double>(c, 0) = 1;
      *vqTestOutArg<double>(c, 1) = 2;
    }
  };
  EXPECT_EQ(call(type, line, QStringLiteral("get_LineWeight")), QByteArray("\"vqLnWt_100\""));
  // Numbers are written with 17 significant digits where needed, so a double reads back unchanged:
  // 0.1 becomes 0.10000000000000001, while -2 stays short.
  EXPECT_EQ(call(type, line, QStringLiteral("GetFirstPoint")),
            QByteArray("{\"X\":0.10000000000000001,\"Y\":-2,\"Z\":1e+17}"));
  // The names in a reply are in alphabetical order, not in the order of the outputs: EndParameter
  // comes first although it is the client's second output.
  EXPECT_EQ(call(type, line, QStringLiteral("GetEndParams")), QByteArray("{\"EndParameter\":2,\"StartParameter\":1}"));
  // Left in place, the action could still write 100 into the line weight and hide the first value
  // that the next checks look for.
  vqTestLog::get().action = nullptr;
  // a failed getter answers the outputs' first values
  vqTestLog::get().status = 0;
  EXPECT_EQ(call(type, line, QStringLiteral("get_LineWeight")), QByteArray("\"vqLnWt_000\""));
  EXPECT_EQ(call(type, line, QStringLiteral("GetLength")), QByteArray("0"));
  EXPECT_EQ(call(type, line, QStringLiteral("get_Layer")), QByteArray("\"\""));
}

TEST_F(jsWireDispatchTest, ColoursByComponentsAndTheirRgbOuts)
{
  const int app = putApplication();
  const int colour = put<vqColor_c>(vqColorType);
  const QByteArray made = call(QStringLiteral("vqApplication"), app, QStringLiteral("GetRGBColor"), QStringLiteral("[10,20,30]"));
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].args[0].integer, 10);
  EXPECT_EQ(calls()[0].args[1].integer, 20);
  EXPECT_EQ(calls()[0].args[2].integer, 30);
  // An object result travels as a reference of id, macroId and type. The id has to lead to a
  // stored object, or the script couldn't use the colour in its next request.
  const QVariantMap reference = QJsonDocument::fromJson(made).toVariant().toMap();
  EXPECT_EQ(reference.value(QStringLiteral("type")).toString(), QStringLiteral("vqColor"));
  EXPECT_EQ(reference.value(QStringLiteral("macroId")).toInt(), depotId);
  ASSERT_NE(depot->getObject(reference.value(QStringLiteral("id")).toInt()), nullptr);

  // The outputs are longs in the order red, green, blue; the reply names them, so the script
  // doesn't depend on that order.
  vqTestLog::get().action = [](vqTestCall const& c) {
    if (c.name == "GetRGB") {
      *vqTestOutArg<long>(c, 0) = 10;
      *vqTestOutArg<long>(c, 1) = 20;
      *vqTestOutArg<long>(c, 2) = 30;
    }
  };
  EXPECT_EQ(call(QStringLiteral("vqColor"), colour, QStringLiteral("GetRGB")), QByteArray("{\"Blue\":30,\"Green\":20,\"Red\":10}"));
}

// The class named in a request has to be that of the stored object. A mismatch answers null rather
// than an error and leaves the object alone, even for "release".
TEST_F(jsWireDispatchTest, TheOwnerMustBeOfTheClassItsTypeNames)
{
  const int line = put<vqLine_c>(vqLineType);
  EXPECT_EQ(call(QStringLiteral("vqCircle"), line, QStringLiteral("get_Radius")), QByteArray("null"));
  EXPECT_EQ(call(QStringLiteral("vqCircle"), line, QStringLiteral("release")), QByteArray("null"));
  EXPECT_NE(depot->getObject(line), nullptr);
  // Function names are case-sensitive, so "Release" is unknown and the line survives it.
  EXPECT_EQ(call(QStringLiteral("vqLine"), line, QStringLiteral("Release")),
            QByteArray("{\"message\":\"vqLine.Release: no such function\",\"name\":\"vqJServerError\"}"));
  EXPECT_NE(depot->getObject(line), nullptr);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(call(QStringLiteral("vqLine"), line, QStringLiteral("release")), QByteArray("null"));
  EXPECT_EQ(depot->getObject(line), nullptr);
  // After its release the id leads to nothing, and a request on it answers null just as one under
  // the wrong class does.
  EXPECT_EQ(call(QStringLiteral("vqLine"), line, QStringLiteral("get_Layer")), QByteArray("null"));

  // an object argument of another class than the row's reaches the client as none
  const int layer = put<vqLayer_c>(vqLayerType);
  const int circle = put<vqCircle_c>(vqCircleType);
  calls().clear();
  // The reference claims vqColor but its id leads to a circle. Such an argument becomes a null
  // object and gives a null reply, unlike a missing one, which is an argument error.
  EXPECT_EQ(call(QStringLiteral("vqLayer"), layer, QStringLiteral("put_Color"),
                 QStringLiteral("[%1]").arg(reference(circle, QStringLiteral("vqColor")))),
            QByteArray("null"));
  EXPECT_TRUE(calls().empty()) << "the client refuses a null colour";
}

TEST_F(jsWireDispatchTest, EnumerationResultsThatSayNothingOnFailure)
{
  const int app = putApplication();
  const QString type = QStringLiteral("vqApplication");
  // The status is what the client returns, and written is the value it puts in the error output. A
  // written value is reported even when the status is 0; with nothing written and a status of 0 or
  // 2 the reply is the empty text, so a script can't take the output's initial value for success.
  struct Case
  {
    int status;
    int written; // -1: not written
    const char* reply;
  } cases[] = {
      {1, 0, "\"vqRunCommand_Succeeded\""},
      {1, 1, "\"vqRunCommand_InvalidCommand\""},
      {0, 1, "\"vqRunCommand_InvalidCommand\""},
      {1, 3, "\"\""}, // two flags: no one name's value
      {0, -1, "\"\""},
      {2, -1, "\"\""},
  };
  for (Case const& c : cases) {
    vqTestLog::get().status = c.status;
    // The lambda captures this copy by value, so the stored action doesn't refer to the loop's
    // case.
    const int written = c.written;
    // The error is RunCommand's third argument, after the command and the flag. Inside the lambda,
    // call is the recorded call and hides the fixture's function of that name.
    vqTestLog::get().action = [written](vqTestCall const& call) {
      if (written >= 0)
        *vqTestOutArg<vqRunCommandError_e>(call, 2) = vqRunCommandError_e(written);
    };
    EXPECT_EQ(call(type, app, QStringLiteral("RunCommand"), QStringLiteral("[\"_LINE\",true]")), QByteArray(c.reply))
        << c.status << " " << c.written;
  }
  // This action writes to argument 2 of whatever client function is called next, without looking
  // at its name, so it must go before other functions are tried.
  vqTestLog::get().action = nullptr;

  // every create row: a refusal that wrote no error is no success
  const int document = put<vqDocument_c>(vqDocumentType);
  struct Create
  {
    const char* owner;
    int id;
    const char* function;
    const char* args;
  } creates[] = {
      {"vqApplication", app, "CreateCommand", "[\"{uuid}\",\"X\"]"},
      {"vqApplication", app, "CreateCommand2", "[\"{uuid}\",\"X\",\"Y\"]"},
      {"vqApplication", app, "CreateUserCommand", "[\"{uuid}\",\"X\",\"_LINE\",\"\",\"\",\"\",\"vqUIState_Document\"]"},
      {"vqDocument", document, "CreateLispFunction", "[\"{uuid}\",\"\"]"},
  };
  struct Outcome
  {
    int status;
    int written; // -1: not written
    const char* error;
  } outcomes[] = {
      {0, -1, ""},
      {2, -1, ""},
      {0, 1, "vqCreateCommand_CommandNameExisted"},
      {1, 0, "vqCreateCommand_Succeeded"},
  };
  // Four functions with four outcomes make sixteen requests, so a create row that treats failure
  // differently from the others shows up by name.
  for (Create const& c : creates)
    for (Outcome const& o : outcomes) {
      vqTestLog::get().status = o.status;
      const int written = o.written;
      // The create functions take different numbers of inputs, but their error is the last output
      // but one, so its position is counted from the end.
      vqTestLog::get().action = [written](vqTestCall const& made) {
        if (written >= 0)
          *vqTestOutArg<vqCreateCommandError_e>(made, int(made.args.size()) - 2) = vqCreateCommandError_e(written);
      };
      const QVariantMap created = QJsonDocument::fromJson(call(QString::fromLatin1(c.owner), c.id,
                                                               QString::fromLatin1(c.function), QString::fromLatin1(c.args)))
                                      .toVariant()
                                      .toMap();
      // A reply without the key would read as the empty text below and pass for the outcomes that
      // expect none, so its presence is checked first.
      ASSERT_TRUE(created.contains(QStringLiteral("Error"))) << c.function << " " << o.status;
      EXPECT_EQ(created.value(QStringLiteral("Error")).toString().toStdString(), std::string(o.error))
          << c.function << " status " << o.status << " error " << o.written;
    }
  // The action and the status live in the shared log, not in this test, so both are put back.
  vqTestLog::get().action = nullptr;
  vqTestLog::get().status = 0;
}

// The reply carries types and entities in two lists that a script reads by index: entry 0 pairs 21
// with the line, entry 1 pairs 22 with the circle.
TEST_F(jsWireDispatchTest, GetEntitiesKeepsItsListsAligned)
{
  const int sketch = put<vqSketchManager_c>(vqSketchManagerType);
  vqTestLog::get().status = 1;
  // Arguments 0 and 1 are the request's inputs, the filter and a list; 2 and 3 are the output
  // lists. The name check keeps the action from writing into another function's arguments.
  vqTestLog::get().action = [](vqTestCall const& c) {
    if (c.name != "GetEntities")
      return;
    *vqTestOutArg<QList<long>>(c, 2) = {21, 22};
    *vqTestOutArg<QList<vqObject*>>(c, 3) = {vqTestLog::get().resultOf(vqLineType),
                                             vqTestLog::get().resultOf(vqCircleType)};
  };
  const QVariantMap reply = QJsonDocument::fromJson(call(QStringLiteral("vqSketchManager"), sketch,
                                                         QStringLiteral("GetEntities"),
                                                         QStringLiteral("[{\"id\":0,\"macroId\":0,\"type\":\"\"},[]]")))
                                .toVariant()
                                .toMap();
  const QVariantList types = reply.value(QStringLiteral("EntityTypeLongArray")).toList();
  const QVariantList entities = reply.value(QStringLiteral("EntitiesArray")).toList();
  // The sizes are asserted before the lists are indexed, and the whole reply is printed if they
  // differ.
  ASSERT_EQ(types.size(), 2) << QJsonDocument::fromVariant(reply).toJson().constData();
  ASSERT_EQ(entities.size(), 2);
  EXPECT_EQ(types[0].toInt(), 21);
  EXPECT_EQ(entities[0].toMap().value(QStringLiteral("type")).toString(), QStringLiteral("vqLine"));
  EXPECT_EQ(types[1].toInt(), 22);
  EXPECT_EQ(entities[1].toMap().value(QStringLiteral("type")).toString(), QStringLiteral("vqCircle"));
  // the null filter reached the client as none
  ASSERT_FALSE(calls().empty());
  EXPECT_EQ(calls().back().args[0].object, nullptr);
}

// A test object that counts its deletions.
struct Counted : vqObject
{
  // The counter is held by reference, so it has to outlive the object.
  explicit Counted(vqObjectType_e type, int& deleted) : m_deleted(deleted) { setVqType(type); }
  // Counting in the overriding destructor also catches a deletion made through a vqObject pointer,
  // which is how the array holds it.
  ~Counted() override { ++m_deleted; }
  int& m_deleted;
};

// Calls align directly, without the dispatch. It shortens both lists together, so that the entries
// left at one index still belong to each other.
TEST(jsWireAlignTest, AnEntityWithoutAnApiClassLeavesBothLists)
{
  // In entities, -1 adds a null pointer and 0 an object whose type is no class. With types 21, 0,
  // 22 and a null in the middle, the second entry leaves both lists and 22 moves up to index 1.
  // Where the lengths differ, the longer list loses its tail.
  struct Case
  {
    const char* name;
    std::vector<long> types;
    std::vector<int> entities; // a type id, -1 for a null element
    std::vector<long> keptTypes;
    std::vector<int> keptEntities;
  } cases[] = {
      {"aligned", {21, 22}, {21, 22}, {21, 22}, {21, 22}},
      {"a null in the middle", {21, 0, 22}, {21, -1, 22}, {21, 22}, {21, 22}},
      {"an object of no class", {21, 0}, {21, 0}, {21}, {21}},
      {"more entities than types", {21}, {21, 22}, {21}, {21}},
      {"more types than entities", {21, 22, 23}, {21}, {21}, {21}},
      {"nothing", {}, {}, {}, {}},
  };
  for (Case const& c : cases) {
    int deleted = 0;
    vqLongArray types;
    for (long t : c.types)
      types.add(t);
    vqObjectPtrArray entities;
    int made = 0;
    for (int e : c.entities) {
      entities.add(e < 0 ? nullptr : new Counted(vqObjectType_e(e), deleted));
      // Null elements are not counted, since there is nothing to delete for them.
      made += e < 0 ? 0 : 1;
    }
    jsWireRegistry::align(types, entities);
    ASSERT_EQ(types.getSize(), c.keptTypes.size()) << c.name;
    ASSERT_EQ(entities.getSize(), c.keptEntities.size()) << c.name;
    for (unsigned i = 0; i < types.getSize(); ++i) {
      EXPECT_EQ(types[i], c.keptTypes[i]) << c.name;
      EXPECT_EQ(int(entities[i]->getVqType()), c.keptEntities[i]) << c.name;
    }
    // For types {21} with entities {21, 22}, two objects are made and one is kept, so one deletion
    // is due. This has to be read before the loop below, whose deletions raise the same counter.
    EXPECT_EQ(deleted, made - int(c.keptEntities.size())) << c.name << ": what leaves is deleted";
    // The objects that stay are not deleted by align; they still belong to the caller, here the
    // test.
    for (unsigned i = 0; i < entities.getSize(); ++i)
      delete entities[i];
  }
}

// The number of entities a request would make is worked out from its arguments, and one that asks
// for too many is refused before the client is called.
TEST_F(jsWireDispatchTest, RequestsForTooManyNewEntitiesAreRefused)
{
  const int sketch = put<vqSketchManager_c>(vqSketchManagerType);
  const int line = put<vqLine_c>(vqLineType);
  const QString type = QStringLiteral("vqSketchManager");
  // The patterns are given a single entity, so the counts come from the pattern's own numbers.
  const QString ref = reference(line, QStringLiteral("vqLine"));
  // A table of 1000 by 100, 100000 cells, passes and one of 1000 by 101 doesn't. With both angles
  // given, 3.1415927 / 1.5707963 is about 2 and passes in spite of the number 200000, while
  // 6.2831853 / 0.00001 is over 628000 and is refused in spite of the number 2. The 3D grid asks
  // for 100 * 100 * 100, a million.
  struct Case
  {
    const char* function;
    QString args;
    bool refused;
  } cases[] = {
      {"InsertTable", QStringLiteral("[0,0,1000,101,1,1,\"vqTableCellType_Title\",\"vqTableCellType_Header\",\"vqTableCellType_Data\"]"), true},
      {"InsertTable", QStringLiteral("[0,0,1000,100,1,1,\"vqTableCellType_Title\",\"vqTableCellType_Header\",\"vqTableCellType_Data\"]"), false},
      {"PatternLinear", QStringLiteral("[1000,1000,1,1,0,[21],[%1]]").arg(ref), true},
      {"PatternLinear", QStringLiteral("[10,10,1,1,0,[21],[%1]]").arg(ref), false},
      {"PatternCircular", QStringLiteral("[\"vqBasePatternOn_AngleBetweenAndElementsNumber\",1,360,200000,0,0,0,0,true,[21],[%1]]").arg(ref), true},
      // based on the two angles, the number is not read: their ratio counts
      {"PatternCircular", QStringLiteral("[\"vqBasePatternOn_FillAngleAndAngleBetween\",1.5707963,3.1415927,200000,0,0,0,0,true,[21],[%1]]").arg(ref), false},
      {"PatternCircular", QStringLiteral("[\"vqBasePatternOn_FillAngleAndAngleBetween\",0.00001,6.2831853,2,0,0,0,0,true,[21],[%1]]").arg(ref), true},
      // a fill angle of zero is a full turn
      {"PatternCircular", QStringLiteral("[\"vqBasePatternOn_FillAngleAndAngleBetween\",0.00001,0,2,0,0,0,0,true,[21],[%1]]").arg(ref), true},
      {"Pattern3DLinear", QStringLiteral("[100,100,100,1,1,1,[%1]]").arg(ref), true},
      {"Pattern3DCircular", QStringLiteral("[2000000,360,true,{},{},[%1]]").arg(ref), true},
  };
  for (Case const& c : cases) {
    calls().clear();
    const QByteArray reply = call(type, sketch, QLatin1String(c.function), c.args);
    if (c.refused) {
      EXPECT_EQ(reply, error(QStringLiteral("vqSketchManager.%1: too many entities").arg(QLatin1String(c.function))))
          << c.function;
      EXPECT_TRUE(calls().empty()) << c.function;
    } else {
      // A request within the limit has to get past the check and reach the client; what the
      // recording client makes of it is not looked at.
      EXPECT_FALSE(reply.contains("vqJServerError")) << c.function << " " << reply.constData();
      EXPECT_FALSE(calls().empty()) << c.function;
    }
  }
}

// Closing a document or the program while its request is still being answered could take away what
// the reply needs, so both answer null at once and the client's calls follow from the event loop.
TEST_F(jsWireDispatchTest, ClosingAndExitingWaitForTheReply)
{
  const int app = putApplication();
  const QString type = QStringLiteral("vqApplication");
  EXPECT_EQ(call(type, app, QStringLiteral("CloseDocument"), QStringLiteral("[\"a.dxf\",false]")), QByteArray("null"));
  EXPECT_EQ(call(type, app, QStringLiteral("ExitApplication")), QByteArray("null"));
  EXPECT_TRUE(calls().empty()) << "nothing before the reply has gone";
  // the script may release its application object at once
  EXPECT_EQ(call(type, app, QStringLiteral("release")), QByteArray("null"));
  QElapsedTimer clock;
  clock.start();
  // The late calls run only while events are processed, so the test drives the loop itself. It
  // stops as soon as both have arrived and gives up after five seconds.
  while (calls().size() < 2 && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_EQ(calls().size(), 2u);
  // The late calls keep the order of the requests, closing before exiting, and still reach the
  // client although the script's application object was released in between.
  EXPECT_EQ(calls()[0].name, "CloseDocument");
  EXPECT_EQ(calls()[0].args[0].text, QStringLiteral("a.dxf"));
  EXPECT_EQ(calls()[1].name, "ExitApplication");
}

TEST_F(jsWireDispatchTest, EveryClassOfTheTableHasItsRows)
{
  // The counts are fixed numbers on purpose: a row added to or lost from one of these classes
  // fails here, and the number has to be changed along with the table.
  struct Count
  {
    vqObjectType_e type;
    int rows;
  } counts[] = {
      // the application's 64: "release", "releaseAll" and the 62 functions of its map
      {vqApplicationType, 64}, {vqDocumentType, 77}, {vqLineType, 47},  {vqCircleType, 46},  {vqLayerType, 55},
      {vqLayerManagerType, 18}, {vqModelType, 18}, {vqColorType, 10}, {vqTransparencyType, 7},
      // the shared entity rows and each class's own
      {vqAttributeDefinitionType, 71}, {vqBlockInstanceType, 44}, {vqToleranceType, 50}, {vqLeaderType, 51},
      {vqRichLineType, 47}, {vqTableType, 98}, {vqHyperLinkType, 11}, {vqHatchType, 38}, {vqRegionType, 35},
  };
  for (Count const& c : counts)
    EXPECT_EQ(jsWireRegistry::rowCount(c.type), c.rows) << c.type;
}

// "Save" of a document: the client's Save with the error output alone, the
// error's name as the reply (the document's name, asked first for the path
// rule, can't be had from the recording object: nothing stands in the way).
TEST_F(jsWireDispatchTest, SaveAnswersTheNameOfTheSaveError)
{
  const int doc = put<vqDocument_c>(vqDocumentType);
  calls().clear();
  // a save that is done: the document's own file lies under the home folder
  vqTestLog::get().status = 1;
  vqTestLog::get().action = [](vqTestCall const& c) {
    if (c.name == "GetPathName")
      *vqTestOutArg<QString>(c, 0) = QDir::homePath() + QStringLiteral("/a.dxf");
  };
  const QByteArray reply = call(QStringLiteral("vqDocument"), doc, QStringLiteral("Save"));
  vqTestLog::get().action = nullptr;
  // Two calls, in this order: the path is asked for and judged before the client's Save is made.
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0].name, "GetPathName");
  EXPECT_EQ(calls()[1].name, "Save");
  // The action writes nothing for Save, so with status 1 and an untouched error output the reply
  // is the name of success.
  EXPECT_EQ(reply, QByteArray("\"vqDocumentSave_Succeeded\""));
}

} // namespace

namespace {

TEST_F(jsWireDispatchTest, TheHandWrittenRowsAnswerObjectsOfTheirOwnClass)
{
  const int app = putApplication();
  const int doc = put<vqDocument_c>(vqDocumentType);
  const int line = put<vqLine_c>(vqLineType);
  const QString application = QStringLiteral("vqApplication");
  // The third case has the id of a live line but an empty type, and is answered as undefined: the
  // id alone is not enough, the reference must name its class too.
  struct Case
  {
    QString args;
    const char* reply;
  } types[] = {
      {QStringLiteral("[%1]").arg(reference(line, QStringLiteral("vqLine"))), "\"vqLineType\""},
      {QStringLiteral("[%1]").arg(reference(app, QStringLiteral("vqApplication"))), "\"vqApplicationType\""},
      {QStringLiteral("[{\"id\":%1,\"macroId\":%2,\"type\":\"\"}]").arg(line).arg(depotId), "\"vqObjectUndefinedType\""},
  };
  for (Case const& c : types)
    EXPECT_EQ(call(application, app, QStringLiteral("GetObjectType"), c.args), QByteArray(c.reply)) << c.args.toStdString();
  // Leaving the argument out is an argument error, not the undefined type.
  EXPECT_EQ(call(application, app, QStringLiteral("GetObjectType")),
            error(QStringLiteral("vqApplication.GetObjectType: arguments[0], Obj, should be type vqObject")));

  // the recording document reports a circle's type and hands out a line
  vqTestLog::get().status = 1;
  // Without an action, the recording client's own answers come back. Its reported type and its
  // object disagree, which shows where the two parts of the reply come from: ObjType is passed on
  // as the client reports it, while the type in DispObj follows the object itself.
  const QVariantMap found =
      QJsonDocument::fromJson(call(QStringLiteral("vqDocument"), doc, QStringLiteral("GetObjectByHandle"),
                                   QStringLiteral("[\"2A\"]")))
          .toVariant()
          .toMap();
  EXPECT_EQ(found.value(QStringLiteral("ObjType")).toString(), QStringLiteral("vqCircleType"));
  const QVariantMap object = found.value(QStringLiteral("DispObj")).toMap();
  EXPECT_EQ(object.value(QStringLiteral("type")).toString(), QStringLiteral("vqLine"));
  // The object handed out has to be in the depot under the id of the reply and be a line there as
  // well, so later requests on it find the right class.
  vqObject* stored = depot->getObject(object.value(QStringLiteral("id")).toInt());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->getVqType(), vqLineType);
  ASSERT_FALSE(calls().empty());
  // The handle reaches the client as the text that was sent, not converted to a number.
  EXPECT_EQ(calls().back().args[0].text, QStringLiteral("2A"));
}

} // namespace
