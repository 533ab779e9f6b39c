// Hatch loops of the automation helper: which loops are valid (entities
// taken apart, open curves chained into closed ones), how they nest by
// their boxes, and how each goes into the hatch.
#include "CJxVQAPIHelperImpl.h"
#include <CJxDocument.h>
#include <CJxHatchEngine.h>
#include <OdDbCurve.h>
#include <OdDbMText.h>
#include <OdDbText.h>
#include <cmath>
#include <unordered_map>

namespace {
// A curve is closed when it says so or its ends meet within the tolerance.
bool isDbCurveClosed(const OdDbCurve* curve, const OdGeTol& tol)
{
  if (curve->isClosed())
    return true;
  OdGePoint3d s, e;
  return curve->getStartPoint(s) == eOk && curve->getEndPoint(e) == eOk && s.isEqualTo(e, tol);
}

// Points equal within 1e-10, found through a grid of cells of 1e-9.
class PointIndex {
public:
  void add(const OdGePoint2d& p, int entry) { m_cells[key(cell(p.x), cell(p.y))].push_back({p, entry}); }
  // Calls f(entry) for entries with a point within the tolerance.
  template <class F> void near(const OdGePoint2d& p, F f) const
  {
    const long long cx = cell(p.x), cy = cell(p.y);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        auto it = m_cells.find(key(cx + dx, cy + dy));
        if (it != m_cells.end())
          for (const auto& item : it->second)
            if (item.first.isEqualTo(p, OdGeTol(1e-10)))
              f(item.second);
      }
  }

private:
  static long long cell(double v) { return (long long)std::floor(v / 1e-9); }
  static long long key(long long x, long long y) { return x * 73856093LL ^ y * 19349663LL; }
  std::unordered_map<long long, std::vector<std::pair<OdGePoint2d, int>>> m_cells;
};
} // namespace

