// An entget, change, entmod loop over 10,000 lines, once written in C++
// against the host interface and once as a LISP loop in the engine, both
// against the same in-memory host: the difference is what the evaluator
// and its conversions cost on top of the host's own work. Each checks that
// every line ended on the layer it set; a case that fails (an entmod
// refused, the engine missing, the LISP loop ending in an error or a
// cancel) is reported and the program exits with 1. --loop=EXPRESSION
// times another LISP expression in place of the loop.
#include "JxBench.h"
#include <CJxAPI.h>
#include <CJxLISP.h>
#include <CJxLISPRadozu.h>
#include <OdKit.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {
// Names run from 1 to this number and a line sits at index name - 1, so 0 is free to mean "before
// the first".
const int kEntities = 10000;

const wchar_t* const kLoop = L"(progn (setq e (entnext))"
                             L" (while e (setq d (entget e)) (entmod (subst (cons 8 \"B\") (assoc 8 d) d))"
                             L" (setq e (entnext e))) (princ))";
// main may replace this before the benchmarks run; AsALispLoop compares it with kLoop to know
// whether its layer check applies.
std::wstring g_loop = kLoop;

// One group of a line. Which member carries the value follows from BenchHost::type(code); the
// others stay empty or zero.
struct Group {
  short code;
  std::wstring text;
  double p[3];
  int i;
  std::int64_t name;
};

// A host that keeps lines as lists of groups and hands them out as chains.
class BenchHost : public CJxAPI {
public:
  BenchHost()
  {
    for (int k = 0; k < kEntities; ++k) {
      entities.push_back({{0, L"LINE", {}, 0, 0}, {5, std::to_wstring(k + 0x100), {}, 0, 0},
                          {330, L"", {}, 0, 0x1F}, {100, L"AcDbEntity", {}, 0, 0}, {8, L"0", {}, 0, 0},
                          {62, L"", {}, 256, 0}, {370, L"", {}, -1, 0}, {100, L"AcDbLine", {}, 0, 0},
                          {10, L"", {double(k), 0, 0}, 0, 0}, {11, L"", {double(k), 1, 0}, 0, 0},
                          {210, L"", {0, 0, 1}, 0, 0}});
    }
  }
  std::vector<std::vector<Group>> entities;

  // Whether every line has one layer group, holding the name.
  bool allOn(const wchar_t* layer) const
  {
    for (const std::vector<Group>& e : entities) {
      int on = 0;
      // A matching layer group adds 1 and any other layer group adds 2, so the sum is 1 only for a
      // single, matching one: two matches give 2, a single wrong one 2, none 0.
      for (const Group& g : e)
        on += g.code == 8 ? (g.text == layer ? 1 : 2) : 0;
      if (on != 1)
        return false;
    }
    return true;
  }

