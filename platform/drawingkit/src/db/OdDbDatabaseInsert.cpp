// Inserting a drawing as a block: the entities of the source's model space
// are copied into a new block of this drawing, with the records they need
// (layers, line types, text and dimension styles, the blocks their
// references show) found here by name or copied over when missing, and the
// objects they own (vertices, attributes) copied with them. Cloning chosen
// entities of another drawing into a block here works the same way, a
// record found here by name being kept or given the source's contents.
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbObjectExtra.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbAttribute.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDwgStreamFiler.h"
#include "OdDbEntity.h"
#include "OdDbSymbolTable.h"
#include "OdDbSymbolTableRecord.h"
#include "OdDbSymbolTableIterator.h"
#include "OdDbTextStyleTableRecord.h"
#include "OdError.h"
#include "OdDbStructure.h"
#include "OdGeMatrix3d.h"
#include "OdDbHostAppServices.h"
#include "OdDbIdMapping.h"
#include "OdEditor.h"
#include "OdKit.h"
#include <cmath>
#include "OdMemoryStream.h"
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

class Copier;

// Files an object of the source with every pointer turned into its
// counterpart here; ownership of an extension dictionary, reactors and the
// owner are left out (the copy gets its owner when it is added).
class TranslatingFiler : public OdDbDwgStreamFiler {
public:
  TranslatingFiler(Copier& copier, const OdDbObject& source);
  void addRef() override {}
  void release() override {}
  void wrSoftOwnershipId(const OdDbObjectId&) override { wrId(OdDbObjectId()); }
  void wrHardOwnershipId(const OdDbObjectId& value) override;
  void wrHardPointerId(const OdDbObjectId& value) override;
  void wrSoftPointerId(const OdDbObjectId&) override { wrId(OdDbObjectId()); }
  // The copies of owned objects made while filing, to be given their owner.
  std::vector<OdDbObjectId> owned;

private:
  Copier& m_copier;
  OdDbObjectId m_extensionDictionary;
};

class Copier {
public:
  // A record the target has by name is kept as it is (kDrcIgnore) or takes
  // the source's contents (kDrcReplace).
  Copier(OdDbDatabase* target, OdDbDatabase* source, OdDb::DuplicateRecordCloning duplicates = OdDb::kDrcIgnore)
      : m_target(target), m_source(source), m_duplicates(duplicates)
  {
  }

  // Entities to be copied into the block: one that a copy points to before
  // its own turn is copied then, so that the pointer leads to its copy.
  void expect(const OdDbObjectIdArray& ids, OdDbBlockTableRecord* owner)
  {
    m_owner = owner;
    for (const OdDbObjectId& id : ids)
      m_pending.insert(static_cast<OdDbStub*>(id));
  }

  // Copies an entity asked for, unless it was copied already.
  OdDbObjectId copyExpected(const OdDbObjectId& id)
  {
    auto it = m_map.find(static_cast<OdDbStub*>(id));
    if (it != m_map.end() && !it->second.isNull())
      return it->second;
    m_pending.erase(static_cast<OdDbStub*>(id));
    return m_owner ? copyEntity(id, *m_owner) : OdDbObjectId();
  }

  // The counterpart here of a source object a copy points to.
  OdDbObjectId counterpart(const OdDbObjectId& id)
  {
    if (id.isNull() || id.database() != m_source)
      return id.database() == m_target ? id : OdDbObjectId();
    auto it = m_map.find(static_cast<OdDbStub*>(id));
    if (it != m_map.end())
      return it->second;
    if (m_pending.count(static_cast<OdDbStub*>(id)))
      return copyExpected(id);
    OdDbObjectPtr object = id.openObject();
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(object.get());
    OdDbObjectId result;
    if (!record.isNull())
      result = recordHere(*record);
    else if (!object.isNull())
      result = namedObjectHere(*object);
    // Other objects are not carried over.
    m_map[static_cast<OdDbStub*>(id)] = result;
    return result;
  }

