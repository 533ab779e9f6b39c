#pragma once
// A double-click action of a group: the command definition run when an
// object of a class is double-clicked, the class named by its DXF name.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxUIGroup;
class CJxUIItemDefinition;

class JXKERNEL_API CJxUIDoubleClickAction {
public:
  virtual ~CJxUIDoubleClickAction();
  virtual CJxString GetUID() const = 0;
  virtual CJxString GetName() const = 0;
  virtual void SetName(const CJxString& name) = 0;
  // The DXF class name of the objects the action applies to.
  virtual CJxString GetDxfClassName() const = 0;
  // Counts a use of the new definition (null allowed) and gives back the
  // old one's.
  virtual void SetDefinition(CJxUIItemDefinition* definition) = 0;
  virtual CJxUIItemDefinition* GetDefinition() const = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  virtual void SetUID(const CJxString& uid) = 0;
};
