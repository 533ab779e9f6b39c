#include "CJxPreferencesImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <OdDbLayout.h>
#include <OdError.h>

CJxPreferencesImpl::CJxPreferencesImpl() = default;
CJxPreferencesImpl::~CJxPreferencesImpl() = default;

template <class V> void CJxPreferencesImpl::ForEachGroup(V&& visit)
{
  visit(m_display);
  visit(m_drafting);
  visit(m_openSave);
  visit(m_output);
  visit(m_modelPlotSettings);
  visit(m_paperPlotSettings);
  visit(m_selection);
  visit(m_system);
  visit(m_user);
  visit(m_enterpoint);
  visit(m_matrixToolbar);
  visit(m_hatch);
  visit(m_packAndGo);
  visit(m_tablet);
  visit(m_dimensionPalette);
  visit(m_dwgStandards);
  visit(m_designResources);
  visit(m_discardDuplicates);
}

void CJxPreferencesImpl::Load(CJxSettingsImpl* settings)
{
  ForEachGroup([settings](auto& group) { group.Load(settings); });
}

void CJxPreferencesImpl::Save(CJxSettingsImpl* settings)
{
  ForEachGroup([settings](auto& group) { group.Save(settings); });
}

void CJxPreferencesImpl::Apply() { m_display.Apply(); }

CJxPreferencesPlotSettings* CJxPreferencesImpl::PlotSettings()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  if (!database)
    return &m_modelPlotSettings;
  OdDbObjectPtr object = database->currentLayoutId().openObject(OdDb::kForRead, false);
  if (object.isNull())
    return &m_modelPlotSettings;
  OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
  if (layout.isNull())
    throw OdError(eNotThatKindOfClass);
  if (layout->modelType())
    return &m_modelPlotSettings;
  return &m_paperPlotSettings;
}
