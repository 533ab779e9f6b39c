// The layer's overrides in single viewports of sheets: kept by the kit in
// the layer record per viewport id; frozen-in-viewport kept by the
// viewport entity itself.
#include "vqColor_o.h"
#include "vqDocument_o.h"
#include "vqLayer_o.h"
#include "vqViewport_o.h"
#include <OdDbDictionary.h>
#include <OdDbLayout.h>
#include <OdDbLinetypeTable.h>
#include <OdDbLinetypeTableRecord.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <algorithm>

// Gives the viewport's id only if the viewport belongs to the same drawing as the layer. The
// methods below that take a viewport rely on this check: a null id stands for a null pointer,
// another implementation, a viewport outside a drawing or one of another drawing, and they answer
// it with 0.
OdDbObjectId vqLayer_o::viewportIdOf(vqViewport* viewport)
{
  vqViewport_o* own = dynamic_cast<vqViewport_o*>(viewport);
  CJxDatabase* db = GetJxDatabase();
  if (!own || !db)
    return OdDbObjectId();
  OdDbViewportPtr entity = OdDbViewport::cast(own->GetObjectPtr(false, false).get());
  // The tests go from the entity to its id to its database, so a viewport not yet added to a
  // drawing is turned away before the databases are compared.
  if (entity.isNull() || entity->objectId().isNull() || entity->database() != db)
    return OdDbObjectId();
  return entity->objectId();
}

int vqLayer_o::GetFrozenInViewport(vqViewport* viewport, bool* frozen)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  if (!frozen || id.isNull() || record.isNull())
    return 0;
  OdDbViewportPtr entity = OdDbViewport::cast(id.openObject(OdDb::kForRead).get());
  if (entity.isNull())
    return 0;
  // One reference serves both begin and end, so the iterators come from the same list; if the kit
  // returns a temporary, the reference keeps it alive.
  const auto& layers = entity->frozenLayers();
  *frozen = std::find(layers.begin(), layers.end(), GetObjectId()) != layers.end();
  return 1;
}

int vqLayer_o::SetFrozenInViewport(bool frozen, vqViewport* viewport)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  // The current layer is refused for thawing as well as for freezing.
  if (id.isNull() || GetIsActive() || GetLayerTableRecord(false).isNull())
    return 0;
  // The cast cannot give null here, because viewportIdOf has already made the same one with
  // success.
  vqViewport_o* own = dynamic_cast<vqViewport_o*>(viewport);
  try {
    // A viewport on a locked layer opens for read only; it is not changed.
    OdDbViewportPtr entity = OdDbViewport::cast(own->GetObjectPtr(true, false).get());
    if (entity.isNull() || !entity->isWriteEnabled())
      return 0;
    // A copy is edited, since the kit takes the list back as a whole.
    std::vector<OdDbObjectId> layers = entity->frozenLayers();
    auto at = std::find(layers.begin(), layers.end(), GetObjectId());
    if (frozen && at == layers.end())
      layers.push_back(GetObjectId());
    else if (!frozen && at != layers.end())
      layers.erase(at);
    // A layer already in the wanted state leaves the list as it was, and the result is still 1.
    // The search above also keeps the layer from being added a second time.
    entity->setFrozenLayers(layers);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// The kit fills isOverride and returns the colour in force: the viewport's own if there is one,
// otherwise the layer's.
int vqLayer_o::GetColorInViewport(vqViewport* viewport, bool* isOverride, vqColor** color)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  if (!isOverride || !color || id.isNull() || record.isNull())
    return 0;
  *color = vqColor_o::MakeValue(record->color(id, *isOverride));
  return 1;
}

