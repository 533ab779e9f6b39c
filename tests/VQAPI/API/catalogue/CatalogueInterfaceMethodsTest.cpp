// Every method of the document, view, data, curve, point, annotation, table,
// block reference, surface, mesh, hatch, image, math, sketching, dimension,
// dimension style, layer and style interfaces, with its parameter types and
// in slot order, pinned line by line to interface_methods.tsv; and the
// differences between the classes that add-ins rely on.
#include "CatalogueTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

// Checks the catalogue's classes against a tab-separated table, then checks chosen differences
// between classes. The table is parsed into one record per class, and the first two tests look
// each record up by name in the catalogue; the other tests carry their own cases. Slots count from
// 1 and slotOf gives 0 for a method the class lacks, so presence and position come from the same
// look-up. Nothing is kept between tests: each call of expectedLines reads the file again.
struct Line {
  std::string name;
  int id = 0;
  unsigned count = 0;
  std::vector<std::string> methods;
};

std::vector<Line> expectedLines()
{
  std::vector<Line> lines;
  std::ifstream in(TS_INTERFACE_METHODS_TABLE);
  std::string text;
  while (std::getline(in, text)) {
    // Blank lines and lines starting with '#' hold no class. A table that can't be opened gives an
    // empty list, which the count in the first test turns into a failure.
    if (text.empty() || text[0] == '#')
      continue;
    std::istringstream row(text);
    Line line;
    std::string id, count, methods;
    std::getline(row, line.name, '\t');
    std::getline(row, id, '\t');
    std::getline(row, count, '\t');
    std::getline(row, methods);
    line.id = std::stoi(id);
    line.count = unsigned(std::stoul(count));
    // Splits at "; " because ", " already separates parameters inside a signature. "A(); B(long)"
    // gives "A()" from 0 to 3, then at becomes 5 and the rest is the last entry. An empty field,
    // or one ending in "; ", still adds one empty entry, since at may equal the size; the line's
    // own count then shows the mistake.
    for (size_t at = 0; at <= methods.size();) {
      const size_t end = methods.find("; ", at);
      line.methods.push_back(methods.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos)
        break;
      at = end + 2;
    }
    lines.push_back(line);
  }
  return lines;
}

bool has(const vqCatalogueClass& c, const char* method) { return slotOf(c, method) != 0; }

TEST(CatalogueInterfaceMethods, EveryLineOfTheTableIsTheCataloguesClass)
{
  const std::vector<Line> lines = expectedLines();
  // The loop below checks just the lines it was given, so a table cut short would pass without
  // this number. Adding a class to the table means raising it.
  ASSERT_EQ(lines.size(), 98u) << "the table is read whole";
  std::set<std::string> seen;
  for (const Line& line : lines) {
    SCOPED_TRACE(line.name);
    EXPECT_TRUE(seen.insert(line.name).second) << "listed twice";
    const vqCatalogueClass* c = catalogueClass(line.name.c_str());
    // Stops the test at an unknown class, because c is dereferenced from here on.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(int(c->id), line.id);
    EXPECT_EQ(line.methods.size(), line.count) << "the line counts its own methods";
    EXPECT_EQ(c->methodCount, line.count);
    const std::vector<std::string> got = signatures(*c);
    for (size_t i = 0; i < std::max(got.size(), line.methods.size()); ++i)
      EXPECT_EQ(i < got.size() ? got[i] : "<none>", i < line.methods.size() ? line.methods[i] : "<none>")
        << "slot " << i + 1;
  }
}

// Where a class's IsSame stands: first but for three classes.
TEST(CatalogueInterfaceMethods, IsSameIsFirstButForThreeClasses)
{
  for (const Line& line : expectedLines()) {
    const vqCatalogueClass* c = catalogueClass(line.name.c_str());
    ASSERT_NE(c, nullptr);
    // No expected value is 0, so a class without IsSame fails here as well.
    const unsigned expected = line.name == "vqCircle" ? 18u
                              : line.name == "vqBlockInstance" || line.name == "vqAttributeInstance" ? 12u
                                                                                                    : 1u;
    EXPECT_EQ(slotOf(*c, "IsSame"), expected) << line.name;
  }
}

