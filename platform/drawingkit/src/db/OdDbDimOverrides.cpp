/*
 * Keeps an entity's departures from its dimension style in its extended data under ACAD: a DSTYLE
 * marker, then code and value pairs between braces. Reading starts from the style's values and
 * lays the pairs over them; writing compares with the same style values and stores only what
 * differs. Both must start from the same style for a record to survive the round trip. The shorter
 * forms take the style from the entity and, after writing, have a dimension in a drawing draw its
 * block again.
 */
#include "OdDbDimOverrides.h"
#include "OdDbDatabase.h"
#include "OdDbDimension.h"
#include "OdDbEntity.h"
#include "OdDbFcf.h"
#include "OdDbHeaderVarAccess.h"
#include "OdDbLeader.h"
#include "OdError.h"
#include "OdResBuf.h"
#include <unordered_map>

// The record's values as an array, indexed by the same numbers as defOf.
OdDbHeaderValue* odDbDimValues(const OdDbDimStyleTableRecord* rec);

namespace {
// Two steps: the dimension variable's index gives its index among the header variables, and that
// gives the definition.
const OdDbHeaderVarDef& defOf(int dimIndex) { return g_odDbHeaderVars[g_odDbDimVarHeaderIndex[dimIndex]]; }

// From the code used in extended data to the variable's index, built on first use. Variables
// without a positive code are left out, so they cannot be overridden.
const std::unordered_map<int, int>& dimByCode()
{
  static const std::unordered_map<int, int> map = [] {
    std::unordered_map<int, int> m;
    for (int i = 0; i < kDvCount; ++i)
      if (defOf(i).dimCode > 0)
        m.emplace(defOf(i).dimCode, i);
    return m;
  }();
  return map;
}

// One item of extended data, alone.
OdResBufPtr copyItem(const OdResBuf& rb)
{
  OdResBufPtr c = OdResBuf::newRb(rb.restype());
  switch (rb.kind()) {
  case OdResBuf::kString: c->setString(rb.getString()); break;
  case OdResBuf::kInt16: c->setInt16(rb.getInt16()); break;
  case OdResBuf::kInt32: c->setInt32(rb.getInt32()); break;
  case OdResBuf::kInt64: c->setInt64(rb.getInt64()); break;
  case OdResBuf::kDouble: c->setDouble(rb.getDouble()); break;
  case OdResBuf::kPoint: c->setPoint3d(rb.getPoint3d()); break;
  case OdResBuf::kBool: c->setBool(rb.getBool()); break;
  case OdResBuf::kHandle: c->setHandle(rb.getHandle()); break;
  case OdResBuf::kBinary: c->setBinaryChunk(rb.getBinaryChunk()); break;
  case OdResBuf::kObjectId: c->setObjectId(rb.getObjectId()); break;
  default: break;
  }
  return c;
}

// Any other kind of entity gives a null id, for which styleValues falls back on the drawing's
// values.
OdDbObjectId styleOf(const OdDbEntity* owner)
{
  if (const OdDbDimension* d = OdDbDimension::cast(owner))
    return d->dimensionStyle();
  if (const OdDbLeader* l = OdDbLeader::cast(owner))
    return l->dimensionStyle();
  if (const OdDbFcf* f = OdDbFcf::cast(owner))
    return f->dimensionStyle();
  return OdDbObjectId();
}

const OdChar* const kAcad = L"ACAD";
const OdChar* const kDstyle = L"DSTYLE";

// The style's values: the record's when it opens, else the drawing's.
void styleValues(const OdDbDatabase* db, const OdDbObjectId& styleId, OdDbDimStyleTableRecord* rec)
{
  // An erased style still supplies its values. With neither a style nor a drawing, rec stays as
  // the caller passed it.
  OdDbDimStyleTableRecordPtr style;
  if (!styleId.isNull())
    style = OdDbDimStyleTableRecord::cast(styleId.openObject(OdDb::kForRead, true).get());
  if (style) {
    OdDbHeaderValue* from = odDbDimValues(style.get());
    OdDbHeaderValue* to = odDbDimValues(rec);
    for (int i = 0; i < kDvCount; ++i)
      to[i] = from[i];
  } else if (db) {
    rec->setFromDatabase(db);
  }
}

// The item after the DSTYLE marker and its opening brace, or null.
OdResBufPtr overrideItems(const OdDbEntity* owner)
{
  OdResBufPtr rb = owner->xData(kAcad);
  for (; rb; rb = rb->next())
    if (rb->restype() == 1000 && rb->getString() == kDstyle)
      break;
  // A marker with no brace item (1002) after it counts as having no overrides.
  if (!rb || !rb->next() || rb->next()->restype() != 1002)
    return OdResBufPtr();
  return rb->next()->next();
}
} // namespace