bool CJxVQAPIHelperImpl::validLoopOnItsOwn(const OdArray<OdGeCurve2d*>& curves)
{
  if (curves.empty() || !curves[0] || !curves[0]->isKindOf(OdGe::kCurve2d))
    return false;
  const OdGeTol& tol = OdGeContext::gTol;
  if (curves[0]->isClosed(tol))
    return true;
  OdGePoint2d start, end;
  if (!curves[0]->hasStartPoint(start) || !curves[0]->hasEndPoint(end))
    return false;
  if (start.isEqualTo(end, tol))
    return true;
  if (curves.size() == 1)
    return false;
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
  OdArray<OdDbObjectId> open;
  for (const VQAPI_HatchLoop& loop : loops) {
    if (loop.m_kind & VQAPI_HatchLoop::kInternalPoint) {
      out.push_back(loop);
      continue;
    }
    if (!loop.m_curves.empty()) {
      if (validLoopOnItsOwn(loop.m_curves))
        out.push_back(loop);
      else
        open.insert(open.end(), loop.m_ids.begin(), loop.m_ids.end());
      continue;
    }
    for (const OdDbObjectId& id : loop.m_ids) {
      OdDbEntityPtr ent = OdDbEntity::cast(id.openObject().get());
      if (ent.isNull())
        continue;
      if (const OdDbCurve* curve = OdDbCurve::cast(ent.get())) {
        if (isDbCurveClosed(curve, OdGeTol(1e-6, 1e-6))) {
          VQAPI_HatchLoop own;
          own.m_ids.append(id);
          out.push_back(own);
        } else {
          open.append(id);
        }
        continue;
      }
      std::vector<OdArray<OdGeCurve2d*>> lists;
      CJxHatchEngine::createEdgesArraysForBlkRef(ent.get(), m_workingPlane, lists);
      for (const auto& list : lists)
        for (OdGeCurve2d* c : list)
          m_engineCurves.emplace_back(c);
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

  // Chaining. The ends of every open curve, in the working plane, once.
  struct Entry {
    OdDbObjectId id;
    bool curve = false;
    bool ends = false;
    OdGePoint2d s, e;
    bool alive = true;
  };
  std::vector<Entry> entries(open.size());
  PointIndex index;
  for (size_t i = 0; i < open.size(); ++i) {
    Entry& en = entries[i];
    en.id = open[i];
    OdDbCurvePtr curve = OdDbCurve::cast(open[i].openObject().get());
    en.curve = !curve.isNull();
    OdGePoint3d s, e;
    if (en.curve && curve->getStartPoint(s) == eOk && curve->getEndPoint(e) == eOk) {
      en.ends = true;
      const OdGePoint3d ps = m_workingPlane * s, pe = m_workingPlane * e;
      en.s = OdGePoint2d(ps.x, ps.y);
      en.e = OdGePoint2d(pe.x, pe.y);
      index.add(en.s, int(i));
      index.add(en.e, int(i));
    }
  }
  const OdGeTol tol(1e-10, 1e-10);
  size_t head = 0;
  size_t left = entries.size();
  auto take = [&](size_t i) {
    entries[i].alive = false;
    --left;
  };
  while (left > 0) {
    while (!entries[head].alive)
      ++head;
    const size_t first = head;
    if (!entries[first].curve) {
      take(first);
      VQAPI_HatchLoop own;
      own.m_ids.append(entries[first].id);
      out.push_back(own);
      continue;
    }
    take(first);
    if (!entries[first].ends)
      continue;
    OdArray<OdDbObjectId> chain{entries[first].id};
    OdGePoint2d start = entries[first].s, end = entries[first].e;
    for (;;) {
      // The first entry of the list that meets either end of the chain.
      int best = -1;
      auto consider = [&](int i) {
        if (entries[size_t(i)].alive && (best < 0 || i < best))
          best = i;
      };
      index.near(end, consider);
      index.near(start, consider);
      if (best < 0)
        break;
      Entry& en = entries[size_t(best)];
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
  const double t = OdGeContext::gTol.equalPoint();
  return a.minPoint().x <= b.minPoint().x + t && a.minPoint().y <= b.minPoint().y + t &&
         a.minPoint().z <= b.minPoint().z + t && a.maxPoint().x >= b.maxPoint().x - t &&
         a.maxPoint().y >= b.maxPoint().y - t && a.maxPoint().z >= b.maxPoint().z - t;
}

OdGeExtents3d CJxVQAPIHelperImpl::loopExtents(const VQAPI_HatchLoop& loop)
{
  OdGeExtents3d box;
  if (!loop.m_polyline.isNull()) {
    loop.m_polyline->getGeomExtents(box);
  } else if (!loop.m_curves.empty()) {
    const OdGeExtents2d b = calculateExtents(loop.m_curves);
    if (b.isValidExtents())
      box.set(OdGePoint3d(b.minPoint().x, b.minPoint().y, 0), OdGePoint3d(b.maxPoint().x, b.maxPoint().y, 0));
  } else if (!loop.m_ids.empty()) {
    OdDbEntityPtr ent = OdDbEntity::cast(loop.m_ids[0].openObject().get());
    if (!ent.isNull())
      ent->getGeomExtents(box);
  }
  return box;
}

int CJxVQAPIHelperImpl::AppendLoops(OdDbBlockTableRecord* owner, CJxDocument* document, OdDbHatch* hatch,
                                    std::vector<VQAPI_HatchLoop> loops)
{
  if (loops.empty()) {
    if (hatch->isDBRO())
      hatch->erase();
    return 5;
  }
  std::vector<OdGeExtents3d> boxes;
  for (const VQAPI_HatchLoop& l : loops)
    boxes.push_back(loopExtents(l));
  std::vector<size_t> list(loops.size()), inner;
  for (size_t i = 0; i < list.size(); ++i)
    list[i] = i;
  while (!list.empty()) {
    const size_t l = list.front();
    list.erase(list.begin());
    bool isInner = false;
    for (auto it = list.begin(); it != list.end();) {
      if (boxContains(boxes[*it], boxes[l])) {
        isInner = true;
        break;
      }
      if (boxContains(boxes[l], boxes[*it])) {
        inner.push_back(*it);
        it = list.erase(it);
      } else {
        ++it;
      }
    }
    if (isInner)
      inner.push_back(l);
    else
      AppendLoop(owner, document, hatch, loops[l], OdDbHatch::kExternal);
  }
  while (!inner.empty()) {
    const size_t m = inner.front();
    inner.erase(inner.begin());
    bool done = false;
    for (auto it = inner.begin(); it != inner.end();) {
      if (boxContains(boxes[*it], boxes[m])) {
        AppendLoop(owner, document, hatch, loops[m], OdDbHatch::kDefault);
        done = true;
        break;
      }
      if (boxContains(boxes[m], boxes[*it])) {
        AppendLoop(owner, document, hatch, loops[*it], OdDbHatch::kDefault);
        it = inner.erase(it);
      } else {
        ++it;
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
      EdgeArray copies;
      for (OdGeCurve2d* c : loop.m_curves)
        copies.append(c->copy());
      hatch->appendLoop(type, copies);
    } else {
      hatch->appendLoop(type, loop.m_ids);
    }
    unsigned at = 0;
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
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  for (unsigned i = 0; i < points.size(); ++i)
    polyline->addVertexAt(i, points[i], bulges.empty() ? 0.0 : bulges[i]);
  polyline->setClosed(true);
  OdGeExtents3d box;
  OdGeExtents2d result;
  if (polyline->getGeomExtents(box) == eOk)
    result.set(OdGePoint2d(box.minPoint().x, box.minPoint().y), OdGePoint2d(box.maxPoint().x, box.maxPoint().y));
  return result;
}

bool CJxVQAPIHelperImpl::isSolidFill(int hatchObjectType, const CJxString& patternName)
{
  return hatchObjectType == 1 || patternName.toQString().compare(QStringLiteral("SOLID"), Qt::CaseInsensitive) == 0;
}
