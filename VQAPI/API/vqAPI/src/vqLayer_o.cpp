/*
 * Reads and changes one layer record for its API wrapper, which keeps no copy of the values.
 * Getters open the record through GetLayerTableRecord, and setters through recordForChange, which
 * tries a read before it asks for write. The parent document supplies the database, the layer
 * manager and the plot style names that some checks need. Setters answer 0 when a value is
 * refused, the record cannot be opened or the kit throws OdError.
 */
#include "vqLayer_o.h"
#include "vqColor_o.h"
#include "vqLayerManager_o.h"
#include "vqUtility.h"
#include <OdDbLinetypeTable.h>
#include <OdDbLinetypeTableRecord.h>

vqLayer_o::vqLayer_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqLayerType);
}

OdDbLayerTableRecordPtr vqLayer_o::GetLayerTableRecord(bool forWrite)
{
  // A record whose kit object is gone gives a null pointer, which callers have to test.
  if (IsKitObjectGone())
    return OdDbLayerTableRecordPtr();
  return getObjectPtr(forWrite, false);
}

OdDbLayerTableRecordPtr vqLayer_o::recordForChange()
{
  // Write access is asked for only when the record can be read at all.
  if (GetLayerTableRecord(false).isNull())
    return OdDbLayerTableRecordPtr();
  return GetLayerTableRecord(true);
}

bool vqLayer_o::GetIsActive()
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return false;
  try {
    OdDbObjectPtr current;
    if (db->getCLAYER().isNull() || db->getCLAYER().openObject(current, OdDb::kForRead) != eOk)
      return false;
    OdDbLayerTableRecordPtr mine = GetLayerTableRecord(false);
    // Opening one id twice gives the same kit object in memory, so comparing the addresses is
    // enough.
    return !mine.isNull() && mine.get() == current.get();
  } catch (const OdError&) {
    return false;
  }
}

int vqLayer_o::IsSame(vqLayer* other)
{
  if (!other)
    return 0;
  vqDocument_o* mine = dynamic_cast<vqDocument_o*>(getVqParent());
  vqDocument_o* theirs = dynamic_cast<vqDocument_o*>(other->getVqParent());
  vqLayer_o* layer = dynamic_cast<vqLayer_o*>(other);
  // The ids are compared only for layers whose documents are the same.
  if (!mine || !theirs || !layer || !mine->IsSame(theirs))
    return 0;
  return GetObjectId() == layer->GetObjectId();
}

