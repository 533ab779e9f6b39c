// The enumerations of the automation interface and their name tables.
#include <vqCatalogueNames.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Holds the enumerations and their name tables to fixed numbers in two stages. Static assertions
// pin single enumerator values, so a shifted value stops the build; the tests then read the tables
// at run time for order, counts, spelling and the look-ups between name and value. kTables is the
// hand-written reference for order and count, and its positions are the same indices that
// vqEnumTableIndex and the group sums use. Inserting or moving a table therefore touches the rows,
// the literal indices and the group ranges together.
struct Expected
{
  const char* type;
  unsigned count;
};

// The 125 tables in their fixed order, with the number of names of each.
const Expected kTables[] = {
  {"vqCommandOptionBool_e", 57}, {"vqCommandOptionString_e", 59}, {"vqCommandOptionInt8_e", 6},
  {"vqCommandOptionInt16_e", 128}, {"vqCommandOptionInt32_e", 8}, {"vqCommandOptionDouble_e", 69},
  {"vqCommandOptionPoint2d_e", 8}, {"vqCommandOptionPoint3d_e", 14}, {"vqPolyLineSegmentType_e", 5},
  {"vqApplicationEvent_id_e", 14}, {"vqDocumentEvent_id_e", 18}, {"vqSelectionManagerEvent_id_e", 2},
  {"vqCommandEvent_id_e", 1}, {"vqCustomPropertyControlEvent_id_e", 1}, {"vqTrackerEvent_id_e", 1},
  {"vqLispFunctionEvent_id_e", 1}, {"vqObjectType_e", 123}, {"vqDocumentOpenOption_e", 4},
  {"vqRunCommandError_e", 3}, {"vqCreateCommandError_e", 2}, {"vqPromptResultType_e", 5},
  {"vqPromptInit_e", 12}, {"vqDocumentSaveAsOption_e", 28}, {"vqDocumentSaveError_e", 6},
  {"vqScaleUnit_e", 20}, {"vqLengthType_e", 5}, {"vqAngleType_e", 5}, {"vqUnitPrecision_e", 9},
  {"vqViewDisplayStyle_e", 4}, {"vqPrintOrientation_e", 2}, {"vqUIState_e", 2}, {"vqMenuItemType_e", 3},
  {"vqContextMenuType_e", 3}, {"vqToolbarItemType_e", 2}, {"vqSelectionSetType_e", 2},
  {"vqLineWeight_e", 27}, {"vqLanguage_e", 20}, {"vqCreateObjectResult_e", 3},
  {"vqSetCommandOptionResult_e", 4}, {"vqGetCommandOptionResult_e", 2}, {"vqTextJustification_e", 15},
  {"vqTextStyleFontType_e", 3}, {"vqStandardPrintQuality_e", 6}, {"vqStandardPrintScale_e", 28},
  {"vqPrintRange_e", 5}, {"vqNoteJustification_e", 9}, {"vqNoteLineSpacingStyle_e", 2},
  {"vqNoteDirection_e", 3}, {"vqNamedColor_e", 9}, {"vqPolyLine2DType_e", 3},
  {"vqRichLineJustification_e", 3}, {"vqTableHeaderOrientation_e", 2}, {"vqTableCellType_e", 3},
  {"vqTableCellAlignment_e", 9}, {"vqTableBordersLineType_e", 6}, {"vqCustomDataType_e", 12},
  {"vqWindowState_e", 3}, {"vqRebuildType_e", 2}, {"vqZoomRange_e", 3}, {"vqDimensionStyleAngleFormat_e", 4},
  {"vqArcLengthSymbols_e", 3}, {"vqDimensionArrowType_e", 21}, {"vqDualDimensionFormat_e", 6},
  {"vqDualDimensionInsertPlacement_e", 2}, {"vqDimensionFitGeometry_e", 5},
  {"vqDimensionFitDimensionText_e", 3}, {"vqDimensionScale_e", 2}, {"vqLinearDimensionFormat_e", 6},
  {"vqLinearDimensionFractionalDisplay_e", 3}, {"vqLinearDimensionDecimalSeparator_e", 3},
  {"vqDimensionCenterMarkDisplay_e", 3}, {"vqDimensionTextHorizontalPosition_e", 5},
  {"vqDimensionTextVerticalPosition_e", 4}, {"vqDimensionTextAlignment_e", 3},
  {"vqToleranceCalculation_e", 5}, {"vqToleranceVerticalTextJustification_e", 3},
  {"vqAngularDimensionType_e", 2}, {"vqArcSymbolType_e", 3}, {"vqOrdinateDimensionMeasure_e", 2},
  {"vqLeaderAnnotationType_e", 4}, {"vqLeaderType_e", 4}, {"vqEncoding_e", 46}, {"vqHyperLinkType_e", 4},
  {"vqPolyLine3DFitSmooth_e", 3}, {"vqPolygonMeshFitSmooth_e", 4}, {"vqBasePatternOn_e", 3},
  {"vqHatchPatternInternalRegionDetection_e", 3}, {"vqHatchPatternType_e", 3},
  {"vqPolyFaceMeshEditResult_e", 3}, {"vqHatchBoundaryLoopType_e", 15}, {"vqHatchEdgeType_e", 4},
  {"vqHatchFillType_e", 3}, {"vqBlockDefinitionEntities_e", 3}, {"vqBlockInsertUnits_e", 21},
  {"vqDefaultCustomCoordinateSystem_e", 6}, {"vqPredefinedView_e", 10},
  {"vqEmbeddedObjectPrintQuality_e", 3}, {"vqEmbeddedObjectType_e", 4}, {"vqCleanObjectType_e", 10},
  {"vqMathLineType_e", 3}, {"vqViewportStandardScale_e", 33}, {"vqViewportShadePrintStyle_e", 4},
  {"vqStandardViewports_e", 10}, {"vqBitmapFormat_e", 5}, {"vqElementColor_e", 12},
  {"vqLispParameterType_e", 10}, {"vqTableDirection_e", 2}, {"vqPreviewRange_e", 4},
  {"vqCustomPropertyControlArea_e", 5}, {"vqGetApplicationOptionResult_e", 2},
  {"vqSetApplicationOptionResult_e", 4}, {"vqApplicationOptionBool_e", 13},
  {"vqApplicationOptionInt16_e", 49}, {"vqApplicationOptionInt32_e", 8}, {"vqApplicationOptionDouble_e", 6},
  {"vqApplicationOptionString_e", 27}, {"vqMacroLevelOfDetail_e", 2}, {"vqMacroLanguage_e", 6},
  {"vqExecuteDlgResult_e", 2}, {"vqViewBackgroundType_e", 4}, {"vqImageBackgroundPosition_e", 3},
  {"vqHatchGradientStyle_e", 9}, {"vqSelectionRemove_e", 9}, {"vqViewTilesMode_e", 12},
  {"vqViewTilesApplyTo_e", 2},
};

