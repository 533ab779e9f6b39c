// Each class's method table holds exactly the names of its rows in wire.tsv,
// and as many as its interface has wire functions; the sketch manager's
// table holds its 96 names.
#include "jsClassNames.h"
#include "jsMethodWrappers.h"
#include "jsWireRegistry.h"
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The rows' names by class, in the table's order.
QMap<QString, QStringList> wireNames()
{
  QMap<QString, QStringList> names;
  QFile f(QStringLiteral(TS_SOURCE_DIR "/scriptserver/wrappers/wire.tsv"));
  // A table that can't be opened gives an empty map rather than an error. The callers have to
  // notice that themselves, as the first test does with its assertion on the map.
  if (!f.open(QIODevice::ReadOnly))
    return names;
  for (QByteArray const& raw : f.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw);
    // Splitting at '\n' leaves an empty piece after a final newline, so empty lines have to be
    // passed over along with the '#' comments.
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    const QStringList cells = line.split(QLatin1Char('\t'));
    // Cell 0 is the class and cell 1 the wire name. Appending keeps the rows in file order and
    // keeps repeats too, and the tests below check both.
    if (cells.size() >= 2)
      names[cells[0]].append(cells[1]);
  }
  return names;
}

// Takes the position of the class name in jsClassNames::table() as its type, so that table has to
// stand in the order of the enumeration. A name that isn't in it gives -1 and the first entry
// gives 0. The tests assert a value above 0 before they use the type, which stops both.
vqObjectType_e typeOf(QString const& className)
{
  return vqObjectType_e(jsClassNames::table().indexOf(className));
}

// The names of a class's method table, sorted and joined by blanks; the
// test kit's own functions on the application ("jsTest...") left out.
std::string registered(vqObjectType_e type)
{
  // The map starts empty in each call, so it holds what fill() enters for this one type.
  jsFunctionMap table;
  jsMethodWrappers::fill(type, table);
  QStringList names = table.keys();
  // remove_if moves the names to keep to the front and returns where they end; erase then cuts off
  // the rest. The list isn't sorted here, so comparing it with sorted() relies on keys() giving
  // the names in ascending order.
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](QString const& n) { return n.startsWith(QLatin1String("jsTest")); }),
              names.end());
  return names.join(QLatin1Char(' ')).toStdString();
}

// Brings an expected list into the form registered() returns, so the two compare as plain strings
// and a failure prints both lists. Sorting is by case, capitals first, and repeats fall together:
// "release GetLength GetLength" becomes "GetLength release".
std::string sorted(QStringList names)
{
  names.sort();
  names.removeDuplicates();
  return names.join(QLatin1Char(' ')).toStdString();
}

// Counts the table as filled, without leaving out the "jsTest" names as registered() does. The
// application, which has such names, is therefore not among the classes counted below.
int registeredCount(vqObjectType_e type)
{
  jsFunctionMap table;
  jsMethodWrappers::fill(type, table);
  return table.size();
}

TEST(jsWireNames, EachClassRegistersTheNamesOfItsRows)
{
  // Each test registers for itself so that it can run alone. When several run in one process the
  // call is repeated, and the row counts below hold only if a repeat adds nothing.
  jsWireRegistry::registerAll();
  const QMap<QString, QStringList> names = wireNames();
  // With no classes the loop would have nothing to compare and the test would pass.
  ASSERT_FALSE(names.isEmpty());
  for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
    const vqObjectType_e type = typeOf(it.key());
    // An unknown class ends the test here, because its type would be no use to fill(). The checks
    // further down are EXPECTs, so one wrong class doesn't hide the next.
    ASSERT_GT(int(type), 0) << it.key().toStdString();
    QStringList rows = it.value();
    // A set drops repeats, so it is smaller than the list when a name stands twice. The comparison
    // of the method tables can't show that: map keys are unique and sorted() removes duplicates.
    EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), rows.size()) << it.key().toStdString() << ": a name twice";
    // The name is added to the copy, and after the check for repeats, so a "releaseAll" that is
    // also a row isn't reported as standing twice. sorted() folds the two into one, and it.value()
    // below still holds just the rows of the file.
    if (type == vqApplicationType)
      rows.append(QStringLiteral("releaseAll"));
    EXPECT_EQ(registered(type), sorted(rows)) << it.key().toStdString();
    // This looks at the file order, which the sorted comparison above can't see. value(0) gives an
    // empty string instead of reading past the end of a list.
    EXPECT_EQ(it.value().value(0), QStringLiteral("release")) << it.key().toStdString() << ": release comes first";
    // Compared with the rows of the file, not with the copy that may have gained a name.
    EXPECT_EQ(jsWireRegistry::rowCount(type), it.value().size()) << it.key().toStdString();
  }
}

