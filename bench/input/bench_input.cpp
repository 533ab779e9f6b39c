// The readings every typed answer goes through: the units formatter and
// the keyword matching of a point prompt. Each case checks what it read or
// wrote, once after its loop.
#include "JxBench.h"
#include <CJxCommand.h>
#include <CJxKeywordsResolver.h>
#include <CJxUnitsFormatter.h>
#include <benchmark/benchmark.h>
#include <utility>
#include <cmath>

static void ReadPoint(benchmark::State& state)
{
  CJxUnitsFormatter f;
  const OdGePoint3d base(1, 2, 3);
  const CJxString texts[] = {CJxString(L"12.5,-3.25,7"), CJxString(L"@5<30"), CJxString(L"@1'6\",2")};
  OdGePoint3d p;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.StringToPoint(texts[i++ % 3], 0, &base, p));
    benchmark::DoNotOptimize(std::as_const(p));
  }
  // The absolute point as typed, the polar one 5 away from the base; the
  // feet and inches are refused, as they are in decimal units (a formatter
  // without a drawing has those).
  OdGePoint3d absolute, polar;
  if (f.StringToPoint(texts[0], 0, &base, absolute) != CJxCommand::kNormal || absolute != OdGePoint3d(12.5, -3.25, 7))
    JxBench::Fail(state, "ReadPoint: \"12.5,-3.25,7\" was not read as that point");
  else if (f.StringToPoint(texts[1], 0, &base, polar) != CJxCommand::kNormal
           || std::fabs(polar.distanceTo(base) - 5) > 1e-9)
    JxBench::Fail(state, "ReadPoint: \"@5<30\" was not read 5 away from the base");
  else if (f.StringToPoint(texts[2], 0, &base, p) != CJxCommand::kError)
    JxBench::Fail(state, "ReadPoint: feet and inches were read in decimal units");
}
BENCHMARK(ReadPoint);

static void FormatDistance(benchmark::State& state)
{
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CJxUnitsFormatter::FormatDistance(v, 4, 4, 0));
    v += 0.37;
  }
  // The last text reads back within the precision (a sixteenth).
  const CJxString text = CJxUnitsFormatter::FormatDistance(v, 4, 4, 0);
  double back = -1;
  if (!CJxUnitsFormatter::ParseDistance(text.str(), back, true) || std::fabs(back - v) > 1.0 / 32 + 1e-9)
    JxBench::Fail(state, "FormatDistance: " + text.toQString().toStdString() + " does not read back as "
                             + std::to_string(v));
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
  int matches = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::as_const(matches = r.FindKeyword(CJxString(L"par"), found, candidates)));
  if (matches != 1 || found.toQString().compare(QStringLiteral("_PARallel"), Qt::CaseInsensitive) != 0)
    JxBench::Fail(state, "MatchKeyword: \"par\" found " + std::to_string(matches) + " keywords, "
                             + found.toQString().toStdString());
}
BENCHMARK(MatchKeyword);

JXBENCH_MAIN()
