// An add-in built from the SDK's include folder alone (no Qt include path),
// linked with libvqInterface and libvqLibrary only. When the host connects
// it, it registers the command CHKRUN through the application; the command's
// hook walks the document's events, its command options, the sketch
// manager's inserts, edits and queries, the selection managers and their
// hooks, the coordinate systems, named views and backgrounds, the model's
// view tiles and a document closed under its wrappers, and prints what each
// call answered as one line starting with "chkrun: ".
//
// CHKRUN_SAVE names the file the drawing is saved as, CHKRUN_TEMPLATE the
// template of the new document that is closed, CHKRUN_PNG the picture that
// document's exporter is asked to write. A second command, CHKSEL, typed
// after the script has changed the drawing's selection, tells how often each
// selection hook ran and ends them.
#include <vqInterfaceClient.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Set in connectToVellmark before the command hooks are registered, so every step can use it
// without a null check. The add-in owns it and deletes it on disconnect.
vqApplication_c* g_application = nullptr;
vqCommand_c* g_command = nullptr;
vqCommand_c* g_selectionCommand = nullptr;

// Characters from 128 upwards become '?', which keeps the printed lines plain ASCII: a name
// holding character 233 comes out with one '?' in its place.
std::string narrow(vqString const& text)
{
  std::string out;
  for (const wchar_t* p = text; *p; ++p)
    out.push_back(*p < 128 ? char(*p) : '?');
  return out;
}

// A null pointer gives an empty string, so the result of getenv can be passed in without a check.
// Bytes are taken as single characters, so a multi-byte UTF-8 letter becomes several.
vqString widen(const char* text)
{
  std::wstring out;
  for (const char* p = text ? text : ""; *p; ++p)
    out.push_back(wchar_t(static_cast<unsigned char>(*p)));
  return vqString(out.c_str());
}

// The flush after each line keeps what was already said if a later call brings the host down.
void say(const std::string& line)
{
  std::printf("chkrun: %s\n", line.c_str());
  std::fflush(stdout);
}

// Enum values are cast to long by the callers; an int status converts by itself.
std::string n(long v) { return std::to_string(v); }

// A non-null marker to preset out-pointers with: if it is still there after a call, the call wrote
// nothing, and if it is null, the call cleared it. It points at no object, so it must not be
// dereferenced or deleted.
template <class T>
T* stale()
{
  return reinterpret_cast<T*>(static_cast<std::size_t>(0x40));
}

// The order of the three values is x, y, z; leaving z out gives a point in the plane z = 0.
vqDoubleArray point(double x, double y, double z = 0)
{
  vqDoubleArray a;
  a.add(x);
  a.add(y);
  a.add(z);
  return a;
}

// --------------------------------------------------------------- the hooks

int g_tagA = 0;
// The tags serve by address alone: a hook compares its data pointer with them to tell which
// registration called it. Their values are not read.
int g_tagB = 0;
int g_tag19 = 0;
// The first object each registration was given. The add-in owns both until documentEvents has
// compared and deleted them.
vqObject* g_appendedA = nullptr;
vqObject* g_appendedB = nullptr;

// One function serves both registrations; the data pointer decides the letter printed and the slot
// the object goes to. A null object is printed as type -1.
void onAppend(void* data, vqObject* object, bool appended)
{
  const char* who = data == &g_tagA ? "A" : data == &g_tagB ? "B" : "?";
  say(std::string("append ") + who + " " + n(object ? long(object->getVqType()) : -1) +
      (appended ? " true" : " false"));
  // The first append of each hook is kept to compare; any later is the hook's to delete.
  vqObject*& kept = data == &g_tagA ? g_appendedA : g_appendedB;
  // The variable is a reference to one of the two globals, so this assignment fills the global
  // itself and the next append for the same tag takes the other branch.
  if (!kept)
    kept = object;
  else
    delete object;
}

// Takes the same arguments as onAppend, because it is registered through an untyped pointer that
// the compiler cannot check. Its line in the output shows that the event with id 19 was raised.
void onNever(void*, vqObject* object, bool)
{
  say("id 19 called");
  delete object;
}

