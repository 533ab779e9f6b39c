#include "JxUserBreak.h"

extern "C" __attribute__((visibility("default"))) bool UserBreak() { return false; }
extern "C" __attribute__((visibility("default"))) bool installUserBreak() { return false; }
