#include "OdDbOrdinateDimension.h"

// Shares the file's DIMENSION with the other kinds; the reader tells them by
// group 70.
KIT_RX_DEFINE(OdDbOrdinateDimension, OdDbDimension, KIT_RX_CREATOR(OdDbOrdinateDimension))

bool OdDbOrdinateDimension::subclassHolds(int code) const { return code == 13 || code == 14; }
bool OdDbOrdinateDimension::subclassNeeds(int code) const { return code == 13 || code == 14; }
