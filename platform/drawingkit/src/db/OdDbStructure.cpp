/*
 * Builds and repairs the skeleton a drawing needs: symbol tables, model and paper space, standard
 * records, the named-objects dictionary, layouts and the header's references to records.
 * odDbEnsureStructure runs these steps in order of dependence, since blocks need their table,
 * layers need linetypes and layouts need both spaces. Each step first looks for what exists and
 * makes what is lacking, so it can be run again on a complete drawing. odDbBuildNewDrawing loads
 * the default drawing text, and odDbAuditStructure reports, and on request repairs, an existing
 * drawing. The remaining functions name anonymous blocks, erase a block's entities, exchange the
 * paper space and find blocks that contain themselves.
 */
#include "OdDbStructure.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbHeaderVarAccess.h"
#include "dxf/OdDbDxfLoader.h"
#include "OdDbAuditInfo.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbBlockBegin.h"
#include "OdDbBlockEnd.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbTextStyleTable.h"
#include "OdDbDimStyleTable.h"
#include "OdDbViewTable.h"
#include "OdDbViewportTable.h"
#include "OdDbUCSTable.h"
#include "OdDbRegAppTable.h"
#include "OdDbDictionary.h"
#include "OdDbDictionaryWithDefault.h"
#include "OdDbPlaceHolder.h"
#include "OdDbLayout.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolygonMesh.h"
#include "OdDbBlockReference.h"
#include "OdDbSequenceEnd.h"
#include "OdDbObjectOpen.h"
#include "OdError.h"
#include "OdDbObjectIterator.h"
#include "OdDbSymbolTableIterator.h"
#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

// The text of an empty drawing, which odDbBuildNewDrawing feeds to the DXF loader.
extern const char odDbDefaultDrawingText[];
extern const size_t odDbDefaultDrawingTextSize;

