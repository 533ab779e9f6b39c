// The enumeration name maps: their number and sizes, filling on first use
// only, and the two conversions with their edge cases.
#include "jsEnumConversion.h"
#include "vqEnumMaps.h"
#include <gtest/gtest.h>

namespace {

// One expected table of the registry. A row carries no index of its own: its place in kSizes is
// the number given to typeName, filledSize and fill, so moving a row or inserting one in the wrong
// place shifts every check after it.
struct TableSize
{
  // Compared with typeName at the same index, which catches two tables that swapped places even
  // when their sizes are equal.
  const char* type;
  // Counts the keys of the map, not the highest value. The two differ where zero has a name: the
  // bool options have 57 names while their Count is 56, yet for the string options both numbers
  // are 59.
  int names;
};

// The registry's tables in member order with the number of names of each.
const TableSize kSizes[] = {
    {"vqCommandOptionBool_e", 57},
    {"vqCommandOptionString_e", 59},
    {"vqCommandOptionInt8_e", 6},
    {"vqCommandOptionInt16_e", 128},
    {"vqCommandOptionInt32_e", 8},
    {"vqCommandOptionDouble_e", 69},
    {"vqCommandOptionPoint2d_e", 8},
    {"vqCommandOptionPoint3d_e", 14},
    {"vqPolyLineSegmentType_e", 5},
    {"vqApplicationEvent_id_e", 14},
    {"vqDocumentEvent_id_e", 18},
    {"vqSelectionManagerEvent_id_e", 2},
    {"vqCommandEvent_id_e", 1},
    {"vqCustomPropertyControlEvent_id_e", 1},
    {"vqTrackerEvent_id_e", 1},
    {"vqLispFunctionEvent_id_e", 1},
    {"vqObjectType_e", 123},
    {"vqDocumentOpenOption_e", 4},
    {"vqRunCommandError_e", 3},
    {"vqCreateCommandError_e", 2},
    {"vqPromptResultType_e", 5},
    {"vqPromptInit_e", 12},
    {"vqDocumentSaveAsOption_e", 28},
    {"vqDocumentSaveError_e", 6},
    {"vqScaleUnit_e", 20},
    {"vqLengthType_e", 5},
    {"vqAngleType_e", 5},
    {"vqUnitPrecision_e", 9},
    {"vqViewDisplayStyle_e", 4},
    {"vqPrintOrientation_e", 2},
    {"vqUIState_e", 2},
    {"vqMenuItemType_e", 3},
    {"vqContextMenuType_e", 3},
    {"vqToolbarItemType_e", 2},
    {"vqSelectionSetType_e", 2},
    {"vqLineWeight_e", 27},
    {"vqLanguage_e", 20},
    {"vqCreateObjectResult_e", 3},
    {"vqSetCommandOptionResult_e", 4},
    {"vqGetCommandOptionResult_e", 2},
    {"vqTextJustification_e", 15},
    {"vqTextStyleFontType_e", 3},
    {"vqStandardPrintQuality_e", 6},
    {"vqStandardPrintScale_e", 28},
    {"vqPrintRange_e", 5},
    {"vqNoteJustification_e", 9},
    {"vqNoteLineSpacingStyle_e", 2},
    {"vqNoteDirection_e", 3},
    {"vqNamedColor_e", 9},
    {"vqPolyLine2DType_e", 3},
    {"vqRichLineJustification_e", 3},
    {"vqTableHeaderOrientation_e", 2},
    {"vqTableCellType_e", 3},
    {"vqTableCellAlignment_e", 9},
    {"vqTableBordersLineType_e", 6},
    {"vqCustomDataType_e", 12},
    {"vqWindowState_e", 3},
    {"vqRebuildType_e", 2},
    {"vqZoomRange_e", 3},
    {"vqDimensionStyleAngleFormat_e", 4},
    {"vqArcLengthSymbols_e", 3},
    {"vqDimensionArrowType_e", 21},
    {"vqDualDimensionFormat_e", 6},
    {"vqDualDimensionInsertPlacement_e", 2},
    {"vqDimensionFitGeometry_e", 5},
    {"vqDimensionFitDimensionText_e", 3},
    {"vqDimensionScale_e", 2},
    {"vqLinearDimensionFormat_e", 6},
    {"vqLinearDimensionFractionalDisplay_e", 3},
    {"vqLinearDimensionDecimalSeparator_e", 3},
    {"vqDimensionCenterMarkDisplay_e", 3},
    {"vqDimensionTextHorizontalPosition_e", 5},
    {"vqDimensionTextVerticalPosition_e", 4},
    {"vqDimensionTextAlignment_e", 3},
    {"vqToleranceCalculation_e", 5},
    {"vqToleranceVerticalTextJustification_e", 3},
    {"vqAngularDimensionType_e", 2},
    {"vqArcSymbolType_e", 3},
    {"vqOrdinateDimensionMeasure_e", 2},
    {"vqLeaderAnnotationType_e", 4},
    {"vqLeaderType_e", 4},
    {"vqEncoding_e", 46},
    {"vqHyperLinkType_e", 4},
    {"vqPolyLine3DFitSmooth_e", 3},
    {"vqPolygonMeshFitSmooth_e", 4},
    {"vqBasePatternOn_e", 3},
    {"vqHatchPatternInternalRegionDetection_e", 3},
    {"vqHatchPatternType_e", 3},
    {"vqPolyFaceMeshEditResult_e", 3},
    {"vqHatchBoundaryLoopType_e", 15},
    {"vqHatchEdgeType_e", 4},
    {"vqHatchFillType_e", 3},
    {"vqBlockDefinitionEntities_e", 3},
    {"vqBlockInsertUnits_e", 21},
    {"vqDefaultCustomCoordinateSystem_e", 6},
    {"vqPredefinedView_e", 10},
    {"vqEmbeddedObjectPrintQuality_e", 3},
    {"vqEmbeddedObjectType_e", 4},
    {"vqCleanObjectType_e", 10},
    {"vqMathLineType_e", 3},
    {"vqViewportStandardScale_e", 33},
    {"vqViewportShadePrintStyle_e", 4},
    {"vqStandardViewports_e", 10},
    {"vqBitmapFormat_e", 5},
    {"vqElementColor_e", 12},
    {"vqLispParameterType_e", 10},
    {"vqTableDirection_e", 2},
    {"vqPreviewRange_e", 4},
    {"vqCustomPropertyControlArea_e", 5},
    {"vqGetApplicationOptionResult_e", 2},
    {"vqSetApplicationOptionResult_e", 4},
    {"vqApplicationOptionBool_e", 13},
    {"vqApplicationOptionInt16_e", 49},
    {"vqApplicationOptionInt32_e", 8},
    {"vqApplicationOptionDouble_e", 6},
    {"vqApplicationOptionString_e", 27},
    {"vqMacroLevelOfDetail_e", 2},
    {"vqMacroLanguage_e", 6},
    {"vqExecuteDlgResult_e", 2},
    {"vqViewBackgroundType_e", 4},
    {"vqImageBackgroundPosition_e", 3},
    {"vqHatchGradientStyle_e", 9},
    {"vqSelectionRemove_e", 9},
    {"vqViewTilesMode_e", 12},
    {"vqViewTilesApplyTo_e", 2},
};

// Needs a registry nobody has used yet. getEnumMaps() hands every test the same object, so a test
// that calls an accessor earlier in the same process would fill a table and break the checks for
// zero; keep this one ahead of them.
TEST(jsEnumMapsTest, TablesAreFilledOnFirstUseOnlyWithTheirSizes)
{
  vqEnumMaps* maps = getEnumMaps();
  ASSERT_NE(maps, nullptr);
  EXPECT_EQ(getEnumMaps(), maps);
  // Fatal on purpose: the loops below index kSizes up to vqEnumMaps::count, and with fewer rows
  // than tables they would read past the end of the array.
  ASSERT_EQ(int(sizeof kSizes / sizeof kSizes[0]), vqEnumMaps::count);
  // filledSize only looks and must not fill, otherwise asking for the size would itself spoil the
  // zero that is expected here.
  for (int i = 0; i < vqEnumMaps::count; ++i)
    EXPECT_EQ(maps->filledSize(i), 0) << kSizes[i].type;

  // The first call of an accessor is what fills its table, so the 27 names are there as soon as
  // the pointer is returned.
  EXPECT_EQ(maps->get_vqLineWeight_map()->size(), 27);
  // Compares addresses, not contents: callers may hold on to the pointer, since a later call gives
  // the same map rather than a fresh copy.
  EXPECT_EQ(maps->get_vqLineWeight_map(), maps->get_vqLineWeight_map());
  EXPECT_EQ(maps->get_vqLineWeight_map()->size(), 27); // not filled twice
  EXPECT_EQ(maps->filledSize(0), 0);                    // another table stays empty

  // Now every table is filled by index. The line weights, at index 35, were already filled through
  // their accessor, so fill has to cope with both an empty and a full table.
  for (int i = 0; i < vqEnumMaps::count; ++i) {
    EXPECT_STREQ(vqEnumMaps::typeName(i), kSizes[i].type);
    EXPECT_EQ(maps->fill(i), kSizes[i].names) << kSizes[i].type;
    // The repeated call is deliberate: a second fill has to report the same size as the first.
    EXPECT_EQ(maps->fill(i), kSizes[i].names) << kSizes[i].type;
  }
}

TEST(jsEnumMapsTest, EveryTableHoldsDistinctValuesUnderNamesOfTheInterface)
{
  vqEnumMaps* maps = getEnumMaps();
  auto const& weights = *maps->get_vqLineWeight_map();
  // The fallback 99 makes a missing key visible. Without it QMap::value would answer a zero
  // enumeration value, the very number expected here, and the check would pass on an absent name.
  EXPECT_EQ(weights.value(QStringLiteral("vqLnWt_000"), vqLineWeight_e(99)), vqLineWeight_e(0));
  // No fallback is needed this time, as a missing key would give 0 and not -1.
  EXPECT_EQ(weights.value(QStringLiteral("vqLnWt_ByLayer")), vqLineWeight_e(-1));
  auto const& types = *maps->get_vqObjectType_map();
  EXPECT_EQ(types.value(QStringLiteral("vqObjectUndefinedType"), vqObjectType_e(99)), vqObjectType_e(0));
  EXPECT_EQ(types.value(QStringLiteral("vqLineType")), vqLineType);
  EXPECT_EQ(types.value(QStringLiteral("vqObjectTypeCount")), vqObjectType_e(122));
  // the keys run in code-unit order: digits, capitals, "_", small letters
  QStringList keys = weights.keys();
  // Sorted as a copy, so the map's own order is compared with that of QString's operator<. The
  // order matters beyond looks: among names sharing a value, toText picks by it.
  QStringList sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(keys, sorted);
}

TEST(jsEnumMapsTest, NamesToValues)
{
  auto const& weights = *getEnumMaps()->get_vqLineWeight_map();
  auto const& borders = *getEnumMaps()->get_vqTableBordersLineType_map();
  auto const& runs = *getEnumMaps()->get_vqRunCommandError_map();
  struct Case
  {
    const char* text;
    bool known;
    // Read differently by the two loops. The weights ignore it for an unknown text and expect the
    // starting -99, whereas the borders compare it in every row, so an unknown border text has to
    // carry 0, their starting value.
    int value;
  };
  // A line weight isn't a set of flags, so in a list the last known name wins: 005 then 009 gives
  // 9, not 5 | 9 = 13, and the reverse order gives 5. Unknown and empty parts are passed over, and
  // one known part is enough for success. Names match exactly, so a space, a small letter or the
  // bare number 5 is refused.
  const Case weightCases[] = {
      {"vqLnWt_005", true, 5},           {"vqLnWt_005;vqLnWt_009", true, 9}, {"vqLnWt_009;vqLnWt_005", true, 5},
      {"nothing;vqLnWt_005", true, 5},   {"vqLnWt_005;nothing", true, 5},    {";vqLnWt_005;", true, 5},
      {"vqLnWt_ByLayer", true, -1},      {"vqlnwt_005", false, 0},           {" vqLnWt_005", false, 0},
      {"vqLnWt_005 ", false, 0},         {"5", false, 0},                    {"", false, 0},
      {";", false, 0},                   {"vqLnWt_050;vqLnWt_100", true, 100},
  };
  for (Case const& c : weightCases) {
    // Starts from a number no row expects, which proves that a refused text leaves it unchanged.
    vqLineWeight_e value = vqLineWeight_e(-99);
    EXPECT_EQ(jsEnumConversion::toValue(weights, QString::fromLatin1(c.text), value), c.known) << c.text;
    EXPECT_EQ(int(value), c.known ? c.value : -99) << c.text;
  }
  // Border types are flags and are joined bit by bit: 1 | 8 gives 9. The same name twice stays 1,
  // where adding would have made 2.
  const Case borderCases[] = {
      {"vqTableBordersLineType_HorizontalTop;vqTableBordersLineType_VerticalLeft", true, 9},
      {"vqTableBordersLineType_HorizontalTop;vqTableBordersLineType_HorizontalTop", true, 1},
      {"vqTableBordersLineType_HorizontalBottom;nothing", true, 4},
      {"nothing", false, 0},
  };
  for (Case const& c : borderCases) {
    vqTableBordersLineType_e value = vqTableBordersLineType_e(0);
    EXPECT_EQ(jsEnumConversion::toValue(borders, QString::fromLatin1(c.text), value), c.known) << c.text;
    EXPECT_EQ(int(value), c.value) << c.text;
  }
  vqRunCommandError_e run = vqRunCommandError_e(0);
  // Run errors combine too: 1 for the invalid command and 2 for the cancelled one give 3.
  EXPECT_TRUE(jsEnumConversion::toValue(runs, QStringLiteral("vqRunCommand_InvalidCommand;vqRunCommand_Canceled"), run));
  EXPECT_EQ(int(run), 3);
}

TEST(jsEnumMapsTest, ValuesToNamesAFlagSetHasNone)
{
  auto const& weights = *getEnumMaps()->get_vqLineWeight_map();
  EXPECT_EQ(jsEnumConversion::toText(weights, vqLineWeight_e(-1)), QStringLiteral("vqLnWt_ByLayer"));
  EXPECT_EQ(jsEnumConversion::toText(weights, vqLineWeight_e(9)), QStringLiteral("vqLnWt_009"));
  // Lies between the named 5 and 9, and no neighbour is chosen for it. QString() equals any empty
  // string, so the check doesn't ask whether the result is null.
  EXPECT_EQ(jsEnumConversion::toText(weights, vqLineWeight_e(7)), QString());
  // The value is 23, which no weight is named for; it isn't taken apart into 5 and 18.
  EXPECT_EQ(jsEnumConversion::toText(weights, vqLineWeight_e(5 | 18)), QString());
  // names that share a value: the one that sorts last names it
  const QMap<QString, vqLineWeight_e> shared{{QStringLiteral("vqLnWt_B"), vqLineWeight_e(9)},
                                             {QStringLiteral("vqLnWt_C"), vqLineWeight_e(9)},
                                             {QStringLiteral("vqLnWt_A"), vqLineWeight_e(9)},
                                             {QStringLiteral("vqLnWt_D"), vqLineWeight_e(13)}};
  // The keys are listed out of order, with A entered last among those holding 9, so the answer C
  // comes from the sorting and not from the order of entry. D sorts later still but holds 13,
  // which shows that the value is matched first.
  EXPECT_EQ(jsEnumConversion::toText(shared, vqLineWeight_e(9)), QStringLiteral("vqLnWt_C"));

  // a value of several flags is no one name's value: the empty text
  auto const& runs = *getEnumMaps()->get_vqRunCommandError_map();
  // Zero is an ordinary named value here and not treated as an empty set of flags.
  EXPECT_EQ(jsEnumConversion::toText(runs, vqRunCommandError_e(0)), QStringLiteral("vqRunCommand_Succeeded"));
  EXPECT_EQ(jsEnumConversion::toText(runs, vqRunCommandError_e(2)), QStringLiteral("vqRunCommand_Canceled"));
  // The same 3 that two names produced in NamesToValues, so a combined value can't make the way
  // back to text.
  EXPECT_EQ(jsEnumConversion::toText(runs, vqRunCommandError_e(3)), QString());
  EXPECT_EQ(jsEnumConversion::toText(runs, vqRunCommandError_e(4)), QString());
  auto const& borders = *getEnumMaps()->get_vqTableBordersLineType_map();
  EXPECT_EQ(jsEnumConversion::toText(borders, vqTableBordersLineType_e(1 | 8)), QString());

  auto const& areas = *getEnumMaps()->get_vqCustomPropertyControlArea_map();
  // Each single name has to return from its own value. This holds only while the values differ,
  // because toText would answer a shared value with its last key for every name that has it.
  for (auto it = areas.constBegin(); it != areas.constEnd(); ++it)
    EXPECT_EQ(jsEnumConversion::toText(areas, it.value()), it.key());
}

} // namespace
