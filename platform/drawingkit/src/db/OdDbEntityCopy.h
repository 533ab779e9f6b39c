#pragma once
// Kit-internal: a copy of an entity's state, in no drawing and belonging to
// nothing (no persistent reactors, no extension dictionary), with copies of
// its vertices or attributes waiting in it. subSources, when given, gets
// the ids of the sub-entities copied, in order.
#include "OdDbEntity.h"
#include <vector>

OdDbEntityPtr odDbCopyEntity(const OdDbEntity* src, std::vector<OdDbObjectId>* subSources = nullptr);
