// The UI manager's factories of double-click actions, tablet menus, image
// menus and temporary override keys.
#include "CJxUIImpl.h"
#include "CJxUIDoubleClickActionImpl.h"
#include "CJxUIImageItemImpl.h"
#include "CJxUITabletMenuImpl.h"
#include "CJxUITempOverrideKeyImpl.h"

void CJxUIImpl::DestroyDoubleClickAction(CJxUIDoubleClickActionImpl* action) { delete action; }

CJxUITabletMenuImpl* CJxUIImpl::CreateTabletMenu() const { return new CJxUITabletMenuImpl(); }

void CJxUIImpl::DestroyTabletMenu(CJxUITabletMenu* menu) { delete menu; }

CJxUIImageItemImpl* CJxUIImpl::CreateImageItem(const CJxString& name, const CJxString& uid) const
{
  return new CJxUIImageItemImpl(name, uid);
}

void CJxUIImpl::DestroyImageItem(CJxUIImageItem* item) { delete item; }

CJxUITempOverrideKeyImpl* CJxUIImpl::CreateTempOverrideKey(const CJxString& uid) const
{
  return new CJxUITempOverrideKeyImpl(uid);
}

void CJxUIImpl::DestroyTempOverrideKey(CJxUITempOverrideKey* key) { delete key; }
