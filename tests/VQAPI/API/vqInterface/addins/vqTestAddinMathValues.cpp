// An add-in built from the SDK's include folder alone that, when the host
// connects it, opens the drawing named by VQ_MATH_VALUES_DRAWING, draws one
// entity of each kind that hands out math values and calls each such getter
// many times, and the colours of a tolerance frame, deleting the wrapper it
// got each time. Around each loop it
// reads how many library objects live in the process: a value the caller
// took goes with its last wrapper, so the count is the same after the loop
// as before it. It also checks that a value still held by a copied wrapper
// outlives the first wrapper.
//
// Everything it prints starts with "math-values: "; a step that fails says
// so with the status it got and ends the run.
#include <vqInterfaceClient.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

// The library's count of live objects (a probe of its own, not in the SDK).
__attribute__((visibility("default"))) long long vqObjectLiveCount();

namespace {

vqApplication_c* g_application = nullptr;

vqString fromLatin1(const char* s)
{
  std::wstring out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p)
    out.push_back(static_cast<wchar_t>(*p));
  return vqString(out.c_str());
}

bool step(const char* name, int status)
{
  if (status == 1)
    return true;
  std::printf("math-values: %s failed (status %d)\n", name, status);
  return false;
}

// One getter: called, its value's wrapper deleted; the getter's status.
struct Getter
{
  const char* name;
  std::function<int()> call;
};

template <class Value, class Get> int takeAndDelete(Get get)
{
  Value* value = nullptr;
  const int status = get(&value);
  const int answer = status == 1 && !value ? -1 : status;
  delete value;
  return answer;
}

void loops(Getter const* getters, int count)
{
  const int rounds = 500;
  for (int g = 0; g < count; ++g) {
    int status = getters[g].call();
    // The first calls may make what later calls share.
    for (int i = 0; i < 3; ++i)
      getters[g].call();
    const long long before = vqObjectLiveCount();
    for (int i = 0; i < rounds && status == 1; ++i)
      status = getters[g].call();
    std::printf("math-values: %s status %d, objects left after %d calls %lld\n", getters[g].name, status, rounds,
                vqObjectLiveCount() - before);
  }
}

