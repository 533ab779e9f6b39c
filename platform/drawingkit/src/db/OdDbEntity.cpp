/*
 * Keeps the properties that drawing entities share, such as layer, linetype, colour, plot style
 * and visibility, and files them as DXF and DWG. Values that seldom differ from their defaults
 * (material, plot style id, colour names, linetype scale) live in a separate record, m_rare, which
 * is created on demand and dropped once all of them are back at their defaults. Setters, readers
 * and the copying of properties therefore go through the same field helpers instead of touching
 * that record themselves. Names are resolved to ids in the entity's database, or in that of its
 * layer when it has none. The audit repairs the layer and numbers that are not finite.
 */
#include "OdDbEntity.h"
#include "OdDbResBufFiling.h"
#include <cmath>
#include "OdDbDatabase.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbSymbolTableRecord.h"
#include "OdDbDictionary.h"
#include "OdDbAuditInfo.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbStub.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDbEntity, OdDbObject, KIT_RX_NO_CREATOR)

OdDbEntity::OdDbEntity() = default;
OdDbEntity::~OdDbEntity() = default;

void OdDbEntity::setPropertiesFrom(const OdDbEntity* pEntity, bool)
{
  if (!pEntity)
    throw OdError(eNullObjectPointer);
  assertWriteEnabled();
  m_layerId = pEntity->m_layerId;
  m_linetypeId = pEntity->m_linetypeId;
  // The rare values are passed one by one through the setters, so this entity fills its own
  // record, or drops it, and never shares the other's.
  setRareIds(pEntity->rareMaterial(), pEntity->rarePlotStyle());
  setColorField(pEntity->colorField());
  setLinetypeScaleField(pEntity->linetypeScaleField());
  m_transparency = pEntity->m_transparency;
  m_lineWeight = pEntity->m_lineWeight;
  m_visibility = pEntity->m_visibility;
  m_plotStyleType = pEntity->m_plotStyleType;
}

// An entity not yet in a database can still resolve names through the database of its layer. The
// result is null when it has neither.
OdDbDatabase* OdDbEntity::defaultsDatabase() const
{
  if (database())
    return database();
  OdDbStub* s = static_cast<OdDbStub*>(m_layerId);
  return s ? s->database() : nullptr;
}

OdCmColor OdDbEntity::color() const { assertReadEnabled(); return colorField(); }
void OdDbEntity::setColor(const OdCmColor& color, bool) { assertWriteEnabled(); setColorField(color); }
OdInt16 OdDbEntity::colorIndex() const { assertReadEnabled(); return colorField().colorIndex(); }
void OdDbEntity::setColorIndex(OdInt16 colorIndex, bool)
{
  if (colorIndex < 0 || colorIndex > 257)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Works on a copy of the whole colour and stores it through setColorField, which keeps m_color
  // and the names in m_rare in step.
  OdCmColor c = colorField();
  c.setColorIndex(colorIndex);
  setColorField(c);
}

// Splits the colour: m_color gets the plain part, and the full colour goes to the rare record only
// when it has names.
void OdDbEntity::setColorField(const OdCmColor& color)
{
  m_color = color.plain();
  if (color.hasNames())
    rare().namedColor = color;
  else if (m_rare && m_rare->namedColor.hasNames()) {
    // A colour without names replaces one that had them, so the old names must go, or they would
    // outlive the colour they belong to.
    m_rare->namedColor = OdCmColor();
    tidyRare();
  }
}

void OdDbEntity::setLinetypeScaleField(double scale)
{
  // The default scale is expressed by the absence of a record, so storing 1.0 must not create one;
  // it only resets a record that is there for another value.
  if (scale == 1.0) {
    if (m_rare) {
      m_rare->linetypeScale = 1.0;
      tidyRare();
    }
    return;
  }
  rare().linetypeScale = scale;
}

// Creates the record on first use. Call it only to store a value that differs from its default; to
// clear one, test m_rare and call tidyRare afterwards.
OdDbEntity::Rare& OdDbEntity::rare()
{
  if (!m_rare)
    m_rare.reset(new Rare);
  return *m_rare;
}

