// getvar and setvar by name through the kit's variable dictionary, against
// the registered variables themselves: the host services' integer, real and
// text variables and a drawing's point variable. A getvar is the look-up by
// name, the entry's getter through the owner's accessor and the result
// buffer; a setvar adds the conversion, the change protocol (two values
// taken in turn, so every set is a real change with its notifications) and,
// with a document open, the undo record. Each case checks its answer: a
// value for every getvar, the last value set by the setvars, the entry of a
// known name and none for an unknown one.
#include "JxBench.h"
#include "JxSysVarTestSupport.h"
#include <benchmark/benchmark.h>
#include <utility>
#include <chrono>
#include <string>

namespace {

struct Bench {
  CJxSysVarEnvironment& env = CJxSysVarEnvironment::instance();
  CJxTestDatabasePtr drawing = env.newDrawing();
  OdStaticRxObject<CJxTestDocument> document;
  Bench()
  {
    document.m_drawing = drawing.get();
    env.hub.documents.m_documents = {&document};
    // Every set is a real change; what listens is not measured here.
    odedEditor()->removeReactor(&env.editorReactor);
  }
  ~Bench() { env.hub.documents.m_documents.clear(); }
};

// Ends with the program, its drawing let go while the kit (the environment
// lives on) is still there.
Bench& bench()
{
  static Bench b;
  return b;
}

void getvar(benchmark::State& state, const OdChar* name)
{
  OdSysVarDictionary* dict = bench().env.dictionary();
  OdDbDatabase* drawing = bench().drawing.get();
  const OdString key(name);
  bool answered = true;
  for (auto _ : state) {
    OdResBufPtr rb = dict->getValue(key, drawing);
    benchmark::DoNotOptimize(rb.get());
    answered = !rb.isNull();
  }
  if (!answered)
    JxBench::Fail(state, "getvar " + OdString(name).toUtf8() + ": no value");
}

// Whether the value read back is the one set (the dictionary may answer
// another integer type than the one given).
bool sameValue(const OdResBuf& got, const OdResBuf& set)
{
  switch (set.restype()) {
  case 5001: return got.getDouble() == set.getDouble();
  case 5005: return got.getString() == set.getString();
  case 5009: return got.getPoint3d() == set.getPoint3d();
  default: return got.getInt64() == set.getInt64();
  }
}

void setvar(benchmark::State& state, const OdChar* name, OdResBufPtr first, OdResBufPtr second, bool withUndo)
{
  OdSysVarDictionary* dict = bench().env.dictionary();
  CJxTestDatabase* drawing = bench().drawing.get();
  bench().env.hub.documents.m_active = withUndo ? &bench().document : nullptr;
  if (withUndo)
    drawing->startUndoRecord();
  const OdString key(name);
  bool flip = false;
  for (auto _ : state) {
    dict->setValue(key, drawing, (flip ? first : second).get());
    flip = !flip;
  }
  const OdResBufPtr last = flip ? second : first;
  const OdResBufPtr now = dict->getValue(key, drawing);
  if (now.isNull() || !sameValue(*now, *last))
    JxBench::Fail(state, "setvar " + OdString(name).toUtf8() + ": the value read back is not the last one set");
  if (withUndo)
    drawing->clearUndo();
  bench().env.hub.documents.m_active = nullptr;
}

void findOnly(benchmark::State& state, const OdChar* name, bool known)
{
  OdSysVarDictionary* dict = bench().env.dictionary();
  const OdString key(name);
  const OdSysVarInfo* found = nullptr;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::as_const(found = dict->find(key)));
  if (!found != !known)
    JxBench::Fail(state, "find " + key.toUtf8() + (known ? ": not found" : ": found though unknown"));
}

