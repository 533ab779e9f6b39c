#pragma once
// The double-click actions of a group, in their order.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxUIDoubleClickAction;
class CJxUIGroup;

class JXKERNEL_API CJxUIDoubleClickActionsCollection {
public:
  virtual ~CJxUIDoubleClickActionsCollection();
  // False for null; an action without uid gets one of the group's.
  virtual bool Add(CJxUIDoubleClickAction* action) = 0;
  // Takes the action out, without its definition, and does not destroy it.
  virtual bool Remove(CJxUIDoubleClickAction* action) = 0;
  virtual unsigned int GetCount() const = 0;
  virtual CJxUIDoubleClickAction* GetItem(unsigned int index) const = 0;
  // The first action whose DXF class name is the name exactly; null for
  // an empty name.
  virtual CJxUIDoubleClickAction* GetItem(const CJxString& dxfClassName) const = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  // The prefix of the uids the collection gives: "DCA".
  virtual CJxString GetCollectionPrefix() const = 0;
};
