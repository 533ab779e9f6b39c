#include "JxProfileStartupSwitches.h"
#include "CJxApplication.h"
#include "CJxStartupSwitches.h"

namespace {
const CJxStartupSwitches* g_switches = nullptr;

const CJxStartupSwitches* switches()
{
  if (CJxApplication* app = GetApp())
    return app->GetStartupSwitches();
  return g_switches;
}
} // namespace

void JxSetStartupSwitches(const CJxStartupSwitches* s) { g_switches = s; }

CJxString JxStartupProfileSwitch()
{
  const CJxStartupSwitches* s = switches();
  return s ? s->GetProfile() : CJxString();
}

bool JxStartupHidden()
{
  const CJxStartupSwitches* s = switches();
  return s && s->IsHidden();
}