// The seconds a call of f takes.
template <class F> double secondsOf(F f)
{
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// getvar by name against its least cost, in the same run: 1,000,000 reads
// of OSMODE each way, in five paired rounds (medians). A getvar hands back
// a new result buffer, so its reference is the host services' own getter
// with its value put into a new result buffer (the goal: at most 3); the
// bare getter alone is printed beside it.
void getvarAgainstDirect(benchmark::State& state)
{
  const int reads = 1000000, rounds = JxBench::Smoke() ? 1 : 5;
  OdSysVarDictionary* dict = bench().env.dictionary();
  OdDbDatabase* drawing = bench().drawing.get();
  CJxHostAppServicesImpl* host = bench().env.host;
  const OdString key(L"OSMODE");
  const short expected = host->getOSMODE();
  long wrong = 0;
  for (auto _ : state) {
    const JxBench::Paired p = JxBench::Interleave(
      rounds,
      [&] {
        return secondsOf([&] {
          for (int i = 0; i < reads; ++i) {
            OdResBufPtr rb = dict->getValue(key, drawing);
            benchmark::DoNotOptimize(rb.get());
            wrong += rb.isNull() || rb->getInt64() != expected;
          }
        });
      },
      [&] {
        return secondsOf([&] {
          for (int i = 0; i < reads; ++i) {
            OdResBufPtr rb = OdResBuf::newRb(5003, host->getOSMODE());
            benchmark::DoNotOptimize(rb.get());
          }
        });
      });
    const double bare = secondsOf([&] {
      for (int i = 0; i < reads; ++i) {
        short v = host->getOSMODE();
        benchmark::DoNotOptimize(std::as_const(v));
        wrong += v != expected;
      }
    });
    if (wrong)
      break;
    JxBench::AtMost("1,000,000 getvar OSMODE", p.figure * 1e3, "the getter's value in a new result buffer",
                    p.reference * 1e3, 3, p.ratio);
    std::printf("  the bare getter alone, once: %.2f ms (getvar %.1f times)\n", bare * 1e3, p.figure / bare);
  }
  if (wrong)
    JxBench::Fail(state, "getvar OSMODE: " + std::to_string(wrong) + " reads did not answer " + std::to_string(expected));
}

// The bytes the open undo step holds, through the drawing's undo filer.
OdUInt64 undoBytes(OdDbDatabase* drawing)
{
  OdDbDwgFiler* filer = drawing->undoFiler();
  return filer ? filer->tell() : 0;
}

// setvar by name against the host services' own setter, in the same run:
// 100,000 sets of APERTURE each way, between two values so that every set
// is a change with its undo record in the active drawing, in five paired
// rounds (medians; the goal: at most 3). The undo bytes a set adds are
// checked too (at most 64).
void setvarAgainstDirect(benchmark::State& state)
{
  const int sets = 100000, rounds = JxBench::Smoke() ? 1 : 5;
  const OdUInt64 undoLimit = 64;
  OdSysVarDictionary* dict = bench().env.dictionary();
  CJxTestDatabase* drawing = bench().drawing.get();
  CJxHostAppServicesImpl* host = bench().env.host;
  bench().env.hub.documents.m_active = &bench().document;
  const OdString key(L"APERTURE");
  const OdResBufPtr values[2] = {OdResBuf::newRb(5003, OdInt16(12)), OdResBuf::newRb(5003, OdInt16(14))};
  OdUInt64 bytes = 0, recorded = 0;
  short last = 0;   // after the setvars
  for (auto _ : state) {
    const JxBench::Paired p = JxBench::Interleave(
      rounds,
      [&] {
        drawing->clearUndo();
        drawing->startUndoRecord();
        const OdUInt64 u0 = undoBytes(drawing);
        const double t = secondsOf([&] {
          for (int i = 0; i < sets; ++i)
            dict->setValue(key, drawing, values[i & 1].get());
        });
        bytes += undoBytes(drawing) - u0;
        recorded += sets;
        last = host->getAPERTURE();
        return t;
      },
      [&] {
        return secondsOf([&] {
          for (int i = 0; i < sets; ++i)
            host->setAPERTURE(OdInt16((i & 1) ? 14 : 12));
        });
      });
    JxBench::AtMost("100,000 setvar APERTURE with undo", p.figure * 1e3, "the host services' setter",
                    p.reference * 1e3, 3, p.ratio);
  }
  const double perSet = recorded ? double(bytes) / double(recorded) : 0.0;
  state.counters["undo_bytes_per_set"] = perSet;
  drawing->clearUndo();
  bench().env.hub.documents.m_active = nullptr;
  if (last != 14)
    JxBench::Fail(state, "setvar APERTURE: read back " + std::to_string(last) + ", not the last value set");
  else if (bytes == 0)
    JxBench::Fail(state, "setvar APERTURE: no undo data was recorded");
  else if (perSet > double(undoLimit))
    JxBench::Fail(state, "setvar APERTURE: " + std::to_string(perSet) + " undo bytes a set, more than " +
                           std::to_string(undoLimit));
}

} // namespace

BENCHMARK(getvarAgainstDirect)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(setvarAgainstDirect)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(getvar, int_SAVETIME, L"SAVETIME");
BENCHMARK_CAPTURE(getvar, int_savetime_lower_case, L"savetime");
BENCHMARK_CAPTURE(getvar, real_ZOUTSCALE, L"ZOUTSCALE");
BENCHMARK_CAPTURE(getvar, point_LASTPOINT, L"LASTPOINT");
BENCHMARK_CAPTURE(getvar, string_AUTONEWNAME, L"AUTONEWNAME");
BENCHMARK_CAPTURE(getvar, kithost_short_PICKBOX, L"PICKBOX");
BENCHMARK_CAPTURE(setvar, int_SAVETIME, L"SAVETIME", OdResBuf::newRb(5010, 20), OdResBuf::newRb(5010, 30), false);
BENCHMARK_CAPTURE(setvar, real_ZOUTSCALE, L"ZOUTSCALE", OdResBuf::newRb(5001, 2.5), OdResBuf::newRb(5001, 3.0),
                  false);
BENCHMARK_CAPTURE(setvar, point_LASTPOINT, L"LASTPOINT", OdResBuf::newRb(5009, OdGePoint3d(4, 5, 6)),
                  OdResBuf::newRb(5009, OdGePoint3d(1, 2, 3)), false);
BENCHMARK_CAPTURE(setvar, string_AUTONEWNAME, L"AUTONEWNAME", OdResBuf::newRb(5005, OdString(L"A_")),
                  OdResBuf::newRb(5005, OdString(L"B_")), false);
BENCHMARK_CAPTURE(setvar, int_SAVETIME_with_undo, L"SAVETIME", OdResBuf::newRb(5010, 20),
                  OdResBuf::newRb(5010, 30), true);
BENCHMARK_CAPTURE(findOnly, RecomputeDimBlocksRequired, L"RecomputeDimBlocksRequired", true);
BENCHMARK_CAPTURE(findOnly, unknown_name, L"NOSUCHVARIABLE", false);

JXBENCH_MAIN()