  // A copy of the object, filed through the translating filer.
  OdDbObjectPtr copyOf(const OdDbObject& source, std::vector<OdDbObjectId>& owned)
  {
    OdDbObjectPtr copy = OdDbObject::cast(source.isA()->create().get());
    if (copy.isNull())
      throw OdError(eNotApplicable);
    OdMemoryStreamPtr mem = OdMemoryStream::createNew();
    TranslatingFiler filer(*this, source);
    filer.setStream(mem.get());
    filer.setDatabase(m_target);
    source.dwgOutFields(&filer);
    mem->rewind();
    copy->dwgInFields(&filer);
    copy->setOwnerId(OdDbObjectId());
    owned = filer.owned;
    translateXData(*copy);
    return copy;
  }

  // An owned object (a vertex, an attribute): copied, resident here, its
  // owner set when its owner is resident.
  OdDbObjectId copyOwned(const OdDbObjectId& id)
  {
    OdDbObjectPtr object = id.openObject();
    if (object.isNull())
      return OdDbObjectId();
    std::vector<OdDbObjectId> owned;
    OdDbObjectPtr copy = copyOf(*object, owned);
    const OdDbObjectId added = m_target->addOdDbObject(copy.get());
    adopt(added, owned);
    m_map[static_cast<OdDbStub*>(id)] = added;
    return added;
  }

  void adopt(const OdDbObjectId& owner, const std::vector<OdDbObjectId>& owned)
  {
    for (const OdDbObjectId& child : owned)
      if (!child.isNull())
        child.openObject(OdDb::kForWrite)->setOwnerId(owner);
  }

  // Copies every entity of the source block into the target block.
  void copyEntities(const OdDbObjectId& from, OdDbBlockTableRecord& to, const OdGeMatrix3d* xform = nullptr,
                    OdArray<OdDbObjectId>* copies = nullptr)
  {
    OdDbBlockTableRecordPtr source = OdDbBlockTableRecord::cast(from.openObject().get());
    if (source.isNull())
      return;
    for (OdDbObjectIteratorPtr it = source->newIterator(); !it->done(); it->step()) {
      const OdDbObjectId added = copyEntity(it->objectId(), to, xform);
      if (copies && !added.isNull())
        copies->append(added);
    }
  }

  // Every copy made, paired with its source; the ids asked for primary.
  void fill(OdDbIdMapping& mapping, const OdArray<OdDbObjectId>& primary) const
  {
    // The primary ids looked up by hash: a copy of many entities is told in
    // time linear in their number.
    std::unordered_set<const OdDbStub*> primaries;
    primaries.reserve(primary.size());
    for (const OdDbObjectId& id : primary)
      primaries.insert(static_cast<OdDbStub*>(id));
    for (const auto& made : m_map)
      mapping.assign(OdDbIdPair(OdDbObjectId(made.first), made.second, !made.second.isNull(),
                                primaries.count(made.first) != 0));
  }

  // Copies one entity into the target block; the null id when it is none.
  OdDbObjectId copyEntity(const OdDbObjectId& id, OdDbBlockTableRecord& to, const OdGeMatrix3d* xform = nullptr)
  {
    OdDbObjectPtr object = id.openObject();
    if (object.isNull())
      return OdDbObjectId();
    std::vector<OdDbObjectId> owned;
    OdDbObjectPtr copy = copyOf(*object, owned);
    OdDbEntityPtr entity = OdDbEntity::cast(copy.get());
    if (entity.isNull())
      return OdDbObjectId();
    const OdDbObjectId added = to.appendOdDbEntity(entity.get());
    adopt(added, owned);
    m_map[static_cast<OdDbStub*>(id)] = added;
    copyParts(*object, *entity);
    if (xform)
      entity->transformBy(*xform);
    return added;
  }

