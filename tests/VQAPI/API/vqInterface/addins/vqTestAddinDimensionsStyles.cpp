// An add-in built from the SDK's include folder alone (no Qt include path),
// linked with libvqInterface and libvqLibrary only. When the host connects
// it, it opens the drawing named by VQ_DIMSTYLES_DRAWING (one dimension of
// each kind and the style DS1) and, through the client wrappers only, reads
// the dimensions, overrides one dimension's scale, manages dimension, line,
// rich-line, text and table styles (the line type from the file named by
// VQ_DIMSTYLES_LIN), computes with math objects, saves, closes the drawing
// and asks the wrappers again.
//
// Everything it prints starts with "dims: "; the test compares those lines.
// A step that fails prints "dims: <step> failed (status n)" and the run goes
// on where it can. Without the variable it only connects.
#include <vqInterfaceClient.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Stored on connecting, before run starts, and deleted on disconnecting.
vqApplication_c* g_application = nullptr;

// Needs a non-null string. Each byte becomes the character of the same number; reading it as
// unsigned keeps bytes above 127 from turning negative.
vqString fromLatin1(const char* s)
{
  std::wstring out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p)
    out.push_back(static_cast<wchar_t>(*p));
  return vqString(out.c_str());
}

// The way back from fromLatin1: characters below 256 keep their number as one byte, higher ones
// become '?'. A null pointer from the string gives an empty result.
std::string toLatin1(vqString const& s)
{
  std::string out;
  for (const wchar_t* p = s; p && *p; ++p)
    out.push_back(*p < 256 ? static_cast<char>(*p) : '?');
  return out;
}

// Returns true for status 1 alone, so it can guard the calls that depend on it.
bool step(const char* name, int status)
{
  if (status == 1)
    return true;
  std::printf("dims: %s failed (status %d)\n", name, status);
  return false;
}

// Deletes what a run made, newest first.
struct Owned
{
  // Holds each object that was handed in, in the order of its creation. An object must be entered
  // once and deleted nowhere else.
  std::vector<vqObject*> all;
  // Returns the pointer it was given, so own(x) inside a condition both takes charge of x and
  // tests it for null.
  template <class T>
  T* operator()(T* p)
  {
    if (p)
      all.push_back(p);
    return p;
  }
  // Backwards, so that a wrapper is deleted before the one it was obtained from.
  ~Owned()
  {
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      delete *it;
  }
};

// GetGeneralDimension of a dimension of any kind; -1 for another object.
int generalView(vqObject* entity, vqGeneralDimension_c** g)
{
  // The cast has to match the object's real class, so the type is asked first and each kind has a
  // case of its own.
  switch (entity->getVqType()) {
  case vqAlignedDimensionType:
    return static_cast<vqAlignedDimension_c*>(entity)->GetGeneralDimension(g);
  case vqRotatedDimensionType:
    return static_cast<vqRotatedDimension_c*>(entity)->GetGeneralDimension(g);
  case vqAngularDimensionType:
    return static_cast<vqAngularDimension_c*>(entity)->GetGeneralDimension(g);
  case vqArcLengthDimensionType:
    return static_cast<vqArcLengthDimension_c*>(entity)->GetGeneralDimension(g);
  case vqRadialDimensionType:
    return static_cast<vqRadialDimension_c*>(entity)->GetGeneralDimension(g);
  case vqDiameterDimensionType:
    return static_cast<vqDiameterDimension_c*>(entity)->GetGeneralDimension(g);
  case vqOrdinateDimensionType:
    return static_cast<vqOrdinateDimension_c*>(entity)->GetGeneralDimension(g);
  case vqJoggedDimensionType:
    return static_cast<vqJoggedDimension_c*>(entity)->GetGeneralDimension(g);
  default:
    // The out-pointer is left as it was, so callers start it at null.
    return -1;
  }
}

// Takes ownership whatever the status was, so an object that came with a failing answer is deleted
// too; the caller sees null in that case.
vqGeneralDimension_c* generalOf(vqObject* entity, Owned& own)
{
  vqGeneralDimension_c* g = nullptr;
  const int status = generalView(entity, &g);
  own(g);
  return status == 1 ? g : nullptr;
}

