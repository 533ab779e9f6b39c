// The dispatch table generated from the catalogue, the process functions of
// every class with their "release", the application's "releaseAll" and the
// pseudo-class "jsScriptManager".
#include "ScriptServerTestKit.h"
#include "jsClassNames.h"
#include "jsDepotManager.h"
#include "jsObjectDepot.h"
#include "jsProcessCommand.h"
#include "myApplication.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The class names of object references by type id, as scripts know them.
const char* const kClassNames[] = {
    "vqObjectUndefined", "vqApplication", "vqDocument", "vqModel", "vqSheet", "vqSelectionManager",
    "vqBlockDefinition", "vqBlockInstance", "vqAttributeDefinition", "vqExternalReference", "vqAttributeInstance",
    "vqPrintManager", "vqSketchManager", "vqReferenceImage", "vqDocumentExporter", "vqCommand", "vqUserCommand",
    "vqMenuItem", "vqToolbar", "vqToolbarItem", "vqCommandMessage", "vqLine", "vqCircle", "vqCircleArc",
    "vqSimpleNote", "vqPoint", "vqEllipseArc", "vqPolyLine", "vqRay", "vqInfiniteLine", "vqNote", "vqLayer",
    "vqColor", "vqLayerManager", "vqTextStyleManager", "vqTextStyle", "vqDimensionStyle", "vqDimensionStyleManager",
    "vqSelectionFilter", "vqRichLine", "vqRichLineStyle", "vqRichLineStyleManager", "vqCustomData",
    "vqDimensionStyleAngularDimensionOptions", "vqDimensionStyleArrowsOptions", "vqDimensionStyleDualDimensionOptions",
    "vqDimensionStyleLinearDimensionOptions", "vqDimensionStyleRadialDiameterDimensionOptions",
    "vqDimensionStyleFitOptions", "vqDimensionStyleLineOptions", "vqDimensionStyleTextOptions",
    "vqDimensionStyleToleranceOptions", "vqAngularDimension", "vqGeneralDimension", "vqAlignedDimension",
    "vqRotatedDimension", "vqArcLengthDimension", "vqDiameterDimension", "vqRadialDimension", "vqJoggedDimension",
    "vqOrdinateDimension", "vqLeader", "vqTolerance", "vqCustomPropertyControl", "vqHyperLink", "vqPolyLine3D",
    "vqSpline", "vqFace", "vqSolid", "vqPolygonMesh", "vqPolyFaceMesh", "vqHatch", "vqHatchPattern",
    "vqHatchBoundaryLoop", "vqMathUtility", "vqMathTransform", "vqMathPoint", "vqMathLine", "vqMathVector",
    "vqMathPlane", "vqCustomCoordinateSystemManager", "vqCustomCoordinateSystem", "vqViewManager", "vqNamedView",
    "vqModelNamedView", "vqSheetNamedView", "vqEmbeddedObject", "vqVQWindow", "vqRegion", "vqTable", "vqSystemFiles",
    "vqTableStyle", "vqTableStyleManager", "vqViewport", "vqEntityHelper", "vqGroup", "vqApplicationOptions",
    "vqTracker", "vqDictionary", "vqXRecord", "vqShape", "vqLineStyle", "vqLineStyleManager", "vqShapeManager",
    "vqLispFunction", "vqLispParameter", "vqDimensionStyleUserData", "vqMathCircArc", "vqMathEllipArc",
    "vqDrawingSupportFiles", "vqInterfaceFiles", "vqTrace", "vqContextMenuItem", "vqHighlightSet", "vqMacroManager",
    "vqColorPicker", "vqDrawingProperties", "vqSolidBackground", "vqGradientBackground", "vqImageBackground",
    "vqTransparency", "vqViewTile", "vqObjectTypeC"};