// Looks a name up and returns its value, for tests that expect the name to exist. It uses EXPECT
// because the ASSERT macros can only be used in functions that return void. The start value -12345
// makes a failed look-up stand out in the comparison that follows, since a miss leaves the result
// alone.
int valueOf(const vqEnumTable& t, const char* name)
{
  int v = -12345;
  EXPECT_TRUE(vqEnumValueOf(t, name, &v)) << name;
  return v;
}

} // namespace

// Values the tables must hold, where they are easy to get wrong.
static_assert(vqCommandOptionBool_Undefined == 0 && vqCommandOptionBool_Count == 56 && vqCommandOptionString_Count == 59
                && vqCommandOptionInt8_Count == 5 && vqCommandOptionInt16_Count == 127 && vqCommandOptionInt32_Count == 7
                && vqCommandOptionDouble_Count == 68 && vqCommandOptionPoint2d_Count == 7
                && vqCommandOptionPoint3d_Count == 13,
              "command option counts");
// Runs of neighbours are pinned, 56 to 58 and 83 to 86, because an enumerator put in ahead of them
// would move each later value that is counted on from it. String option 58 is directly followed by
// the count, 59.
static_assert(vqCommandOptionString_GetUsrStrn5 == 23 && vqCommandOptionString_LgcyCANNOSCALE == 25
                && vqCommandOptionString_SetTDmPrfxSfx == 56 && vqCommandOptionString_SetAltShp == 57
                && vqCommandOptionString_SetAltBgFnt == 58 && vqCommandOptionInt16_SetESnpMode == 83
                && vqCommandOptionInt16_SetQVZPROXYGRAPHICS == 84 && vqCommandOptionInt16_SetQVZSPLINETYPE == 85
                && vqCommandOptionInt16_SetGBoxSz == 86,
              "command options follow their listed order");