// Reads each dimension through two general views and records what is to be asked again after
// closing. The pointers in keep are borrowed; own remains the owner.
void dimensions(vqSketchManager_c* sketch, Owned& own, std::vector<vqObject*>& keep)
{
  vqLongArray types;
  vqObjectPtrArray entities;
  if (!step("GetEntities", sketch->GetEntities(nullptr, vqStringArray(), &types, &entities)))
    return;
  // Done before anything else is looked at, so that no later return leaves an entity wrapper
  // behind.
  for (unsigned i = 0; i < entities.getSize(); ++i)
    own(entities[i]);
  std::string list;
  for (unsigned i = 0; i < types.getSize(); ++i)
    list += (i ? " " : "") + std::to_string(types[i]);
  std::printf("dims: entity types %s\n", list.c_str());

  std::string measures;
  int unlike = 0;
  vqGeneralDimension_c* alignedGeneral = nullptr;
  for (unsigned i = 0; i < entities.getSize(); ++i) {
    vqGeneralDimension_c* first = generalOf(entities[i], own);
    vqGeneralDimension_c* second = generalOf(entities[i], own);
    // An entity without both views is left out of the measurements and out of keep, and the loop
    // goes on with the next.
    if (!first || !second) {
      std::printf("dims: GetGeneralDimension of entity %u failed\n", i);
      continue;
    }
    // Two conditions have to hold together: the addresses differ, so each call made a wrapper of
    // its own, and IsSame answers 1, so both stand for one dimension.
    if (first == second || first->IsSame(second) != 1) {
      std::printf("dims: entity %u: the two general views are not two wrappers of one dimension\n", i);
      ++unlike;
    }
    double m = 0;
    step("get_Measurement", first->get_Measurement(&m));
    // snprintf cuts off what does not fit in the 32 bytes. Six decimals give the comparison a
    // fixed form: 40 is written as 40.000000.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%.6f", i ? " " : "", m);
    measures += buf;
    // The first aligned dimension is remembered for the override at the end; further ones are
    // measured like the rest.
    if (entities[i]->getVqType() == vqAlignedDimensionType && !alignedGeneral)
      alignedGeneral = first;
    // Two entries per dimension, the general view and the entity itself, as both are asked after
    // the close.
    keep.push_back(first);
    keep.push_back(entities[i]);
  }
  if (unlike == 0 && entities.getSize() > 0)
    std::printf("dims: general views two wrappers, same\n");
  std::printf("dims: measurements %s\n", measures.c_str());

  std::string angular;
  for (unsigned i = 0; i < entities.getSize(); ++i) {
    if (entities[i]->getVqType() == vqAngularDimensionType) {
      vqAngularDimensionType_e t = vqAngularDimensionType_e(0);
      step("get_Type", static_cast<vqAngularDimension_c*>(entities[i])->get_Type(&t));
      angular += (angular.empty() ? "" : " ") + std::to_string(int(t));
    }
    if (entities[i]->getVqType() == vqOrdinateDimensionType) {
      auto* o = static_cast<vqOrdinateDimension_c*>(entities[i]);
      vqOrdinateDimensionMeasure_e measure = vqOrdinateDimensionMeasure_e(0);
      double x = -1, y = -1, z = -1;
      step("get_Measure", o->get_Measure(&measure));
      step("GetOriginPoint", o->GetOriginPoint(&x, &y, &z));
      std::printf("dims: ordinate measure %d origin %g %g\n", int(measure), x, y);
    }
  }
  std::printf("dims: angular types %s\n", angular.c_str());

  // Without an aligned dimension there is nothing to override, and the measurements above have
  // already been printed.
  if (!alignedGeneral)
    return;
  vqDimensionStyleUserData_c* data = nullptr;
  vqDimensionStyleFitOptions_c* fit = nullptr;
  // The order inside the condition counts: data is tested by own before the next call goes through
  // it, and fit likewise before the body uses it.
  if (step("GetDimensionStyleUserData", alignedGeneral->GetDimensionStyleUserData(&data)) && own(data) &&
      step("user GetDimensionStyleFitOptions", data->GetDimensionStyleFitOptions(&fit)) && own(fit)) {
    step("SetDimensionScale", fit->SetDimensionScale(vqDimensionScale_e(1), 3.0));
    vqDimensionScale_e kind = vqDimensionScale_e(0);
    double scale = 0;
    // Reads the scale back through the same wrapper, so the printed line shows what was stored:
    // kind 1 and 3 if it was accepted.
    step("user GetDimensionScale", fit->GetDimensionScale(&kind, &scale));
    std::printf("dims: override fit %d %g type %d\n", int(kind), scale, int(fit->getVqType()));
    keep.push_back(fit);
    keep.push_back(data);
  }
}

