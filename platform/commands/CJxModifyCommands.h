#pragma once
// The editing commands FILLET (FILLETRAD; Multiple, Polyline, Radius),
// CHAMFER (CHAMFERA and CHAMFERB; Multiple, Polyline, Distance), TRIM and
// EXTEND (the edges are the entities selected when the command starts, or
// every entity of the space when none is), and STRETCH (a crossing polygon,
// or entities picked by point, moved by a displacement). Objects are picked
// by point: the nearest curve within the pick box. What a command cannot do
// it says on the command line and leaves the drawing as it was.
#include "JxKernelExport.h"

void JxRegisterModifyCommands();
void JxUnregisterModifyCommands();