  // The vertices of polylines and the attributes of block references,
  // which they keep apart from their own data.
  void copyParts(const OdDbObject& source, OdDbEntity& copy)
  {
    std::vector<OdDbObjectId> owned;
    if (const OdDb2dPolyline* p = dynamic_cast<const OdDb2dPolyline*>(&source)) {
      for (OdDbObjectIteratorPtr v = p->vertexIterator(); !v->done(); v->step())
        if (OdDbObjectPtr vertex = v->objectId().openObject())
          if (OdDb2dVertexPtr c = OdDb2dVertex::cast(copyOf(*vertex, owned).get()))
            static_cast<OdDb2dPolyline&>(copy).appendVertex(c.get());
    } else if (const OdDb3dPolyline* p3 = dynamic_cast<const OdDb3dPolyline*>(&source)) {
      for (OdDbObjectIteratorPtr v = p3->vertexIterator(); !v->done(); v->step())
        if (OdDbObjectPtr vertex = v->objectId().openObject())
          if (OdDb3dPolylineVertexPtr c = OdDb3dPolylineVertex::cast(copyOf(*vertex, owned).get()))
            static_cast<OdDb3dPolyline&>(copy).appendVertex(c.get());
    } else if (const OdDbBlockReference* r = dynamic_cast<const OdDbBlockReference*>(&source)) {
      for (OdDbObjectIteratorPtr a = r->attributeIterator(); !a->done(); a->step())
        if (OdDbObjectPtr attribute = a->objectId().openObject())
          if (OdDbAttributePtr c = OdDbAttribute::cast(copyOf(*attribute, owned).get()))
            static_cast<OdDbBlockReference&>(copy).appendAttribute(c.get());
    }
  }

private:
  // The extended data of a copy: each application it names registered
  // here, each handle (1005) the handle of the copy of its object, 0 when
  // that object is not copied.
  void translateXData(OdDbObject& copy)
  {
    OdDbObjectExtra* x = copy.extra();
    if (!x || x->xdata.isEmpty())
      return;
    OdDbDxfPairs translated;
    bool changed = false;
    for (size_t i = 0; i < x->xdata.size(); ++i) {
      const int code = x->xdata.code(i);
      std::string text = x->xdata.text(i);
      if (code == 1001) {
        const OdString name = OdString::fromUtf8(text.c_str(), int(text.size()));
        OdDbSymbolTablePtr apps = OdDbSymbolTable::cast(m_source->getRegAppTableId().openObject().get());
        const OdDbObjectId app = apps.isNull() ? OdDbObjectId() : apps->getAt(name);
        apps.release();
        if (!app.isNull())
          counterpart(app);
      } else if (code == 1005) {
        const OdDbObjectId there = m_source->getOdDbObjectId(OdDbHandle(text.c_str()));
        const OdDbObjectId here = there.isNull() ? OdDbObjectId() : counterpart(there);
        const std::string handle = here.isNull() ? std::string("0") : here.getHandle().ascii().toUtf8();
        changed = changed || handle != text;
        text = handle;
      }
      translated.append(code, text, x->xdata.tag(i));
    }
    if (changed)
      x->xdata = translated;
  }

  // An object filed under a name in a dictionary of the source's named
  // objects (a material, a plot style, a multi-line or table style): the
  // target's entry of the same names.
  OdDbObjectId namedObjectHere(const OdDbObject& object)
  {
    const OdDbObjectId ownerId = object.ownerId();
    OdDbDictionaryPtr owner = OdDbDictionary::cast(ownerId.openObject().get());
    if (owner.isNull() || owner->ownerId() != m_source->getNamedObjectsDictionaryId())
      return OdDbObjectId();
    const OdString entry = owner->nameAt(object.objectId());
    OdDbDictionaryPtr named = OdDbDictionary::cast(m_source->getNamedObjectsDictionaryId().openObject().get());
    const OdString group = named.isNull() ? OdString() : named->nameAt(ownerId);
    if (entry.isEmpty() || group.isEmpty())
      return OdDbObjectId();
    OdDbDictionaryPtr targetNamed = OdDbDictionary::cast(m_target->getNamedObjectsDictionaryId().openObject().get());
    if (targetNamed.isNull())
      return OdDbObjectId();
    OdDbDictionaryPtr targetGroup = OdDbDictionary::cast(targetNamed->getAt(group).openObject().get());
    return targetGroup.isNull() ? OdDbObjectId() : targetGroup->getAt(entry);
  }

