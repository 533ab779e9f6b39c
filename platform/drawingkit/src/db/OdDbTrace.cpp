/*
 * Registers the trace entity class under the DXF name TRACE.
 */
#include "OdDbTrace.h"

KIT_RX_DEFINE_DXF(OdDbTrace, OdDbEntity, KIT_RX_CREATOR(OdDbTrace), L"TRACE", nullptr)
