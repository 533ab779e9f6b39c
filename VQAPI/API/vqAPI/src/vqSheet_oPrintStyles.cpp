// A sheet's print styles: the style sheet of its layout's plot settings
// (read and written only while the sheet is current) and the drawing's
// current print style for new objects.
#include "vqPrintStyles.h"
#include "vqSheet_o.h"
#include "vqUtility.h"
#include <OdError.h>

// A null id, a failed open and an object that is not a layout all give a null pointer, so callers
// test isNull() before using the result.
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
  // Cleared before the sheet is checked, so a refused read leaves an empty name and not the
  // caller's old text.
  name->clear();
  bool active = false;
  if (!IsActive(&active) || !active)
    return 0;
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull() || !record->isLayout())
    return 0;
  // The block record only had to show that it belongs to a layout; it is let go before
  // get_layout() fetches one.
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
    // Begun before the layout is opened for write, so that the change falls into this record; an
    // inactive sheet has already returned and starts none.
    StartUndoRecord(CJxString(L"put_PrintStyleTable"));
    OdDbLayoutPtr layout = open_layout_for_write();
    if (layout.isNull())
      return 0;
    return vqPrintStyles::SetStyleSheet(layout.get(), name);
  } catch (const OdError&) {
    return 0;
  }
}

int vqSheet_o::get_PrintStyle(QString* name)
{
  return vqPrintStyles::GetCurrent(GetJxDatabase(), name);
}

int vqSheet_o::put_PrintStyle(QString const& name)
{
  return vqPrintStyles::SetCurrent(GetJxDatabase(), GetvqDoc(), name,
                                   [this] { StartUndoRecord(CJxString(L"put_PrintStyle")); });
}