namespace {
OdDbDatabaseImpl* implOf(OdDbDatabase* db) { return db->impl(); }


// The record class must match the kind, because odDbMakeRecord casts the result statically by
// kind. The default branch serves the registered applications.
OdSmartPtr<OdDbSymbolTableRecord> makeRecordObject(OdDb::SymbolTableKind kind)
{
  switch (kind) {
  case OdDb::kBlockTable: return OdDbBlockTableRecord::createObject();
  case OdDb::kLayerTable: return OdDbLayerTableRecord::createObject();
  case OdDb::kLinetypeTable: return OdDbLinetypeTableRecord::createObject();
  case OdDb::kTextStyleTable: return OdDbTextStyleTableRecord::createObject();
  case OdDb::kDimStyleTable: return OdDbDimStyleTableRecord::createObject();
  case OdDb::kViewTable: return OdDbViewTableRecord::createObject();
  case OdDb::kViewportTable: return OdDbViewportTableRecord::createObject();
  case OdDb::kUCSTable: return OdDbUCSTableRecord::createObject();
  default: return OdDbRegAppTableRecord::createObject();
  }
}

// Does nothing without an audit, so the repair steps can call it whether or not they run as part
// of one.
void report(OdDbAuditInfo* audit, const OdString& what, const OdString& fix)
{
  if (audit)
    audit->reportError(L"Drawing", what, L"", fix);
}

// Begin and end objects of a block, made when it has none.
void ensureBeginEnd(OdDbDatabase* db, OdDbBlockTableRecord* btr)
{
  OdDbStub* b = static_cast<OdDbStub*>(btr->blockBeginId());
  OdDbStub* e = static_cast<OdDbStub*>(btr->blockEndId());
  const bool paper = btr->objectId() == db->getPaperSpaceId();
  OdDbObjectId layer = db->getLayerZeroId();
  // A stub without an object counts as missing too. The new object is owned by the block record,
  // so the record must have its id already.
  if (!b || !b->object) {
    OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
    if (!layer.isNull())
      begin->setLayer(layer);
    b = static_cast<OdDbStub*>(db->addOdDbObject(begin, btr->objectId()));
  }
  if (!e || !e->object) {
    OdDbBlockEndPtr end = OdDbBlockEnd::createObject();
    if (!layer.isNull())
      end->setLayer(layer);
    e = static_cast<OdDbStub*>(db->addOdDbObject(end, btr->objectId()));
  }
  (void)paper;
  // Sets both ids together, also when just one of the objects was made.
  btr->setBlockBeginEnd(OdDbObjectId(b), OdDbObjectId(e));
}

// Returns the entry under the key, whatever its class, and makes a dictionary only when there is
// no entry. With withDefault, the new dictionary also gets a placeholder named Normal as its
// default.
OdDbObjectId dictionaryEntry(OdDbDatabase* db, OdDbDictionary* nod, const OdChar* key, OdDbAuditInfo* audit, bool withDefault = false)
{
  OdDbObjectId id = nod->getAt(key);
  if (!id.isNull())
    return id;
  OdDbDictionaryPtr dict;
  if (withDefault) {
    OdDbDictionaryWithDefaultPtr d = OdDbDictionaryWithDefault::createObject();
    dict = d;
  } else {
    dict = OdDbDictionary::createObject();
  }
  id = nod->setAt(key, dict);
  // Comes after setAt, so the dictionary already has its place in nod when its own entry is added.
  // The id of that entry then becomes the default.
  if (withDefault) {
    OdDbPlaceHolderPtr normal = OdDbPlaceHolder::createObject();
    OdDbObjectId n = dict->setAt(L"Normal", normal);
    static_cast<OdDbDictionaryWithDefault*>(dict.get())->setDefaultId(n);
  }
  report(audit, OdString(L"the dictionary ") + key + L" was missing", L"made");
  return id;
}

// Makes a block and its layout point at each other. It tries three sources in turn: a layout in
// the dictionary that names the block, the layout that the block itself names, and a new one. The
// first two are repairs without a report; only a new layout is reported.
void linkLayout(OdDbDatabase* db, OdDbDictionary* layouts, OdDbStub* space, const OdChar* name, int tabOrder,
                OdDbAuditInfo* audit)
{
  if (!space || !space->object)
    return;
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(OdDbObjectId(space).openObject(OdDb::kForWrite, true).get());
  // A layout of the dictionary that names the block.
  for (const auto& e : layouts->entries()) {
    OdDbStub* s = e.second;
    OdDbLayout* layout = s && s->hasObject() && !s->isErased() ? dynamic_cast<OdDbLayout*>(s->object) : nullptr;
    // The layout's side wins: if the block names a different layout, the block is changed.
    if (layout && layout->getBlockTableRecordId() == OdDbObjectId(space)) {
      if (btr->getLayoutId() != OdDbObjectId(s))
        btr->setLayoutId(OdDbObjectId(s));
      return;
    }
  }
  OdDbStub* named = static_cast<OdDbStub*>(btr->getLayoutId());
  // No listed layout names the block, but the block names a layout. That layout is turned to the
  // block and, if the dictionary lacks it, entered under its own name.
  if (named && named->hasObject() && dynamic_cast<OdDbLayout*>(named->object)) {
    OdDbLayoutPtr layout = OdDbLayout::cast(OdDbObjectId(named).openObject(OdDb::kForWrite, true).get());
    layout->setBlockTableRecordId(OdDbObjectId(space));
    if (!layouts->has(OdDbObjectId(named)))
      layouts->setAtRaw(static_cast<OdDbLayout*>(named->object)->getLayoutName(), named);
    return;
  }
  // A name already taken gets a number from 2 upwards: Model, then Model2, then Model3.
  OdString layoutName(name);
  for (int n = 2; layouts->has(layoutName); ++n)
    layoutName = OdString(name) + OdString::kFormat(L"%d", n);
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(layoutName);
  layout->setTabOrder(tabOrder);
  layout->setBlockTableRecordId(OdDbObjectId(space));
  // Tab 0 is the model tab and takes the model limits of the header; other tabs take the paper
  // limits.
  if (tabOrder == 0) {
    layout->setPlotLayoutFlags(1712);
    layout->setLimits(db->getLIMMIN(), db->getLIMMAX());
  } else {
    layout->setLimits(db->getPLIMMIN(), db->getPLIMMAX());
  }
  // setAt returns the id of the new layout, which closes the link from the block's side.
  btr->setLayoutId(layouts->setAt(layoutName, layout));
  report(audit, OdString(L"the layout of ") + btr->getName() + L" was missing", L"made");
}
} // namespace

