#include "OdDbAlignedDimension.h"

// Shares the file's DIMENSION with the other kinds; the reader tells them by
// group 70.
KIT_RX_DEFINE(OdDbAlignedDimension, OdDbDimension, KIT_RX_CREATOR(OdDbAlignedDimension))

bool OdDbAlignedDimension::subclassHolds(int code) const { return code == 12 || code == 13 || code == 14 || code == 50 || code == 52; }
bool OdDbAlignedDimension::subclassNeeds(int code) const { return code == 13 || code == 14; }
