#pragma once
// The association of a dimension with the geometry it measures (the file's
// DIMASSOC, kept under "ACAD_DIMASSOC" in the dimension's extension
// dictionary): the dimension and up to four snapped points, each a bit of
// the association flags (1, 2, 4, 8). The record is a persistent reactor of
// the dimension and of every entity it names.
#include "OdDbObject.h"
#include "OdDbOsnapPointRef.h"
#include <vector>

class ODKIT_API OdDbDimAssoc : public OdDbObject {
  KIT_RX_DECLARE(OdDbDimAssoc)
public:
  enum { kMaxPointRefs = 4 };

  OdDbObjectId dimObjId() const { return m_dimension; }
  void setDimObjId(const OdDbObjectId& id);
  // Bit k is set when reference k is.
  int assocFlag() const;
  // Sets the bits of the references given and clears the others' (a bit
  // without a reference stays clear).
  void setAssocFlag(int flags);
  // Reference k (0 to 3), null when it is not set; a copy the caller may
  // change and store back.
  OdDbOsnapPointRefPtr pointRef(int k) const;
  // Stores a copy of the reference (null clears it); eInvalidIndex outside
  // 0 to 3.
  OdResult setPointRef(int k, const OdDbOsnapPointRef* ref);
  bool isTransSpatial() const { return m_transSpatial; }
  void setTransSpatial(bool value);
  OdInt16 rotatedDimType() const { return m_rotatedType; }
  void setRotatedDimType(OdInt16 type);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdDbObjectId m_dimension;
  OdDbOsnapPointRefPtr m_refs[kMaxPointRefs];
  bool m_transSpatial = false;
  OdInt16 m_rotatedType = 0;
  bool m_hasRotatedType = false;
};
typedef OdSmartPtr<OdDbDimAssoc> OdDbDimAssocPtr;
