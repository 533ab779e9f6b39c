// The enumeration maps where a script most easily goes wrong: Count and
// Undefined names, values that do not follow the names' numbers, names
// spelled as the interface spells them (misspellings and odd capitals
// included, the expected spelling refused), values without a name, and the
// one flag type whose combinations have no name either. One table, each row
// a name looked up in its map or a value turned back into its name.
#include "jsEnumConversion.h"
#include "vqEnumMaps.h"
#include <gtest/gtest.h>

namespace {

// Both conversions of one enumeration, reached through its accessor.
struct Conversions
{
  // Answers whether the text holds a name of the map. The value goes in as well as out: what the
  // caller puts there has to survive a refused text, and the tests look for exactly that.
  bool (*toValue)(QString const& text, int& value);
  // The way back, which has no flag for failure: a value that no single name carries comes back as
  // the empty text.
  QString (*toText)(int value);
};

// Binds an enumeration to its accessor at compile time and returns two plain function pointers, so
// rows for quite different enumerations fit into one table. Get is a pointer to a member function
// and therefore has to be called on the object from getEnumMaps(). The lambdas may not capture
// anything, since only a lambda without captures converts to a function pointer; E and Get reach
// them as template arguments instead.
template <class E, QMap<QString, E> const* (vqEnumMaps::*Get)()>
Conversions of()
{
  return {[](QString const& text, int& value) {
            // Starts from the caller's number rather than from zero, so that a conversion which
            // leaves its target alone also leaves the caller's number as it was.
            E v = E(value);
            const bool known = jsEnumConversion::toValue(*(getEnumMaps()->*Get)(), text, v);
            // Copied back whether or not the name was known. For a refused name this returns the
            // number that came in, for instance -12345 in and -12345 out, which is how a stray
            // write by the conversion would show.
            value = int(v);
            return known;
          },
          [](int value) { return jsEnumConversion::toText(*(getEnumMaps()->*Get)(), E(value)); }};
}

// Builds the type and the accessor from one word: JS_MAP(vqLineWeight) becomes of<vqLineWeight_e,
// &vqEnumMaps::get_vqLineWeight_map>(). The argument is thus written without the _e, and a word
// without a matching accessor fails to compile.
#define JS_MAP(Name) of<Name##_e, &vqEnumMaps::get_##Name##_map>()

// Serves both as the number a lookup starts with and as the mark of a row whose name must be
// refused. It has to stay apart from the values the rows expect, of which -3 is the lowest; a row
// expecting this number for a real name would be read as a refusal.
const int kUnknown = -12345;

struct NameCase
{
  // Put into the trace of a failure. Many rows share one map or nearly the same name, so this text
  // tells them apart.
  const char* what;
  Conversions map;
  // Latin-1 text handed over unchanged, with no trimming or change of case. It may hold several
  // names joined by ";", as the row of combined control areas does.
  const char* name;
  int value; // kUnknown: not a name of the map
};

// The reverse of NameCase. It has no need of the kUnknown mark, because here a miss shows in the
// expected name and the value may be any number, negative ones included.
struct ValueCase
{
  const char* what;
  Conversions map;
  // Cast to the enumeration without a range check, so a row can ask for numbers beside the named
  // ones, such as -1 and 123 around the object types 0 to 122.
  int value;
  const char* name; // "" when the value has no name
};

TEST(jsEnumEdgeCases, NamesToValues)
{
  // Many rows work in pairs, an accepted spelling beside a near miss:
  // vqEncoding_vqEncoding_CP_ASCII gives 1 while vqEncoding_CP_ASCII is refused. Others show that
  // equal endings don't mean equal numbers: MiddleCenter is 11 for a text but 5 for a note, and
  // 1_128in_1ft is 1 for printing but 18 for a viewport. When a row is added, take its number from
  // its own map, not from a similar one.
  const NameCase cases[] = {
    {"Count of the bool options", JS_MAP(vqCommandOptionBool), "vqCommandOptionBool_Count", 56},
    {"Undefined of the bool options", JS_MAP(vqCommandOptionBool), "vqCommandOptionBool_Undefined", 0},
    {"Count of the string options", JS_MAP(vqCommandOptionString), "vqCommandOptionString_Count", 59},
    {"Count of the Int16 options", JS_MAP(vqCommandOptionInt16), "vqCommandOptionInt16_Count", 127},
    {"Count of the 3D point options", JS_MAP(vqCommandOptionPoint3d), "vqCommandOptionPoint3d_Count", 13},
    {"application bool options are numbered alone", JS_MAP(vqApplicationOptionBool), "vqApplicationOptionBool_Count",
     12},
    {"Count of the application string options", JS_MAP(vqApplicationOptionString),
     "vqApplicationOptionString_Count", 27},
    {"browser Url of the application", JS_MAP(vqApplicationOptionString), "vqApplicationOptionString_SetBrwsrUrl",
     17},
    {"browser URL of the command", JS_MAP(vqCommandOptionString), "vqCommandOptionString_SetBrwsrURL", 36},
    {"the command's spelling elsewhere", JS_MAP(vqApplicationOptionString), "vqApplicationOptionString_SetBrwsrURL",
     kUnknown},
    {"Int32 name in the Int16 map", JS_MAP(vqCommandOptionInt16), "vqCommandOptionInt32_SetSvTm", kUnknown},
    {"Point2D as the methods write it", JS_MAP(vqCommandOptionPoint2d), "vqCommandOptionPoint2D_Count", kUnknown},
    {"object type count", JS_MAP(vqObjectType), "vqObjectTypeCount", 122},
    {"an object reference's class name", JS_MAP(vqObjectType), "vqLine", kUnknown},
    {"the menu item's object type", JS_MAP(vqObjectType), "vqMenuItemType", 17},
    {"save as Default", JS_MAP(vqDocumentSaveAsOption), "vqDocumentSaveAs_Default", 23},
    {"save as R2010 Default", JS_MAP(vqDocumentSaveAsOption), "vqDocumentSaveAs_R2010_Default", 0},
    {"save as a standards file", JS_MAP(vqDocumentSaveAsOption), "vqDocumentSaveAs_STANDARDS_DWS", 27},
    {"save error of file lock", JS_MAP(vqDocumentSaveError), "vqDocumentSave_FileLockError", 4},
    {"save error of a component", JS_MAP(vqDocumentSaveError), "vqDocumentSave_EditComponentIsActive", 16},
    {"a save error named after its type", JS_MAP(vqDocumentSaveError), "vqDocumentSaveError_FileLockError", kUnknown},
    {"a run error named after its type", JS_MAP(vqRunCommandError), "vqRunCommandError_Canceled", kUnknown},
    {"open read only", JS_MAP(vqDocumentOpenOption), "vqDocumentOpen_ReadOnly", 1},
    {"open option named after its type", JS_MAP(vqDocumentOpenOption), "vqDocumentOpenOption_ReadOnly", kUnknown},
    {"largest prompt flag", JS_MAP(vqPromptInit), "vqPromptInit_UsePromptExplanation", 2048},
    {"tool bar with a capital B", JS_MAP(vqToolbarItemType), "vqToolBarItemType_Separator", 2},
    {"tool bar as the type spells it", JS_MAP(vqToolbarItemType), "vqToolbarItemType_Separator", kUnknown},
    {"the middle of a text", JS_MAP(vqTextJustification), "vqTextJustification_Middle", 5},
    {"the middle centre of a text", JS_MAP(vqTextJustification), "vqTextJustification_MiddleCenter", 11},
    {"the middle centre of a note", JS_MAP(vqNoteJustification), "vqNoteJustification_MiddleCenter", 5},
    {"a line weight by default", JS_MAP(vqLineWeight), "vqLnWt_ByLwDefault", -3},
    {"a scale of 1:10 to print", JS_MAP(vqStandardPrintScale), "vqStandardPrintScale_1_10", 20},
    {"1/128in to print", JS_MAP(vqStandardPrintScale), "vqStandardPrintScale_1_128in_1ft", 1},
    {"1/128in in a viewport", JS_MAP(vqViewportStandardScale), "vqViewportStandardScale_1_128in_1ft", 18},
    {"1:100 in a viewport", JS_MAP(vqViewportStandardScale), "vqViewportStandardScale_1_100", 12},
    {"white", JS_MAP(vqNamedColor), "vqNamedColor_White", 9},
    {"a title cell", JS_MAP(vqTableCellType), "vqTableCellType_Title", 1},
    {"a title cell in small letters", JS_MAP(vqTableCellType), "vqTableCellType_title", kUnknown},
    {"three-point angular", JS_MAP(vqAngularDimensionType), "vqAngularDimensionType_3Point", 1},
    {"degrees, minutes, seconds", JS_MAP(vqDimensionStyleAngleFormat), "vqDimensionStyleAngleFormat_Deg_Min_Sec", 2},
    {"JIS in capitals", JS_MAP(vqDimensionTextVerticalPosition), "vqDimensionTextVerticalPosition_JIS", 3},
    {"JIS otherwise", JS_MAP(vqDimensionTextVerticalPosition), "vqDimensionTextVerticalPosition_Jis", kUnknown},
    {"no arrow", JS_MAP(vqDimensionArrowType), "vqDimensionArrowType_None", 20},
    {"dual Windows desktop", JS_MAP(vqDualDimensionFormat), "vqDualDimensionFormat_WindowsDesktop", 8},
    {"linear Windows desktop", JS_MAP(vqLinearDimensionFormat), "vqLinearDimensionFormat_WindowsDesktop", 6},
    {"ASCII with its prefix twice", JS_MAP(vqEncoding), "vqEncoding_vqEncoding_CP_ASCII", 1},
    {"ASCII with one prefix", JS_MAP(vqEncoding), "vqEncoding_CP_ASCII", kUnknown},
    {"traditional Chinese", JS_MAP(vqEncoding), "vqEncoding_CP_CNT", 45},
    {"3D polyline Qudratic", JS_MAP(vqPolyLine3DFitSmooth), "vqPolyLine3DFitSmooth_Qudratic", 1},
    {"3D polyline Quadratic", JS_MAP(vqPolyLine3DFitSmooth), "vqPolyLine3DFitSmooth_Quadratic", kUnknown},
    {"mesh Qudratic", JS_MAP(vqPolygonMeshFitSmooth), "vqPolygonMeshFitSmooth_Qudratic", 1},
    {"south-east as spelt", JS_MAP(vqPredefinedView), "vqPredefinedView_SeIsometric", 8},
    {"south-east in capitals", JS_MAP(vqPredefinedView), "vqPredefinedView_SEIsometric", kUnknown},
    {"a loop without flags", JS_MAP(vqHatchBoundaryLoopType), "vqHatchBoundaryLoopType_Default", 0},
    {"one of four viewports", JS_MAP(vqStandardViewports), "vqStandardViewports_4", 9},
    {"the sheet's crosshair", JS_MAP(vqElementColor), "vqElementColor_SheetCrosshair", 11},
    {"control area at the bottom", JS_MAP(vqCustomPropertyControlArea), "vqCustomPropertyControlArea_Bottom", 8},
    {"control areas combined", JS_MAP(vqCustomPropertyControlArea),
     "vqCustomPropertyControlArea_Top;vqCustomPropertyControlArea_Bottom", 12},
    {"VB beside VBA", JS_MAP(vqMacroLanguage), "vqMacroLanguage_VB", 3},
    {"VBA", JS_MAP(vqMacroLanguage), "vqMacroLanguage_VBA", 5},
    {"C++ COM", JS_MAP(vqMacroLanguage), "vqMacroLanguage_CPPCOM", 4},
    {"frozen layers", JS_MAP(vqSelectionRemove), "vqSelectionRemove_OnFrozenLayers", 4},
    {"four tiles right", JS_MAP(vqViewTilesMode), "vqViewTilesMode_4_Right", 11},
    {"view tiles in small letters", JS_MAP(vqViewTilesMode), "vqviewtilesmode_1", kUnknown},
    {"a rejected dialog", JS_MAP(vqExecuteDlgResult), "vqExecuteDlgResult_Rejected", 0},
    {"the second save notification", JS_MAP(vqDocumentEvent_id), "vqDocument_FileSavePostNotify2_id", 18},
    {"the sheet change among the options", JS_MAP(vqDocumentEvent_id), "vqDocument_ActiveSheetChangeNotify_id", 15},
  };
  for (NameCase const& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for each row, so a number left by the row before can't pass for a result. It also
    // shows that combined flags replace the old number instead of being added to its bits: the two
    // control areas give 4 | 8 = 12 although the variable held -12345.
    int value = kUnknown;
    // One comparison covers both kinds of row: the right side is true for a row with a real number
    // and false for one marked kUnknown.
    EXPECT_EQ(c.map.toValue(QString::fromLatin1(c.name), value), c.value != kUnknown) << c.name;
    // For a refused name this expects kUnknown again, so the conversion must not merely return
    // false but also leave its target untouched.
    EXPECT_EQ(value, c.value) << c.name;
  }
}

TEST(jsEnumEdgeCases, ValuesToNames)
{
  // The rows without a name probe gaps as well as ends. The dual dimension format has nothing at 6
  // and 7 though 8 is named, and print scale 21 is empty right after 20. Sums of flags belong here
  // too: 12 is what two control area names give in the test above, yet it can't be turned back
  // into them. Zero follows no common rule, being named for object types and segments but not for
  // prompt flags or length types.
  const ValueCase cases[] = {
    {"object type count", JS_MAP(vqObjectType), 122, "vqObjectTypeCount"},
    {"object type 0", JS_MAP(vqObjectType), 0, "vqObjectUndefinedType"},
    {"object type past the count", JS_MAP(vqObjectType), 123, ""},
    {"object type below 0", JS_MAP(vqObjectType), -1, ""},
    {"save as 23", JS_MAP(vqDocumentSaveAsOption), 23, "vqDocumentSaveAs_Default"},
    {"save as 0", JS_MAP(vqDocumentSaveAsOption), 0, "vqDocumentSaveAs_R2010_Default"},
    {"save errors read-only and file lock", JS_MAP(vqDocumentSaveError), 6, ""},
    {"prompt flags 0", JS_MAP(vqPromptInit), 0, ""},
    {"prompt flags combined", JS_MAP(vqPromptInit), 3, ""},
    {"segment 0", JS_MAP(vqPolyLineSegmentType), 0, "vqPolyLineSegmentType_Linear"},
    {"segment 4", JS_MAP(vqPolyLineSegmentType), 4, "vqPolyLineSegmentType_Empty"},
    {"segment 5", JS_MAP(vqPolyLineSegmentType), 5, ""},
    {"segment -1", JS_MAP(vqPolyLineSegmentType), -1, ""},
    {"document event 0", JS_MAP(vqDocumentEvent_id), 0, ""},
    {"line weight 10", JS_MAP(vqLineWeight), 10, ""},
    {"line weight 212", JS_MAP(vqLineWeight), 212, ""},
    {"line weight by block", JS_MAP(vqLineWeight), -2, "vqLnWt_ByBlock"},
    {"print scale 16", JS_MAP(vqStandardPrintScale), 16, ""},
    {"print scale 21", JS_MAP(vqStandardPrintScale), 21, ""},
    {"named colour 0", JS_MAP(vqNamedColor), 0, ""},
    {"named colour 2", JS_MAP(vqNamedColor), 2, "vqNamedColor_ByLayer"},
    {"length type 0", JS_MAP(vqLengthType), 0, ""},
    {"create result 0", JS_MAP(vqCreateObjectResult), 0, ""},
    {"tool bar 1", JS_MAP(vqToolbarItemType), 1, "vqToolBarItemType_UserCommand"},
    {"dual format 6", JS_MAP(vqDualDimensionFormat), 6, ""},
    {"dual format 7", JS_MAP(vqDualDimensionFormat), 7, ""},
    {"hatch edge 0", JS_MAP(vqHatchEdgeType), 0, ""},
    {"hatch fill 0", JS_MAP(vqHatchFillType), 0, ""},
    {"math line 0", JS_MAP(vqMathLineType), 0, ""},
    {"math line 3", JS_MAP(vqMathLineType), 3, "vqMathLineType_Infinite"},
    {"viewport scale 32", JS_MAP(vqViewportStandardScale), 32, "vqViewportStandardScale_1ft_1ft"},
    {"set option 0", JS_MAP(vqSetApplicationOptionResult), 0, ""},
    {"set option 4", JS_MAP(vqSetApplicationOptionResult), 4, "vqSetApplicationOptionResult_InvalidValue"},
    {"selection remove 3", JS_MAP(vqSelectionRemove), 3, ""},
    {"selection remove 128", JS_MAP(vqSelectionRemove), 128, "vqSelectionRemove_Cloud"},
    {"view tiles 9", JS_MAP(vqViewTilesMode), 9, "vqViewTilesMode_4_Equal"},
    {"control areas 4 and 8", JS_MAP(vqCustomPropertyControlArea), 12, ""},
    {"C++", JS_MAP(vqMacroLanguage), 0, "vqMacroLanguage_Cpp"},
  };
  for (ValueCase const& c : cases) {
    SCOPED_TRACE(c.what);
    // The number is added to the message because the compared texts alone wouldn't say which value
    // was asked for when the answer is empty.
    EXPECT_EQ(c.map.toText(c.value), QString::fromLatin1(c.name)) << c.value;
  }
}

} // namespace
