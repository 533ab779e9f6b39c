// Hatch loops of the automation helper: which loops are valid (entities
// taken apart, open curves chained into closed ones), how they nest by
// their boxes, and how each goes into the hatch.
#include "CJxVQAPIHelperImpl.h"
#include <CJxDocument.h>
#include <CJxHatchEngine.h>
#include <OdDbCurve.h>
#include <OdDbMText.h>
#include <OdDbText.h>
#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <iterator>
#include <set>
#include <unordered_map>

namespace {
// A curve is closed when it says so or its ends meet within the tolerance.
bool isDbCurveClosed(const OdDbCurve* curve, const OdGeTol& tol)
{
  // The ends are compared only when the curve does not call itself closed, and a curve whose ends
  // cannot be read counts as open.
  if (curve->isClosed())
    return true;
  OdGePoint3d s, e;
  return curve->getStartPoint(s) == eOk && curve->getEndPoint(e) == eOk && s.isEqualTo(e, tol);
}

// Points equal within 1e-10, found through cells of 1e-9 around the grid's
// points: a point's neighbourhood lies in one cell, or in two to four near
// a cell's edge. An open table gives each cell's first item; the items of a
// cell are linked.
class PointIndex {
public:
  // Use runs in one order: add the points, call seal once, then ask near. Points added after seal
  // are in no chain and would not be found.
  void reserve(size_t n) { m_items.reserve(n); }
  void add(const OdGePoint2d& p, int entry) { m_items.push_back({key(cell(p.x), cell(p.y)), p, entry, -1}); }
  void seal()
  {
    // At least twice as many slots as items keeps a free slot in the table, without which the
    // probes here and in first would not end. A power of two lets the mask stand in for a modulo.
    size_t size = 16;
    while (size < 2 * m_items.size())
      size *= 2;
    m_slots.assign(size, Slot());
    for (size_t i = 0; i < m_items.size(); ++i) {
      size_t slot = mix(m_items[i].key) & (size - 1);
      while (m_slots[slot].head >= 0 && m_slots[slot].key != m_items[i].key)
        slot = (slot + 1) & (size - 1);
      // The new item goes in front of its cell's chain, so a chain runs from the last added to the
      // first. Callers that need list order must restore it themselves.
      m_items[i].next = m_slots[slot].head;
      m_slots[slot].key = m_items[i].key;
      m_slots[slot].head = int(i);
    }
  }
  // Calls f(entry) for entries with a point within the tolerance.
  template <class F> void near(const OdGePoint2d& p, F f) const
  {
    const double t = 1e-10;
    // The search is 2e-10 wide and a cell 1e-9, so each axis touches one or two cells. For x =
    // 4.5e-10 the limits 3.5e-10 and 5.5e-10 round to cells 0 and 1, while for x = 2e-10 both
    // round to cell 0.
    const long long x0 = cell(p.x - t), x1 = cell(p.x + t), y0 = cell(p.y - t), y1 = cell(p.y + t);
    for (long long x = x0; x <= x1; ++x)
      for (long long y = y0; y <= y1; ++y)
        for (int i = first(key(x, y)); i >= 0; i = m_items[size_t(i)].next) {
          // Within the tolerance as the kit's point comparison says, without
          // its square root.
          const double dx = m_items[size_t(i)].p.x - p.x, dy = m_items[size_t(i)].p.y - p.y;
          // This test is also needed because a cell is wider than the tolerance and two cells may
          // share a key. An entry is reported twice when both its points are near, so f must bear
          // repeats.
          if (dx * dx + dy * dy <= t * t)
            f(m_items[size_t(i)].entry);
        }
  }

private:
  struct Item {
    unsigned long long key;
    OdGePoint2d p;
    int entry;
    int next;
  };
  struct Slot {
    unsigned long long key = 0;
    int head = -1;   // -1: an empty slot
  };
  // The cell of a coordinate, in steps of 1e-9, rounded half away from
  // zero (as llround, inline).
  static long long cell(double v) { return (long long)(v * 1e9 + (v >= 0 ? 0.5 : -0.5)); }
  static unsigned long long key(long long x, long long y)
  {
    return (unsigned long long)(x * 0x9E3779B97F4A7C15LL) ^ (unsigned long long)(y * 0xC2B2AE3D27D4EB4FLL);
  }
  // Every bit of the key into the low ones (cells of whole numbers end in
  // zero bits).
  static size_t mix(unsigned long long k)
  {
    k ^= k >> 30;
    k *= 0xBF58476D1CE4E5B9ULL;
    k ^= k >> 27;
    k *= 0x94D049BB133111EBULL;
    return size_t(k ^ (k >> 31));
  }
  int first(unsigned long long k) const
  {
    // Before seal there is no table, and a mask made from size 0 would index out of range.
    if (m_slots.empty())
      return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = mix(k) & mask; m_slots[slot].head >= 0; slot = (slot + 1) & mask)
      if (m_slots[slot].key == k)
        return m_slots[slot].head;
    return -1;
  }
  std::vector<Item> m_items;
  std::vector<Slot> m_slots;
};

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
typedef bg::model::point<double, 3, bg::cs::cartesian> BoxPoint;
typedef bg::model::box<BoxPoint> Box;
// The number is the loop's place in the list being walked, which for the inner tree is its place
// among the inner loops and not its index in the caller's list.
typedef std::pair<Box, size_t> BoxItem;
typedef bgi::rtree<BoxItem, bgi::quadratic<16>> BoxTree;

