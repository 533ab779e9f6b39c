// An add-in built from the SDK's include folder alone (no Qt include path),
// linked with libvqInterface and libvqLibrary only. When the host connects
// it, it opens the drawing named by VQ_CIRCLE_LINE_DRAWING, draws a circle,
// a line and an arc through the model's sketch manager, reads them back,
// reads the circle's colour, refuses a null out-pointer, reads each one's
// normal, tilts it and reads it again, saves the drawing under
// VQ_CIRCLE_LINE_SAVED (when set), closes it and then asks the circle and
// line wrappers again: every member of a wrapper whose drawing is gone
// answers 2, and EvaluateAtParameter empties both derivative arrays.
//
// Everything it prints starts with "circle-line: "; a step that fails says
// so with the status it got and ends the run. Without the variable it only
// connects.
#include <vqInterfaceClient.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// The host hands it over in connectToVellmark, before run needs it, and the disconnect deletes it.
vqApplication_c* g_application = nullptr;

// Needs a non-null string; the callers pass literals or variables already found to be set. Byte
// 0xE9 becomes character 233, which is why the bytes are read as unsigned.
vqString fromLatin1(const char* s)
{
  std::wstring out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p)
    out.push_back(static_cast<wchar_t>(*p));
  return vqString(out.c_str());
}

// Status 1 counts as success and anything else is printed. The bool result lets calls be joined
// with &&, so the first failure stops the ones after it.
bool step(const char* name, int status)
{
  if (status == 1)
    return true;
  std::printf("circle-line: %s failed (status %d)\n", name, status);
  return false;
}

// Each member of a wrapper, called with values a live one would take.
struct Member
{
  const char* name;
  // The lambdas stored here capture the locals of run by reference, so they may be called only
  // while that function is running.
  std::function<int()> call;
};

// One normal read as a new math vector: its coordinates, or false.
bool normalOf(const char* name, std::function<int(vqMathVector_c**)> const& get, double* xyz)
{
  // Stays null when the getter fails. The vector is the caller's to delete, and xyz must have room
  // for three doubles.
  vqMathVector_c* v = nullptr;
  if (!step(name, get(&v)) || !v)
    return false;
  const bool ok = step("GetCoordinates", v->GetCoordinates(xyz, xyz + 1, xyz + 2));
  delete v;
  return ok;
}

// Each curve's normal: the plan's at first, a new object on every call,
// then the tilted one given, which a zero vector does not change.
template <class Curve>
bool normal(const char* kind, Curve* curve, vqMathVector_c* tilted, vqMathVector_c* zero)
{
  // Both are fetched before either is changed, so that the test below can tell two objects from
  // one handed out twice.
  vqMathVector_c* first = nullptr;
  vqMathVector_c* second = nullptr;
  if (!step("GetNormal", curve->GetNormal(&first)) || !step("GetNormal", curve->GetNormal(&second)) || !first ||
      !second)
    return false;
  // Two objects of their own: changing one leaves the other as it was.
  double other[3] = {0, 0, 0};
  // A curve drawn in the plan has the normal 0,0,1. The first copy is set to 9,9,9 and the second
  // must still give z = 1; with a shared object it would give 9.
  const bool apart = first != second && first->SetCoordinates(9, 9, 9) == 1 &&
                     second->GetCoordinates(other, other + 1, other + 2) == 1 && other[2] == 1;
  std::printf("circle-line: %s normal objects differ %d\n", kind, int(apart));
  delete first;
  delete second;
  double before[3] = {0, 0, 0}, after[3] = {0, 0, 0}, kept[3] = {0, 0, 0};
  // Fetches the normal anew for each reading, so the values come from the curve and not from a
  // vector held since before the change.
  auto get = [curve](vqMathVector_c** v) { return curve->GetNormal(v); };
  if (!normalOf("GetNormal", get, before) || !step("SetNormal", curve->SetNormal(tilted)) ||
      !normalOf("GetNormal", get, after))
    return false;
  // Not passed through step, because a refusal is the expected answer; the reading that follows
  // shows whether the tilted normal survived it.
  const int refused = curve->SetNormal(zero);
  if (!normalOf("GetNormal", get, kept))
    return false;
  std::printf("circle-line: %s normal %g %g %g, set %g %g %g, zero refused %d, kept %g %g %g\n", kind, before[0],
              before[1], before[2], after[0], after[1], after[2], refused, kept[0], kept[1], kept[2]);
  return true;
}