// The save errors go up by doubling, 4, 8, 16, so six names do not mean values up to 5. In the
// same way vqPromptInit_UsePromptExplanation is 2048, two to the eleventh. The plain
// vqDocumentSaveAs_Default is 23, while 0 belongs to the R2010 default.
static_assert(vqDocumentSaveAs_R2010_Default == 0 && vqDocumentSaveAs_TEMPLATE_DWT == 22 && vqDocumentSaveAs_Default == 23
                && vqDocumentSaveAs_STANDARDS_DWS == 27 && vqDocumentSave_FileLockError == 4
                && vqDocumentSave_InvalidPathName == 8 && vqDocumentSave_EditComponentIsActive == 16
                && vqPromptInit_UsePromptExplanation == 2048 && vqDocumentOpen_Hidden == 3
                && vqRunCommand_Canceled == 2,
              "document, command and prompt values");
// Equal words do not mean equal values across types: TopLeft is 7 for text and 1 for notes,
// MiddleCenter 11 and 5. Casting one justification to the other would give a different position.
// Line weights carry the number in their name, and the three special ones lie below zero so that
// they cannot meet a real weight.
static_assert(vqLnWt_ByLayer == -1 && vqLnWt_ByBlock == -2 && vqLnWt_ByLwDefault == -3 && vqLnWt_211 == 211
                && vqStandardPrintScale_1ft_1ft == 15 && vqStandardPrintScale_1_10 == 20
                && vqStandardPrintScale_1_20 == 22 && vqStandardPrintScale_1_128in_1ft == 1
                && vqNamedColor_ByBlock == 1 && vqNamedColor_Red == 3 && vqNamedColor_White == 9
                && vqTextJustification_TopLeft == 7 && vqTextJustification_MiddleCenter == 11
                && vqTextJustification_Middle == 5 && vqNoteJustification_TopLeft == 1
                && vqNoteJustification_MiddleCenter == 5 && vqUIState_Frame == 1 && vqUIState_Document == 2
                && vqToolBarItemType_UserCommand == 1,
              "unit, display, interface, printing, text and note values");
// A value called None is not 0 here: it is 2, 2, 1, 4 and 20 in the five types checked, so a
// zeroed variable does not mean none. WindowsDesktop is 6 for linear dimensions but 8 for dual
// ones, which have no name for 6 or 7.
static_assert(vqTableBordersLineType_HorizontalTop == 1 && vqTableBordersLineType_HorizontalBottom == 4
                && vqTableBordersLineType_VerticalLeft == 8 && vqArcLengthSymbols_None == 2 && vqArcSymbolType_None == 2
                && vqDimensionCenterMarkDisplay_None == 1 && vqToleranceCalculation_None == 4
                && vqDimensionArrowType_None == 20 && vqDimensionArrowType_Custom == 21
                && vqLinearDimensionFormat_WindowsDesktop == 6 && vqDualDimensionFormat_WindowsDesktop == 8
                && vqCustomDataType_Integer8 == 10 && vqCustomDataType_Integer64 == 11,
              "table, custom data and dimension values");