Box grown(const OdGeExtents3d& e)
{
  // Containment allows the tolerance; so must the search.
  const double t = 2 * OdGeContext::gTol.equalPoint();
  return Box(BoxPoint(e.minPoint().x - t, e.minPoint().y - t, e.minPoint().z - t),
             BoxPoint(e.maxPoint().x + t, e.maxPoint().y + t, e.maxPoint().z + t));
}

Box exact(const OdGeExtents3d& e)
{
  return Box(BoxPoint(e.minPoint().x, e.minPoint().y, e.minPoint().z),
             BoxPoint(e.maxPoint().x, e.maxPoint().y, e.maxPoint().z));
}

// The loops still in the list that a loop may contain or lie in (their
// boxes meet its box), as their places in the list, in list order.
void meeting(const BoxTree& tree, const OdGeExtents3d& box, const std::vector<char>& alive,
             std::vector<BoxItem>& found, std::vector<size_t>& places)
{
  found.clear();
  places.clear();
  tree.query(bgi::intersects(grown(box)), std::back_inserter(found));
  // The tree is never updated as loops are used up, so those already taken still turn up and are
  // dropped here.
  for (const BoxItem& f : found)
    if (alive[f.second])
      places.push_back(f.second);
  // The tree answers in no useful order, while the walks stop at the first container they meet;
  // sorting makes that the earliest one in the list.
  std::sort(places.begin(), places.end());
}
} // namespace

namespace {
size_t slotOf(const OdDbObjectId& id, size_t mask)
{
  // The id is hashed by its stub's address. Addresses differ little in their lowest bits because
  // of alignment, so the higher bits are folded down before the mask cuts them off.
  unsigned long long k = reinterpret_cast<unsigned long long>(static_cast<OdDbStub*>(id));
  k ^= k >> 33;
  k *= 0xFF51AFD7ED558CCDULL;
  k ^= k >> 33;
  return size_t(k) & mask;
}
} // namespace

void CJxVQAPIHelperImpl::IdBoxes::reserve(size_t n)
{
  // With 5 entries stored and n = 20 the target is 50, so the table gets 64 slots. It never
  // shrinks.
  size_t size = 16;
  while (size < 2 * (m_used + n))
    size *= 2;
  if (size <= m_slots.size())
    return;
  // Slots depend on the mask, so each entry must be placed anew after a size change. Setting
  // m_used to zero lets set count them again, and the new table is large enough that set does not
  // call reserve from here.
  std::vector<std::pair<OdDbObjectId, OdGeExtents3d>> old;
  old.swap(m_slots);
  m_slots.assign(size, std::make_pair(OdDbObjectId(), OdGeExtents3d()));
  m_used = 0;
  for (const auto& slot : old)
    if (!slot.first.isNull())
      set(slot.first, slot.second);
}

