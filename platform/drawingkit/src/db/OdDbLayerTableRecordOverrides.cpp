// A layer's overrides for viewports, kept as drawing files keep them: in
// the layer's extension dictionary one record per property
// ("ADSK_XREC_LAYER_COLOR_OVR" ...), holding in an application group
// ("{ADSK_LYR_COLOR_OVERRIDE" ... "}") a pair for each viewport: its handle
// (335) and the value (420 the packed colour, 343 the line type, 91 the
// line weight, 440 the packed transparency, 390 the plot style).
#include "OdDbLayerTableRecord.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbXrecord.h"
#include "OdError.h"
#include <utility>
#include <vector>

namespace {

// Ties a property to its record's key, the opening string of its group and the group code of its
// values. The helpers below take it as a parameter, so the five properties share one path for
// reading and writing.
struct Property {
  const wchar_t* key;
  const wchar_t* group;
  int code;
};

const Property kColor{L"ADSK_XREC_LAYER_COLOR_OVR", L"{ADSK_LYR_COLOR_OVERRIDE", 420};
const Property kLinetype{L"ADSK_XREC_LAYER_LINETYPE_OVR", L"{ADSK_LYR_LINETYPE_OVERRIDE", 343};
const Property kLineWeight{L"ADSK_XREC_LAYER_LINEWT_OVR", L"{ADSK_LYR_LINEWT_OVERRIDE", 91};
const Property kAlpha{L"ADSK_XREC_LAYER_ALPHA_OVR", L"{ADSK_LYR_ALPHA_OVERRIDE", 440};
const Property kPlotStyle{L"ADSK_XREC_LAYER_PSTYLE_OVR", L"{ADSK_LYR_PSTYLE_OVERRIDE", 390};
// The sweeps over every property walk this list. A property defined above but not listed here
// would be skipped by removeViewportOverrides, removeAllOverrides, hasOverrides and
// hasAnyOverrides.
const Property* const kAll[] = {&kColor, &kLinetype, &kLineWeight, &kAlpha, &kPlotStyle};

// The value of each viewport: a handle or a number.
struct Entry {
  // The viewport's handle as a number; put refuses a null id, so it adds no entry with handle 0.
  OdUInt64 viewport;
  // One signed slot for both kinds of value. Whether it holds a handle or a number is not stored
  // here but follows from the property's code.
  OdInt64 value;
};

// The codes whose values travel as handles; the others travel as 32-bit integers. entriesOf and
// store both ask here, which keeps reading and writing in step.
bool isHandleCode(int code) { return code == 343 || code == 390; }

// Gives a null pointer when the layer has no extension dictionary or the key leads to no xrecord,
// so callers need a single test for "no overrides kept". The mode applies to the record, not to
// the dictionary.
OdDbXrecordPtr recordOf(const OdDbLayerTableRecord& layer, const Property& p, OdDb::OpenMode mode)
{
  const OdDbObjectId dictId = layer.extensionDictionary();
  if (dictId.isNull())
    return OdDbXrecordPtr();
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject().get());
  if (dict.isNull())
    return OdDbXrecordPtr();
  return OdDbXrecord::cast(dict->getAt(p.key, mode).get());
}

// Collects the pairs in chain order. A 335 arms the scan and the next value with the property's
// code completes the pair and disarms it. The chain 335 A, 420 x, 420 y, 335 B, 335 C, 420 z thus
// gives (A, x) and (C, z): y has no viewport of its own and B has no value. The 102 strings match
// neither test and are passed over.
std::vector<Entry> entriesOf(const OdDbLayerTableRecord& layer, const Property& p)
{
  std::vector<Entry> out;
  OdDbXrecordPtr record = recordOf(layer, p, OdDb::kForRead);
  if (record.isNull())
    return out;
  OdUInt64 viewport = 0;
  bool haveViewport = false;
  for (OdResBufPtr rb = record->rbChain(); !rb.isNull(); rb = rb->next()) {
    if (rb->restype() == 335) {
      viewport = rb->getHandle();
      haveViewport = true;
    } else if (rb->restype() == p.code && haveViewport) {
      // Numbers are widened from 32 bits with their sign, so a negative one stays negative in the
      // 64-bit slot.
      out.push_back({viewport, isHandleCode(p.code) ? OdInt64(rb->getHandle()) : OdInt64(rb->getInt32())});
      haveViewport = false;
    }
  }
  return out;
}

