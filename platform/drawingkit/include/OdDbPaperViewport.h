#pragma once
#include "OdDbObjectId.h"

class OdDbDatabase;
class OdDbBlockTableRecord;
class OdDbLayout;

// Gives the block of a paper-space layout (open for write) its paper: the
// viewport numbered 1, first on the block, on layer 0, over the layout's
// limits (else its paper, else 12 by 9 units) and showing them whole. A
// block that has its paper already keeps it: its id is answered.
OdDbObjectId odDbAddPaperViewport(OdDbDatabase* db, OdDbBlockTableRecord* block, const OdDbLayout& layout);
