#include "CJxUITabletMenuImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIXmlElement.h"
#include <OdError.h>
#include <algorithm>

namespace {

const QString kMenu = QStringLiteral("menu");
const QString kRow = QStringLiteral("row");
const QString kItem = QStringLiteral("item");
const QString kRows = QStringLiteral("rows_num");
const QString kColumns = QStringLiteral("columns_num");
const QString kDefinitionRef = QStringLiteral("definition_ref");
const QString kObsolete = QStringLiteral("obsolete");

CJxUIItemDefinition* definitionOf(CJxUIGroupImpl* group, const QString& id)
{
  return group && !id.isEmpty() ? group->GetUIItemDefinitionsImpl()->FindItem(CJxString(id)) : nullptr;
}

bool fits(long long rows, long long columns) { return rows * columns <= CJxUITabletMenuImpl::kMaxCells; }

} // namespace

CJxUITabletMenuImpl::~CJxUITabletMenuImpl()
{
  for (auto& row : m_grid)
    for (CJxUIItemDefinition*& cell : row)
      Put(cell, nullptr);
}

void CJxUITabletMenuImpl::Put(CJxUIItemDefinition*& cell, CJxUIItemDefinition* definition)
{
  if (auto* added = dynamic_cast<CJxUIItemDefinitionImpl*>(definition))
    added->AddRef();
  if (auto* dropped = dynamic_cast<CJxUIItemDefinitionImpl*>(cell))
    dropped->DelRef();
  cell = definition;
}

bool CJxUITabletMenuImpl::SetRowsNumber(int rows)
{
  if (rows < 0 || !fits(rows, m_columns))
    return false;
  while (int(m_grid.size()) > rows) {
    for (CJxUIItemDefinition*& cell : m_grid.back())
      Put(cell, nullptr);
    m_grid.pop_back();
  }
  while (int(m_grid.size()) < rows)
    m_grid.emplace_back(size_t(m_columns), nullptr);
  m_rows = rows;
  return true;
}

bool CJxUITabletMenuImpl::SetColumnsNumber(int columns)
{
  if (columns < 0 || !fits(m_rows, columns))
    return false;
  for (auto& row : m_grid) {
    while (int(row.size()) > columns) {
      Put(row.back(), nullptr);
      row.pop_back();
    }
    row.resize(size_t(columns), nullptr);
  }
  m_columns = columns;
  return true;
}

CJxUIItemDefinition* CJxUITabletMenuImpl::GetItem(int row, int column) const
{
  if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
    return nullptr;
  return m_grid[size_t(row)][size_t(column)];
}

bool CJxUITabletMenuImpl::SetItem(int row, int column, CJxUIItemDefinition* definition)
{
  if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
    return false;
  Put(m_grid[size_t(row)][size_t(column)], definition);
  return true;
}

CJxString CJxUITabletMenuImpl::GetName() const
{
  // A menu without a first cell has no name to give.
  if (m_grid.empty() || m_grid.front().empty())
    throw OdError(eInvalidIndex);
  const CJxUIItemDefinition* first = m_grid.front().front();
  return first ? first->GetName() : CJxString();
}

void CJxUITabletMenuImpl::Reset(int rows, int columns)
{
  SetRowsNumber(0);
  SetColumnsNumber(0);
  if (rows < 0 || columns < 0 || !fits(rows, columns))
    return;
  SetColumnsNumber(columns);
  SetRowsNumber(rows);
}

bool CJxUITabletMenuImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  Reset(element.GetAttribute(kRows).toInt(), element.GetAttribute(kColumns).toInt());
  const std::vector<CJxUIXmlElement*> rows = element.GetChildElements(kRow);
  for (int r = 0; r < m_rows && size_t(r) < rows.size(); ++r) {
    const std::vector<CJxUIXmlElement*> cells = rows[size_t(r)]->GetChildElements(kItem);
    for (int c = 0; c < m_columns && size_t(c) < cells.size(); ++c)
      SetItem(r, c, definitionOf(group, cells[size_t(c)]->GetAttribute(kDefinitionRef)));
  }
  SetObsolete(element.HasAttribute(kObsolete) &&
              element.GetAttribute(kObsolete).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
  return true;
}

