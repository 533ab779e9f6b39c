#include "OdDb3PointAngularDimension.h"

// Shares the file's DIMENSION with the other kinds; the reader tells them by
// group 70.
KIT_RX_DEFINE(OdDb3PointAngularDimension, OdDbDimension, KIT_RX_CREATOR(OdDb3PointAngularDimension))

bool OdDb3PointAngularDimension::subclassHolds(int code) const { return code == 13 || code == 14 || code == 15 || code == 16; }
bool OdDb3PointAngularDimension::subclassNeeds(int code) const { return code == 13 || code == 14 || code == 15; }
