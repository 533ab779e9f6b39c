// The classes of the catalogue against what the automation interface must
// expose: 121 classes with their ids and method counts, the object type
// ids, the class-name table and its look-ups.
#include "CatalogueTestSupport.h"

#include <vqCatalogueNames.h>
#include <vqObjectType.h>

#include <gtest/gtest.h>

#include <set>

namespace {

// Compares the catalogue's class tables with a second copy of the same facts, written out by hand
// in kClasses, so that a changed id, name or method count shows up as a mismatch. The first test
// walks that copy and tries each row against the class array and against the look-ups in both
// directions. The later tests cover what a row cannot show: the enumerator names, the ids at both
// ends that belong to no class, the kinds, and the classes that raise events. An id serves
// throughout as position plus one in vqCatalogueClasses.
struct Expected
{
  int id;
  const char* name;
  unsigned methods;
};

// Rows stand in id order, but the first test depends only on the id in each row. A new class needs
// its row here and new values for the literal totals 121 and 3197 in the tests below.
const Expected kClasses[] = {
  {1, "vqApplication", 65}, {2, "vqDocument", 79}, {3, "vqModel", 18}, {4, "vqSheet", 22},
  {5, "vqSelectionManager", 17}, {6, "vqBlockDefinition", 26}, {7, "vqBlockInstance", 44},
  {8, "vqAttributeDefinition", 71}, {9, "vqExternalReference", 15}, {10, "vqAttributeInstance", 59},
  {11, "vqPrintManager", 50}, {12, "vqSketchManager", 96}, {13, "vqReferenceImage", 58},
  {14, "vqDocumentExporter", 10}, {15, "vqCommand", 8}, {16, "vqUserCommand", 7}, {17, "vqMenuItem", 11},
  {18, "vqToolbar", 9}, {19, "vqToolbarItem", 10}, {20, "vqCommandMessage", 35}, {21, "vqLine", 47},
  {22, "vqCircle", 46}, {23, "vqCircleArc", 50}, {24, "vqSimpleNote", 57}, {25, "vqPoint", 39},
  {26, "vqEllipseArc", 52}, {27, "vqPolyLine", 70}, {28, "vqRay", 42}, {29, "vqInfiniteLine", 41},
  {30, "vqNote", 63}, {31, "vqLayer", 55}, {32, "vqColor", 10}, {33, "vqLayerManager", 18},
  {34, "vqTextStyleManager", 6}, {35, "vqTextStyle", 30}, {36, "vqDimensionStyle", 20},
  {37, "vqDimensionStyleManager", 6}, {38, "vqSelectionFilter", 5}, {39, "vqRichLine", 47},
  {40, "vqRichLineStyle", 37}, {41, "vqRichLineStyleManager", 6}, {42, "vqCustomData", 32},
  {43, "vqDimensionStyleAngularDimensionOptions", 11}, {44, "vqDimensionStyleArrowsOptions", 9},
  {45, "vqDimensionStyleDualDimensionOptions", 25}, {46, "vqDimensionStyleLinearDimensionOptions", 27},
  {47, "vqDimensionStyleRadialDiameterDimensionOptions", 5}, {48, "vqDimensionStyleFitOptions", 13},
  {49, "vqDimensionStyleLineOptions", 33}, {50, "vqDimensionStyleTextOptions", 21},
  {51, "vqDimensionStyleToleranceOptions", 33}, {52, "vqAngularDimension", 15},
  {53, "vqGeneralDimension", 50}, {54, "vqAlignedDimension", 10}, {55, "vqRotatedDimension", 12},
  {56, "vqArcLengthDimension", 16}, {57, "vqDiameterDimension", 8}, {58, "vqRadialDimension", 8},
  {59, "vqJoggedDimension", 12}, {60, "vqOrdinateDimension", 10}, {61, "vqLeader", 51},
  {62, "vqTolerance", 50}, {63, "vqCustomPropertyControl", 9}, {64, "vqHyperLink", 11},
  {65, "vqPolyLine3D", 50}, {66, "vqSpline", 46}, {67, "vqFace", 47}, {68, "vqSolid", 43},
  {69, "vqPolygonMesh", 46}, {70, "vqPolyFaceMesh", 38}, {71, "vqHatch", 38}, {72, "vqHatchPattern", 14},
  {73, "vqHatchBoundaryLoop", 10}, {74, "vqMathUtility", 25}, {75, "vqMathTransform", 5},
  {76, "vqMathPoint", 8}, {77, "vqMathLine", 17}, {78, "vqMathVector", 18}, {79, "vqMathPlane", 13},
  {80, "vqCustomCoordinateSystemManager", 14}, {81, "vqCustomCoordinateSystem", 12},
  {82, "vqViewManager", 17}, {83, "vqNamedView", 13}, {84, "vqModelNamedView", 13},
  {85, "vqSheetNamedView", 6}, {86, "vqEmbeddedObject", 42}, {87, "vqVQWindow", 14}, {88, "vqRegion", 35},
  {89, "vqTable", 98}, {90, "vqSystemFiles", 16}, {91, "vqTableStyle", 29}, {92, "vqTableStyleManager", 6},
  {93, "vqViewport", 53}, {94, "vqEntityHelper", 29}, {95, "vqGroup", 25}, {96, "vqApplicationOptions", 13},
  {97, "vqTracker", 5}, {98, "vqDictionary", 19}, {99, "vqXRecord", 42}, {100, "vqShape", 49},
  {101, "vqLineStyle", 13}, {102, "vqLineStyleManager", 6}, {103, "vqShapeManager", 3},
  {104, "vqLispFunction", 8}, {105, "vqLispParameter", 17}, {106, "vqDimensionStyleUserData", 10},
  {107, "vqMathCircArc", 25}, {108, "vqMathEllipArc", 27}, {109, "vqDrawingSupportFiles", 23},
  {110, "vqInterfaceFiles", 9}, {111, "vqTrace", 43}, {112, "vqContextMenuItem", 14},
  {113, "vqHighlightSet", 7}, {114, "vqMacroManager", 9}, {115, "vqColorPicker", 6},
  {116, "vqDrawingProperties", 20}, {117, "vqSolidBackground", 6}, {118, "vqGradientBackground", 14},
  {119, "vqImageBackground", 16}, {120, "vqTransparency", 7}, {121, "vqViewTile", 18},
};

} // namespace