void CJxVQAPIHelperImpl::IdBoxes::set(const OdDbObjectId& id, const OdGeExtents3d& box)
{
  if (id.isNull())
    return;
  // Growth comes before the probe, since it moves the slots. With 8 of 16 filled, 2 * 9 exceeds
  // 16, and reserve(32) then asks for 80 and gets 128 slots.
  if (2 * (m_used + 1) > m_slots.size())
    reserve(m_slots.size() + 16);
  const size_t mask = m_slots.size() - 1;
  size_t slot = slotOf(id, mask);
  while (!m_slots[slot].first.isNull() && m_slots[slot].first != id)
    slot = (slot + 1) & mask;
  // Only a new id raises the count; a known id just has its box replaced.
  if (m_slots[slot].first.isNull())
    ++m_used;
  m_slots[slot] = std::make_pair(id, box);
}

const OdGeExtents3d* CJxVQAPIHelperImpl::IdBoxes::find(const OdDbObjectId& id) const
{
  if (m_slots.empty() || id.isNull())
    return nullptr;
  const size_t mask = m_slots.size() - 1;
  for (size_t slot = slotOf(id, mask); !m_slots[slot].first.isNull(); slot = (slot + 1) & mask)
    if (m_slots[slot].first == id)
      return &m_slots[slot].second;
  return nullptr;
}

bool CJxVQAPIHelperImpl::validLoopOnItsOwn(const OdArray<OdGeCurve2d*>& curves)
{
  if (curves.empty() || !curves[0] || !curves[0]->isKindOf(OdGe::kCurve2d))
    return false;
  const OdGeTol& tol = OdGeContext::gTol;
  // A closed first curve settles the answer at once, and the curves after it are not looked at.
  if (curves[0]->isClosed(tol))
    return true;
  OdGePoint2d start, end;
  if (!curves[0]->hasStartPoint(start) || !curves[0]->hasEndPoint(end))
    return false;
  if (start.isEqualTo(end, tol))
    return true;
  if (curves.size() == 1)
    return false;
  // Each curve must share an end with the one just before it, in either direction. After
  // (0,0)-(1,0), the segment (1,1)-(1,0) passes because its end meets the previous end.
  for (unsigned i = 1; i < curves.size(); ++i) {
    OdGePoint2d s, e;
    if (!curves[i] || !curves[i]->hasStartPoint(s) || !curves[i]->hasEndPoint(e))
      return false;
    if (!(e.isEqualTo(end, tol) || e.isEqualTo(start, tol) || s.isEqualTo(start, tol) || s.isEqualTo(end, tol)))
      return false;
    start = s;
    end = e;
  }
  return true;
}

