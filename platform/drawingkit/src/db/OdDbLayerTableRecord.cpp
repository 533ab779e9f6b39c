/*
 * Keeps a layer's properties, files them in DXF and DWG, and audits them. Frozen, viewport default
 * and locked are bits in the base record's flags, while off, plottable, colour, linetype, weight,
 * plot style and material are members here. Transparency and description live in extended data
 * under their own application names, so their setters need a database in which to register the
 * name. Setters assert write access before they change a member.
 */
#include "OdDbLayerTableRecord.h"
#include "OdDbSymbolTable.h"
#include "OdDbStub.h"
#include "OdDbLinetypeTableRecord.h"
#include "OdDbAuditInfo.h"
#include "OdDbDatabase.h"
#include "OdDbRegAppTable.h"
#include "OdDbRegAppTableRecord.h"
#include "OdResBuf.h"
#include "OdDbDxfFiler.h"
#include "OdError.h"
#include "OdDbFiling.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiling.h"
#include "OdDbDictionaryWithDefault.h"
#include <cstdlib>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbLayerTableRecord, OdDbSymbolTableRecord, KIT_RX_CREATOR(OdDbLayerTableRecord), L"LAYER", nullptr)

OdDbLayerTableRecord::OdDbLayerTableRecord() = default;

// Layer 0 of a drawing keeps its name. Renaming it to a free name such as Walls throws
// eInvalidInput here; if another layer already has Walls, the call goes on to the base class,
// which refuses it as taken. Setting 0 to 0 passes straight through.
void OdDbLayerTableRecord::setName(const OdString& name)
{
  // A name every record refuses (empty, invalid, taken) is refused for
  // that first, as for any other layer.
  if (isDBRO() && getName() == L"0" && name != L"0" && !name.isEmpty() && isValidName(name)) {
    // Without a table the lookup result stays null, which counts as a free name, so the rename is
    // still refused.
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ownerId().openObject().get());
    const OdDbObjectId other = table.isNull() ? OdDbObjectId() : table->getAt(name);
    if (other.isNull() || other == objectId())
      throw OdError(eInvalidInput);
  }
  OdDbSymbolTableRecord::setName(name);
}

// One bit changes and the others stay: freezing a locked layer takes the flags from 4 to 5, and
// thawing it gives 4 again.
void OdDbLayerTableRecord::setIsFrozen(bool frozen) { setFlags(OdInt16(frozen ? (flags() | 1) : (flags() & ~1))); }
void OdDbLayerTableRecord::setVPDFLT(bool v) { setFlags(OdInt16(v ? (flags() | 2) : (flags() & ~2))); }
void OdDbLayerTableRecord::setIsLocked(bool locked) { setFlags(OdInt16(locked ? (flags() | 4) : (flags() & ~4))); }
// Off is not a flag bit; DXF carries it as the sign of the colour number.
void OdDbLayerTableRecord::setIsOff(bool off) { assertWriteEnabled(); m_off = off; }
void OdDbLayerTableRecord::setIsPlottable(bool plottable) { assertWriteEnabled(); m_plottable = plottable; }
void OdDbLayerTableRecord::setColor(const OdCmColor& color) { assertWriteEnabled(); m_color = color; }
void OdDbLayerTableRecord::setColorIndex(OdInt16 index) { assertWriteEnabled(); m_color.setColorIndex(index); }
void OdDbLayerTableRecord::setLinetypeObjectId(const OdDbObjectId& id) { assertWriteEnabled(); m_linetypeId = id; }
void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight lineWeight) { assertWriteEnabled(); m_lineWeight = OdInt16(lineWeight); }
void OdDbLayerTableRecord::setPlotStyleName(const OdDbObjectId& id) { assertWriteEnabled(); m_plotStyleId = id; }
// Looks up the name of the layer's style in the drawing's dictionary, with an empty string when
// there is no database, dictionary or usable entry.
OdString OdDbLayerTableRecord::plotStyleName() const
{
  assertReadEnabled();
  OdDbDatabase* pDb = database();
  if (!pDb)
    return OdString();
  OdDbDictionaryPtr dict = OdDbDictionary::cast(pDb->getPlotStyleNameDictionaryId(false).openObject().get());
  if (dict.isNull())
    return OdString();
  OdDbObjectId id = m_plotStyleId;
  // A null id, or one the dictionary does not hold, falls back to the dictionary's default entry;
  // a plain dictionary has no default, so the result is then empty.
  if (id.isNull() || !dict->has(id)) {
    OdDbDictionaryWithDefaultPtr withDefault = OdDbDictionaryWithDefault::cast(dict.get());
    id = withDefault.isNull() ? OdDbObjectId() : withDefault->defaultId();
  }
  return id.isNull() ? OdString() : dict->nameAt(id);
}

