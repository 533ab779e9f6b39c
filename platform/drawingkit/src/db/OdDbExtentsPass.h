#pragma once
// A pass of the kit that measures every entity of a drawing once (the
// drawing's own extents before it is written): while one runs on a thread,
// the entities ask the host's hooks to measure without its cache, which
// would otherwise keep an entry for every entity the pass met.
class OdDbBlockTableRecord;
class OdGeExtents3d;

class OdDbExtentsPass {
public:
  OdDbExtentsPass() { ++depth(); }
  ~OdDbExtentsPass() { --depth(); }
  OdDbExtentsPass(const OdDbExtentsPass&) = delete;
  OdDbExtentsPass& operator=(const OdDbExtentsPass&) = delete;
  // Whether the host's cache may be used: no pass runs on this thread.
  static bool cacheAllowed() { return depth() == 0; }

private:
  static int& depth()
  {
    static thread_local int passes = 0;
    return passes;
  }
};

// Adds the extents of the block's entities to total, as a drawing measures
// its spaces (many entities on helper threads, inside a pass); partly is
// set when one of them is of a kind the kit measures in part only (texts,
// notes, proxies). OdDbDatabase.cpp.
void odDbMeasureBlockEntities(const OdDbBlockTableRecord& block, OdGeExtents3d& total, bool& partly);