// The number of wire functions of each class besides "release", as its
// interface gives them.
TEST(jsWireNames, EachClassHasAsManyFunctionsAsItsInterface)
{
  jsWireRegistry::registerAll();
  const struct
  {
    const char* cls;
    // Leaves out "release", which the check below adds again: vqMathPoint has 7 here and must have
    // 8 names in its table.
    int functions;
  } counts[] = {
      {"vqEntityHelper", 28},
      {"vqMathPoint", 7},
      {"vqMathVector", 17},
      {"vqMathTransform", 4},
      {"vqMathUtility", 24},
      {"vqMathLine", 16},
      {"vqMathPlane", 12},
      {"vqMathCircArc", 24},
      {"vqMathEllipArc", 26},
      {"vqSketchManager", 95},
      {"vqTransparency", 6},
      {"vqColor", 9},
      {"vqGeneralDimension", 49},
      {"vqRadialDimension", 7},
      {"vqDiameterDimension", 7},
      {"vqAlignedDimension", 9},
      {"vqRotatedDimension", 11},
      {"vqAngularDimension", 14},
      {"vqArcLengthDimension", 15},
      {"vqJoggedDimension", 11},
      {"vqOrdinateDimension", 9},
      {"vqDimensionStyle", 19},
      {"vqDimensionStyleManager", 5},
      {"vqDimensionStyleUserData", 9},
      {"vqDimensionStyleAngularDimensionOptions", 10},
      {"vqDimensionStyleArrowsOptions", 8},
      {"vqDimensionStyleFitOptions", 12},
      {"vqDimensionStyleDualDimensionOptions", 24},
      {"vqDimensionStyleLinearDimensionOptions", 26},
      {"vqDimensionStyleLineOptions", 32},
      {"vqDimensionStyleRadialDiameterDimensionOptions", 4},
      {"vqDimensionStyleTextOptions", 20},
      {"vqDimensionStyleToleranceOptions", 32},
      {"vqHatchPattern", 13},
      {"vqLayer", 54},
      {"vqLayerManager", 17},
      {"vqLineStyle", 12},
      {"vqLineStyleManager", 5},
      {"vqRichLineStyle", 36},
      {"vqRichLineStyleManager", 5},
      {"vqTextStyle", 29},
      {"vqTextStyleManager", 5},
      {"vqTableStyle", 28},
      {"vqTableStyleManager", 5},
  };
  for (auto const& c : counts) {
    const vqObjectType_e type = typeOf(QLatin1String(c.cls));
    ASSERT_GT(int(type), 0) << c.cls;
    // For the sketch manager this is 95 + 1 = 96, the number of names the next test spells out.
    EXPECT_EQ(registeredCount(type), c.functions + 1) << c.cls;
  }
}

TEST(jsWireNames, TheSketchManagerHasItsNinetySixNames)
{
  jsWireRegistry::registerAll();
  // The pieces of the literal are joined as they stand, so each but the last has to end in a
  // blank; otherwise its last name would run into the first name of the next piece.
  const QStringList expected = QStringLiteral(
      "release InsertExternalReference InsertBlock InsertPicture GetBoundingBox InsertLine InsertCircle InsertPoint "
      "InsertArc InsertSimpleNote InsertRay InsertInfiniteLine InsertEllipseDistanceToOtherAxis InsertEllipseRotation "
      "InsertEllipseArcDistanceToOtherAxis InsertEllipseArcRotation InsertPolyline2D InsertNote InsertNoteWithParameters "
      "InsertRichLine InsertAngularDimension3Point InsertAngularDimensionArc InsertAngularDimension2Line "
      "InsertAlignedDimension InsertRotatedDimension InsertArcLengthDimension InsertArcLengthDimensionPartial "
      "InsertDiameterDimensionArc InsertDiameterDimensionCircle InsertRadialDimensionArc InsertRadialDimensionCircle "
      "InsertJoggedDimensionArc InsertJoggedDimensionCircle InsertOrdinateDimension InsertTolerance InsertLeader "
      "InsertPolyline3D InsertSpline AttachLinkToArea InsertFace InsertSolid InsertPolygonMesh InsertPolyFaceMesh "
      "GetEntities PatternCircular PatternLinear CopyEntities RotateEntities MirrorEntities ScaleEntities "
      "InsertHatchByBoundary InsertAttributeDefinition InsertHatchByEntities InsertHatchByInternalPoints MoveEntities "
      "FilletEntities ChamferEntities TrimEntities ExtendEntities StretchEntities InsertEmbeddedObjectFromFile "
      "IsObjectErased SetObjectErased GetObjectLayer SetObjectLayer IsObjectVisible SetObjectVisible "
      "InsertArcByCenter2Points InsertRegion InsertBlock2 InsertTable InsertCircleBy3Points InsertCircleByDiameter "
      "InsertArcBy3Points InsertArcByCenter2Points2 InsertLinearDimension AddTemporaryEntity DetachExternalReference "
      "AlignEntities1Point AlignEntities2Point BringToFrontEntities SendToBackEntities BringAboveEntities "
      "SendToUnderEntities AlignEntities3Point Rotate3DEntities Mirror3DEntities Align3DEntities Pattern3DLinear "
      "Pattern3DCircular ExplodeEntities InsertShape DetachReferenceImage InsertTrace FilletPolyLine ChamferPolyLine")
                                  .split(QLatin1Char(' '));
  // Checks the list itself before it is used: a missing blank makes one name out of two and gives
  // 95, a doubled blank adds an empty name and gives 97.
  ASSERT_EQ(expected.size(), 96);
  EXPECT_EQ(registered(vqSketchManagerType), sorted(expected));
}