// The doubled prefix in vqEncoding_vqEncoding_CP_ASCII is the real enumerator name, and the name
// table is held to it as well: the form with a single prefix must not be found. vqEncoding_CP_CNT
// is 45 and has a name of its own, which makes it one of the 46.
static_assert(vqEncoding_vqEncoding_CP_ASCII == 1 && vqEncoding_CP_DOS866 == 27 && vqEncoding_CP_GB2312 == 31
                && vqEncoding_CP_CNT == 45 && vqBlockInsertUnits_Yards == 10 && vqBlockInsertUnits_Parsecs == 20
                && vqPredefinedView_Left == 5 && vqPredefinedView_Front == 3 && vqPredefinedView_SeIsometric == 8
                && vqHatchBoundaryLoopType_Default == 0,
              "encoding, block and view values");
// The viewport scales join without a gap: reductions end at 12, enlargements take 13 to 17, and
// the inch and foot scales run from 18 to 32, which makes 33 values from 0. The print scales order
// theirs differently: 1_128in_1ft is 1 there and 18 here, 1ft_1ft is 15 there and 32 here, so the
// two types cannot be exchanged by a cast.
static_assert(vqMathLineType_Bounded == 1 && vqMathLineType_Infinite == 3 && vqViewportStandardScale_ScaleToFit == 0
                && vqViewportStandardScale_CustomScale == 1 && vqViewportStandardScale_1_1 == 2
                && vqViewportStandardScale_1_100 == 12 && vqViewportStandardScale_2_1 == 13
                && vqViewportStandardScale_100_1 == 17 && vqViewportStandardScale_1_128in_1ft == 18
                && vqViewportStandardScale_1ft_1ft == 32 && vqStandardViewports_1 == 0 && vqStandardViewports_4 == 9
                && vqCustomPropertyControlArea_Top == 4 && vqCustomPropertyControlArea_Bottom == 8
                && vqElementColor_ModelReferenceGuides == 6 && vqElementColor_ModelCrosshair == 8
                && vqElementColor_SheetReferenceGuides == 9 && vqElementColor_SheetCrosshair == 11
                && vqBitmapFormat_BMP == 4 && vqPreviewRange_SpecifyWindow == 3,
              "math, viewport, bitmap, colour and preview values");
// Success is 1, and failures such as InvalidValue, 4, are not zero either, so a result has to be
// compared with the enumerator and not tested for truth. The string options have a count of 27 and
// 27 names, while in the other four families the count is one less than the number of names.
static_assert(vqGetApplicationOptionResult_Success == 1 && vqSetApplicationOptionResult_Success == 1
                && vqSetApplicationOptionResult_InvalidValue == 4 && vqApplicationOptionBool_Count == 12
                && vqApplicationOptionInt16_Count == 48 && vqApplicationOptionInt32_Count == 7
                && vqApplicationOptionDouble_Count == 5 && vqApplicationOptionString_Count == 27
                && vqApplicationOptionString_GetPthDWG == 11 && vqApplicationOptionString_LgcySHPNAME == 13
                && vqApplicationOptionBool_EnblEntSelPreSel == 4,
              "application option values");
// The selection filters are single bits, 1, 4 and 128 among them, while the view-tile modes and
// macro languages are ordinary numbers. Rejected is 0 and Accepted 1, unlike the option results,
// where 1 is the success value and 0 has no name.
static_assert(vqSelectionRemove_OnLockedLayers == 1 && vqSelectionRemove_OnFrozenLayers == 4
                && vqSelectionRemove_Cloud == 128 && vqViewTilesMode_3_Vertical == 8 && vqViewTilesMode_4_Equal == 9
                && vqViewTilesMode_4_Right == 11 && vqMacroLanguage_Cpp == 0 && vqMacroLanguage_VB == 3
                && vqMacroLanguage_CPPCOM == 4 && vqMacroLanguage_VBA == 5 && vqExecuteDlgResult_Rejected == 0
                && vqExecuteDlgResult_Accepted == 1,
              "macro, dialog, selection and view-tile values");

