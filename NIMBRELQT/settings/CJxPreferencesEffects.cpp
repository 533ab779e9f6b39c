#include "CJxPreferencesEffects.h"
#include <algorithm>

namespace {
CJxPreferencesEffects* g_effects = nullptr;
} // namespace

CJxPreferencesEffects::~CJxPreferencesEffects()
{
  if (g_effects == this)
    g_effects = nullptr;
}

void CJxPreferencesEffects::Register(CJxPreferencesEffects* effects) { g_effects = effects; }
CJxPreferencesEffects* CJxPreferencesEffects::Get() { return g_effects; }

void CJxPreferencesEffects::RefreshToolbars()
{
  if (g_effects)
    g_effects->DoRefreshToolbars();
}

void CJxPreferencesEffects::RefreshCommandWindow()
{
  if (g_effects)
    g_effects->DoRefreshCommandWindow();
}

void CJxPreferencesEffects::ShowScrollBars(bool show)
{
  if (g_effects)
    g_effects->DoShowScrollBars(show);
}

void CJxPreferencesEffects::ShowLayoutTabs(bool show)
{
  if (g_effects)
    g_effects->DoShowLayoutTabs(show);
}

int CJxPreferencesEffects::BoundedOutputLines(int lines) { return std::clamp(lines, 25, 4096); }

// The open drawings keep their output text within the same bounds as a
// drawing made afterwards.
void CJxPreferencesEffects::LimitOutputLines(int lines)
{
  if (g_effects)
    g_effects->DoLimitOutputLines(BoundedOutputLines(lines));
}