// Drops the record when each of its four values is at its default. A field added to Rare needs its
// test here too, or its value is lost when the others are cleared.
void OdDbEntity::tidyRare()
{
  if (m_rare && m_rare->material.isNull() && m_rare->plotStyle.isNull() && !m_rare->namedColor.hasNames() &&
      m_rare->linetypeScale == 1.0)
    m_rare.reset();
}

namespace {
// Empty when the id is null, when its object is not in memory or when that object is no symbol
// table record; nothing is opened for it.
OdString recordName(const OdDbObjectId& id)
{
  OdDbStub* s = static_cast<OdDbStub*>(id);
  const OdDbSymbolTableRecord* rec = s && s->object ? dynamic_cast<const OdDbSymbolTableRecord*>(s->object) : nullptr;
  return rec ? rec->getName() : OdString();
}

// Throws without a database, but answers a null id when the table does not open as a symbol table.
// The callers turn a null id into an error that names what was sought.
OdDbObjectId recordIn(OdDbDatabase* db, OdDb::SymbolTableKind table, const OdString& name)
{
  if (!db)
    throw OdError(eNoDatabase);
  OdDbSymbolTablePtr t = OdDbSymbolTable::cast(db->getSymbolTableId(table).openObject().get());
  return t.isNull() ? OdDbObjectId() : t->getAt(name);
}
} // namespace

OdString OdDbEntity::layer() const { assertReadEnabled(); return recordName(m_layerId); }
OdDbObjectId OdDbEntity::layerId() const { return m_layerId; }

void OdDbEntity::setLayer(const OdString& layerName, bool doSubents)
{
  const OdDbObjectId id = recordIn(defaultsDatabase(), OdDb::kLayerTable, layerName);
  if (id.isNull())
    throw OdError(eInvalidLayer, OdString(L"No layer named ") + layerName);
  setLayer(id, doSubents);
}

void OdDbEntity::setLayer(OdDbObjectId layerId, bool)
{
  OdDbStub* s = static_cast<OdDbStub*>(layerId);
  // The layer's object must already be in memory, as its class is checked through the stub.
  if (!s || !s->object || !s->object->isKindOf(OdDbLayerTableRecord::desc()))
    throw OdError(eInvalidLayer);
  // The databases are compared only once the entity belongs to one. Before that, the layer chosen
  // here decides which database defaultsDatabase answers.
  if (database() && s->database() != database())
    throw OdError(eWrongDatabase);
  assertWriteEnabled();
  m_layerId = layerId;
}

// An entity keeps the linetype ByLayer as no linetype: so it is after
// reading a file, which leaves ByLayer out.
namespace {
// The name is compared without regard to case. A null id gives false, although a null m_linetypeId
// stands for ByLayer.
bool isByLayerLinetype(const OdDbObjectId& id)
{
  const OdDbStub* s = static_cast<OdDbStub*>(id);
  const OdDbSymbolTableRecord* rec =
      s && s->object ? dynamic_cast<const OdDbSymbolTableRecord*>(s->object) : nullptr;
  return rec && rec->getName().iCompare(L"ByLayer") == 0;
}
} // namespace

OdString OdDbEntity::linetype() const
{
  assertReadEnabled();
  return m_linetypeId.isNull() ? OdString(L"ByLayer") : recordName(m_linetypeId);
}

OdDbObjectId OdDbEntity::linetypeId() const
{
  // The stored null is turned back into the database's ByLayer record, so callers see a real id
  // wherever a database can be found.
  if (m_linetypeId.isNull()) {
    const OdDbDatabase* db = defaultsDatabase();
    return db ? db->getLinetypeByLayerId() : OdDbObjectId();
  }
  return m_linetypeId;
}

