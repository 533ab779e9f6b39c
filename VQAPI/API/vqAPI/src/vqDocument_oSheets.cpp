// The document's sheets: listing, creating, copying and removing layouts
// through the kit's layout manager, and sheets made from a sheet of a
// template drawing. The names of new sheets pass the layout-name rules
// first; a refused call changes nothing.
#include "vqDocument_o.h"
#include "vqEntityReactor.h"
#include "vqSheet_o.h"
#include "vqUtility.h"
#include <CJxSystemServices.h>
#include <CJxVQAPIManager.h>
#include <OdAbstractViewPE.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbHostAppServices.h>
#include <OdDbIdMapping.h>
#include <OdDbLayout.h>
#include <OdDbLayoutManager.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <QFileInfo>
#include <map>

namespace {

OdDbLayoutPtr layoutOf(OdDbObjectId const& id)
{
  OdDbObjectPtr object;
  if (id.isNull() || id.openObject(object, OdDb::kForRead) != eOk)
    return OdDbLayoutPtr();
  return OdDbLayout::cast(object.get());
}

vqSheet_o* sheetOf(OdDbObjectId const& layoutId, vqDocument_o* document)
{
  return vqSheet_o::ofLayout(layoutId, document);
}

OdDbHostAppServices* hostServices()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

// The plot settings of the template's layout on the new one: device and
// paper, rotation, plot type, paper units, centring, scales and window
// through the host's validator (a device or paper this machine does not
// know is refused by it and the new layout keeps its own), then the
// margins, which the validator does not set, and the plot origin.
void copyPlotSettings(OdDbLayout const& from, OdDbLayout* to, OdDbPlotSettingsValidator* validator)
{
  validator->setPlotCfgName(to, from.getPlotCfgName(), OdString());
  validator->setCanonicalMediaName(to, from.getCanonicalMediaName());
  if (to->getCanonicalMediaName() == from.getCanonicalMediaName()) {
    // The paper's size goes with its name.
    double width = 0, height = 0;
    from.getPlotPaperSize(width, height);
    to->setPlotPaperSize(width, height);
  }
  validator->setPlotRotation(to, int(from.plotRotation()));
  validator->setPlotType(to, int(from.plotType()));
  to->setPlotPaperUnits(from.plotPaperUnits());
  validator->setPlotCentered(to, from.plotCentered());
  validator->setUseStandardScale(to, from.useStandardScale());
  validator->setStdScaleType(to, from.stdScaleType());
  double numerator = 1, denominator = 1;
  from.getCustomPrintScale(numerator, denominator);
  if (numerator > 0 && denominator > 0)
    validator->setCustomPrintScale(to, numerator, denominator);
  OdGePoint2d low, high;
  from.getPlotWindowArea(low, high);
  validator->setPlotWindowArea(to, low.x, low.y, high.x, high.y);
  double left = 0, bottom = 0, right = 0, top = 0;
  from.getPlotPaperMargins(left, bottom, right, top);
  to->setPlotPaperMargins(left, bottom, right, top);
  const OdGePoint2d origin = from.getPlotOrigin();
  validator->setPlotOrigin(to, origin.x, origin.y);
}

// The template layout's paper (its viewport number 1) as the new layout's:
// the new layout's own paper takes the template's frame and view. The ids
// of the template's other entities, to be cloned.
OdDbObjectIdArray newOverallViewport(OdDbLayout const& from, OdDbObjectId const& toBlockId)
{
  const OdDbObjectId overall = from.overallVportId();
  OdDbBlockTableRecordPtr source = OdDbBlockTableRecord::cast(from.getBlockTableRecordId().safeOpenObject().get());
  OdDbObjectIdArray drawn;
  for (OdDbObjectIteratorPtr it = source->newIterator(); !it->done(); it->step())
    if (it->objectId() != overall)
      drawn.append(it->objectId());
  OdDbViewportPtr template_ = OdDbViewport::cast(overall.openObject().get());
  if (template_.isNull())
    return drawn;
  OdDbBlockTableRecordPtr target = OdDbBlockTableRecord::cast(toBlockId.safeOpenObject().get());
  OdDbLayoutPtr to = OdDbLayout::cast(target->getLayoutId().openObject().get());
  OdDbViewportPtr viewport =
    OdDbViewport::cast((to.isNull() ? OdDbObjectId() : to->overallVportId()).openObject(OdDb::kForWrite).get());
  if (viewport.isNull())
    return drawn;
  viewport->setCenterPoint(template_->centerPoint());
  viewport->setWidth(template_->width());
  viewport->setHeight(template_->height());
  if (template_->isOn())
    viewport->setOn();
  else
    viewport->setOff();
  OdAbstractViewPE::setView(viewport.get(), template_.get());
  return drawn;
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

int vqDocument_o::CreateSheetByTemplate(QString const& name, QString const& templateFileName,
                                        QString const& templateSheetName, vqSheet** sheet)
{
  if (!sheet)
    return 0;
  *sheet = nullptr;
  CJxDatabase* db = GetJxDatabase();
  OdDbHostAppServices* host = hostServices();
  if (!db || !host)
    return 0;
  const OdString target = vqUtility::ConvertQStringToOdString(name);
  if (!vqSheet_o::IsSheetNameAllowed(name) || !db->findLayoutNamed(target).isNull() ||
      !QFileInfo(templateFileName).isFile())
    return 0;
  try {
    // The template is read into a drawing of its own that belongs to no
    // document; it is never saved and goes when the call ends.
    OdDbDatabasePtr templateDb =
      host->readFile(vqUtility::ConvertQStringToOdString(templateFileName), false, false, Oda::kShareDenyNo);
    if (templateDb.isNull())
      return 0;
    OdDbPlotSettingsValidator* validator = host->plotSettingsValidator();
    if (!validator)
      return 0;
    // The template's sheet is looked up and then the new layout is made, so
    // a sheet the template lacks leaves the new empty layout in the drawing.
    const OdDbObjectId fromId = templateDb->findLayoutNamed(vqUtility::ConvertQStringToOdString(templateSheetName));
    StartUndoRecord(CJxString(L"CreateSheetByTemplate"));
    OdDbObjectId layoutId, blockId;
    if (odDbLayoutManager()->createLayout(target, db, &layoutId, &blockId) != eOk)
      return 0;
    OdDbLayoutPtr from = layoutOf(fromId);
    // The template's model layout serves as well as any sheet: its plot
    // settings and its entities are copied onto the new sheet.
    if (from.isNull()) {
      RefreshLayoutTabs();
      return 0;
    }
    {
      OdDbLayoutPtr to = OdDbLayout::cast(layoutId.safeOpenObject(OdDb::kForWrite).get());
      copyPlotSettings(*from, to.get(), validator);
    }
    const OdDbObjectIdArray drawn = newOverallViewport(*from, blockId);
    from.release();
    if (!drawn.isEmpty()) {
      OdDbIdMapping mapping;
      templateDb->wblockCloneObjects(drawn, blockId, mapping, OdDb::kDrcReplace, false);
    }
    RefreshLayoutTabs();
    *sheet = sheetOf(layoutId, this);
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
    const OdDbObjectId layoutId = layout->objectId();
    const OdDbObjectId blockId = layout->getBlockTableRecordId();
    layout.release();
    StartUndoRecord(CJxString(L"RemoveSheet"));
    if (odDbLayoutManager()->deleteLayout(odName, db) != eOk)
      return 0;
    // The sheet's API objects (the sheet and its sketch manager) go with
    // it: the wrappers still holding them answer gone.
    for (const OdDbObjectId& id : {blockId, layoutId}) {
      OdDbObjectPtr gone = id.openObject(OdDb::kForRead, true);
      vqEntityReactor::ReleaseBound(gone.get());
    }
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

vqSheet_o* vqSheet_o::ofLayout(OdDbObjectId const& layoutId, vqDocument_o* document)
{
  OdDbLayoutPtr layout = layoutOf(layoutId);
  if (layout.isNull())
    return nullptr;
  const OdDbObjectId block = layout->getBlockTableRecordId();
  layout.release();
  return vqDocument_o::getVqObject<vqSheet_o>(block, document);
}