// Expects foreign to be a math point that the caller owns. It is placed in a list meant for styles
// and asked for its position afterwards.
void styles(vqDocument_c* document, Owned& own, std::vector<vqObject*>& keep, vqObject* foreign)
{
  vqDimensionStyleManager_c* manager = nullptr;
  if (!step("GetDimensionStyleManager", document->GetDimensionStyleManager(&manager)) || !own(manager))
    return;
  keep.push_back(manager);
  vqDimensionStyle_c* ds1 = nullptr;
  vqDimensionStyleFitOptions_c* fit = nullptr;
  if (step("GetDimensionStyle DS1", manager->GetDimensionStyle(fromLatin1("DS1"), &ds1)) && own(ds1) &&
      step("GetDimensionStyleFitOptions", ds1->GetDimensionStyleFitOptions(&fit)) && own(fit)) {
    // This reads DS1 itself after one dimension was given its own scale, so the line shows whether
    // the override stayed with the dimension.
    vqDimensionScale_e kind = vqDimensionScale_e(0);
    double scale = 0;
    step("GetDimensionScale", fit->GetDimensionScale(&kind, &scale));
    std::printf("dims: style fit %d %g\n", int(kind), scale);
    keep.push_back(fit);
    keep.push_back(ds1);
  }

  vqObjectPtrArray all;
  // The list is not empty when it is passed in, which shows whether the call clears it before
  // adding the styles.
  all.add(foreign);
  if (step("GetDimensionStyles", manager->GetDimensionStyles(&all))) {
    std::vector<std::string> names;
    bool onlyStyles = true;
    for (unsigned i = 0; i < all.getSize(); ++i) {
      // The address is compared before the type is asked, and such an entry is not given to own,
      // because foreign already has an owner and would be deleted twice.
      if (all[i] == foreign || all[i]->getVqType() != vqDimensionStyleType) {
        onlyStyles = false;
        continue;
      }
      own(all[i]);
      vqString name;
      static_cast<vqDimensionStyle_c*>(all[i])->get_Name(&name);
      names.push_back(toLatin1(name));
    }
    // Every name is compared with each one after it: three names mean three comparisons. A single
    // equal pair turns the flag to false for good.
    bool once = true, hasDs1 = false;
    for (size_t i = 0; i < names.size(); ++i) {
      hasDs1 = hasDs1 || names[i] == "DS1";
      for (size_t j = i + 1; j < names.size(); ++j)
        once = once && names[i] != names[j];
    }
    double x = 0, y = 0, z = 0;
    // Asked after the listing: status 1 means that the point was taken out of the list without
    // being deleted.
    const int alive = static_cast<vqMathPoint_c*>(foreign)->GetPosition(&x, &y, &z);
    std::printf("dims: styles listed %s, once %d, DS1 %d, foreign removed %d, foreign answers %d\n",
                names.size() >= 2 ? "many" : "few", int(once), int(hasDs1), int(onlyStyles), alive);
  }

  vqDimensionStyle_c* ds2 = nullptr;
  vqDimensionStyle_c* again = nullptr;
  vqCreateObjectResult_e r1 = vqCreateObjectResult_e(0), r2 = vqCreateObjectResult_e(0), r3 = vqCreateObjectResult_e(0);
  step("CreateDimensionStyle DS2", manager->CreateDimensionStyle(fromLatin1("DS2"), &ds2, &r1));
  // Copied at once, because the same result variable is passed again to the call with the null
  // out-pointer further down.
  const int created = int(r1);
  own(ds2);
  // The same name a second time: the result code and IsSame tell whether the existing style was
  // handed out again.
  step("CreateDimensionStyle DS2 again", manager->CreateDimensionStyle(fromLatin1("DS2"), &again, &r2));
  own(again);
  const int same = ds2 && again ? ds2->IsSame(again) : -1;
  int renamed = -1, activated = -1;
  if (ds2) {
    // DS1 already exists, so this asks for a name that is taken; both the status and the result
    // code are printed.
    renamed = ds2->Rename(fromLatin1("DS1"), &r3);
    activated = ds2->Activate();
    keep.push_back(ds2);
  }
  const int nullOut = manager->CreateDimensionStyle(fromLatin1("DS3"), nullptr, &r1);
  std::printf("dims: DS2 %d then %d same %d; rename to DS1 %d (%d); null out-pointer %d; activate %d\n", created,
              int(r2), same, int(r3), renamed, nullOut, activated);

  vqLineStyleManager_c* lines = nullptr;
  if (step("GetLineStyleManager", document->GetLineStyleManager(&lines)) && own(lines)) {
    const char* lin = std::getenv("VQ_DIMSTYLES_LIN");
    vqLineStyle_c* dashed = nullptr;
    vqCreateObjectResult_e r = vqCreateObjectResult_e(0);
    // Without the variable the file name is empty, and the status and result show how the call
    // takes that.
    const int status = lines->LoadLineStyle(fromLatin1("DASHED2"), fromLatin1(lin ? lin : ""), &dashed, &r);
    own(dashed);
    vqString description;
    if (dashed)
      dashed->get_Description(&description);
    std::printf("dims: LoadLineStyle %d result %d description \"%s\"\n", status, int(r), toLatin1(description).c_str());
    if (dashed)
      keep.push_back(dashed);
  }

  vqRichLineStyleManager_c* rich = nullptr;
  if (step("GetRichLineStyleManager", document->GetRichLineStyleManager(&rich)) && own(rich)) {
    vqRichLineStyle_c* style = nullptr;
    vqCreateObjectResult_e r = vqCreateObjectResult_e(0);
    const int status = rich->CreateRichLineStyle(fromLatin1("RL2"), &style, &r);
    own(style);
    vqString name;
    if (style)
      style->get_Name(&name);
    // The colour is null on purpose. A missing style gives -1, which cannot be mistaken for an
    // answer of the call if that is 0 or more.
    const int added = style ? style->AddLine(0.5, nullptr, fromLatin1("BYLAYER")) : -1;
    std::printf("dims: CreateRichLineStyle %d result %d name %s; AddLine without colour %d\n", status, int(r),
                toLatin1(name).c_str(), added);
  }

  vqTextStyleManager_c* texts = nullptr;
  if (step("GetTextStyleManager", document->GetTextStyleManager(&texts)) && own(texts)) {
    vqTextStyle_c* t2 = nullptr;
    vqCreateObjectResult_e r = vqCreateObjectResult_e(0);
    step("CreateTextStyle T2", texts->CreateTextStyle(fromLatin1("T2"), &t2, &r));
    own(t2);
    if (t2) {
      double before = -1, after = -1;
      t2->get_Angle(&before);
      // The angle is read before and after, so the line shows whether the value was stored and not
      // just what the call answered. The exact comparison fits, as an untouched value comes back
      // unchanged.
      const int put = t2->put_Angle(1.5);
      t2->get_Angle(&after);
      std::printf("dims: text style put_Angle 1.5 %d, angle kept %d\n", put, int(before == after));
      keep.push_back(t2);
    }
  }

  vqTableStyleManager_c* tables = nullptr;
  if (step("GetTableStyleManager", document->GetTableStyleManager(&tables)) && own(tables)) {
    vqTableStyle_c* table = nullptr;
    vqCreateObjectResult_e r = vqCreateObjectResult_e(0);
    const int status = tables->CreateTableStyle(fromLatin1("TS2"), &table, &r);
    own(table);
    std::printf("dims: CreateTableStyle %d result %d\n", status, int(r));
  }
}