  // Sorts a group code by the resval member it uses: 5005 rstring, 5009 rpoint, 5003 rint, 5006
  // rlname. A code outside the ranges comes back unchanged, so a buffer whose restype is 5005
  // itself also counts as a string when released.
  static int type(int c)
  {
    if (c == -1 || (c >= 330 && c <= 369))
      return 5006;
    if ((c >= 0 && c <= 9) || (c >= 100 && c <= 109))
      return 5005;
    if ((c >= 10 && c <= 19) || (c >= 210 && c <= 239))
      return 5009;
    if ((c >= 60 && c <= 79) || (c >= 370 && c <= 389))
      return 5003;
    return c;
  }
  int krt_norm_dxfcode(int c) override { return type(c); }
  krt_resbufW* krt_newrbW(int code) override
  {
    // Zeroed memory matters: a null rbnext ends the chain, and a string buffer released before its
    // text is set frees a null pointer, which does nothing.
    krt_resbufW* r = static_cast<krt_resbufW*>(std::calloc(1, sizeof(krt_resbufW)));
    r->restype = short(code);
    return r;
  }
  // Releases the whole chain with the strings in it, so each rstring must come from krt_strmallocW
  // or be null. The next pointer is read before its buffer is freed.
  int krt_relrbW(krt_resbufW* c) override
  {
    while (c) {
      krt_resbufW* n = c->rbnext;
      if (type(c->restype) == 5005)
        std::free(c->resval.rstring);
      std::free(c);
      c = n;
    }
    return 5100;
  }
  wchar_t* krt_strmallocW(int n) override
  {
    // Room for n characters and the terminator, all zero, so a caller that fills just the
    // characters still has a terminated string.
    return static_cast<wchar_t*>(std::calloc(std::size_t(n) + 1, sizeof(wchar_t)));
  }
  void krt_strfreeW(wchar_t* s) override { std::free(s); }
  int krti_notify(int, const wchar_t*) override { return 5100; }
  int krti_notify_short(int, int) override { return 5100; }
  int krt_promptW(const wchar_t*) override { return 5100; }
  // {0, 0} leads to the first line. The two arguments may be the same array, since name is read
  // before out is written. After 10000, out becomes 10001 and the answer is -5001, which ends a
  // walk.
  int krt_entnext(const krt_name name, krt_name out) override
  {
    out[0] = name[0] + 1;
    out[1] = 0;
    return out[0] <= kEntities ? 5100 : -5001;
  }
  // Builds a fresh chain on each call, headed by a -1 group with the name that krt_entmodW needs
  // to find the line again. The caller owns it and gives it back through krt_relrbW.
  krt_resbufW* krt_entgetW(const krt_name name, bool) override
  {
    if (name[0] < 1 || name[0] > kEntities)
      return nullptr;
    krt_resbufW* head = krt_newrbW(-1);
    head->resval.rlname[0] = name[0];
    krt_resbufW* last = head;
    for (const Group& g : entities[std::size_t(name[0] - 1)]) {
      krt_resbufW* r = krt_newrbW(g.code);
      switch (type(g.code)) {
      case 5005:
        r->resval.rstring = krt_strmallocW(int(g.text.size()));
        std::wmemcpy(r->resval.rstring, g.text.c_str(), g.text.size() + 1);
        break;
      case 5009: std::memcpy(r->resval.rpoint, g.p, sizeof g.p); break;
      case 5003: r->resval.rint = short(g.i); break;
      case 5006: r->resval.rlname[0] = g.name; break;
      }
      last->rbnext = r;
      last = r;
    }
    return head;
  }
  // Replaces the line's groups as a whole instead of merging: a group left out of the list is gone
  // afterwards. The values are copied, so the list stays the caller's to release.
  int krt_entmodW(const krt_resbufW* list) override
  {
    if (!list || list->restype != -1 || list->resval.rlname[0] < 1 || list->resval.rlname[0] > kEntities)
      return -5001;
    std::vector<Group> groups;
    for (const krt_resbufW* p = list->rbnext; p; p = p->rbnext) {
      Group g{p->restype, L"", {0, 0, 0}, 0, 0};
      switch (type(p->restype)) {
      case 5005: g.text = p->resval.rstring; break;
      case 5009: std::memcpy(g.p, p->resval.rpoint, sizeof g.p); break;
      case 5003: g.i = p->resval.rint; break;
      case 5006: g.name = p->resval.rlname[0]; break;
      }
      groups.push_back(std::move(g));
    }
    entities[std::size_t(list->resval.rlname[0] - 1)] = std::move(groups);
    return 5100;
  }
};

// Leads the engine to the benchmark's host through GetJxAPI; the remaining calls give fixed
// answers. The host is not owned and must outlive the glue.
class BenchGlue : public CJxLISPRadozu {
public:
  explicit BenchGlue(CJxAPI* api) : m_api(api) {}
  int JCCO_SetCommandState(const wchar_t*, short) override { return 1; }
  int JCCO_RegisterCmd(const wchar_t*, short) override { return 0; }
  int JCCO_UnregisterCmd(const wchar_t*) override { return 0; }
  int JCCO_SetExtCmdHelp(const wchar_t*, const wchar_t*, const wchar_t*) override { return -1; }
  void* LoadLib(const wchar_t*) const override { return nullptr; }
  short GetJCERRNO() const override { return 0; }
  void SetJCERRNO(short) override {}
  CJxLISP* GetJxLisp() override { return nullptr; }
  CJxAPI* GetJxAPI() override { return m_api; }

private:
  CJxAPI* m_api;
};

