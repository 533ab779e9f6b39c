// The readings every typed answer goes through: the units formatter and
// the keyword matching of a point prompt.
#include <CJxKeywordsResolver.h>
#include <CJxUnitsFormatter.h>
#include <benchmark/benchmark.h>

static void ReadPoint(benchmark::State& state)
{
  CJxUnitsFormatter f;
  const OdGePoint3d base(1, 2, 3);
  const CJxString texts[] = {CJxString(L"12.5,-3.25,7"), CJxString(L"@5<30"), CJxString(L"@1'6\",2")};
  OdGePoint3d p;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.StringToPoint(texts[i++ % 3], 0, &base, p));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(ReadPoint);

static void FormatDistance(benchmark::State& state)
{
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CJxUnitsFormatter::FormatDistance(v, 4, 4, 0));
    v += 0.37;
  }
}
BENCHMARK(FormatDistance);

static void MatchKeyword(benchmark::State& state)
{
  CJxKeywordsResolver r;
  CJxKeywordArray a;
  for (const wchar_t* k : {L"ENDpoint", L"MIDpoint", L"INTersection", L"EXTension", L"APPint", L"CENter", L"NODe",
                           L"QUAdrant", L"INSert", L"PERpend", L"TANgent", L"NEArest", L"PARallel", L"NONe"})
    a.push_back(CJxString(L"_") + CJxString(k), CJxString(k));
  r.SetKeywords(a);
  CJxString found;
  OdArray<int> candidates;
  for (auto _ : state)
    benchmark::DoNotOptimize(r.FindKeyword(CJxString(L"par"), found, candidates));
}
BENCHMARK(MatchKeyword);

BENCHMARK_MAIN();
