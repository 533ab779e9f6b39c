// The cost of the client layer, measured in one run: a pass over a drawing's
// 10,000 layers through the client wrappers (GetLayers, then get_Name and
// get_Color of each, every wrapper deleted) against the same pass made on
// the implementation objects directly (GetLayers, get_Name, get_Color).
// Goal: at most 3 times, against the recording implementation objects of the
// interface library's tests (what stands for the API module until it is
// built). The same pass against bare implementation objects, which do
// nothing but hand out what they hold, is printed beside it: it shows the
// client layer's own cost per layer.
//
// Each figure is the median ratio of paired rounds: one round times both
// passes back to back, in alternating order, by the thread's processor time
// (steadier than the clock on a machine that runs other work). With
// VQ_BENCH_ROUNDS set, every round's two times are printed. Every pass's
// checksum (each name's length and a colour for each layer) is checked.
//
//   bench_vqclient [--smoke]      (--smoke: three rounds)
#include "JxBenchCheck.h"
#include <vqInterfaceClient.h>
#include <vqinterface.h>

#include <vqColor.h>
#include <vqLayer.h>
#include <vqLayerManager.h>

#include "vqTestImplementations.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

const int kLayers = 10000;

// ----------------------------------------------------- bare implementations

class BareColor final : public vqColor
{
public:
  BareColor() { setVqType(vqColorType); }
  int IsSame(vqColor* other) override { return other == this; }
  int IsNamedColor(bool*) override { return 1; }
  int IsColorByIndex(bool*) override { return 1; }
  int GetNamedColor(vqNamedColor_e*) override { return 1; }
  int GetColorIndex(long* index) override
  {
    *index = 7;
    return 1;
  }
  int GetRGB(long*, long*, long*) override { return 1; }
  int SetNamedColor(vqNamedColor_e) override { return 1; }
  int SetColorByIndex(long) override { return 1; }
  int SetRGBColor(long, long, long) override { return 1; }
  int SetByColor(vqColor*) override { return 1; }
};

// A layer with a name and a colour; everything else answers 1.
class BareLayer final : public vqLayer
{
public:
  explicit BareLayer(QString n)
    : name(std::move(n))
  {
    setVqType(vqLayerType);
    colour->setVqParent(this);
  }
  int IsSame(vqLayer* other) override { return other == this; }
  int get_Name(QString* out) override
  {
    *out = name;
    return 1;
  }
  int get_Color(vqColor** out) override
  {
    *out = colour;
    return 1;
  }
  int get_Shown(bool*) override { return 1; }
  int put_Shown(bool) override { return 1; }
  int get_Frozen(bool*) override { return 1; }
  int put_Frozen(bool) override { return 1; }
  int get_Locked(bool*) override { return 1; }
  int put_Locked(bool) override { return 1; }
  int get_Printable(bool*) override { return 1; }
  int put_Printable(bool) override { return 1; }
  int get_LineStyle(QString*) override { return 1; }
  int put_LineStyle(QString const&) override { return 1; }
  int get_LineWeight(vqLineWeight_e*) override { return 1; }
  int put_LineWeight(vqLineWeight_e) override { return 1; }
  int get_PrintStyle(QString*) override { return 1; }
  int put_PrintStyle(QString const&) override { return 1; }
  int get_Description(QString*) override { return 1; }
  int put_Description(QString const&) override { return 1; }
  int Rename(QString const&, vqCreateObjectResult_e*) override { return 1; }
  int Activate(bool*) override { return 1; }
  int put_Color(vqColor*) override { return 1; }
  int GetCustomData(QString const&, vqCustomData**) override { return 1; }
  int SetCustomData(QString const&, vqCustomData*) override { return 1; }
  int DeleteCustomData(QString const&) override { return 1; }
  int get_Handle(QString*) override { return 1; }
  int CreateExtensionDictionary(vqDictionary**) override { return 1; }
  int GetExtensionDictionary(vqDictionary**) override { return 1; }
  int ReleaseExtensionDictionary(bool*) override { return 1; }
  int get_Transparency(long*) override { return 1; }
  int put_Transparency(long) override { return 1; }
  int get_FrozenInNewViewport(bool*) override { return 1; }
  int put_FrozenInNewViewport(bool) override { return 1; }
  int GetFrozenInViewport(vqViewport*, bool*) override { return 1; }
  int SetFrozenInViewport(bool, vqViewport*) override { return 1; }
  int GetColorInViewport(vqViewport*, bool*, vqColor**) override { return 1; }
  int SetColorInViewport(vqColor*, vqViewport*) override { return 1; }
  int GetLineSyleInViewport(vqViewport*, bool*, QString*) override { return 1; }
  int SetLineStyleInViewport(QString const&, vqViewport*) override { return 1; }
  int GetLineWeightInViewport(vqViewport*, bool*, vqLineWeight_e*) override { return 1; }
  int SetLineWeightInViewport(vqLineWeight_e, vqViewport*) override { return 1; }
  int GetTranparencyInViewport(vqViewport*, bool*, long*) override { return 1; }
  int SetTranparencyInViewport(long, vqViewport*) override { return 1; }
  int GetPrintStyleInViewport(vqViewport*, bool*, QString*) override { return 1; }
  int SetPrintStyleInViewport(QString const&, vqViewport*) override { return 1; }
  int RemoveColorOverrides() override { return 1; }
  int RemoveColorOverride(vqViewport*) override { return 1; }
  int RemoveLineStyleOverrides() override { return 1; }
  int RemoveLineStyleOverride(vqViewport*) override { return 1; }
  int RemoveLineWeightOverrides() override { return 1; }
  int RemoveLineWeightOverride(vqViewport*) override { return 1; }
  int RemoveTransparencyOverrides() override { return 1; }
  int RemoveTransparencyOverride(vqViewport*) override { return 1; }
  int RemovePrintStyleOverrides() override { return 1; }
  int RemovePrintStyleOverride(vqViewport*) override { return 1; }