// Must cover the same kinds as makeRecordObject, so that table and record classes go together.
// Here too the default branch serves the registered applications.
OdSmartPtr<OdDbSymbolTable> odDbNewSymbolTable(OdDb::SymbolTableKind kind)
{
  switch (kind) {
  case OdDb::kBlockTable: return OdDbBlockTable::createObject();
  case OdDb::kLayerTable: return OdDbLayerTable::createObject();
  case OdDb::kLinetypeTable: return OdDbLinetypeTable::createObject();
  case OdDb::kTextStyleTable: return OdDbTextStyleTable::createObject();
  case OdDb::kDimStyleTable: return OdDbDimStyleTable::createObject();
  case OdDb::kViewTable: return OdDbViewTable::createObject();
  case OdDb::kViewportTable: return OdDbViewportTable::createObject();
  case OdDb::kUCSTable: return OdDbUCSTable::createObject();
  default: return OdDbRegAppTable::createObject();
  }
}

// Makes the helper of the unnamed namespace callable from other source files.
void odDbEnsureBlockBeginEnd(OdDbDatabase* db, OdDbBlockTableRecord* btr) { ensureBeginEnd(db, btr); }

void odDbEraseBlockEntities(OdDbBlockTableRecord* btr)
{
  // The ids first: erasing while iterating would change what is iterated.
  std::vector<OdDbObjectId> drawn;
  for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step())
    drawn.push_back(it->objectId());
  // Ids that do not open for writing are passed over.
  for (const OdDbObjectId& id : drawn)
    if (OdDbObjectPtr entity = id.openObject(OdDb::kForWrite))
      entity->erase();
}

// Names the new block with an asterisk, the kind and one more than the highest number in use, so
// gaps are not filled. With *U3, *u7 and *D9 in the table, kind U gives *U8. The block is returned
// open, and id, which may be null, receives its object id.
OdDbBlockTableRecordPtr odDbAddAnonymousBlock(OdDbBlockTable* table, char kind, OdDbObjectId* id)
{
  const char lower = char(std::tolower(static_cast<unsigned char>(kind)));
  unsigned long highest = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    const std::string name = it->getRecord()->getName().toUtf8();
    // Takes names with at least one digit and nothing but digits after the kind, so that stoul
    // cannot throw. Fewer than 12 characters leave at most 9 digits, and 999999999 fits an
    // unsigned long of 32 bits.
    if (name.size() > 2 && name[0] == '*' && (name[1] == kind || name[1] == lower) && name.size() < 12 &&
        name.find_first_not_of("0123456789", 2) == std::string::npos)
      highest = std::max(highest, std::stoul(name.substr(2)));
  }
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  // The name is set before the block is added, since the table finds its records by name.
  block->setName(OdString((std::string("*") + kind + std::to_string(highest + 1)).c_str()));
  const OdDbObjectId added = table->add(block);
  if (id)
    *id = added;
  return block;
}

// Fills each slot that has no table object and leaves existing tables alone, so repeated calls
// cost little.
void odDbEnsureTables(OdDbDatabase* db)
{
  OdDbDatabaseImpl* impl = implOf(db);
  for (int k = 0; k < OdDb::kNumSymbolTables; ++k) {
    if (impl->m_tables[k] && impl->m_tables[k]->object)
      continue;
    OdSmartPtr<OdDbSymbolTable> table = odDbNewSymbolTable(OdDb::SymbolTableKind(k));
    // While a file is read, new objects get their handles after it.
    impl->m_tables[k] = impl->m_deferHandles ? impl->addObjectPending(table, nullptr)
                                             : impl->addObject(table, nullptr, 0, false);
  }
}