void onSavePost(void*) { say("save 3"); }
// Unlike the plain hook, this one is also given a name, which is printed to show what came with
// the event.
void onSavePost2(void*, vqString const& name) { say("save 18 " + narrow(name)); }

// Told apart by address in onSelectionChanged, like the append tags.
int g_selectionTag1 = 0;
int g_selectionTag2 = 0;
// Raised by the hooks and printed by CHKSEL, so they cover the changes made by selection() as well
// as those of the script that follows.
int g_selectionCalls1 = 0;
int g_selectionCalls2 = 0;
// Both stay null until the end of selection(). Until then the first hook counts a change but reads
// nothing.
vqSelectionManager_c* g_selection1 = nullptr;
vqSelectionManager_c* g_selection2 = nullptr;

// What the first wrapper's hook reads of the drawing's selection at each
// change: "count/listed/last/past", the count, how many objects the list
// gives, whether the object at the last index and the one past it are found.
std::string g_selectionReads;

// Asks the same selection in three ways, so that the count, the list and access by index can be
// held against each other. With two objects selected the indices asked are 1 and 2, the last one
// and the one just past it; with none they are -1 and 0.
void readSelection(vqSelectionManager_c* manager)
{
  // If the call leaves this unwritten, -1 appears in the output and the two lookups below ask for
  // indices -2 and -1.
  long count = -1;
  manager->GetSelectedObjectCount(vqSelectionSetType_Current, &count);
  vqLongArray types;
  vqObjectPtrArray objects;
  manager->GetSelectedObjects(vqSelectionSetType_Current, &types, &objects);
  // The wrappers in the list belong to the caller. Deleting them leaves the array's size as it
  // was, which is why getSize can still be read further down.
  for (unsigned int i = 0; i < objects.getSize(); ++i)
    delete objects[i];
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* last = nullptr;
  vqObject* past = nullptr;
  const int lastFound = manager->GetSelectedObject(vqSelectionSetType_Current, count - 1, &type, &last);
  const int pastFound = manager->GetSelectedObject(vqSelectionSetType_Current, count, &type, &past);
  // Either may still be null when its lookup found nothing; deleting null does nothing.
  delete last;
  delete past;
  g_selectionReads += " " + n(count) + "/" + n(long(objects.getSize())) + "/" + n(lastFound) + "/" + n(pastFound);
}

// Both wrappers register this function. The first one's call also reads the selection, the second
// one's is merely counted, so comparing the two counts shows whether each registration is served
// on its own.
void onSelectionChanged(void* data)
{
  if (data == &g_selectionTag1) {
    ++g_selectionCalls1;
    // selection() publishes the wrapper as its last act and onChksel clears it again, so outside
    // that span there is nothing to read through.
    if (g_selection1)
      readSelection(g_selection1);
  } else if (data == &g_selectionTag2) {
    ++g_selectionCalls2;
  }
}

// ------------------------------------------------------------- the steps

