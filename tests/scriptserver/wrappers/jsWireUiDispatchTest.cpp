// Requests through the dispatch to the wrappers of the commands, the command
// line and its prompts, the user interface's objects, options, support files,
// printing, LISP values, the macro recorder, selection, the document's files,
// units and command options, and the drawing's data classes, over the client
// layer's recording objects: the arguments that don't read and what is then
// left uncalled, the paths refused, and the shapes of the replies.
#include "jsWireTestKit.h"
#include <QDir>
#include <gtest/gtest.h>
#include <vqString.h>

namespace {

using jsWireUiDispatchTest = jsWireTest;

// A reference that leads to no object. It still reads as an object argument: SelectByWindow below
// gets it twice, and the error names the third argument, the missing flag.
const char* const kNoObject = "{\"id\":0,\"macroId\":0,\"type\":\"\"}";

// Sends requests with one unusable argument each and checks the error text, then checks that the
// recording object never saw the function. The error names the first argument that doesn't read,
// counted from 0. A missing argument gets the same error as one of the wrong kind: SetFrameSize
// with [100] has its argument 0 and fails at 1.
TEST_F(jsWireUiDispatchTest, AnArgumentThatDoesNotReadIsNamedAndNothingIsCalled)
{
  // Enumerations travel as names, so an unknown name, or a name of another enumeration, is
  // reported as "should be type String" although a string was sent: SetStandardScale refuses
  // "vqPrintRange_AllGeometry". A long has to be whole and fit 32 bits, so 1.5 is refused and so
  // is 4294967296, which is 2 to the power of 32.
  struct Case
  {
    vqObjectType_e type;
    const char* owner;
    const char* function;
    // A QString and not a plain literal, because the case of SelectByWindow puts its arguments
    // together at run time.
    QString args;
    // The error text without the class; the loop puts the owner and a dot in front, as in
    // "vqCommand.put_LastError: ...".
    const char* message;
  } cases[] = {
      {vqCommandType, "vqCommand", "put_LastError", "[\"\"]", "put_LastError: arguments[0], NewVal, should be type String"},
      {vqCommandType, "vqCommand", "put_LastError", "[2]", "put_LastError: arguments[0], NewVal, should be type String"},
      {vqUserCommandType, "vqUserCommand", "put_Name", "[]", "put_Name: arguments[0], NewVal, should be type String"},
      {vqMenuItemType, "vqMenuItem", "InsertMenuItem", "[\"a\",\"vqMenuItemType_UserCommand\",0,\"Item\"]",
       "InsertMenuItem: arguments[4], UserCmdID, should be type String"},
      {vqMenuItemType, "vqMenuItem", "InsertMenuItem", "[\"a\",\"\",0,\"Item\",\"id\"]",
       "InsertMenuItem: arguments[1], ItemType, should be type String"},
      {vqToolbarType, "vqToolbar", "InsertToolbarItem", "[\"a\",\"vqMenuItemType_UserCommand\",0,\"Item\",\"id\"]",
       "InsertToolbarItem: arguments[1], ItemType, should be type String"},
      {vqContextMenuItemType, "vqContextMenuItem", "InsertMenuItem", "[\"a\",\"vqMenuItemType_Menu\",\"0\"]",
       "InsertMenuItem: arguments[2], Position, should be type long"},
      {vqApplicationOptionsType, "vqApplicationOptions", "GetApplicationOptionBool", "[\"vqApplicationOptionInt16_SetPntrSz\"]",
       "GetApplicationOptionBool: arguments[0], Var, should be type String"},
      {vqApplicationOptionsType, "vqApplicationOptions", "SetApplicationOptionInt16",
       "[\"vqApplicationOptionInt16_SetPntrSz\",2.5]", "SetApplicationOptionInt16: arguments[1], Value, should be type long"},
      {vqApplicationOptionsType, "vqApplicationOptions", "SetElementColor", "[\"nothing\"]",
       "SetElementColor: arguments[0], ElementColor, should be type String"},
      {vqVQWindowType, "vqVQWindow", "SetFrameSize", "[100]", "SetFrameSize: arguments[1], Width, should be type long"},
      {vqVQWindowType, "vqVQWindow", "put_WindowState", "[\"Maximized\"]",
       "put_WindowState: arguments[0], NewVal, should be type String"},
      {vqPrintManagerType, "vqPrintManager", "SetPrintRange", "[\"vqPrintRange_SpecifyWindow\",\"\",true,0,0,10]",
       "SetPrintRange: arguments[6], WinYMax, should be type double"},
      {vqPrintManagerType, "vqPrintManager", "SetPrintRange", "[\"vqPrintOrientation_Portrait\"]",
       "SetPrintRange: arguments[0], PrintRange, should be type String"},
      {vqPrintManagerType, "vqPrintManager", "SetStandardScale", "[\"vqPrintRange_AllGeometry\"]",
       "SetStandardScale: arguments[0], StdScaleType, should be type String"},
      {vqPrintManagerType, "vqPrintManager", "PaperSizeInLocale", "[]",
       "PaperSizeInLocale: arguments[0], PaperSize, should be type String"},
      {vqPrintManagerType, "vqPrintManager", "PrintOut", "[1.5,\"a.pdf\"]", "PrintOut: arguments[0], Copies, should be type long"},
      {vqMacroManagerType, "vqMacroManager", "StopMacroRecording", "[]",
       "StopMacroRecording: arguments[0], MacroName, should be type String"},
      {vqMacroManagerType, "vqMacroManager", "put_LevelOfDetail", "[\"vqMacroLanguage_VB\"]",
       "put_LevelOfDetail: arguments[0], NewVal, should be type String"},
      {vqLispParameterType, "vqLispParameter", "SetToString", "[]", "SetToString: arguments[0], Value, should be type String"},
      {vqLispParameterType, "vqLispParameter", "SetToList", "[{}]",
       "SetToList: arguments[0], LispParameterArray, should be type vqObjectPtrArray"},
      {vqSelectionFilterType, "vqSelectionFilter", "AddEntityType", "[\"Line\"]",
       "AddEntityType: arguments[0], EntityType, should be type String"},
      {vqSelectionManagerType, "vqSelectionManager", "GetSelectedObject", "[\"vqSelectionSetType_Current\",1.5]",
       "GetSelectedObject: arguments[1], AtIndex, should be type long"},
      {vqSelectionManagerType, "vqSelectionManager", "SelectByWindow", QStringLiteral("[%1,%1]").arg(QLatin1String(kNoObject)),
       "SelectByWindow: arguments[2], Crossing, should be type bool"},
      {vqCommandMessageType, "vqCommandMessage", "PromptForKeyword", "[\"p\",\"Yes No\",\"Yes\"]",
       "PromptForKeyword: arguments[1], KeywordsStrArray, should be type vqStringArray"},
      {vqCommandMessageType, "vqCommandMessage", "PromptForKeyword2", "[\"p\",\"e\",[\"Yes\"],[\"Yes\"],\"1\",\"Yes\"]",
       "PromptForKeyword2: arguments[4], PromptInit, should be type long"},
      {vqCommandMessageType, "vqCommandMessage", "PromptForStringOrKeyword", "[\"p\",\"e\"]",
       "PromptForStringOrKeyword: arguments[0], IgnoreSpaces, should be type bool"},
      {vqCommandMessageType, "vqCommandMessage", "PromptForInteger", "[\"p\",1.5]",
       "PromptForInteger: arguments[1], DefaultValue, should be type long"},
      {vqDocumentType, "vqDocument", "SaveAs", "[\"x.dxf\"]", "SaveAs: arguments[1], Options, should be type String"},
      {vqDocumentType, "vqDocument", "SaveAs2", "[\"x.dxf\",\"vqDocumentSaveAs_R2010_DWG\"]",
       "SaveAs2: arguments[2], Overwrite, should be type bool"},
      {vqDocumentType, "vqDocument", "SetLengthUnitExpression", "[\"vqLengthType_Decimal\",\"none\"]",
       "SetLengthUnitExpression: arguments[1], Precision, should be type String"},
      {vqDocumentType, "vqDocument", "put_ScaleUnit", "[\"vqBlockInsertUnits_Meters\"]",
       "put_ScaleUnit: arguments[0], NewVal, should be type String"},
      {vqDocumentType, "vqDocument", "SetCommandOptionInt32", "[\"vqCommandOptionInt32_SetSvTm\",4294967296]",
       "SetCommandOptionInt32: arguments[1], Value, should be type long"},
      {vqDocumentType, "vqDocument", "GetCommandOptionInt8", "[\"vqCommandOptionInt16_SetActLClr\"]",
       "GetCommandOptionInt8: arguments[0], Var, should be type String"},
      {vqDocumentType, "vqDocument", "SetCommandOptionPoint2D", "[\"vqCommandOptionPoint2d_SetSnpBase\",1]",
       "SetCommandOptionPoint2D: arguments[2], Y, should be type double"},
      {vqDocumentType, "vqDocument", "Clean", "[1.5,true]", "Clean: arguments[0], EntityTypesForClean, should be type long"},
      {vqDocumentType, "vqDocument", "Pan", "[1,\"2\"]", "Pan: arguments[1], PanY, should be type double"},
      {vqCustomDataType, "vqCustomData", "InsertPointData", "[0,1010,1,2]", "InsertPointData: arguments[4], Z, should be type double"},
      {vqCustomDataType, "vqCustomData", "InsertLayerName", "[0,1003,\"x\"]",
       "InsertLayerName: arguments[1], Value, should be type String"},
      {vqBlockDefinitionType, "vqBlockDefinition", "SetBasePoint", "[1,2]", "SetBasePoint: arguments[2], Z, should be type double"},
      {vqBlockDefinitionType, "vqBlockDefinition", "put_BlockInsertUnits", "[\"Meters\"]",
       "put_BlockInsertUnits: arguments[0], NewVal, should be type String"},
      {vqDictionaryType, "vqDictionary", "GetEntry", "[]", "GetEntry: arguments[0], Name, should be type String"},
      {vqViewTileType, "vqViewTile", "ActivateView", "[]", "ActivateView: arguments[0], Name, should be type String"},
      {vqCustomCoordinateSystemManagerType, "vqCustomCoordinateSystemManager", "AlignActiveCustomCoordinateSystemZAxis",
       "[0,0,0,0,0]", "AlignActiveCustomCoordinateSystemZAxis: arguments[5], DirectionZ, should be type double"},
      {vqCustomCoordinateSystemManagerType, "vqCustomCoordinateSystemManager", "GetDefaultCustomCoordinateSystem",
       "[\"Top\"]", "GetDefaultCustomCoordinateSystem: arguments[0], DefaultCustomCoordinateSystem, should be type String"},
      {vqSystemFilesType, "vqSystemFiles", "put_HelpFile", "[5]", "put_HelpFile: arguments[0], NewVal, should be type String"},
      {vqDrawingSupportFilesType, "vqDrawingSupportFiles", "put_DrawingFilesPath", "[\"/a\"]",
       "put_DrawingFilesPath: arguments[0], NewStrArray, should be type vqStringArray"},
      // a path outside the home folder is refused before anything is called
      {vqPrintManagerType, "vqPrintManager", "PrintOut", "[1,\"/etc/x.pdf\"]", "PrintOut: arguments[1], FileName, path not allowed"},
      {vqMacroManagerType, "vqMacroManager", "put_SavePath", "[\"/etc\"]", "put_SavePath: arguments[0], NewVal, path not allowed"},
      {vqSystemFilesType, "vqSystemFiles", "put_TempPath", "[\"/etc\"]", "put_TempPath: arguments[0], NewVal, path not allowed"},
      {vqSystemFilesType, "vqSystemFiles", "put_LogFilePath", "[\"/etc/log.txt\"]",
       "put_LogFilePath: arguments[0], NewVal, path not allowed"},
      {vqDocumentType, "vqDocument", "SaveAs2", "[\"/etc/x\",\"vqDocumentSaveAs_R2010_DWG\",true]",
       "SaveAs2: arguments[0], Name, path not allowed"},
  };
  for (Case const& c : cases) {
    vqObject* made = nullptr;
    // The base class is enough as the template argument, since the type picks the wrapper that is
    // made. "made" gets the recording object behind it, whose calls are counted below.
    const int id = put<vqObject>(c.type, &made);
    // Empties the log after the wrapper is made, so that nothing recorded by put() or by an
    // earlier case is counted for this request.
    calls().clear();
    // The whole reply is compared, so the wording, the position and the JSON around the message
    // all have to match.
    EXPECT_EQ(call(QLatin1String(c.owner), id, QLatin1String(c.function), c.args),
              error(QLatin1String(c.owner) + QLatin1Char('.') + QLatin1String(c.message)))
        << c.owner << "." << c.function << " " << c.args.toStdString();
    // The reply alone wouldn't show a call made before the refusal. This matters most where the
    // arguments before the bad one are good, and for the refused paths, where a call could already
    // have written something.
    EXPECT_EQ(vqTestLog::get().count(made, c.function), 0) << c.owner << "." << c.function;
  }
}

// Lets the client calls succeed with chosen outputs and compares the replies byte for byte. The
// shape belongs to the class and not to the function's name: GetHWND gives {"HWND":4711} for
// vqVQWindow and the bare 4711 for vqCustomPropertyControl. A function without outputs replies
// null.
TEST_F(jsWireUiDispatchTest, RepliesTakeTheShapeOfTheirClass)
{
  // The status the recording objects return; 1 counts as success, and the test of failed calls
  // below uses 0.
  vqTestLog::get().status = 1;
  // Runs for the recorded calls and picks them by name alone, so one branch can serve two classes,
  // as GetHWND does. The index given to vqTestOutArg counts the inputs too, and its type has to be
  // that of the output written. Outputs that no branch sets keep the values the wrapper gave them.
  vqTestLog::get().action = [](vqTestCall const& c) {
    if (c.name == "GetHWND")
      *vqTestOutArg<long>(c, 0) = 4711;
    // Height and width differ, so a wrapper that swapped them would show: 300 and then 400 must
    // come back as Height 300 and Width 400.
    if (c.name == "GetFrameSize") { // the height first
      *vqTestOutArg<long>(c, 0) = 300;
      *vqTestOutArg<long>(c, 1) = 400;
    }
    // The same two keys from the opposite order: 40 and then 30 must come back as Height 30 and
    // Width 40.
    if (c.name == "GetSize") { // the width first
      *vqTestOutArg<long>(c, 0) = 40;
      *vqTestOutArg<long>(c, 1) = 30;
    }
    // The three inputs take the positions 0 to 2, so the flag is at 3. It is the sole output, and
    // the reply is the bare true.
    if (c.name == "PromptForSelection")
      *vqTestOutArg<bool>(c, 3) = true;
    // Six inputs take the positions 0 to 5; the keyword follows at 6 and the result at 7. The
    // reply names them Value and Result.
    if (c.name == "PromptForKeyword2") {
      *vqTestOutArg<QString>(c, 6) = QStringLiteral("No");
      *vqTestOutArg<vqPromptResultType_e>(c, 7) = vqPromptResultType_Keyword;
    }
    // Position 2 comes after the option and its value. The request sends 70000, which is more than
    // 16 bits hold, and the refusal in the reply is the one set here, not an error about the
    // argument.
    if (c.name == "SetApplicationOptionInt16")
      *vqTestOutArg<vqSetApplicationOptionResult_e>(c, 2) = vqSetApplicationOptionResult_InvalidValue;
    if (c.name == "get_Orientation")
      *vqTestOutArg<vqPrintOrientation_e>(c, 0) = vqPrintOrientation_Landscape;
  };
  struct Case
  {
    vqObjectType_e type;
    const char* owner;
    const char* function;
    const char* args;
    // The exact text, with the keys in alphabetical order. An empty list of entities is [], but an
    // empty list of strings is null, as get_SupportPaths shows. GetCommandOptionPoint3D has an
    // empty Result even though the call succeeds, because the action leaves that output alone.
    const char* reply;
  } cases[] = {
      {vqVQWindowType, "vqVQWindow", "GetHWND", "[]", "{\"HWND\":4711}"},
      {vqCustomPropertyControlType, "vqCustomPropertyControl", "GetHWND", "[]", "4711"},
      {vqVQWindowType, "vqVQWindow", "GetFrameSize", "[]", "{\"Height\":300,\"Width\":400}"},
      {vqVQWindowType, "vqVQWindow", "GetGeometrySize", "[]", "{\"Height\":0,\"Width\":0}"},
      {vqCustomPropertyControlType, "vqCustomPropertyControl", "GetSize", "[]", "{\"Height\":30,\"Width\":40}"},
      {vqCommandMessageType, "vqCommandMessage", "PromptForSelection", "[true,\"p\",\"e\"]", "true"},
      {vqCommandMessageType, "vqCommandMessage", "PromptForKeyword2", "[\"p\",\"e\",[\"Yes\",\"No\"],[\"Yes\",\"No\"],2049,\"Yes\"]",
       "{\"Result\":\"vqPromptResultType_Keyword\",\"Value\":\"No\"}"},
      {vqCommandMessageType, "vqCommandMessage", "PromptForSelectionOrKeyword", "[true,\"p\",\"e\",[],[],0]",
       "{\"Keyword\":\"\",\"Result\":\"vqPromptResultType_Failed\"}"},
      {vqCommandMessageType, "vqCommandMessage", "PrintLine", "[\"hello\"]", "null"},
      {vqApplicationOptionsType, "vqApplicationOptions", "SetApplicationOptionInt16", "[\"vqApplicationOptionInt16_SetPntrSz\",70000]",
       "\"vqSetApplicationOptionResult_InvalidValue\""},
      {vqPrintManagerType, "vqPrintManager", "get_Orientation", "[]", "\"vqPrintOrientation_Landscape\""},
      {vqPrintManagerType, "vqPrintManager", "GetPrintMargins", "[]", "{\"Bottom\":0,\"Left\":0,\"Right\":0,\"Top\":0}"},
      {vqSelectionManagerType, "vqSelectionManager", "GetSelectedObjects", "[\"vqSelectionSetType_Current\"]",
       "{\"EntitiesArray\":[],\"EntityTypeLongArray\":[]}"},
      {vqHighlightSetType, "vqHighlightSet", "GetEntities", "[]", "{\"EntitiesArray\":[],\"EntityTypeLongArray\":[]}"},
      {vqDocumentType, "vqDocument", "GetBaseAngle", "[]", "{\"Angle\":0,\"Clockwise\":false}"},
      {vqDocumentType, "vqDocument", "IsReadOnly", "[]", "{\"ReadOnly\":false}"},
      {vqDocumentType, "vqDocument", "GetCommandOptionPoint3D", "[\"vqCommandOptionPoint3d_GetVwCtr\"]",
       "{\"Result\":\"\",\"X\":0,\"Y\":0,\"Z\":0}"},
      {vqCustomDataType, "vqCustomData", "InsertStringData", "[0,1000,\"hello\"]", "null"},
      {vqSystemFilesType, "vqSystemFiles", "get_SupportPaths", "[]", "null"},
  };
  for (Case const& c : cases) {
    const int id = put<vqObject>(c.type);
    EXPECT_EQ(call(QLatin1String(c.owner), id, QLatin1String(c.function), QLatin1String(c.args)), QByteArray(c.reply))
        << c.owner << "." << c.function;
  }
  // The log is one shared object, so the action is taken out again instead of staying in place for
  // later calls.
  vqTestLog::get().action = nullptr;
}

// A client call that fails gives the outputs' first values: an enumeration
// the name of its 0, or "" where it has none; no object, an empty list.
TEST_F(jsWireUiDispatchTest, AFailedCallRepliesTheFirstValues)
{
  // No action is set in this test, so the outputs come back just as the wrapper prepared them.
  vqTestLog::get().status = 0;
  struct Case
  {
    vqObjectType_e type;
    const char* owner;
    const char* function;
    const char* args;
    // Two getters of the print manager show the rule for enumerations: get_ViewDisplayStyle gives
    // the name of its 0, "vqViewDisplayStyle_Default", while get_Orientation gives "" because its
    // 0 has no name. Whether the value stands alone or under a key again depends on the function:
    // SetApplicationOptionBool replies "" and SetCommandOptionBool replies {"Result":""}.
    const char* reply;
  } cases[] = {
      {vqCommandType, "vqCommand", "get_LastError", "[]", "\"vqRunCommand_Succeeded\""},
      {vqCommandMessageType, "vqCommandMessage", "PromptForBlockInsertion", "[\"B\",true,1,1,1,true,0]",
       "{\"Result\":\"vqPromptResultType_Failed\",\"Rotation\":0,\"ScaleX\":0,\"ScaleY\":0,\"ScaleZ\":0,\"X\":0,\"Y\":0,"
       "\"Z\":0}"},
      {vqApplicationOptionsType, "vqApplicationOptions", "GetApplicationOptionDouble",
       "[\"vqApplicationOptionDouble_Undefined\"]", "{\"Result\":\"\",\"Value\":0}"},
      {vqApplicationOptionsType, "vqApplicationOptions", "SetApplicationOptionBool", "[\"vqApplicationOptionBool_Undefined\",true]",
       "\"\""},
      {vqPrintManagerType, "vqPrintManager", "get_Orientation", "[]", "\"\""},
      {vqPrintManagerType, "vqPrintManager", "get_ViewDisplayStyle", "[]", "\"vqViewDisplayStyle_Default\""},
      {vqPrintManagerType, "vqPrintManager", "GetStandardScale", "[]",
       "{\"ScaleValue\":0,\"StdScaleType\":\"vqStandardPrintScale_ScaleToFit\"}"},
      {vqPrintManagerType, "vqPrintManager", "GetPrintRange", "[]",
       "{\"NamedView\":\"\",\"PrintRange\":\"\",\"WinXMax\":0,\"WinXMin\":0,\"WinYMax\":0,\"WinYMin\":0,"
       "\"WithinSpecifiedWindow\":false}"},
      {vqPrintManagerType, "vqPrintManager", "GetAvailablePrinters", "[]", "null"},
      {vqLispParameterType, "vqLispParameter", "get_Type", "[]", "\"vqLispParameterType_None\""},
      {vqMacroManagerType, "vqMacroManager", "get_LevelOfDetail", "[]", "\"vqMacroLevelOfDetail_Low\""},
      {vqMacroManagerType, "vqMacroManager", "get_Language", "[]", "\"vqMacroLanguage_Cpp\""},
      {vqBlockDefinitionType, "vqBlockDefinition", "get_BlockInsertUnits", "[]", "\"vqBlockInsertUnits_Unitless\""},
      {vqBlockDefinitionType, "vqBlockDefinition", "GetBoundingBox", "[]",
       "{\"X1\":0,\"X2\":0,\"Y1\":0,\"Y2\":0,\"Z1\":0,\"Z2\":0}"},
      {vqCustomDataType, "vqCustomData", "GetDataType", "[7]", "{\"DataType\":\"vqCustomDataType_Unknown\"}"},
      {vqCustomDataType, "vqCustomData", "GetByteData", "[0]", "null"},
      {vqDocumentType, "vqDocument", "GetCommandOptionInt8", "[\"vqCommandOptionInt8_Undefined\"]", "{\"Result\":\"\",\"Value\":0}"},
      {vqDocumentType, "vqDocument", "SetCommandOptionBool", "[\"vqCommandOptionBool_Undefined\",true]", "{\"Result\":\"\"}"},
      {vqDocumentType, "vqDocument", "GetLengthUnitExpression", "[]",
       "{\"LengthType\":\"\",\"Precision\":\"vqUnitPrecision_0\"}"},
      {vqSystemFilesType, "vqSystemFiles", "get_FontsPaths", "[]", "null"},
      {vqSystemFilesType, "vqSystemFiles", "GetUserDataPath", "[]", "\"\""},
      {vqVQWindowType, "vqVQWindow", "get_WindowState", "[]", "\"vqWindowState_Min\""},
      {vqColorPickerType, "vqColorPicker", "Execute", "[]", "\"vqExecuteDlgResult_Rejected\""},
  };
  for (Case const& c : cases) {
    const int id = put<vqObject>(c.type);
    // Since the whole text is compared, an output that was missing, added or renamed would fail
    // here as well as a wrong first value.
    EXPECT_EQ(call(QLatin1String(c.owner), id, QLatin1String(c.function), QLatin1String(c.args)), QByteArray(c.reply))
        << c.owner << "." << c.function;
  }
}

// Looks at the calls the recording objects received instead of the replies: where an object
// argument ends up, how joined names become a number, and that a wide number isn't cut. The last
// part goes back to replies, for the results of saving.
TEST_F(jsWireUiDispatchTest, ArgumentsReachTheClientAsTheyWereGiven)
{
  vqObject* message = nullptr;
  const int line = put<vqObject>(vqCommandMessageType, &message);
  const int plane = put<vqObject>(vqMathPlaneType);
  // Both wrappers are made by now, so the log starts with the request that follows.
  calls().clear();
  // the plane goes between the coordinates' outputs and the flag's
  call(QStringLiteral("vqCommandMessage"), line, QStringLiteral("PromptForPoint2"),
       QStringLiteral("[\"p\",true,1,2,3,%1]").arg(reference(plane, QStringLiteral("vqMathPlane"))));
  const vqTestCall* prompt = vqTestLog::get().last(message, "PromptForPoint2");
  // An assertion, because the lines below read through the pointer; it is null when the call never
  // arrived.
  ASSERT_NE(prompt, nullptr);
  // Six arguments on the wire become ten in the client call: the text, the flag and the three
  // coordinates at 0 to 4, the three coordinate outputs at 5 to 7, the plane at 8 and the output
  // flag at 9. The plane, sixth on the wire, thus moves from 5 to 8.
  ASSERT_EQ(prompt->args.size(), 10u);
  EXPECT_EQ(prompt->args[4].real, 3.0);
  // The request carried just a reference with an id; a pointer here shows that it was looked up in
  // the depot and handed on as an object.
  EXPECT_NE(prompt->args[8].object, nullptr);

  vqObject* command = nullptr;
  const int cmd = put<vqObject>(vqCommandType, &command);
  // the command's error joins its names: 1 | 2
  call(QStringLiteral("vqCommand"), cmd, QStringLiteral("put_LastError"),
       QStringLiteral("[\"vqRunCommand_InvalidCommand;vqRunCommand_Canceled\"]"));
  // A name that isn't known is passed over as long as another one in the list reads, so this
  // request arrives as 2. The first test shows the limit: an empty string is refused.
  call(QStringLiteral("vqCommand"), cmd, QStringLiteral("put_LastError"), QStringLiteral("[\"nothing;vqRunCommand_Canceled\"]"));
  // Both requests have to reach the client; a refused one would leave the count at 1.
  ASSERT_EQ(vqTestLog::get().count(command, "put_LastError"), 2);
  std::vector<long long> errors;
  // The log keeps the order of the calls, so the values stand in the order of the two requests.
  for (vqTestCall const& c : calls())
    if (c.name == "put_LastError")
      errors.push_back(c.args[0].integer);
  // 1 | 2 = 3 for the two known names, then 2 for the one that was left.
  EXPECT_EQ(errors, (std::vector<long long>{3, 2}));

  // the script class passes a wide value on; the options refuse it themselves
  vqObject* doc = nullptr;
  const int d = put<vqObject>(vqDocumentType, &doc);
  call(QStringLiteral("vqDocument"), d, QStringLiteral("SetCommandOptionInt16"),
       QStringLiteral("[\"vqCommandOptionInt16_SetActLClr\",70000]"));
  const vqTestCall* set = vqTestLog::get().last(doc, "SetCommandOptionInt16");
  ASSERT_NE(set, nullptr);
  // Cut to 16 bits the value would have arrived as 70000 - 65536 = 4464.
  EXPECT_EQ(set->args[1].integer, 70000);

  // a save that failed and left its result alone says nothing, not "succeeded"
  const QString name = QDir::homePath() + QStringLiteral("/x.dxf");
  struct Save
  {
    // What the client call returns. Of the values tried, only 1 counts as success: 0 and 2 both
    // lead to an empty result.
    int status;
    const char* function;
    // Left empty for Save, which takes no arguments; the loop then sends "[]".
    QString args;
    // The result is never set by the action, so its first value is what a successful save reports
    // as "vqDocumentSave_Succeeded". After a failure the same value must not be replied. Save
    // gives the bare name, SaveAs and SaveAs2 put it under "Errors".
    const char* reply;
  } saves[] = {
      {0, "Save", QString(), "\"\""},
      {2, "Save", QString(), "\"\""},
      {1, "Save", QString(), "\"vqDocumentSave_Succeeded\""},
      {0, "SaveAs2", QStringLiteral("[\"%1\",\"vqDocumentSaveAs_R2010_DWG\",false]").arg(name), "{\"Errors\":\"\"}"},
      {1, "SaveAs2", QStringLiteral("[\"%1\",\"vqDocumentSaveAs_R2010_DWG\",false]").arg(name),
       "{\"Errors\":\"vqDocumentSave_Succeeded\"}"},
      {0, "SaveAs", QStringLiteral("[\"%1\",\"vqDocumentSaveAs_R2010_DWG\"]").arg(name), "{\"Errors\":\"\"}"},
  };
  // Save carries no path of its own, so the document answers GetPathName with one in the home
  // folder, where writing is allowed. The lambda holds its own copy of the name.
  vqTestLog::get().action = [name](vqTestCall const& c) {
    if (c.name == "GetPathName")
      *vqTestOutArg<QString>(c, 0) = name;
  };
  for (Save const& s : saves) {
    // Set before each request, because the recording object is the same for the whole loop and the
    // status decides between the two replies.
    vqTestLog::get().status = s.status;
    EXPECT_EQ(call(QStringLiteral("vqDocument"), d, QLatin1String(s.function), s.args.isEmpty() ? QStringLiteral("[]") : s.args),
              QByteArray(s.reply))
        << s.function << " " << s.status;
  }
  vqTestLog::get().action = nullptr;
}

} // namespace
