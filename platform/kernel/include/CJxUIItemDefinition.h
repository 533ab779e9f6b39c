#pragma once
// A command definition of the user-interface model: the command macro that
// menus, toolbars and keys run, with its name, description, icons and the
// context that runs it.
#include "JxKernelExport.h"
#include "CJxString.h"

class QIcon;
class CJxUIContext;
class CJxUIGroup;

class JXKERNEL_API CJxUIItemDefinition {
public:
  virtual ~CJxUIItemDefinition();
  virtual void SetID(const CJxString& id) = 0;
  virtual CJxString GetId() const = 0;
  virtual CJxUIContext* GetContext() = 0;
  virtual CJxString GetName() const = 0;
  virtual void SetName(const CJxString& name) = 0;
  virtual CJxString GetCommand() const = 0;
  // Stores the macro without the white space at its end.
  virtual void SetCommand(const CJxString& command) = 0;
  // The cached icons; a null icon is loaded again on the next use.
  virtual QIcon& GetSmallIcon() = 0;
  virtual QIcon& GetLargeIcon() = 0;
  // The icon's name; the resource file that holds it goes to the argument.
  virtual CJxString GetSmallIconInfo(CJxString& resource) const = 0;
  virtual void SetSmallIconInfo(const CJxString& name, const CJxString& resource) = 0;
  virtual CJxString GetLargeIconInfo(CJxString& resource) const = 0;
  virtual void SetLargeIconInfo(const CJxString& name, const CJxString& resource) = 0;
  virtual CJxString GetDescription() const = 0;
  virtual void SetDescription(const CJxString& description) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  virtual CJxString GetUID() const = 0;
  virtual void SetUID(const CJxString& uid) = 0;
};