// Returns the record of that name, making it with defaults suited to its kind if needed. An
// invalid name gives a null id before any table is touched. An existing record comes back
// unchanged, without the defaults below.
OdDbObjectId odDbMakeRecord(OdDbDatabase* db, OdDb::SymbolTableKind kind, const OdString& name)
{
  if (!OdDbSymbolTableRecord::isValidName(name))
    return OdDbObjectId();
  odDbEnsureTables(db);
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getSymbolTableId(kind).openObject(OdDb::kForWrite).get());
  const OdDbObjectId existing = table->getAt(name);
  if (!existing.isNull())
    return existing;
  OdSmartPtr<OdDbSymbolTableRecord> rec = makeRecordObject(kind);
  rec->setName(name);
  switch (kind) {
  case OdDb::kLayerTable: {
    OdDbLayerTableRecord* layer = static_cast<OdDbLayerTableRecord*>(rec.get());
    // Null while the drawing has no Continuous linetype yet; the layer then starts without one,
    // and odDbEnsureStructure supplies it later.
    const OdDbObjectId continuous = db->getLinetypeContinuousId();
    if (!continuous.isNull())
      layer->setLinetypeObjectId(continuous);
    break;
  }
  case OdDb::kTextStyleTable: static_cast<OdDbTextStyleTableRecord*>(rec.get())->setFileName(L"txt"); break;
  case OdDb::kDimStyleTable: static_cast<OdDbDimStyleTableRecord*>(rec.get())->setFromDatabase(db); break;
  case OdDb::kLinetypeTable:
    if (name.iCompare(L"Continuous") == 0)
      static_cast<OdDbLinetypeTableRecord*>(rec.get())->setComments(L"Solid line");
    break;
  default: break;
  }
  const OdDbObjectId id = table->add(rec);
  // Must follow add: the begin and end objects are owned by the block record and need its id.
  if (kind == OdDb::kBlockTable)
    ensureBeginEnd(db, static_cast<OdDbBlockTableRecord*>(rec.get()));
  return id;
}

// Finds or makes the model and paper space blocks and stores their stubs in the database. Begin
// and end objects are not made here; odDbEnsureStructure adds them for each block afterwards.
void odDbEnsureSpaces(OdDbDatabase* db)
{
  OdDbDatabaseImpl* impl = implOf(db);
  odDbEnsureTables(db);
  OdDbSymbolTablePtr blocks =
      OdDbSymbolTable::cast(OdDbObjectId(impl->m_tables[OdDb::kBlockTable]).openObject(OdDb::kForWrite).get());
  for (int space = 0; space < 2; ++space) {
    // A reference to the database's own member, so the assignment at the end of the loop body
    // stores the result there.
    OdDbStub*& stub = space == 0 ? impl->m_modelSpace : impl->m_paperSpace;
    if (stub && stub->object)
      continue;
    const OdChar* name = space == 0 ? L"*Model_Space" : L"*Paper_Space";
    // A block that already bears the name is adopted, so a second one is not made when merely the
    // stub was unset.
    OdDbObjectId id = blocks->getAt(name);
    if (id.isNull()) {
      OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
      btr->setName(name);
      OdDbStub* s = impl->m_deferHandles ? impl->addObjectPending(btr, impl->m_tables[OdDb::kBlockTable])
                                         : impl->addObject(btr, impl->m_tables[OdDb::kBlockTable], 0, false);
      blocks->addRecordRaw(s, name);
      id = OdDbObjectId(s);
    }
    stub = static_cast<OdDbStub*>(id);
  }
}

