// An add-in built from the SDK's include folder alone (no Qt include path),
// linked with libvqInterface and libvqLibrary only, that defines the command
// CHKSVC through the application. Run, the command asks the service objects
// what they answer for null pointers and empty lists, defines and calls a
// LISP function, reads back a custom property and the printers, and prints
// one line per check starting with "chksvc: ".
//
// With VQ_CHKSVC_SCREEN=panel, the add-in makes a custom property panel
// docked at the bottom when it is connected, whose hook prints the panel's
// size, width first, with the hook's user data at each change; CHKSVC then
// gives the main window a size of its own, and each later CHKSVC makes it
// 60 columns wider. With VQ_CHKSVC_SCREEN=tracker, CHKSVC waits for a
// point with a tracker attached, whose hook prints each point it is given.
#include <vqInterfaceClient.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

vqApplication_c* g_application = nullptr;
vqCommand_c* g_command = nullptr;
vqCustomPropertyControl_c* g_panel = nullptr;
vqVQWindow_c* g_window = nullptr;
std::string g_screen;
long g_width = 1000;

// The user data the hooks are registered with.
char g_lispData[] = "lisp data";
char g_panelData[] = "panel data";
char g_trackerData[] = "tracker data";
int g_chkfunCalls = 0;

std::string narrow(vqString const& text)
{
  std::string out;
  for (const wchar_t* p = text; *p; ++p)
    out.push_back(*p < 128 ? char(*p) : '?');
  return out;
}

void say(const std::string& line)
{
  std::printf("chksvc: %s\n", line.c_str());
  std::fflush(stdout);
}

std::string n(long v) { return std::to_string(v); }

void onChkfun(void* data)
{
  ++g_chkfunCalls;
  say(std::string("chkfun called with ") + (data == g_lispData ? "its user data" : "other data"));
}

void onPanelSize(void* data)
{
  long width = -1, height = -1;
  const int status = g_panel ? g_panel->GetSize(&width, &height) : -1;
  say("panel size " + n(status) + " " + n(width) + " " + n(height) + " " +
      (data == g_panelData ? "with its user data" : "with other data"));
}

void onTrackerUpdate(void* data, vqMathPoint_c* point)
{
  double x = 0, y = 0, z = 0;
  const int status = point ? point->GetPosition(&x, &y, &z) : -1;
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<void*>(point));
  say(std::string("tracker update ") + address + " " + n(status) + " " + std::to_string(x) + " " +
      std::to_string(y) + " " + (data == g_trackerData ? "with its user data" : "with other data"));
  delete point;
}