// Works through the application's math utility and needs no drawing. What goes into mathKeep is
// asked again once the drawing is closed.
void math(Owned& own, std::vector<vqObject*>& mathKeep)
{
  vqMathUtility_c* utility = nullptr;
  if (!step("GetMathUtility", g_application->GetMathUtility(&utility)) || !own(utility))
    return;
  vqMathPoint_c* a = nullptr;
  vqMathPoint_c* b = nullptr;
  vqMathPoint_c* onA = nullptr;
  vqMathPoint_c* onB = nullptr;
  double distance = -1;
  // The points 0,0,0 and 3,4,0 lie 5 apart. Between two points the nearest places are the points
  // themselves, so the returned ones are compared with a and b.
  if (step("CreatePoint", utility->CreatePoint(0, 0, 0, &a)) && own(a) &&
      step("CreatePoint", utility->CreatePoint(3, 4, 0, &b)) && own(b) &&
      step("Distance", utility->Distance(a, b, &onA, &onB, &distance))) {
    own(onA);
    own(onB);
    std::printf("dims: distance %g, points same %d %d\n", distance, onA ? onA->IsSame(a) : -1,
                onB ? onB->IsSame(b) : -1);
    mathKeep.push_back(a);
  }
  // The XY and ZX planes share the X axis, so their intersection is a line and the type of the
  // returned object is printed.
  vqMathPlane_c* xy = nullptr;
  vqMathPlane_c* zx = nullptr;
  vqMathLine_c* line = nullptr;
  if (step("CreateXYPlane", utility->CreateXYPlane(&xy)) && own(xy) &&
      step("CreateZXPlane", utility->CreateZXPlane(&zx)) && own(zx) &&
      step("IntersectWithPlane", xy->IntersectWithPlane(zx, &line)) && own(line))
    std::printf("dims: planes meet in type %d\n", int(line->getVqType()));

  vqDoubleArray values;
  // Sixteen values of a 4 by 4 matrix, row after row: the indices 0, 5, 10 and 15 form the
  // diagonal and hold 1, and index 3 is row 0, column 3, holding 5. GetElementAt(0, 3) below
  // should therefore give 5.
  for (int i = 0; i < 16; ++i)
    values.add(i == 3 ? 5.0 : (i % 5 == 0 ? 1.0 : 0.0));
  vqMathTransform_c* transform = nullptr;
  if (step("CreateTransform", utility->CreateTransform(values, &transform)) && own(transform)) {
    double e03 = -1;
    step("GetElementAt", transform->GetElementAt(0, 3, &e03));
    // Starts as a non-null value that is no object, so that a null afterwards comes from the call.
    // The call has to replace it, because own takes what it finds for deletion.
    vqMathTransform_c* none = reinterpret_cast<vqMathTransform_c*>(0x40);
    const int empty = utility->CreateTransform(vqDoubleArray(), &none);
    own(none);
    double untouched = 42;
    // Rows run from 0 to 3, so row 4 lies just outside; 42 still in place afterwards means that
    // nothing was written.
    const int outside = transform->GetElementAt(4, 0, &untouched);
    std::printf("dims: transform element %g; no values %d %s; element 4 0 %d out %g\n", e03, empty,
                none ? "a transform" : "null", outside, untouched);
    mathKeep.push_back(transform);
  }
}

