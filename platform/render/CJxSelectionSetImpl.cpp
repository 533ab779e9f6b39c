/*
 * Fills a selection set by window, crossing, polygon, fence, point, group and other ways. Those
 * that pick by place get candidates from a CJxScene and decide the rest with CJxSelectionGeometry;
 * the others walk block records or lists of ids. They all end in take, which adds, removes or
 * toggles the ids found and keeps the counts that GetResultsText later reads. Paper viewports and
 * entities that the filter refuses are sorted out on the way there.
 */
#include "CJxSelectionSetImpl.h"
#include <OdDbGroup.h>
#include <QCoreApplication>
#include <CJxCommandContext.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbViewport.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbLayerTableRecord.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Drops z: regions and distances are worked out in the x, y plane, while the full points go on
// into CJxSelectionData.
QPointF planar(const OdGePoint3d& p) { return QPointF(p.x, p.y); }

std::vector<QPointF> planar(const OdArray<OdGePoint3d>& points)
{
  std::vector<QPointF> out;
  out.reserve(points.size());
  for (const OdGePoint3d& p : points)
    out.push_back(planar(p));
  return out;
}

OdArray<OdGePoint3d> pointsOf(std::initializer_list<OdGePoint3d> points)
{
  OdArray<OdGePoint3d> out;
  for (const OdGePoint3d& p : points)
    out.append(p);
  return out;
}

CJxSelectionSet* makeSet(CJxCommandContext* context)
{
  // Without a context, or with a database that isn't an OdDbDatabase, no set is made and the
  // caller gets null.
  OdDbDatabase* db = context ? dynamic_cast<OdDbDatabase*>(context->baseDatabase()) : nullptr;
  return db ? new CJxSelectionSetImpl(db) : nullptr;
}

} // namespace

CJxSelectionSetImpl::CJxSelectionSetImpl(OdDbDatabase* database, CJxScene* scene) : m_db(database), m_scene(scene) {}
CJxSelectionSetImpl::~CJxSelectionSetImpl() = default;

void CJxSelectionSetImpl::Register() { SetJxSelectionSetFactory(&makeSet); }

// Without a space set, the current one is looked up at each call, so the answer changes when the
// user moves to another sheet. Without a database it is null.
OdDbObjectId CJxSelectionSetImpl::GetSpace() const
{
  if (!m_space.isNull() || !m_db)
    return m_space;
  return m_db->currentSpaceId();
}

// A scene passed to the constructor is built here only if it isn't built yet, so its block can
// differ from GetSpace(). The set's own scene is made at first use, and Build is called on it each
// time with the space of that moment.
const CJxScene& CJxSelectionSetImpl::scene()
{
  if (m_scene) {
    if (!m_scene->IsBuilt() && m_db)
      m_scene->Build(GetSpace());
    return *m_scene;
  }
  if (!m_own)
    m_own.reset(new CJxScene(m_db));
  if (m_db)
    m_own->Build(GetSpace());
  return *m_own;
}

bool CJxSelectionSetImpl::onSheet(const CJxScene& s) const
{
  return m_db && s.Block() != m_db->getModelSpaceId();
}

bool CJxSelectionSetImpl::isPaper(const OdDbObjectId& id)
{
  // A sheet's own viewport is its paper, not something drawn on it.
  OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
  // An id that doesn't open as a viewport gives a null pointer and so isn't paper.
  return !viewport.isNull() && viewport->number() == 1;
}

// Opens the object only when there is a filter; then an id that isn't an entity fails.
bool CJxSelectionSetImpl::passes(const OdDbObjectId& id) const
{
  if (!m_filter)
    return true;
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  return !entity.isNull() && m_filter(*entity);
}

