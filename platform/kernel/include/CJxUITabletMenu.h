#pragma once
// A tablet menu of the user-interface model: a grid of cells, each naming a
// command definition or none.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxUIGroup;
class CJxUIItemDefinition;

class JXKERNEL_API CJxUITabletMenu {
public:
  virtual ~CJxUITabletMenu();
  virtual int GetRowsNumber() const = 0;
  // False, changing nothing, for a negative number or a grid of more than
  // 32766 cells.
  virtual bool SetRowsNumber(int rows) = 0;
  virtual int GetColumnsNumber() const = 0;
  virtual bool SetColumnsNumber(int columns) = 0;
  // Null for an empty cell or one outside the grid.
  virtual CJxUIItemDefinition* GetItem(int row, int column) const = 0;
  // False outside the grid.
  virtual bool SetItem(int row, int column, CJxUIItemDefinition* definition) = 0;
  // The name of the first cell's command; raises eInvalidIndex when the
  // grid has no first cell.
  virtual CJxString GetName() const = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CJxUIGroup* group) = 0;
  virtual CJxString GetUID() const = 0;
  virtual void SetUID(const CJxString& uid) = 0;
};