  QString name;
  vqColor* colour = new BareColor;
};

class BareLayerManager final : public vqLayerManager
{
public:
  BareLayerManager() { setVqType(vqLayerManagerType); }
  int IsSame(vqLayerManager* other) override { return other == this; }
  int CreateLayer(QString const&, vqLayer**, vqCreateObjectResult_e*) override { return 1; }
  int GetLayer(QString const&, vqLayer**) override { return 1; }
  int GetActiveLayer(vqLayer**) override { return 1; }
  int GetLayers(QList<vqLayer*>* out) override
  {
    out->reserve(layers.size());
    for (vqLayer* l : layers)
      out->append(l);
    return 1;
  }
  int RemoveLayer(QString const&, bool*) override { return 1; }
  int RemoveAllOverrides(QList<vqObject*> const&) override { return 1; }
  int RemoveViewportOverrides(QList<vqObject*> const&, vqViewport*) override { return 1; }
  int RemoveColorOverrides(QList<vqObject*> const&) override { return 1; }
  int RemoveColorOverride(QList<vqObject*> const&, vqViewport*) override { return 1; }
  int RemoveLineStyleOverrides(QList<vqObject*> const&) override { return 1; }
  int RemoveLineStyleOverride(QList<vqObject*> const&, vqViewport*) override { return 1; }
  int RemoveLineWeightOverrides(QList<vqObject*> const&) override { return 1; }
  int RemoveLineWeightOverride(QList<vqObject*> const&, vqViewport*) override { return 1; }
  int RemoveTransparencyOverrides(QList<vqObject*> const&) override { return 1; }
  int RemoveTransparencyOverride(QList<vqObject*> const&, vqViewport*) override { return 1; }
  int RemovePrintStyleOverrides(QList<vqObject*> const&) override { return 1; }
  int RemovePrintStyleOverride(QList<vqObject*> const&, vqViewport*) override { return 1; }

  std::vector<vqLayer*> layers;
};

// ------------------------------------------------------------------ passes

// A layer manager with 10,000 layers named "Layer 1" ... under one root,
// with its interface object and the client wrapper over it.
struct Drawing
{
  vqObject root;
  vqLayerManager* manager = nullptr;
  vqLayerManager_c* client = nullptr;
  std::unordered_map<const void*, QString> names;

  ~Drawing() { delete client; }
  void wrap()
  {
    manager->setVqParent(&root);
    client = static_cast<vqLayerManager_c*>(
      vqGetVqObjectC(vqLayerManagerType, vqGetVqObjectI(vqLayerManagerType, manager)));
  }
};

// The direct pass; answers a checksum so that nothing is left out.
__attribute__((noinline)) long directPass(vqLayerManager* manager)
{
  long sum = 0;
  QList<vqLayer*> layers;
  manager->GetLayers(&layers);
  for (vqLayer* l : qAsConst(layers)) {
    QString name;
    l->get_Name(&name);
    vqColor* colour = nullptr;
    l->get_Color(&colour);
    sum += name.size() + (colour != nullptr);
  }
  return sum;
}

__attribute__((noinline)) long clientPass(vqLayerManager_c* manager)
{
  long sum = 0;
  vqObjectPtrArray layers;
  manager->GetLayers(&layers);
  for (unsigned int i = 0; i < layers.getSize(); ++i) {
    auto* l = static_cast<vqLayer_c*>(layers[i]);
    vqString name;
    l->get_Name(&name);
    vqColor_c* colour = nullptr;
    l->get_Color(&colour);
    sum += static_cast<long>(name.getSize() - 1) + (colour != nullptr);
    delete colour;
    delete l;
  }
  return sum;
}