std::vector<VQAPI_HatchLoop> CJxVQAPIHelperImpl::createValidLoops(const std::vector<VQAPI_HatchLoop>& loops, bool solid)
{
  std::vector<VQAPI_HatchLoop> out;
  // The open list: ids waiting to be chained, with their ends (in the
  // working plane) read once.
  struct Entry {
    OdDbObjectId id;
    bool curve = false;
    bool ends = false;
    OdGePoint2d s, e;
    bool alive = true;
  };
  std::vector<Entry> entries;
  m_boxes.reserve(loops.size());
  // Ends are kept flat in the working plane, so curves are joined by how they meet in that plane
  // whatever their height above it. The ends flag is set only when both could be read.
  auto openEntry = [&](const OdDbObjectId& id, const OdDbCurve* curve) {
    Entry en;
    en.id = id;
    en.curve = curve != nullptr;
    OdGePoint3d s, e;
    if (curve && curve->getStartPoint(s) == eOk && curve->getEndPoint(e) == eOk) {
      en.ends = true;
      const OdGePoint3d ps = m_workingPlane * s, pe = m_workingPlane * e;
      en.s = OdGePoint2d(ps.x, ps.y);
      en.e = OdGePoint2d(pe.x, pe.y);
    }
    entries.push_back(en);
  };
  auto openId = [&](const OdDbObjectId& id) {
    OdDbObjectPtr obj = id.openObject();
    openEntry(id, OdDbCurve::cast(obj.get()));
  };
  // The boxes of the entities opened here, for the nesting after.
  auto keepBox = [&](const OdDbObjectId& id, const OdDbEntity* ent) {
    OdGeExtents3d box;
    if (ent->getGeomExtents(box) == eOk)
      m_boxes.set(id, box);
  };
  for (const VQAPI_HatchLoop& loop : loops) {
    // Loops from a picked point are passed on whole: their curves or polyline are not tested and
    // their entities are not chained.
    if (loop.m_kind & VQAPI_HatchLoop::kInternalPoint) {
      out.push_back(loop);
      continue;
    }
    if (!loop.m_curves.empty()) {
      if (validLoopOnItsOwn(loop.m_curves))
        out.push_back(loop);
      else
        for (const OdDbObjectId& id : loop.m_ids)
          openId(id);
      continue;
    }
    // The grouping of the incoming loop is not kept: each entity is judged by itself, and open
    // curves from different loops may end up in one chain.
    for (const OdDbObjectId& id : loop.m_ids) {
      OdDbEntityPtr ent = OdDbEntity::cast(id.openObject().get());
      if (ent.isNull())
        continue;
      keepBox(id, ent.get());
      if (const OdDbCurve* curve = OdDbCurve::cast(ent.get())) {
        // This tolerance is looser than the one for chaining. One curve with its ends 1e-8 apart
        // counts as closed here, but two curves with the same gap between them do not join at
        // 1e-10.
        if (isDbCurveClosed(curve, OdGeTol(1e-6, 1e-6))) {
          VQAPI_HatchLoop own;
          own.m_ids.append(id);
          out.push_back(own);
        } else {
          openEntry(id, curve);
        }
        continue;
      }
      std::vector<OdArray<OdGeCurve2d*>> lists;
      CJxHatchEngine::createEdgesArraysForBlkRef(ent.get(), m_workingPlane, lists);
      // Ownership is taken before any loop is made from the lists, as the loops below only borrow
      // these pointers.
      for (const auto& list : lists)
        for (OdGeCurve2d* c : list)
          m_engineCurves.emplace_back(c);
      // An entity that yields no edges still becomes a loop by its id, leaving the hatch to read
      // its shape from the entity.
      if (lists.empty()) {
        VQAPI_HatchLoop own;
        own.m_ids.append(id);
        out.push_back(own);
      }
      for (const auto& list : lists) {
        VQAPI_HatchLoop edges;
        edges.m_ids.append(id);
        edges.m_curves = list;
        out.push_back(edges);
      }
    }
  }

  // Chaining, over the ends of every open curve in the working plane.
  PointIndex index;
  index.reserve(2 * entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].ends) {
      index.add(entries[i].s, int(i));
      index.add(entries[i].e, int(i));
    }
  index.seal();
  const OdGeTol tol(1e-10, 1e-10);
  // Entries before head are all used up, so head only moves forward. While left is above zero a
  // live entry remains at or after it, which keeps the scan below within the list.
  size_t head = 0;
  size_t left = entries.size();
  auto take = [&](size_t i) {
    entries[i].alive = false;
    --left;
  };
  // A curve without both ends leaves the list at the first scan that meets
  // it: before any chain is judged.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].curve && !entries[i].ends)
      take(i);
  while (left > 0) {
    while (!entries[head].alive)
      ++head;
    const size_t first = head;
    // Taken before the search: a curve still alive would be found through its own ends and chained
    // to itself.
    take(first);
    if (!entries[first].curve) {
      VQAPI_HatchLoop own;
      own.m_ids.append(entries[first].id);
      out.push_back(own);
      continue;
    }
    OdArray<OdDbObjectId> chain{entries[first].id};
    OdGePoint2d start = entries[first].s, end = entries[first].e;
    for (;;) {
      // The first entry of the list that meets either end of the chain.
      int best = -1;
      // Keeping the smallest index makes the result follow the list order and not the order in
      // which the index reports its hits.
      auto consider = [&](int i) {
        if (entries[size_t(i)].alive && (best < 0 || i < best))
          best = i;
      };
      index.near(end, consider);
      index.near(start, consider);
      if (best < 0)
        break;
      Entry& en = entries[size_t(best)];
      // The chain's end is replaced by the far end of the curve that met it. Take (0,0)-(1,0),
      // (1,1)-(1,0) and (1,1)-(0,0): the second moves end to (1,1), the third moves start to
      // (1,1), and the chain is closed. The last branch needs no test, because near has already
      // shown that some end meets.
      if (en.e.isEqualTo(end, tol))
        end = en.s;
      else if (en.e.isEqualTo(start, tol))
        start = en.s;
      else if (en.s.isEqualTo(start, tol))
        start = en.e;
      else
        end = en.e;
      chain.append(en.id);
      take(size_t(best));
    }
    bool accepted;
    // A solid fill needs two or more curves whose outer ends meet. Other patterns take any chain
    // of two or more, and a single open curve if other loops or entries exist. A curve that is all
    // there is must enclose an area above zero.
    if (solid) {
      accepted = chain.size() >= 2 && start.isEqualTo(end, tol);
    } else if (chain.size() >= 2) {
      accepted = true;
    } else {
      accepted = left > 0 || !out.empty();
      if (!accepted) {
        OdDbCurvePtr curve = OdDbCurve::cast(chain[0].openObject().get());
        double area = 0;
        accepted = !curve.isNull() && curve->getArea(area) == eOk && area > 0;
      }
    }
    if (accepted) {
      VQAPI_HatchLoop loop;
      loop.m_ids = chain;
      out.push_back(loop);
    }
  }
  return out;
}