// Makes the two vectors once and uses them for all three curves. The tilted one has length 1,
// since 0.36 + 0.64 = 1, so it reads back the same even if the curve normalises it.
bool normals(vqCircle_c* circle, vqLine_c* line, vqCircleArc_c* arc)
{
  vqMathUtility_c* math = nullptr;
  vqMathVector_c* tilted = nullptr;
  vqMathVector_c* zero = nullptr;
  bool ok = step("GetMathUtility", g_application->GetMathUtility(&math)) && math &&
            step("CreateVector", math->CreateVector(0, 0.6, 0.8, &tilted)) && tilted &&
            step("CreateVector", math->CreateVector(0, 0, 0, &zero)) && zero;
  ok = ok && normal("circle", circle, tilted, zero) && normal("line", line, tilted, zero) &&
       normal("arc", arc, tilted, zero);
  // Reached on every path; what an earlier failure left null is deleted without effect.
  delete zero;
  delete tilted;
  delete math;
  return ok;
}

// The pointers start as null and a single flag carries the outcome, so the deletes at the end fit
// whichever step stopped the run. Only a failed open returns early, when there is nothing else to
// free.
void run(const char* path)
{
  vqDocument_c* document = nullptr;
  if (!step("OpenDocument", g_application->OpenDocument(fromLatin1(path), vqDocumentOpenOption_e(0), &document)))
    return;
  vqModel_c* model = nullptr;
  vqSketchManager_c* sketch = nullptr;
  vqCircle_c* circle = nullptr;
  vqLine_c* line = nullptr;
  vqColor_c* colour = nullptr;
  // Each pointer is tested right after its call, as a status of 1 alone does not prove that an
  // object came back.
  bool ok = step("GetModel", document->GetModel(&model)) && step("GetSketchManager", model->GetSketchManager(&sketch)) &&
            step("InsertCircle", sketch->InsertCircle(1, 2, 0, 3, &circle)) && circle &&
            step("InsertLine", sketch->InsertLine(0, 0, 0, 10, 5, 0, &line)) && line;
  if (ok) {
    double x = 0, y = 0, z = 0, r = 0;
    ok = step("GetCenter", circle->GetCenter(&x, &y, &z)) && step("get_Radius", circle->get_Radius(&r));
    if (ok)
      std::printf("circle-line: circle %g %g %g radius %g\n", x, y, z, r);
    double x2 = 0, y2 = 0, z2 = 0;
    ok = ok && step("GetFirstPoint", line->GetFirstPoint(&x, &y, &z)) &&
         step("GetSecondPoint", line->GetSecondPoint(&x2, &y2, &z2));
    if (ok)
      std::printf("circle-line: line %g %g %g to %g %g %g\n", x, y, z, x2, y2, z2);
    long red = -1, green = -1, blue = -1;
    // The colour is kept beyond the printing: after the close it serves as the argument for
    // put_Color.
    ok = ok && step("get_Color", circle->get_Color(&colour)) && colour &&
         step("GetRGB", colour->GetRGB(&red, &green, &blue));
    if (ok)
      std::printf("circle-line: colour %ld %ld %ld\n", red, green, blue);
    // Printed without step, as the status of the refusal is itself the result looked for.
    std::printf("circle-line: null out-pointer %d\n", circle->get_Color(nullptr));
    vqCircleArc_c* arc = nullptr;
    ok = ok && step("InsertArc", sketch->InsertArc(20, 0, 0, 4, 0, 1.5, &arc)) && arc;
    if (ok)
      ok = normals(circle, line, arc);
    if (ok) {
      if (const char* saved = std::getenv("VQ_CIRCLE_LINE_SAVED")) {
        // Starts at -1 so that an error code the save did not write can be recognised.
        vqDocumentSaveError_e error = vqDocumentSaveError_e(-1);
        ok = step("SaveAs2", document->SaveAs2(fromLatin1(saved), vqDocumentSaveAs_R2010_ASCII_DXF, true, &error));
        std::printf("circle-line: saved %d\n", int(error));
      }
    }
    // The arc takes no part in the questions after closing, so its wrapper ends here while the
    // drawing is open.
    delete arc;
  }
  // Read while the drawing is still open, since the close is asked for by name.
  vqString name;
  document->GetPathName(&name);
  if (ok && step("CloseDocument", g_application->CloseDocument(name, false))) {
    // Places for the calls below to write to, shared by all of them. Their contents are not
    // examined; the status alone decides.
    vqColor_c* c = nullptr;
    vqCustomData_c* data = nullptr;
    vqHyperLink_c* link = nullptr;
    vqDictionary_c* dictionary = nullptr;
    vqMathVector_c* normal = nullptr;
    vqMathLine_c* mathLine = nullptr;
    vqTransparency_c* transparency = nullptr;
    vqString text;
    // Six values because GetBoundingBox writes to d through d + 5; the other calls use the front
    // part.
    double d[6] = {0, 0, 0, 0, 0, 0};
    bool flag = false;
    vqLineWeight_e weight = vqLineWeight_e(0);
    vqDoubleArray first, second;
    // A table rather than a row of calls, so that one loop can count the answers and name the
    // member that differs. Nothing runs until that loop invokes the entries.
    const Member circleMembers[] = {
      {"get_Layer", [&] { return circle->get_Layer(&text); }},
      {"put_Layer", [&] { return circle->put_Layer(fromLatin1("0")); }},
      {"get_LineStyle", [&] { return circle->get_LineStyle(&text); }},
      {"get_LineScale", [&] { return circle->get_LineScale(d); }},
      {"get_LineWeight", [&] { return circle->get_LineWeight(&weight); }},
      {"get_Visible", [&] { return circle->get_Visible(&flag); }},
      {"Select", [&] { return circle->Select(true, &flag); }},
      {"GetCenter", [&] { return circle->GetCenter(d, d + 1, d + 2); }},
      {"SetCenter", [&] { return circle->SetCenter(0, 0, 0); }},
      {"get_Radius", [&] { return circle->get_Radius(d); }},
      {"put_Radius", [&] { return circle->put_Radius(1); }},
      {"get_Color", [&] { return circle->get_Color(&c); }},
      {"put_Color", [&] { return circle->put_Color(colour); }},
      {"IsSame", [&] { return circle->IsSame(circle); }},
      {"get_Erased", [&] { return circle->get_Erased(&flag); }},
      {"GetCustomData", [&] { return circle->GetCustomData(fromLatin1("APP"), &data); }},
      {"DeleteCustomData", [&] { return circle->DeleteCustomData(fromLatin1("APP")); }},
      {"get_Handle", [&] { return circle->get_Handle(&text); }},
      {"GetHyperLink", [&] { return circle->GetHyperLink(&link); }},
      {"DeleteHyperLink", [&] { return circle->DeleteHyperLink(); }},
      {"GetLength", [&] { return circle->GetLength(d); }},
      {"GetArea", [&] { return circle->GetArea(d); }},
      {"GetClosestPointOn", [&] { return circle->GetClosestPointOn(0, 0, 0, d, d + 1, d + 2); }},
      {"GetEndParams", [&] { return circle->GetEndParams(d, d + 1); }},
      {"EvaluateAtPoint", [&] { return circle->EvaluateAtPoint(0, 0, 0, d, d + 1, &first, &second); }},
      {"EvaluateAtDistance", [&] { return circle->EvaluateAtDistance(0, d, d + 1, d + 2, d + 3, &first, &second); }},
      {"GetBoundingBox", [&] { return circle->GetBoundingBox(d, d + 1, d + 2, d + 3, d + 4, d + 5); }},
      {"get_Thickness", [&] { return circle->get_Thickness(d); }},
      {"GetNormal", [&] { return circle->GetNormal(&normal); }},
      {"CreateExtensionDictionary", [&] { return circle->CreateExtensionDictionary(&dictionary); }},
      {"GetExtensionDictionary", [&] { return circle->GetExtensionDictionary(&dictionary); }},
      {"ReleaseExtensionDictionary", [&] { return circle->ReleaseExtensionDictionary(&flag); }},
      {"get_PrintStyle", [&] { return circle->get_PrintStyle(&text); }},
      {"get_Transparency", [&] { return circle->get_Transparency(&transparency); }},
    };
    const Member lineMembers[] = {
      {"IsSame", [&] { return line->IsSame(line); }},
      {"get_Layer", [&] { return line->get_Layer(&text); }},
      {"GetFirstPoint", [&] { return line->GetFirstPoint(d, d + 1, d + 2); }},
      {"SetFirstPoint", [&] { return line->SetFirstPoint(0, 0, 0); }},
      {"GetSecondPoint", [&] { return line->GetSecondPoint(d, d + 1, d + 2); }},
      {"SetSecondPoint", [&] { return line->SetSecondPoint(1, 1, 0); }},
      {"get_Color", [&] { return line->get_Color(&c); }},
      {"GetLength", [&] { return line->GetLength(d); }},
      {"GetClosestPointOn", [&] { return line->GetClosestPointOn(0, 0, 0, true, d, d + 1, d + 2); }},
      {"get_MathLine", [&] { return line->get_MathLine(&mathLine); }},
      {"get_Thickness", [&] { return line->get_Thickness(d); }},
      {"get_Transparency", [&] { return line->get_Transparency(&transparency); }},
    };
    int answering2 = 0, others = 0;
    // An answer of 2 is counted; any other prints the member's name and raises the second counter
    // through the comma operator. With 34 circle entries and 12 line entries a full pass ends in
    // "46 members answered 2, 0 did not".
    for (const Member& m : circleMembers)
      m.call() == 2 ? ++answering2 : (std::printf("circle-line: circle %s did not answer 2\n", m.name), ++others);
    for (const Member& m : lineMembers)
      m.call() == 2 ? ++answering2 : (std::printf("circle-line: line %s did not answer 2\n", m.name), ++others);
    std::printf("circle-line: after closing %d members answered 2, %d did not\n", answering2, others);
    // Each array is given at least one value first, so that a size of 0 after the call proves that
    // it was emptied.
    first.add(1.0);
    second.add(2.0);
    const int status = circle->EvaluateAtParameter(0, d, d + 1, d + 2, d + 3, &first, &second);
    std::printf("circle-line: EvaluateAtParameter %d, arrays %u %u\n", status, first.getSize(), second.getSize());
  }
  // The entities' wrappers go before the sketch manager, the model and the document they were
  // reached through.
  delete colour;
  delete line;
  delete circle;
  delete sketch;
  delete model;
  delete document;
}

} // namespace

// The run happens inside this call, so everything is printed by the time the host hears back. A
// failed step does not change the answer, which stays true.
extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool, vqApplication_c* application)
{
  g_application = application;
  if (const char* path = std::getenv("VQ_CIRCLE_LINE_DRAWING"))
    run(path);
  std::fflush(stdout);
  return true;
}

// Nothing else is left to free, as run deletes its own wrappers before it returns.
extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  delete g_application;
  g_application = nullptr;
  return true;
}
