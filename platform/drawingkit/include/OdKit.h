#pragma once
// Start and stop of the drawing kit.
#include "OdRxSystemServices.h"

// Starts the kit with the host's system services: registers the kit's
// classes, its editor, command stack and variable dictionary.
ODKIT_API void odInitialize(OdRxSystemServices* pSystemServices);
// Unloads every module and unregisters the kit's classes.
ODKIT_API void odUninitialize();
ODKIT_API bool odIsInitialized();
// The process ends once the drawings still open are gone: from now on the
// objects of a drawing that goes which hold nothing but memory (the kit's
// plain lines, arcs, circles, polylines, texts, points and block
// references, with nothing attached) are left where they lie rather than
// destroyed one by one, the system taking the memory back at the end. Every
// other object goes as it always does. The sanitised build, whose leak
// check wants every object freed, destroys them all.
ODKIT_API void odSetProcessEnding();
// The host's word that the process is asked to end (a termination signal
// came) and the work under way should make room for the quit: the kit's
// long loops (reading a file, measuring a drawing's extents) stop on their
// way, a read with eDxfReadAborted. Raising it is safe in a signal
// handler; the host lowers it once it acts on the quit (or the quit is
// refused), so that the quit's own saves run whole.
ODKIT_API void odSetQuitRequested(bool requested);
ODKIT_API bool odIsQuitRequested();
ODKIT_API OdRxSystemServices* odrxSystemServices();

typedef void (*OdAssertFuncPtr)(const char* expression, const char* fileName, int lineNumber);
// Installs the assertion reporter; answers the one it replaced.
ODKIT_API OdAssertFuncPtr odSetAssertFunc(OdAssertFuncPtr func);
ODKIT_API OdAssertFuncPtr odGetAssertFunc();
ODKIT_API void odAssert(const char* expression, const char* fileName, int lineNumber);

// The graphics system has nothing to set up in this kit.
ODKIT_API void odgsInitialize();
ODKIT_API void odgsUninitialize();
