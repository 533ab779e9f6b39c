/*
 * Registers a plain object class under the DXF name ACDBPLACEHOLDER.
 */
#include "OdDbPlaceHolder.h"

KIT_RX_DEFINE_DXF(OdDbPlaceHolder, OdDbObject, KIT_RX_CREATOR(OdDbPlaceHolder), L"ACDBPLACEHOLDER", L"ObjectDBX Classes")