void OdDbEntity::setLinetype(const OdString& linetypeName, bool doSubents)
{
  const OdDbObjectId id = recordIn(defaultsDatabase(), OdDb::kLinetypeTable, linetypeName);
  if (id.isNull())
    throw OdError(eKeyNotFound, OdString(L"No linetype named ") + linetypeName);
  setLinetype(id, doSubents);
}

void OdDbEntity::setLinetype(OdDbObjectId linetypeId, bool)
{
  OdDbStub* s = static_cast<OdDbStub*>(linetypeId);
  if (!s || !s->object || !s->object->isKindOf(OdDbLinetypeTableRecord::desc()))
    throw OdError(eWrongObjectType);
  assertWriteEnabled();
  // Keeps the rule that ByLayer is stored as null; dxfOutFields relies on it to leave code 6 out.
  m_linetypeId = isByLayerLinetype(linetypeId) ? OdDbObjectId() : linetypeId;
}

double OdDbEntity::linetypeScale() const { return linetypeScaleField(); }
void OdDbEntity::setLinetypeScale(double scale, bool)
{
  // The negated test refuses NaN as well as zero and negative scales.
  if (!(scale > 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  setLinetypeScaleField(scale);
}

OdDb::LineWeight OdDbEntity::lineWeight() const { return OdDb::LineWeight(m_lineWeight); }
void OdDbEntity::setLineWeight(OdDb::LineWeight lineWeight, bool) { assertWriteEnabled(); m_lineWeight = OdInt16(lineWeight); }
OdDb::Visibility OdDbEntity::visibility() const { return OdDb::Visibility(m_visibility); }
void OdDbEntity::setVisibility(OdDb::Visibility visibility, bool) { assertWriteEnabled(); m_visibility = OdUInt8(visibility); }
OdDbObjectId OdDbEntity::materialId() const { return rareMaterial(); }
void OdDbEntity::setMaterial(OdDbObjectId materialId, bool) { assertWriteEnabled(); setRareIds(materialId, rarePlotStyle()); }

// Replaces both ids at once, so a caller that changes one passes the current value of the other,
// as setMaterial does with rarePlotStyle().
void OdDbEntity::setRareIds(OdDbObjectId material, OdDbObjectId plotStyle)
{
  // Two null ids are the default and must not create a record; they only clear and tidy an
  // existing one.
  if (material.isNull() && plotStyle.isNull()) {
    if (m_rare) {
      m_rare->material = m_rare->plotStyle = OdDbObjectId();
      tidyRare();
    }
    return;
  }
  Rare& r = rare();
  r.material = material;
  r.plotStyle = plotStyle;
}

OdDb::PlotStyleNameType OdDbEntity::getPlotStyleNameId(OdDbObjectId& id) const
{
  id = rarePlotStyle();
  return OdDb::PlotStyleNameType(m_plotStyleType);
}

void OdDbEntity::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbObjectId id, bool)
{
  assertWriteEnabled();
  m_plotStyleType = OdUInt8(type);
  // The id is kept only for the type that refers to one; for other types it is dropped, whatever
  // the caller passed.
  setRareIds(rareMaterial(), type == OdDb::kPlotStyleNameById ? id : OdDbObjectId());
}

OdString OdDbEntity::plotStyleName() const
{
  switch (m_plotStyleType) {
  case OdDb::kPlotStyleNameByLayer: return L"ByLayer";
  case OdDb::kPlotStyleNameByBlock: return L"ByBlock";
  case OdDb::kPlotStyleNameIsDictDefault: return L"Normal";
  default: break;
  }
  const OdDbObjectId plotStyle = rarePlotStyle();
  OdDbStub* s = static_cast<OdDbStub*>(plotStyle);
  if (s && s->object) {
    // A plot style does not tell its own name here: the dictionary that owns it is asked under
    // which name it holds the id.
    OdDbDictionaryPtr dict = OdDbDictionary::cast(s->object->ownerId().openObject().get());
    if (!dict.isNull())
      return dict->nameAt(plotStyle);
  }
  return OdString();
}

OdResult OdDbEntity::setPlotStyleName(const OdString& name, bool doSubents)
{
  assertWriteEnabled();
  // ByLayer and ByBlock are settled before the database is needed, so they also work for an entity
  // that is in none.
  if (name.iCompare(L"ByLayer") == 0) {
    setPlotStyleName(OdDb::kPlotStyleNameByLayer, OdDbObjectId(), doSubents);
    return eOk;
  }
  if (name.iCompare(L"ByBlock") == 0) {
    setPlotStyleName(OdDb::kPlotStyleNameByBlock, OdDbObjectId(), doSubents);
    return eOk;
  }
  OdDbDatabase* pDb = database();
  if (!pDb)
    return eNoDatabase;
  OdDbDictionaryPtr dict = OdDbDictionary::cast(pDb->getPlotStyleNameDictionaryId(false).openObject().get());
  const OdDbObjectId id = dict.isNull() || name.isEmpty() ? OdDbObjectId() : dict->getAt(name);
  // The dictionary goes first: an entry called Normal is stored by its id, and only where there is
  // none does the name stand for the dictionary's default.
  if (!id.isNull())
    setPlotStyleName(OdDb::kPlotStyleNameById, id, doSubents);
  else if (name.iCompare(L"Normal") == 0)
    setPlotStyleName(OdDb::kPlotStyleNameIsDictDefault, OdDbObjectId(), doSubents);
  else
    return eKeyNotFound;
  return eOk;
}

OdInt32 OdDbEntity::transparencyValue() const { return m_transparency; }
void OdDbEntity::setTransparencyValue(OdInt32 value) { assertWriteEnabled(); m_transparency = value; }

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* pDb, bool)
{
  // An explicit database wins over the entity's own; with neither there are no defaults to take,
  // and the call throws before changing anything.
  if (!pDb)
    pDb = database();
  if (!pDb)
    throw OdError(eNoDatabase);
  assertWriteEnabled();
  m_layerId = pDb->getCLAYER();
  if (m_layerId.isNull())
    m_layerId = pDb->getLayerZeroId();
  m_linetypeId = isByLayerLinetype(pDb->getCELTYPE()) ? OdDbObjectId() : pDb->getCELTYPE();
  setColorField(pDb->getCECOLOR());
  setLinetypeScaleField(pDb->getCELTSCALE());
  m_lineWeight = OdInt16(pDb->getCELWEIGHT());
  m_plotStyleType = OdUInt8(pDb->getCEPSNTYPE());
  // Reads the plot style type assigned just above, so the two lines must keep this order.
  setRareIds(pDb->getCMATERIAL(), m_plotStyleType == OdDb::kPlotStyleNameById ? pDb->getCEPSNID() : OdDbObjectId());
}

