#pragma once
// The commands of a sheet's viewports.
// "VIEWPORT": viewports on the current sheet. By two corners, or "_Fit"
// for the sheet's printable area; "_2" ("_H"/"_V"), "_3" ("_A", "_B",
// "_H", "_L", "_R", "_V") and "_4" divide the area into equal parts;
// "_P" by the corners of a polygon, "_E" clipped by a closed entity of the
// sheet.
// "ACTIVATEVIEWPORT" (the main tracker's double click): the model is
// worked in through the sheet's viewport of the number typed (1: the
// paper again), which CVPORT then names.
void JxRegisterViewportCommands();
void JxUnregisterViewportCommands();
