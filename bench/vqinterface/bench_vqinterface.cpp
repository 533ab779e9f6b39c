// The cost of the interface layer, measured in one run:
//   - a forwarded call with a number result and one with an object result,
//     against the same call made on the implementation object directly plus
//     one auRecordAPICall (what forwarding adds beyond the journal);
//     goal: at most 1.2 times;
//   - a mixed list of 100,000 objects of two classes handed back through the
//     interface object, on the first call (every interface object made) and
//     on a repeat (every one found again), against the implementation
//     object's own fill of the list.
// The ratios are printed after the table; the goal is judged on paired
// rounds once the cases ran (see pairedRatio). Each case checks what its calls answered: the
// element, the inverse (through the interface, its interface object), the
// whole list.
#include "JxBench.h"
#include <vqinterface.h>

#include <vqHighlightSet.h>
#include <vqMathTransform.h>
#include <vqShapeManager.h>

#include <benchmark/benchmark.h>
#include <utility>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const int kListSize = 100000;

// Small implementation objects: what the API module's would do, minus the
// drawing kit behind them.
class BenchTransform final : public vqMathTransform
{
public:
  BenchTransform() { setVqType(vqMathTransformType); }
  int IsSame(vqMathTransform* other) override { return other == this; }
  int GetElementAt(long row, long column, double* value) override
  {
    *value = m[row & 3][column & 3];
    return 1;
  }
  int SetElementAt(long row, long column, double value) override
  {
    m[row & 3][column & 3] = value;
    return 1;
  }
  int Inverse(vqMathTransform** result) override
  {
    *result = inverse;
    return 1;
  }
  int Multiply(vqMathTransform*, vqMathTransform** result) override
  {
    *result = inverse;
    return 1;
  }

  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  vqMathTransform* inverse = nullptr;
};

class BenchShapeManager final : public vqShapeManager
{
public:
  BenchShapeManager() { setVqType(vqShapeManagerType); }
  int IsSame(vqShapeManager* other) override { return other == this; }
  int Load(QString const&) override { return 1; }
  int GetAvailableShapes(QList<QString*>*) override { return 1; }
};

class BenchHighlightSet final : public vqHighlightSet
{
public:
  BenchHighlightSet() { setVqType(vqHighlightSetType); }
  int IsSame(vqHighlightSet* other) override { return other == this; }
  int get_Highlight(bool* on) override
  {
    *on = true;
    return 1;
  }
  int put_Highlight(bool) override { return 1; }
  int AddEntities(QList<vqObject*>) override { return 1; }
  int RemoveEntities(QList<vqObject*>) override { return 1; }
  int HasEntity(vqObject*, bool* has) override
  {
    *has = false;
    return 1;
  }
  int GetEntities(QList<long>* types, QList<vqObject*>* objects) override
  {
    types->reserve(entities.size());
    objects->reserve(entities.size());
    for (vqObject* e : entities) {
      types->append(e->getVqType());
      objects->append(e);
    }
    return 1;
  }

  std::vector<vqObject*> entities;
};

// Made out of the compiler's sight, so that direct calls stay virtual calls.
__attribute__((noinline)) vqMathTransform* makeTransform(vqObject* owner)
{
  auto* t = new BenchTransform;
  auto* inverse = new BenchTransform;
  t->setVqParent(owner);
  inverse->setVqParent(owner);
  t->inverse = inverse;
  return t;
}

struct Scene
{
  vqObject root;
  vqMathTransform* implementation = makeTransform(&root);
  vqMathTransform* face = static_cast<vqMathTransform*>(vqGetVqObjectI(vqMathTransformType, implementation));
};

Scene& scene()
{
  static Scene s;
  return s;
}

// The element (1, 2) of the identity, as the calls left it.
void checkElement(benchmark::State& state, const char* what, int answered, double v)
{
  if (answered != 1 || v != 0)
    JxBench::Fail(state, std::string(what) + ": GetElementAt answered " + std::to_string(answered) + ", "
                             + std::to_string(v));
}

// The inverse the calls handed back: the implementation's own, or through
// the interface the interface object over it.
void checkInverse(benchmark::State& state, const char* what, int answered, vqMathTransform* r, bool forwarded)
{
  vqMathTransform* own = static_cast<BenchTransform*>(scene().implementation)->inverse;
  const bool right = forwarded ? r && r != own && r->getVqParent() == own : r == own;
  if (answered != 1 || !right)
    JxBench::Fail(state, std::string(what) + ": Inverse did not hand back the inverse");
}

void DirectNumberPlusJournal(benchmark::State& state)
{
  vqMathTransform* t = scene().implementation;
  double v = -1;
  int answered = 0;
  for (auto _ : state) {
    auRecordAPICall("vqMathTransform_i::GetElementAt");
    benchmark::DoNotOptimize(std::as_const(answered = t->GetElementAt(1, 2, &v)));
  }
  benchmark::DoNotOptimize(std::as_const(v));
  checkElement(state, "DirectNumberPlusJournal", answered, v);
}

