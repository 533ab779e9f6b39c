/*
 * Reads and edits the view table records of a drawing for API callers, who get 1 for success and 0
 * for failure. The record is opened through getObjectPtr inside the method that needs it and
 * closed when its smart pointer goes. Rename and SetWindow do their checks first, then start an
 * undo record on the parent document, and only then open the record for write, so a refused call
 * leaves no undo step. The model and sheet views are further wrappers over the same record and
 * lead back to the plain named view through its object id.
 */
#include "vqNamedView_o.h"
#include "vqMathPoint_o.h"
#include "vqUtility.h"
#include "vqViewManager_o.h"
#include "vqDocument_o.h"
#include "vqSheet_o.h"
#include <OdAbstractViewPE.h>
#include <OdGeExtents3d.h>
#include <algorithm>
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
  // The result pointer is required. It is set to the error value before the other checks, so an
  // early return needs no further care and only two places below change it.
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
    // A name that is in the table is refused before anything is written. The view's own present
    // name counts too, so renaming a view to the name it has answers AlreadyExists.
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

// Both corners are cleared first, so a caller sees null on failure once the two pointers have been
// accepted. With target (10, 5), centre (2, 1), width 8 and height 4 the corners are (8, 4) and
// (16, 8).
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
  // The field around the view's centre, which lies in the plane through
  // the target, off the target by the centre (a plan view's reading).
  const OdGePoint3d target = record->target();
  const OdGePoint2d c = record->centerPoint();
  const double w = record->width(), h = record->height();
  const OdGePoint3d low(target.x + c.x - w / 2, target.y + c.y - h / 2, 0);
  const OdGePoint3d high(target.x + c.x + w / 2, target.y + c.y + h / 2, 0);
  vqObject* parent = vqMathResultParent(this);
  *lowerLeft = vqMathResult(new vqMathPoint_o(parent, low.x, low.y, 0));
  *upperRight = vqMathResult(new vqMathPoint_o(parent, high.x, high.y, 0));
  return 1;
}

// The record takes over the whole view of the active viewport and is then zoomed to the box
// between the two points. Without an active viewport that is a view there is nothing to copy, and
// the call fails before any change.
int vqNamedView_o::SetWindow(vqMathPoint* first, vqMathPoint* second)
{
  if (!first || !second)
    return 0;
  CJxDatabase* db = dynamic_cast<vqDocument_o*>(getVqParent()) ? GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    OdDbViewTableRecordPtr record = getObjectPtr(false, false);
    if (record.isNull())
      return 0;
    OdDbObjectPtr viewport = vqViewManager_o::ActiveViewportId(db).openObject();
    if (viewport.isNull() || !OdAbstractViewPE::isView(viewport.get()))
      return 0;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    if (first->GetPosition(&x1, &y1, &z1) != 1 || second->GetPosition(&x2, &y2, &z2) != 1)
      return 0;
    // The box is built in the viewport's eye coordinates, the view that setView gives the record
    // below. The points may come in any order: (5, 1) and (2, 4) give the corners (2, 1) and (5,
    // 4) before the transform.
    const OdGeMatrix3d toEye = OdAbstractViewPE::worldToEye(viewport.get());
    OdGeExtents3d box;
    box.addPoint(toEye * OdGePoint3d(std::min(x1, x2), std::min(y1, y2), z1));
    box.addPoint(toEye * OdGePoint3d(std::max(x1, x2), std::max(y1, y2), z2));
    // The read pointer is let go before the same record is opened for write.
    record.release();
    static_cast<vqDocument_o*>(getVqParent())->StartUndoRecord(CJxString(L"SetWindow"));
    record = getObjectPtr(true, false);
    if (record.isNull() || !OdAbstractViewPE::setView(record.get(), viewport.get()))
      return 0;
    return OdAbstractViewPE::zoomExtents(record.get(), &box, 1.0) ? 1 : 0;
  } catch (const OdError&) {
    return 0;
  }
}

int vqNamedView_o::get_Class(QString* name)
{
  if (!name)
    return 0;
  OdDbViewTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getCategoryName());
  return 1;
}

// A document is wanted here only for the undo record; without one the category is still written,
// unlike in Rename, which refuses.
int vqNamedView_o::put_Class(QString const& name)
{
  try {
    if (auto* doc = dynamic_cast<vqDocument_o*>(getVqParent()))
      doc->StartUndoRecord(CJxString(L"put_Class"));
    OdDbViewTableRecordPtr record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    record->setCategoryName(vqUtility::ConvertQStringToOdString(name));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

vqModelNamedView_o::vqModelNamedView_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqModelNamedViewType);
}

// The named view is looked up by this object's own id, so both wrappers stand for one record and a
// change through either is seen by the other.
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

int vqSheetNamedView_o::GetSheet(vqSheet** sheet)
{
  if (!sheet)
    return 0;
  *sheet = nullptr;
  OdDbViewTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  // The layout id is copied out so that the record can be closed before the sheet is looked up. A
  // view whose layout yields no sheet answers 0 with a null sheet.
  const OdDbObjectId layoutId = record->getLayout();
  record.release();
  *sheet = vqSheet_o::ofLayout(layoutId, GetvqDoc());
  return *sheet != nullptr;
}