TEST(CatalogueEnums, The125TablesInOrderWithTheirCounts)
{
  static_assert(sizeof(kTables) / sizeof(kTables[0]) == 125, "125 tables");
  // Has to hold before the loop, which reads both arrays up to index 124.
  ASSERT_EQ(vqEnumTableCount, 125u);
  for (unsigned i = 0; i < 125; ++i) {
    EXPECT_STREQ(vqEnumTables[i].type, kTables[i].type) << i;
    EXPECT_EQ(vqEnumTables[i].count, kTables[i].count) << kTables[i].type;
    // Compares addresses, not contents: the look-up must hand out the element of vqEnumTables
    // itself, so that a table found by name and one found by type are the same object.
    EXPECT_EQ(vqFindEnumTable(kTables[i].type), &vqEnumTables[i]);
  }
  EXPECT_EQ(vqEnumTableIndex<vqCommandOptionBool_e>::value, 0u);
  // Sixteen tables come before this one: eight of command options, one of polyline segments and
  // seven of event ids.
  EXPECT_EQ(vqEnumTableIndex<vqObjectType_e>::value, 16u);
  EXPECT_EQ(vqEnumTableIndex<vqViewTilesApplyTo_e>::value, 124u);
  EXPECT_EQ(&vqEnumTableOf<vqLineWeight_e>(), vqFindEnumTable("vqLineWeight_e"));
  // The type name has to be complete; without its "_e" ending it is unknown. An unknown name and a
  // null one both give null.
  EXPECT_EQ(vqFindEnumTable("vqLineWeight"), nullptr);
  EXPECT_EQ(vqFindEnumTable(nullptr), nullptr);
}

TEST(CatalogueEnums, GroupsOfTablesHoldTheirNumberOfNames)
{
  // The sums the families of tables hold, in table order.
  struct Group
  {
    // Both bounds are table indices and both belong to the group.
    unsigned first, last, names;
  };
  // The first group shows the sum: tables 17 to 23 hold 4 + 3 + 2 + 5 + 12 + 28 + 6 = 60 names.
  // Tables outside these ranges are covered only by their single counts. A table inserted ahead of
  // a group shifts its bounds.
  const Group groups[] = {{17, 23, 60}, {24, 50, 199}, {99, 108, 88}, {109, 115, 109}, {116, 124, 49}};
  for (const Group& g : groups) {
    unsigned n = 0;
    for (unsigned i = g.first; i <= g.last; ++i)
      n += vqEnumTables[i].count;
    EXPECT_EQ(n, g.names) << vqEnumTables[g.first].type;
  }
}

TEST(CatalogueEnums, OnlyThreeTablesCombineTheirNames)
{
  std::set<std::string> combinable;
  // The flag is a property of the table and cannot be told from the values: vqSelectionRemove_e
  // has single-bit values such as 1, 4 and 128 and still does not belong to this set.
  for (const vqEnumTable& t : vqEnumTables)
    if (t.combinable)
      combinable.insert(t.type);
  EXPECT_EQ(combinable, (std::set<std::string>{"vqTableBordersLineType_e", "vqCustomPropertyControlArea_e",
                                               "vqRunCommandError_e"}));
}

