#pragma once
// A tablet menu: a grid of rows and columns of cells, each the command
// definition a pick there runs, or none. It is stored and imported only:
// no digitiser is read. Its collection owns a group's tablet menus, runtime
// ones aside, and gives them "TMI" uids when they are added.
#include "CJxUICollectionImpl.h"
#include "CJxUIItemImpl.h"
#include <CJxUITabletMenu.h>
#include <CJxUITabletMenusCollection.h>
#include <OdArray.h>
#include <vector>

class CJxUIGroupImpl;
class CJxUIXmlElement;

class CJxUITabletMenuImpl : public CJxUIItemImpl<CJxUITabletMenu> {
public:
  // The most cells a grid holds.
  static const int kMaxCells = 32766;

  CJxUITabletMenuImpl() = default;
  ~CJxUITabletMenuImpl() override;
  CJxUITabletMenuImpl(const CJxUITabletMenuImpl&) = delete;
  CJxUITabletMenuImpl& operator=(const CJxUITabletMenuImpl&) = delete;

  int GetRowsNumber() const override { return m_rows; }
  bool SetRowsNumber(int rows) override;
  int GetColumnsNumber() const override { return m_columns; }
  bool SetColumnsNumber(int columns) override;
  CJxUIItemDefinition* GetItem(int row, int column) const override;
  bool SetItem(int row, int column, CJxUIItemDefinition* definition) override;
  // The name of the first cell's command; "" when that cell is empty. A grid
  // without a first cell (no row, or a first row without a cell) raises
  // eInvalidIndex.
  CJxString GetName() const override;

  // The "menu" element: "rows_num", "columns_num", one "row" per row of
  // "item" elements naming their command by "definition_ref", "obsolete"
  // when set. A grid read is padded or cut to the stored numbers; numbers
  // that are negative or make more than the most cells give an empty grid.
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& parent) const;
  // A CUI "TabletMenu": "Rows", "Columns" and the cells, row by row, from
  // its "TabletMenuItem" elements.
  bool LoadCUI(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveCUI(CJxUIXmlElement&) { return false; }

private:
  // Sets the size from stored numbers, or to nothing when they are refused.
  void Reset(int rows, int columns);
  void Put(CJxUIItemDefinition*& cell, CJxUIItemDefinition* definition);

  int m_rows = 0;
  int m_columns = 0;
  std::vector<std::vector<CJxUIItemDefinition*>> m_grid;
};

class CJxUITabletMenusCollectionImpl
  : public CJxUICollectionImpl<CJxUITabletMenusCollection, CJxUITabletMenuImpl> {
public:
  CJxUITabletMenusCollectionImpl() = default;
  CJxUITabletMenusCollectionImpl(const CJxUITabletMenusCollectionImpl&) = delete;
  CJxUITabletMenusCollectionImpl& operator=(const CJxUITabletMenusCollectionImpl&) = delete;
  ~CJxUITabletMenusCollectionImpl() override;

  bool Add(CJxUITabletMenu* menu) override;
  // Empties the menu's cells and hands it back; false when it is not here.
  bool Remove(CJxUITabletMenu* menu) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CJxUITabletMenu* GetItem(unsigned int index) const override;
  void SetOwnerGroup(CJxUIGroup* group) override;
  CJxString GetCollectionPrefix() const override { return CJxString(L"TMI"); }

  CJxUITabletMenuImpl* GetItemImpl(unsigned int index) const;
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& element) const;
  bool LoadCUI(const CJxUIXmlElement& root, CJxUIGroupImpl* group);
  bool SaveCUI(CJxUIXmlElement&) { return false; }

private:
  OdArray<CJxUITabletMenuImpl*> m_items;
};