void documentEvents(vqDocument_c* document, vqSketchManager_c* sketch)
{
  // The same event and function are registered twice with different data, to see whether the two
  // are kept apart.
  say("register A " + n(document->RegisterHook<vqDocument_ObjectAppendNotify_id>(&g_tagA, &onAppend)));
  say("register B " + n(document->RegisterHook<vqDocument_ObjectAppendNotify_id>(&g_tagB, &onAppend)));
  // RegisterEvent takes the hook as a bare void*, so nothing checks that the function fits the
  // event. RegisterHook, used above, picks the hook's type from the event id.
  say("register 19 " +
      n(document->RegisterEvent(vqDocumentEvent_id_e(19), &g_tag19, reinterpret_cast<void*>(&onNever))));
  // A null hook is tried through the untyped entry and then through the typed one, as the two may
  // answer differently.
  say("register null " + n(document->RegisterEvent(vqDocument_ObjectAppendNotify_id, &g_tagA, nullptr)));
  say("register typed null " + n(document->RegisterHook<vqDocument_ObjectAppendNotify_id>(&g_tagA, nullptr)));
  vqLine_c* line = nullptr;
  // This insert has to follow the registrations, since it is the event they wait for. The
  // comparisons below need the hooks to have run by the time it returns; a slot that is still null
  // skips its lines.
  say("InsertLine " + n(sketch->InsertLine(0, 0, 0, 100, 50, 0, &line)));
  // The casts rely on the first object appended after registration being the line just inserted.
  // Different addresses together with IsSame answering 1 mean two wrappers of one entity.
  if (g_appendedA && g_appendedB)
    say(std::string("append wrappers ") + (g_appendedA != g_appendedB ? "distinct" : "shared") + " same " +
        n(static_cast<vqLine_c*>(g_appendedA)->IsSame(static_cast<vqLine_c*>(g_appendedB))));
  // B's wrapper goes first on purpose: the question that follows to A's shows whether one wrapper
  // outlives the other.
  delete g_appendedB;
  g_appendedB = nullptr;
  if (g_appendedA)
    say("after B's is deleted A's answers " + n(static_cast<vqLine_c*>(g_appendedA)->IsSame(line)));
  delete g_appendedA;
  g_appendedA = nullptr;
  // The tag and the function are the same pair that was registered; the tag is what tells A's
  // registration from B's.
  document->UnRegisterHook<vqDocument_ObjectAppendNotify_id>(&g_tagA, &onAppend);
  document->UnRegisterHook<vqDocument_ObjectAppendNotify_id>(&g_tagB, &onAppend);
  // Kept until now because A's wrapper is compared with it above.
  delete line;
}

// The hooks are registered just around the save, so they report this one save. They ignore their
// data pointer, hence nullptr, and both register and unregister pass the same one.
void saveEvents(vqDocument_c* document)
{
  document->RegisterHook<vqDocument_FileSavePostNotify_id>(nullptr, &onSavePost);
  document->RegisterHook<vqDocument_FileSavePostNotify2_id>(nullptr, &onSavePost2);
  vqDocumentSaveError_e error = vqDocumentSaveError_e(0);
  const int saved =
    document->SaveAs2(widen(std::getenv("CHKRUN_SAVE")), vqDocumentSaveAs_R2010_ASCII_DXF, true, &error);
  say("SaveAs2 " + n(saved) + " error " + n(long(error)));
  document->UnRegisterHook<vqDocument_FileSavePostNotify_id>(nullptr, &onSavePost);
  document->UnRegisterHook<vqDocument_FileSavePostNotify2_id>(nullptr, &onSavePost2);
}

// Prints the status and the result code; the option's value is fetched but left out of the output.
void commandOptions(vqDocument_c* document)
{
  long value = -1;
  vqGetCommandOptionResult_e result = vqGetCommandOptionResult_e(0);
  const int got = document->GetCommandOptionInt16(vqCommandOptionInt16_SetActLClr, &value, &result);
  say("GetCommandOptionInt16 " + n(got) + " result " + n(long(result)));
}

// Returns the number of entities, or -1 when the query fails. The wrappers fetched for counting
// are deleted again, so a call leaves nothing for the caller to free.
long entityCount(vqSketchManager_c* sketch)
{
  vqLongArray types;
  vqObjectPtrArray entities;
  if (sketch->GetEntities(nullptr, vqStringArray(), &types, &entities) != 1)
    return -1;
  for (unsigned int i = 0; i < entities.getSize(); ++i)
    delete entities[i];
  return long(entities.getSize());
}