void odDbGetDimstyleData(const OdDbEntity* owner, const OdDbObjectId& styleId, OdDbDimStyleTableRecord* rec)
{
  OdDbDatabase* db = owner->database();
  styleValues(db, styleId, rec);
  OdDbHeaderValue* values = odDbDimValues(rec);
  const auto& byCode = dimByCode();
  // Moves two items at a time, a code and its value. With 1070 = 40, 1040 = 2.5 and the closing
  // brace, the first turn sets the variable of code 40 to 2.5 and the loop then ends at the brace.
  for (OdResBufPtr rb = overrideItems(owner); rb && rb->next(); rb = rb->next()->next()) {
    if (rb->restype() == 1002)
      break;
    // An item that is not 1070 looks up -1, which the map never holds; like an unknown code, it is
    // skipped along with its value.
    auto it = byCode.find(rb->restype() == 1070 ? rb->getInt16() : -1);
    if (it == byCode.end())
      continue;
    const OdResBufPtr v = rb->next();
    OdDbHeaderValue& to = values[it->second];
    switch (defOf(it->second).type) {
    case kHvDouble: to.d[0] = v->getDouble(); break;
    case kHvString: to.s = v->getString(); break;
    // Going through the unsigned type keeps a colour with its top bit set positive: -1023410171
    // becomes 3271557125.
    case kHvColor:
      // A true colour is kept whole (1071); an index as such (1070).
      to.i = v->restype() == 1071 ? OdInt64(OdUInt32(v->getInt32())) : OdInt64(OdCmColor::fromIndex(v->getInt16()).color());
      break;
    case kHvNamedId: case kHvRef: {
      // An id already resolved is taken as it is; otherwise a handle, given as a number or as
      // text, is looked up in the drawing.
      OdDbObjectId id = v->getObjectId();
      // Kept as the record's handle.
      if (id.isNull() && db && v->kind() == OdResBuf::kHandle && v->getHandle() != 0)
        id = db->getOdDbObjectId(OdDbHandle(v->getHandle()));
      else if (id.isNull() && db && v->kind() == OdResBuf::kString)
        id = db->getOdDbObjectId(OdDbHandle(v->getString()));
      to.id = static_cast<OdDbStub*>(id);
      to.s.empty();
      break;
    }
    // A value stored as a double loses its fraction, so 2.7 becomes 2.
    default: to.i = v->kind() == OdResBuf::kDouble ? OdInt64(v->getDouble()) : v->getInt64(); break;
    }
  }
}

