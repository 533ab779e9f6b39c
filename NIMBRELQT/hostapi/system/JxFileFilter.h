#pragma once
// The filter string of the file dialog made from a list of extensions
// separated by line feeds, else semicolons, else commas: a description and
// a pattern ("*.ext") per extension, each followed by "&", closed by one
// more "&". No extensions give all files, "*.*&*.*&&". Always 5100.
#include <CJxString.h>

int ParseFilter(const wchar_t* extensions, CJxString& filter);

// The switch of the file search's cache of resolved names: the services
// that keep the cache register it; unregistered, switching does nothing.
using JxFileNameCacheSwitch = void (*)(bool enabled);
void JxSetFileNameCacheSwitch(JxFileNameCacheSwitch cacheSwitch);
void JxSwitchFileNameCache(bool enabled);