void checkServices()
{
  vqDocument_c* document = nullptr;
  vqModel_c* model = nullptr;
  vqSketchManager_c* sketch = nullptr;
  vqLine_c* line = nullptr;
  if (g_application->GetActiveDocument(&document) != 1 || !document || document->GetModel(&model) != 1 || !model ||
      model->GetSketchManager(&sketch) != 1 || !sketch || sketch->InsertLine(0, 0, 0, 10, 5, 0, &line) != 1 ||
      !line) {
    say("no drawing to work on");
    delete sketch;
    delete model;
    delete document;
    return;
  }

  // The model's extents, the line just inserted included.
  double box[6] = {0, 0, 0, 0, 0, 0};
  const int boxed = sketch->GetBoundingBox(box, box + 1, box + 2, box + 3, box + 4, box + 5);
  char boxLine[200];
  std::snprintf(boxLine, sizeof boxLine, "bounding box %d %.6f %.6f %.6f %.6f %.6f %.6f", boxed, box[0], box[1],
                box[2], box[3], box[4], box[5]);
  say(boxLine);

  // The highlight set of the line.
  vqObjectPtrArray entities, none;
  entities.add(line);
  vqHighlightSet_c* set = nullptr;
  bool flag = true;
  if (document->CreateHighlightSet(entities, &set) == 1 && set) {
    // One call after the other: the operands of + run in no fixed order.
    const int added = set->AddEntities(none);
    const int hasNull = set->HasEntity(nullptr, &flag);
    const int highlight = set->get_Highlight(nullptr);
    flag = false;
    const int hasLine = set->HasEntity(line, &flag);
    say("highlight AddEntities [] " + n(added) + ", HasEntity null " + n(hasNull) + ", get_Highlight null " +
        n(highlight) + ", HasEntity line " + n(hasLine) + " " + (flag ? "true" : "false"));
  } else {
    say("no highlight set");
  }
  delete set;

  // The entity helper.
  vqEntityHelper_c* helper = nullptr;
  vqTransparency_c* transparency = nullptr;
  vqString layer(L"kept");
  if (g_application->GetEntityHelper(&helper) == 1 && helper) {
    helper->GetTransparency(line, &transparency);
    const int layerOfNull = helper->GetLayer(nullptr, &layer);
    const std::string kept = narrow(layer);
    const int transparencyOfNull = helper->SetTransparency(nullptr, transparency);
    const int compared = helper->CompareObjects(line, nullptr, &flag);
    const int layerOfLine = helper->GetLayer(line, &layer);
    say("helper GetLayer null " + n(layerOfNull) + " " + kept + ", SetTransparency null " + n(transparencyOfNull) +
        ", CompareObjects null " + n(compared) + ", GetLayer line " + n(layerOfLine) + " " + narrow(layer));
  } else {
    say("no entity helper");
  }
  delete transparency;
  delete helper;

  // A LISP function of the add-in's own, called from LISP.
  vqLispFunction_c* chkfun = nullptr;
  vqCreateCommandError_e error = vqCreateCommand_Succeeded;
  const vqString uuid(L"6C1A4D2F-3E58-4B2A-8F72-1B8E3C4D5F60");
  if (document->CreateLispFunction(uuid, vqString(L"chkfun"), &error, &chkfun) == 1 && chkfun) {
    say("register null hook " +
        n(chkfun->RegisterEvent(vqLispFunction_ExecuteFunctionNotify_id, g_lispData, nullptr)));
    chkfun->RegisterEvent(vqLispFunction_ExecuteFunctionNotify_id, g_lispData, reinterpret_cast<void*>(&onChkfun));
    vqLispParameter_c* result = nullptr;
    const int invoked = document->InvokeLisp(vqString(L"(chkfun)"), &result);
    say("InvokeLisp " + n(invoked) + ", chkfun calls " + n(g_chkfunCalls));
    vqLispParameter_c* value = nullptr;
    if (chkfun->CreateReturnValue(&value) == 1 && value)
      say("SetToList [] " + n(value->SetToList(none)));
    else
      say("no return value");
    delete value;
    delete result;
    document->RemoveLispFunction(vqString(L"chkfun"));
  } else {
    say("chkfun not defined");
  }
  delete chkfun;

  // A custom property read back by its position.
  vqDrawingProperties_c* properties = nullptr;
  if (document->GetDrawingProperties(&properties) == 1 && properties) {
    properties->AddCustomProperty(vqString(L"K"), vqString(L"V"));
    vqString key, value;
    const int got = properties->GetCustomPropertyAt(0, &key, &value);
    say("GetCustomPropertyAt 0 " + n(got) + " \"" + narrow(key) + "\" \"" + narrow(value) + "\"");
  }
  delete properties;

  // The printers, into an array that held something else.
  vqPrintManager_c* prints = nullptr;
  if (g_application->GetPrintManager(&prints) == 1 && prints) {
    vqStringArray printers;
    printers.add(vqString(L"stale"));
    const int got = prints->GetAvailablePrinters(&printers);
    std::string names;
    for (unsigned int i = 0; i < printers.getSize(); ++i)
      names += (i ? "|" : "") + narrow(printers[i]);
    say("printers " + n(got) + " " + names);
  }
  delete prints;

  // Null pointers the wrappers refuse.
  vqApplicationOptions_c* options = nullptr;
  vqTracker_c* tracker = nullptr;
  vqColorPicker_c* picker = nullptr;
  vqCommandMessage_c* message = nullptr;
  g_application->GetApplicationOptions(&options);
  g_application->CreateTracker(&tracker);
  g_application->CreateColorPicker(false, true, &picker);
  g_application->GetCommandMessage(&message);
  if (options && tracker && picker && message) {
    vqStringArray keywords;
    keywords.add(vqString(L"Skip"));
    vqString keyword(L"kept");
    double angle = 42;
    vqPromptResultType_e result = vqPromptResultType_e(0);
    const int prompted = message->PromptForAngleOrKeyword2(vqString(L"CHKANGLE"), vqString(L""), keywords,
                                                           vqStringArray(), 0, true, 0, nullptr, &keyword, &angle,
                                                           &result);
    const int coloured = options->SetElementColor(vqElementColor_CommandWindowText, nullptr);
    const int added = tracker->AddTemporaryEntity(nullptr);
    const int executed = picker->Execute(nullptr);
    say("SetElementColor null " + n(coloured) + ", AddTemporaryEntity null " + n(added) + ", Execute null " +
        n(executed) + ", PromptForAngleOrKeyword2 null " + n(prompted) + " " + narrow(keyword) + " " +
        std::to_string(angle));
    // One element's colour read twice: the same colour, however often it is
    // read.
    vqColor_c* first = nullptr;
    vqColor_c* second = nullptr;
    const int read = options->GetElementColor(vqElementColor_CommandWindowText, &first);
    const int again = options->GetElementColor(vqElementColor_CommandWindowText, &second);
    say("element colour twice " + n(read) + " " + n(again) + ", IsSame " +
        n(first && second ? first->IsSame(second) : -1));
    delete first;
    delete second;
  } else {
    say("no options, tracker, picker or message");
  }
  delete message;
  delete picker;
  delete tracker;
  delete options;

  delete line;
  delete sketch;
  delete model;
  delete document;
}