// Writes the entries back; none left: the record goes, and the extension
// dictionary when it is empty then.
void store(OdDbLayerTableRecord& layer, const Property& p, const std::vector<Entry>& entries)
{
  if (entries.empty()) {
    const OdDbObjectId dictId = layer.extensionDictionary();
    if (dictId.isNull())
      return;
    OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject(OdDb::kForWrite).get());
    if (dict.isNull())
      return;
    // The id is taken before the key is removed, because afterwards the dictionary can no longer
    // lead to the record to be erased.
    const OdDbObjectId gone = dict->getAt(p.key);
    if (!gone.isNull()) {
      dict->remove(p.key);
      gone.openObject(OdDb::kForWrite)->erase();
    }
    // Records of the other properties, or of other applications, may live in the same dictionary,
    // so it goes only when nothing is left in it.
    if (dict->numEntries() == 0) {
      // The write-open pointer is let go first, so that this function no longer holds the
      // dictionary when the layer gives it up.
      dict.release();
      layer.releaseExtensionDictionary();
    }
    return;
  }
  // Two viewports A and B with colours x and y make the chain 102 "{ADSK_LYR_COLOR_OVERRIDE", 335
  // A, 420 x, 335 B, 420 y, 102 "}". The handle must precede its value, since entriesOf pairs them
  // by that order.
  OdResBufPtr head = OdResBuf::newRb(102, OdString(p.group));
  OdResBufPtr tail = head;
  // Links a node behind the last one and makes it the new end; head stays on the first node, which
  // is what the record is filled from.
  auto add = [&](const OdResBufPtr& rb) {
    tail->setNext(rb.get());
    tail = rb;
  };
  for (const Entry& e : entries) {
    OdResBufPtr vp = OdResBuf::newRb(335);
    vp->setHandle(e.viewport);
    add(vp);
    OdResBufPtr value = OdResBuf::newRb(p.code);
    if (isHandleCode(p.code))
      value->setHandle(OdUInt64(e.value));
    else
      value->setInt32(OdInt32(e.value));
    add(value);
  }
  add(OdResBuf::newRb(102, OdString(L"}")));
  // An existing record is reused and given the whole new chain; entries are not patched one at a
  // time.
  OdDbXrecordPtr record = recordOf(layer, p, OdDb::kForWrite);
  if (record.isNull()) {
    // The extension dictionary is made only when a first record needs a home, so a layer without
    // overrides does not gain one here.
    if (layer.extensionDictionary().isNull()) {
      layer.createExtensionDictionary();
    }
    OdDbDictionaryPtr dict = OdDbDictionary::cast(layer.extensionDictionary().openObject(OdDb::kForWrite).get());
    if (dict.isNull())
      throw OdError(eNullObjectPointer);
    record = OdDbXrecord::createObject();
    dict->setAt(p.key, record.get());
  }
  record->setFromRbChain(head.get());
}

// Turns a null id into 0, the value by which find and put recognise a missing viewport.
OdUInt64 handleOf(const OdDbObjectId& id)
{
  return id.isNull() ? 0 : OdUInt64(id.getHandle());
}

// The first entry for the viewport wins. On false, value is left as it was, which is why callers
// start it at 0.
bool find(const OdDbLayerTableRecord& layer, const Property& p, const OdDbObjectId& viewportId, OdInt64& value)
{
  const OdUInt64 h = handleOf(viewportId);
  if (!h)
    return false;
  for (const Entry& e : entriesOf(layer, p))
    if (e.viewport == h) {
      value = e.value;
      return true;
    }
  return false;
}

// Reads all entries, changes or adds one and writes them all back. Both refusals are thrown before
// anything is written.
void put(OdDbLayerTableRecord& layer, const Property& p, const OdDbObjectId& viewportId, OdInt64 value)
{
  const OdUInt64 h = handleOf(viewportId);
  if (!h)
    throw OdError(eNullObjectId);
  if (!layer.database())
    throw OdError(eObjectNotInDatabase);
  std::vector<Entry> entries = entriesOf(layer, p);
  bool there = false;
  // The loop runs on after a match, so if a record lists a viewport twice, both entries get the
  // new value and agree.
  for (Entry& e : entries)
    if (e.viewport == h) {
      e.value = value;
      there = true;
    }
  if (!there)
    entries.push_back({h, value});
  store(layer, p, entries);
}

// Rewrites the record without the viewport's entries, duplicates included. When the last entry
// goes, store receives an empty list and removes the record itself.
void drop(OdDbLayerTableRecord& layer, const Property& p, const OdDbObjectId& viewportId)
{
  const OdUInt64 h = handleOf(viewportId);
  std::vector<Entry> entries = entriesOf(layer, p);
  const size_t before = entries.size();
  std::vector<Entry> kept;
  for (const Entry& e : entries)
    if (e.viewport != h)
      kept.push_back(e);
  // Equal sizes mean nothing matched; the layer is then not written to at all.
  if (kept.size() != before)
    store(layer, p, kept);
}

// Turns a stored handle back into an id through the layer's database; a layer outside a database
// gives a null id.
OdDbObjectId idOf(const OdDbLayerTableRecord& layer, OdInt64 handle)
{
  OdDbDatabase* db = layer.database();
  return db ? db->getOdDbObjectId(OdDbHandle(OdUInt64(handle))) : OdDbObjectId();
}

} // namespace

