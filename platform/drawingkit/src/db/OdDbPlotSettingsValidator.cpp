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

#include "OdDbViewTableRecord.h"
#include <cmath>

OdResult OdDbPlotSettingsValidator2::setPlotViewId(OdDbPlotSettings* pPlotSettings, const OdDbObjectId& viewId)
{
  if (!pPlotSettings || !pPlotSettings->database() || viewId.isNull() || viewId.database() != pPlotSettings->database())
    return eInvalidInput;
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::cast(viewId.openObject().get());
  if (view.isNull())
    return eInvalidInput;
  pPlotSettings->setPlotViewName(view->getName());
  return eOk;
}

OdResult OdDbPlotSettingsValidator2::setPlotPaperSize(OdDbPlotSettings* pPlotSettings, double width, double height)
{
  if (!pPlotSettings || !(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
    return eInvalidInput;
  pPlotSettings->setPlotPaperSize(width, height);
  return eOk;
}

OdResult OdDbPlotSettingsValidator2::setMargins(OdDbPlotSettings* pPlotSettings, double left, double bottom,
                                                double right, double top)
{
  for (double m : {left, bottom, right, top})
    if (!(m >= 0) || !std::isfinite(m))
      return eInvalidInput;
  if (!pPlotSettings)
    return eInvalidInput;
  pPlotSettings->setPlotPaperMargins(left, bottom, right, top);
  return eOk;
}

OdResult OdDbPlotSettingsValidator2::setStyleSheet(OdDbPlotSettings* pPlotSettings, const OdString& styleSheetName)
{
  return setCurrentStyleSheet(pPlotSettings, styleSheetName);
}
