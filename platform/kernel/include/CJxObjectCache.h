#pragma once
// What the host keeps for drawing objects (entity-data lists among them),
// dropped when the object changes: every object has at most one record,
// made on demand, holding one item of each kind. A change of the object
// (modified, erased, unerased, its creation undone or redone) resets the
// record's items; a record goes with its object's drawing.
#include "JxKernelExport.h"
#include <cstddef>
#include <vector>

class OdDbObject;
class OdDbDatabase;

class JXKERNEL_API CJxObjectCacheItem {
public:
  virtual ~CJxObjectCacheItem();
  // The kind of item (a number RegisterType gave its class).
  virtual int GetType() const = 0;
  // The object changed (or is going): the item forgets what it kept and
  // answers whether it stays in the record; one answering false is deleted.
  virtual bool Reset(const OdDbObject* object) = 0;
  // A new number for a kind of item.
  static int RegisterType();
};

class JXKERNEL_API CJxObjectCacheRecord {
public:
  ~CJxObjectCacheRecord();
  // The item of the kind, or null.
  CJxObjectCacheItem* GetCacheItem(int type) const;
  // Adds the item (the record owns it from then on) and answers it; when
  // the record has an item of that kind already, the new one is deleted and
  // the one there answered.
  CJxObjectCacheItem* AddCacheItem(CJxObjectCacheItem* item);
  // Resets every item, deleting those that answer false.
  void Reset(const OdDbObject* object);
  bool IsEmpty() const { return m_items.empty(); }

private:
  std::vector<CJxObjectCacheItem*> m_items;
};

class JXKERNEL_API CJxObjectCache {
public:
  // The record of an object that lives in a drawing, made when missing;
  // null for an object of no drawing.
  static CJxObjectCacheRecord* Get(const OdDbObject* object);
  // The record when there is one; null otherwise.
  static CJxObjectCacheRecord* Find(const OdDbObject* object);
  // Resets the object's record, if it has one.
  static void Reset(const OdDbObject* object);
  // The number of records kept (of all drawings).
  static size_t Size();
};