int vqLayer_o::SetColorInViewport(vqColor* color, vqViewport* viewport)
{
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  const OdDbObjectId id = viewportIdOf(viewport);
  if (!value || id.isNull())
    return 0;
  try {
    OdDbLayerTableRecordPtr record = recordForChange();
    if (record.isNull())
      return 0;
    // The id makes this an override for one viewport; without it, as in put_Color, the call
    // changes the layer itself.
    record->setColor(value->GetOdColor(), id);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::GetLineSyleInViewport(vqViewport* viewport, bool* isOverride, QString* lineStyle)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  if (!isOverride || !lineStyle || id.isNull() || record.isNull())
    return 0;
  // Cleared first, so a failed lookup leaves an empty name and not an old one.
  lineStyle->clear();
  // isOverride is written here, before the style is opened, so it can be set even when the result
  // is 0.
  const OdDbObjectId linetype = record->linetypeObjectId(id, *isOverride);
  OdDbLinetypeTableRecordPtr style =
    linetype.isNull() ? OdDbLinetypeTableRecordPtr() : OdDbLinetypeTableRecord::cast(linetype.openObject().get());
  if (style.isNull())
    return 0;
  *lineStyle = vqUtility::ConvertOdStringToQString(style->getName());
  return 1;
}

int vqLayer_o::SetLineStyleInViewport(QString const& lineStyle, vqViewport* viewport)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  CJxDatabase* db = GetJxDatabase();
  if (id.isNull() || !db)
    return 0;
  try {
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(db->getLinetypeTableId().openObject().get());
    // A missing table and an unknown name both end as a null id, which the next test refuses
    // before the layer is opened for write.
    const OdDbObjectId linetype =
      table.isNull() ? OdDbObjectId() : table->getAt(vqUtility::ConvertQStringToOdString(lineStyle));
    if (linetype.isNull())
      return 0;
    OdDbLayerTableRecordPtr record = recordForChange();
    if (record.isNull())
      return 0;
    record->setLinetype(linetype, id);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::GetLineWeightInViewport(vqViewport* viewport, bool* isOverride, vqLineWeight_e* weight)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  if (!isOverride || !weight || id.isNull() || record.isNull())
    return 0;
  *weight = vqLineWeight_e(record->lineWeight(id, *isOverride));
  return 1;
}

int vqLayer_o::SetLineWeightInViewport(vqLineWeight_e weight, vqViewport* viewport)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  // The weight has to equal one of these numbers, and nothing is rounded: 25 is accepted and 26 is
  // refused.
  static const int weights[] = {-3, -2, -1, 0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40,
                                50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (id.isNull() || std::find(std::begin(weights), std::end(weights), int(weight)) == std::end(weights))
    return 0;
  try {
    OdDbLayerTableRecordPtr record = recordForChange();
    if (record.isNull())
      return 0;
    // The number goes to the kit as it is, so the list above has to hold values that
    // OdDb::LineWeight knows.
    record->setLineWeight(OdDb::LineWeight(weight), id);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::GetTranparencyInViewport(vqViewport* viewport, bool* isOverride, long* percent)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  if (!isOverride || !percent || id.isNull() || record.isNull())
    return 0;
  *percent = 0;
  // The value in force in this viewport, turned into percent as in get_Transparency: alpha 204
  // gives 100 - 80 = 20. When it is not stored as alpha the result is 0, with percent at 0 and
  // isOverride already filled.
  const OdCmTransparency t = record->transparency(id, *isOverride);
  if (!t.isByAlpha())
    return 0;
  *percent = long(t.alpha() / -255.0 * 100.0 + 100.0);
  return 1;
}

int vqLayer_o::SetTranparencyInViewport(long percent, vqViewport* viewport)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  // As in put_Transparency, the unsigned cast refuses negative values together with those above
  // 90: 91 fails, and so does -5.
  if (id.isNull() || static_cast<unsigned long>(percent) > 90)
    return 0;
  const double fraction = (100 - percent) / 100.0;
  // For 20 percent the fraction is 0.8 and alpha 204, which GetTranparencyInViewport reads back as
  // 20.
  const OdUInt8 alpha = fraction < 0 ? 0 : fraction > 1 ? 255 : OdUInt8(int(fraction * 255));
  try {
    OdDbLayerTableRecordPtr record = recordForChange();
    if (record.isNull())
      return 0;
    // The layer's general transparency stays as it is; only the entry for this viewport id is
    // written.
    record->setTransparency(OdCmTransparency(alpha), id);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::GetPrintStyleInViewport(vqViewport* viewport, bool* isOverride, QString* style)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  CJxDatabase* db = GetJxDatabase();
  if (!isOverride || !style || id.isNull() || record.isNull() || !db)
    return 0;
  style->clear();
  // The call is needed even when the id goes unused, because it fills isOverride for the branch
  // below.
  const OdDbObjectId styleId = record->plotStyleNameId(id, *isOverride);
  // Without an override the layer's own style name is the answer, and the dictionary need not be
  // opened.
  if (!*isOverride) {
    *style = vqUtility::ConvertOdStringToQString(record->plotStyleName());
    return 1;
  }
  // An override is kept as an id, so its name has to be looked up in the drawing's dictionary. The
  // false flag asks the kit not to create a missing one.
  OdDbDictionaryPtr names = OdDbDictionary::cast(db->getPlotStyleNameDictionaryId(false).openObject().get());
  if (names.isNull() || styleId.isNull())
    return 0;
  *style = vqUtility::ConvertOdStringToQString(names->nameAt(styleId));
  return 1;
}

// Only a print style the drawing names: a name elsewhere would be kept as
// an id of nothing.
int vqLayer_o::SetPrintStyleInViewport(QString const& style, vqViewport* viewport)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  CJxDatabase* db = GetJxDatabase();
  if (id.isNull() || !db)
    return 0;
  try {
    OdDbDictionaryPtr names = OdDbDictionary::cast(db->getPlotStyleNameDictionaryId(false).openObject().get());
    // No dictionary and no such name give the same null id, so both are refused below.
    const OdDbObjectId styleId =
      names.isNull() ? OdDbObjectId() : names->getAt(vqUtility::ConvertQStringToOdString(style));
    if (styleId.isNull())
      return 0;
    // The dictionary is closed before the layer record is opened for write.
    names.release();
    OdDbLayerTableRecordPtr record = recordForChange();
    if (record.isNull())
      return 0;
    record->setPlotStyleName(styleId, id);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Collects the viewports of the paper layouts for the removals that name no viewport. No database
// or no layout dictionary gives an empty list, not an error.
QList<OdDbObjectId> vqLayer_o::sheetViewports()
{
  QList<OdDbObjectId> ids;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return ids;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId(false).openObject().get());
  if (layouts.isNull())
    return ids;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject().get());
    // Skips entries that are not layouts, and the model layout, whose viewports are not on a
    // sheet.
    if (layout.isNull() || layout->getBlockTableRecordId() == db->getModelSpaceId())
      continue;
    // Null ids are dropped here, so removeOverrides can hand each id to the kit without a test.
    for (OdDbObjectId const& id : layout->getViewportArray())
      if (!id.isNull())
        ids << id;
  }
  return ids;
}