// Brings a drawing to a complete state after loading or during an audit. Audit may be null; the
// repairs are then the same but go unreported, and entities are scanned only if the database asks
// for it.
void odDbEnsureStructure(OdDbDatabase* db, OdDbAuditInfo* audit)
{
  OdDbDatabaseImpl* impl = implOf(db);
  odDbEnsureTables(db);
  odDbEnsureSpaces(db);

  // The standard records.
  struct Standard { OdDb::SymbolTableKind kind; const OdChar* name; };
  static const Standard kStandard[] = {
    {OdDb::kLinetypeTable, L"ByBlock"}, {OdDb::kLinetypeTable, L"ByLayer"}, {OdDb::kLinetypeTable, L"Continuous"},
    {OdDb::kLayerTable, L"0"}, {OdDb::kTextStyleTable, L"Standard"}, {OdDb::kRegAppTable, L"ACAD"},
    {OdDb::kDimStyleTable, L"Standard"}, {OdDb::kViewportTable, L"*Active"}};
  // The order matters: Continuous comes before layer 0, because a new layer takes that linetype
  // when it is made.
  for (const Standard& s : kStandard) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getSymbolTableId(s.kind).openObject().get());
    if (table->getAt(s.name).isNull()) {
      odDbMakeRecord(db, s.kind, s.name);
      if (!impl->m_loading || audit)
        report(audit, OdString(L"the standard record ") + s.name + L" was missing", L"made");
    }
  }
  // Fetched after the standard records exist, as the ids could be null before.
  const OdDbObjectId continuous = db->getLinetypeContinuousId();
  const OdDbObjectId layerZero = db->getLayerZeroId();

  // Layers without a linetype draw continuous lines.
  OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().openObject().get());
  for (OdDbStub* s : layers->records()) {
    OdDbLayerTableRecord* layer = s->hasObject() ? dynamic_cast<OdDbLayerTableRecord*>(s->object) : nullptr;
    if (layer && layer->linetypeObjectId().isNull()) {
      // Not used by name; it holds the record open for writing while the raw pointer changes it.
      // The same pattern returns below for blocks and entities.
      OdDbObjectPtr open = OdDbObjectId(s).openObject(OdDb::kForWrite, true);
      layer->setLinetypeObjectId(continuous);
    }
  }

  // Every block has its begin and end; sequences have their end.
  const bool scanEntities = audit || impl->m_needsEntityScan;
  // Cleared at once, so the walk through the entities happens once per request and later calls
  // without an audit skip it.
  impl->m_needsEntityScan = false;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(db->getBlockTableId().openObject().get());
  for (OdDbStub* s : blocks->records()) {
    if (!s->hasObject())
      continue;
    OdDbObjectPtr open = OdDbObjectId(s).openObject(OdDb::kForWrite, true);
    OdDbBlockTableRecord* btr = static_cast<OdDbBlockTableRecord*>(s->object);
    // Runs for each block with an object, with or without the entity scan.
    ensureBeginEnd(db, btr);
    if (!scanEntities)
      continue;
    for (OdDbStub* e : btr->entities()) {
      if (!e->hasObject())
        continue;
      OdDbEntity* ent = static_cast<OdDbEntity*>(e->object);
      // An entity without a layer is put on layer 0, provided that layer was found.
      if (ent->layerId().isNull() && !layerZero.isNull()) {
        OdDbObjectPtr openEnt = OdDbObjectId(e).openObject(OdDb::kForWrite, true);
        ent->setLayer(layerZero);
      }
      // Points at the vertices or attributes of the entity if it is of a kind that has them, and
      // stays null for other kinds and for block references without a sequence.
      OdDbSequence* sequence = nullptr;
      if (OdDb2dPolyline* p2 = dynamic_cast<OdDb2dPolyline*>(ent)) sequence = &p2->sequence();
      else if (OdDb3dPolyline* p3 = dynamic_cast<OdDb3dPolyline*>(ent)) sequence = &p3->sequence();
      else if (OdDbPolyFaceMesh* pf = dynamic_cast<OdDbPolyFaceMesh*>(ent)) sequence = &pf->sequence();
      else if (OdDbPolygonMesh* pm = dynamic_cast<OdDbPolygonMesh*>(ent)) sequence = &pm->sequence();
      else if (OdDbBlockReference* ref = dynamic_cast<OdDbBlockReference*>(ent)) sequence = ref->sequenceIfAny();
      // An empty sequence needs no end object. The end takes the layer of its entity, and is owned
      // by that entity and not by the block.
      if (sequence && !sequence->isEmpty() && sequence->sequenceEndId().isNull()) {
        OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
        end->setLayer(ent->layerId().isNull() ? layerZero : ent->layerId());
        sequence->setSequenceEndRaw(static_cast<OdDbStub*>(db->addOdDbObject(end, OdDbObjectId(e))));
      }
    }
  }

  // The named-objects dictionary with its standard entries and the layouts.
  if (!impl->m_namedObjects || !impl->m_namedObjects->object) {
    OdDbDictionaryPtr nod = OdDbDictionary::createObject();
    impl->m_namedObjects = impl->addObject(nod, nullptr, 0, false);
    report(audit, L"the named-objects dictionary was missing", L"made");
  }
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
  dictionaryEntry(db, nod, L"ACAD_GROUP", audit);
  dictionaryEntry(db, nod, L"ACAD_MLINESTYLE", audit);
  // The plot style names are the one dictionary made with a default entry.
  dictionaryEntry(db, nod, L"ACAD_PLOTSTYLENAME", audit, true);
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(dictionaryEntry(db, nod, L"ACAD_LAYOUT", audit).openObject(OdDb::kForWrite).get());
  // If the entry ACAD_LAYOUT is not a dictionary, the cast gives null and the layouts are left
  // unlinked.
  if (!layouts.isNull()) {
    linkLayout(db, layouts, impl->m_modelSpace, L"Model", 0, audit);
    linkLayout(db, layouts, impl->m_paperSpace, L"Layout1", 1, audit);
  }

  // The header's names of records become their ids.
  for (int i = 0; i < kHvCount; ++i) {
    const OdDbHeaderVarDef& def = g_odDbHeaderVars[i];
    if (def.type != kHvNamedId)
      continue;
    OdDbHeaderValue& v = impl->hv(i);
    // A variable that already points at an object is left alone, even if it also holds a name.
    if (v.id && v.id->hasObject())
      continue;
    OdDbObjectId id;
    if (!v.s.isEmpty())
      id = odDbHvNamedRecord(db, def.refKind, v.s);
    // No name, or a name that yields no record. Five variables then fall back to a standard
    // record: a CLAYER naming a layer the drawing lacks ends up on layer 0. Others without an id
    // keep their name as it is.
    if (id.isNull()) {
      switch (i) {
      case kHv_CLAYER: id = layerZero; break;
      case kHv_CELTYPE: id = db->getLinetypeByLayerId(); break;
      case kHv_TEXTSTYLE: case kHv_DIMTXSTY: id = db->getTextStyleStandardId(); break;
      case kHv_DIMSTYLE: id = db->getDimStyleStandardId(); break;
      default: break;
      }
      // An empty name is no error, so the fallback is then taken silently.
      if (!id.isNull() && !v.s.isEmpty())
        report(audit, OdString(L"the header names ") + v.s + L", which the drawing lacks, in $" + def.name, L"the standard one");
    }
    if (!id.isNull()) {
      v.id = static_cast<OdDbStub*>(id);
      v.s.empty();
    }
  }
}

