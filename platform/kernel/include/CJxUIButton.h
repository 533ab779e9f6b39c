#pragma once
// A mouse or tablet button of the user-interface model: the command
// definition a click of a numbered button runs.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxUIGroup;
class CJxUIItemDefinition;

class JXKERNEL_API CJxUIButton {
public:
  virtual ~CJxUIButton();
  virtual CJxString GetUID() const = 0;
  virtual CJxString GetName() const = 0;
  virtual void SetName(const CJxString& name) = 0;
  virtual void SetDefinition(CJxUIItemDefinition* definition) = 0;
  virtual CJxUIItemDefinition* GetDefinition() const = 0;
  virtual int GetButtonNumber() const = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  virtual void SetUID(const CJxString& uid) = 0;
};
