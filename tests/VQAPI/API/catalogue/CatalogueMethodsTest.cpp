// The methods of the catalogue's interfaces in slot order, against what the
// automation interface must expose.
#include "CatalogueTestSupport.h"

#include <vqCatalogue.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Checks the catalogue data against lists and numbers written here, and sweeps rules over all of
// vqCatalogueClasses. Slots count from 1 while the vectors and method arrays count from 0, so
// index i is slot i + 1 throughout. Some positions are checked a second time through vtableIndex
// on the compiled interfaces, which ties the data to the headers: two destructor entries come
// first, so slot n is entry n + 1. The order of the strings in this list is itself the
// expectation, and one inserted in the middle moves all that follow.
const char* const kApplicationMethods[] = {
  "IsSame(vqApplication*)",
  "RegisterEvents(vqApplicationEvents*)",
  "UnRegisterEvents(vqApplicationEvents*)",
  "GetActiveDocument(vqDocument**)",
  "get_Visible(bool*)",
  "put_Visible(bool)",
  "GetDocuments(QList<vqDocument*>*)",
  "GetVersion(QString*)",
  "OpenDocument(QString const&, vqDocumentOpenOption_e, vqDocument**)",
  "CloseDocument(QString const&, bool)",
  "RunCommand(QString const&, bool, vqRunCommandError_e*)",
  "RunScript(QString const&)",
  "GetRunningCommand(QString*)",
  "AbortRunningCommand()",
  "ExitApplication()",
  "GetPrintManager(vqPrintManager**)",
  "GetHWND(long*)",
  "CreateUserCommand(QString const&, QString const&, QString const&, QString const&, QString const&, QString const&, vqUIState_e, vqCreateCommandError_e*, vqUserCommand**)",
  "RemoveUserInterface(QString const&)",
  "GetMenuItems(vqUIState_e, QList<vqMenuItem*>*)",
  "AddMenu(QString const&, vqUIState_e, long, QString const&, vqMenuItem**)",
  "GetToolbars(vqUIState_e, QList<vqToolbar*>*)",
  "AddToolbar(QString const&, vqUIState_e, QString const&, vqToolbar**)",
  "CreateCommand(QString const&, QString const&, vqCreateCommandError_e*, vqCommand**)",
  "GetLanguage(vqLanguage_e*)",
  "GetMessageFolder(QString*)",
  "GetCommandMessage(vqCommandMessage**)",
  "GetRGBColor(long, long, long, vqColor**)",
  "GetNamedColor(vqNamedColor_e, vqColor**)",
  "GetColorByIndex(long, vqColor**)",
  "get_WindowState(vqWindowState_e*)",
  "put_WindowState(vqWindowState_e)",
  "Zoom(vqZoomRange_e, QList<double> const&, QList<double> const&)",
  "CreateCustomPropertyControl(QString const&, vqCustomPropertyControl**)",
  "OpenDocument2(QString const&, vqDocumentOpenOption_e, vqEncoding_e, vqDocument**)",
  "NewDocument(QString const&, vqDocument**)",
  "GetMathUtility(vqMathUtility**)",
  "Recover(QString const&, long*, long*, long*, QList<QString*>*, vqDocument**)",
  "GetMainWindow(vqVQWindow**)",
  "GetPreviewBitmap(QString const&, QList<unsigned char>*, bool*)",
  "GetPreviewBitmapFile(QString const&, QString const&, bool*)",
  "GetSystemFiles(vqSystemFiles**)",
  "GetPreviewBitmapBytes(QString const&, vqBitmapFormat_e, long*, long*, QList<unsigned char>*, bool*)",
  "GetEntityHelper(vqEntityHelper**)",
  "get_TemporaryEntityMode(bool*)",
  "put_TemporaryEntityMode(bool)",
  "IsTemporaryEntity(vqObject*, bool*)",
  "GetApplicationOptions(vqApplicationOptions**)",
  "CreateTracker(vqTracker**)",
  "CreateLineStyle(QString const&, QString const&, QString const&, QString const&, bool*)",
  "GetLineStyleListFromFile(QString const&, QList<QString*>*, QList<QString*>*)",
  "GetPreviewOfEntities(QList<vqObject*> const&, vqBitmapFormat_e, vqPreviewRange_e, QString const&, vqMathPoint*, vqMathPoint*, long, long, QList<unsigned char>*, bool*)",
  "AddDefaultContextMenu(QString const&, vqMenuItemType_e, QString const&, QString const&, vqContextMenuItem**)",
  "AddObjectContextMenu(QString const&, vqMenuItemType_e, QString const&, QString const&, vqObjectType_e, vqContextMenuItem**)",
  "AddCommandContextMenu(QString const&, vqMenuItemType_e, QString const&, QString const&, QString const&, vqContextMenuItem**)",
  "GetContextMenuItems(QList<vqContextMenuItem*>*)",
  "CreateCommand2(QString const&, QString const&, QString const&, vqCreateCommandError_e*, vqCommand**)",
  "RemoveCommand(vqCommand*)",
  "CreateCustomPropertyControl2(QString const&, vqCustomPropertyControlArea_e, long, vqCustomPropertyControl**)",
  "GetDrawingSupportFiles(vqDrawingSupportFiles**)",
  "GetInterfaceFiles(vqInterfaceFiles**)",
  "GetMacroManager(vqMacroManager**)",
  "CreateColorPicker(bool, bool, vqColorPicker**)",
  "RegisterOnIdleNotify()",
  "GetRecentFiles(QList<QString*>*)",
};

