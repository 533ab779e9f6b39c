// Inserting a drawing as a block: the entities of the source's model space
// are copied into a new block of this drawing, with the records they need
// (layers, line types, text and dimension styles, the blocks their
// references show) found here by name or copied over when missing, and the
// objects they own (vertices, attributes) copied with them.
#include "OdDbDatabase.h"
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
#include "OdError.h"
#include "OdGeMatrix3d.h"
#include "OdDbHostAppServices.h"
#include "OdDbIdMapping.h"
#include "OdEditor.h"
#include "OdKit.h"
#include <cmath>
#include "OdMemoryStream.h"
#include <unordered_map>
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
  Copier(OdDbDatabase* target, OdDbDatabase* source) : m_target(target), m_source(source) {}

  // The counterpart here of a source object a copy points to.
  OdDbObjectId counterpart(const OdDbObjectId& id)
  {
    if (id.isNull() || id.database() != m_source)
      return id.database() == m_target ? id : OdDbObjectId();
    auto it = m_map.find(static_cast<OdDbStub*>(id));
    if (it != m_map.end())
      return it->second;
    OdDbObjectPtr object = id.openObject();
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(object.get());
    OdDbObjectId result;
    if (!record.isNull())
      result = recordHere(*record);
    // Other objects (plot styles, materials...) are not carried over.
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
    for (const auto& made : m_map)
      mapping.assign(OdDbIdPair(OdDbObjectId(made.first), made.second, !made.second.isNull(),
                                primary.contains(OdDbObjectId(made.first))));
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
    const OdDbObjectId there = table->getAt(record.getName());
    if (!there.isNull())
      return there;
    table.release();
    OdDbSymbolTablePtr writable = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForWrite).get());
    // A block is made anew (its layout and end markers are its drawing's)
    // and brings its entities.
    if (const OdDbBlockTableRecord* sourceBlock = dynamic_cast<const OdDbBlockTableRecord*>(&record)) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(record.getName());
      block->setOrigin(sourceBlock->origin());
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

  OdDbDatabase* m_target;
  OdDbDatabase* m_source;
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
    for (const OdDbObjectId& id : ids)
      if (!id.isNull() && id.database() == this)
        copier.copyEntity(id, *space);
    copier.fill(mapping, ids);
  }
  target->setINSBASE(basePoint);
  // The editor's reactors hear what was copied into the new drawing.
  if (odIsInitialized())
    if (OdEditorImpl* editor = odedEditor())
      editor->fire_endDeepClone(mapping);
  return target;
}
