#pragma once
// The family's sheet commands: "_SHEET_CONTROL", which the sheet tabs and
// buttons send (an option, then its operands: "_ACTIVATE" name, "_NEW"
// name, "_TEMPLATE" name and the template drawing, "_DELETE" name,
// "_RENAME" old new, "_TABORDER" name position, "_COPY" name copy
// position), "_PREVIEW", the print preview of the current layout, whose
// Print prints it, and "_PRINT", which prints it at once (both on the page
// setup's printer, else into the PDF file the user chooses), "-SHEET", the
// typed form of the first with short options ("_R"
// old new renames), and "_PAGELAYOUT" and "_PRINTCONFIGURATION", which say
// that there is no page layout manager.
void JxRegisterSheetCommands();
void JxUnregisterSheetCommands();
