#pragma once
// The graphics system's node of a drawable: what it keeps of one object
// drawn (its extents among it). The object names its node (gsNode()); the
// graphics system owns the node and ties and unties it.
#include "OdGeExtents3d.h"
#include "OdGsView.h"
#include "OdRxObject.h"
#include "OdTypes.h"

class OdDbObject;
class OdDbFullSubentPath;

// The graphics model a node belongs to: highlighting of a drawable or of a
// sub-entity path in it, by the model's two highlight numbers.
class ODKIT_API OdGsModel {
public:
  virtual ~OdGsModel();
  virtual void highlight(const OdDbObject* object, const OdDbFullSubentPath* path, int on, int off) = 0;
};

class ODKIT_API OdGsCache {
public:
  virtual ~OdGsCache();
  // The extents the node keeps; false when it keeps none.
  virtual bool extents(OdGeExtents3d& extents) const = 0;
  // The node keeps extents, and they are null: the drawable draws nothing.
  virtual bool extentsAreNull() const = 0;
  virtual OdGsModel* model() const { return nullptr; }
  // The drawable is about to go: the node lets go of it.
  virtual void setDrawableNull() = 0;
};
