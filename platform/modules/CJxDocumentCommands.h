#pragma once
// The family's document commands, as thin commands over the application's
// document manager: the document start "_DOCINIT", "_NEW", "_SMARTNEW"
// (a new drawing without questions), "_OPEN", "_QSAVE", "_SAVEAS",
// "_CLOSE", "_EXIT", "_SETACTIVEDOCUMENT" and "_LOADSCRIPT".
#include <OdEdCommand.h>
#include <vector>

// Registers them with the kit's command stack, and removes them again.
void JxRegisterDocumentCommands();
void JxUnregisterDocumentCommands();