// Without an override the layer's own colour is returned and isOverride is false, so a caller can
// use the result either way.
OdCmColor OdDbLayerTableRecord::color(const OdDbObjectId& viewportId, bool& isOverride) const
{
  OdInt64 v = 0;
  isOverride = find(*this, kColor, viewportId, v);
  if (!isOverride)
    return color();
  OdCmColor c;
  c.setColor(OdUInt32(v));
  return c;
}

void OdDbLayerTableRecord::setColor(const OdCmColor& color, const OdDbObjectId& viewportId)
{
  // The packed colour goes in as a signed 32-bit number. 0xC2FF0000, for instance, is kept as
  // -1023475712, and the cast to OdUInt32 on reading restores the same bits.
  put(*this, kColor, viewportId, OdInt32(color.color()));
}

OdDbObjectId OdDbLayerTableRecord::linetypeObjectId(const OdDbObjectId& viewportId, bool& isOverride) const
{
  OdInt64 v = 0;
  isOverride = find(*this, kLinetype, viewportId, v);
  return isOverride ? idOf(*this, v) : linetypeObjectId();
}

void OdDbLayerTableRecord::setLinetype(const OdDbObjectId& linetypeId, const OdDbObjectId& viewportId)
{
  // A null line type is stored as handle 0 and still counts as an override; only a null viewport
  // is refused.
  put(*this, kLinetype, viewportId, OdInt64(handleOf(linetypeId)));
}

OdDb::LineWeight OdDbLayerTableRecord::lineWeight(const OdDbObjectId& viewportId, bool& isOverride) const
{
  OdInt64 v = 0;
  isOverride = find(*this, kLineWeight, viewportId, v);
  // The sign survives the trip through the record, so a negative weight such as -3 comes back as
  // -3.
  return isOverride ? OdDb::LineWeight(v) : lineWeight();
}

void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight lineWeight, const OdDbObjectId& viewportId)
{
  put(*this, kLineWeight, viewportId, OdInt64(lineWeight));
}

OdCmTransparency OdDbLayerTableRecord::transparency(const OdDbObjectId& viewportId, bool& isOverride) const
{
  OdInt64 v = 0;
  isOverride = find(*this, kAlpha, viewportId, v);
  if (!isOverride)
    return transparency();
  OdCmTransparency t;
  t.serializeIn(OdUInt32(v));
  return t;
}

void OdDbLayerTableRecord::setTransparency(const OdCmTransparency& transparency, const OdDbObjectId& viewportId)
{
  // Takes the same signed 32-bit route as the colour; transparency() casts back before unpacking.
  put(*this, kAlpha, viewportId, OdInt32(transparency.serializeOut()));
}

OdDbObjectId OdDbLayerTableRecord::plotStyleNameId(const OdDbObjectId& viewportId, bool& isOverride) const
{
  OdInt64 v = 0;
  isOverride = find(*this, kPlotStyle, viewportId, v);
  return isOverride ? idOf(*this, v) : plotStyleNameId();
}

void OdDbLayerTableRecord::setPlotStyleName(const OdDbObjectId& plotStyleId, const OdDbObjectId& viewportId)
{
  put(*this, kPlotStyle, viewportId, OdInt64(handleOf(plotStyleId)));
}

void OdDbLayerTableRecord::removeColorOverride(const OdDbObjectId& viewportId) { drop(*this, kColor, viewportId); }
void OdDbLayerTableRecord::removeLinetypeOverride(const OdDbObjectId& viewportId) { drop(*this, kLinetype, viewportId); }
void OdDbLayerTableRecord::removeLineWeightOverride(const OdDbObjectId& viewportId) { drop(*this, kLineWeight, viewportId); }
void OdDbLayerTableRecord::removeTransparencyOverride(const OdDbObjectId& viewportId) { drop(*this, kAlpha, viewportId); }
void OdDbLayerTableRecord::removePlotStyleOverride(const OdDbObjectId& viewportId) { drop(*this, kPlotStyle, viewportId); }

// Each property has its own record, so each is dropped separately, and only records that name the
// viewport are rewritten.
void OdDbLayerTableRecord::removeViewportOverrides(const OdDbObjectId& viewportId)
{
  for (const Property* p : kAll)
    drop(*this, *p, viewportId);
}

// The test for entries matters: store with an empty list would otherwise also release an extension
// dictionary that was merely empty, on a layer that had no overrides.
void OdDbLayerTableRecord::removeAllOverrides()
{
  for (const Property* p : kAll)
    if (!entriesOf(*this, *p).empty())
      store(*this, *p, std::vector<Entry>());
}

// Stops at the first property that has an entry; the value found is not used. A null viewport
// gives false.
bool OdDbLayerTableRecord::hasOverrides(const OdDbObjectId& viewportId) const
{
  OdInt64 v = 0;
  for (const Property* p : kAll)
    if (find(*this, *p, viewportId, v))
      return true;
  return false;
}

bool OdDbLayerTableRecord::hasAnyOverrides() const
{
  for (const Property* p : kAll)
    if (!entriesOf(*this, *p).empty())
      return true;
  return false;
}