OdResult OdDbEntity::subGetGeomExtents(OdGeExtents3d&) const { return eInvalidExtents; }

OdResult OdDbEntity::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Each value is merged into what the entity already holds, since related values such as 62, 420
  // and 430 arrive as separate groups. Codes not listed return false.
  dxfInSubclass(pFiler, L"AcDbEntity", [&](int code) {
    switch (code) {
    case 67:
      break;   // the owner tells paper space
    case 8: pFiler->rdSymbolId(OdDb::kLayerTable, m_layerId); break;
    case 6:
      pFiler->rdSymbolId(OdDb::kLinetypeTable, m_linetypeId);
      // Keeps ByLayer as null even where a file spells it out.
      if (isByLayerLinetype(m_linetypeId))
        m_linetypeId.setNull();
      break;
    case 347: setRareIds(pFiler->rdObjectId(), rarePlotStyle()); break;
    case 62: {
      const OdInt16 index = pFiler->rdInt16();
      OdCmColor color = colorField();
      // An index that arrives after a true colour must not displace it: the RGB is saved, the
      // index set and the RGB put back. With 420 giving 255,128,0 and then 62 giving 30, the
      // colour stays 255,128,0.
      if (color.isByColor()) {
        const OdUInt32 rgb = color.rgb();
        color.setColorIndex(index);
        color.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
      } else {
        color.setColorIndex(index);
      }
      setColorField(color);
      break;
    }
    case 420: {
      // The value packs red, green and blue from the high byte down: 16744448 is hexadecimal
      // FF8000, which gives 255, 128 and 0.
      const OdUInt32 v = OdUInt32(pFiler->rdInt32());
      OdCmColor color = colorField();
      color.setRGB(OdUInt8(v >> 16), OdUInt8(v >> 8), OdUInt8(v));
      setColorField(color);
      break;
    }
    case 430: {
      const OdString name = pFiler->rdString();
      const int dollar = name.find(L'$');
      OdCmColor color = colorField();
      // The text before the first dollar sign is the book and the rest is the colour name:
      // "BOOK$RED 1" gives the book "BOOK" and the name "RED 1". Without a dollar sign the whole
      // text is the colour name.
      if (dollar >= 0)
        color.setNames(name.mid(dollar + 1), name.left(dollar));
      else
        color.setNames(name);
      setColorField(color);
      break;
    }
    case 440: m_transparency = pFiler->rdInt32(); break;
    case 370: m_lineWeight = pFiler->rdInt16(); break;
    case 48: setLinetypeScaleField(pFiler->rdDouble()); break;
    // Any value but zero hides the entity.
    case 60: m_visibility = pFiler->rdInt16() ? OdDb::kInvisible : OdDb::kVisible; break;
    case 390:
    {
      const OdDbObjectId plotStyle = pFiler->rdObjectId();
      setRareIds(rareMaterial(), plotStyle);
      // The type follows from the id: a null one means ByLayer, any other a plot style by id.
      m_plotStyleType = plotStyle.isNull() ? OdUInt8(OdDb::kPlotStyleNameByLayer) : OdUInt8(OdDb::kPlotStyleNameById);
    }
      break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbEntity::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbEntity");
  OdDbStub* owner = static_cast<OdDbStub*>(ownerId());
  const OdDbDatabase* db = database();
  if (db && owner && owner != static_cast<OdDbStub*>(db->getModelSpaceId()) && owner->object) {
    // Owned by a paper space, or by an entity in one (vertices, attributes).
    const OdDbObject* block = owner->object;
    // An owner that is no block is taken as an entity, and its own owner is looked at instead.
    // This climbs one level only.
    if (!block->isKindOf(OdDbBlockTableRecord::desc()) && block->ownerId().database())
      block = static_cast<OdDbStub*>(block->ownerId())->object;
    const OdDbBlockTableRecord* btr = block ? dynamic_cast<const OdDbBlockTableRecord*>(block) : nullptr;
    if (btr && btr->isLayout() && btr->objectId() != db->getModelSpaceId())
      pFiler->wrInt16(67, 1);
  }
  // Code 8 is written in either case; an entity without a layer goes out on layer "0".
  if (!m_layerId.isNull())
    pFiler->wrSymbolName(8, m_layerId);
  else
    pFiler->wrString(8, L"0");
  if (!m_linetypeId.isNull())
    pFiler->wrSymbolName(6, m_linetypeId);
  pFiler->wrObjectIdOpt(347, rareMaterial());
  if (m_color.method != OdCmColor::kByLayer || pFiler->includesDefaultValues()) {
    const OdCmColor color = colorField();
    OdInt16 index = color.colorIndex();
    // A true colour is written with an index beside it, which must be an ordinary one from 1 to
    // 255; an index such as 0 or 256 is replaced by 7.
    if (color.isByColor() && (index <= 0 || index > 255))
      index = 7;
    pFiler->wrInt16(62, index);
    if (color.isByColor())
      pFiler->wrInt32(420, OdInt32(color.rgb()));
    // Joins book and name with the dollar sign at which dxfInFields splits them.
    if (color.hasNames())
      pFiler->wrString(430, color.bookName().isEmpty() ? color.colorName() : color.bookName() + L"$" + color.colorName());
  }
  pFiler->wrInt16Opt(370, m_lineWeight, OdDb::kLnWtByLayer);
  pFiler->wrDoubleOpt(48, linetypeScaleField(), 1.0);
  pFiler->wrInt16Opt(60, m_visibility, 0);
  pFiler->wrInt32Opt(440, m_transparency, 0);
  // The other plot style types are not written; only a plot style by id has something for code 390
  // to point at.
  if (m_plotStyleType == OdDb::kPlotStyleNameById)
    pFiler->wrObjectIdOpt(390, rarePlotStyle());
}

OdResult OdDbEntity::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  // These four have no plain member to read into, as they may live in the rare record. They are
  // read into locals and then stored through the setters, which decide whether a record is needed.
  OdDbObjectId material, plotStyle;
  OdCmColor color;
  double linetypeScale = 1.0;
  rdAll(pFiler, m_layerId, m_linetypeId, material, plotStyle, color, linetypeScale, m_transparency,
        m_lineWeight, m_visibility, m_plotStyleType);
  setRareIds(material, plotStyle);
  setColorField(color);
  setLinetypeScaleField(linetypeScale);
  return res;
}

void OdDbEntity::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  // The order must match rdAll in dwgInFields, as the values carry no codes.
  wrAll(pFiler, m_layerId, m_linetypeId, rareMaterial(), rarePlotStyle(), colorField(), linetypeScaleField(), m_transparency,
        m_lineWeight, m_visibility, m_plotStyleType);
}