void ForwardedNumber(benchmark::State& state)
{
  vqMathTransform* t = scene().face;
  double v = -1;
  int answered = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::as_const(answered = t->GetElementAt(1, 2, &v)));
  benchmark::DoNotOptimize(std::as_const(v));
  checkElement(state, "ForwardedNumber", answered, v);
}

void DirectObjectPlusJournal(benchmark::State& state)
{
  vqMathTransform* t = scene().implementation;
  vqMathTransform* r = nullptr;
  int answered = 0;
  for (auto _ : state) {
    auRecordAPICall("vqMathTransform_i::Inverse");
    benchmark::DoNotOptimize(std::as_const(answered = t->Inverse(&r)));
    benchmark::DoNotOptimize(std::as_const(r));
  }
  checkInverse(state, "DirectObjectPlusJournal", answered, r, false);
}

void ForwardedObject(benchmark::State& state)
{
  vqMathTransform* t = scene().face;
  vqMathTransform* r = nullptr;
  int answered = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::as_const(answered = t->Inverse(&r)));
    benchmark::DoNotOptimize(std::as_const(r));
  }
  checkInverse(state, "ForwardedObject", answered, r, true);
}

// A highlight set over 100,000 transforms and shape managers, alternating.
struct ListScene
{
  vqObject root;
  BenchHighlightSet* set = new BenchHighlightSet;
  vqHighlightSet* face = nullptr;

  ListScene()
  {
    set->setVqParent(&root);
    face = static_cast<vqHighlightSet*>(vqGetVqObjectI(vqHighlightSetType, set));
    set->entities.reserve(kListSize);
    for (int i = 0; i < kListSize; ++i) {
      vqObject* e = (i & 1) ? static_cast<vqObject*>(new BenchShapeManager) : new BenchTransform;
      e->setVqParent(&root);
      set->entities.push_back(e);
    }
  }
};

// A list handed back whole: every object, with its type, in the order of
// the set; through the interface, each one's interface object.
bool wholeList(const ListScene& s, const QList<long>& types, const QList<vqObject*>& objects, bool forwarded)
{
  if (types.size() != kListSize || objects.size() != kListSize)
    return false;
  for (int i = 0; i < kListSize; i += 997) {
    vqObject* own = s.set->entities[size_t(i)];
    if (types[i] != own->getVqType() || (forwarded ? objects[i]->getVqParent() != own : objects[i] != own))
      return false;
  }
  return true;
}

void ImplementationFill(benchmark::State& state)
{
  ListScene s;
  bool whole = true;
  for (auto _ : state) {
    QList<long> types;
    QList<vqObject*> objects;
    benchmark::DoNotOptimize(s.set->GetEntities(&types, &objects));
    benchmark::DoNotOptimize(objects.size());
    state.PauseTiming();
    whole = wholeList(s, types, objects, false);
    state.ResumeTiming();
    if (!whole)
      break;
  }
  state.SetItemsProcessed(state.iterations() * kListSize);
  if (!whole)
    JxBench::Fail(state, "ImplementationFill: the list is not the set's");
}

void ForwardedListFirstCall(benchmark::State& state)
{
  bool whole = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto* s = new ListScene;
    state.ResumeTiming();
    QList<long> types;
    QList<vqObject*> objects;
    benchmark::DoNotOptimize(s->face->GetEntities(&types, &objects));
    benchmark::DoNotOptimize(objects.size());
    state.PauseTiming();
    whole = wholeList(*s, types, objects, true);
    delete s;
    state.ResumeTiming();
    if (!whole)
      break;
  }
  state.SetItemsProcessed(state.iterations() * kListSize);
  if (!whole)
    JxBench::Fail(state, "ForwardedListFirstCall: the list is not the set's, through the interface");
}

void ForwardedListRepeat(benchmark::State& state)
{
  ListScene s;
  {
    QList<long> types;
    QList<vqObject*> objects;
    s.face->GetEntities(&types, &objects);
  }
  bool whole = true;
  for (auto _ : state) {
    QList<long> types;
    QList<vqObject*> objects;
    benchmark::DoNotOptimize(s.face->GetEntities(&types, &objects));
    benchmark::DoNotOptimize(objects.size());
    state.PauseTiming();
    whole = wholeList(s, types, objects, true);
    state.ResumeTiming();
    if (!whole)
      break;
  }
  state.SetItemsProcessed(state.iterations() * kListSize);
  if (!whole)
    JxBench::Fail(state, "ForwardedListRepeat: the list is not the set's, through the interface");
}

