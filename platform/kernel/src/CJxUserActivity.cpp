/*
 * Lets one registered callback learn that work begins; with none set, WorkBegins does nothing.
 */
#include "CJxUserActivity.h"

namespace {
CJxUserActivity::BeginObservation g_begin = nullptr;
}

void CJxUserActivity::SetBeginObservation(BeginObservation begin) { g_begin = begin; }
CJxUserActivity::BeginObservation CJxUserActivity::GetBeginObservation() { return g_begin; }

void CJxUserActivity::WorkBegins()
{
  if (g_begin)
    g_begin();
}
