#pragma once
// "VIEWPORT": viewports on the current sheet. By two corners, or "_Fit"
// for the sheet's printable area; "_2" ("_H"/"_V"), "_3" ("_A", "_B",
// "_H", "_L", "_R", "_V") and "_4" divide the area into equal parts. Polygonal
// ("_P") and clipped ("_E") viewports are not available here: the command
// says so and makes nothing, as it does in the model.
void JxRegisterViewportCommands();
void JxUnregisterViewportCommands();