void run(const char* path)
{
  // Every return from here on frees what was made so far through this destructor. The two lists
  // beside it hold borrowed pointers and delete nothing.
  Owned own;
  std::vector<vqObject*> keep;     // document wrappers asked again after closing
  std::vector<vqObject*> mathKeep; // math wrappers asked again after closing
  vqDocument_c* document = nullptr;
  if (!step("OpenDocument", g_application->OpenDocument(fromLatin1(path), vqDocumentOpenOption_e(0), &document)))
    return;
  // Entered first and so deleted last, after all the wrappers obtained from the document.
  own(document);
  vqModel_c* model = nullptr;
  vqSketchManager_c* sketch = nullptr;
  if (step("GetModel", document->GetModel(&model)) && own(model) &&
      step("GetSketchManager", model->GetSketchManager(&sketch)) && own(sketch))
    dimensions(sketch, own, keep);

  vqMathUtility_c* utility = nullptr;
  vqMathPoint_c* foreign = nullptr;
  if (step("GetMathUtility", g_application->GetMathUtility(&utility)) && own(utility))
    utility->CreatePoint(1, 2, 3, &foreign);
  // The styles step needs the foreign point and is left out when it could not be made; the math
  // step below runs all the same.
  if (own(foreign))
    styles(document, own, keep, foreign);
  math(own, mathKeep);

  vqDocumentSaveError_e saved = vqDocumentSaveError_e(-1);
  const int savedStatus = document->Save(&saved);
  std::printf("dims: save %d error %d\n", savedStatus, int(saved));
  vqString name;
  // Fetched before the close, which takes the document by name.
  document->GetPathName(&name);
  if (!step("CloseDocument", g_application->CloseDocument(name, false)))
    return;
  int two = 0, other = 0;
  // Asks each kept wrapper one simple question that suits its class. The objects themselves are
  // still alive, since own deletes them at the end of the run.
  for (vqObject* w : keep) {
    int status = -1;
    vqString text;
    double d = 0;
    vqDimensionScale_e kind = vqDimensionScale_e(0);
    vqDimensionStyle_c* style = nullptr;
    // This relies on a wrapper still knowing its own type after its drawing is gone.
    switch (w->getVqType()) {
    case vqGeneralDimensionType:
      status = static_cast<vqGeneralDimension_c*>(w)->get_Measurement(&d);
      break;
    case vqAlignedDimensionType:
    case vqRotatedDimensionType:
    case vqAngularDimensionType:
    case vqArcLengthDimensionType:
    case vqRadialDimensionType:
    case vqDiameterDimensionType:
    case vqOrdinateDimensionType:
    case vqJoggedDimensionType: {
      vqGeneralDimension_c* g = nullptr;
      status = generalView(w, &g);
      // Deleted here rather than through own; when the call gives nothing the pointer is null and
      // the delete has no effect.
      delete g;
      break;
    }
    case vqDimensionStyleFitOptionsType:
      status = static_cast<vqDimensionStyleFitOptions_c*>(w)->GetDimensionScale(&kind, &d);
      break;
    case vqDimensionStyleUserDataType: {
      vqDimensionStyleFitOptions_c* f = nullptr;
      status = static_cast<vqDimensionStyleUserData_c*>(w)->GetDimensionStyleFitOptions(&f);
      delete f;
      break;
    }
    case vqDimensionStyleType:
      status = static_cast<vqDimensionStyle_c*>(w)->get_Name(&text);
      break;
    case vqDimensionStyleManagerType:
      status = static_cast<vqDimensionStyleManager_c*>(w)->GetActiveDimensionStyle(&style);
      delete style;
      break;
    case vqLineStyleType:
      status = static_cast<vqLineStyle_c*>(w)->get_Description(&text);
      break;
    case vqTextStyleType:
      status = static_cast<vqTextStyle_c*>(w)->get_Angle(&d);
      break;
    // A type without a case keeps the status -1 and so ends up among those that did not answer 2.
    default:
      break;
    }
    if (status == 2) {
      ++two;
    } else {
      // The type is printed along with the status, so the count can be traced to a class of
      // wrapper.
      ++other;
      std::printf("dims: after closing type %d answered %d\n", int(w->getVqType()), status);
    }
  }
  std::printf("dims: after closing %d answered 2, %d did not\n", two, other);
  int answering = 0;
  for (vqObject* w : mathKeep) {
    double d = 0, x = 0, y = 0, z = 0;
    // Only points and transforms are put into this list, which is what makes the second cast valid
    // for everything that is not a point.
    const int status = w->getVqType() == vqMathPointType
                         ? static_cast<vqMathPoint_c*>(w)->GetPosition(&x, &y, &z)
                         : static_cast<vqMathTransform_c*>(w)->GetElementAt(0, 3, &d);
    // Here the expected answer is 1, not 2: math objects do not depend on the drawing that was
    // closed.
    answering += status == 1 ? 1 : 0;
  }
  std::printf("dims: math objects answering %d of %d\n", answering, int(mathKeep.size()));
}

} // namespace

// Runs everything before returning and then flushes, so the output is complete when the host goes
// on. The answer is true even if steps failed.
extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool, vqApplication_c* application)
{
  g_application = application;
  if (const char* path = std::getenv("VQ_DIMSTYLES_DRAWING"))
    run(path);
  std::fflush(stdout);
  return true;
}

// The wrappers of the run were deleted when it ended, which leaves the application as the last
// object to free.
extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  delete g_application;
  g_application = nullptr;
  return true;
}
