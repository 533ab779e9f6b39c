#include "vqModel_o.h"
#include "vqPrintStyles.h"
#include "vqSketchManager_o.h"
#include "vqViewTile_o.h"
#include <CJxSystemServices.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdResBuf.h>

vqModel_o::vqModel_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqModelType);
}

int vqModel_o::IsSame(vqModel* other)
{
  vqModel_o* model = dynamic_cast<vqModel_o*>(other);
  vqDocument_o* mine = dynamic_cast<vqDocument_o*>(getVqParent());
  vqDocument_o* theirs = model ? dynamic_cast<vqDocument_o*>(model->getVqParent()) : nullptr;
  return mine && theirs && mine->IsSame(theirs) && GetObjectId() == model->GetObjectId();
}

int vqModel_o::IsActive(bool* active)
{
  CJxDatabase* db = GetJxDatabase();
  if (!active || !db)
    return 0;
  *active = db->getActiveLayoutBTRId() == GetObjectId();
  return 1;
}

int vqModel_o::Activate()
{
  CJxDatabase* db = GetJxDatabase();
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(GetObjectPtr(false, false).get());
  if (!db || record.isNull() || record->getLayoutId().isNull())
    return 0;
  const OdDbObjectId layout = record->getLayoutId();
  record.release();
  try {
    db->setCurrentLayout(layout);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqModel_o::GetSketchManager(vqSketchManager** manager)
{
  if (!manager)
    return 0;
  if (!m_pSketchManager)
    m_pSketchManager = new vqSketchManager_o(this);
  *manager = m_pSketchManager;
  return 1;
}

OdDbLayoutPtr vqModel_o::layout(bool forWrite)
{
  if (GetObjectId().isNull())
    return OdDbLayoutPtr();
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(GetObjectPtr(false, false).get());
  if (record.isNull() || !record->isLayout() || record->getLayoutId().isNull())
    return OdDbLayoutPtr();
  const OdDbObjectId id = record->getLayoutId();
  record.release();
  OdDbObjectPtr object;
  if (id.openObject(object, forWrite ? OdDb::kForWrite : OdDb::kForRead) != eOk)
    return OdDbLayoutPtr();
  return OdDbLayout::cast(object.get());
}

int vqModel_o::get_PrintStyleTable(QString* name)
{
  if (!name)
    return 0;
  name->clear();
  bool active = false;
  if (!IsActive(&active) || !active)
    return 0;
  OdDbLayoutPtr model = layout(false);
  if (model.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(model->getCurrentStyleSheet());
  return 1;
}

int vqModel_o::put_PrintStyleTable(QString const& name)
{
  bool active = false;
  if (!IsActive(&active) || !active || layout(false).isNull())
    return 0;
  try {
    if (vqDocument_o* doc = GetvqDoc())
      doc->StartUndoRecord(CJxString());
    OdDbLayoutPtr model = layout(true);
    if (model.isNull())
      return 0;
    return vqPrintStyles::SetStyleSheet(model.get(), name);
  } catch (const OdError&) {
    return 0;
  }
}

int vqModel_o::get_PrintStyle(QString* name)
{
  return vqPrintStyles::GetCurrent(GetJxDatabase(), name);
}

int vqModel_o::put_PrintStyle(QString const& name)
{
  vqDocument_o* doc = GetvqDoc();
  return vqPrintStyles::SetCurrent(GetJxDatabase(), doc, name, [doc] { doc->StartUndoRecord(CJxString()); });
}

int vqModel_o::GetActiveViewTile(vqViewTile** tile)
{
  if (!tile)
    return 0;
  *tile = nullptr;
  bool active = false;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = GetJxDatabase();
  if (!IsActive(&active) || !active || !doc || !db)
    return 0;
  try {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    if (table.isNull())
      return 0;
    const OdDbObjectId id = table->getActiveViewportId();
    table.release();
    if (id.isNull())
      return 0;
    *tile = vqDocument_o::getVqObject<vqViewTile_o>(id, doc);
    return *tile != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

int vqModel_o::GetViewTiles(QList<vqViewTile*>* tiles)
{
  if (!tiles)
    return 0;
  tiles->clear();
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = GetJxDatabase();
  if (!doc || !db)
    return 0;
  try {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    if (table.isNull())
      return 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
      const OdDbObjectId id = it->getRecordId();
      if (id.isNull() || OdDbViewportTableRecord::cast(id.openObject().get()).isNull())
        return 0;
      tiles->append(vqDocument_o::getVqObject<vqViewTile_o>(id, doc));
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
