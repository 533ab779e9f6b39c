/*
 * Defines the runtime class data of OdDbSolid, derived from OdDbEntity, with the DXF name SOLID.
 */
#include "OdDbSolid.h"

KIT_RX_DEFINE_DXF(OdDbSolid, OdDbEntity, KIT_RX_CREATOR(OdDbSolid), L"SOLID", nullptr)