bool CJxUITabletMenuImpl::SaveXML(CJxUIXmlElement& parent) const
{
  CJxUIXmlElement* element = parent.AppendElement(kMenu);
  element->AppendAttribute(kRows, QString::number(m_rows));
  element->AppendAttribute(kColumns, QString::number(m_columns));
  for (const auto& row : m_grid) {
    CJxUIXmlElement* line = element->AppendElement(kRow);
    for (const CJxUIItemDefinition* cell : row)
      line->AppendElement(kItem)->AppendAttribute(kDefinitionRef, cell ? cell->GetId().toQString() : QString());
  }
  if (IsObsolete())
    element->AppendAttribute(kObsolete, QStringLiteral("true"));
  return true;
}

bool CJxUITabletMenuImpl::LoadCUI(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  Reset(element.GetAttribute(QStringLiteral("Rows")).toInt(), element.GetAttribute(QStringLiteral("Columns")).toInt());
  const std::vector<CJxUIXmlElement*> items = element.GetChildElements(QStringLiteral("TabletMenuItem"));
  size_t next = 0;
  for (int r = 0; r < m_rows; ++r)
    for (int c = 0; c < m_columns && next < items.size(); ++c) {
      const CJxUIXmlElement* menuItem = items[next++]->GetFirstChildElement(QStringLiteral("MenuItem"));
      const CJxUIXmlElement* macro = menuItem ? menuItem->GetFirstChildElement(QStringLiteral("MacroRef")) : nullptr;
      SetItem(r, c, definitionOf(group, macro ? macro->GetAttribute(QStringLiteral("MenuMacroID")) : QString()));
    }
  return true;
}

// The collection

CJxUITabletMenusCollectionImpl::~CJxUITabletMenusCollectionImpl()
{
  OdArray<CJxUITabletMenuImpl*> items;
  items.swap(m_items);
  // A menu added twice is destroyed once.
  for (size_t i = 0; i < items.size(); ++i) {
    CJxUITabletMenuImpl* menu = items[i];
    if (!menu || menu->IsRuntime())
      continue;
    std::replace(items.begin() + i, items.end(), menu, static_cast<CJxUITabletMenuImpl*>(nullptr));
    delete menu;
  }
}

bool CJxUITabletMenusCollectionImpl::Add(CJxUITabletMenu* menu)
{
  auto* added = dynamic_cast<CJxUITabletMenuImpl*>(menu);
  if (!added)
    return false;
  CheckItemUID(added);
  if (!added->GetOwnerGroup() && m_ownerGroup)
    added->SetOwnerGroup(m_ownerGroup);
  m_items.push_back(added);
  return true;
}

bool CJxUITabletMenusCollectionImpl::Remove(CJxUITabletMenu* menu)
{
  auto it = std::find(m_items.begin(), m_items.end(), menu);
  if (!menu || it == m_items.end())
    return false;
  CJxUITabletMenuImpl* taken = *it;
  m_items.erase(it);
  for (int r = 0; r < taken->GetRowsNumber(); ++r)
    for (int c = 0; c < taken->GetColumnsNumber(); ++c)
      taken->SetItem(r, c, nullptr);
  return true;
}

CJxUITabletMenu* CJxUITabletMenusCollectionImpl::GetItem(unsigned int index) const
{
  if (index >= m_items.size())
    throw OdError(eInvalidIndex);
  return m_items[index];
}

CJxUITabletMenuImpl* CJxUITabletMenusCollectionImpl::GetItemImpl(unsigned int index) const
{
  return index < m_items.size() ? m_items[index] : nullptr;
}

void CJxUITabletMenusCollectionImpl::SetOwnerGroup(CJxUIGroup* group)
{
  m_ownerGroup = group;
  for (CJxUITabletMenuImpl* menu : m_items)
    menu->SetOwnerGroup(group);
}

bool CJxUITabletMenusCollectionImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group)
{
  for (const CJxUIXmlElement* child : element.GetChildElements(kMenu)) {
    auto* menu = new CJxUITabletMenuImpl();
    menu->SetOwnerGroup(group);
    menu->LoadXML(*child, group);
    if (menu->IsObsolete() || !Add(menu))
      delete menu;
  }
  return true;
}

bool CJxUITabletMenusCollectionImpl::SaveXML(CJxUIXmlElement& element) const
{
  for (const CJxUITabletMenuImpl* menu : m_items)
    menu->SaveXML(element);
  return true;
}

bool CJxUITabletMenusCollectionImpl::LoadCUI(const CJxUIXmlElement& root, CJxUIGroupImpl* group)
{
  for (const CJxUIXmlElement* child : root.GetChildElements(QStringLiteral("TabletMenu"))) {
    auto* menu = new CJxUITabletMenuImpl();
    menu->LoadCUI(*child, group);
    if (!Add(menu))
      delete menu;
  }
  return true;
}
