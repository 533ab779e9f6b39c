/*
 * Holds one pointer for the whole program, borrowed and not deleted here; while it is null the
 * queries answer empty or false.
 */
#include "JxProfileStartupSwitches.h"
#include "CJxStartupSwitches.h"

namespace {
const CJxStartupSwitches* g_switches = nullptr;
} // namespace

void JxSetStartupSwitches(const CJxStartupSwitches* s) { g_switches = s; }

const CJxStartupSwitches* JxGetStartupSwitches() { return g_switches; }

CJxString JxStartupProfileSwitch()
{
  return g_switches ? g_switches->GetProfile() : CJxString();
}

bool JxStartupHidden()
{
  return g_switches && g_switches->IsHidden();
}
