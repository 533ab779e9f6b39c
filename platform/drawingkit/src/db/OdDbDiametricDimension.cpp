#include "OdDbDiametricDimension.h"

// Shares the file's DIMENSION with the other kinds; the reader tells them by
// group 70.
KIT_RX_DEFINE(OdDbDiametricDimension, OdDbDimension, KIT_RX_CREATOR(OdDbDiametricDimension))

bool OdDbDiametricDimension::subclassHolds(int code) const { return code == 15 || code == 40; }
bool OdDbDiametricDimension::subclassNeeds(int code) const { return code == 15 || code == 40; }