// One insert with usable points is followed by calls given a null or an empty argument. Those
// start from a marker pointer or a count taken beforehand, so that side effects of a refusal show.
void sketchInserts(vqSketchManager_c* sketch)
{
  vqRotatedDimension_c* linear = nullptr;
  // The first two points lie 40 apart on y = -20 and the third lies at y = -30, between them in x.
  const int made = sketch->InsertLinearDimension(point(0, -20), point(40, -20), point(20, -30), vqString(L""), &linear);
  say("InsertLinearDimension " + n(made) + " type " + n(linear ? long(linear->getVqType()) : -1));
  delete linear;

  vqLine_c* line = nullptr;
  sketch->InsertLine(0, 200, 0, 50, 200, 0, &line);
  vqAngularDimension_c* angular = stale<vqAngularDimension_c>();
  // The first line is real and the second null, so a refusal can be put down to the missing second
  // line. The marker is compared afterwards and not deleted.
  const int refused = sketch->InsertAngularDimension2Line(line, nullptr, point(10, 210), vqString(L""), &angular);
  say("InsertAngularDimension2Line null " + n(refused) +
      (angular == stale<vqAngularDimension_c>() ? " untouched" : " written"));
  delete line;

  // Taken before the call so that the difference tells whether the link left anything in the
  // drawing: 12 before and 12 after prints 0, 13 after prints 1.
  const long before = entityCount(sketch);
  vqPolyLine3D_c* area = stale<vqPolyLine3D_c>();
  const int linked = sketch->AttachLinkToArea(0, 0, 0, 10, 10, 0, vqString(L"https://example.org/"),
                                              vqString(L"chk"), &area, nullptr);
  say("AttachLinkToArea null " + n(linked) + " entities " + n(entityCount(sketch) - before));

  // Starting from a non-null value makes it visible when the call clears the pointer, which is
  // printed as "null".
  vqHatch_c* hatch = stale<vqHatch_c>();
  const int hatched = sketch->InsertHatchByEntities(vqObjectPtrArray(), vqString(L"SOLID"), 1, 0, &hatch);
  say("InsertHatchByEntities [] " + n(hatched) + (hatch ? " written" : " null"));
  say("MoveEntities [] " + n(sketch->MoveEntities(1, 1, 0, vqObjectPtrArray())));
}

// Checks that the two arrays describe the same entities: equal sizes, and at each index a wrapper
// whose own type is the number reported for it.
void entities(vqSketchManager_c* sketch)
{
  vqLongArray types;
  vqObjectPtrArray found;
  const int got = sketch->GetEntities(nullptr, vqStringArray(), &types, &found);
  bool line = false;
  bool matching = types.getSize() == found.getSize();
  for (unsigned int i = 0; i < types.getSize(); ++i) {
    line = line || types[i] == long(vqLineType);
    // The bound check is needed because the loop runs over the types, and the other array may be
    // shorter.
    if (i < found.getSize() && (!found[i] || long(found[i]->getVqType()) != types[i]))
      matching = false;
  }
  say("GetEntities null " + n(got) + (line ? " line" : " no line") + " " + n(long(types.getSize())) + " " +
      n(long(found.getSize())) + (matching ? " matching" : " mismatched"));
  for (unsigned int i = 0; i < found.getSize(); ++i)
    delete found[i];
}

