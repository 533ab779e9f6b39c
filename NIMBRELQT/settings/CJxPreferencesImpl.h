#pragma once
// The preferences of a profile: the eighteen option groups, constructed,
// loaded and saved in their fixed order with the profile.
#include "CJxModelSpacePreferencesPlotSettingsImpl.h"
#include "CJxPaperSpacePreferencesPlotSettingsImpl.h"
#include "CJxPreferencesDesignResourcesImpl.h"
#include "CJxPreferencesDimensionPaletteImpl.h"
#include "CJxPreferencesDiscardDuplicatesSettingsImpl.h"
#include "CJxPreferencesDisplayImpl.h"
#include "CJxPreferencesDraftingImpl.h"
#include "CJxPreferencesDwgStandardsImpl.h"
#include "CJxPreferencesEnterpointImpl.h"
#include "CJxPreferencesHatchImpl.h"
#include "CJxPreferencesMatrixToolbarImpl.h"
#include "CJxPreferencesOpenSaveImpl.h"
#include "CJxPreferencesOutputImpl.h"
#include "CJxPreferencesPackAndGoImpl.h"
#include "CJxPreferencesSelectionImpl.h"
#include "CJxPreferencesSystemImpl.h"
#include "CJxPreferencesTabletImpl.h"
#include "CJxPreferencesUserImpl.h"
#include <CJxPreferences.h>

class CJxSettingsImpl;

class CJxPreferencesImpl : public CJxPreferences {
public:
  CJxPreferencesImpl();
  ~CJxPreferencesImpl() override;

  CJxPreferencesImpl(const CJxPreferencesImpl&) = delete;
  CJxPreferencesImpl& operator=(const CJxPreferencesImpl&) = delete;

  CJxPreferencesDisplayImpl* Display() override { return &m_display; }
  CJxPreferencesDraftingImpl* Drafting() override { return &m_drafting; }
  CJxPreferencesDimensionPaletteImpl* DimensionPalette() override { return &m_dimensionPalette; }
  CJxPreferencesOpenSaveImpl* OpenSave() override { return &m_openSave; }
  CJxPreferencesOutputImpl* Output() override { return &m_output; }
  // The model-space group while the active drawing's current layout is the
  // model layout, else the one group that all paper layouts share; the
  // model-space group when no drawing is open.
  CJxPreferencesPlotSettings* PlotSettings() override;
  CJxPreferencesSelectionImpl* Selection() override { return &m_selection; }
  CJxPreferencesSystemImpl* System() override { return &m_system; }
  CJxPreferencesUserImpl* User() override { return &m_user; }
  CJxPreferencesEnterpointImpl* Enterpoint() override { return &m_enterpoint; }
  CJxPreferencesMatrixToolbarImpl* MatrixToolbar() override { return &m_matrixToolbar; }
  CJxPreferencesHatchImpl* Hatch() override { return &m_hatch; }
  CJxPreferencesPackAndGoImpl* PackAndGo() override { return &m_packAndGo; }
  CJxPreferencesDwgStandardsImpl* StandardCompliantDwg() override { return &m_dwgStandards; }
  CJxPreferencesDesignResourcesImpl* DesignResources() override { return &m_designResources; }
  CJxPreferencesTabletImpl* Tablet() override { return &m_tablet; }
  CJxPreferencesDiscardDuplicatesSettingsImpl* DiscardDuplicatesSettings() override { return &m_discardDuplicates; }

  CJxModelSpacePreferencesPlotSettingsImpl* ModelSpacePlotSettings() { return &m_modelPlotSettings; }
  CJxPaperSpacePreferencesPlotSettingsImpl* PaperSpacePlotSettings() { return &m_paperPlotSettings; }

  void Load(CJxSettingsImpl* settings);
  void Save(CJxSettingsImpl* settings);
  // Applied when another profile becomes current: only the display group
  // acts on anything.
  void Apply();

private:
  // Calls the visitor for every group in the fixed order.
  template <class V> void ForEachGroup(V&& visit);

  CJxPreferencesDisplayImpl m_display;
  CJxPreferencesDraftingImpl m_drafting;
  CJxPreferencesOpenSaveImpl m_openSave;
  CJxPreferencesOutputImpl m_output;
  CJxModelSpacePreferencesPlotSettingsImpl m_modelPlotSettings;
  CJxPaperSpacePreferencesPlotSettingsImpl m_paperPlotSettings;
  CJxPreferencesSelectionImpl m_selection;
  CJxPreferencesSystemImpl m_system;
  CJxPreferencesUserImpl m_user;
  CJxPreferencesEnterpointImpl m_enterpoint;
  CJxPreferencesMatrixToolbarImpl m_matrixToolbar;
  CJxPreferencesHatchImpl m_hatch;
  CJxPreferencesPackAndGoImpl m_packAndGo;
  CJxPreferencesTabletImpl m_tablet;
  CJxPreferencesDimensionPaletteImpl m_dimensionPalette;
  CJxPreferencesDwgStandardsImpl m_dwgStandards;
  CJxPreferencesDesignResourcesImpl m_designResources;
  CJxPreferencesDiscardDuplicatesSettingsImpl m_discardDuplicates;
};