bool has(const vqCatalogueClass& c, const char* method)
{
  return slotOf(c, method) != 0;
}

// The name of the events interface is built from these names by adding "Events", so a class whose
// sink is named otherwise can't simply be added here.
const char* const kEventClasses[] = {"vqApplication", "vqDocument", "vqSelectionManager", "vqCommand",
                                     "vqCustomPropertyControl", "vqTracker", "vqLispFunction"};

} // namespace

TEST(CatalogueMethods, ApplicationHas65MethodsInOrder)
{
  const vqCatalogueClass& app = *catalogueClass("vqApplication");
  ASSERT_EQ(app.methodCount, 65u);
  const std::vector<std::string> got = signatures(app);
  // Has to hold before the loop, which indexes kApplicationMethods by the size of got.
  ASSERT_EQ(got.size(), sizeof(kApplicationMethods) / sizeof(kApplicationMethods[0]));
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(got[i], kApplicationMethods[i]) << "slot " << i + 1;
  EXPECT_EQ(got[63], "RegisterOnIdleNotify()");
  EXPECT_EQ(got[64], "GetRecentFiles(QList<QString*>*)");
  // In the compiled interface: the two destructor entries, then the methods.
  EXPECT_EQ(vtableIndex(&vqApplication::IsSame), 2);
  // RegisterOnIdleNotify is index 63 in got, hence slot 64 and, behind the two destructor entries,
  // entry 65.
  EXPECT_EQ(vtableIndex(&vqApplication::RegisterOnIdleNotify), 65);
  EXPECT_EQ(vtableIndex(&vqApplication::GetRecentFiles), 66);
}

TEST(CatalogueMethods, EventClassesRegisterTheirOwnEventsAsMethodsTwoAndThree)
{
  for (const char* name : kEventClasses) {
    SCOPED_TRACE(name);
    const vqCatalogueClass& c = *catalogueClass(name);
    const std::string sink = std::string(name) + "Events*";
    // Index 1 is slot 2, right after IsSame. For vqTracker the text must be
    // "RegisterEvents(vqTrackerEvents*)", so registering another class's events fails.
    EXPECT_EQ(signatures(c)[1], "RegisterEvents(" + sink + ")");
    EXPECT_EQ(signatures(c)[2], "UnRegisterEvents(" + sink + ")");
  }
  // The reverse direction: counts the classes that have either method, so an eighth class carrying
  // just one of the two is noticed too.
  unsigned registering = 0;
  for (const vqCatalogueClass& c : vqCatalogueClasses)
    if (has(c, "RegisterEvents") || has(c, "UnRegisterEvents"))
      ++registering;
  EXPECT_EQ(registering, 7u);
  EXPECT_EQ(vtableIndex(&vqDocument::RegisterEvents), 3);
  EXPECT_EQ(vtableIndex(&vqLispFunction::UnRegisterEvents), 4);
}

