#pragma once
// vqCommandArray: the array engine of the sketch manager's patterns. Each
// operation deep-clones the entities of the ids into the block table
// record once per placement, moves every set of clones into place and keeps
// the groups of the sources (each set of copies of a group's members forms
// a new anonymous group). The sources stand at the first placement and are
// not copied there. A whole array is one kit transaction, aborted when the
// kit raises (an error or a failed allocation), so a failed array leaves no
// copy behind.
#include <OdArray.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectId.h>
#include <OdGeMatrix3d.h>
#include <OdGePoint3d.h>
#include <OdGeVector3d.h>

class vqCommandArray
{
public:
  using Ids = OdDbObjectIdArray;

  // Rows along the Y axis of axes, columns along its X axis.
  static void createRectangularArray(OdSmartPtr<OdDbBlockTableRecord> record, Ids const& ids, int rows,
                                     int columns, double rowSpacing, double columnSpacing,
                                     OdGeMatrix3d const& axes);
  // The same with levels along the Z axis of axes.
  static void createRectangular3DArray(OdSmartPtr<OdDbBlockTableRecord> record, Ids const& ids, int rows,
                                       int columns, int levels, double rowSpacing, double columnSpacing,
                                       double levelSpacing, OdGeMatrix3d const& axes);
  // count placements around center, step apart about the Z axis of axis;
  // rotate turns the copies with their place, else they keep their
  // orientation and their base point follows the circle.
  static void createPolarArray(OdSmartPtr<OdDbBlockTableRecord> record, Ids const& ids, OdGePoint3d const& center,
                               OdGePoint3d const& basePoint, int count, double step, bool rotate,
                               OdGeMatrix3d const& axis);
  // The same about an axis given as a vector through center.
  static void createPolar3DArray(OdSmartPtr<OdDbBlockTableRecord> record, Ids const& ids, OdGePoint3d const& center,
                                 OdGePoint3d const& basePoint, int count, double step, bool rotate,
                                 OdGeVector3d const& axis);
  // One set of copies moved by transform.
  static void cloneObjects(OdSmartPtr<OdDbBlockTableRecord> record, Ids const& ids, OdGeMatrix3d const& transform);
};