// Fills the database with an empty drawing in the given measurement. If a step throws, the
// database is cleared, gets its header defaults again, and the exception goes on to the caller.
void odDbBuildNewDrawing(OdDbDatabase* db, OdDb::MeasurementValue measurement)
{
  OdDbDatabaseImpl* impl = implOf(db);
  // Remembered and put back on both ways out, as the caller may be in the midst of loading itself.
  const bool wasLoading = impl->m_loading;
  impl->m_loading = true;
  try {
    // The defaults go in before the text is loaded; the dimension style and the layouts below are
    // then filled from the header as it stands after loading.
    impl->setHeaderDefaults(measurement);
    OdDbDxfLoader loader(db, nullptr);
    loader.load(odDbDefaultDrawingText, odDbDefaultDrawingTextSize);
    // The standard dimension style holds the header's dimension variables.
    OdDbDimStyleTableRecordPtr dimStyle = OdDbDimStyleTableRecord::cast(db->getDimStyleStandardId().openObject(OdDb::kForWrite).get());
    if (!dimStyle.isNull())
      dimStyle->setFromDatabase(db);
    // Loading must have made both spaces by now, for their objects are used without a check. A
    // space without a layout is passed over.
    for (OdDbStub* space : {impl->m_modelSpace, impl->m_paperSpace}) {
      OdDbBlockTableRecord* btr = static_cast<OdDbBlockTableRecord*>(space->object);
      OdDbLayoutPtr layout = OdDbLayout::cast(btr->getLayoutId().openObject(OdDb::kForWrite).get());
      if (layout.isNull())
        continue;
      if (measurement == OdDb::kMetric)
        layout->setPlotPaperUnits(OdDbPlotSettings::kMillimeters);
      if (space == impl->m_modelSpace) {
        layout->setLimits(db->getLIMMIN(), db->getLIMMAX());
      } else {
        // The sheet's paper is the header's paper limits (millimetres in
        // a metric drawing, inches otherwise), without margins.
        const OdGePoint2d low = db->OdDbDatabase::getPLIMMIN(), high = db->OdDbDatabase::getPLIMMAX();
        layout->setLimits(low, high);
        // The paper size is stored in millimetres, and an inch is 25.4 of them: paper limits from
        // (0,0) to (12,9) in a drawing that is not metric give a sheet of 304.8 by 228.6.
        const double toMm = measurement == OdDb::kMetric ? 1.0 : 25.4;
        layout->setPlotPaperMargins(0, 0, 0, 0);
        layout->setPlotPaperSize((high.x - low.x) * toMm, (high.y - low.y) * toMm);
      }
    }
    impl->m_originalVersion = OdDb::kDHL_CURRENT;
    impl->m_lastSavedVersion = OdDb::kDHL_CURRENT;
  } catch (...) {
    // The flag is restored before the contents are cleared, so the database is not left marked as
    // loading.
    impl->m_loading = wasLoading;
    impl->clearContents();
    impl->setHeaderDefaults(measurement);
    throw;
  }
  impl->m_loading = wasLoading;
}

