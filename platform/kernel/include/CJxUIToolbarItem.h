/*
 * One type serves for the toolbar and for what stands on it, linked by GetParent and GetChildren,
 * so code that walks the tree must ask IsAction, IsSeparator or GetType which kind it holds.
 * Placement and visibility are spread over separate properties, each with its own getter and
 * setter.
 */
#pragma once
// A toolbar of the user-interface model, or one of its entries: a button or
// control that runs a command definition, a fly-out or a separator.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "CJxUI.h"

class CJxUIGroup;
class CJxUIItemDefinition;
class CJxUIToolbarItemCollection;

class JXKERNEL_API CJxUIToolbarItem {
public:
  virtual ~CJxUIToolbarItem();
  virtual CJxString GetUID() const = 0;
  virtual void SetUID(const CJxString& uid) = 0;
  virtual CJxString GetName() const = 0;
  virtual void SetName(const CJxString& name) = 0;
  virtual void SetDefinition(CJxUIItemDefinition* definition) = 0;
  virtual CJxUIItemDefinition* GetDefinition() const = 0;
  virtual CJxUIToolbarItem* GetParent() const = 0;
  // Not const, so a caller holding a const item cannot reach its entries. Remove on the collection
  // takes an entry out without destroying it.
  virtual CJxUIToolbarItemCollection* GetChildren() = 0;
  virtual CJxUI::_ToolbarType GetType() const = 0;
  virtual bool IsAction() const = 0;
  virtual bool IsSeparator() const = 0;
  virtual void SetToSeparator() = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // Kept apart from IsVisible: one is the default, the other the present state.
  virtual bool GetOnByDefault() const = 0;
  virtual void SetOnByDefault(bool on) = 0;
  virtual CJxUI::_Orientation GetOrientation() const = 0;
  virtual void SetOrientation(CJxUI::_Orientation orientation) = 0;
  virtual bool GetMovable() const = 0;
  virtual void SetMovable(bool movable) = 0;
  virtual int GetDefXLocation() const = 0;
  // X and Y are set one at a time, so a move in both directions takes two calls; the dock row and
  // column work the same way.
  virtual void SetDefXLocation(int x) = 0;
  virtual int GetDefYLocation() const = 0;
  virtual void SetDefYLocation(int y) = 0;
  virtual bool IsInMatrixToolbar() const = 0;
  virtual void SetInMatrixToolbar(bool in) = 0;
  virtual int GetMatrixToolbarIndex() const = 0;
  virtual void SetMatrixToolbarIndex(int index) = 0;
  virtual bool IsExpanded() const = 0;
  virtual void SetExpanded(bool expanded) = 0;
  virtual int GetRows() const = 0;
  virtual void SetRows(int rows) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual CJxString GetFlyoutID() const = 0;
  virtual void SetFlyoutID(CJxString id) = 0;
  virtual int GetDockRow() const = 0;
  virtual void SetDockRow(int row) = 0;
  virtual int GetDockColumn() const = 0;
  virtual void SetDockColumn(int column) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  // A separate question from IsInMatrixToolbar: membership and visibility there have their own
  // setters.
  virtual bool IsVisibleInMatrixToolbar() const = 0;
  virtual void SetVisibleInMatrixToolbar(bool visible) = 0;
  // Not const, unlike the getters above, so it may change the item; do not call it as a mere
  // query.
  virtual bool ValidateMatrixToolbarVisibility() = 0;
};
