/*
 * Registers OdDbVertex as a runtime class under OdDbEntity, with no creator.
 */
#include "OdDbVertex.h"

KIT_RX_DEFINE(OdDbVertex, OdDbEntity, KIT_RX_NO_CREATOR)
