// getvar and setvar by name through the kit's variable dictionary, with an
// entry under every registered name of the table, for a short, a real, a
// point and a text variable. The entries' own functions only hold a value,
// so what is measured is the dictionary's share: the look-up by a name in
// any letter case, the call and the result buffer.
#include "CJxSysVarTable.h"
#include <OdKit.h>
#include <OdSysVarDictionary.h>
#include <benchmark/benchmark.h>

namespace {

short g_short = 3;
double g_real = 0.55;
OdGePoint3d g_point(1, 2, 3);
OdString g_text = L"simplex.shx";

OdResBufPtr getShort(const OdDbDatabase*) { OdResBufPtr rb = OdResBuf::newRb(5003); rb->setInt16(g_short); return rb; }
void setShort(OdDbDatabase*, const OdResBuf* v) { g_short = v->getInt16(); }
OdResBufPtr getReal(const OdDbDatabase*) { return OdResBuf::newRb(5001, g_real); }
void setReal(OdDbDatabase*, const OdResBuf* v) { g_real = v->getDouble(); }
OdResBufPtr getPoint(const OdDbDatabase*) { return OdResBuf::newRb(5009, g_point); }
void setPoint(OdDbDatabase*, const OdResBuf* v) { g_point = v->getPoint3d(); }
OdResBufPtr getText(const OdDbDatabase*) { return OdResBuf::newRb(5005, g_text); }
void setText(OdDbDatabase*, const OdResBuf* v) { g_text = v->getString(); }

OdSysVarDictionary* dictionary()
{
  static OdSysVarDictionary* dict = [] {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
    OdSysVarDictionary* d = odSysVarDictionary();
    for (const CJxSysVarDescriptor* r = CJxSysVarTable::begin(); r != CJxSysVarTable::end(); ++r)
      if (r->isRegistered())
        d->add(r->key, 5003, &getShort, r->readOnly ? nullptr : &setShort);
    d->add(L"PICKBOX", 5003, &getShort, &setShort);
    d->add(L"LWDISPSCALE", 5001, &getReal, &setReal);
    d->add(L"LASTPOINT", 5009, &getPoint, &setPoint);
    d->add(L"FONTALT", 5005, &getText, &setText);
    return d;
  }();
  return dict;
}

void getvar(benchmark::State& state, const OdChar* name)
{
  OdSysVarDictionary* dict = dictionary();
  const OdString key(name);
  for (auto _ : state) {
    OdResBufPtr rb = dict->getValue(key, nullptr);
    benchmark::DoNotOptimize(rb.get());
  }
}

void setvar(benchmark::State& state, const OdChar* name, OdResBufPtr value)
{
  OdSysVarDictionary* dict = dictionary();
  const OdString key(name);
  for (auto _ : state)
    dict->setValue(key, nullptr, value.get());
}

void findOnly(benchmark::State& state, const OdChar* name)
{
  OdSysVarDictionary* dict = dictionary();
  const OdString key(name);
  for (auto _ : state)
    benchmark::DoNotOptimize(dict->find(key));
}

} // namespace

BENCHMARK_CAPTURE(getvar, short_PICKBOX, L"PICKBOX");
BENCHMARK_CAPTURE(getvar, short_pickbox_lower_case, L"pickbox");
BENCHMARK_CAPTURE(getvar, real_LWDISPSCALE, L"LWDISPSCALE");
BENCHMARK_CAPTURE(getvar, point_LASTPOINT, L"LASTPOINT");
BENCHMARK_CAPTURE(getvar, string_FONTALT, L"FONTALT");
BENCHMARK_CAPTURE(setvar, short_PICKBOX, L"PICKBOX", OdResBuf::newRb(5003, 5));
BENCHMARK_CAPTURE(setvar, real_LWDISPSCALE, L"LWDISPSCALE", OdResBuf::newRb(5001, 0.7));
BENCHMARK_CAPTURE(setvar, point_LASTPOINT, L"LASTPOINT", OdResBuf::newRb(5009, OdGePoint3d(4, 5, 6)));
BENCHMARK_CAPTURE(setvar, string_FONTALT, L"FONTALT", OdResBuf::newRb(5005, OdString(L"txt.shx")));
BENCHMARK_CAPTURE(findOnly, RecomputeDimBlocksRequired, L"RecomputeDimBlocksRequired");
BENCHMARK_CAPTURE(findOnly, unknown_name, L"NOSUCHVARIABLE");

BENCHMARK_MAIN();
