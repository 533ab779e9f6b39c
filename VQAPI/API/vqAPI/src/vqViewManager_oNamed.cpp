// The view manager's named views: lists, activation, saving the current
// view or a box as a view, removal, and the predefined view directions.
#include "vqCurrentCoordinateSystem.h"
#include "vqDbObject.h"
#include "vqDocument_o.h"
#include "vqEntityReactor.h"
#include "vqNamedView_o.h"
#include "vqUtility.h"
#include "vqViewManager_o.h"
#include <CJxDatabase.h>
#include <OdAbstractViewPE.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbViewTable.h>
#include <OdDbViewTableRecord.h>
#include <OdDbViewport.h>
#include <OdDbViewportTable.h>
#include <OdError.h>

namespace ucs = vqCurrentCoordinateSystem;

namespace {

// Whether the model layout is the current one.
bool modelLayoutActive(CJxDatabase* db)
{
  // The model-space block names its own layout, and that id is compared with the database's
  // current one. A block that cannot be opened counts as not current, so callers then take the
  // sheet path.
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  return !model.isNull() && model->getLayoutId() == db->currentLayoutId();
}

// The viewport the drawing shows its current layout through: the model's
// current viewport configuration, or the current sheet's active viewport
// (its own paper viewport when none of the others is active).
OdDbObjectId activeViewportId(CJxDatabase* db)
{
  // The model answers with a record of the viewport table, a sheet with a viewport entity. Callers
  // must therefore handle both classes or go through OdAbstractViewPE, which takes either.
  if (modelLayoutActive(db)) {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    return table.isNull() ? OdDbObjectId() : table->getActiveViewportId();
  }
  OdDbLayoutPtr layout = OdDbLayout::cast(db->currentLayoutId().openObject().get());
  if (layout.isNull())
    return OdDbObjectId();
  if (!layout->activeViewportId().isNull())
    return layout->activeViewportId();
  // A sheet that names no active viewport shows its paper.
  const OdDbObjectIdArray viewports = layout->getViewportArray();
  // Number 1 is taken as the paper viewport wherever it stands in the array: with the numbers 3,
  // 1, 2 the second id is returned.
  for (const OdDbObjectId& id : viewports) {
    OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
    if (!viewport.isNull() && viewport->number() == 1)
      return id;
  }
  return OdDbObjectId();
}

// Whether a sheet's own paper viewport is current: the view of the paper,
// not of the model.
bool paperViewportCurrent(CJxDatabase* db)
{
  if (modelLayoutActive(db))
    return false;
  // A viewport that does not come back as an OdDbViewport also counts as paper, so
  // SetPredefinedView stops there instead of turning it.
  OdDbViewportPtr viewport = OdDbViewport::cast(activeViewportId(db).openObject().get());
  return viewport.isNull() || viewport->number() == 1;
}

// Fills the list with the names of the views of one kind, each a string allocated with new that
// belongs to the holder of the list. A failure partway returns 0 with the names gathered so far
// still in the list.
int namesOf(vqDocument_o* doc, QList<QString*>* list, bool paper)
{
  if (!list)
    return 0;
  // Strings left from an earlier call are deleted, so they must have come from new and not be held
  // elsewhere. qDeleteAll frees them but leaves the pointers in place, hence the clear straight
  // after. Both happen before the database check, so a call without a document still empties the
  // list.
  qDeleteAll(*list);
  list->clear();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    OdDbViewTablePtr table = OdDbViewTable::cast(db->getViewTableId().openObject().get());
    if (table.isNull())
      return 0;
    // Runs forward from the start and skips erased records, so the name of a removed view does not
    // show up.
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbViewTableRecordPtr view = OdDbViewTableRecord::cast(it->getRecordId().openObject().get());
      if (view.isNull())
        return 0;
      if (view->isPaperspaceView() == paper)
        list->append(new QString(vqUtility::ConvertOdStringToQString(view->getName())));
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// A new view record of the name made by fill (given the record and the
// active viewport, open for read), added to the table with its class,
// kind and layout; its id, or null with the result telling why.
template <class Fill>
OdDbObjectId addView(CJxDatabase* db, vqDocument_o* doc, QString const& name, QString const& category, bool paper,
                     vqCreateObjectResult_e* result, Fill&& fill)
{
  // A model view can be added only while the model layout is current, a sheet view only while a
  // sheet is. With the model current and paper true both sides are true, and nothing is added.
  if (modelLayoutActive(db) == paper)
    return OdDbObjectId();
  const OdString kitName = vqUtility::ConvertQStringToOdString(name);
  OdDbViewTablePtr table = OdDbViewTable::cast(db->getViewTableId().openObject(OdDb::kForWrite).get());
  if (table.isNull())
    return OdDbObjectId();
  // The name is looked up regardless of kind, so a sheet view cannot take the name of a model
  // view. This refusal alone gets its own result; the others leave the Error that the caller set
  // beforehand.
  if (table->has(kitName)) {
    *result = vqCreateObjectResult_AlreadyExists;
    return OdDbObjectId();
  }
  OdDbObjectPtr viewport = activeViewportId(db).openObject();
  if (viewport.isNull())
    return OdDbObjectId();
  OdDbViewTableRecordPtr record = OdDbViewTableRecord::createObject();
  record->setName(kitName);
  // The record is filled while it is still outside the table and before the undo record starts, so
  // a view that cannot be taken over leaves the drawing as it was.
  if (!fill(record.get(), viewport.get()))
    return OdDbObjectId();
  doc->StartUndoRecord(CJxString());
  // The smart pointer still holds the record open after the add, so the category, kind and layout
  // set below land in the stored record.
  const OdDbObjectId id = table->add(record.get());
  record->setCategoryName(vqUtility::ConvertQStringToOdString(category));
  record->setIsPaperspaceView(paper);
  record->setLayout(db->currentLayoutId());
  return id;
}

// Erases the record behind an API view, provided the current layout and the record itself are both
// of the kind asked for. The removed flag is cleared first and set only after the erase and the
// release have gone through, so past the first check a 0 comes with false.
template <class Object, class Api>
int removeView(vqDocument_o* doc, Api* view, bool* removed, bool paper)
{
  if (!removed)
    return 0;
  *removed = false;
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  // The interface is cast across to vqDbObject, which gives access to the record. A null view
  // casts to null and is turned down by the same test.
  vqDbObject* object = dynamic_cast<vqDbObject*>(view);
  if (!object || !db || modelLayoutActive(db) == paper)
    return 0;
  try {
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::cast(object->GetObjectPtr(true, false).get());
    if (record.isNull() || record->isPaperspaceView() != paper)
      return 0;
    doc->StartUndoRecord(CJxString());
    // A refused erase returns before the wrappers are released, so the caller's view stays bound.
    // After an accepted one nothing below may touch view again.
    if (record->erase(true) != eOk)
      return 0;
    // The view's API objects go with it (the one given here among them):
    // the wrappers still holding one answer gone.
    vqEntityReactor::ReleaseBound(record.get());
  } catch (const OdError&) {
    return 0;
  }
  *removed = true;
  return 1;
}

} // namespace

// Lets code outside this file pick the viewport by the same rule as the functions here.
OdDbObjectId vqViewManager_o::ActiveViewportId(CJxDatabase* db) { return activeViewportId(db); }


// Two managers are the same when their parent documents are. A manager without a document gives 0,
// even when compared with itself.
int vqViewManager_o::IsSame(vqViewManager* other)
{
  vqDocument_o* mine = dynamic_cast<vqDocument_o*>(getVqParent());
  vqDocument_o* theirs = other ? dynamic_cast<vqDocument_o*>(other->getVqParent()) : nullptr;
  return mine && theirs && mine->IsSame(theirs);
}

int vqViewManager_o::GetModelNamedViewList(QList<QString*>* list)
{
  return namesOf(dynamic_cast<vqDocument_o*>(getVqParent()), list, false);
}

int vqViewManager_o::GetSheetNamedViewList(QList<QString*>* list)
{
  return namesOf(dynamic_cast<vqDocument_o*>(getVqParent()), list, true);
}

// Puts a saved model view into the active viewport of the current layout, which may be the model
// or a sheet; the layout itself is not switched. A name that belongs to a sheet view is refused
// like an unknown one.
int vqViewManager_o::ActivateModelView(QString const& name)
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    OdDbViewTablePtr table = OdDbViewTable::cast(db->getViewTableId().openObject().get());
    // A missing table and a name that yields no view record both end as a null view, so one test
    // below covers them.
    OdDbViewTableRecordPtr view = table.isNull() ? OdDbViewTableRecordPtr()
                                                 : OdDbViewTableRecord::cast(table->getAt(vqUtility::ConvertQStringToOdString(name)).openObject().get());
    if (view.isNull() || view->isPaperspaceView())
      return 0;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().openObject().get());
    const OdDbObjectId viewportId = activeViewportId(db);
    OdDbObjectPtr viewport = viewportId.openObject(OdDb::kForWrite);
    if (block.isNull() || viewport.isNull())
      return 0;
    // The view, the block and the viewport are all in hand by now, so an unknown name never starts
    // an undo record.
    doc->StartUndoRecord(CJxString());
    // The first argument receives the view and the second supplies it. Saving a view uses the same
    // call with the roles exchanged.
    if (!OdAbstractViewPE::setView(viewport.get(), view.get()))
      return 0;
    OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject(OdDb::kForWrite).get());
    // On a sheet that named no active viewport, activeViewportId fell back to viewport number 1.
    // Its id is now stored in the layout, so the next look-up finds it directly. The model needs
    // no such note, as its active viewport is named by the viewport table.
    if (!layout.isNull() && !modelLayoutActive(db) && layout->activeViewportId().isNull())
      layout->setActiveViewportId(viewportId);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Puts a saved sheet view into the active viewport. Called from the model, it first makes the