TEST(CatalogueClasses, The121ClassesHaveTheirIdsNamesAndMethodCounts)
{
  static_assert(sizeof(kClasses) / sizeof(kClasses[0]) == 121, "121 classes");
  // Stops the test before the loop when the sizes differ, because the loop indexes the catalogue
  // array with ids up to 121.
  ASSERT_EQ(vqCatalogueClassCount, 121u);
  unsigned total = 0;
  for (const Expected& e : kClasses) {
    SCOPED_TRACE(e.name);
    // Ids start at 1 and the array at 0: vqLine has id 21 and is read from element 20.
    const vqCatalogueClass& c = vqCatalogueClasses[e.id - 1];
    EXPECT_EQ(static_cast<int>(c.id), e.id);
    EXPECT_STREQ(c.name, e.name);
    EXPECT_EQ(c.methodCount, e.methods);
    // The two look-ups must be inverses for each real class: 21 gives "vqLine", and "vqLine" gives
    // 21 back.
    EXPECT_STREQ(vqClassNameOf(e.id), e.name);
    EXPECT_EQ(vqObjectTypeOfClass(e.name), e.id);
    total += e.methods;
  }
  // The sum is built from the rows above, so this line guards the hand-written counts, and the
  // next one holds the catalogue's own total to the same number.
  EXPECT_EQ(total, 3197u);
  EXPECT_EQ(vqCatalogueMethodCount, 3197u);
}

TEST(CatalogueClasses, ObjectTypeIdsRunFromUndefinedToTheCount)
{
  // Checked at compile time, since these numbers are used as plain ints elsewhere in the tests.
  // The count is 122 and not 121 because the undefined type takes 0.
  static_assert(vqObjectUndefinedType == 0 && vqApplicationType == 1 && vqCircleType == 22
                  && vqLineType == 21 && vqVQWindowType == 87 && vqViewTileType == 121 && vqObjectTypeCount == 122,
                "object type ids");
  static_assert(vqToolbarType == 18 && vqToolbarItemType == 19 && vqGeneralDimensionType == 53
                  && vqAlignedDimensionType == 54 && vqNamedViewType == 83 && vqModelNamedViewType == 84
                  && vqSheetNamedViewType == 85 && vqDimensionStyleUserDataType == 106,
                "ids the implementation layers rely on");
  const vqEnumTable& t = vqEnumTableOf<vqObjectType_e>();
  // 123 names are one for undefined, 121 for the classes and one for the count itself, which is an
  // enumerator too.
  ASSERT_EQ(t.count, 123u);
  for (unsigned i = 0; i < t.count; ++i) {
    EXPECT_EQ(t.names[i].value, static_cast<int>(i));
    // Only the middle entries derive from a class name: entry 21 is "vqLine" plus "Type". Entries
    // 0 and 122 have no class behind them, and i - 1 would run outside the class array there, so
    // they are compared by hand after the loop.
    if (i >= 1 && i <= 121) {
      EXPECT_EQ(std::string(t.names[i].name), std::string(vqCatalogueClasses[i - 1].name) + "Type");
    }
  }
  EXPECT_STREQ(t.names[0].name, "vqObjectUndefinedType");
  EXPECT_STREQ(t.names[122].name, "vqObjectTypeCount");
}

