#pragma once
// What few objects have: reactors, extension dictionary, extended data, and
// the pairs of the file this kit keeps without modelling them.
#include "OdDbDxfPairs.h"
#include "OdDbObjectPool.h"
#include "OdDbObjectReactor.h"
#include <memory>
#include <vector>

class OdDbSequence;
class OdDbStub;
class OdGsCache;

class OdDbObjectExtra {
public:
  // Taken from the drawing objects' pools: an object gets its extra as its
  // first reactor is added (every object an add-in holds has one), and the
  // heap's block is dearer. Never taken for an object's own block.
  static void* operator new(size_t size)
  {
    void* block = OdDbObjectPool::allocate(size);
    OdDbObjectPool::takeFresh(nullptr);
    return block;
  }
  static void operator delete(void* block) noexcept { OdDbObjectPool::deallocate(block); }

  std::vector<OdDbStub*> persistentReactors;
  std::vector<OdDbObjectReactorPtr> transientReactors;
  OdDbStub* extensionDictionary = nullptr;
  // The extended data as the file had it, from its first 1001.
  OdDbDxfPairs xdata;
  // Application groups ({NAME ... }) other than reactors and the extension
  // dictionary, with their 102 lines.
  OdDbDxfPairs appData;
  // Items of the file the classes did not take, tagged with their subclass.
  OdDbDxfPairs kept;
  // An object that outlived its drawing keeps the drawing's stubs, which
  // its references still point to (they lead to no object any more).
  std::shared_ptr<void> formerStubs;
  // The graphics system's node, not owned.
  OdGsCache* gsNode = nullptr;
  // The sequence of an owner outside any drawing that holds this
  // sub-entity (it waits for the owner to go into one), not owned.
  OdDbSequence* heldBy = nullptr;
  // Any item of the file's extended data is readable as xData().
  bool isEmpty() const
  {
    return persistentReactors.empty() && transientReactors.empty() && !extensionDictionary && xdata.isEmpty() &&
           appData.isEmpty() && kept.isEmpty() && !gsNode && !heldBy;
  }
};

// The transient reactors of an object held for one notification: a reactor
// may remove itself or others while it is told, so the notice goes to the
// list as it was, each reactor kept alive meanwhile. A few are held in
// place; only a longer list takes the heap.
class OdDbHeldReactors {
public:
  explicit OdDbHeldReactors(const OdDbObjectExtra* extra)
  {
    if (!extra)
      return;
    const std::vector<OdDbObjectReactorPtr>& list = extra->transientReactors;
    m_count = list.size();
    if (m_count <= kInPlace) {
      for (size_t i = 0; i < m_count; ++i)
        m_inPlace[i] = list[i];
    } else {
      m_more = list;
    }
  }
  OdDbHeldReactors(const OdDbHeldReactors&) = delete;
  OdDbHeldReactors& operator=(const OdDbHeldReactors&) = delete;

  size_t size() const { return m_count; }
  OdDbObjectReactor* operator[](size_t i) const { return m_count <= kInPlace ? m_inPlace[i].get() : m_more[i].get(); }

private:
  static const size_t kInPlace = 4;
  OdDbObjectReactorPtr m_inPlace[kInPlace];
  std::vector<OdDbObjectReactorPtr> m_more;
  size_t m_count = 0;
};
