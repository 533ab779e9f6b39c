#pragma once
// What the host keeps per drawing object for the kit's questions: one entry
// an object, made on demand (InsertObj) and taken away (ResetObj), holding
// the object's extents as last measured, one slot for the loose box and one
// for the tightest. A change of the object empties its entry
// (CJxObjectCache::Reset); the entries of a drawing go with the drawing.
#include "JxKernelExport.h"
#include <OdDbObjectId.h>
#include <OdGeExtents3d.h>
#include <cstddef>

class OdDbObject;
class CJxObjectCtx;

// The extents kept: slot 0 the ordinary box (flag bit 0 set when filled),
// slot 1 the precise one (flag bit 1).
struct CJxObjectExtents {
  enum { kOrdinary = 1, kPrecise = 2 };
  OdGeExtents3d m_extents[2];
  int m_flags = 0;
};

struct CJxObjectManagerEntry {
  enum { kHoldsData = 1 };
  int m_state = 0;
  CJxObjectExtents m_extents;
  void Empty()
  {
    m_state = 0;
    m_extents = CJxObjectExtents();
  }
};

class JXKERNEL_API CJxObjectManager {
public:
  // The one object manager of the process.
  static CJxObjectManager* GetObjectManager();

  // The entry of an object of a drawing, made when missing (*created tells
  // which); null for an object of no drawing or an id that is not its own.
  CJxObjectManagerEntry* InsertObj(const OdDbObject* object, const OdDbObjectId& id, CJxObjectCtx* context,
                                   bool* created);
  // The entry when there is one.
  CJxObjectManagerEntry* FindObj(const OdDbObject* object) const;
  // Takes the object's entry away; *removed (when given) is 1 when there
  // was one, else 0. what = -1 takes all the object has.
  void ResetObj(const OdDbObject* object, const OdDbObjectId& id, int what, int* removed);
  // Empties the object's entry (it stays).
  void EmptyObj(const OdDbObject* object);
  // The number of entries (of all drawings).
  size_t Size() const;

private:
  CJxObjectManager() = default;
};
