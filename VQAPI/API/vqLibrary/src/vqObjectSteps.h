// A probe into the object tree's bookkeeping, for tests and benchmarks: how
// many slots this thread has looked at or moved so far to take children out
// of their parents' arrays, or any pointer out of an object pointer array.
// Also how many objects this thread has made less those it has freed: a
// test sees by it whether a loop of calls leaves objects behind. Not part
// of the add-in interface.
#ifndef VQOBJECTSTEPS_H
#define VQOBJECTSTEPS_H

#include "vqLibraryExport.h"

VQLIBRARY_API unsigned long long vqObjectChildSlotSteps();
VQLIBRARY_API long long vqObjectLiveCount();
// Adds to the count; the library's own.
void vqNoteChildSlotSteps(unsigned long long steps);

#endif