// Applies one removal to each id with a single open of the record. An empty list still needs a
// record that can be changed, and then gives 1.
int vqLayer_o::removeOverrides(void (OdDbLayerTableRecord::*remove)(const OdDbObjectId&),
                               QList<OdDbObjectId> const& ids)
{
  // A layer without a document as parent or without a database is refused before its record is
  // opened.
  if (!dynamic_cast<vqDocument_o*>(getVqParent()) || !GetJxDatabase())
    return 0;
  try {
    OdDbLayerTableRecordPtr record = recordForChange();
    if (record.isNull())
      return 0;
    // The operator ->* is applied to the raw pointer, which stays valid because record holds the
    // object during the loop.
    for (OdDbObjectId const& id : ids)
      (record.get()->*remove)(id);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::removeOverride(void (OdDbLayerTableRecord::*remove)(const OdDbObjectId&), vqViewport* viewport)
{
  const OdDbObjectId id = viewportIdOf(viewport);
  if (id.isNull())
    return 0;
  // The braces make a list of one id, so the single and the general removal share the same code.
  return removeOverrides(remove, {id});
}

// From here on the removals come in pairs. The plural form covers the sheet viewports and gives 1
// even if there are none, as long as the record can be changed; the singular form gives 0 for a
// viewport that viewportIdOf refuses.
int vqLayer_o::RemoveColorOverrides() { return removeOverrides(&OdDbLayerTableRecord::removeColorOverride, sheetViewports()); }
int vqLayer_o::RemoveColorOverride(vqViewport* v) { return removeOverride(&OdDbLayerTableRecord::removeColorOverride, v); }
int vqLayer_o::RemoveLineStyleOverrides()
{
  return removeOverrides(&OdDbLayerTableRecord::removeLinetypeOverride, sheetViewports());
}
int vqLayer_o::RemoveLineStyleOverride(vqViewport* v)
{
  return removeOverride(&OdDbLayerTableRecord::removeLinetypeOverride, v);
}
int vqLayer_o::RemoveLineWeightOverrides()
{
  // The list is built afresh on each call, so sheets added since the last one are covered.
  return removeOverrides(&OdDbLayerTableRecord::removeLineWeightOverride, sheetViewports());
}
int vqLayer_o::RemoveLineWeightOverride(vqViewport* v)
{
  return removeOverride(&OdDbLayerTableRecord::removeLineWeightOverride, v);
}
int vqLayer_o::RemoveTransparencyOverrides()
{
  return removeOverrides(&OdDbLayerTableRecord::removeTransparencyOverride, sheetViewports());
}
int vqLayer_o::RemoveTransparencyOverride(vqViewport* v)
{
  return removeOverride(&OdDbLayerTableRecord::removeTransparencyOverride, v);
}
int vqLayer_o::RemovePrintStyleOverrides()
{
  return removeOverrides(&OdDbLayerTableRecord::removePlotStyleOverride, sheetViewports());
}
int vqLayer_o::RemovePrintStyleOverride(vqViewport* v)
{
  // With the override gone, GetPrintStyleInViewport takes its short path and answers the layer's
  // own style name for this viewport.
  return removeOverride(&OdDbLayerTableRecord::removePlotStyleOverride, v);
}