// Gives two selection wrappers of one document a hook each, selects a circle by window through the
// first and reads it back. Both wrappers then pass to the globals, as deleting them here would be
// too early for the script's changes.
void selection(vqDocument_c* document, vqSketchManager_c* sketch)
{
  vqCircle_c* circle = nullptr;
  // Centre 500,500 and radius 10 cover 490 to 510 in both directions, well inside the window from
  // 480 to 520 used below.
  sketch->InsertCircle(500, 500, 0, 10, &circle);
  // The wrapper alone is given up here; the window selection counts on the circle itself staying
  // in the drawing.
  delete circle;
  vqSelectionManager_c* first = nullptr;
  vqSelectionManager_c* second = nullptr;
  document->GetSelectionManager(&first);
  document->GetSelectionManager(&second);
  if (!first || !second) {
    say("no selection manager");
    delete first;
    delete second;
    return;
  }
  first->RegisterHook<vqSelectionManager_SelectionChangedNotify_id>(&g_selectionTag1, &onSelectionChanged);
  second->RegisterHook<vqSelectionManager_SelectionChangedNotify_id>(&g_selectionTag2, &onSelectionChanged);
  vqMathUtility_c* math = nullptr;
  g_application->GetMathUtility(&math);
  vqMathPoint_c* low = nullptr;
  vqMathPoint_c* high = nullptr;
  // Without the math utility both corners stay null and SelectByWindow is called with nulls.
  if (math) {
    math->CreatePoint(480, 480, 0, &low);
    math->CreatePoint(520, 520, 0, &high);
  }
  bool selected = false;
  const int windowed = first->SelectByWindow(low, high, false, &selected);
  say("SelectByWindow " + n(windowed) + (selected ? " true" : " false"));
  // What a selection by the API selects is the previous set; the current one
  // is the drawing's own (pickfirst), whose changes the hooks hear.
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* object = nullptr;
  const int got = first->GetSelectedObject(vqSelectionSetType_Previous, 0, &type, &object);
  say("GetSelectedObject " + n(got) + " type " + n(long(type)) + " wrapper " +
      n(object ? long(object->getVqType()) : -1));
  delete object;
  // Reset so that the type printed next can come from the next call alone, not from the one
  // before.
  type = vqObjectUndefinedType;
  const int refused = first->GetSelectedObject(vqSelectionSetType_Previous, 0, &type, nullptr);
  say("GetSelectedObject null " + n(refused) + " type " + n(long(type)));
  delete low;
  delete high;
  delete math;
  // The two wrappers keep their hooks until CHKSEL, after the script has
  // changed the drawing's selection.
  g_selection1 = first;
  // The globals own the wrappers from here on; CHKSEL or the disconnect deletes them.
  g_selection2 = second;
}

// Prints the totals first and then deletes the wrappers, which ends their hooks. The pointers are
// nulled so that a second CHKSEL or the later disconnect deletes nothing twice.
void onChksel(void*)
{
  say("selection hooks " + n(g_selectionCalls1) + " " + n(g_selectionCalls2));
  say("selection reads" + g_selectionReads);
  delete g_selection1;
  delete g_selection2;
  g_selection1 = nullptr;
  g_selection2 = nullptr;
}

// Two calls are made with a null where an object is expected, and their status is printed.
void coordinateSystems(vqDocument_c* document)
{
  vqCustomCoordinateSystemManager_c* manager = nullptr;
  document->GetCustomCoordinateSystemManager(&manager);
  if (!manager) {
    say("no coordinate system manager");
    return;
  }
  say("GetWorldCustomCoordinateSystem null " + n(manager->GetWorldCustomCoordinateSystem(nullptr)));
  say("ByEntity null " + n(manager->AlignActiveCustomCoordinateSystemByEntity(nullptr, point(0, 0))));
  delete manager;
}

void namedViews(vqDocument_c* document)
{
  vqViewManager_c* views = nullptr;
  document->GetViewManager(&views);
  if (!views) {
    say("no view manager");
    return;
  }
  vqModelNamedView_c* view = nullptr;
  vqCreateObjectResult_e result = vqCreateObjectResult_e(0);
  views->CreateModelNamedView(vqString(L"CHKVIEW"), vqString(L""), point(0, 0), point(100, 100), &view, &result);
  vqNamedView_c* named = nullptr;
  if (view)
    view->GetNamedView(&named);
  // The first corner has somewhere to go and the second has not, so the marker shows whether the
  // call writes half a result before refusing.
  if (named) {
    vqMathPoint_c* corner = stale<vqMathPoint_c>();
    const int refused = named->GetWindow(&corner, nullptr);
    say("GetWindow null " + n(refused) + (corner == stale<vqMathPoint_c>() ? " untouched" : " written"));
  } else {
    say("no named view");
  }
  // Two real colours and a null third one: the refusal then concerns the missing colour alone.
  vqColor_c* top = nullptr;
  vqColor_c* middle = nullptr;
  g_application->GetColorByIndex(1, &top);
  g_application->GetColorByIndex(2, &middle);
  vqGradientBackground_c* background = stale<vqGradientBackground_c>();
  const int refused = views->CreateGradientBackground(top, middle, nullptr, false, 0, &background);
  say("CreateGradientBackground null " + n(refused) +
      (background == stale<vqGradientBackground_c>() ? " untouched" : " written"));
  delete top;
  delete middle;
  // The wrappers are released from the innermost outwards: the named view, the view it came from,
  // then the manager.
  delete named;
  delete view;
  delete views;
}

