#include "OdGePoint3d.h"

const OdGeVector3d OdGeVector3d::kXAxis(1, 0, 0);
const OdGeVector3d OdGeVector3d::kYAxis(0, 1, 0);
const OdGeVector3d OdGeVector3d::kZAxis(0, 0, 1);
const OdGePoint3d OdGePoint3d::kOrigin(0, 0, 0);
const OdGePoint2d OdGePoint2d::kOrigin(0, 0);