TEST(CatalogueMethods, IsSameTakesTheSameInterfaceAndIsFirstSaveThree)
{
  unsigned first = 0;
  for (const vqCatalogueClass& c : vqCatalogueClasses) {
    SCOPED_TRACE(c.name);
    const unsigned slot = slotOf(c, "IsSame");
    // Fatal because slot - 1 is used as an index next, and 0 would wrap.
    ASSERT_NE(slot, 0u);
    // Compares text and not pointers, because one side is a std::string. Where both sides are
    // plain char pointers, EXPECT_STREQ is needed.
    EXPECT_EQ(c.methods[slot - 1].params, std::string(c.name) + "*");
    if (slot == 1)
      ++first;
  }
  // Counts the classes with IsSame in slot 1. The exceptions are checked by name below, so a new
  // class with IsSame first raises this number, and one with it elsewhere needs its own check.
  EXPECT_EQ(first, 118u);
  EXPECT_EQ(slotOf(*catalogueClass("vqBlockInstance"), "IsSame"), 12u);
  EXPECT_EQ(slotOf(*catalogueClass("vqAttributeInstance"), "IsSame"), 12u);
  const vqCatalogueClass& circle = *catalogueClass("vqCircle");
  EXPECT_EQ(slotOf(circle, "IsSame"), 18u);
  // Index 16 is slot 17, the method directly before IsSame.
  EXPECT_STREQ(circle.methods[16].name, "put_Color");
  // The eleven before it in the block and attribute instances.
  const std::vector<std::string> eleven = {"get_Layer",      "put_Layer",      "get_LineStyle", "put_LineStyle",
                                           "get_LineScale",  "put_LineScale",  "get_LineWeight", "put_LineWeight",
                                           "get_Visible",    "put_Visible",    "Select"};
  for (const char* name : {"vqBlockInstance", "vqAttributeInstance"}) {
    // Taking the first eleven needs at least that many names, which IsSame in slot 12 implies.
    const std::vector<std::string> names = methodNames(*catalogueClass(name));
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 11), eleven) << name;
  }
  // Slot 18 has 17 methods before it, and the two destructor entries come ahead of those.
  EXPECT_EQ(vtableIndex(&vqCircle::IsSame), 2 + 17);
}

TEST(CatalogueMethods, PropertiesAreGetterThenSetterSaveTheTableStyle)
{
  // Each getter lands in exactly one of three groups: no setter, setter in the next slot, or
  // setter anywhere else. The last group is called setterFirst, but a setter that follows at a
  // distance would be put there too.
  unsigned pairs = 0, getterOnly = 0;
  std::vector<std::string> setterFirst;
  for (const vqCatalogueClass& c : vqCatalogueClasses) {
    const std::vector<std::string> names = methodNames(c);
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& n = names[i];
      // compare on the first four characters is fine for shorter names, which just come out
      // unequal. substr(4) is reached after the prefix has matched, so the name is long enough.
      if (n.compare(0, 4, "put_") == 0) {
        EXPECT_NE(std::find(names.begin(), names.end(), "get_" + n.substr(4)), names.end()) << c.name << "::" << n;
      }
      if (n.compare(0, 4, "get_") != 0)
        continue;
      const std::string put = "put_" + n.substr(4);
      // With get_Layer at index 0 and put_Layer at index 1, at equals begin + 0 + 1 and the two
      // count as a pair. In vqTable the setter stands before the getter, so at points backwards
      // and the name goes to setterFirst.
      const auto at = std::find(names.begin(), names.end(), put);
      if (at == names.end())
        ++getterOnly;
      else if (at == names.begin() + i + 1)
        ++pairs;
      else
        setterFirst.push_back(std::string(c.name) + "::" + put);
    }
  }
  // Together with the one exception these make 651 + 68 + 1 = 720 getters. A new read-only
  // property moves the second number, and a new getter and setter side by side the first.
  EXPECT_EQ(pairs, 651u);
  EXPECT_EQ(getterOnly, 68u);
  EXPECT_EQ(setterFirst, std::vector<std::string>{"vqTable::put_TableStyle"});
  const vqCatalogueClass& table = *catalogueClass("vqTable");
  const unsigned put = slotOf(table, "put_TableStyle");
  EXPECT_EQ(slotOf(table, "get_TableStyle"), put + 1);
  // put is a 1-based slot, so put - 1 is the index of the setter itself and put is the index of
  // the getter that follows it. The setter takes the interface pointer, the getter a pointer to
  // one.
  EXPECT_STREQ(table.methods[put - 1].params, "vqTableStyle*");
  EXPECT_STREQ(table.methods[put].params, "vqTableStyle**");
}

TEST(CatalogueMethods, LongestInterfacesAndSmallOnes)
{
  std::vector<std::pair<unsigned, std::string>> bySize;
  for (const vqCatalogueClass& c : vqCatalogueClasses)
    bySize.push_back({c.methodCount, c.name});
  // Sorting through reverse iterators leaves the largest first. Pairs compare by count and then by
  // name, so classes of equal size stand in reverse alphabetical order.
  std::sort(bySize.rbegin(), bySize.rend());
  EXPECT_EQ(bySize[0], (std::pair<unsigned, std::string>{98, "vqTable"}));
  EXPECT_EQ(bySize[1], (std::pair<unsigned, std::string>{96, "vqSketchManager"}));
  EXPECT_EQ(catalogueClass("vqDocument")->methodCount, 79u);
  EXPECT_EQ(catalogueClass("vqShapeManager")->methodCount, 3u);
  EXPECT_EQ(catalogueClass("vqToolbar")->methodCount, 9u);
  EXPECT_EQ(catalogueClass("vqToolbarItem")->methodCount, 10u);
}

