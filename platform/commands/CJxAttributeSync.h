#pragma once
// Brings the attributes of block references in line with their blocks'
// attribute definitions: every reference of each block gets an attribute
// for each definition that is not constant, placed and styled as the
// definition, placed by the reference; the value it had under the same tag
// stays. Attributes whose tag no such definition bears go.
#include <OdArray.h>
#include <OdDbObjectId.h>

// The ids are of block definitions; others are passed over. How many
// references were brought in line.
int SynchronizeAttributes(const OdArray<OdDbObjectId>& blockIds);
