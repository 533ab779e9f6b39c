#pragma once
// A block: model space, a paper space, or a definition that block
// references insert. Owns its entities in drawing order, and the block
// begin and end objects of the file.
#include "OdDbSymbolTableRecord.h"
#include "OdDbObjectIterator.h"
#include <memory>
#include <vector>

class OdDbEntity;
class OdDbSortentsTable;
class OdDbViewport;

class ODKIT_API OdDbBlockTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE(OdDbBlockTableRecord)
public:
  OdDbBlockTableRecord();
  ~OdDbBlockTableRecord() override;

  // Makes the entity resident, owned by this block, with the drawing's
  // defaults where it has no layer yet. The block must be open for write.
  // An attribute definition marks a block as having some (flag 2).
  OdDbObjectId appendOdDbEntity(OdDbEntity* pEntity);
  // sorted: in draw order (by the block's draw-order table, when it has one).
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true, bool sorted = false) const;
  // The block's draw-order table open as asked; with createIfNotFound a
  // missing one is made (with the extension dictionary). Null otherwise.
  OdSmartPtr<OdDbSortentsTable> getSortentsTable(OdDb::OpenMode mode = OdDb::kForRead, bool createIfNotFound = false);
  // The entities, in order, erased ones included (kit-internal).
  const std::vector<OdDbStub*>& entities() const { return m_entities; }

  OdGePoint3d origin() const { return m_origin; }
  void setOrigin(const OdGePoint3d& origin);
  OdString comments() const { return m_comments; }
  void setComments(const OdString& comments);
  OdString pathName() const { return m_pathName; }
  void setPathName(const OdString& pathName);
  // Bits of the block's group 70: 1 anonymous, 2 has attribute definitions,
  // 4 external reference, 8 overlay, 16 dependent, 32 resolved, 64
  // referenced.
  OdInt16 blockFlags() const { return m_blockFlags; }
  void setBlockFlags(OdInt16 flags);
  bool isAnonymous() const { return (m_blockFlags & 1) != 0 || (getName().getLength() > 0 && getName()[0] == L'*' && !isLayout()); }
  bool hasAttributeDefinitions() const { return (m_blockFlags & 2) != 0; }
  bool isFromExternalReference() const { return (m_blockFlags & 4) != 0; }
  bool isFromOverlayReference() const { return (m_blockFlags & 8) != 0; }
  // Model space or a paper space.
  bool isLayout() const;
  OdDbObjectId getLayoutId() const { return m_layoutId; }
  void setLayoutId(const OdDbObjectId& layoutId);
  // The state of an external reference's drawing: not one, loaded, its
  // file found nowhere, or found but not loaded (unreadable, or a file that
  // leads back to one it is nested in).
  enum XrefStatus { kXrfNotAnXref = 0, kXrfResolved = 1, kXrfFileNotFound = 4, kXrfUnresolved = 5 };
  XrefStatus xrefStatus() const;
  // The drawing an external reference loaded (read-only, held by the
  // block), null when it is none or not loaded.
  OdDbDatabase* xrefDatabase(bool includeUnresolved = false) const;
  // Kit-internal: the drawing loaded for the reference, and its state.
  void setXrefDatabase(OdRxObject* db, XrefStatus status);
  OdDb::UnitsValue blockInsertUnits() const { return OdDb::UnitsValue(m_insertUnits); }
  void setBlockInsertUnits(OdDb::UnitsValue units);
  bool explodable() const { return m_explodable; }
  void setExplodable(bool explodable);
  bool blockScaling() const { return m_scaleUniformly; }
  void setBlockScaling(bool uniform);
  // The preview image of the file (group 310), as bytes.
  const std::vector<OdUInt8>& previewIcon() const { return m_preview; }
  void setPreviewIcon(const std::vector<OdUInt8>& bytes);
  // The block begin and end objects (BLOCK and ENDBLK of the file).
  OdDbObjectId blockBeginId() const { return m_beginId; }
  OdDbObjectId blockEndId() const { return m_endId; }
  // The block begin and end objects opened, made first when the block has
  // none yet (the block must be in a drawing).
  OdDbObjectPtr openBlockBegin(OdDb::OpenMode mode = OdDb::kForRead);
  OdDbObjectPtr openBlockEnd(OdDb::OpenMode mode = OdDb::kForRead);

  // The union of the extents of its entities, measured as the drawing
  // measures its spaces; eInvalidExtents when none has any.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  void setName(const OdString& name) override;

  // Kit-internal (the reader): the entity's stub appended as it is, an
  // attribute definition marking the block as appendOdDbEntity does.
  void appendEntityRaw(OdDbStub* entity);
  void reserveEntities(size_t n) { m_entities.reserve(n); }
  void setBlockBeginEnd(const OdDbObjectId& beginId, const OdDbObjectId& endId) { m_beginId = beginId; m_endId = endId; }
  // What the placings of the block are measured by (OdDbBlockReference.cpp):
  // the box of its entities, kept while its drawing does not change.
  struct PlacedBox;
  PlacedBox& placedBox() const { return *m_placedBox; }

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  // The entities in the order of the draw-order table; false without one.
  bool drawOrder(std::vector<OdDbStub*>& order) const;
  void numberViewport(OdDbViewport& viewport) const;
  void noteEntity(const OdDbObject* entity);
  std::vector<OdDbStub*> m_entities;
  OdGePoint3d m_origin;
  OdString m_comments;
  OdString m_pathName;
  OdDbObjectId m_layoutId;
  OdDbObjectId m_beginId;
  OdDbObjectId m_endId;
  std::vector<OdUInt8> m_preview;
  OdInt16 m_blockFlags = 0;
  OdInt16 m_insertUnits = 0;
  bool m_explodable = true;
  bool m_scaleUniformly = false;
  OdInt16 m_xrefStatus = -1;   // -1: not yet looked for
  OdRxObjectPtr m_xrefDb;
  std::unique_ptr<PlacedBox> m_placedBox;
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;