void run(const char* path)
{
  vqDocument_c* document = nullptr;
  if (!step("OpenDocument", g_application->OpenDocument(fromLatin1(path), vqDocumentOpenOption_e(0), &document)))
    return;
  vqModel_c* model = nullptr;
  vqSketchManager_c* sketch = nullptr;
  vqMathUtility_c* math = nullptr;
  vqCircle_c* circle = nullptr;
  vqCircleArc_c* arc = nullptr;
  vqLine_c* line = nullptr;
  vqInfiniteLine_c* xline = nullptr;
  vqRay_c* ray = nullptr;
  vqPoint_c* point = nullptr;
  vqEllipseArc_c* ellipse = nullptr;
  vqTolerance_c* tolerance = nullptr;
  vqDoubleArray at;
  at.add(40.0);
  at.add(0.0);
  at.add(0.0);
  vqDictionary_c* named = nullptr;
  vqDictionary_c* dictionary = nullptr;
  vqXRecord_c* record = nullptr;
  vqMathPoint_c* mp = nullptr;
  vqMathVector_c* mv = nullptr;
  vqMathLine_c* ml = nullptr;
  vqMathPlane_c* plane = nullptr;
  vqMathTransform_c* move = nullptr;
  bool ok =
    step("GetModel", document->GetModel(&model)) && step("GetSketchManager", model->GetSketchManager(&sketch)) &&
    step("GetMathUtility", g_application->GetMathUtility(&math)) &&
    step("InsertCircle", sketch->InsertCircle(1, 2, 0, 3, &circle)) &&
    step("InsertArc", sketch->InsertArc(20, 0, 0, 4, 0, 1.5, &arc)) &&
    step("InsertLine", sketch->InsertLine(0, 0, 0, 10, 5, 0, &line)) &&
    step("InsertInfiniteLine", sketch->InsertInfiniteLine(0, 0, 0, 1, 0, 0, &xline)) &&
    step("InsertRay", sketch->InsertRay(0, 0, 0, 0, 1, 0, &ray)) && step("InsertPoint", sketch->InsertPoint(4, 5, 6, &point)) &&
    step("InsertEllipseArc", sketch->InsertEllipseArcRotation(30, 0, 0, 5, 0.5, 0, 6.28, &ellipse)) &&
    step("InsertTolerance", sketch->InsertTolerance(at, fromLatin1("0.1"), &tolerance)) &&
    step("GetNamedObjectsDictionary", document->GetNamedObjectsDictionary(&named)) &&
    step("CreateDictionary", named->CreateDictionary(fromLatin1("MATHVALUES"), &dictionary)) &&
    step("CreateXRecord", dictionary->CreateXRecord(fromLatin1("R"), &record)) &&
    step("CreatePoint", math->CreatePoint(1, 2, 3, &mp)) && step("CreateVector", math->CreateVector(0, 0, 1, &mv)) &&
    step("CreateLine", math->CreateLine(0, 0, 0, 1, 1, 0, vqMathLineType_e(0), &ml)) &&
    step("CreateXYPlane", math->CreateXYPlane(&plane)) &&
    step("CreateTransformTranslation", math->CreateTransformTranslation(mv, &move)) &&
    step("InsertPointData", record->InsertPointData(0, 10, mp));
  if (ok) {
    const Getter getters[] = {
      {"arc GetNormal", [&] { return takeAndDelete<vqMathVector_c>([&](vqMathVector_c** v) { return arc->GetNormal(v); }); }},
      {"circle GetNormal", [&] { return takeAndDelete<vqMathVector_c>([&](vqMathVector_c** v) { return circle->GetNormal(v); }); }},
      {"line GetNormal", [&] { return takeAndDelete<vqMathVector_c>([&](vqMathVector_c** v) { return line->GetNormal(v); }); }},
      {"line get_MathLine", [&] { return takeAndDelete<vqMathLine_c>([&](vqMathLine_c** v) { return line->get_MathLine(v); }); }},
      {"infinite line get_MathLine", [&] { return takeAndDelete<vqMathLine_c>([&](vqMathLine_c** v) { return xline->get_MathLine(v); }); }},
      {"ray get_MathLine", [&] { return takeAndDelete<vqMathLine_c>([&](vqMathLine_c** v) { return ray->get_MathLine(v); }); }},
      {"point get_MathPoint", [&] { return takeAndDelete<vqMathPoint_c>([&](vqMathPoint_c** v) { return point->get_MathPoint(v); }); }},
      {"point GetNormal", [&] { return takeAndDelete<vqMathVector_c>([&](vqMathVector_c** v) { return point->GetNormal(v); }); }},
      {"ellipse arc GetNormal", [&] { return takeAndDelete<vqMathVector_c>([&](vqMathVector_c** v) { return ellipse->GetNormal(v); }); }},
      {"record GetPointData", [&] { return takeAndDelete<vqMathPoint_c>([&](vqMathPoint_c** v) { return record->GetPointData(0, v); }); }},
      {"utility CreatePoint", [&] { return takeAndDelete<vqMathPoint_c>([&](vqMathPoint_c** v) { return math->CreatePoint(1, 2, 3, v); }); }},
      {"utility CreateXYPlane", [&] { return takeAndDelete<vqMathPlane_c>([&](vqMathPlane_c** v) { return math->CreateXYPlane(v); }); }},
      {"vector ConvertToPoint", [&] { return takeAndDelete<vqMathPoint_c>([&](vqMathPoint_c** v) { return mv->ConvertToPoint(v); }); }},
      {"point ConvertToVector", [&] { return takeAndDelete<vqMathVector_c>([&](vqMathVector_c** v) { return mp->ConvertToVector(v); }); }},
      {"line GetDirection", [&] { return takeAndDelete<vqMathVector_c>([&](vqMathVector_c** v) { return ml->GetDirection(v); }); }},
      {"plane GetOrigin", [&] { return takeAndDelete<vqMathPoint_c>([&](vqMathPoint_c** v) { return plane->GetOrigin(v); }); }},
      {"arc get_Color", [&] { return takeAndDelete<vqColor_c>([&](vqColor_c** v) { return arc->get_Color(v); }); }},
      {"tolerance get_TextColor", [&] { return takeAndDelete<vqColor_c>([&](vqColor_c** v) { return tolerance->get_TextColor(v); }); }},
      {"tolerance get_DimensionLineColor", [&] { return takeAndDelete<vqColor_c>([&](vqColor_c** v) { return tolerance->get_DimensionLineColor(v); }); }},
      {"transform Inverse", [&] { return takeAndDelete<vqMathTransform_c>([&](vqMathTransform_c** v) { return move->Inverse(v); }); }},
    };
    loops(getters, int(sizeof getters / sizeof getters[0]));
    // A value stays while a wrapper still refers to it.
    vqMathVector_c* first = nullptr;
    if (step("GetNormal", arc->GetNormal(&first)) && first) {
      vqMathVector_c* copy = new vqMathVector_c(first);
      delete first;
      double x = 9, y = 9, z = 9;
      const int status = copy->GetCoordinates(&x, &y, &z);
      std::printf("math-values: copy after the first wrapper went %d, %g %g %g\n", status, x, y, z);
      delete copy;
    }
  }
  delete move;
  delete plane;
  delete ml;
  delete mv;
  delete mp;
  delete record;
  delete dictionary;
  delete named;
  delete tolerance;
  delete ellipse;
  delete point;
  delete ray;
  delete xline;
  delete line;
  delete arc;
  delete circle;
  delete math;
  delete sketch;
  delete model;
  delete document;
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool, vqApplication_c* application)
{
  g_application = application;
  if (const char* path = std::getenv("VQ_MATH_VALUES_DRAWING"))
    run(path);
  std::fflush(stdout);
  return true;
}

extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  delete g_application;
  g_application = nullptr;
  return true;
}
