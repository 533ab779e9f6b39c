#pragma once
// The commands of the main selection, grips, pan and zoom (see the source).
void JxRegisterSelectionCommands();
void JxUnregisterSelectionCommands();
