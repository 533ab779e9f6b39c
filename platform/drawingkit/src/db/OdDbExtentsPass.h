#pragma once
// A pass of the kit that measures every entity of a drawing once (the
// drawing's own extents before it is written): while one runs on a thread,
// the entities ask the host's hooks to measure without its cache, which
// would otherwise keep an entry for every entity the pass met.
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
