/*
 * Leads from a profile to its single options: CJxProfile::GetPreferences answers this interface,
 * an accessor answers a group, and the group's own getters and setters do the reading and writing.
 * No option is stored here, since the accessors are pure virtual and the implementing class
 * supplies the groups. The group headers are included in full so that a chained call such as
 * preferences->System()->GetMaxArray() compiles without further includes.
 */
#pragma once
// The preferences of a profile: one accessor per option group. The plot
// settings answer the group of the active drawing's current layout kind.
#include <CJxPreferencesDesignResources.h>
#include <CJxPreferencesDimensionPalette.h>
#include <CJxPreferencesDiscardDuplicatesSettings.h>
#include <CJxPreferencesDisplay.h>
#include <CJxPreferencesDrafting.h>
#include <CJxPreferencesDwgStandards.h>
#include <CJxPreferencesEnterpoint.h>
#include <CJxPreferencesHatch.h>
#include <CJxPreferencesMatrixToolbar.h>
#include <CJxPreferencesOpenSave.h>
#include <CJxPreferencesOutput.h>
#include <CJxPreferencesPackAndGo.h>
#include <CJxPreferencesPlotSettings.h>
#include <CJxPreferencesSelection.h>
#include <CJxPreferencesSystem.h>
#include <CJxPreferencesTablet.h>
#include <CJxPreferencesUser.h>

class CJxPreferences {
public:
  virtual ~CJxPreferences() {}
  virtual CJxPreferencesDisplay* Display() = 0;
  virtual CJxPreferencesDrafting* Drafting() = 0;
  virtual CJxPreferencesDimensionPalette* DimensionPalette() = 0;
  virtual CJxPreferencesOpenSave* OpenSave() = 0;
  virtual CJxPreferencesOutput* Output() = 0;
  // The answer depends on the layout that is current at the call, so ask again after a layout
  // switch instead of keeping the pointer.
  virtual CJxPreferencesPlotSettings* PlotSettings() = 0;
  virtual CJxPreferencesSelection* Selection() = 0;
  virtual CJxPreferencesSystem* System() = 0;
  virtual CJxPreferencesUser* User() = 0;
  virtual CJxPreferencesEnterpoint* Enterpoint() = 0;
  virtual CJxPreferencesMatrixToolbar* MatrixToolbar() = 0;
  virtual CJxPreferencesHatch* Hatch() = 0;
  virtual CJxPreferencesPackAndGo* PackAndGo() = 0;
  virtual CJxPreferencesDwgStandards* StandardCompliantDwg() = 0;
  virtual CJxPreferencesDesignResources* DesignResources() = 0;
  virtual CJxPreferencesTablet* Tablet() = 0;
  virtual CJxPreferencesDiscardDuplicatesSettings* DiscardDuplicatesSettings() = 0;
};
