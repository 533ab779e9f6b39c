// The cost of the client layer over the entities, measured in one run: the
// sketch manager's GetEntities of 100,000 entities of the 21 kinds a drawing
// holds (arcs, ellipses, ..., images), then one getter of each (get_Layer,
// through the entity's own class), through the client wrappers (every
// wrapper made by the entity's own type id and deleted) against the same
// walk on the interface objects. Goal: at most 3 times, against the
// recording implementation objects of the interface library's tests.
//
// The figure is the median ratio of paired rounds: one round times both
// walks back to back, in alternating order, by the thread's processor time.
// Every walk's checksum (the entities counted, one for each getter that
// answered 1) is checked; a wrong one fails the run, and so does a missed
// goal.
//
//   bench_vqentities [--smoke]      (--smoke: three rounds)
#include "JxBenchCheck.h"
#include <vqInterfaceClient.h>
#include <vqinterface.h>

#include <vqBlockInstance.h>
#include <vqCircleArc.h>
#include <vqEllipseArc.h>
#include <vqFace.h>
#include <vqHatch.h>
#include <vqInfiniteLine.h>
#include <vqLeader.h>
#include <vqNote.h>
#include <vqPoint.h>
#include <vqPolyFaceMesh.h>
#include <vqPolyLine.h>
#include <vqPolyLine3D.h>
#include <vqPolygonMesh.h>
#include <vqRay.h>
#include <vqReferenceImage.h>
#include <vqRichLine.h>
#include <vqSimpleNote.h>
#include <vqSketchManager.h>
#include <vqSolid.h>
#include <vqSpline.h>
#include <vqTolerance.h>
#include <vqTrace.h>

#include "vqTestImplementations.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace {

const int kEntities = 100000;

// The kinds, as they follow one another in the list.
#define VQ_BENCH_KINDS(X)                                                                                              \
  X(vqCircleArc)                                                                                                       \
  X(vqEllipseArc)                                                                                                      \
  X(vqInfiniteLine)                                                                                                    \
  X(vqRay)                                                                                                             \
  X(vqSpline)                                                                                                          \
  X(vqPoint)                                                                                                           \
  X(vqFace)                                                                                                            \
  X(vqSolid)                                                                                                           \
  X(vqTrace)                                                                                                           \
  X(vqPolyLine)                                                                                                        \
  X(vqPolyLine3D)                                                                                                      \
  X(vqPolyFaceMesh)                                                                                                    \
  X(vqPolygonMesh)                                                                                                     \
  X(vqNote)                                                                                                            \
  X(vqSimpleNote)                                                                                                      \
  X(vqBlockInstance)                                                                                                   \
  X(vqLeader)                                                                                                          \
  X(vqTolerance)                                                                                                       \
  X(vqRichLine)                                                                                                        \
  X(vqHatch)                                                                                                           \
  X(vqReferenceImage)

const vqObjectType_e kKinds[] = {
#define VQ_BENCH_TYPE(T) T##Type,
  VQ_BENCH_KINDS(VQ_BENCH_TYPE)
#undef VQ_BENCH_TYPE
};

// The layer of an interface object, through its own class.
int layerOfFace(vqObject* o, QString* layer)
{
  switch (o->getVqType()) {
#define VQ_BENCH_FACE(T)                                                                                               \
  case T##Type:                                                                                                        \
    return static_cast<T*>(o)->get_Layer(layer);
    VQ_BENCH_KINDS(VQ_BENCH_FACE)
#undef VQ_BENCH_FACE
  default:
    return 0;
  }
}

// The layer of a client wrapper, through its own class.
int layerOfWrapper(vqObject* w, vqString* layer)
{
  switch (w->getVqType()) {
#define VQ_BENCH_WRAPPER(T)                                                                                            \
  case T##Type:                                                                                                        \
    return static_cast<T##_c*>(w)->get_Layer(layer);
    VQ_BENCH_KINDS(VQ_BENCH_WRAPPER)
#undef VQ_BENCH_WRAPPER
  default:
    return 0;
  }
}

