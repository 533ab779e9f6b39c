#include "vqNamedView_o.h"
#include "vqMathPoint_o.h"
#include "vqUtility.h"
#include <OdDbSymbolTableRecord.h>
#include <OdDbViewTable.h>
#include <OdError.h>

vqNamedView_o::vqNamedView_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqNamedViewType);
}

int vqNamedView_o::GetName(QString* name)
{
  OdDbViewTableRecordPtr record = getObjectPtr(false, false);
  if (!name || record.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

int vqNamedView_o::Rename(QString const& name, vqCreateObjectResult_e* result)
{
  if (!result)
    return 0;
  *result = vqCreateObjectResult_Error;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = GetJxDatabase();
  const OdString odName = vqUtility::ConvertQStringToOdString(name);
  if (!doc || !db || getObjectPtr(false, false).isNull() || !OdDbSymbolTableRecord::isValidName(odName))
    return 0;
  try {
    OdDbViewTablePtr views = OdDbViewTable::cast(db->getViewTableId().openObject().get());
    if (views.isNull())
      return 0;
    if (!views->getAt(odName).isNull()) {
      *result = vqCreateObjectResult_AlreadyExists;
      return 0;
    }
    views.release();
    doc->StartUndoRecord(CJxString(L"Rename"));
    OdDbViewTableRecordPtr record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    record->setName(odName);
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqNamedView_o::GetWindow(vqMathPoint** lowerLeft, vqMathPoint** upperRight)
{
  if (!lowerLeft || !upperRight)
    return 0;
  *lowerLeft = *upperRight = nullptr;
  if (!dynamic_cast<vqDocument_o*>(getVqParent()) || !GetJxDatabase())
    return 0;
  OdDbViewTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  const OdGePoint3d target = record->target();
  const double w = record->width(), h = record->height();
  vqObject* parent = vqMathResultParent(this);
  *lowerLeft = new vqMathPoint_o(parent, target.x - w / 2, target.y - h / 2, 0);
  *upperRight = new vqMathPoint_o(parent, target.x + w / 2, target.y + h / 2, 0);
  return 1;
}

vqModelNamedView_o::vqModelNamedView_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqModelNamedViewType);
}

int vqModelNamedView_o::GetNamedView(vqNamedView** view)
{
  if (!view)
    return 0;
  *view = vqDocument_o::getVqObject<vqNamedView_o>(GetObjectId(), GetvqDoc());
  return *view != nullptr;
}

vqSheetNamedView_o::vqSheetNamedView_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqSheetNamedViewType);
}

int vqSheetNamedView_o::GetNamedView(vqNamedView** view)
{
  if (!view)
    return 0;
  *view = vqDocument_o::getVqObject<vqNamedView_o>(GetObjectId(), GetvqDoc());
  return *view != nullptr;
}
