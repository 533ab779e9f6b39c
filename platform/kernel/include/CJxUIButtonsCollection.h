#pragma once
// The buttons of one kind of click of a group (plain, Shift, Ctrl or both,
// of the mouse or the tablet), in their order.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxUIButton;
class CJxUIGroup;

class JXKERNEL_API CJxUIButtonsCollection {
public:
  virtual ~CJxUIButtonsCollection();
  virtual bool Add(CJxUIButton* button) = 0;
  // Takes the button out without destroying it.
  virtual bool Remove(CJxUIButton* button) = 0;
  virtual unsigned int GetCount() const = 0;
  virtual CJxUIButton* GetItem(unsigned int index) const = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  // The prefix of the uids the collection gives: "MB".
  virtual CJxString GetCollectionPrefix() const = 0;
  // Stores the group and gives it to every button too.
  virtual void SetOwnerGorup(CJxUIGroup* group) = 0;
};
