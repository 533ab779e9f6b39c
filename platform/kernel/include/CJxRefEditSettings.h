#pragma once
// The state of one in-place edit of a block or an external reference, as
// the reference-edit commands keep it: the reference and the block being
// edited, the objects that belong to the edit (the working set), those
// erased and changed while it runs, the translation from the block's
// space to the drawing's (the base translation) and whether the reference
// is locked against other edits. A value type: the reference-edit history
// keeps copies.
#include "JxKernelExport.h"
#include <OdDbObjectId.h>
#include <OdGeVector3d.h>
#include <set>

class OdDbObject;

class JXKERNEL_API CJxRefEditSettings {
public:
  // Ids by their object, not their handle: a new object's handle comes
  // later than the object.
  struct IdLess {
    bool operator()(const OdDbObjectId& a, const OdDbObjectId& b) const
    {
      return static_cast<OdDbStub*>(a) < static_cast<OdDbStub*>(b);
    }
  };
  typedef std::set<OdDbObjectId, IdLess> IdSet;

  CJxRefEditSettings() = default;
  CJxRefEditSettings(const OdDbObjectId& reference, const OdDbObjectId& block)
    : m_reference(reference), m_block(block)
  {
  }
  virtual ~CJxRefEditSettings() = default;
  CJxRefEditSettings(const CJxRefEditSettings&) = default;
  CJxRefEditSettings& operator=(const CJxRefEditSettings&) = default;

  const OdDbObjectId& GetReference() const { return m_reference; }
  const OdDbObjectId& GetBlock() const { return m_block; }
  // Whether the block edited is an external reference's (or an overlay's):
  // the block, or failing it the reference's block, is asked.
  bool IsXref() const;

  // --- the working set
  const IdSet& GetObjects() const { return m_objects; }
  bool IsMember(const OdDbObjectId& id) const { return m_objects.count(id) != 0; }
  void AddObject(const OdDbObjectId& id);
  void RemoveObject(const OdDbObjectId& id);
  const IdSet& GetErased() const { return m_erased; }
  const IdSet& GetModified() const { return m_modified; }

  // --- what the drawing tells while the edit runs
  // An object added to the drawing: with add it joins the working set.
  void AppendObject(const OdDbObject* object, bool add);
  // An object taken out of the drawing again (its addition undone) leaves
  // the working set.
  void ObjectUnAppended(const OdDbObject* object);
  // A member erased is noted as erased; brought back (erased false), it is
  // a member again.
  void ObjectErased(const OdDbObject* object, bool erased);
  // A member changed is noted as changed.
  void ObjectModified(const OdDbObject* object);

  // --- the base translation and the lock
  const OdGeVector3d& GetBaseTranslation() const { return m_baseTranslation; }
  void SetBaseTranslation(const OdGeVector3d& translation) { m_baseTranslation = translation; }
  void LockXRef(bool lock) { m_locked = lock; }
  bool IsXRefLocked() const { return m_locked; }

private:
  OdDbObjectId m_reference;
  OdDbObjectId m_block;
  IdSet m_objects;
  IdSet m_erased;
  IdSet m_modified;
  OdGeVector3d m_baseTranslation;
  bool m_locked = false;
};
