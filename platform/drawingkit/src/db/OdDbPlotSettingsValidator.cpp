#include "OdDbPlotSettingsValidator.h"
#include "OdDbDatabase.h"

OdResult OdDbPlotSettingsValidator::setCurrentStyleSheet(OdDbPlotSettings* pPlotSettings, const OdString& name)
{
  if (!pPlotSettings)
    return eInvalidInput;
  OdDbDatabase* pDb = pPlotSettings->database();
  if (!pDb)
    return eInvalidInput;
  if (!name.isEmpty()) {
    if (name.find(L'/') >= 0 || name.find(L'\\') >= 0 || name.getLength() <= 4)
      return eInvalidInput;
    const OdString kind = name.right(4);
    if (kind.iCompare(pDb->getPSTYLEMODE() ? L".ctb" : L".stb") != 0)
      return eInvalidInput;
  }
  pPlotSettings->setCurrentStyleSheet(name);
  return eOk;
}