// The application's map, in registration order: "release", "releaseAll"
// and the 62 functions of its class; nothing else ("GetRecentFiles", which
// its client class has, is not on the wire).
TEST(jsWireNames, TheApplicationHasTheSixtyFourNamesOfItsMap)
{
  jsWireRegistry::registerAll();
  const QStringList expected =
      QStringLiteral(
          "release releaseAll GetActiveDocument get_Visible put_Visible GetDocuments GetVersion OpenDocument "
          "CloseDocument RunCommand RunScript GetRunningCommand AbortRunningCommand ExitApplication GetPrintManager "
          "GetHWND CreateUserCommand RemoveUserInterface GetMenuItems AddMenu GetToolbars AddToolbar CreateCommand "
          "GetLanguage GetMessageFolder GetCommandMessage GetRGBColor GetNamedColor GetColorByIndex get_WindowState "
          "put_WindowState Zoom CreateCustomPropertyControl OpenDocument2 NewDocument GetMathUtility Recover "
          "GetObjectType GetMainWindow GetPreviewBitmap GetPreviewBitmapFile GetSystemFiles GetPreviewBitmapBytes "
          "GetEntityHelper get_TemporaryEntityMode put_TemporaryEntityMode IsTemporaryEntity GetApplicationOptions "
          "CreateTracker CreateLineStyle GetLineStyleListFromFile GetPreviewOfEntities CreateCommand2 RemoveCommand "
          "CreateCustomPropertyControl2 GetDrawingSupportFiles GetInterfaceFiles AddDefaultContextMenu "
          "AddObjectContextMenu AddCommandContextMenu GetContextMenuItems GetMacroManager CreateColorPicker "
          "RegisterOnIdleNotify")
          .split(QLatin1Char(' '));
  ASSERT_EQ(expected.size(), 64);
  // The method table is compared without regard to order.
  EXPECT_EQ(registered(vqApplicationType), sorted(expected));
  // The rows are compared as lists, so here the order counts as well: "release" first,
  // "releaseAll" second, then the 62 functions.
  EXPECT_EQ(wireNames().value(QStringLiteral("vqApplication")), expected);
}

// Names that a class's map does not hold, though its client class or a
// neighbour has them: a request for one gets the error of any unknown name.
TEST(jsWireNames, NamesAClassDoesNotAnswer)
{
  jsWireRegistry::registerAll();
  const struct
  {
    const char* cls;
    const char* name;
  } absent[] = {
      {"vqApplication", "GetRecentFiles"},
      {"vqApplication", "getApplication"},
      {"vqDocument", "releaseAll"},
      {"vqPolyLine", "put_Type"},
      {"vqInfiniteLine", "GetLength"},
      {"vqInfiniteLine", "EvaluateAtDistance"},
      {"vqInfiniteLine", "get_Thickness"},
      {"vqInfiniteLine", "put_Thickness"},
      {"vqInfiniteLine", "GetNormal"},
      {"vqInfiniteLine", "SetNormal"},
      {"vqNamedView", "get_Name"},
      {"vqNamedView", "put_Name"},
      {"vqGroup", "put_Name"},
      {"vqGroup", "put_Unnamed"},
      {"vqGroup", "get_Layer"},
      {"vqHyperLink", "get_Layer"},
      {"vqHatchBoundaryLoop", "get_Layer"},
      {"vqShapeManager", "get_Layer"},
      {"vqSolidBackground", "get_Transparency"},
  };
  for (auto const& a : absent) {
    const vqObjectType_e type = typeOf(QLatin1String(a.cls));
    ASSERT_GT(int(type), 0) << a.cls;
    jsFunctionMap table;
    jsMethodWrappers::fill(type, table);
    // A table without entries lacks every name, so without this line a class that was never
    // registered would pass the check below.
    ASSERT_FALSE(table.isEmpty()) << a.cls;
    EXPECT_FALSE(table.contains(QLatin1String(a.name))) << a.cls << "." << a.name;
  }
}

} // namespace