// Waits for a point with a tracker attached.
void trackPoint()
{
  vqTracker_c* tracker = nullptr;
  vqCommandMessage_c* message = nullptr;
  if (g_application->CreateTracker(&tracker) != 1 || !tracker || g_application->GetCommandMessage(&message) != 1 ||
      !message) {
    say("no tracker or message");
  } else {
    tracker->RegisterEvent(vqTracker_UpdateNotify_id, g_trackerData, reinterpret_cast<void*>(&onTrackerUpdate));
    say("AddTracker " + n(message->AddTracker(tracker)));
    double x = 0, y = 0, z = 0;
    bool ok = false;
    say("waiting for a point");
    const int status = message->PromptForPoint(vqString(L"Point for the tracker"), &x, &y, &z, &ok);
    say("point " + n(status) + " " + (ok ? "given" : "not given"));
    message->RemoveTracker(tracker);
  }
  delete message;
  delete tracker;
}

// The first call gives the main window a size of its own, not the screen's;
// each later one makes it 60 columns wider.
void growWindow()
{
  static bool normal = false;
  if (!g_window) {
    say("no main window");
    return;
  }
  if (!normal) {
    normal = true;
    // The panel shares its dock area with others in tabs: its own tab in
    // front, or it is hidden and has no size to change.
    const int shown = g_panel ? g_panel->put_Visible(true) : -1;
    const int state = g_window->put_WindowState(vqWindowState_Norm);
    const int sized = g_window->SetFrameSize(640, g_width);
    bool visible = false;
    if (g_panel)
      g_panel->get_Visible(&visible);
    say("window normal " + n(state) + " " + n(sized) + " " + n(shown) + (visible ? " visible" : " hidden"));
    return;
  }
  g_width += 60;
  say("window width " + n(g_width) + " " + n(g_window->SetFrameSize(640, g_width)));
}

void onChksvc(void*)
{
  if (g_screen == "tracker")
    trackPoint();
  else if (g_screen == "panel")
    growWindow();
  else
    checkServices();
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool, vqApplication_c* application)
{
  g_application = application;
  const char* screen = std::getenv("VQ_CHKSVC_SCREEN");
  g_screen = screen ? screen : "";
  vqCreateCommandError_e error = vqCreateCommand_Succeeded;
  if (application->CreateCommand(vqString(L"6C1A4D2F-3E58-4B2A-8F72-1B8E3C4D5F60"), vqString(L"CHKSVC"), &error,
                                 &g_command) == 1 &&
      g_command)
    g_command->RegisterEvent(vqCommand_ExecuteNotify_id, nullptr, reinterpret_cast<void*>(&onChksvc));
  say(g_command ? "command CHKSVC defined" : "command CHKSVC not defined");
  if (g_screen == "panel") {
    application->GetMainWindow(&g_window);
    if (application->CreateCustomPropertyControl2(vqString(L"Checks"), vqCustomPropertyControlArea_Bottom, vqCustomPropertyControlArea_Bottom, &g_panel) == 1 && g_panel) {
      g_panel->RegisterEvent(vqCustomPropertyControl_SizeChangedNotify_id, g_panelData,
                             reinterpret_cast<void*>(&onPanelSize));
      g_panel->put_Visible(true);
      say("panel made");
    } else {
      say("no panel");
    }
  }
  return true;
}

extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  delete g_panel;
  g_panel = nullptr;
  delete g_window;
  g_window = nullptr;
  delete g_command;
  g_command = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}
