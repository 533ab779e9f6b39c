/*
 * Menus form a tree of one type: GetParent leads up, GetChildren down to a collection of further
 * items, and GetDefinition across to the command definition. All but the destructor is pure
 * virtual, so the state lives in the implementing class.
 */
#pragma once
// A menu item of the user-interface model: a menu (with children), an entry
// that runs a command definition, or a separator.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "CJxUI.h"
#include <OdArray.h>

class CJxUIGroup;
class CJxUIItemDefinition;
class CJxUIMenuItemCollection;

class JXKERNEL_API CJxUIMenuItem {
public:
  virtual ~CJxUIMenuItem();
  virtual CJxString GetUID() const = 0;
  virtual CJxString GetName() const = 0;
  virtual void SetName(const CJxString& name) = 0;
  // Handed out by reference: copy the array if it must outlast the item. This interface can add
  // aliases but not take one out.
  virtual const OdArray<CJxString>& GetAliases() const = 0;
  virtual void AddAlias(const CJxString& alias) = 0;
  virtual void SetDefinition(CJxUIItemDefinition* definition) = 0;
  virtual CJxUIItemDefinition* GetDefinition() const = 0;
  virtual CJxUIMenuItem* GetParent() const = 0;
  virtual CJxUIMenuItemCollection* GetChildren() = 0;
  virtual bool IsAction() const = 0;
  virtual bool IsSeparator() const = 0;
  // One way only: no method here turns a separator back.
  virtual void SetToSeparator() = 0;
  virtual CJxUI::_MenuType GetType() const = 0;
  virtual void SetType(CJxUI::_MenuType type) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  virtual void SetUID(const CJxString& uid) = 0;
};
