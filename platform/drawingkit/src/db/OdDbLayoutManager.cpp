/*
 * Creates, deletes, copies, renames and orders the sheets of a drawing, and tells registered
 * reactors about switches and renames. A sheet is three linked things: an entry in the layout
 * dictionary, a layout object and a paper space block, and the operations here keep them in step.
 * The model's layout is recognised by its block and is refused by rename, delete, copy and
 * reorder. Checks come before changes, and most failures are returned as results. Pointers are
 * released before the same object is opened again for writing or reactors are told.
 */
#include "OdDbLayoutManager.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLayout.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbIdMapping.h"
#include "OdDbObjectIterator.h"
#include "OdDbStructure.h"
#include "OdDbViewport.h"
#include "OdError.h"
#include <algorithm>
#include <utility>

OdDbLayoutManagerReactor::~OdDbLayoutManagerReactor() = default;

// One manager serves the whole program. It is made at the first call and stays owned by this
// function, so callers must not delete it.
OdDbLayoutManager* odDbLayoutManager()
{
  static OdDbLayoutManager manager;
  return &manager;
}

// Null and already listed reactors are ignored, so each is told once per event. The list holds
// bare pointers: a reactor must be removed before it is destroyed.
void OdDbLayoutManager::addReactor(OdDbLayoutManagerReactor* reactor)
{
  if (reactor && !hasReactor(reactor))
    m_reactors.push_back(reactor);
}

void OdDbLayoutManager::removeReactor(OdDbLayoutManagerReactor* reactor)
{
  // Removing a reactor that is not listed changes nothing.
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool OdDbLayoutManager::hasReactor(const OdDbLayoutManagerReactor* reactor) const
{
  return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

// Told from a copy of the list: a reactor may add or remove reactors; one
// removed meanwhile is not told.
template <class F> void OdDbLayoutManager::fire(F tell)
{
  // With A and B listed, if A removes B while being told, B is skipped; if A adds C, C is first
  // told at the next event.
  const std::vector<OdDbLayoutManagerReactor*> listed = m_reactors;
  for (OdDbLayoutManagerReactor* r : listed)
    if (hasReactor(r))
      tell(r);
}

void OdDbLayoutManager::fireLayoutToBeDeactivated(const OdString& name, const OdDbObjectId& id)
{
  fire([&](OdDbLayoutManagerReactor* r) { r->layoutToBeDeactivated(name, id); });
}

void OdDbLayoutManager::fireLayoutSwitched(const OdString& name, const OdDbObjectId& id)
{
  fire([&](OdDbLayoutManagerReactor* r) { r->layoutSwitched(name, id); });
}

void OdDbLayoutManager::fireLayoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& id)
{
  fire([&](OdDbLayoutManagerReactor* r) { r->layoutRenamed(oldName, newName, id); });
}

// Reports a missing database by throwing, unlike the operations below, which return eNoDatabase.
void OdDbLayoutManager::setCurrentLayout(const OdString& name, OdDbDatabase* db)
{
  if (!db)
    throw OdError(eNoDatabase);
  db->setCurrentLayout(name);
}

// Changes the dictionary key and the layout's own name together, then tells the reactors. The
// checks run before the first change, so a refused rename leaves the drawing as it was.
OdResult OdDbLayoutManager::renameLayout(const OdString& oldName, const OdString& newName, OdDbDatabase* db)
{
  if (!db)
    return eNoDatabase;
  const OdDbObjectId id = db->findLayoutNamed(oldName);
  if (id.isNull())
    return eKeyNotFound;
  // "Model" is reserved in any letter case.
  if (newName.isEmpty() || newName.iCompare(L"Model") == 0)
    return eInvalidInput;
  // Finding the layout itself under the new name is no clash; this lets a rename through that only
  // changes the spelling of its own name.
  const OdDbObjectId other = db->findLayoutNamed(newName);
  if (!other.isNull() && other != id)
    return eDuplicateRecordName;
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
  if (layout.isNull())
    return eWrongObjectType;
  if (layout->getBlockTableRecordId() == db->getModelSpaceId())
    return eInvalidInput;
  const OdString was = layout->getLayoutName();
  // The same name again succeeds without a write or a notice.
  if (was == newName)
    return eOk;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId(false).openObject(OdDb::kForWrite).get());
  if (!layouts.isNull())
    layouts->setName(layouts->nameAt(id), newName);
  layout->setLayoutName(newName);
  // Let go before the reactors hear of it, so they can open the layout themselves and already see
  // the new name.
  layout.release();
  fireLayoutRenamed(was, newName, id);
  return eOk;
}

