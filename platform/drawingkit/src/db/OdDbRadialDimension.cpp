#include "OdDbRadialDimension.h"

// Shares the file's DIMENSION with the other kinds; the reader tells them by
// group 70.
KIT_RX_DEFINE(OdDbRadialDimension, OdDbDimension, KIT_RX_CREATOR(OdDbRadialDimension))

bool OdDbRadialDimension::subclassHolds(int code) const { return code == 15 || code == 40; }
bool OdDbRadialDimension::subclassNeeds(int code) const { return code == 15 || code == 40; }