// Checks the tables, then the owner and content of each entity. Changes are made only if the audit
// is set to fix errors; otherwise objects are opened for reading and problems are just reported.
void odDbAuditStructure(OdDbDatabase* db, OdDbAuditInfo* audit)
{
  if (!audit)
    return;
  OdDbDatabaseImpl* impl = implOf(db);
  const OdDb::OpenMode mode = audit->fixErrors() ? OdDb::kForWrite : OdDb::kForRead;
  for (int k = 0; k < OdDb::kNumSymbolTables; ++k) {
    if (!impl->m_tables[k] || !impl->m_tables[k]->object) {
      audit->reportError(L"Drawing", L"a symbol table is missing", L"", L"made");
      if (audit->fixErrors())
        odDbEnsureTables(db);
    }
  }
  // Runs before the walk, so the walk sees the repaired drawing. Passing the audit on also turns
  // on the entity scan there.
  if (audit->fixErrors())
    odDbEnsureStructure(db, audit);
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(db->getBlockTableId().openObject().get());
  if (blocks.isNull())
    return;
  for (OdDbStub* s : blocks->records()) {
    if (!s->hasObject() || s->isErased())
      continue;
    const OdDbBlockTableRecord* btr = static_cast<const OdDbBlockTableRecord*>(s->object);
    for (OdDbStub* e : btr->entities()) {
      if (!e->hasObject() || e->isErased())
        continue;
      OdDbObjectPtr ent = OdDbObjectId(e).openObject(mode);
      if (!ent.isNull()) {
        // An entity must be owned by the block that lists it. The block's list is taken as right,
        // and the entity's owner is what gets changed, before the entity checks itself.
        if (ent->ownerId() != OdDbObjectId(s)) {
          audit->reportError(ent->dxfTypeName() + L" " + ent->getDbHandle().ascii(), L"owner", btr->getName(), btr->getName());
          if (audit->fixErrors())
            ent->setOwnerId(OdDbObjectId(s));
        }
        ent->audit(audit);
        audit->incNumEntities();
      }
    }
  }
}

