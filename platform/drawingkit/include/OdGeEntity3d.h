#pragma once
// The base of the kit's geometric entities in space: their kind, copies,
// equality of the point sets they stand for, transforms and whether a
// point lies on them.
#include "OdGe.h"
#include "OdGePoint3d.h"

class OdGeMatrix3d;

class ODKIT_API OdGeEntity3d {
public:
  virtual ~OdGeEntity3d() = default;
  virtual OdGe::EntityId type() const = 0;
  // Whether the entity is of that kind or of a kind derived from it.
  virtual bool isKindOf(OdGe::EntityId kind) const { return kind == OdGe::kEntity3d || kind == type(); }
  // A new entity of the same class and value; the caller deletes it.
  virtual OdGeEntity3d* copy() const = 0;
  // Equal when both are of one class and stand for the same point set
  // within the tolerance (a segment read the other way round is the same
  // segment; an unbounded line is the same whatever its point and sense).
  virtual bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  bool operator==(const OdGeEntity3d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeEntity3d& other) const { return !isEqualTo(other); }
  virtual OdGeEntity3d& transformBy(const OdGeMatrix3d& matrix) = 0;
  // Whether the point lies on the entity, within the tolerance's equalPoint.
  virtual bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;

protected:
  OdGeEntity3d() = default;
  OdGeEntity3d(const OdGeEntity3d&) = default;
  OdGeEntity3d& operator=(const OdGeEntity3d&) = default;
};
