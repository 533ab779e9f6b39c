#pragma once
// Before a library of an add-in is closed for good, every hook and reactor
// whose code lies in it goes: the database and selection hooks of each
// document's host interface, the application's mouse hook, the reactors of
// the document manager, the editor, the command stack, the point input and
// the open drawings, the commands it left registered and the file dialog's
// answer.
void JxDropHooksOfLibrary(void* handle);