// Makes another layout's block the current paper space by exchanging names and the database's
// stub. The block must be a layout block other than model space; otherwise it throws
// eWrongObjectType before anything is changed.
void odDbSwapPaperSpace(OdDbDatabase* db, const OdDbObjectId& block)
{
  OdDbDatabaseImpl* impl = implOf(db);
  OdDbBlockTableRecordPtr next = OdDbBlockTableRecord::cast(block.openObject(OdDb::kForWrite).get());
  if (next.isNull() || !next->isLayout() || block == db->getModelSpaceId())
    throw OdError(eWrongObjectType);
  OdDbStub* oldStub = impl->m_paperSpace;
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  // Holds no block while the two names change, and is set again at the end.
  impl->m_paperSpace = nullptr;
  if (oldStub && oldStub->hasObject()) {
    OdDbBlockTableRecordPtr old = OdDbBlockTableRecord::cast(OdDbObjectId(oldStub).openObject(OdDb::kForWrite).get());
    OdString freeName;
    // Takes the first free number. The incoming block still has its old name here: if that is
    // *Paper_Space0, the outgoing block becomes *Paper_Space1.
    for (int n = 0;; ++n) {
      freeName = OdString::kFormat(L"*Paper_Space%d", n);
      if (table->getAt(freeName).isNull())
        break;
    }
    old->setName(freeName);
  }
  // Must follow the renaming of the old block, or two records would bear the name *Paper_Space at
  // once.
  next->setName(L"*Paper_Space");
  (void)table;
  impl->m_paperSpace = static_cast<OdDbStub*>(block);
}

// Walks the block references depth first and records each reference that leads back to a block
// still on the way. If A places B and B places A, the walk from A reports one cycle: the reference
// in B, with B as its holder and A as the block placed. A block that places itself is found in the
// same way.
std::vector<OdDbBlockCycle> odDbBlockCycles(OdDbDatabase* db)
{
  std::vector<OdDbBlockCycle> cycles;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(db->getBlockTableId().openObject().get());
  if (blocks.isNull())
    return cycles;
  // For each block: 1 while it is on the walk's way, 2 once every block it
  // leads to is walked.
  std::unordered_map<const OdDbStub*, char> state;
  struct Step {
    const OdDbStub* block;
    size_t next;   // the index of its next entity to look at
  };
  // The path from the starting block down to the present one. An explicit stack keeps deep nesting
  // from using up the call stack.
  std::vector<Step> way;
  // Gives null for a null or erased stub and for objects other than block records, so such targets
  // are left out of the walk.
  auto blockOf = [](const OdDbStub* s) -> const OdDbBlockTableRecord* {
    return s && s->hasObject() && !s->isErased() && s->object->isKindOf(OdDbBlockTableRecord::desc())
             ? static_cast<const OdDbBlockTableRecord*>(s->object)
             : nullptr;
  };
  for (const OdDbStub* start : blocks->records()) {
    // A block already reached from an earlier start is finished and need not be walked again.
    if (!blockOf(start) || state[start] != 0)
      continue;
    state[start] = 1;
    way.push_back(Step{start, 0});
    while (!way.empty()) {
      // This reference is valid only until the next push_back, which may move the steps; that is
      // why the loop starts over right after a push.
      Step& step = way.back();
      const std::vector<OdDbStub*>& entities = blockOf(step.block)->entities();
      const OdDbStub* into = nullptr;
      while (step.next < entities.size() && !into) {
        // The index advances before the reference is followed, so on return the walk goes on with
        // the entity after it.
        OdDbStub* e = entities[step.next++];
        if (!e->hasObject() || e->isErased() || !e->object->isKindOf(OdDbBlockReference::desc()))
          continue;
        const OdDbStub* placed = static_cast<const OdDbStub*>(static_cast<OdDbBlockReference*>(e->object)->blockTableRecord());
        if (!blockOf(placed))
          continue;
        // A block seen for the first time gets a 0 entry here. State 2 needs no action: its
        // references are fully walked, and it is no longer on the way.
        char& seen = state[placed];
        if (seen == 1)
          cycles.push_back(OdDbBlockCycle{e, OdDbObjectId(const_cast<OdDbStub*>(step.block)),
                                          OdDbObjectId(const_cast<OdDbStub*>(placed))});
        else if (seen == 0)
          into = placed;
      }
      if (into) {
        state[into] = 1;
        way.push_back(Step{into, 0});
        continue;
      }
      // No entity is left to follow, so the block is finished and the walk returns to the block
      // that placed it.
      state[way.back().block] = 2;
      way.pop_back();
    }
  }
  return cycles;
}