// The changes are made between BeginSelection and EndSelection, also when nothing was found, so an
// empty pick still counts as a step. Removing goes before toggling when both modes are on.
int CJxSelectionSetImpl::take(const std::vector<OdDbObjectId>& found, CJxSelectionData::Method method,
                              const OdArray<OdGePoint3d>& points)
{
  CJxSelectionData data(method, points);
  data.SetRemoval(m_removeMode);
  BeginSelection(data);
  m_duplicates = m_removed = 0;
  if (m_removeMode) {
    for (const OdDbObjectId& id : found)
      if (erase(id))
        ++m_removed;
  } else if (m_toggleMode) {
    for (const OdDbObjectId& id : found)
      if (IsMember(id)) {
        if (erase(id))
          ++m_removed;
      } else {
        append(id);
      }
  } else {
    // Whatever appendAll doesn't count as added was a member already: with 5 found and 3 added,
    // the text reads "5 found (2 duplicate)".
    m_duplicates = int(found.size() - appendAll(found));
  }
  EndSelection();
  m_found = int(found.size());
  m_stepped = true;
  return m_found;
}

CJxString CJxSelectionSetImpl::GetResultsText() const
{
  // Before the first step there is nothing to report; after a step that found nothing the text is
  // "0 found".
  if (!m_stepped)
    return CJxString();
  QString text = QCoreApplication::translate("CJxSelectionSetImpl", "%1 found").arg(m_found);
  if (m_duplicates > 0)
    text += QCoreApplication::translate("CJxSelectionSetImpl", " (%1 duplicate)").arg(m_duplicates);
  if (m_removed > 0)
    text += QCoreApplication::translate("CJxSelectionSetImpl", ", %1 removed").arg(m_removed);
  return CJxString(text);
}

int CJxSelectionSetImpl::selectRegion(const CJxSelectionGeometry::Region& region, bool inside,
                                      CJxSelectionData::Method method, const OdArray<OdGePoint3d>& points)
{
  // Takes over the buffer of the last call to spare a new allocation. It still holds the old ids,
  // so it must be cleared.
  std::vector<OdDbObjectId> found = std::move(m_spare);
  found.clear();
  if (region.box.IsValid()) {
    const CJxScene& s = scene();
    const bool sheet = onSheet(s);
    // The box of graphics is tight: graphics lie inside a window exactly
    // when their box does, and meet it when their box lies inside it. Only
    // the rest is decided from the graphics themselves (their records read).
    const bool window = region.kind == CJxSelectionGeometry::kRectangle;
    if (window && inside) {
      s.CollectInside(region.box, found);
      // Without a filter and off a sheet no id could be refused, so the pass over the list is left
      // out.
      if (m_filter || sheet)
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [&](const OdDbObjectId& id) { return (sheet && isPaper(id)) || !passes(id); }),
                    found.end());
    } else {
      s.VisitSlots(region.box, [&](std::uint32_t slot, OdDbStub* id, const CJxScene::Box* bounds) {
        bool hit;
        // An entry may come without bounds; it then goes to the exact tests.
        if (window && bounds && region.box.Contains(*bounds))
          hit = true;
        else if (inside)
          hit = CJxSelectionGeometry::Inside(s.RecordAt(slot).graphics, region);
        else
          hit = CJxSelectionGeometry::Meets(s.RecordAt(slot).graphics, region);
        // isPaper and passes may open the object, so they run only for a hit.
        if (hit && !(sheet && isPaper(OdDbObjectId(id))) && passes(OdDbObjectId(id)))
          found.push_back(OdDbObjectId(id));
      });
    }
  }
  // The list must stay whole until take is done; only then does its buffer go back to m_spare.
  const int taken = take(found, method, points);
  m_spare = std::move(found);
  return taken;
}

int CJxSelectionSetImpl::SelectByWindow(const OdGePoint3d& c1, const OdGePoint3d& c2)
{
  return selectRegion(CJxSelectionGeometry::Rectangle(planar(c1), planar(c2)), true, CJxSelectionData::kWindow,
                      pointsOf({c1, c2}));
}