// Hands GetViewTiles an array that already holds the add-in's own colours, to see what becomes of
// them. The separate array of colours keeps a way to reach them afterwards, whatever the call does
// to the list.
void viewTiles(vqDocument_c* document)
{
  vqModel_c* model = nullptr;
  document->GetModel(&model);
  if (!model) {
    say("no model");
    return;
  }
  vqColor_c* colours[3] = {nullptr, nullptr, nullptr};
  vqObjectPtrArray tiles;
  for (long i = 0; i < 3; ++i) {
    // The loop runs from 0 while the colour indices asked for are 1, 2 and 3; a colour that still
    // answers prints its status and that index.
    g_application->GetColorByIndex(i + 1, &colours[i]);
    tiles.add(colours[i]);
  }
  const int got = model->GetViewTiles(&tiles);
  std::string kinds;
  for (unsigned int i = 0; i < tiles.getSize(); ++i)
    kinds += " " + n(tiles[i] ? long(tiles[i]->getVqType()) : -1);
  say("GetViewTiles " + n(got) + " size " + n(long(tiles.getSize())) + kinds);
  std::string answers;
  for (vqColor_c* colour : colours) {
    long index = -1;
    const int answered = colour ? colour->GetColorIndex(&index) : -1;
    answers += " " + n(answered) + ":" + n(index);
    // The colours are deleted through their own array and the tiles through theirs further down.
    // This needs the call to have taken the colours out of the list, so that the two sets do not
    // overlap.
    delete colour;
  }
  say("colours" + answers);
  // The type is checked before the cast because the list held colours before the call.
  if (tiles.getSize() > 0 && tiles[0] && tiles[0]->getVqType() == vqViewTileType)
    say("Join null " + n(static_cast<vqViewTile_c*>(tiles[0])->Join(nullptr)));
  for (unsigned int i = 0; i < tiles.getSize(); ++i)
    delete tiles[i];
  delete model;
}

// Fetches the wrappers while the new document is open, closes it and then asks them. Out-values
// are preset to recognisable ones, so each answer also shows whether the call wrote to them.
void closedDocument()
{
  vqDocument_c* document = nullptr;
  if (g_application->NewDocument(widen(std::getenv("CHKRUN_TEMPLATE")), &document) != 1 || !document) {
    say("no new document");
    return;
  }
  vqDocumentExporter_c* exporter = nullptr;
  document->GetDocumentExporter(&exporter);
  vqDictionary_c* names = nullptr;
  document->GetNamedObjectsDictionary(&names);
  vqSelectionManager_c* selection = nullptr;
  document->GetSelectionManager(&selection);
  // Has to be read before closing, because CloseDocument identifies the document by this name.
  vqString path;
  document->GetPathName(&path);
  say("CloseDocument " + n(g_application->CloseDocument(path, false)));
  // The values are compared with == below, which is exact here: 1.5, 2.5 and 3.5 have exact binary
  // forms and an untouched variable keeps them.
  double x = 1.5, y = 2.5, z = 3.5;
  vqGetCommandOptionResult_e result = vqGetCommandOptionResult_e(7);
  const int got = document->GetCommandOptionPoint3D(vqCommandOptionPoint3d_GetLstXY, &x, &y, &z, &result);
  say("closed GetCommandOptionPoint3D " + n(got) +
      (x == 1.5 && y == 2.5 && z == 3.5 && result == vqGetCommandOptionResult_e(7) ? " untouched" : " written"));
  bool exported = false;
  const int answered = exporter ? exporter->ExportToPng(widen(std::getenv("CHKRUN_PNG")), &exported) : -1;
  say("closed ExportToPng " + n(answered) + (exported ? " true" : " false"));
  // The entry's out-pointer holds the add-in's own value: a gone
  // dictionary leaves it there.
  int own = 0;
  // The address of a local is neither null nor any object of the library, so the three outcomes
  // kept, written and null can be told apart. It is not to be used as an object or deleted.
  vqObject* const mine = reinterpret_cast<vqObject*>(&own);
  vqObject* entry = mine;
  vqObjectType_e type = vqObjectType_e(0);
  const int looked = names ? names->GetEntry(widen("ACAD_GROUP"), &type, &entry) : -1;
  say("closed GetEntry " + n(looked) + (entry == mine ? " kept" : entry ? " written" : " null"));
  // The object and the selected object of a gone document leave the
  // caller's pointer as it was, like the dictionary's entry.
  entry = mine;
  // Set to a recognisable number so that the printed type shows whether the call changed it.
  type = vqObjectType_e(55);
  const int found = document->GetObjectByHandle(widen("1F"), &type, &entry);
  say("closed GetObjectByHandle " + n(found) + (entry == mine ? " kept" : entry ? " written" : " null") + " type " +
      n(long(type)));
  entry = mine;
  type = vqObjectType_e(55);
  const int selected = selection ? selection->GetSelectedObject(vqSelectionSetType_Previous, 0, &type, &entry) : -1;
  say("closed GetSelectedObject " + n(selected) + (entry == mine ? " kept" : entry ? " written" : " null") + " type " +
      n(long(type)));
  // The wrappers outlive the closed document and still belong to the add-in; the one they were
  // obtained from is deleted last.
  delete selection;
  delete names;
  delete exporter;
  delete document;
}

