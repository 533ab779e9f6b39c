// The document's sheets: listing, creating, copying and removing layouts
// through the kit's layout manager. The names of new sheets pass the
// layout-name rules first; a refused call changes nothing.
#include "vqDocument_o.h"
#include "vqSheet_o.h"
#include "vqUtility.h"
#include <CJxVQAPIManager.h>
#include <OdDbDictionary.h>
#include <OdDbLayout.h>
#include <OdDbLayoutManager.h>
#include <OdError.h>
#include <map>

namespace {

OdDbLayoutPtr layoutOf(OdDbObjectId const& id)
{
  OdDbObjectPtr object;
  if (id.isNull() || id.openObject(object, OdDb::kForRead) != eOk)
    return OdDbLayoutPtr();
  return OdDbLayout::cast(object.get());
}

// The sheet object of a layout, found or made under the document.
vqSheet_o* sheetOf(OdDbObjectId const& layoutId, vqDocument_o* document)
{
  OdDbLayoutPtr layout = layoutOf(layoutId);
  if (layout.isNull())
    return nullptr;
  const OdDbObjectId block = layout->getBlockTableRecordId();
  layout.release();
  return vqDocument_o::getVqObject<vqSheet_o>(block, document);
}

} // namespace

void vqDocument_o::RefreshLayoutTabs()
{
  // A document over a drawing alone has no window whose tabs could show it.
  if (!m_pDocument)
    return;
  if (CJxVQAPIHelper* helper = GetVQAPIHelper())
    helper->UpdateLayoutTabs(m_pDocument);
}

int vqDocument_o::GetSheets(QList<vqSheet*>* sheets)
{
  CJxDatabase* db = GetJxDatabase();
  if (!sheets || !db)
    return 0;
  try {
    OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId(false).openObject().get());
    if (layouts.isNull() || layouts->numEntries() <= 1)
      return 0;
    // Filed by tab order; a layout whose tab order repeats another's or
    // lies outside the list comes after them in that order, never lost.
    std::multimap<int, OdDbObjectId> byTab;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject().get());
      if (layout.isNull() || layout->getBlockTableRecordId().isNull())
        return 0;
      byTab.emplace(layout->getTabOrder(), layout->getBlockTableRecordId());
    }
    layouts.release();
    QList<vqSheet*> found;
    for (auto const& entry : byTab) {
      vqSheet_o* sheet = getVqObject<vqSheet_o>(entry.second, this);
      if (!sheet)
        return 0;
      found << sheet;
    }
    *sheets << found;
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqDocument_o::GetSheets2(QList<vqSheet*>* sheets)
{
  if (!sheets)
    return 0;
  QList<vqSheet*> all;
  GetSheets(&all);
  for (vqSheet* sheet : all) {
    vqSheet_o* own = dynamic_cast<vqSheet_o*>(sheet);
    if (own && !own->IsModelType())
      sheets->append(sheet);
  }
  return 1;
}

int vqDocument_o::CreateSheet(QString const& name, vqSheet** sheet)
{
  if (!sheet)
    return 0;
  *sheet = nullptr;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  const OdString odName = vqUtility::ConvertQStringToOdString(name);
  try {
    OdDbObjectId layout = db->findLayoutNamed(odName);
    if (!layout.isNull()) {
      db->setCurrentLayout(layout);
    } else {
      if (!vqSheet_o::IsSheetNameAllowed(name))
        return 0;
      StartUndoRecord(CJxString(L"CreateSheet"));
      if (odDbLayoutManager()->createLayout(odName, db, &layout) != eOk)
        return 0;
    }
    RefreshLayoutTabs();
    *sheet = sheetOf(layout, this);
  } catch (const OdError&) {
    return 0;
  }
  return *sheet != nullptr;
}

int vqDocument_o::CopySheet(QString const& name, QString const& sheetToCopy, vqSheet** sheet)
{
  if (!sheet)
    return 0;
  *sheet = nullptr;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  const OdString source = vqUtility::ConvertQStringToOdString(sheetToCopy);
  const OdString target = vqUtility::ConvertQStringToOdString(name);
  try {
    OdDbLayoutPtr from = layoutOf(db->findLayoutNamed(source));
    if (from.isNull() || from->modelType() || !db->findLayoutNamed(target).isNull() ||
        !vqSheet_o::IsSheetNameAllowed(name))
      return 0;
    from.release();
    StartUndoRecord(CJxString(L"CopySheet"));
    // The copy comes after every other sheet, with the source's plot
    // settings, its viewports (their views among them) and its entities.
    OdDbObjectId layout;
    if (odDbLayoutManager()->cloneLayout(source, target, 1 << 30, db, &layout) != eOk)
      return 0;
    RefreshLayoutTabs();
    *sheet = sheetOf(layout, this);
  } catch (const OdError&) {
    return 0;
  }
  return *sheet != nullptr;
}

int vqDocument_o::RemoveSheet(QString const& name)
{
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  const OdString odName = vqUtility::ConvertQStringToOdString(name);
  try {
    OdDbLayoutPtr layout = layoutOf(db->findLayoutNamed(odName));
    if (layout.isNull() || layout->modelType())
      return 0;
    layout.release();
    StartUndoRecord(CJxString(L"RemoveSheet"));
    if (odDbLayoutManager()->deleteLayout(odName, db) != eOk)
      return 0;
    RefreshLayoutTabs();
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDocument_o::HasSheet(QString const& name, bool* has)
{
  CJxDatabase* db = GetJxDatabase();
  if (!has)
    return 0;
  *has = false;
  if (!db)
    return 0;
  *has = !db->findLayoutNamed(vqUtility::ConvertQStringToOdString(name)).isNull();
  return 1;
}

int vqDocument_o::GetSheet(QString const& name, vqSheet** sheet)
{
  if (!sheet)
    return 0;
  *sheet = nullptr;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    *sheet = sheetOf(db->findLayoutNamed(vqUtility::ConvertQStringToOdString(name)), this);
  } catch (const OdError&) {
    return 0;
  }
  return *sheet != nullptr;
}