// view's own layout current; if a sheet is already current, that sheet stays.
int vqViewManager_o::ActivateSheetView(QString const& name)
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    OdDbViewTablePtr table = OdDbViewTable::cast(db->getViewTableId().openObject().get());
    OdDbViewTableRecordPtr view = table.isNull() ? OdDbViewTableRecordPtr()
                                                 : OdDbViewTableRecord::cast(table->getAt(vqUtility::ConvertQStringToOdString(name)).openObject().get());
    if (view.isNull() || !view->isPaperspaceView())
      return 0;
    // The switch must come before activeViewportId, which goes by the current layout. The other
    // way round, the paper view would land in the model's viewport.
    if (modelLayoutActive(db) && !view->getLayout().isNull())
      db->setCurrentLayout(view->getLayout());
    OdDbObjectPtr viewport = activeViewportId(db).openObject(OdDb::kForWrite);
    if (!viewport.isNull()) {
      doc->StartUndoRecord(CJxString());
      OdAbstractViewPE::setView(viewport.get(), view.get());
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

namespace {

// Stores what the active viewport shows as a new named view. Api is the interface the caller
// receives, Object the class that getVqObject makes for the new id. The result starts as Error, so
// each early return reports a failure without setting it again.
template <class Api, class Object>
int saveCurrent(vqViewManager_o* self, QString const& name, QString const& category, Api** view,
                vqCreateObjectResult_e* result, bool paper)
{
  if (!view || !result)
    return 0;
  *result = vqCreateObjectResult_Error;
  *view = nullptr;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(self->getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    // Here the record is the receiver and the viewport the source, so the viewport is only read.
    const OdDbObjectId id = addView(db, doc, name, category, paper, result, [](OdDbViewTableRecord* record, OdDbObject* viewport) {
      return OdAbstractViewPE::setView(record, viewport);
    });
    // A null id leaves the result as addView left it: AlreadyExists for a taken name, otherwise
    // the Error set above.
    if (id.isNull())
      return 0;
    *view = vqDocument_o::getVqObject<Object>(id, doc);
    if (!*view)
      return 0;
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}

// Works like saveCurrent but narrows the new view to the box between two opposite corners, given
// in world coordinates and in either order.
template <class Api, class Object>
int createBox(vqViewManager_o* self, QString const& name, QString const& category, QList<double> const& first,
              QList<double> const& opposite, Api** view, vqCreateObjectResult_e* result, bool paper)
{
  if (!view || !result)
    return 0;
  *result = vqCreateObjectResult_Error;
  *view = nullptr;
  // The lambda below reads items 0 to 2 of both lists, so any other length is turned down before
  // anything is opened.
  if (first.size() != 3 || opposite.size() != 3)
    return 0;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(self->getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    const OdDbObjectId id = addView(db, doc, name, category, paper, result, [&](OdDbViewTableRecord* record, OdDbObject* viewport) {
      // The corners are moved into the viewport's eye coordinates, so that the box is measured
      // along the axes of the view and not those of the world.
      const OdGeMatrix3d eye = OdAbstractViewPE::worldToEye(viewport);
      const OdGePoint3d a = eye * OdGePoint3d(first[0], first[1], first[2]);
      const OdGePoint3d b = eye * OdGePoint3d(opposite[0], opposite[1], opposite[2]);
      // The box starts empty and grows with each point, which sorts the corners. If the eye matrix
      // changes nothing, (10, 0, 0) and (0, 5, 0) give the box from (0, 0, 0) to (10, 5, 0).
      OdGeExtents3d box;
      box.addPoint(a);
      box.addPoint(b);
      // The whole view is copied first and zoomed second, since the copy would overwrite the zoom.
      // The factor 1.0 adds no margin. If either step fails, addView drops the record without
      // adding it.
      return OdAbstractViewPE::setView(record, viewport) && OdAbstractViewPE::zoomExtents(record, &box, 1.0);
    });
    if (id.isNull())
      return 0;
    *view = vqDocument_o::getVqObject<Object>(id, doc);
    if (!*view)
      return 0;
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}

} // namespace

// Needs the model layout to be current; on a sheet it returns 0 with the result Error.
int vqViewManager_o::SaveCurrentViewAsModelView(QString const& name, QString const& category, vqModelNamedView** view,
                                                vqCreateObjectResult_e* result)
{
  return saveCurrent<vqModelNamedView, vqModelNamedView_o>(this, name, category, view, result, false);
}

// Needs a sheet to be current; true makes addView refuse while the model is.
int vqViewManager_o::SaveCurrentViewAsSheetView(QString const& name, QString const& category, vqSheetNamedView** view,
                                                vqCreateObjectResult_e* result)
{
  return saveCurrent<vqSheetNamedView, vqSheetNamedView_o>(this, name, category, view, result, true);
}

int vqViewManager_o::CreateModelNamedView(QString const& name, QString const& category, QList<double> const& first,
                                          QList<double> const& opposite, vqModelNamedView** view,
                                          vqCreateObjectResult_e* result)
{
  return createBox<vqModelNamedView, vqModelNamedView_o>(this, name, category, first, opposite, view, result, false);
}

int vqViewManager_o::CreateSheetNamedView(QString const& name, QString const& category, QList<double> const& first,
                                          QList<double> const& opposite, vqSheetNamedView** view,
                                          vqCreateObjectResult_e* result)
{
  return createBox<vqSheetNamedView, vqSheetNamedView_o>(this, name, category, first, opposite, view, result, true);
}

// Turns the active viewport to one of ten fixed directions, fits the drawing into it and, for the
// six orthographic ones, changes the coordinate system as well. It refuses while the paper itself
// is current, as there is no model view to turn.
int vqViewManager_o::SetPredefinedView(vqPredefinedView_e predefined)
{
  // The vector runs from the target towards the viewer and its length does not matter: (0, 0, 1)
  // looks straight down, (-1, -1, 1) down from the front left.
  struct Direction {
    double x, y, z;
    OdDb::OrthographicView kind;
  };
  // Rows are picked by the enum's value less one, so their order must follow the enum. Value 3
  // takes index 2, the front view (0, -1, 0).
  static const Direction directions[10] = {
    {0, 0, 1, OdDb::kTopView},    {0, 0, -1, OdDb::kBottomView}, {0, -1, 0, OdDb::kFrontView},
    {0, 1, 0, OdDb::kBackView},   {-1, 0, 0, OdDb::kLeftView},   {1, 0, 0, OdDb::kRightView},
    {-1, -1, 1, OdDb::kNonOrthoView}, {1, -1, 1, OdDb::kNonOrthoView}, {1, 1, 1, OdDb::kNonOrthoView},
    {-1, 1, 1, OdDb::kNonOrthoView}};
  const int index = int(predefined) - 1;
  // Keeps the index inside the table: value 0 gives -1 and value 11 gives 10, and both are
  // refused.
  if (index < 0 || index >= 10)
    return 0;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    if (paperViewportCurrent(db))
      return 0;
    OdDbObjectPtr viewport = activeViewportId(db).openObject(OdDb::kForWrite);
    if (viewport.isNull())
      return 0;
    const Direction& d = directions[index];
    doc->StartUndoRecord(CJxString());
    // The model's table record and the sheet's viewport entity share no type that offers these
    // setters, so each gets its own branch. A twist of zero sets the view upright again.
    if (OdDbAbstractViewTableRecord* record = dynamic_cast<OdDbAbstractViewTableRecord*>(viewport.get())) {
      record->setViewDirection(OdGeVector3d(d.x, d.y, d.z));
      record->setViewTwist(0);
    } else if (OdDbViewport* entity = dynamic_cast<OdDbViewport*>(viewport.get())) {
      entity->setViewDirection(OdGeVector3d(d.x, d.y, d.z));
      entity->setTwistAngle(0);
    } else {
      return 0;
    }
    // The whole drawing with a margin; an empty drawing keeps its field.
    OdAbstractViewPE::zoomExtents(viewport.get(), nullptr, 1.02);
    // The four slanted directions carry kNonOrthoView and leave the coordinate system as it was.
    if (d.kind != OdDb::kNonOrthoView) {
      // The viewport's system, and the drawing's current one with it.
      OdAbstractViewPE::setUcs(viewport.get(), d.kind, db);
      // Ends this function's hold on the viewport, open for write until here, before the drawing's
      // own system is changed.
      viewport.release();
      ucs::Apply(db, ucs::Orthographic(d.kind), OdDbObjectId(), d.kind);
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// The false asks for both a current model layout and a record that is no paper view;
// RemoveSheetNamedView asks for the opposite of both.
int vqViewManager_o::RemoveModelNamedView(vqModelNamedView* view, bool* removed)
{
  return removeView<vqModelNamedView_o>(dynamic_cast<vqDocument_o*>(getVqParent()), view, removed, false);
}

int vqViewManager_o::RemoveSheetNamedView(vqSheetNamedView* view, bool* removed)
{
  return removeView<vqSheetNamedView_o>(dynamic_cast<vqDocument_o*>(getVqParent()), view, removed, true);
}