TEST(CatalogueEnums, NamesAreUniqueEverywhereAndValuesWithinATable)
{
  // Declared outside the loop over the tables, so a name may occur only once in the whole
  // interface. The set of values is made anew for each table, because 0 or 1 naturally comes back
  // in many of them.
  std::set<std::string> names;
  for (const vqEnumTable& t : vqEnumTables) {
    std::set<int> values;
    ASSERT_GT(t.count, 0u) << t.type;
    for (unsigned i = 0; i < t.count; ++i) {
      const std::string n = t.names[i].name;
      EXPECT_TRUE(names.insert(n).second) << n;
      // insert reports false for a value already seen. Two names for one value would leave the
      // look-up from value to name without a single answer.
      EXPECT_TRUE(values.insert(t.names[i].value).second) << t.type << " " << n;
      EXPECT_EQ(n.compare(0, 2, "vq"), 0) << n;
      // The length limits, 9 and 59 characters, include the prefix. A shorter or longer new name
      // needs them changed here.
      EXPECT_GE(n.size(), 9u) << n;
      EXPECT_LE(n.size(), 59u) << n;
      // Finding nothing outside this set means plain letters, digits and underscores only, so a
      // name can be used as an identifier.
      EXPECT_EQ(n.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
                std::string::npos)
        << n;
    }
  }
}

TEST(CatalogueEnums, NamesAreMatchedExactly)
{
  const vqEnumTable& lw = vqEnumTableOf<vqLineWeight_e>();
  EXPECT_EQ(lw.count, 27u);
  EXPECT_EQ(valueOf(lw, "vqLnWt_005"), 5);
  EXPECT_EQ(valueOf(lw, "vqLnWt_ByLayer"), -1);
  // One variable serves all the failing look-ups and is compared once at the end. If a miss wrote
  // anything else into it, 77 would be gone.
  int untouched = 77;
  // The near misses are another case, a blank before or after, the bare number, an empty text, two
  // names joined by a semicolon, and the type's own prefix in place of vqLnWt. The look-up neither
  // trims, splits nor converts.
  for (const char* n : {"vqlnwt_005", " vqLnWt_005", "vqLnWt_005 ", "5", "", "vqLnWt_005;vqLnWt_009",
                        "vqLineWeight_005"})
    EXPECT_FALSE(vqEnumValueOf(lw, n, &untouched)) << '"' << n << '"';
  EXPECT_FALSE(vqEnumValueOf(lw, nullptr, &untouched));
  EXPECT_EQ(untouched, 77);

  struct Unknown
  {
    const char* type;
    const char* name;
  };
  // Each name is close to a real one but differs in case, spelling or prefix, or belongs
  // elsewhere: an Int32 option is sought in the Int16 table, and a class name in the table of
  // object types.
  const Unknown unknown[] = {
    {"vqCommandOptionPoint2d_e", "vqCommandOptionPoint2D_Undefined"},
    {"vqCommandOptionInt16_e", "vqCommandOptionInt32_SetSvTm"},
    {"vqToolbarItemType_e", "vqToolbarItemType_Separator"},
    {"vqEncoding_e", "vqEncoding_CP_ASCII"},
    {"vqPolyLine3DFitSmooth_e", "vqPolyLine3DFitSmooth_Quadratic"},
    {"vqPredefinedView_e", "vqPredefinedView_SEIsometric"},
    {"vqDocumentSaveError_e", "vqDocumentSaveError_Success"},
    {"vqRunCommandError_e", "vqRunCommandError_Succeeded"},
    {"vqApplicationOptionString_e", "vqApplicationOptionString_SetBrwsrURL"},
    {"vqCommandOptionString_e", "vqCommandOptionString_SetBrwsrUrl"},
    {"vqAngularDimensionType_e", "vqAngularDimensionType_3point"},
    {"vqObjectType_e", "vqLine"},
  };
  // The result pointer is null here, so a look-up that fails must not write through it. The type
  // names have to be real, since the table found is used directly.
  for (const Unknown& u : unknown)
    EXPECT_FALSE(vqEnumValueOf(*vqFindEnumTable(u.type), u.name, nullptr)) << u.name;
  // Counterparts of the rows above in the spelling the tables do hold. Some look like slips, such
  // as the capital B here or Qudratic below, but callers match on them, so tidying one would break
  // the look-up.
  EXPECT_EQ(valueOf(vqEnumTableOf<vqToolbarItemType_e>(), "vqToolBarItemType_Separator"), 2);
  EXPECT_EQ(valueOf(vqEnumTableOf<vqPolyLine3DFitSmooth_e>(), "vqPolyLine3DFitSmooth_Qudratic"), 1);
  EXPECT_EQ(valueOf(vqEnumTableOf<vqApplicationOptionString_e>(), "vqApplicationOptionString_SetBrwsrUrl"),
            vqApplicationOptionString_SetBrwsrUrl);
  // The command option ends in URL and the application option in Url. Copying the name from one
  // family to the other fails.
  EXPECT_EQ(valueOf(vqEnumTableOf<vqCommandOptionString_e>(), "vqCommandOptionString_SetBrwsrURL"),
            vqCommandOptionString_SetBrwsrURL);
  EXPECT_EQ(valueOf(vqEnumTableOf<vqAngularDimensionType_e>(), "vqAngularDimensionType_3Point"),
            vqAngularDimensionType_3Point);
  EXPECT_EQ(valueOf(vqEnumTableOf<vqObjectType_e>(), "vqObjectTypeCount"), 122);
}

