/*
 * Keeps movable copies of entities, so that a drag leaves the entities themselves alone. Create
 * clones each one twice, as an original that stays put and as a placed copy. TransformBy only
 * notes a matrix, and GetEntity goes on returning the old placement until Update has run.
 */
#include "CJxDraggingPreview.h"
#include <OdError.h>

KIT_RX_DEFINE(CJxDraggingPreview, OdRxObject, KIT_RX_CREATOR(OdRxObjectImpl<CJxDraggingPreview>))

CJxDraggingPreview::CJxDraggingPreview() = default;
CJxDraggingPreview::~CJxDraggingPreview() = default;

namespace {
OdDbEntityPtr copyOf(const OdDbEntity* entity)
{
  return entity ? OdDbEntity::cast(entity->clone().get()) : OdDbEntityPtr();
}
} // namespace

CJxDraggingPreviewPtr CJxDraggingPreview::Create(const OdArray<OdDbObjectId>& ids)
{
  if (!desc())
    return CJxDraggingPreviewPtr();
  CJxDraggingPreviewPtr preview = createObject();
  for (const OdDbObjectId& id : ids) {
    // A repeated id would otherwise get a second item that the index never reaches.
    if (id.isNull() || preview->Contains(id))
      continue;
    try {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
      OdDbEntityPtr copy = copyOf(entity.get());
      if (copy.isNull())
        continue;
      Item item;
      item.id = id;
      item.original = copy;
      item.placed = copyOf(copy.get());
      // The size before the push is the new item's position, so this line must come first.
      preview->m_index.emplace(static_cast<const void*>(static_cast<OdDbStub*>(id)), preview->m_items.size());
      preview->m_items.push_back(item);
    } catch (const OdError&) {
      // An entity that cannot be opened or copied is not previewed.
    }
  }
  return preview;
}

CJxDraggingPreview::Item* CJxDraggingPreview::find(const OdDbObjectId& id)
{
  const auto at = m_index.find(static_cast<const void*>(static_cast<OdDbStub*>(id)));
  return at == m_index.end() ? nullptr : &m_items[at->second];
}

bool CJxDraggingPreview::Contains(const OdDbObjectId& id) const
{
  return m_index.count(static_cast<const void*>(static_cast<OdDbStub*>(id))) != 0;
}

bool CJxDraggingPreview::TransformBy(const OdDbObjectId& id, const OdGeMatrix3d& transform)
{
  Item* item = find(id);
  if (!item)
    return false;
  // The matrix replaces the last one and counts from the original: a move by 5 and then one by 8
  // end at 8, not 13.
  item->transform = transform;
  item->stale = true;
  return true;
}

void CJxDraggingPreview::Update()
{
  OdResult failure = eOk;
  for (Item& item : m_items) {
    if (!item.stale)
      continue;
    try {
      OdDbEntityPtr placed = copyOf(item.original.get());
      const OdResult placedBy = placed.isNull() ? eNotApplicable : placed->transformBy(item.transform);
      if (placedBy != eOk) {
        // The first failure is thrown only after the loop, so the other items still get placed.
        // The failed one keeps its old placement and stays stale, to be tried again by the next
        // Update.
        if (failure == eOk)
          failure = placedBy;
        continue;
      }
      item.placed = placed;
      item.stale = false;
    } catch (const OdError& e) {
      if (failure == eOk)
        failure = e.code();
    }
  }
  if (failure != eOk)
    throw OdError(failure);
}

const OdDbEntity* CJxDraggingPreview::GetEntity(int index) const
{
  return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].placed.get() : nullptr;
}