// Keeps every run's time per iteration to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(std::vector<Run> const& runs) override
  {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override
  {
    ConsoleReporter::Finalize();
    // Two benchmarks run apart: only indicative on a busy machine; the
    // paired figures below decide the goal.
    ratio("forwarded number call / direct call + journal (apart)", "ForwardedNumber", "DirectNumberPlusJournal", 0);
    ratio("forwarded object call / direct call + journal (apart)", "ForwardedObject", "DirectObjectPlusJournal", 0);
    ratio("mixed list of 100,000, first call / implementation's fill", "ForwardedListFirstCall",
          "ImplementationFill", 0);
    ratio("mixed list of 100,000, repeat / implementation's fill", "ForwardedListRepeat", "ImplementationFill", 0);
  }

private:
  void ratio(const char* what, const char* a, const char* b, double goal)
  {
    auto x = find(a), y = find(b);
    if (x <= 0 || y <= 0)
      return;
    const double r = x / y;
    if (goal > 0)
      std::printf("%-60s %6.2f  (goal: at most %.2f) %s\n", what, r, goal, r <= goal ? "met" : "NOT MET");
    else
      std::printf("%-60s %6.2f\n", what, r);
  }
  double find(std::string const& name) const
  {
    for (auto& p : perIteration)
      if (p.first.rfind(name, 0) == 0)
        return p.second;
    return -1;
  }
  std::map<std::string, double> perIteration;
};

// The same comparisons measured in pairs: many short rounds, each timing the
// direct and the forwarded loop back to back (in alternating order), and the
// median of the rounds' ratios. On a busy machine this is steadier than two
// benchmarks run apart.
template <class Direct, class Forwarded>
JxBench::Paired pairedRatio(Direct direct, Forwarded forwarded)
{
  using clock = std::chrono::steady_clock;
  const int kRounds = JxBench::Smoke() ? 11 : 501, kCalls = 5000;
  std::vector<double> ratios;
  std::vector<double> directNs, forwardedNs;
  for (int round = 0; round < kRounds; ++round) {
    double d = 0, f = 0;
    for (int half = 0; half < 2; ++half) {
      const bool directNow = (half == 0) == (round % 2 == 0);
      auto t0 = clock::now();
      if (directNow)
        for (int i = 0; i < kCalls; ++i)
          direct();
      else
        for (int i = 0; i < kCalls; ++i)
          forwarded();
      const double t = std::chrono::duration<double>(clock::now() - t0).count();
      (directNow ? d : f) = t;
    }
    ratios.push_back(f / d);
    directNs.push_back(d / kCalls * 1e9);
    forwardedNs.push_back(f / kCalls * 1e9);
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  return JxBench::Paired{median(forwardedNs), median(directNs), median(ratios)};
}

void judgePairedRatios()
{
  double v = 0;
  vqMathTransform* r = nullptr;
  vqMathTransform* implementation = scene().implementation;
  vqMathTransform* face = scene().face;
  const JxBench::Paired number = pairedRatio(
    [&] {
      auRecordAPICall("vqMathTransform_i::GetElementAt");
      benchmark::DoNotOptimize(implementation->GetElementAt(1, 2, &v));
    },
    [&] { benchmark::DoNotOptimize(face->GetElementAt(1, 2, &v)); });
  const JxBench::Paired object = pairedRatio(
    [&] {
      auRecordAPICall("vqMathTransform_i::Inverse");
      benchmark::DoNotOptimize(implementation->Inverse(&r));
      benchmark::DoNotOptimize(std::as_const(r));
    },
    [&] {
      benchmark::DoNotOptimize(face->Inverse(&r));
      benchmark::DoNotOptimize(std::as_const(r));
    });
  for (auto [what, p] : {std::make_pair("number", number), std::make_pair("object", object)}) {
    JxBench::Goal g;
    g.what = std::string("a forwarded ") + what + " call, paired rounds";
    g.figure = p.figure;
    g.reference = "the direct call with its journal";
    g.referenceFigure = p.reference;
    g.ratio = p.ratio;
    g.bound = 1.2;
    g.unit = "ns";
    JxBench::Judge(g);
  }
}

const JxBench::AfterCases goals(judgePairedRatios);

} // namespace

BENCHMARK(DirectNumberPlusJournal);
BENCHMARK(ForwardedNumber);
BENCHMARK(DirectObjectPlusJournal);
BENCHMARK(ForwardedObject);
BENCHMARK(ImplementationFill)->Unit(benchmark::kMillisecond);
BENCHMARK(ForwardedListFirstCall)->Unit(benchmark::kMillisecond);
BENCHMARK(ForwardedListRepeat)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
  if (!JxBench::Initialize(&argc, argv))
    return 1;
  RatioReporter reporter;
  return JxBench::Run(&reporter);
}
