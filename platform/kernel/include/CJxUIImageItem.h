#pragma once
// An image menu of the user-interface model, one of its picture entries or
// a separator between them.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxUIGroup;
class CJxUIImageItemCollection;
class CJxUIItemDefinition;

class JXKERNEL_API CJxUIImageItem {
public:
  virtual ~CJxUIImageItem();
  virtual CJxString GetUID() const = 0;
  virtual const CJxString& GetName() const = 0;
  virtual void SetName(const CJxString& name) = 0;
  virtual const CJxString& GetUITitleName() const = 0;
  virtual void SetUITitleName(const CJxString& title) = 0;
  virtual const CJxString& GetImageLibFile() const = 0;
  virtual void SetImageLibFile(const CJxString& file) = 0;
  virtual const CJxString& GetImageName() const = 0;
  virtual void SetImageName(const CJxString& name) = 0;
  virtual void SetDefinition(CJxUIItemDefinition* definition) = 0;
  virtual CJxUIItemDefinition* GetDefinition() const = 0;
  virtual CJxUIImageItem* GetParent() const = 0;
  virtual CJxUIImageItemCollection* GetChildren() = 0;
  virtual bool IsSeparator() const = 0;
  virtual void SetToSeparator() = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  virtual void SetUID(const CJxString& uid) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  // After the slots above: whether the item was made at run time (never,
  // for image menus read from files).
  virtual bool IsRuntime() const = 0;
};
