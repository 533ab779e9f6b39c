#include "OdDb2LineAngularDimension.h"

// Shares the file's DIMENSION with the other kinds; the reader tells them by
// group 70.
KIT_RX_DEFINE(OdDb2LineAngularDimension, OdDbDimension, KIT_RX_CREATOR(OdDb2LineAngularDimension))

bool OdDb2LineAngularDimension::subclassHolds(int code) const { return code == 13 || code == 14 || code == 15 || code == 16; }
bool OdDb2LineAngularDimension::subclassNeeds(int code) const { return code == 13 || code == 14 || code == 15 || code == 16; }
