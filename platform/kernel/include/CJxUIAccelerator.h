#pragma once
// A shortcut key of the user-interface model: a key sequence bound to a
// command definition of its group.
#include "JxKernelExport.h"
#include "CJxString.h"

class QKeySequence;
class CJxUIGroup;
class CJxUIItemDefinition;

class JXKERNEL_API CJxUIAccelerator {
public:
  virtual ~CJxUIAccelerator();
  virtual CJxString GetUID() const = 0;
  virtual CJxString GetName() const = 0;
  virtual void SetName(const CJxString& name) = 0;
  virtual void SetDefinition(CJxUIItemDefinition* definition) = 0;
  virtual CJxUIItemDefinition* GetDefinition() const = 0;
  virtual const QKeySequence& GetKeySequence() const = 0;
  // Binds the keys: from now on they run the definition.
  virtual void SetKeySequence(const QKeySequence& keys) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  virtual void SetUID(const CJxString& uid) = 0;
};