TEST(CatalogueMethods, DatabaseMethodsWhereTheyBelong)
{
  // One flag can stand for several methods: erased for getter and setter, customData for get, set
  // and delete, extensionDictionary for create, get and release. A class with part of such a group
  // fails whichever value its row holds.
  struct Row
  {
    const char* name;
    bool erased, customData, handle, extensionDictionary;
  };
  const Row rows[] = {
    {"vqSolidBackground", true, false, true, false},
    {"vqGradientBackground", true, false, true, false},
    {"vqImageBackground", true, false, true, false},
    {"vqModel", false, true, true, true},
    {"vqSheet", false, true, true, true},
    {"vqBlockDefinition", false, true, true, true},
    {"vqViewTile", false, true, true, true},
    {"vqExternalReference", false, false, false, true},
    {"vqCustomCoordinateSystem", false, false, false, true},
    {"vqNamedView", false, false, false, true},
    {"vqModelNamedView", false, false, false, true},
    {"vqSheetNamedView", false, false, false, true},
    {"vqRichLineStyle", false, true, true, false},
    {"vqLine", true, true, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const vqCatalogueClass& c = *catalogueClass(r.name);
    // The && and the || are both needed. If a class had get_Erased without put_Erased, the first
    // would be false and the second true, so one of the two lines fails for either value of
    // r.erased.
    EXPECT_EQ(has(c, "get_Erased") && has(c, "put_Erased"), r.erased);
    EXPECT_EQ(has(c, "get_Erased") || has(c, "put_Erased"), r.erased);
    EXPECT_EQ(has(c, "GetCustomData"), r.customData);
    EXPECT_EQ(has(c, "SetCustomData"), r.customData);
    EXPECT_EQ(has(c, "DeleteCustomData"), r.customData);
    EXPECT_EQ(has(c, "get_Handle"), r.handle);
    EXPECT_EQ(has(c, "CreateExtensionDictionary"), r.extensionDictionary);
    EXPECT_EQ(has(c, "GetExtensionDictionary"), r.extensionDictionary);
    EXPECT_EQ(has(c, "ReleaseExtensionDictionary"), r.extensionDictionary);
  }
  // Layers and styles have no erased property; math objects no database methods at all.
  for (const char* name : {"vqLayer", "vqTextStyle", "vqDimensionStyle", "vqRichLineStyle", "vqTableStyle",
                           "vqLineStyle"})
    EXPECT_FALSE(has(*catalogueClass(name), "get_Erased")) << name;
  unsigned math = 0;
  for (const vqCatalogueClass& c : vqCatalogueClasses) {
    // Picks classes by the first six letters, so a new class whose name starts with vqMath falls
    // under the rule by itself.
    if (std::strncmp(c.name, "vqMath", 6) != 0)
      continue;
    ++math;
    for (const char* m : {"get_Erased", "get_Handle", "GetCustomData", "CreateExtensionDictionary"}) {
      EXPECT_FALSE(has(c, m)) << c.name << "::" << m;
    }
  }
  // Shows that the sweep really met classes; without it, a changed prefix would let the loop pass
  // with nothing checked.
  EXPECT_EQ(math, 8u);
  // A boundary loop is part of a hatch, not an entity.
  for (const char* m : {"get_Layer", "get_LineStyle", "get_Visible", "Select", "get_Color", "get_Erased"})
    EXPECT_FALSE(has(*catalogueClass("vqHatchBoundaryLoop"), m)) << m;
}

TEST(CatalogueMethods, CurveMethodsDifferByClass)
{
  struct Row
  {
    const char* name;
    bool area, length, evaluateAtDistance, closestTakesBool;
  };
  // The four flags are independent of each other: vqRay can be evaluated at a distance yet has no
  // length, and vqEllipseArc has a length but no area.
  const Row rows[] = {
    {"vqLine", false, true, true, true},         {"vqCircle", true, true, true, false},
    {"vqCircleArc", true, true, true, true},     {"vqEllipseArc", false, true, true, true},
    {"vqPolyLine", false, true, true, false},    {"vqRay", false, false, true, true},
    {"vqInfiniteLine", false, false, false, false}, {"vqPolyLine3D", false, true, true, false},
    {"vqSpline", false, true, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const vqCatalogueClass& c = *catalogueClass(r.name);
    EXPECT_EQ(has(c, "GetArea"), r.area);
    EXPECT_EQ(has(c, "GetLength"), r.length);
    EXPECT_EQ(has(c, "EvaluateAtDistance"), r.evaluateAtDistance);
    const unsigned s = slotOf(c, "GetClosestPointOn");
    ASSERT_NE(s, 0u);
    // The whole list is compared, so the three output pointers are pinned along with the optional
    // bool before them.
    EXPECT_STREQ(c.methods[s - 1].params, r.closestTakesBool ? "double, double, double, bool, double*, double*, double*"
                                                             : "double, double, double, double*, double*, double*");
  }
}

TEST(CatalogueMethods, DimensionKindsReachTheCommonPartSecond)
{
  for (const char* name : {"vqAngularDimension", "vqAlignedDimension", "vqRotatedDimension", "vqArcLengthDimension",
                            "vqDiameterDimension", "vqRadialDimension", "vqJoggedDimension", "vqOrdinateDimension"}) {
    SCOPED_TRACE(name);
    const vqCatalogueClass& c = *catalogueClass(name);
    // Index 1 is slot 2. The double pointer hands the general interface back to the caller, and
    // the members refused below are reached through it.
    EXPECT_EQ(signatures(c)[1], "GetGeneralDimension(vqGeneralDimension**)");
    for (const char* m : {"get_Layer", "get_Color", "get_Erased", "GetTextPosition"})
      EXPECT_FALSE(has(c, m)) << m;
  }
  const vqCatalogueClass& general = *catalogueClass("vqGeneralDimension");
  EXPECT_TRUE(has(general, "get_Layer") && has(general, "GetTextPosition"));
}

TEST(CatalogueMethods, ParameterTypesReadAsTheConventionsSay)
{
  // The size is tested first because the subtraction is unsigned: with a tail longer than s it
  // would wrap, and compare would throw for a position past the end.
  auto endsWith = [](const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  };
  // Types accepted by their exact text. Interfaces, enumerations and lists are recognised further
  // down by how they start and end.
  const std::set<std::string> plain = {"QString const&", "QString*", "double", "double*", "bool",
                                       "bool*",          "long",     "long*",  "long long", "long long*"};
  unsigned longLong = 0;
  for (const vqCatalogueClass& c : vqCatalogueClasses)
    for (unsigned i = 0; i < c.methodCount; ++i) {
      const std::string params = c.methods[i].params;
      // A method without parameters skips the loop, so the empty text isn't judged as a type.
      // "long, long long*" gives "long" with end at 4, then start becomes 6 and the rest is "long
      // long*". The split relies on no type having ", " inside it.
      for (size_t start = 0; !params.empty();) {
        const size_t end = params.find(", ", start);
        const std::string p = params.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Matches "long long" and "long long*" alike, and counts parameters rather than methods.
        if (p.compare(0, 9, "long long") == 0) {
          ++longLong;
          EXPECT_STREQ(c.name, "vqXRecord");
        }
        // An enumeration ends in _e, or _e* when it is an output. An interface is tested at its
        // start and its final star, so vqLine* and vqLine** both pass while a bare vqLine doesn't.
        // A list may be a const reference, a pointer or a plain value.
        const bool known = plain.count(p) || endsWith(p, "_e") || endsWith(p, "_e*")
                           || (p.compare(0, 2, "vq") == 0 && endsWith(p, "*"))
                           || (p.compare(0, 6, "QList<") == 0
                               && (endsWith(p, "> const&") || endsWith(p, ">*") || endsWith(p, ">")));
        EXPECT_TRUE(known) << c.name << "::" << c.methods[i].name << ": " << p;
        if (end == std::string::npos)
          break;
        start = end + 2;
      }
    }
  EXPECT_EQ(longLong, 3u);
  // The list passed by value, the case for which a bare ">" ending is accepted above. Index 3 is
  // slot 4.
  EXPECT_EQ(signatures(*catalogueClass("vqHighlightSet"))[3], "AddEntities(QList<vqObject*>)");
  EXPECT_EQ(signatures(*catalogueClass("vqApplication"))[8],
            "OpenDocument(QString const&, vqDocumentOpenOption_e, vqDocument**)");
  EXPECT_EQ(signatures(*catalogueClass("vqXRecord"))[12], "GetInteger64Data(long, long long*)");
}