struct Paired
{
  double ratio, directMs, clientMs;
};

// What a pass over the layers "Layer 1" ... adds up: each name's length and
// one for its colour.
long expectedSum()
{
  long sum = 0;
  for (int i = 0; i < kLayers; ++i)
    sum += QString("Layer %1").arg(i + 1).size() + 1;
  return sum;
}

// Median of the rounds' ratios; before = runs before each pass (both sides).
// Every pass must answer the checksum; what names the comparison.
Paired paired(const char* what, std::function<long()> direct, std::function<long()> client,
              std::function<void()> before, int rounds)
{
  const long expected = expectedSum();
  std::vector<double> ratios, d, c;
  for (int round = 0; round < rounds; ++round) {
    double td = 0, tc = 0;
    for (int half = 0; half < 2; ++half) {
      const bool directNow = (half == 0) == (round % 2 == 0);
      before();
      const double t0 = JxBench::ThreadSeconds();
      const long sum = directNow ? direct() : client();
      const double t = JxBench::ThreadSeconds() - t0;
      (directNow ? td : tc) = t;
      if (sum != expected)
        JxBench::Fail(std::string(what) + ": the " + (directNow ? "direct" : "client") + " pass added up to "
                      + std::to_string(sum) + ", not " + std::to_string(expected));
    }
    ratios.push_back(tc / td);
    if (std::getenv("VQ_BENCH_ROUNDS"))
      std::printf("round %d (%s first): direct %.2f client %.2f\n", round, round % 2 == 0 ? "direct" : "client", td * 1e3, tc * 1e3);
    d.push_back(td * 1e3);
    c.push_back(tc * 1e3);
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  return {median(ratios), median(d), median(c)};
}

void report(const char* what, Paired p)
{
  std::printf("%s: client %.2f ms, direct %.2f ms, %.2f times\n", what, p.clientMs, p.directMs, p.ratio);
}

} // namespace

int main(int argc, char** argv)
{
  JxBench::TakeSmoke(argc, argv);
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s [--smoke]\n", argv[0]);
    return 2;
  }
  const int rounds = JxBench::Smoke() ? 3 : 61;
  // Against the recording implementation objects: the layer manager hands
  // out the drawing's layers, each layer its name; the log they record into
  // is emptied before each pass.
  {
    Drawing d;
    vqTestLog& log = vqTestLog::get();
    log.reset(&d.root);
    d.manager = static_cast<vqLayerManager*>(vqMakeTestImplementation(vqLayerManagerType));
    d.wrap();
    std::vector<vqObject*> layers;
    for (int i = 0; i < kLayers; ++i) {
      vqObject* l = vqMakeTestImplementation(vqLayerType);
      l->setVqParent(&d.root);
      layers.push_back(l);
      d.names[l] = QString("Layer %1").arg(i + 1);
    }
    log.action = [&](vqTestCall const& call) {
      if (call.name == "GetLayers") {
        auto* out = static_cast<QList<vqLayer*>*>(const_cast<void*>(call.args[0].address));
        out->clear();
        for (vqObject* l : layers)
          out->append(static_cast<vqLayer*>(l));
      } else if (call.name == "get_Name") {
        *static_cast<QString*>(const_cast<void*>(call.args[0].address)) = d.names[call.self];
      }
    };
    log.status = 1;
    const char* what = "10,000 layers, recording implementations";
    const Paired p = paired(what, [&] { return directPass(d.manager); }, [&] { return clientPass(d.client); },
                            [&] { log.calls.clear(); }, rounds);
    JxBench::AtMost(std::string(what) + ", client wrappers", p.clientMs, "direct", p.directMs, 3, p.ratio);
    log.action = nullptr;
    log.reset(nullptr);
  }
  // Against bare implementation objects.
  {
    Drawing d;
    auto* manager = new BareLayerManager;
    d.manager = manager;
    d.wrap();
    for (int i = 0; i < kLayers; ++i) {
      auto* l = new BareLayer(QString("Layer %1").arg(i + 1));
      l->setVqParent(&d.root);
      manager->layers.push_back(l);
    }
    const char* what = "10,000 layers, bare implementations";
    const Paired p = paired(what, [&] { return directPass(d.manager); }, [&] { return clientPass(d.client); }, [] {},
                            rounds);
    report(what, p);
    std::printf("%-46s %.0f ns a layer\n", "the client layer's own cost",
                (p.clientMs - p.directMs) * 1e6 / kLayers);
  }
  return JxBench::Status();
}