bool CJxVQAPIHelperImpl::boxContains(const OdGeExtents3d& a, const OdGeExtents3d& b)
{
  // The slack applies to each side, so two boxes that are equal within it contain each other. The
  // order in which callers ask the two questions therefore decides which loop counts as the inner
  // one.
  const double t = OdGeContext::gTol.equalPoint();
  return a.minPoint().x <= b.minPoint().x + t && a.minPoint().y <= b.minPoint().y + t &&
         a.minPoint().z <= b.minPoint().z + t && a.maxPoint().x >= b.maxPoint().x - t &&
         a.maxPoint().y >= b.maxPoint().y - t && a.maxPoint().z >= b.maxPoint().z - t;
}

OdGeExtents3d CJxVQAPIHelperImpl::loopExtents(const VQAPI_HatchLoop& loop) const
{
  OdGeExtents3d box;
  if (!loop.m_polyline.isNull()) {
    loop.m_polyline->getGeomExtents(box);
  } else if (!loop.m_curves.empty()) {
    // Curves have no height, so their box lies flat at z = 0. If no curve in the list is of a
    // measured type, the box stays invalid and AppendLoops keeps the loop out of its trees.
    const OdGeExtents2d b = calculateExtents(loop.m_curves);
    if (b.isValidExtents())
      box.set(OdGePoint3d(b.minPoint().x, b.minPoint().y, 0), OdGePoint3d(b.maxPoint().x, b.maxPoint().y, 0));
  } else {
    // Of every entity: the first alone would not hold a loop chained from
    // several curves.
    for (const OdDbObjectId& id : loop.m_ids) {
      if (const OdGeExtents3d* known = m_boxes.find(id)) {
        box.addExt(*known);
        continue;
      }
      OdDbEntityPtr ent = OdDbEntity::cast(id.openObject().get());
      OdGeExtents3d one;
      if (!ent.isNull() && ent->getGeomExtents(one) == eOk)
        box.addExt(one);
    }
  }
  return box;
}

