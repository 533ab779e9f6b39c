// A sheet's print styles: the style sheet of its layout's plot settings
// (read and written only while the sheet is current) and the drawing's
// current print style for new objects.
#include "vqDocument_o.h"
#include "vqSheet_o.h"
#include "vqUtility.h"
#include <CJxSystemServices.h>
#include <OdDbHostAppServices.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdError.h>
#include <OdResBuf.h>

OdDbLayoutPtr vqSheet_o::open_layout_for_write()
{
  const OdDbObjectId id = get_layout_id();
  OdDbObjectPtr object;
  if (id.isNull() || id.openObject(object, OdDb::kForWrite) != eOk)
    return OdDbLayoutPtr();
  return OdDbLayout::cast(object.get());
}

int vqSheet_o::get_PrintStyleTable(QString* name)
{
  if (!name)
    return 0;
  name->clear();
  bool active = false;
  if (!IsActive(&active) || !active)
    return 0;
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull() || !record->isLayout())
    return 0;
  record.release();
  OdDbLayoutPtr layout = get_layout();
  if (layout.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(layout->getCurrentStyleSheet());
  return 1;
}

int vqSheet_o::put_PrintStyleTable(QString const& name)
{
  bool active = false;
  if (!IsActive(&active) || !active || get_layout().isNull())
    return 0;
  try {
    StartUndoRecord(CJxString(L"put_PrintStyleTable"));
    OdDbLayoutPtr layout = open_layout_for_write();
    if (layout.isNull())
      return 0;
    layout->setPlotPlotStyles(true);
    if (name == QLatin1String(".")) {
      layout->setPlotPlotStyles(false);
      return 1;
    }
    CJxSystemServices* services = GetJxSystemServices();
    OdDbHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
    OdDbPlotSettingsValidator* validator = host ? host->plotSettingsValidator() : nullptr;
    return validator && validator->setCurrentStyleSheet(layout.get(), vqUtility::ConvertQStringToOdString(name)) == eOk;
  } catch (const OdError&) {
    return 0;
  }
}

int vqSheet_o::get_PrintStyle(QString* name)
{
  if (!name)
    return 0;
  name->clear();
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  OdResBufPtr value = db->getSysVar(L"CPLOTSTYLE");
  if (!value.isNull())
    *name = vqUtility::ConvertOdStringToQString(value->getString());
  return 1;
}

int vqSheet_o::put_PrintStyle(QString const& name)
{
  CJxDatabase* db = GetJxDatabase();
  vqDocument_o* doc = GetvqDoc();
  const OdString style = vqUtility::ConvertQStringToOdString(name);
  // Only a style the drawing's named print styles hold: anything else would
  // leave new objects with a style no table resolves.
  if (!db || db->getPSTYLEMODE() || !doc || !doc->HasPlotStyleName(style, true))
    return 0;
  try {
    StartUndoRecord(CJxString(L"put_PrintStyle"));
    OdResBufPtr value = OdResBuf::newRb(5005 /* text */, style);
    db->setSysVar(L"CPLOTSTYLE", value.get());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