// --- making, erasing, copying and ordering sheets

namespace {

OdDbDictionaryPtr layoutDictionary(OdDbDatabase* db, OdDb::OpenMode mode)
{
  return OdDbDictionary::cast(db->getLayoutDictionaryId(mode == OdDb::kForWrite).openObject(mode).get());
}

// The sheets (every layout but the model's) in tab order; equal orders in
// the dictionary's order.
std::vector<std::pair<int, OdDbObjectId>> sheetsInTabOrder(OdDbDatabase* db)
{
  std::vector<std::pair<int, OdDbObjectId>> sheets;
  OdDbDictionaryPtr layouts = layoutDictionary(db, OdDb::kForRead);
  if (layouts.isNull())
    return sheets;
  for (const auto& e : layouts->entries()) {
    const OdDbObjectId id(e.second);
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
    // Entries that are not layouts are left out along with the model's, so callers may treat each
    // id returned as a sheet.
    if (!layout.isNull() && layout->getBlockTableRecordId() != db->getModelSpaceId())
      sheets.emplace_back(layout->getTabOrder(), id);
  }
  std::stable_sort(sheets.begin(), sheets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return sheets;
}

// Numbers the sheets 1, 2, ... in the order given; only changed ones are
// opened for write.
void renumber(const std::vector<OdDbObjectId>& order)
{
  int n = 1;
  for (const OdDbObjectId& id : order) {
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
    if (!layout.isNull() && layout->getTabOrder() != n) {
      // The read pointer must be let go before the same layout is opened for write. Orders 1, 3, 4
      // become 1, 2, 3 with only the last two sheets written.
      layout.release();
      OdDbLayout::cast(id.openObject(OdDb::kForWrite).get())->setTabOrder(n);
    }
    // Counts on even when an id did not open as a layout, so that id still uses up its number.
    ++n;
  }
}

// A sheet's paper takes the frame and the view of another's, or, with
// none, the layout's limits (its paper without them) shown whole.
void takeFrame(OdDbViewport* paper, const OdDbViewport* from, const OdDbLayout& layout)
{
  if (from) {
    paper->setCenterPoint(from->centerPoint());
    paper->setWidth(from->width());
    paper->setHeight(from->height());
    paper->setViewCenter(from->viewCenter());
    paper->setViewHeight(from->viewHeight());
    paper->setViewTarget(from->viewTarget());
    return;
  }
  OdGePoint2d low = layout.getLimMin(), high = layout.getLimMax();
  // Written as a negation so that limits of no area, reversed limits and values that are not
  // numbers all fall through to the paper size.
  if (!(high.x > low.x && high.y > low.y)) {
    double width = 0, height = 0;
    layout.getPlotPaperSize(width, height);
    // Neither limits nor paper size are usable: the viewport keeps the frame it has.
    if (!(width > 0 && height > 0))
      return;
    low = OdGePoint2d(0, 0);
    high = OdGePoint2d(width, height);
  }
  // Limits (0, 0) to (420, 297) give the centre (210, 148.5), width 420 and height 297. The view
  // height equals the frame height, so the sheet is shown at its true size.
  const OdGePoint2d middle((low.x + high.x) / 2, (low.y + high.y) / 2);
  paper->setCenterPoint(OdGePoint3d(middle.x, middle.y, 0));
  paper->setWidth(high.x - low.x);
  paper->setHeight(high.y - low.y);
  paper->setViewCenter(middle);
  paper->setViewHeight(high.y - low.y);
}

// Tries the numbers from 0 up and takes the first one free: with *Paper_Space0 and *Paper_Space1
// in the table the result is *Paper_Space2. A gap left by a deleted sheet is filled again.
OdString freePaperSpaceName(OdDbDatabase* db)
{
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  for (int n = 0;; ++n) {
    const OdString name = OdString::kFormat(L"*Paper_Space%d", n);
    if (table->getAt(name).isNull())
      return name;
  }
}

} // namespace

// Builds the block first, then the layout that points to it, then the link back from the block. A
// missing database, an empty name or a name in use is refused before anything is added.
OdResult OdDbLayoutManager::createLayout(const OdString& name, OdDbDatabase* db, OdDbObjectId* layoutId,
                                         OdDbObjectId* blockId)
{
  if (!db)
    return eNoDatabase;
  if (name.isEmpty())
    return eInvalidInput;
  if (!db->findLayoutNamed(name).isNull())
    return eDuplicateRecordName;
  // The new sheet goes after the highest number in use, not after the count: orders 1, 2, 5 give
  // 6. With no sheets yet it gets 1.
  int last = 0;
  for (const auto& sheet : sheetsInTabOrder(db))
    last = std::max(last, sheet.first);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  // The name is set before the block enters the table, which files it under that name.
  block->setName(freePaperSpaceName(db));
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
  // The block gets its id by being added; the layout needs that id below.
  const OdDbObjectId block_ = table->add(block);
  odDbEnsureBlockBeginEnd(db, block.get());
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(name);
  layout->setTabOrder(last + 1);
  layout->setBlockTableRecordId(block_);
  layout->setLimits(db->getPLIMMIN(), db->getPLIMMAX());
  if (db->getMEASUREMENT() == OdDb::kMetric)
    layout->setPlotPaperUnits(OdDbPlotSettings::kMillimeters);
  // Only now does the layout have an id, so the block's link back to it cannot be set earlier.
  const OdDbObjectId id = layoutDictionary(db, OdDb::kForWrite)->setAt(name, layout);
  block->setLayoutId(id);
  // The sheet has its paper from the start, as a sheet read from a file
  // has: a drawing saved before the sheet is first shown keeps it.
  odDbAddPaperViewport(db, block.get(), *layout);
  // Both outputs are optional and are written only on success.
  if (layoutId)
    *layoutId = id;
  if (blockId)
    *blockId = block_;
  return eOk;
}

// Finds an heir, moves the current or paper space role to it, erases the sheet's entities, block
// and layout, and closes the gap in the numbering. The roles must move first, while the old sheet
// is still whole.
OdResult OdDbLayoutManager::deleteLayout(const OdString& name, OdDbDatabase* db)
{
  if (!db)
    return eNoDatabase;
  const OdDbObjectId id = db->findLayoutNamed(name);
  if (id.isNull())
    return eKeyNotFound;
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
  if (layout.isNull())
    return eWrongObjectType;
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  if (blockId == db->getModelSpaceId())
    return eInvalidInput;
  // Let go here because the same layout is opened for write further down.
  layout.release();
  const auto sheets = sheetsInTabOrder(db);
  // A drawing keeps at least one sheet, so the last one cannot be deleted. This also guarantees
  // that there is an heir.
  if (sheets.size() < 2)
    return eVetoed;
  size_t at = 0;
  while (at < sheets.size() && sheets[at].second != id)
    ++at;
  // The heir is the next sheet or, for the last one, the sheet before it. Of three sheets,
  // deleting index 0 picks 1 and deleting index 2 picks 1 as well.
  const OdDbObjectId heir = sheets[at + 1 < sheets.size() ? at + 1 : at - 1].second;
  if (db->currentLayoutId() == id) {
    db->setCurrentLayout(heir);
  } else if (blockId == db->getPaperSpaceId()) {
    // The paper space block must stay a sheet's: the heir's takes its name.
    OdDbLayoutPtr next = OdDbLayout::cast(heir.openObject().get());
    odDbSwapPaperSpace(db, next->getBlockTableRecordId());
  }
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
  if (!block.isNull()) {
    // The ids are collected before any entity is erased, so the block is not changed while the
    // iterator is still walking it.
    std::vector<OdDbObjectId> drawn;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      drawn.push_back(it->objectId());
    for (const OdDbObjectId& e : drawn) {
      OdDbObjectPtr entity = e.openObject(OdDb::kForWrite);
      if (!entity.isNull())
        entity->erase();
    }
    block->erase();
  }
  // Taken out of the dictionary before the renumbering, since sheetsInTabOrder reads its sheets
  // from there.
  layoutDictionary(db, OdDb::kForWrite)->remove(id);
  OdDbObjectPtr gone = id.openObject(OdDb::kForWrite);
  if (!gone.isNull())
    gone->erase();
  std::vector<OdDbObjectId> order;
  for (const auto& sheet : sheetsInTabOrder(db))
    order.push_back(sheet.second);
  renumber(order);
  return eOk;
}

// Makes a fresh sheet through createLayout, overlays the source's settings, clones its entities
// and finally moves the copy to its position. The source is checked here, the new name by
// createLayout.
OdResult OdDbLayoutManager::cloneLayout(const OdString& source, const OdString& newName, int tabOrder,
                                        OdDbDatabase* db, OdDbObjectId* layoutId)
{
  if (!db)
    return eNoDatabase;
  const OdDbObjectId sourceId = db->findLayoutNamed(source);
  if (sourceId.isNull())
    return eKeyNotFound;
  OdDbLayoutPtr from = OdDbLayout::cast(sourceId.openObject().get());
  if (from.isNull())
    return eWrongObjectType;
  if (from->getBlockTableRecordId() == db->getModelSpaceId())
    return eInvalidInput;
  const OdDbObjectId sourceBlock = from->getBlockTableRecordId();
  const OdDbObjectId sourcePaper = from->overallVportId();
  OdDbObjectId id, blockId;
  const OdResult made = createLayout(newName, db, &id, &blockId);
  if (made != eOk)
    return made;
  {
    // The plot settings, limits, extents and coordinate system come along;
    // the copy keeps its own name, block and place.
    OdDbLayoutPtr copy = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
    // Saved because copyFrom overwrites it along with the name, the block and the active viewport,
    // which are all set again below.
    const int order = copy->getTabOrder();
    copy->copyFrom(from.get());
    copy->setLayoutName(newName);
    copy->setBlockTableRecordId(blockId);
    copy->setTabOrder(order);
    // The source's active viewport lies in the source's block, so the copy starts with none.
    copy->setActiveViewportId(OdDbObjectId());
  }
  from.release();
  // The copy's paper is its own, made with it: it takes the frame and the
  // view of the source's paper (or, without one, the limits copied), and
  // the source's paper is not copied as a second one.
  {
    OdDbLayoutPtr copy = OdDbLayout::cast(id.openObject().get());
    OdDbViewportPtr paper = OdDbViewport::cast(copy->overallVportId().openObject(OdDb::kForWrite).get());
    OdDbViewportPtr source = OdDbViewport::cast(sourcePaper.openObject().get());
    if (!paper.isNull())
      takeFrame(paper.get(), source.isNull() ? nullptr : source.get(), *copy);
  }
  OdDbObjectIdArray drawn;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(sourceBlock.openObject().get());
  // With no paper in the source, sourcePaper is null and each entity of the block is taken.
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    if (it->objectId() != sourcePaper)
      drawn.append(it->objectId());
  block.release();
  if (!drawn.isEmpty()) {
    OdDbIdMapping map;
    db->deepCloneObjects(drawn, blockId, map);
  }
  // Set before the move, so the caller has the copy's id whatever setTabOrder returns.
  if (layoutId)
    *layoutId = id;
  return setTabOrder(newName, tabOrder, db);
}

// The position counts from 1. One below that puts the sheet first and one past the end puts it
// last, so no position is refused.
OdResult OdDbLayoutManager::setTabOrder(const OdString& name, int position, OdDbDatabase* db)
{
  if (!db)
    return eNoDatabase;
  const OdDbObjectId id = db->findLayoutNamed(name);
  if (id.isNull())
    return eKeyNotFound;
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
  if (layout.isNull())
    return eWrongObjectType;
  if (layout->getBlockTableRecordId() == db->getModelSpaceId())
    return eInvalidInput;
  layout.release();
  std::vector<OdDbObjectId> order;
  for (const auto& sheet : sheetsInTabOrder(db))
    if (sheet.second != id)
      order.push_back(sheet.second);
  // The index is into the list without the moved sheet. Of A, B, C, moving A to 3 leaves B, C and
  // index 2, which gives B, C, A; position 99 gives the same and position 0 gives index 0. The
  // long long keeps both arguments of min the same type.
  const size_t at = size_t(std::min<long long>(std::max(position, 1) - 1, (long long)order.size()));
  order.insert(order.begin() + at, id);
  renumber(order);
  return eOk;
}
