/*
 * Holds the process-wide keeper pointer; set() neither owns nor deletes keepers.
 */
#include "jsObjectKeeper.h"

namespace {
jsObjectKeeper* g_keeper = nullptr;
}

void jsObjectKeeper::set(jsObjectKeeper* keeper)
{
  g_keeper = keeper;
}

jsObjectKeeper* jsObjectKeeper::get()
{
  return g_keeper;
}
