// Building and destroying an object tree: one parent with 100,000 children
// attached with setVqParent and freed by the parent's destructor, against
// the same 100,000 objects held in a std::vector and deleted in order. Both
// make and free the same objects; the difference is what the tree costs.
// Goal: the tree within 3 times the vector, by the medians of five
// repetitions.
//
// Also 10,000 children leaving their parent one by one (as the bound objects
// of a closing drawing do), first attached first, last attached first and
// shuffled, with the slots the tree's bookkeeping touched per child. The
// tree's cases check the parent's children: all there before the parent
// goes, none left after the last one left.
#include "JxBench.h"
#include "vqObjectSteps.h"

#include <vqObjectPtrArray.h>
#include <vqObject.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

const int kChildren = 100000;

void ObjectTree(benchmark::State& state)
{
  for (auto _ : state) {
    vqObject* parent = new vqObject;
    for (int i = 0; i < kChildren; ++i)
      (new vqObject)->setVqParent(parent);
    const unsigned int children = parent->getVqChildren()->getSize();
    delete parent;
    if (children != unsigned(kChildren)) {
      JxBench::Fail(state, "ObjectTree: the parent holds " + std::to_string(children) + " children");
      break;
    }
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

void ChildrenLeaveOneByOne(benchmark::State& state)
{
  const int n = 10000;
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i)
    order[i] = state.range(0) == 1 ? n - 1 - i : i;
  if (state.range(0) == 2)
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
  unsigned long long steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vqObject parent;
    std::vector<vqObject*> children(n);
    for (vqObject*& child : children) {
      child = new vqObject;
      child->setVqParent(&parent);
    }
    const unsigned long long before = vqObjectChildSlotSteps();
    state.ResumeTiming();
    for (int i : order)
      delete children[i];
    steps += vqObjectChildSlotSteps() - before;
    if (parent.getVqChildren()->getSize() != 0) {
      JxBench::Fail(state, "ChildrenLeaveOneByOne: children are left with their parent");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["slots_per_child"] = double(steps) / double(state.iterations() * n);
}

BENCHMARK(ChildrenLeaveOneByOne)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(ObjectTree)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorFreedInOrder)->Unit(benchmark::kMillisecond);

const JxBench::AfterCases goals([] {
  JxBench::AtMostCases("100,000 children freed by their parent", "ObjectTree", "a vector freed in order",
                       "VectorFreedInOrder", 3);
});

} // namespace

JXBENCH_MAIN("--benchmark_repetitions=5")
