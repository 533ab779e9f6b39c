#pragma once
// What a view shows of entities being dragged: a copy of each, outside any
// drawing, placed where the drag has them, while the entities themselves
// stay where they are. The copies are those of the entities as they were
// when the preview was made; each is placed by its own transform from
// there, which takes effect when the preview is brought up to date.
#include "JxKernelExport.h"
#include <OdArray.h>
#include <OdDbEntity.h>
#include <OdDbObjectId.h>
#include <OdGeMatrix3d.h>
#include <OdRxObject.h>
#include <unordered_map>
#include <vector>

class JXKERNEL_API CJxDraggingPreview : public OdRxObject {
  KIT_RX_DECLARE(CJxDraggingPreview)
public:
  CJxDraggingPreview();
  ~CJxDraggingPreview() override;

  // A preview of the entities of the ids, made through the class's
  // registration: ids that are no entity or cannot be opened or copied
  // are left out. Null when the class is not registered.
  static OdSmartPtr<CJxDraggingPreview> Create(const OdArray<OdDbObjectId>& ids);

  // The transform that places the id's copy from where its entity lay;
  // false for an id the preview holds no copy of.
  bool TransformBy(const OdDbObjectId& id, const OdGeMatrix3d& transform);
  // Places every copy by its transform. Raises the kit's OdError, after
  // placing all others, when a copy cannot be placed (that copy then keeps
  // its former place).
  void Update();

  bool Contains(const OdDbObjectId& id) const;
  int GetNumEntities() const { return int(m_items.size()); }
  // The placed copy, outside any drawing; null past the end.
  const OdDbEntity* GetEntity(int index) const;

private:
  struct Item {
    OdDbObjectId id;
    OdDbEntityPtr original; // the entity's copy as it was
    OdDbEntityPtr placed;   // that copy placed by the transform
    OdGeMatrix3d transform;
    bool stale = false;
  };
  std::vector<Item> m_items;
  // Where each id's item is, so that a preview of many entities is made
  // and placed in time linear in their number.
  std::unordered_map<const void*, size_t> m_index;
  Item* find(const OdDbObjectId& id);
};
typedef OdSmartPtr<CJxDraggingPreview> CJxDraggingPreviewPtr;
