/*
 * Closes a library handle from dlopen and leaves a null handle alone.
 */
#include "CJxLISPRadozu.h"
#include <dlfcn.h>

CJxLISPRadozu::~CJxLISPRadozu() = default;

void CJxLISPRadozu::FreeLib(void* handle) const
{
  if (handle)
    ::dlclose(handle);
}