TEST(CatalogueClasses, IdZeroAndTheCountNameNoClass)
{
  // A set drops duplicates, so a size of 121 proves the ids distinct. With 1 as the smallest and
  // 121 as the largest, that many distinct integers leave no gap between them.
  std::set<int> ids;
  for (const vqCatalogueClass& c : vqCatalogueClasses)
    ids.insert(c.id);
  EXPECT_EQ(ids.size(), 121u);
  EXPECT_EQ(ids.count(0), 0u);
  EXPECT_EQ(ids.count(122), 0u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 121);
}

TEST(CatalogueClasses, ClassNameTableAndItsLookups)
{
  // Both ends of the id range return a text although neither is a class. Each equals its
  // enumerator without the last four letters: "vqObjectUndefinedType" becomes "vqObjectUndefined",
  // and "vqObjectTypeCount" becomes "vqObjectTypeC".
  EXPECT_STREQ(vqClassNameOf(0), "vqObjectUndefined");
  EXPECT_STREQ(vqClassNameOf(1), "vqApplication");
  EXPECT_STREQ(vqClassNameOf(21), "vqLine");
  EXPECT_STREQ(vqClassNameOf(121), "vqViewTile");
  EXPECT_STREQ(vqClassNameOf(122), "vqObjectTypeC");
  // Null starts one step outside 0 to 122 on either side, so a caller with an unchecked id has to
  // test the result before using it as a string.
  EXPECT_EQ(vqClassNameOf(-1), nullptr);
  EXPECT_EQ(vqClassNameOf(123), nullptr);

  // Only interface names are class names: not the enumerator forms, not the
  // two names that stand for no class, not another case.
  const char* unknown[] = {"vqLineType", "vqObjectUndefined", "vqObjectTypeC", "VQLine", "vqline", "", "vqLine "};
  for (const char* n : unknown)
    EXPECT_EQ(vqObjectTypeOfClass(n), vqObjectUndefinedType) << '"' << n << '"';
  // A null name is accepted and answered like an unknown one, with the undefined type.
  EXPECT_EQ(vqObjectTypeOfClass(nullptr), vqObjectUndefinedType);
  EXPECT_EQ(vqObjectTypeOfClass("vqLine"), vqLineType);
}

TEST(CatalogueClasses, KindsAndTheEventRaisingClasses)
{
  struct Row
  {
    const char* name;
    const char* kind;
  };
  // One or more samples of each of the five kinds, so that classes swapped between kinds can be
  // noticed even where the totals further down still agree.
  const Row rows[] = {
    {"vqApplication", "plain"},   {"vqModel", "database"},          {"vqBlockInstance", "entity"},
    {"vqLine", "curve"},          {"vqGeneralDimension", "dimension"}, {"vqAngularDimension", "dimension"},
    {"vqToolbar", "plain"},       {"vqNamedView", "database"},      {"vqViewTile", "database"},
    {"vqHatchBoundaryLoop", "plain"}, {"vqPolyLine3D", "curve"},    {"vqViewport", "entity"},
  };
  for (const Row& r : rows)
    EXPECT_STREQ(catalogueClass(r.name)->kind, r.kind) << r.name;

  // Position k in counts belongs to position k in kinds, so the two arrays must keep the same
  // order.
  unsigned counts[5] = {};
  const char* kinds[5] = {"plain", "database", "entity", "curve", "dimension"};
  for (const vqCatalogueClass& c : vqCatalogueClasses)
    for (int k = 0; k < 5; ++k)
      if (std::strcmp(c.kind, kinds[k]) == 0)
        ++counts[k];
  // The five totals, 62 + 20 + 21 + 9 + 9, make 121. A class with a misspelt or new kind would
  // match no entry and leave one of them short.
  EXPECT_EQ(counts[0], 62u);
  EXPECT_EQ(counts[1], 20u);
  EXPECT_EQ(counts[2], 21u);
  EXPECT_EQ(counts[3], 9u);
  EXPECT_EQ(counts[4], 9u);

  std::set<std::string> raising;
  // The events field is null for a class that raises none; otherwise it holds the name of the
  // event interface.
  for (const vqCatalogueClass& c : vqCatalogueClasses)
    if (c.events) {
      raising.insert(c.name);
      EXPECT_EQ(std::string(c.events), std::string(c.name) + "Events");
    }
  // Comparing whole sets catches a class that is missing as well as one too many, whatever the
  // order in the catalogue.
  EXPECT_EQ(raising, (std::set<std::string>{"vqApplication", "vqDocument", "vqSelectionManager", "vqCommand",
                                            "vqCustomPropertyControl", "vqTracker", "vqLispFunction"}));
}
