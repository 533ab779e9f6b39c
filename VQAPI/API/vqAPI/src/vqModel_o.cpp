#include "vqModel_o.h"
#include "vqSketchManager_o.h"
#include <OdDbBlockTableRecord.h>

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