  // The first "*<letter><n>" the target's block table does not hold.
  OdString freeAnonymousName(const OdString& name, const OdDbSymbolTable& blocks) const
  {
    const OdString prefix = name.getLength() > 1 ? name.left(2) : OdString(L"*U");
    for (int n = 1;; ++n) {
      const OdString candidate = prefix + OdString(std::to_wstring(n).c_str());
      if (blocks.getAt(candidate).isNull())
        return candidate;
    }
  }

  // Gives a record here the contents of the source's record of its name;
  // it keeps its id, name, reactors and extension dictionary. A block
  // gets the source block's entities in place of its own.
  void replaceRecord(const OdDbObjectId& there, const OdDbSymbolTableRecord& record)
  {
    m_map[static_cast<OdDbStub*>(record.objectId())] = there;
    if (const OdDbBlockTableRecord* sourceBlock = dynamic_cast<const OdDbBlockTableRecord*>(&record)) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(there.openObject(OdDb::kForWrite).get());
      odDbEraseBlockEntities(block.get());
      block->setOrigin(sourceBlock->origin());
      copyEntities(record.objectId(), *block);
      return;
    }
    std::vector<OdDbObjectId> owned;
    OdDbObjectPtr contents = copyOf(record, owned);
    OdDbSymbolTableRecordPtr target = OdDbSymbolTableRecord::cast(there.openObject(OdDb::kForWrite).get());
    const OdString name = target->getName();
    std::vector<OdDbStub*> reactors;
    OdDbStub* dictionary = nullptr;
    if (OdDbObjectExtra* x = target->extra()) {
      reactors = x->persistentReactors;
      dictionary = x->extensionDictionary;
    }
    target->copyFrom(contents.get());
    if (target->getName() != name)
      target->setName(name);
    if (!reactors.empty() || dictionary) {
      OdDbObjectExtra* x = target->ensureExtra();
      x->persistentReactors = reactors;
      x->extensionDictionary = dictionary;
    }
    adopt(there, owned);
  }

  OdDbObjectId tableHere(const OdDbObjectId& sourceTable)
  {
    const OdDbObjectId pairs[][2] = {
        {m_source->getBlockTableId(), m_target->getBlockTableId()},
        {m_source->getLayerTableId(), m_target->getLayerTableId()},
        {m_source->getLinetypeTableId(), m_target->getLinetypeTableId()},
        {m_source->getTextStyleTableId(), m_target->getTextStyleTableId()},
        {m_source->getDimStyleTableId(), m_target->getDimStyleTableId()},
        {m_source->getRegAppTableId(), m_target->getRegAppTableId()},
        {m_source->getViewTableId(), m_target->getViewTableId()},
        {m_source->getUCSTableId(), m_target->getUCSTableId()},
        {m_source->getViewportTableId(), m_target->getViewportTableId()}};
    for (const auto& p : pairs)
      if (p[0] == sourceTable)
        return p[1];
    return OdDbObjectId();
  }

  // The record of that name here; copied over when there is none.
  OdDbObjectId recordHere(const OdDbSymbolTableRecord& record)
  {
    const OdDbObjectId tableId = tableHere(record.ownerId());
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
    if (table.isNull())
      return OdDbObjectId();
    // The source's model and paper space are this drawing's.
    if (record.objectId() == m_source->getModelSpaceId())
      return m_target->getModelSpaceId();
    if (record.objectId() == m_source->getPaperSpaceId())
      return m_target->getPaperSpaceId();
    // Another sheet's block is no record to point to here.
    const OdDbBlockTableRecord* sourceBlock = dynamic_cast<const OdDbBlockTableRecord*>(&record);
    if (sourceBlock && sourceBlock->isLayout())
      return OdDbObjectId();
    // An anonymous block (a dimension's picture, a table's) is its own
    // entity's, never another's of the same name here.
    const bool anonymous = sourceBlock && sourceBlock->isAnonymous();
    if (record.getName().isEmpty())
      return unnamedShapeFileHere(record, tableId, *table);
    const OdDbObjectId there = anonymous ? OdDbObjectId() : table->getAt(record.getName());
    if (!there.isNull()) {
      if (m_duplicates == OdDb::kDrcReplace && !(m_owner && there == m_owner->objectId()))
        replaceRecord(there, record);
      return there;
    }
    const OdString name = anonymous ? freeAnonymousName(record.getName(), *table) : record.getName();
    table.release();
    OdDbSymbolTablePtr writable = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForWrite).get());
    // A block is made anew (its layout and end markers are its drawing's)
    // and brings its entities.
    if (sourceBlock) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(name);
      block->setOrigin(sourceBlock->origin());
      block->setBlockFlags(OdInt16(sourceBlock->blockFlags() & 3));
      const OdDbObjectId added = writable->add(block.get());
      writable.release();
      m_map[static_cast<OdDbStub*>(record.objectId())] = added;
      copyEntities(record.objectId(), *block);
      return added;
    }
    std::vector<OdDbObjectId> owned;
    OdDbObjectPtr copy = copyOf(record, owned);
    OdDbSymbolTableRecordPtr copied = OdDbSymbolTableRecord::cast(copy.get());
    const OdDbObjectId added = writable->add(copied.get());
    adopt(added, owned);
    m_map[static_cast<OdDbStub*>(record.objectId())] = added;
    return added;
  }

  // A shape file's text style record goes without a name: this drawing's
  // record of the same shape file, or a copy, kept without a name too.
  OdDbObjectId unnamedShapeFileHere(const OdDbSymbolTableRecord& record, const OdDbObjectId& tableId,
                                    OdDbSymbolTable& table)
  {
    const OdDbTextStyleTableRecord* shapes = dynamic_cast<const OdDbTextStyleTableRecord*>(&record);
    if (!shapes || !shapes->isShapeFile())
      return OdDbObjectId();
    for (OdDbSymbolTableIteratorPtr it = table.newIterator(); !it->done(); it->step()) {
      OdDbTextStyleTableRecordPtr here = OdDbTextStyleTableRecord::cast(it->getRecord().get());
      if (!here.isNull() && here->isShapeFile() && here->fileName().iCompare(shapes->fileName()) == 0 &&
          here->bigFontFileName().iCompare(shapes->bigFontFileName()) == 0)
        return it->getRecordId();
    }
    std::vector<OdDbObjectId> owned;
    OdDbObjectPtr copy = copyOf(record, owned);
    OdDbSymbolTablePtr writable = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForWrite).get());
    writable->assertWriteEnabled(false, true);
    const OdDbObjectId added = m_target->addOdDbObject(copy.get(), tableId);
    writable->addRecordRaw(static_cast<OdDbStub*>(added), OdString());
    adopt(added, owned);
    m_map[static_cast<OdDbStub*>(record.objectId())] = added;
    return added;
  }

  OdDbDatabase* m_target;
  OdDbDatabase* m_source;
  OdDb::DuplicateRecordCloning m_duplicates;
  OdDbBlockTableRecord* m_owner = nullptr;
  std::unordered_set<OdDbStub*> m_pending;
  std::unordered_map<OdDbStub*, OdDbObjectId> m_map;
};