void odDbSetDimstyleData(OdDbEntity* owner, const OdDbObjectId& styleId, const OdDbDimStyleTableRecord* rec)
{
  if (!owner->isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  OdDbDatabase* db = owner->database();
  // The data is filed under ACAD, so that application must be registered in the drawing first.
  if (!db || db->getRegAppAcadId().isNull())
    throw OdError(eInvalidRegApp);
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  styleValues(db, styleId, style.get());
  const OdDbHeaderValue* base = odDbDimValues(style.get());
  const OdDbHeaderValue* values = odDbDimValues(rec);

  OdResBufPtr head = OdResBuf::newRb(1001, OdString(kAcad));
  // Only head owns the new list; tail is a plain pointer to its last item, kept alive by the item
  // before it.
  OdResBuf* tail = head.get();
  tail = tail->setNext(OdResBuf::newRb(1000, OdString(kDstyle)).get());
  tail = tail->setNext(OdResBuf::newRb(1002, OdString(L"{")).get());
  bool any = false;
  for (int i = 0; i < kDvCount; ++i) {
    const OdDbHeaderVarDef& def = defOf(i);
    // A value equal to the style's is not stored, so setting it back to the style's removes the
    // override and lets it follow the style again.
    if (def.dimCode <= 0 || odDbHvEqual(def.type, base[i], values[i]))
      continue;
    any = true;
    tail = tail->setNext(OdResBuf::newRb(1070, int(def.dimCode)).get());
    const OdDbHeaderValue& v = values[i];
    switch (def.type) {
    case kHvDouble: tail = tail->setNext(OdResBuf::newRb(1040, v.d[0]).get()); break;
    case kHvString: tail = tail->setNext(OdResBuf::newRb(1000, v.s).get()); break;
    case kHvColor: {
      OdCmColor c;
      c.setColor(OdUInt32(v.i));
      if (c.isByColor())
        tail = tail->setNext(OdResBuf::newRb(1071, int(OdInt32(c.color()))).get());
      else
        tail = tail->setNext(OdResBuf::newRb(1070, int(c.colorIndex())).get());
      break;
    }
    case kHvNamedId: case kHvRef: {
      // The record's handle; 0 for none.
      OdResBufPtr id = OdResBuf::newRb(1005);
      id->setHandle(v.id ? OdUInt64(OdDbObjectId(v.id).getHandle()) : 0);
      tail = tail->setNext(id.get());
      break;
    }
    default: tail = tail->setNext(OdResBuf::newRb(1070, int(v.i)).get()); break;
    }
  }
  tail->setNext(OdResBuf::newRb(1002, OdString(L"}")).get());
  if (!any)
    head->setNext(nullptr); // the application's name alone: no overrides
  // Other data of ACAD than the overrides stays.
  OdResBufPtr old = owner->xData(kAcad);
  if (old && old->next()) {
    OdResBufPtr keep = OdResBuf::newRb(1001, OdString(kAcad));
    OdResBuf* k = keep.get();
    bool inStyle = false, skipBrace = false;
    int depth = 0;
    // Copies everything but the overrides. After the marker, items are dropped until the brace
    // depth is back at 0: for DSTYLE, {, 1070, 1040, }, X only X is kept. If no brace follows the
    // marker, only the marker is dropped.
    for (OdResBufPtr rb = old->next(); rb; rb = rb->next()) {
      if (!inStyle && rb->restype() == 1000 && rb->getString() == kDstyle) {
        inStyle = skipBrace = true;
        continue;
      }
      if (inStyle) {
        if (rb->restype() == 1002) {
          if (rb->getString() == L"{") ++depth;
          else if (--depth <= 0) inStyle = false;
        } else if (skipBrace && depth == 0) {
          inStyle = false; // a marker with no braces
        }
        skipBrace = false;
        if (inStyle || rb->restype() == 1002)
          continue;
      }
      // Copied alone, because rb still links to the rest of the old list and would bring later
      // override items with it.
      k = k->setNext(copyItem(*rb).get());
    }
    if (keep->next()) {
      // tail cannot be used as it stands: it was not moved on to the closing brace, and its item
      // is gone if the list was cut after head.
      tail = head->last();
      tail->setNext(keep->next().get());
    }
  }
  owner->setXData(head.get());
}

void odDbGetDimstyleData(const OdDbEntity* owner, OdDbDimStyleTableRecord* rec)
{
  odDbGetDimstyleData(owner, styleOf(owner), rec);
}

void odDbSetDimstyleData(OdDbEntity* owner, const OdDbDimStyleTableRecord* rec)
{
  odDbSetDimstyleData(owner, styleOf(owner), rec);
  // A dimension is drawn again with its new values.
  if (OdDbDimension* d = OdDbDimension::cast(owner))
    if (d->database())
      d->recomputeDimBlock(true);
}