int CJxSelectionSetImpl::SelectByCrossingWindow(const OdGePoint3d& c1, const OdGePoint3d& c2)
{
  return selectRegion(CJxSelectionGeometry::Rectangle(planar(c1), planar(c2)), false,
                      CJxSelectionData::kCrossingWindow, pointsOf({c1, c2}));
}

int CJxSelectionSetImpl::SelectByBox(const OdGePoint3d& first, const OdGePoint3d& second)
{
  // The direction decides: left to right selects as a window, right to left as a crossing. From x
  // = 10 to x = 4 is a crossing; equal x counts as a window.
  return selectRegion(CJxSelectionGeometry::Rectangle(planar(first), planar(second)), second.x >= first.x,
                      CJxSelectionData::kBox, pointsOf({first, second}));
}

int CJxSelectionSetImpl::SelectByPolygon(const OdArray<OdGePoint3d>& points)
{
  return selectRegion(CJxSelectionGeometry::Polygon(planar(points)), true, CJxSelectionData::kPolygon, points);
}

int CJxSelectionSetImpl::SelectByCrossingPolygon(const OdArray<OdGePoint3d>& points)
{
  return selectRegion(CJxSelectionGeometry::Polygon(planar(points)), false, CJxSelectionData::kCrossingPolygon,
                      points);
}

int CJxSelectionSetImpl::SelectByFence(const OdArray<OdGePoint3d>& points)
{
  return selectRegion(CJxSelectionGeometry::Fence(planar(points)), false, CJxSelectionData::kFence, points);
}

int CJxSelectionSetImpl::SelectByPoint(const OdGePoint3d& point, double aperture, bool single)
{
  // A negative aperture is treated as 0, which leaves only graphics that the point lies exactly
  // on.
  const double r = std::max(0.0, aperture);
  CJxSpatialIndex::Box box;
  box.minX = point.x - r;
  box.maxX = point.x + r;
  box.minY = point.y - r;
  box.maxY = point.y + r;
  std::vector<const CJxScene::Record*> records;
  const CJxScene& s = scene();
  const bool sheet = onSheet(s);
  // The box is a square around the pick circle, so it may bring in too much. With r = 5, a point 4
  // off in both x and y is in the square but 5.66 away, and the distance test below drops it.
  s.Query(box, records);
  std::vector<OdDbObjectId> found;
  double best = std::numeric_limits<double>::infinity();
  OdDbObjectId nearest;
  // Later records lie on top: among equals the topmost wins.
  for (const CJxScene::Record* rec : records) {
    const double d = CJxSelectionGeometry::Distance(rec->graphics, planar(point));
    // Written as a negation so that a distance that is NaN is refused too.
    if (!(d <= r) || (sheet && isPaper(OdDbObjectId(rec->id))) || !passes(OdDbObjectId(rec->id)))
      continue;
    found.push_back(OdDbObjectId(rec->id));
    if (d <= best) {
      best = d;
      nearest = OdDbObjectId(rec->id);
    }
  }
  // The counts follow this cut: a single pick over three entities reports one found.
  if (single && !nearest.isNull())
    found.assign(1, nearest);
  return take(found, CJxSelectionData::kPoint, pointsOf({point}));
}

// Reads the block records themselves and not the scene, so spaces that the scene doesn't show are
// covered too.
int CJxSelectionSetImpl::SelectAll()
{
  std::vector<OdDbObjectId> found;
  if (m_db) {
    // The current space (the model, or the sheet worked on), else the
    // whole drawing: the model, then every sheet in the block table's order.
    std::vector<OdDbObjectId> spaces;
    if (GetRemoveFlags() & kAllInCurrentSpace) {
      spaces.push_back(m_db->currentSpaceId());
    } else {
      spaces.push_back(m_db->getModelSpaceId());
      OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_db->getBlockTableId().openObject().get());
      // If the block table can't be opened, the null iterator ends the loop at once and the model
      // alone is searched.
      for (OdDbSymbolTableIteratorPtr it = blocks.isNull() ? OdDbSymbolTableIteratorPtr() : blocks->newIterator();
           !it.isNull() && !it->done(); it->step()) {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
        // The model space is also a layout block and is already in the list, so it is left out
        // here to keep its entities from being found twice.
        if (!block.isNull() && block->isLayout() && it->getRecordId() != m_db->getModelSpaceId())
          spaces.push_back(it->getRecordId());
      }
    }
    for (const OdDbObjectId& space : spaces) {
      OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(space.openObject().get());
      if (btr.isNull())
        continue;
      for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step()) {
        if (isPaper(it->objectId()))
          continue;
        if (passes(it->objectId()))
          found.push_back(it->objectId());
      }
    }
  }
  return take(found, CJxSelectionData::kAll, OdArray<OdGePoint3d>());
}

