#pragma once
// The family's document commands, as thin commands over the application's
// document manager: the document start "_DOCINIT", "_NEW", "_SMARTNEW"
// (a new drawing without questions), "_OPEN", "_QSAVE", "_SAVEAS",
// "_CLOSE", "_EXIT" (and "_QUIT", the same), "_SETACTIVEDOCUMENT",
// "_LOADSCRIPT", "_PROPERTIES" and "_PROPERTIESCLOSE" (the properties
// palette on and off), "'_LOCKINTERFACE" (sets LOCKUI), and the drop of dragged geometry "_DROPGEOMETRY" (which
// takes only a drag under way in this process). "_NEW", "_SMARTNEW",
// "_OPEN", "_EXIT" and "_QUIT" run while no drawing is open too.
#include <OdEdCommand.h>
#include <vector>

// Registers them with the kit's command stack, and removes them again.
void JxRegisterDocumentCommands();
void JxUnregisterDocumentCommands();
