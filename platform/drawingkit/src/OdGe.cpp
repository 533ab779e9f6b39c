// The constants of the geometry library, all here so that each is made
// before the next one that uses it.
#include "OdGeContext.h"
#include "OdGeLine3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGePoint3d.h"

OdGeTol OdGeContext::gTol(1e-10);

const OdGeVector3d OdGeVector3d::kIdentity(0, 0, 0);
const OdGeVector3d OdGeVector3d::kXAxis(1, 0, 0);
const OdGeVector3d OdGeVector3d::kYAxis(0, 1, 0);
const OdGeVector3d OdGeVector3d::kZAxis(0, 0, 1);
const OdGePoint3d OdGePoint3d::kOrigin(0, 0, 0);
const OdGePoint2d OdGePoint2d::kOrigin(0, 0);
const OdGeMatrix3d OdGeMatrix3d::kIdentity;
const OdGeLine3d OdGeLine3d::kXAxis(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
const OdGeLine3d OdGeLine3d::kYAxis(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0));
const OdGeLine3d OdGeLine3d::kZAxis(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));
const OdGePlane OdGePlane::kXYPlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
const OdGePlane OdGePlane::kYZPlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
const OdGePlane OdGePlane::kZXPlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0));