void OdDbEntity::audit(OdDbAuditInfo* pAuditInfo)
{
  OdDbObject::audit(pAuditInfo);
  if (!pAuditInfo)
    return;
  OdDbStub* layer = static_cast<OdDbStub*>(m_layerId);
  // The layer fails when its id is null, when it has no object or when the object is of another
  // class. The error is reported in each case, but layer zero is put in only when errors are to be
  // fixed and a database can supply it.
  if (!layer || !layer->hasObject() || !layer->object->isKindOf(OdDbLayerTableRecord::desc())) {
    pAuditInfo->reportError(dxfTypeName() + L" " + getDbHandle().ascii(), L"layer", L"an existing layer", L"0");
    if (pAuditInfo->fixErrors() && database()) {
      assertWriteEnabled();
      m_layerId = database()->getLayerZeroId();
    }
  }
  // A coordinate or number that is not finite (a file's "nan") makes the
  // entity unusable for every measurement; it is put to 0.
  OdResBufPtr chain;
  // The entity's own DXF output is what gets examined, so the fields of derived classes are
  // covered without knowing them. An entity that throws while writing itself skips this check.
  try {
    chain = OdDbResBufFiling::dxfOut(this);
  } catch (const OdError&) {
    return;
  }
  bool damaged = false;
  // The repairs are made in the chain, not yet in the entity, which stays untouched until the
  // chain is read back at the end.
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next()) {
    if (rb->kind() == OdResBuf::kDouble && !std::isfinite(rb->getDouble())) {
      rb->setDouble(0);
      damaged = true;
    } else if (rb->kind() == OdResBuf::kPoint) {
      OdGePoint3d p = rb->getPoint3d();
      bool fixed = false;
      // Each coordinate is judged alone, so the finite ones survive: (5, nan, 2) becomes (5, 0,
      // 2).
      for (double* v : {&p.x, &p.y, &p.z})
        if (!std::isfinite(*v)) {
          *v = 0;
          fixed = true;
        }
      if (fixed) {
        rb->setPoint3d(p);
        damaged = true;
      }
    }
  }
  if (!damaged)
    return;
  pAuditInfo->reportError(dxfTypeName() + L" " + getDbHandle().ascii(), L"a number that is not finite",
                          L"finite numbers", L"0");
  // Without permission to fix, the damage is reported and the repaired chain is discarded.
  // Otherwise the entity reads all its fields back from it through its usual DXF input.
  if (pAuditInfo->fixErrors()) {
    assertWriteEnabled();
    OdDbResBufFiling::dxfIn(this, chain.get());
  }
}