// Which classes lack which members: what a caller must not look for.
TEST(CatalogueInterfaceMethods, ClassesLackTheMembersTheyDoNotCarry)
{
  struct Case {
    const char* cls;
    const char* method;
    bool present;
  };
  // To the look-up a misspelled method name is the same as an absent one, so a row with false
  // passes for either; names must be copied exactly from the catalogue.
  const Case cases[] = {
    {"vqSolidBackground", "GetCustomData", false},     {"vqGradientBackground", "CreateExtensionDictionary", false},
    {"vqImageBackground", "GetExtensionDictionary", false}, {"vqImageBackground", "get_Handle", true},
    {"vqModel", "get_Erased", false},                  {"vqSheet", "put_Erased", false},
    {"vqBlockDefinition", "get_Erased", false},        {"vqViewTile", "get_Erased", false},
    {"vqExternalReference", "get_Handle", false},      {"vqExternalReference", "GetCustomData", false},
    {"vqCustomCoordinateSystem", "get_Erased", false}, {"vqNamedView", "get_Handle", false},
    {"vqModelNamedView", "GetCustomData", false},      {"vqSheetNamedView", "get_Erased", false},
    {"vqCircle", "GetArea", true},                     {"vqCircleArc", "GetArea", true},
    {"vqLine", "GetArea", false},                      {"vqRay", "GetLength", false},
    {"vqInfiniteLine", "GetLength", false},            {"vqInfiniteLine", "EvaluateAtDistance", false},
    {"vqRichLineStyle", "CreateExtensionDictionary", false},
    {"vqLayer", "get_Erased", false},                  {"vqDimensionStyle", "get_Erased", false},
  };
  for (const Case& k : cases) {
    const vqCatalogueClass* c = catalogueClass(k.cls);
    ASSERT_NE(c, nullptr) << k.cls;
    EXPECT_EQ(has(*c, k.method), k.present) << k.cls << "::" << k.method;
  }
}

// GetClosestPointOn takes a further bool after the point for some curves.
TEST(CatalogueInterfaceMethods, ClosestPointTakesTheExtensionFlagForSomeCurves)
{
  struct Case {
    const char* cls;
    bool extends;
  };
  const Case cases[] = {{"vqLine", true},         {"vqCircleArc", true}, {"vqEllipseArc", true},
                        {"vqRay", true},          {"vqCircle", false},   {"vqPolyLine", false},
                        {"vqInfiniteLine", false}, {"vqPolyLine3D", false}, {"vqSpline", false}};
  for (const Case& k : cases) {
    const vqCatalogueClass* c = catalogueClass(k.cls);
    ASSERT_NE(c, nullptr) << k.cls;
    const unsigned slot = slotOf(*c, "GetClosestPointOn");
    // Must come before the subtraction below: slot is unsigned, and 0 - 1 would wrap to a huge
    // index.
    ASSERT_NE(slot, 0u) << k.cls;
    const std::string params = c->methods[slot - 1].params;
    // rfind with position 0 can match nowhere but at the start, so this asks whether the list
    // begins with the prefix. The closing ", " also demands a further parameter after the bool.
    // For vqCircle the fourth type isn't bool, and rfind gives npos.
    EXPECT_EQ(params.rfind("double, double, double, bool, ", 0) == 0, k.extends) << k.cls << ": " << params;
  }
}

// The eight dimension kinds carry their own geometry after IsSame and the
// general view; what every dimension has is the general view's.
TEST(CatalogueInterfaceMethods, DimensionKindsReachTheCommonPartThroughTheGeneralView)
{
  for (const char* kind : {"vqAngularDimension", "vqAlignedDimension", "vqRotatedDimension", "vqArcLengthDimension",
                           "vqDiameterDimension", "vqRadialDimension", "vqJoggedDimension", "vqOrdinateDimension"}) {
    const vqCatalogueClass* c = catalogueClass(kind);
    ASSERT_NE(c, nullptr) << kind;
    EXPECT_EQ(slotOf(*c, "GetGeneralDimension"), 2u) << kind;
    EXPECT_FALSE(has(*c, "get_Layer")) << kind;
    EXPECT_FALSE(has(*c, "get_DimensionStyle")) << kind;
  }
  const vqCatalogueClass* general = catalogueClass("vqGeneralDimension");
  ASSERT_NE(general, nullptr);
  EXPECT_TRUE(has(*general, "get_Layer") && has(*general, "get_DimensionStyle"));
}

} // namespace