// Stores the id found under the name. Every failure is returned before the member is assigned, so
// the layer keeps its former style.
OdResult OdDbLayerTableRecord::setPlotStyleName(const OdString& name)
{
  assertWriteEnabled();
  OdDbDatabase* pDb = database();
  if (!pDb)
    return eNoDatabase;
  OdDbDictionaryPtr dict = OdDbDictionary::cast(pDb->getPlotStyleNameDictionaryId(false).openObject().get());
  const OdDbObjectId id = dict.isNull() || name.isEmpty() ? OdDbObjectId() : dict->getAt(name);
  if (id.isNull())
    return eKeyNotFound;
  m_plotStyleId = id;
  return eOk;
}

void OdDbLayerTableRecord::setMaterialId(const OdDbObjectId& id) { assertWriteEnabled(); m_materialId = id; }

OdResult OdDbLayerTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The handler returns true for a group it has consumed and false for a code it does not know.
  // Groups may come in any order, which is why colour needs care below.
  dxfInSubclass(pFiler, L"AcDbLayerTableRecord", [&](int code) {
    switch (code) {
    // The raw setter is used here, so the layer 0 check in setName is not the path a filed name
    // takes.
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70: setFlagsRaw(pFiler->rdInt16()); break;
    case 62: {
      const OdInt16 c = pFiler->rdInt16();
      // A negative number means the layer is off: -3 gives colour 3 with off set, and 3 gives the
      // same colour with off cleared.
      m_off = c < 0;
      // Saves a true colour that is already set, because setting the index would replace it. It is
      // put back afterwards, so group 420 wins whether it comes before or after group 62.
      const bool rgb = m_color.isByColor();
      const OdUInt32 value = m_color.rgb();
      m_color.setColorIndex(OdInt16(std::abs(int(c))));
      if (rgb)
        m_color.setRGB(OdUInt8(value >> 16), OdUInt8(value >> 8), OdUInt8(value));
      break;
    }
    case 420: {
      const OdUInt32 v = OdUInt32(pFiler->rdInt32());
      // The value packs red, green and blue from high to low: 0xFF8000 gives 255, 128 and 0, and
      // the casts drop any higher bits.
      m_color.setRGB(OdUInt8(v >> 16), OdUInt8(v >> 8), OdUInt8(v));
      break;
    }
    case 6: {
      // A file's names are resolved by its reader; a list applied to the
      // record must name a linetype the drawing has.
      if (pFiler->filerType() != OdDbFiler::kBagFiler) {
        pFiler->rdSymbolId(OdDb::kLinetypeTable, m_linetypeId);
        break;
      }
      // The same group is read as text and then as an id, since a null id alone cannot tell an
      // unknown name from an empty one. The member is assigned after the check, so a refused name
      // leaves the old linetype in place.
      const OdString name = pFiler->rdString();
      OdDbObjectId linetype;
      pFiler->rdSymbolId(OdDb::kLinetypeTable, linetype);
      if (linetype.isNull() && !name.isEmpty())
        throw OdError(eInvalidInput);
      m_linetypeId = linetype;
      break;
    }
    case 290: m_plottable = pFiler->rdBool(); break;
    case 370: m_lineWeight = pFiler->rdInt16(); break;
    case 390: m_plotStyleId = pFiler->rdObjectId(); break;
    case 347: m_materialId = pFiler->rdObjectId(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbLayerTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbLayerTableRecord");
  dxfOutNameAndFlags(pFiler);
  // Group 62 needs a number from 1 to 255 because its sign carries the off state, and 0 could not
  // show it. Others, such as 0 or 256, are written as 7; an off layer of colour 7 gives -7.
  OdInt16 index = m_color.colorIndex();
  if (index <= 0 || index > 255)
    index = 7;
  pFiler->wrInt16(62, m_off ? OdInt16(-index) : index);
  // A true colour is written in addition to the index, and the reader combines the two.
  if (m_color.isByColor())
    pFiler->wrInt32(420, OdInt32(m_color.rgb()));
  // A layer without a linetype id still writes a name, so group 6 is always present.
  if (!m_linetypeId.isNull())
    pFiler->wrSymbolName(6, m_linetypeId);
  else
    pFiler->wrString(6, L"Continuous");
  // Written only when plotting is off; a missing group 290 stands for a plottable layer.
  if (!m_plottable)
    pFiler->wrBool(290, false);
  pFiler->wrInt16(370, m_lineWeight);
  pFiler->wrObjectIdOpt(390, m_plotStyleId);
  pFiler->wrObjectIdOpt(347, m_materialId);
}

OdResult OdDbLayerTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dwgInFields(pFiler);
  // The fields carry no tags, so their order here must match wrAll in dwgOutFields exactly; a
  // member added to one list must go into the other at the same place.
  rdAll(pFiler, m_color, m_linetypeId, m_plotStyleId, m_materialId, m_lineWeight, m_off, m_plottable);
  return res;
}

void OdDbLayerTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbSymbolTableRecord::dwgOutFields(pFiler);
  wrAll(pFiler, m_color, m_linetypeId, m_plotStyleId, m_materialId, m_lineWeight, m_off, m_plottable);
}

// A layer's colour is one of the 255 (negative: off) or a true colour, and
// its linetype exists.
void OdDbLayerTableRecord::audit(OdDbAuditInfo* pAuditInfo)
{
  OdDbSymbolTableRecord::audit(pAuditInfo);
  // The base class has already been called at this point, but the checks below need somewhere to
  // report.
  if (!pAuditInfo)
    return;
  const OdString name = dxfTypeName() + L" " + getName();
  // The index matters only without a true colour. An index of 256 is reported, while a layer with
  // a true colour passes whatever its index. These checks report and change nothing in the layer.
  const OdInt16 index = m_color.colorIndex();
  if (!m_color.isByColor() && (index < 1 || index > 255))
    pAuditInfo->reportError(name, OdString::kFormat(L"colour %d", int(index)), L"a colour of 1 to 255", OdString());
  const OdDbStub* s = static_cast<const OdDbStub*>(m_linetypeId);
  // The tests run left to right, so the object is not touched when the id is null or its stub
  // holds none. An id that leads to something other than a linetype is reported as well.
  if (!s || !s->hasObject() || !s->object->isKindOf(OdDbLinetypeTableRecord::desc()))
    pAuditInfo->reportError(name, L"linetype", L"an existing linetype", OdString());
}

namespace {

const wchar_t kTransparencyApp[] = L"AcCmTransparency";
const wchar_t kDescriptionApp[] = L"AcAecLayerStandard";

} // namespace

// Starts from alpha 255, fully opaque, and returns that when the layer has no transparency data.
OdCmTransparency OdDbLayerTableRecord::transparency() const
{
  OdCmTransparency t(OdCmTransparency::kByAlpha);
  t.setAlpha(255);
  OdResBufPtr data = xData(OdString(kTransparencyApp));
  // The first buffer holds the application name, so the search starts at the second and stops at
  // the first 1071 value.
  for (OdResBufPtr rb = data.isNull() ? data : data->next(); !rb.isNull(); rb = rb->next())
    if (rb->restype() == 1071) {
      t.serializeIn(OdUInt32(rb->getInt32()));
      break;
    }
  return t;
}

OdResult OdDbLayerTableRecord::setTransparency(const OdCmTransparency& transparency)
{
  OdDbDatabase* db = database();
  if (!db)
    return eNoDatabase;
  assertWriteEnabled();
  // The application name is registered before data is attached under it.
  odDbRegisterApp(db, OdString(kTransparencyApp));
  OdResBufPtr chain = OdResBuf::newRb(1001, OdString(kTransparencyApp));
  OdResBufPtr value = OdResBuf::newRb(1071);
  // The unsigned value travels as a signed one with the same bits: 0xFFFFFFFF is stored as -1, and
  // the cast in transparency() turns it back.
  value->setInt32(OdInt32(transparency.serializeOut()));
  chain->setNext(value.get());
  setXData(chain.get());
  return eOk;
}

OdString OdDbLayerTableRecord::description() const
{
  OdResBufPtr data = xData(OdString(kDescriptionApp));
  OdResBufPtr first = data.isNull() ? data : data->next();
  // The text is the third buffer, after the application name and one other string. A shorter chain
  // gives an empty description.
  OdResBufPtr second = first.isNull() ? first : first->next();
  return second.isNull() ? OdString() : second->getString();
}

OdResult OdDbLayerTableRecord::setDescription(const OdString& description)
{
  OdDbDatabase* db = database();
  if (!db)
    return eNoDatabase;
  assertWriteEnabled();
  odDbRegisterApp(db, OdString(kDescriptionApp));
  OdResBufPtr chain = OdResBuf::newRb(1001, OdString(kDescriptionApp));
  // The order is fixed: application name, an empty string, then the description. Leaving out the
  // empty string would move the text to second place, where description() does not look.
  chain->setNext(OdResBuf::newRb(1000, OdString()))->setNext(OdResBuf::newRb(1000, description));
  setXData(chain.get());
  return eOk;
}