TranslatingFiler::TranslatingFiler(Copier& copier, const OdDbObject& source)
    : m_copier(copier), m_extensionDictionary(source.extensionDictionary())
{
  setFilerType(kCopyFiler);
}

void TranslatingFiler::wrHardOwnershipId(const OdDbObjectId& value)
{
  if (value.isNull() || value == m_extensionDictionary) {
    wrId(OdDbObjectId());
    return;
  }
  const OdDbObjectId copy = m_copier.copyOwned(value);
  owned.push_back(copy);
  wrId(copy);
}

void TranslatingFiler::wrHardPointerId(const OdDbObjectId& value) { wrId(m_copier.counterpart(value)); }

} // namespace

OdDbObjectId OdDbDatabase::insert(const OdString& blockName, OdDbDatabase* source, bool)
{
  if (!source || source == this)
    throw OdError(eInvalidInput);
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(getBlockTableId().openObject(OdDb::kForWrite).get());
  if (blocks.isNull())
    throw OdError(eNullObjectPointer);
  if (blockName.isEmpty())
    throw OdError(eInvalidInput);
  if (blocks->has(blockName))
    throw OdError(eDuplicateRecordName);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(blockName);
  block->setOrigin(source->getINSBASE());
  const OdDbObjectId id = blocks->add(block.get());
  blocks.release();
  Copier copier(this, source);
  copier.copyEntities(source->getModelSpaceId(), *block);
  return id;
}

