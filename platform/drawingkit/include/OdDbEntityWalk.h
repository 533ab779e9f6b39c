#pragma once
// The walk of a drawing's entities as programs see it in a file: after an
// old-style polyline (or mesh) come its vertices and its sequence end,
// after a block reference with attributes its attributes and their
// sequence end; then the next entity of the space.
#include "OdDbObjectId.h"

class OdDbEntity;
class OdDbSequence;

// The sub-entities an entity owns (vertices, attributes), null for an
// entity of another kind.
ODKIT_API const OdDbSequence* oddbSubEntities(const OdDbEntity* entity);

// The entity the walk gives after from within the sub-entities of one
// owner: a main entity's first sub-entity (or the sequence end of a
// polyline without vertices), a sub-entity's next one, after the last one
// the sequence end. Erased sub-entities are passed over. The null id when
// the walk goes on with the entity of the space after from (after its
// owner, for a sub-entity); owner then holds the entity of the space the
// walk goes on from (from itself for a main entity).
ODKIT_API OdDbObjectId oddbSubEntNext(const OdDbObjectId& from, OdDbObjectId* owner = nullptr);