TEST(CatalogueEnums, ValuesWithoutANameHaveNone)
{
  struct Case
  {
    const vqEnumTable& table;
    int value;
    const char* name; // null: no name
  };
  // The rows probe the edges of a table, gaps inside it and combined values. Print scale 21 is a
  // gap between 1_10 at 20 and 1_20 at 22. For the table borders, 9 is HorizontalTop, 1, plus
  // VerticalLeft, 8: even in a table marked combinable, a sum gets no name made up from its parts.
  const Case cases[] = {
    {vqEnumTableOf<vqLineWeight_e>(), -1, "vqLnWt_ByLayer"},
    {vqEnumTableOf<vqLineWeight_e>(), 7, nullptr},
    {vqEnumTableOf<vqLineWeight_e>(), 10, nullptr},
    {vqEnumTableOf<vqLineWeight_e>(), 212, nullptr},
    {vqEnumTableOf<vqPolyLineSegmentType_e>(), 0, "vqPolyLineSegmentType_Linear"},
    {vqEnumTableOf<vqPolyLineSegmentType_e>(), 4, "vqPolyLineSegmentType_Empty"},
    {vqEnumTableOf<vqPolyLineSegmentType_e>(), 5, nullptr},
    {vqEnumTableOf<vqPolyLineSegmentType_e>(), -1, nullptr},
    {vqEnumTableOf<vqObjectType_e>(), 0, "vqObjectUndefinedType"},
    {vqEnumTableOf<vqObjectType_e>(), 122, "vqObjectTypeCount"},
    {vqEnumTableOf<vqObjectType_e>(), 123, nullptr},
    {vqEnumTableOf<vqObjectType_e>(), -1, nullptr},
    {vqEnumTableOf<vqRunCommandError_e>(), 3, nullptr},
    {vqEnumTableOf<vqDocumentSaveError_e>(), 6, nullptr},
    {vqEnumTableOf<vqPromptInit_e>(), 0, nullptr},
    {vqEnumTableOf<vqStandardPrintScale_e>(), 16, nullptr},
    {vqEnumTableOf<vqStandardPrintScale_e>(), 21, nullptr},
    {vqEnumTableOf<vqDualDimensionFormat_e>(), 6, nullptr},
    {vqEnumTableOf<vqDualDimensionFormat_e>(), 7, nullptr},
    {vqEnumTableOf<vqNamedColor_e>(), 0, nullptr},
    {vqEnumTableOf<vqHatchEdgeType_e>(), 0, nullptr},
    {vqEnumTableOf<vqHatchBoundaryLoopType_e>(), 3, nullptr},
    {vqEnumTableOf<vqCustomPropertyControlArea_e>(), 3, nullptr},
    {vqEnumTableOf<vqSelectionRemove_e>(), 3, nullptr},
    {vqEnumTableOf<vqMathLineType_e>(), 0, nullptr},
    {vqEnumTableOf<vqTableBordersLineType_e>(), 9, nullptr},
  };
  for (const Case& c : cases) {
    // Puts the table and the value into a failure message, because the comparisons below show only
    // the names.
    SCOPED_TRACE(::testing::Message() << c.table.type << " " << c.value);
    const char* got = vqEnumNameOf(c.table, c.value);
    if (c.name)
      EXPECT_STREQ(got, c.name);
    else
      EXPECT_EQ(got, nullptr);
  }
}

