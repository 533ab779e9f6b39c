#pragma once
// The dimension values in effect of an entity sized by a dimension style
// (a dimension, a leader, a feature control frame): its style's values with
// the entity's own overrides laid over them. The overrides are the entity's
// extended data of ACAD under "DSTYLE", as files keep them: 1070 group
// code, then the value (1070, 1040, 1000 or 1005 by the variable's type).
#include "OdDbDimStyleTableRecord.h"

class OdDbEntity;

// Fills rec with the style's values (the drawing's when the style does not
// open), then the entity's overrides. rec must be open for write.
ODKIT_API void odDbGetDimstyleData(const OdDbEntity* owner, const OdDbObjectId& styleId, OdDbDimStyleTableRecord* rec);
// Makes rec the entity's values: each variable whose value differs from
// the style's becomes an override, the others lose theirs. The entity must
// be open for write (eNotOpenForWrite otherwise) and in a drawing that has
// the ACAD application.
ODKIT_API void odDbSetDimstyleData(OdDbEntity* owner, const OdDbObjectId& styleId, const OdDbDimStyleTableRecord* rec);
// The same for a dimension, leader or frame by its own style; a dimension
// is drawn again (recomputeDimBlock) after its values change.
ODKIT_API void odDbGetDimstyleData(const OdDbEntity* owner, OdDbDimStyleTableRecord* rec);
ODKIT_API void odDbSetDimstyleData(OdDbEntity* owner, const OdDbDimStyleTableRecord* rec);