int CJxVQAPIHelperImpl::AppendLoops(OdDbBlockTableRecord* owner, CJxDocument* document, OdDbHatch* hatch,
                                    const std::vector<VQAPI_HatchLoop>& loops)
{
  if (loops.empty()) {
    if (hatch->isDBRO())
      hatch->erase();
    return 5;
  }
  // Each loop is matched only against the loops whose boxes meet its box:
  // no other can contain it or lie in it. The walks keep the list's order.
  std::vector<OdGeExtents3d> boxes;
  for (const VQAPI_HatchLoop& l : loops)
    boxes.push_back(loopExtents(l));
  // The stored boxes are exact and only the query box is grown, which is enough to catch pairs
  // that touch within the tolerance.
  auto item = [&](size_t place, size_t loop) { return BoxItem(exact(boxes[loop]), place); };
  // The list: loops by place, those left marked; the tree is built once and
  // its answers filtered by the marks.
  std::vector<BoxItem> items, found;
  std::vector<size_t> candidates;
  std::vector<char> alive(loops.size(), 1);
  // A loop without a valid box is left out, so it can never be reported as containing another loop
  // or lying in one.
  for (size_t i = 0; i < loops.size(); ++i)
    if (boxes[i].isValidExtents())
      items.push_back(item(i, i));
  const BoxTree tree(items.begin(), items.end());
  std::vector<size_t> inner;
  for (size_t l = 0; l < loops.size(); ++l) {
    if (!alive[l])
      continue;
    // The loop leaves the list before the query, since its box contains itself and it would
    // otherwise be taken as its own container.
    alive[l] = 0;
    bool isInner = false;
    meeting(tree, boxes[l], alive, found, candidates);
    for (size_t other : candidates) {
      // Being contained is asked first. Of two loops with the same box the earlier goes to the
      // inner list, and the later, finding nothing left to match, becomes external.
      if (boxContains(boxes[other], boxes[l])) {
        isInner = true;
        break;
      }
      if (boxContains(boxes[l], boxes[other])) {
        inner.push_back(other);
        alive[other] = 0;
      }
    }
    // For C inside B inside A, listed as B, A, C: B is put aside as inner, then A takes C as inner
    // and is appended as external, leaving B and C for the second pass.
    if (isInner)
      inner.push_back(l);
    else
      AppendLoop(owner, document, hatch, loops[l], OdDbHatch::kExternal);
  }
  // Inner loops by their places in the inner list.
  items.clear();
  std::vector<char> innerAlive(inner.size(), 1);
  for (size_t place = 0; place < inner.size(); ++place)
    if (boxes[inner[place]].isValidExtents())
      items.push_back(item(place, inner[place]));
  const BoxTree innerTree(items.begin(), items.end());
  for (size_t mPlace = 0; mPlace < inner.size(); ++mPlace) {
    if (!innerAlive[mPlace])
      continue;
    innerAlive[mPlace] = 0;
    const size_t m = inner[mPlace];
    bool done = false;
    meeting(innerTree, boxes[m], innerAlive, found, candidates);
    // Among inner loops, one that holds another is outermost and the one held is default. With B
    // and C left and C inside B, C is appended first as kDefault and marked used, then B follows
    // as kOutermost.
    for (size_t place : candidates) {
      const size_t other = inner[place];
      if (boxContains(boxes[other], boxes[m])) {
        AppendLoop(owner, document, hatch, loops[m], OdDbHatch::kDefault);
        done = true;
        break;
      }
      if (boxContains(boxes[m], boxes[other])) {
        AppendLoop(owner, document, hatch, loops[other], OdDbHatch::kDefault);
        innerAlive[place] = 0;
      }
    }
    if (!done)
      AppendLoop(owner, document, hatch, loops[m], OdDbHatch::kOutermost);
  }
  return 0;
}