void ThroughTheHostInC(benchmark::State& state)
{
  // The host is kept across iterations: from the second on the lines are already on B, yet each is
  // still read, changed and written in full.
  BenchHost host;
  for (auto _ : state) {
    krt_name e = {0, 0};
    while (host.krt_entnext(e, e) == 5100) {
      krt_resbufW* list = host.krt_entgetW(e, false);
      for (krt_resbufW* p = list; p; p = p->rbnext) {
        if (p->restype == 8) {
          // The chain owns its strings, so the old one is freed before the pointer is overwritten;
          // krt_relrbW later frees the new one.
          host.krt_strfreeW(p->resval.rstring);
          p->resval.rstring = host.krt_strmallocW(1);
          p->resval.rstring[0] = L'B';
        }
      }
      // The answer is kept so that the list is released on a refusal too.
      const int rc = host.krt_entmodW(list);
      host.krt_relrbW(list);
      if (rc != 5100) {
        JxBench::Fail(state, "ThroughTheHostInC: an entmod was refused");
        return;
      }
    }
  }
  // Counts lines, not passes: 3 iterations make 30,000 items.
  state.SetItemsProcessed(state.iterations() * kEntities);
  if (!host.allOn(L"B"))
    JxBench::Fail(state, "ThroughTheHostInC: a line is not on layer B");
}
BENCHMARK(ThroughTheHostInC)->Unit(benchmark::kMillisecond);

void AsALispLoop(benchmark::State& state)
{
  OdStaticRxObject<OdRxSystemServices> services;
  odInitialize(&services);
  // RTLD_NOW resolves the library's functions here, so an unresolved one shows as a failed open
  // and not in the middle of the timed loop.
  void* library = ::dlopen(TS_BIN_DIR "/zodEDEROR.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    JxBench::Fail(state, "AsALispLoop: the engine library does not open");
    return;
  }
  auto create = reinterpret_cast<JxCreateJxLISPFunc>(::dlsym(library, "CreateJxLISP"));
  auto release = reinterpret_cast<JxDeleteJxLISPFunc>(::dlsym(library, "DeleteJxLISP"));
  {
    // Host and glue are declared ahead of the engine and live to the end of this block, past its
    // release.
    BenchHost host;
    BenchGlue glue(&host);
    CJxLISP* lisp = create();
    lisp->Attach(&glue);
    const CJxString loop(g_loop.c_str());
    for (auto _ : state) {
      // Each pass starts with a new buffer of type 5000 and counts as good only if the type is
      // still 5000 after the evaluation.
      OdResBufPtr result = OdResBuf::newRb(5000);
      lisp->Evaluate(loop, result, false);
      if (result->restype() != 5000) {
        JxBench::Fail(state, "AsALispLoop: the loop failed");
        // Leaves only the loop, so the engine is still shut down and the library closed below.
        break;
      }
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    // Another expression given with --loop need not touch layers, so the result is checked for the
    // built-in loop alone.
    if (!state.error_occurred() && g_loop == kLoop && !host.allOn(L"B"))
      JxBench::Fail(state, "AsALispLoop: a line is not on layer B");
    // The engine's code lives in the library, so it is shut down and released before dlclose.
    lisp->Uninitialize();
    release(lisp);
  }
  ::dlclose(library);
  odUninitialize();
}
BENCHMARK(AsALispLoop)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  // --loop=EXPRESSION is the program's own; the rest is the library's.
  int kept = 1;
  // Closes the gaps as it goes: of "prog --loop=(princ) --x", "prog --x" stays and kept ends at 2.
  // Each byte of the expression becomes one wide character without decoding, which suits plain
  // ASCII.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.compare(0, 7, "--loop=") == 0)
      g_loop.assign(arg.begin() + 7, arg.end());
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  if (!JxBench::Initialize(&argc, argv))
    return 1;
  return JxBench::Run();
}