__attribute__((noinline)) long facePass(vqSketchManager* sketch)
{
  long sum = 0;
  QList<long> types;
  QList<vqObject*> objects;
  sketch->GetEntities(nullptr, QList<QString*>(), &types, &objects);
  for (vqObject* o : qAsConst(objects)) {
    QString layer;
    sum += 1 + (o && layerOfFace(o, &layer) == 1);
  }
  return sum;
}

__attribute__((noinline)) long clientPass(vqSketchManager_c* sketch)
{
  long sum = 0;
  vqLongArray types;
  vqObjectPtrArray objects;
  sketch->GetEntities(nullptr, vqStringArray(), &types, &objects);
  for (unsigned int i = 0; i < objects.getSize(); ++i) {
    vqObject* w = objects[i];
    vqString layer;
    sum += 1 + (w && layerOfWrapper(w, &layer) == 1);
    delete w;
  }
  return sum;
}

struct Paired
{
  double ratio, faceMs, clientMs;
};

Paired paired(std::function<long()> face, std::function<long()> client, std::function<void()> before, int rounds)
{
  const long expected = 2L * kEntities;
  std::vector<double> ratios, f, c;
  for (int round = 0; round < rounds; ++round) {
    double tf = 0, tc = 0;
    for (int half = 0; half < 2; ++half) {
      const bool faceNow = (half == 0) == (round % 2 == 0);
      before();
      const double t0 = JxBench::ThreadSeconds();
      const long sum = faceNow ? face() : client();
      (faceNow ? tf : tc) = JxBench::ThreadSeconds() - t0;
      if (sum != expected)
        JxBench::Fail(std::string("the ") + (faceNow ? "interface objects'" : "wrappers'") + " walk added up to " +
                      std::to_string(sum) + ", not " + std::to_string(expected));
    }
    ratios.push_back(tc / tf);
    if (std::getenv("VQ_BENCH_ROUNDS"))
      std::printf("round %d: interface objects %.2f wrappers %.2f ms\n", round, tf * 1e3, tc * 1e3);
    f.push_back(tf * 1e3);
    c.push_back(tc * 1e3);
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  return {median(ratios), median(f), median(c)};
}

} // namespace

int main(int argc, char** argv)
{
  JxBench::TakeSmoke(argc, argv);
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s [--smoke]\n", argv[0]);
    return 2;
  }
  const int rounds = JxBench::Smoke() ? 3 : 21;
  vqObject root;
  vqTestLog& log = vqTestLog::get();
  log.reset(&root);
  vqObject* sketchImplementation = vqMakeTestImplementation(vqSketchManagerType);
  sketchImplementation->setVqParent(&root);
  auto* face = static_cast<vqSketchManager*>(vqGetVqObjectI(vqSketchManagerType, sketchImplementation));
  auto* client = static_cast<vqSketchManager_c*>(vqGetVqObjectC(vqSketchManagerType, face));
  QList<long> types;
  QList<vqObject*> entities;
  for (int i = 0; i < kEntities; ++i) {
    const vqObjectType_e type = kKinds[i % (sizeof kKinds / sizeof kKinds[0])];
    vqObject* e = vqMakeTestImplementation(type);
    e->setVqParent(&root);
    types << long(type);
    entities << e;
  }
  log.action = [&](vqTestCall const& call) {
    if (call.name != "GetEntities")
      return;
    *static_cast<QList<long>*>(const_cast<void*>(call.args.at(2).address)) = types;
    *static_cast<QList<vqObject*>*>(const_cast<void*>(call.args.at(3).address)) = entities;
  };
  log.status = 1;
  const Paired p =
    paired([&] { return facePass(face); }, [&] { return clientPass(client); }, [&] { log.calls.clear(); }, rounds);
  JxBench::AtMost("GetEntities of 100,000 and a getter each, wrappers", p.clientMs, "interface objects", p.faceMs, 3,
                  p.ratio);
  std::printf("%-52s %.0f ns an entity\n", "the client layer's own cost", (p.clientMs - p.faceMs) * 1e6 / kEntities);
  delete client;
  log.action = nullptr;
  log.reset(nullptr);
  return JxBench::Status();
}