// Each test gets its own connected add-in, and the requests go straight into jsProcessCommand as
// JSON text, with no socket between. The tests compare absolute depot counts, such as 2 after two
// getApplication calls, so they rely on starting with no depots open.
class jsDispatchTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    jsTest::WriteConfig(0, 0);
    // A fatal failure here makes gtest skip the test body, which would otherwise use a depot
    // manager that may not be there. TearDown still runs.
    ASSERT_TRUE(jsTest::Connect());
  }
  void TearDown() override { jsDisconnectAddin(); }

  static QByteArray Reply(QString const& text) { return jsProcessCommand(text).reply(); }
  // Builds a call on an object reference, where macroId carries the depot's id. Request("release",
  // "vqLine", 5, 9) asks for release with the owner {"type":"vqLine","macroId":5,"id":9} and empty
  // args.
  static QString Request(char const* function, QString const& type, int depot, int id)
  {
    // The two-argument arg fills %1 and %2 in one pass. Each later arg fills the lowest marker
    // left, so depot must come before id: swapped, the object's id would land in macroId.
    return QStringLiteral("{\"functionName\":\"%1\",\"owner\":{\"type\":\"%2\",\"macroId\":%3,\"id\":%4},\"args\":[]}")
        .arg(QLatin1String(function), type)
        .arg(depot)
        .arg(id);
  }
};

// A name's position in the table is its type id, so inserting or reordering an entry shifts the
// class of every id after it.
TEST_F(jsDispatchTest, ClassNamesAndTheTableKeys)
{
  const QList<QString>& names = jsClassNames::table();
  // Fatal, because the loop below is bounded by the table's size but also indexes kClassNames: a
  // longer table would read past the array's end.
  ASSERT_EQ(names.size(), int(std::size(kClassNames)));
  for (int i = 0; i < names.size(); ++i)
    EXPECT_EQ(names.at(i), QLatin1String(kClassNames[i])) << i;
  EXPECT_EQ(jsClassNames::nameOf(87), QStringLiteral("vqVQWindow"));
  // The list has 123 entries, ids 0 to 122, so 123 is the first id past the end. It and a negative
  // id give an empty name.
  EXPECT_EQ(jsClassNames::nameOf(123), QString());
  EXPECT_EQ(jsClassNames::nameOf(-1), QString());

  QStringList expected{QStringLiteral("jsScriptManager")};
  // Only ids 1 to 121 have process functions. The first entry, vqObjectUndefined, and the last,
  // vqObjectTypeC at 122, are names without a class to call.
  for (int i = 1; i <= 121; ++i)
    expected << QLatin1String(kClassNames[i]);
  // The comparison is by position, so registeredTypes has to return its keys in this same sorted
  // order.
  expected.sort();
  EXPECT_EQ(jsProcessCommand::registeredTypes(), expected);
}

TEST_F(jsDispatchTest, GetApplicationOpensADepotEachTime)
{
  // Anchored at both ends, so the reply must be exactly this object, with its keys in this order
  // and no spaces. Group 1 is the object's id, group 2 its depot.
  const QRegularExpression reference(QStringLiteral("^\\{\"id\":([0-9]+),\"macroId\":([0-9]+),\"type\":\"vqApplication\"\\}$"));
  const QString open = QStringLiteral("{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsScriptManager\"}}");
  const QRegularExpressionMatch one = reference.match(QString::fromUtf8(Reply(open)));
  const QRegularExpressionMatch two = reference.match(QString::fromUtf8(Reply(open)));
  ASSERT_TRUE(one.hasMatch() && two.hasMatch());
  EXPECT_NE(one.captured(2), two.captured(2));
  EXPECT_NE(one.captured(1), two.captured(1));
  EXPECT_EQ(getDepotManager()->depotCount(), 2);
  vqObject* app = getDepotManager()->getDepot(one.captured(2).toInt())->getObject(one.captured(1).toInt());
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->getVqType(), vqApplicationType);

  // A request whose class can't be determined is answered with a bare null: a type in the wrong
  // case, no owner, text that is not JSON, JSON of another shape, or nothing.
  for (const char* text : {"{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsscriptmanager\"}}",
                           "{\"functionName\":\"getApplication\"}", "not json", "[]", "{}", ""})
    EXPECT_EQ(Reply(QString::fromLatin1(text)), QByteArray("null")) << text;
  // A function the class doesn't have (names are exact, with case) is said so.
  EXPECT_EQ(Reply(QStringLiteral("{\"functionName\":\"getapplication\",\"owner\":{\"type\":\"jsScriptManager\"}}")),
            QByteArray("{\"message\":\"jsScriptManager.getapplication: no such function\",\"name\":\"vqJServerError\"}"));
  // None of the refused requests opened a depot on the way.
  EXPECT_EQ(getDepotManager()->depotCount(), 2);

  const int depot = one.captured(2).toInt();
  const int id = one.captured(1).toInt();
  // With the type in the wrong case the reply is the same null as for a successful releaseAll, so
  // only the depot count shows that nothing was released.
  EXPECT_EQ(Reply(Request("releaseAll", QStringLiteral("VQApplication"), depot, id)), QByteArray("null"));
  EXPECT_EQ(getDepotManager()->depotCount(), 2);
  // Only the depot named in the request goes, 2 to 1. The one opened by the second getApplication
  // stays.
  EXPECT_EQ(Reply(Request("releaseAll", QStringLiteral("vqApplication"), depot, id)), QByteArray("null"));
  EXPECT_EQ(getDepotManager()->depotCount(), 1);
  // Repeating it on a depot already gone is harmless and also answers null.
  EXPECT_EQ(Reply(Request("releaseAll", QStringLiteral("vqApplication"), depot, id)), QByteArray("null"));
}