TEST(CatalogueEnums, DeclarationOrderIsKeptWhereItDiffersFromTheValues)
{
  const vqEnumTable& views = vqEnumTableOf<vqPredefinedView_e>();
  // The values by position. Position 2 holds 5, the left view, and position 4 holds 3, the front
  // view, so the entry for a value cannot be reached as names[value - 1]; it has to be searched
  // for.
  const int values[] = {1, 2, 5, 6, 3, 4, 7, 8, 9, 10};
  ASSERT_EQ(views.count, 10u);
  for (unsigned i = 0; i < views.count; ++i)
    EXPECT_EQ(views.names[i].value, values[i]) << views.names[i].name;

  // Tables that start at 1 have no name for 0; those that start at 0 do.
  for (const char* type : {"vqLengthType_e", "vqPrintOrientation_e", "vqUIState_e", "vqCreateObjectResult_e",
                           "vqSetCommandOptionResult_e", "vqGetCommandOptionResult_e", "vqMenuItemType_e",
                           "vqGetApplicationOptionResult_e", "vqSetApplicationOptionResult_e", "vqHatchFillType_e"})
    EXPECT_EQ(vqEnumNameOf(*vqFindEnumTable(type), 0), nullptr) << type;
  // The base cannot be guessed from a related type: vqContextMenuType_e has a name for 0 and
  // vqMenuItemType_e has none.
  for (const char* type : {"vqScaleUnit_e", "vqUnitPrecision_e", "vqViewDisplayStyle_e", "vqContextMenuType_e",
                           "vqStandardPrintQuality_e", "vqStandardPrintScale_e", "vqMacroLevelOfDetail_e"})
    EXPECT_NE(vqEnumNameOf(*vqFindEnumTable(type), 0), nullptr) << type;

  // The view tiles and the standard viewports agree in their first nine.
  const vqEnumTable& tiles = vqEnumTableOf<vqViewTilesMode_e>();
  const vqEnumTable& ports = vqEnumTableOf<vqStandardViewports_e>();
  // Nine and not ten, because the names part at value 9: the tiles call it 4_Equal and the
  // viewports just 4.
  for (unsigned i = 0; i < 9; ++i) {
    // Cuts off the prefixes, 16 characters for "vqViewTilesMode_" and 20 for
    // "vqStandardViewports_", so that only the tails are compared.
    EXPECT_EQ(std::string(tiles.names[i].name).substr(16), std::string(ports.names[i].name).substr(20));
    EXPECT_EQ(tiles.names[i].value, ports.names[i].value);
  }
  // The application's Int32 options agree with the command options' in every name tail and value.
  const vqEnumTable& app32 = vqEnumTableOf<vqApplicationOptionInt32_e>();
  const vqEnumTable& cmd32 = vqEnumTableOf<vqCommandOptionInt32_e>();
  // Equal sizes are needed first, since one index walks both tables.
  ASSERT_EQ(app32.count, cmd32.count);
  for (unsigned i = 0; i < app32.count; ++i) {
    // The prefixes are 25 and 21 characters long, so both count enumerators are reduced to "Count"
    // before they are compared.
    EXPECT_EQ(std::string(app32.names[i].name).substr(25), std::string(cmd32.names[i].name).substr(21));
    EXPECT_EQ(app32.names[i].value, cmd32.names[i].value);
  }
}
