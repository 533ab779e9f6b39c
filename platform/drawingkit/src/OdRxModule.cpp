/*
 * Defines OdRxModule without a creator and pairs malloc with free.
 */
#include "OdRxModule.h"
#include <cstdlib>

KIT_RX_DEFINE(OdRxModule, OdRxObject, KIT_RX_NO_CREATOR)

void* odrxAlloc(size_t n) { return std::malloc(n); }
void odrxFree(void* p) { std::free(p); }