// Takes the last entity in the block's order. The filter is asked about that one alone: if it
// refuses, nothing is found, and no earlier entity takes its place.
int CJxSelectionSetImpl::SelectLast()
{
  std::vector<OdDbObjectId> found;
  if (m_db) {
    const OdDbObjectId space = GetSpace();
    const bool sheet = space != m_db->getModelSpaceId();
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(space.openObject().get());
    OdDbObjectId last;
    if (!btr.isNull())
      for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step())
        if (!sheet || !isPaper(it->objectId()))
          last = it->objectId();
    if (!last.isNull() && passes(last))
      found.push_back(last);
  }
  return take(found, CJxSelectionData::kLast, OdArray<OdGePoint3d>());
}

bool CJxSelectionSetImpl::SelectPrevious(const OdArray<OdDbObjectId>& previous)
{
  // Returns before take, so the counts and text of the step before stay as they were. A list whose
  // entities are all erased still returns true, with 0 found.
  if (previous.isEmpty())
    return false;
  std::vector<OdDbObjectId> found;
  for (const OdDbObjectId& id : previous)
    if (!id.isNull() && !id.isErased() && passes(id))
      found.push_back(id);
  take(found, CJxSelectionData::kPrevious, OdArray<OdGePoint3d>());
  return true;
}

int CJxSelectionSetImpl::SelectGroup(const OdDbObjectId& group)
{
  std::vector<OdDbObjectId> found;
  OdDbGroupPtr g = OdDbGroup::cast(group.openObject().get());
  if (!g.isNull())
    for (const OdDbObjectId& id : g->allEntityIds())
      if (!id.isNull() && !id.isErased() && id.database() == m_db && passes(id))
        found.push_back(id);
  return take(found, CJxSelectionData::kGroup, OdArray<OdGePoint3d>());
}

void CJxSelectionSetImpl::Remove(int flags, CJxUserIO* io, bool highlight)
{
  // The base class handles the flags first; the tests below are then made on the members that
  // remain.
  CJxSelectionSet::Remove(flags, io, highlight);
  const int layerFlags = kRemoveLocked | kRemoveFrozen | kRemoveOff | kRemoveInvisible | kRemoveOtherSpace;
  if (!(flags & layerFlags))
    return;
  // A built scene has the say over which space counts as the current one here, as its block is
  // where picks by place come from.
  const OdDbObjectId space = m_scene && m_scene->IsBuilt() ? m_scene->Block() : GetSpace();
  // Returning true removes the member. One whose entity or layer can't be opened stays, as there
  // is nothing to judge it by.
  RemoveIf([&](const OdDbObjectId& id) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull())
      return false;
    // Visibility and owner are read from the entity itself, so they come before the layer has to
    // be opened.
    if ((flags & kRemoveInvisible) && entity->visibility() == OdDb::kInvisible)
      return true;
    if ((flags & kRemoveOtherSpace) && !space.isNull() && entity->ownerId() != space)
      return true;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
    if (layer.isNull())
      return false;
    return ((flags & kRemoveLocked) && layer->isLocked()) || ((flags & kRemoveFrozen) && layer->isFrozen()) ||
           ((flags & kRemoveOff) && layer->isOff());
  });
}
