/*
 * Sets the plot style sheet of a layout and reads or changes the drawing's current plot style,
 * which is held in the system variable CPLOTSTYLE. The functions answer 1 or 0 and keep no state.
 */
#include "vqPrintStyles.h"
#include "vqDocument_o.h"
#include "vqUtility.h"
#include <CJxSystemServices.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayout.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdError.h>
#include <OdResBuf.h>

namespace vqPrintStyles {

int SetStyleSheet(OdDbLayout* layout, QString const& name)
{
  layout->setPlotPlotStyles(true);
  // The name "." stands for no style sheet: plot styles are switched off and no validator is
  // needed.
  if (name == QLatin1String(".")) {
    layout->setPlotPlotStyles(false);
    return 1;
  }
  CJxSystemServices* services = GetJxSystemServices();
  OdDbHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  OdDbPlotSettingsValidator* validator = host ? host->plotSettingsValidator() : nullptr;
  return validator && validator->setCurrentStyleSheet(layout, vqUtility::ConvertQStringToOdString(name)) == eOk;
}

int GetCurrent(CJxDatabase* db, QString* name)
{
  if (!name)
    return 0;
  name->clear();
  if (!db)
    return 0;
  OdResBufPtr value = db->getSysVar(L"CPLOTSTYLE");
  if (!value.isNull())
    *name = vqUtility::ConvertOdStringToQString(value->getString());
  return 1;
}

int SetCurrent(CJxDatabase* db, vqDocument_o* doc, QString const& name, std::function<void()> const& startUndo)
{
  const OdString style = vqUtility::ConvertQStringToOdString(name);
  // A nonzero plot style mode refuses the change, as does a name the document does not have.
  if (!db || db->getPSTYLEMODE() || !doc || !doc->HasPlotStyleName(style, true))
    return 0;
  try {
    // Undo starts after the checks and before the write, so a refused name opens no undo step.
    startUndo();
    OdResBufPtr value = OdResBuf::newRb(5005 /* text */, style);
    db->setSysVar(L"CPLOTSTYLE", value.get());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

} // namespace vqPrintStyles
