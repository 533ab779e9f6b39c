// The view manager's look-up of named views by name.
#include "vqDocument_o.h"
#include "vqNamedView_o.h"
#include "vqUtility.h"
#include "vqViewManager_o.h"
#include <OdDbViewTable.h>
#include <OdError.h>

namespace {

// The id of the view of the name, when it is of the kind asked for.
OdDbObjectId viewNamed(vqDocument_o* doc, QString const& name, bool paper)
{
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return OdDbObjectId();
  try {
    OdDbViewTablePtr views = OdDbViewTable::cast(db->getViewTableId().openObject().get());
    const OdDbObjectId id = views.isNull() ? OdDbObjectId() : views->getAt(vqUtility::ConvertQStringToOdString(name));
    OdDbViewTableRecordPtr view = id.isNull() ? OdDbViewTableRecordPtr() : OdDbViewTableRecord::cast(id.openObject().get());
    // The id is passed on only if the record opens as a view and its kind agrees. Asking for a
    // model view by the name of a sheet view gives a null id, just as an unknown name does.
    return !view.isNull() && view->isPaperspaceView() == paper ? id : OdDbObjectId();
  } catch (const OdError&) {
    return OdDbObjectId();
  }
}

} // namespace

int vqViewManager_o::GetModelNamedView(QString const& name, vqModelNamedView** view)
{
  if (!view)
    return 0;
  // The document may be null here; viewNamed then answers with a null id.
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  *view = vqDocument_o::getVqObject<vqModelNamedView_o>(viewNamed(doc, name, false), doc);
  // Success is read off the pointer itself: 1 when getVqObject gave an object, 0 when it gave
  // null.
  return *view != nullptr;
}

int vqViewManager_o::GetSheetNamedView(QString const& name, vqSheetNamedView** view)
{
  if (!view)
    return 0;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  *view = vqDocument_o::getVqObject<vqSheetNamedView_o>(viewNamed(doc, name, true), doc);
  return *view != nullptr;
}