int vqLayer_o::get_Name(QString* name)
{
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  if (!name || record.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

// Getters and setters of one flag of the record.
#define VQ_LAYER_FLAG(Get, Put, Read, Write, Invert, RefuseCurrent)  \
  int vqLayer_o::Get(bool* value)                                    \
  {                                                                  \
    OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);     \
    if (!value || record.isNull())                                   \
      return 0;                                                      \
    *value = Invert ? !record->Read() : record->Read();              \
    return 1;                                                        \
  }                                                                  \
  int vqLayer_o::Put(bool value)                                     \
  {                                                                  \
    if (RefuseCurrent && GetIsActive())                              \
      return 0;                                                      \
    try {                                                            \
      OdDbLayerTableRecordPtr record = recordForChange();            \
      if (record.isNull())                                           \
        return 0;                                                    \
      record->Write(Invert ? !value : value);                        \
      return 1;                                                      \
    } catch (const OdError&) {                                       \
      return 0;                                                      \
    }                                                                \
  }

// The last two arguments are Invert and RefuseCurrent. Shown is the opposite of the stored flag:
// put_Shown(true) calls setIsOff(false). Frozen and FrozenInNewViewport refuse the current layer
// for either value, so put_Frozen(false) on it gives 0 as well.
VQ_LAYER_FLAG(get_Shown, put_Shown, isOff, setIsOff, true, false)
VQ_LAYER_FLAG(get_Frozen, put_Frozen, isFrozen, setIsFrozen, false, true)
VQ_LAYER_FLAG(get_Locked, put_Locked, isLocked, setIsLocked, false, false)
VQ_LAYER_FLAG(get_Printable, put_Printable, isPlottable, setIsPlottable, false, false)
VQ_LAYER_FLAG(get_FrozenInNewViewport, put_FrozenInNewViewport, VPDFLT, setVPDFLT, false, true)
#undef VQ_LAYER_FLAG

int vqLayer_o::get_LineStyle(QString* lineStyle)
{
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  // Tested from left to right: the record is not used until it is known to be there.
  if (!lineStyle || record.isNull() || record->linetypeObjectId().isNull())
    return 0;
  OdDbObjectPtr linetype;
  if (record->linetypeObjectId().openObject(linetype, OdDb::kForRead) != eOk)
    return 0;
  OdDbLinetypeTableRecordPtr named = OdDbLinetypeTableRecord::cast(linetype.get());
  if (named.isNull())
    return 0;
  *lineStyle = vqUtility::ConvertOdStringToQString(named->getName());
  return 1;
}

int vqLayer_o::put_LineStyle(QString const& lineStyle)
{
  CJxDatabase* db = GetJxDatabase();
  if (!db || db->getLinetypeTableId().isNull() || GetLayerTableRecord(false).isNull())
    return 0;
  try {
    OdDbObjectId id;
    {
      // The table is closed at the end of this block, before the layer is opened for write.
      OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(db->getLinetypeTableId().openObject(OdDb::kForRead).get());
      if (table.isNull())
        return 0;
      id = table->getAt(vqUtility::ConvertQStringToOdString(lineStyle));
    }
    // A line style that the drawing does not hold is refused; nothing is loaded.
    if (id.isNull())
      return 0;
    OdDbLayerTableRecordPtr record = recordForChange();
    if (record.isNull())
      return 0;
    record->setLinetypeObjectId(id);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::get_LineWeight(vqLineWeight_e* weight)
{
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  // The weight passes through int in both directions, so the API and kit enumerations have to
  // agree in their numbers.
  if (!weight || record.isNull())
    return 0;
  *weight = vqLineWeight_e(int(record->lineWeight()));
  return 1;
}

int vqLayer_o::put_LineWeight(vqLineWeight_e weight)
{
  try {
    OdDbLayerTableRecordPtr record = recordForChange();
    if (record.isNull())
      return 0;
    record->setLineWeight(OdDb::LineWeight(int(weight)));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::Rename(QString const& name, vqCreateObjectResult_e* result)
{
  if (!result)
    return 0;
  *result = vqCreateObjectResult_Error;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  vqLayerManager* manager = nullptr;
  if (!doc || !doc->GetLayerManager(&manager) || !manager)
    return 0;
  vqLayer* existing = nullptr;
  // A taken name is refused with 0, whereas CreateLayer answers 1 for it. The layer's own present
  // name is found too, so renaming "A" to "A" gives AlreadyExists.
  if (manager->GetLayer(name, &existing) && existing) {
    *result = vqCreateObjectResult_AlreadyExists;
    return 0;
  }
  try {
    OdDbLayerTableRecordPtr record = recordForChange();
    if (record.isNull())
      return 0;
    // Success is reported only after setName has returned; a name the kit rejects with OdError
    // ends in the catch with Error.
    record->setName(vqUtility::ConvertQStringToOdString(name));
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}

int vqLayer_o::Activate(bool* activated)
{
  if (!activated)
    return 0;
  *activated = false;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  if (!doc || record.isNull())
    return 0;
  // A frozen layer is not made current, yet the call returns 1. The caller has to read activated
  // to know what happened.
  if (record->isFrozen())
    return 1;
  // Closed before the current layer changes, so this method does not hold the record open during
  // setCLAYER.
  record.release();
  CJxDatabase* db = doc->GetJxDatabase();
  if (!db)
    return 0;
  try {
    // The flag is set after this call, so an OdError thrown here leaves it false.
    db->setCLAYER(GetObjectId());
    *activated = true;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::get_Color(vqColor** color)
{
  if (!color)
    return 0;
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  // On this exit the caller's pointer keeps the value it had.
  if (record.isNull())
    return 0;
  *color = vqColor_o::MakeValue(record->color());
  return 1;
}

int vqLayer_o::put_Color(vqColor* color)
{
  // The cast gives null for a null colour as well as for another implementation, so one test
  // covers both.
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  if (!value)
    return 0;
  const OdCmColor kit = value->GetOdColor();
  // ByLayer and ByBlock take the colour from elsewhere, and a layer has no layer or block to take
  // it from.
  if (kit.isByLayer() || kit.isByBlock())
    return 0;
  try {
    OdDbLayerTableRecordPtr record = recordForChange();
    if (record.isNull())
      return 0;
    record->setColor(kit);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::get_PrintStyle(QString* style)
{
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  if (!style || record.isNull())
    return 0;
  *style = vqUtility::ConvertOdStringToQString(record->plotStyleName());
  return 1;
}

// A name the drawing's plot style names do not hold is refused.
int vqLayer_o::put_PrintStyle(QString const& style)
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  const OdString name = vqUtility::ConvertQStringToOdString(style);
  if (!GetJxDatabase() || !doc || !doc->HasPlotStyleName(name, false))
    return 0;
  try {
    OdDbLayerTableRecordPtr record = recordForChange();
    // The kit can refuse by return code or by OdError; both end in 0.
    return !record.isNull() && record->setPlotStyleName(name) == eOk;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::get_Description(QString* description)
{
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  if (!description || record.isNull())
    return 0;
  *description = vqUtility::ConvertOdStringToQString(record->description());
  return 1;
}

int vqLayer_o::put_Description(QString const& description)
{
  try {
    OdDbLayerTableRecordPtr record = recordForChange();
    return !record.isNull() && record->setDescription(vqUtility::ConvertQStringToOdString(description)) == eOk;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayer_o::get_Transparency(long* percent)
{
  OdDbLayerTableRecordPtr record = GetLayerTableRecord(false);
  if (!percent || record.isNull())
    return 0;
  *percent = 0;
  // Percent runs against alpha: 255 gives 0, and 127 gives 100 - 49.8 = 50.2, cut to 50.
  // Transparency that is not stored as alpha has no percent, so the result is 0 with percent set
  // to 0.
  const OdCmTransparency t = record->transparency();
  if (!t.isByAlpha())
    return 0;
  *percent = long(t.alpha() / -255.0 * 100.0 + 100.0);
  return 1;
}

int vqLayer_o::put_Transparency(long percent)
{
  // The cast turns a negative value into a very large one, so this one test keeps percent within 0
  // to 90.
  if (static_cast<unsigned long>(percent) > 90)
    return 0;
  const double fraction = (100 - percent) / 100.0;
  // 50 percent gives 0.5 * 255 = 127.5, cut to alpha 127, and 90 percent gives 25.5, cut to 25.
  // The getter's own cut brings both back to 50 and 90. The range test already keeps fraction
  // between 0.1 and 1, so the two bounds do not come into play.
  const OdUInt8 alpha = fraction < 0 ? 0 : fraction > 1 ? 255 : OdUInt8(int(fraction * 255));
  try {
    OdDbLayerTableRecordPtr record = recordForChange();
    return !record.isNull() && record->setTransparency(OdCmTransparency(alpha)) == eOk;
  } catch (const OdError&) {
    return 0;
  }
}
