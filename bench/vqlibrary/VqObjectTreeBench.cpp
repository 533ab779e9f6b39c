// Building and destroying an object tree: one parent with 100,000 children
// attached with setVqParent and freed by the parent's destructor, against
// the same 100,000 objects held in a std::vector and deleted in order. Both
// make and free the same objects; the difference is what the tree costs.
// Goal: the tree within 3 times the vector.
#include <vqObject.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const int kChildren = 100000;

void ObjectTree(benchmark::State& state)
{
  for (auto _ : state) {
    vqObject* parent = new vqObject;
    for (int i = 0; i < kChildren; ++i)
      (new vqObject)->setVqParent(parent);
    delete parent;
  }
  state.SetItemsProcessed(state.iterations() * kChildren);
}

void VectorFreedInOrder(benchmark::State& state)
{
  for (auto _ : state) {
    vqObject* parent = new vqObject;
    std::vector<vqObject*> children;
    for (int i = 0; i < kChildren; ++i)
      children.push_back(new vqObject);
    for (vqObject* child : children)
      delete child;
    delete parent;
  }
  state.SetItemsProcessed(state.iterations() * kChildren);
}

} // namespace

BENCHMARK(ObjectTree)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorFreedInOrder)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
