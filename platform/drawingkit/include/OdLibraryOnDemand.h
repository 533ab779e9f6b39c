#pragma once
// Outside libraries that only some work needs (archives, cryptography,
// compound documents) are reached through small libraries of our own that
// lie beside the kit's library and are loaded on their first use, so that
// starting the program neither loads nor binds them (nor what they pull in).
#include "OdTypes.h"

// The address of symbol in the library of that file name beside the kit's
// own library, loaded on the first call and kept to the process's end;
// nullptr, with the reason written to standard error (a failed load once), when
// the library cannot be loaded or has no such symbol, and for a name that
// is a path. Safe from any thread.
ODKIT_API void* odLibraryOnDemandSymbol(const char* library, const char* symbol);

// The table of functions a library on demand hands out through its entry
// point (a function without arguments answering the table), or nullptr when
// the library or its entry cannot be had. Callers keep it in a static.
template <class Table>
const Table* odLibraryOnDemandTable(const char* library, const char* entry)
{
  auto get = reinterpret_cast<const Table* (*)()>(odLibraryOnDemandSymbol(library, entry));
  return get ? get() : nullptr;
}
