/*
 * Registers the SEQEND entity, whose DXF fields are just those of OdDbEntity.
 */
#include "OdDbSequenceEnd.h"

KIT_RX_DEFINE_DXF(OdDbSequenceEnd, OdDbEntity, KIT_RX_CREATOR(OdDbSequenceEnd), L"SEQEND", nullptr)

OdResult OdDbSequenceEnd::dxfInFields(OdDbDxfFiler* pFiler) { return OdDbEntity::dxfInFields(pFiler); }
void OdDbSequenceEnd::dxfOutFields(OdDbDxfFiler* pFiler) const { OdDbEntity::dxfOutFields(pFiler); }
