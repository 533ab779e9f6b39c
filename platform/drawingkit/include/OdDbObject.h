#pragma once
// The base of every object of a drawing: identity in its drawing, open
// state, extended data, extension dictionary, reactors, and the three
// filings (DXF, binary and undo).
#include "OdGiDrawable.h"
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdDb.h"
#include "OdDbObjectId.h"
#include "OdResBuf.h"
#include "OdString.h"

class OdDbDatabase;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbObjectReactor;
class OdDbAuditInfo;
class OdDbObjectExtra;
class OdDbDatabaseImpl;
class OdGsCache;

class ODKIT_API OdDbObject : public OdGiDrawable {
  KIT_RX_DECLARE(OdDbObject)
public:
  OdDbObject();
  ~OdDbObject() override;

  // Objects take their memory from the kit's pools of blocks of their size
  // (not one heap block each); a drawing that goes away gives the memory
  // of its objects back at once.
  static void* operator new(size_t size);
  static void operator delete(void* p) noexcept;
  static void* operator new(size_t size, std::align_val_t align);
  static void operator delete(void* p, std::align_val_t align) noexcept;
  static void* operator new(size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}

  // A drawing's object is closed when the last reference but the drawing's
  // own is released (the end of an open).
  void addRef() override;
  void release() override;
  long numRefs() const override;

  // --- identity
  OdDbObjectId objectId() const;
  OdDbObjectId ownerId() const { return m_ownerId; }
  virtual void setOwnerId(OdDbObjectId ownerId);
  // The drawing the object lives in; null before it is added to one.
  OdDbDatabase* database() const;
  OdDbHandle getDbHandle() const;
  OdDbHandle handle() const { return getDbHandle(); }
  // Resident in a drawing.
  bool isDBRO() const { return m_pStub != nullptr; }

  // --- open state
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isModified() const;
  // Whether what the object draws changed while it is open for write: so
  // for every change of the kinds the kit models.
  bool isModifiedGraphics() const { return isModified(); }
  // The graphics system's node of the object (not owned), null when it has
  // none.
  OdGsCache* gsNode() const;
  void setGsNode(OdGsCache* node);
  // Added to the drawing during the current open (not yet closed once).
  bool isNewObject() const;
  bool isErased() const;
  bool isUndoing() const;
  bool isNotifying() const;
  OdDb::OpenMode openMode() const;
  // From read to write and back; an object may be open more than once at
  // a time, and any open may be upgraded.
  void upgradeOpen();
  void downgradeOpen();
  void assertReadEnabled() const;
  // Marks the object as being changed: raises eNotOpenForWrite unless it is
  // open for write; records its state for undo first when autoUndo is true
  // (once per undo step), or starts a partial-undo record of the object
  // (see OdDbDatabase::undoFiler) when autoUndo is false and recordModified
  // true.
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  void assertNotifyEnabled() const;

  // Erases (or unerases) the object; eOk or the reason it refused.
  virtual OdResult erase(bool eraseIt = true);

  // --- extended data: chains of 1001 application name, then its items
  // The data of one application (with its name first), or of all when the
  // name is empty; null when there is none.
  virtual OdResBufPtr xData(const OdString& regappName = OdString()) const;
  // Replaces the data of each application named in the chain; an
  // application with no items after its name loses its data. Raises
  // eInvalidRegApp for an application the drawing has not registered.
  virtual void setXData(const OdResBuf* xdata);
  // The same; with keepNamesAlone an application named with no items is
  // kept as its name alone (a mark that the object belongs to it), as a
  // file may hold it.
  void setXData(const OdResBuf* xdata, bool keepNamesAlone);

  // --- extension dictionary
  OdDbObjectId extensionDictionary() const;
  void createExtensionDictionary();
  // Removes an empty extension dictionary; false when it has entries.
  bool releaseExtensionDictionary();

  // --- reactors
  void addReactor(OdDbObjectReactor* reactor);
  void removeReactor(OdDbObjectReactor* reactor);
  OdArray<OdDbObjectReactor*> getTransientReactors() const;
  void addPersistentReactor(const OdDbObjectId& reactorId);
  void removePersistentReactor(const OdDbObjectId& reactorId);
  bool hasPersistentReactor(const OdDbObjectId& reactorId) const;
  OdDbObjectIdArray getPersistentReactors() const;

  // --- filing
  // DXF: the object's fields after its type and handle; each class files
  // its subclass after its parent's.
  virtual OdResult dxfInFields(OdDbDxfFiler* pFiler);
  virtual void dxfOutFields(OdDbDxfFiler* pFiler) const;
  // The same for R12 files, which have no subclass markers; by default the
  // fields above.
  virtual OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) { return dxfInFields(pFiler); }
  virtual void dxfOutFields_R12(OdDbDxfFiler* pFiler) const { dxfOutFields(pFiler); }
  // The whole object: handle, owner, reactors, fields and extended data.
  // Read through a bag filer (result buffers of a host), the items go into
  // the object as it is: what they leave out stays, and each list they
  // fill again starts empty (dxfInClearLists).
  OdResult dxfIn(OdDbDxfFiler* pFiler);
  void dxfOut(OdDbDxfFiler* pFiler) const;
  // Binary filing of the complete state (undo, copies).
  virtual OdResult dwgInFields(OdDbDwgFiler* pFiler);
  virtual void dwgOutFields(OdDbDwgFiler* pFiler) const;
  // Replays a partial-undo record that this object wrote after
  // assertWriteEnabled(false, true): the filer stands after the class the
  // record was addressed to.
  virtual void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass);
  // The DXF type name ("LINE", "LAYER"...).
  virtual OdString dxfTypeName() const;

  virtual void audit(OdDbAuditInfo* pAuditInfo);
  // A copy of the state (not added to any drawing).
  void copyFrom(const OdRxObject* pSource) override;

  // Called when the object is closed after a write; the notification of
  // reactors follows.
  virtual void subClose() {}

  // Kit-internal state of the object.
  OdDbObjectExtra* extra() const { return m_pExtra; }
  OdDbObjectExtra* ensureExtra();

  // Notifications of persistent reactors (objects that keep this one in
  // their reactor list hear about changes of it).
  virtual void modified(const OdDbObject* pObject) {}
  virtual void erased(const OdDbObject* pObject, bool erasing) {}
  virtual void goodbye(const OdDbObject* pObject) {}

protected:
  // Before a bag filer's items are read into the object: empties the lists
  // whose items the filer holds (pFiler->holdsGroup), so that they are not
  // read twice. Each class empties its own and calls its parent's.
  virtual void dxfInClearLists(OdDbDxfFiler* pFiler);
  // The group code of the handle in files (DIMSTYLE records use 105).
  virtual int dxfHandleCode() const { return 5; }
  // The drawing's internal reference; set while the object is resident.
  OdDbStub* m_pStub = nullptr;
  OdDbObjectId m_ownerId;

private:
  friend class OdDbDatabaseImpl;
  friend class OdDbObjectId;
  friend class OdDbObjectOpen;
  void closeOnRelease();

  OdDbObjectExtra* m_pExtra = nullptr;
  std::atomic<int> m_nRefs{1};
  OdUInt16 m_flags = 0;
  OdUInt16 m_openCount = 0;
};
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;