TEST_F(jsDispatchTest, EveryClassReleasesItsObjectsAndOnlyTheApplicationItsDepot)
{
  jsDepotManager* depots = getDepotManager();
  for (int type = 1; type <= 121; ++type) {
    const QString name = QLatin1String(kClassNames[type]);
    const int depotId = depots->createDepot();
    jsObjectDepot* depot = depots->getDepot(depotId);
    const int id = depot->addObject(new jsTest::Wrapper(vqObjectType_e(type)));
    // Always an object of a different class than the one under test: a line (21), or a circle (22)
    // when the line itself is tested.
    const int other = depot->addObject(new jsTest::Wrapper(vqObjectType_e(type == 21 ? 22 : 21)));

    Reply(Request("release", name, depotId, other)); // of another class: found by id, refused by class
    EXPECT_NE(depot->getObject(other), nullptr) << name.toStdString();
    const auto noSuch = [&name](char const* function) {
      return QStringLiteral("{\"message\":\"%1.%2: no such function\",\"name\":\"vqJServerError\"}")
          .arg(name, QLatin1String(function))
          .toUtf8();
    };
    EXPECT_EQ(Reply(Request("releaseAll", name, depotId, id)),
              type == vqApplicationType ? QByteArray("null") : noSuch("releaseAll"));
    // The application's releaseAll has deleted the depot with both objects, so the depot pointer
    // dangles and the checks below must be skipped.
    if (type == vqApplicationType) {
      EXPECT_EQ(depots->getDepot(depotId), nullptr);
      continue;
    }
    // Fatal, since the lines below go on using this pointer.
    ASSERT_EQ(depots->getDepot(depotId), depot) << name.toStdString();
    EXPECT_EQ(Reply(Request("Release", name, depotId, id)), noSuch("Release"));
    EXPECT_NE(depot->getObject(id), nullptr) << name.toStdString();
    EXPECT_EQ(Reply(Request("release", name, depotId, id)), QByteArray("null"));
    EXPECT_EQ(depot->getObject(id), nullptr) << name.toStdString();
    // The id is already released, yet the answer is null again: the reply doesn't tell whether
    // there was anything to release.
    EXPECT_EQ(Reply(Request("release", name, depotId, id)), QByteArray("null"));
    // The object of the other class is still stored here and goes with its depot.
    depots->deleteDepot(depotId);
  }
  EXPECT_EQ(depots->depotCount(), 0);
}

TEST_F(jsDispatchTest, AThrowingWrapperAnswersNull)
{
  const QRegularExpression reference(QStringLiteral("\"id\":([0-9]+),\"macroId\":([0-9]+)"));
  // The application's reference comes from a real getApplication call, so both calls below name an
  // object that is in a depot.
  const QRegularExpressionMatch m = reference.match(QString::fromUtf8(
      Reply(QStringLiteral("{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsScriptManager\"}}"))));
  ASSERT_TRUE(m.hasMatch());
  const int depot = m.captured(2).toInt();
  const int id = m.captured(1).toInt();
  EXPECT_EQ(Reply(Request("jsTestThrow", QStringLiteral("vqApplication"), depot, id)), QByteArray("null"));
  // The same ids again: an answer other than null shows that the exception before it left the
  // depot, the object and the dispatch usable.
  EXPECT_EQ(Reply(Request("jsTestEcho", QStringLiteral("vqApplication"), depot, id)), QByteArray("[]"));
}

} // namespace