// The steps build on each other: documentEvents inserts the line that entities later looks for,
// and selection leaves its wrappers behind for CHKSEL.
void onChkrun(void*)
{
  vqDocument_c* document = nullptr;
  vqModel_c* model = nullptr;
  vqSketchManager_c* sketch = nullptr;
  // The chain stops at the first failure, so no call is made through a pointer that the call
  // before did not fill.
  if (g_application->GetActiveDocument(&document) != 1 || !document || document->GetModel(&model) != 1 || !model ||
      model->GetSketchManager(&sketch) != 1 || !sketch) {
    say("no active document");
    delete model;
    delete document;
    return;
  }
  // The sketch manager's wrapper is used on after the model's is gone; viewTiles fetches a model
  // wrapper of its own.
  delete model;
  documentEvents(document, sketch);
  saveEvents(document);
  commandOptions(document);
  sketchInserts(sketch);
  entities(sketch);
  selection(document, sketch);
  coordinateSystems(document);
  namedViews(document);
  viewTiles(document);
  // What belongs to the active drawing is given up before closedDocument creates and closes
  // another one.
  delete sketch;
  delete document;
  closedDocument();
  say("done");
}

} // namespace

// The C linkage and default visibility keep the name unmangled and exported, so that the host can
// look it up. The application is stored before the hooks are registered, since they use it as soon
// as a command runs.
extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool, vqApplication_c* application)
{
  g_application = application;
  vqCreateCommandError_e error = vqCreateCommandError_e(0);
  const int made = application->CreateCommand(vqString(L"3C0D6E1A-8B24-4F57-A9D2-6E4B1C7F0A35"), vqString(L"CHKRUN"),
                                              &error, &g_command);
  say("CreateCommand " + n(made));
  if (g_command)
    g_command->RegisterHook<vqCommand_ExecuteNotify_id>(nullptr, &onChkrun);
  g_application->CreateCommand(vqString(L"3C0D6E1A-8B24-4F57-A9D2-6E4B1C7F0A35"), vqString(L"CHKSEL"), &error,
                               &g_selectionCommand);
  if (g_selectionCommand)
    g_selectionCommand->RegisterHook<vqCommand_ExecuteNotify_id>(nullptr, &onChksel);
  // The add-in stays connected even when a command could not be created; the printed status tells
  // of the first.
  return true;
}

// After CHKSEL the selection wrappers are null and deleting them does nothing; without it they end
// here. The application goes last, after the commands it created.
extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  delete g_selection1;
  delete g_selection2;
  delete g_selectionCommand;
  delete g_command;
  g_command = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}