int CJxVQAPIHelperImpl::AppendLoop(OdDbBlockTableRecord*, CJxDocument* document, OdDbHatch* hatch,
                                   const VQAPI_HatchLoop& loop, OdInt32 type)
{
  try {
    // Asked again after each append, since a new loop goes to the end and the source ids have to
    // be attached to that very loop.
    auto last = [&]() { return hatch->numLoops() - 1; };
    if ((loop.m_kind & VQAPI_HatchLoop::kInternalPoint) && (loop.m_kind & VQAPI_HatchLoop::kPolyline) &&
        !loop.m_polyline.isNull()) {
      OdGePoint2dArray vertices;
      OdGeDoubleArray bulges;
      // The polyline is in world coordinates; the hatch takes its plane's.
      const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(hatch->normal());
      for (unsigned i = 0; i < loop.m_polyline->numVerts(); ++i) {
        OdGePoint3d p;
        loop.m_polyline->getPointAt(i, p);
        const OdGePoint3d q = toPlane * p;
        vertices.append(OdGePoint2d(q.x, q.y));
        bulges.append(loop.m_polyline->getBulgeAt(i));
      }
      // When the ids include texts, each text becomes a text box loop of its own and the polyline
      // found around them is not appended at all.
      bool textBoxes = false;
      for (const OdDbObjectId& id : loop.m_ids) {
        OdDbObjectPtr obj = id.openObject();
        if (obj.isNull() || !(OdDbText::cast(obj.get()) || OdDbMText::cast(obj.get())))
          continue;
        textBoxes = true;
        hatch->appendLoop(type | OdDbHatch::kTextbox, OdDbObjectIdArray{id});
        // The text itself stands for what a pick at its middle finds.
        if (hatch->associative())
          hatch->setAssocObjIdsAt(last(), OdDbObjectIdArray{id});
      }
      if (textBoxes)
        return 0;
      hatch->appendLoop(type | OdDbHatch::kPolyline | OdDbHatch::kDerived | (loop.m_kind & VQAPI_HatchLoop::kTextBox),
                        vertices, bulges);
      hatch->appendSeedPoint(loop.m_seed);
      if (hatch->associative())
        hatch->setAssocObjIdsAt(last(), loop.m_ids);
      return 0;
    }
    if (loop.m_kind & VQAPI_HatchLoop::kInternalPoint) {
      // A picked area without a usable polyline goes in as separate edges, marked as derived and
      // with its seed point, like the polyline case above.
      EdgeArray copies;
      for (OdGeCurve2d* c : loop.m_curves)
        copies.append(c->copy());
      hatch->appendLoop(type | OdDbHatch::kDerived, copies);
      hatch->appendSeedPoint(loop.m_seed);
      if (hatch->associative())
        hatch->setAssocObjIdsAt(last(), loop.m_ids);
      return 0;
    }
    type |= loop.m_kind;
    if (!loop.m_curves.empty()) {
      // The hatch gets copies because the loop only borrows its curves: m_engineCurves still frees
      // the originals, and the hatch has to outlive them.
      EdgeArray copies;
      for (OdGeCurve2d* c : loop.m_curves)
        copies.append(c->copy());
      hatch->appendLoop(type, copies);
    } else {
      hatch->appendLoop(type, loop.m_ids);
    }
    unsigned at = 0;
    // This comes after appendLoop, which needs the entity to read its shape. Associativity is
    // switched off before the erase, so that neither this loop nor later ones of the hatch get
    // source ids attached. Only the first id is looked up, as a made boundary is a single entity
    // in its loop.
    if (!loop.m_ids.empty() && m_boundaryList.find(loop.m_ids[0], at) && !m_settings.m_keepBoundaryEntities) {
      hatch->setAssociative(false);
      m_boundaryList.removeAt(at);
      OdDbObjectPtr boundary = loop.m_ids[0].openObject(OdDb::kForWrite);
      if (!boundary.isNull())
        boundary->erase();
    }
    if (hatch->associative())
      hatch->setAssocObjIdsAt(last(), loop.m_ids);
  } catch (const OdError&) {
    return 5;
  }
  return 0;
}

OdGeExtents2d CJxVQAPIHelperImpl::calculateExtents(const OdArray<OdGeCurve2d*>& curves)
{
  OdGeExtents2d box;
  // Null entries and curve types not named below add nothing, so a list of only those returns a
  // box that is not valid.
  for (const OdGeCurve2d* c : curves) {
    if (!c)
      continue;
    switch (c->type()) {
    case OdGe::kCircArc2d:
    case OdGe::kEllipArc2d:
    case OdGe::kNurbCurve2d:
      box.addExt(c->boundBlock());
      break;
    case OdGe::kLineSeg2d: {
      const OdGeLineSeg2d* l = static_cast<const OdGeLineSeg2d*>(c);
      OdGeExtents2d seg;
      seg.addPoint(l->startPoint());
      seg.addPoint(l->endPoint());
      box.addExt(seg);
      break;
    }
    default:
      break;
    }
  }
  return box;
}

OdGeExtents2d CJxVQAPIHelperImpl::calculateExtents(const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges)
{
  // A polyline outside any database does the measuring, so that arcs count beyond their vertices.
  // Points (0,0) and (2,0) with bulges 1 and 0 give a half circle below the line, and the box runs
  // from (0,-1) to (2,0).
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  for (unsigned i = 0; i < points.size(); ++i)
    polyline->addVertexAt(i, points[i], bulges.empty() ? 0.0 : bulges[i]);
  // Closing adds the side from the last point back to the first, which also brings the last bulge
  // into the box.
  polyline->setClosed(true);
  OdGeExtents3d box;
  OdGeExtents2d result;
  if (polyline->getGeomExtents(box) == eOk)
    result.set(OdGePoint2d(box.minPoint().x, box.minPoint().y), OdGePoint2d(box.maxPoint().x, box.maxPoint().y));
  return result;
}

bool CJxVQAPIHelperImpl::isSolidFill(int hatchObjectType, const CJxString& patternName)
{
  // Either sign is enough, and the name is compared without regard to case, so "solid" counts too.
  return hatchObjectType == 1 || patternName.toQString().compare(QStringLiteral("SOLID"), Qt::CaseInsensitive) == 0;
}