void OdDbDatabase::insert(const OdGeMatrix3d& xform, OdDbDatabase* source, bool, OdArray<OdDbObjectId>* copies)
{
  if (!source || source == this)
    throw OdError(eInvalidInput);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!std::isfinite(xform.entry[r][c]))
        throw OdError(eInvalidInput);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(getModelSpaceId().openObject(OdDb::kForWrite).get());
  if (space.isNull())
    throw OdError(eNullObjectPointer);
  Copier copier(this, source);
  copier.copyEntities(source->getModelSpaceId(), *space, &xform, copies);
}

void OdDbDatabase::wblockCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId,
                                      OdDbIdMapping& idMap, OdDb::DuplicateRecordCloning duplicates, bool deferXlation)
{
  if (ownerId.isNull())
    throw OdError(eNullObjectId);
  OdDbDatabase* target = ownerId.database();
  if (!target || target == this)
    throw OdError(eWrongDatabase);
  if (deferXlation || (duplicates != OdDb::kDrcNotApplicable && duplicates != OdDb::kDrcIgnore &&
                       duplicates != OdDb::kDrcReplace))
    throw OdError(eNotImplementedYet);
  // Every check before the first copy: a refusal leaves both drawings as
  // they were.
  for (const OdDbObjectId& id : objectIds) {
    if (id.isNull())
      throw OdError(eNullObjectId);
    if (id.database() != this)
      throw OdError(eWrongDatabase);
    if (OdDbEntity::cast(id.safeOpenObject().get()).isNull())
      throw OdError(eNotThatKindOfClass);
  }
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(ownerId.safeOpenObject(OdDb::kForWrite).get());
  if (owner.isNull())
    throw OdError(eNotThatKindOfClass);
  Copier copier(target, this, duplicates);
  copier.expect(objectIds, owner.get());
  for (const OdDbObjectId& id : objectIds)
    copier.copyExpected(id);
  copier.fill(idMap, objectIds);
  if (odIsInitialized())
    if (OdEditorImpl* editor = odedEditor())
      editor->fire_endDeepClone(idMap);
}

OdDbDatabasePtr OdDbDatabase::wblock(const OdArray<OdDbObjectId>& ids, const OdGePoint3d& basePoint)
{
  OdDbHostAppServices* host = appServices();
  if (!host)
    throw OdError(eNoDatabase);
  OdDbDatabasePtr target = host->createDatabase(true);
  OdDbIdMapping mapping;
  {
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(target->getModelSpaceId().openObject(OdDb::kForWrite).get());
    if (space.isNull())
      throw OdError(eNullObjectPointer);
    Copier copier(target.get(), this);
    OdDbObjectIdArray own;
    for (const OdDbObjectId& id : ids)
      if (!id.isNull() && id.database() == this)
        own.append(id);
    copier.expect(own, space.get());
    for (const OdDbObjectId& id : own)
      copier.copyExpected(id);
    copier.fill(mapping, ids);
  }
  target->setINSBASE(basePoint);
  // The editor's reactors hear what was copied into the new drawing.
  if (odIsInitialized())
    if (OdEditorImpl* editor = odedEditor())
      editor->fire_endDeepClone(mapping);
  return target;
}
