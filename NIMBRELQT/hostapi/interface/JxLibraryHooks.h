#pragma once
// Before a library of an add-in is closed, every hook whose function lies
// in it goes: the database and selection hooks of each document's host
// interface and the application's mouse hook.
void JxDropHooksOfLibrary(void* handle);
