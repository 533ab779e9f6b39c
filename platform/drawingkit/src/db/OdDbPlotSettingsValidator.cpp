/*
 * Guards OdDbPlotSettings by checking each value before it is written: a setter that returns
 * eInvalidInput has changed nothing, and null settings are refused throughout. Device and media
 * calls go through one shared media source, which turns a media name into a paper size and
 * margins. When no source is set, names are stored unchecked and the paper data stays as it was.
 * The style sheet check also needs the settings' database, because the drawing's plot style mode
 * decides which file kind fits.
 */
#include "OdDbPlotSettingsValidator.h"
#include "OdDbDatabase.h"
#include <cmath>

OdResult OdDbPlotSettingsValidator::setCurrentStyleSheet(OdDbPlotSettings* pPlotSettings, const OdString& name)
{
  if (!pPlotSettings)
    return eInvalidInput;
  const OdResult checked = checkStyleSheetName(pPlotSettings->database(), name);
  if (checked != eOk)
    return checked;
  pPlotSettings->setCurrentStyleSheet(name);
  return eOk;
}

// An empty name passes and so clears the sheet. Otherwise the name must be a bare file name whose
// ending matches the drawing's mode, compared without regard to case.
OdResult OdDbPlotSettingsValidator::checkStyleSheetName(const OdDbDatabase* pDb, const OdString& name)
{
  if (!pDb)
    return eInvalidInput;
  if (!name.isEmpty()) {
    // The separators rule out paths. The length test comes before right(4) and refuses a bare
    // ending: ".ctb" has 4 characters and fails, "a.ctb" has 5 and goes on.
    if (name.find(L'/') >= 0 || name.find(L'\\') >= 0 || name.getLength() <= 4)
      return eInvalidInput;
    const OdString kind = name.right(4);
    const bool ctb = kind.iCompare(L".ctb") == 0, stb = kind.iCompare(L".stb") == 0;
    // With PSTYLEMODE on, "acad.ctb" passes and "acad.stb" fails; with it off, the reverse.
    if (!(pDb->getPSTYLEMODE() ? ctb : stb))
      return eInvalidInput;
  }
  return eOk;
}

#include "OdDbViewTableRecord.h"
#include <cmath>

OdResult OdDbPlotSettingsValidator2::setPlotViewId(OdDbPlotSettings* pPlotSettings, const OdDbObjectId& viewId)
{
  // The view must live in the same database as the settings, since only its name is kept and a
  // name means nothing in another drawing.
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
  // Writing !(width > 0) instead of width <= 0 also refuses NaN, for which every comparison is
  // false; isfinite then stops infinity.
  if (!pPlotSettings || !(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
    return eInvalidInput;
  pPlotSettings->setPlotPaperSize(width, height);
  return eOk;
}

OdResult OdDbPlotSettingsValidator2::setMargins(OdDbPlotSettings* pPlotSettings, double left, double bottom,
                                                double right, double top)
{
  // Zero is a valid margin, unlike a zero paper size. One bad side refuses all four.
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

namespace {
// Shared by all validators and not owned here: whoever sets it must keep it alive until it is
// replaced or set to null.
const OdDbPlotMediaSource* g_source = nullptr;

bool isFiniteValue(double v) { return std::isfinite(v); }

// Takes the paper's size and margins from the source.
bool applyMedia(OdDbPlotSettings* ps, const OdString& device, const OdString& media)
{
  double w = 0, h = 0, m[4] = {0, 0, 0, 0};
  // The lookup runs before the first write, so a media the source refuses leaves name, size and
  // margins matching each other.
  if (g_source && !g_source->media(device, media, w, h, m))
    return false;
  ps->setCanonicalMediaName(media);
  if (g_source) {
    ps->setPlotPaperSize(w, h);
    ps->setPlotPaperMargins(m[0], m[1], m[2], m[3]);
  }
  return true;
}
} // namespace

void OdDbPlotSettingsValidator::setMediaSource(const OdDbPlotMediaSource* source) { g_source = source; }
const OdDbPlotMediaSource* OdDbPlotSettingsValidator::mediaSource() { return g_source; }

OdResult OdDbPlotSettingsValidator::setPlotCfgName(OdDbPlotSettings* ps, const OdString& device, const OdString& media)
{
  // Without a source, any device name is accepted.
  if (!ps || (g_source && !g_source->hasDevice(device)))
    return eInvalidInput;
  // The media is tried before the device is stored, so a bad pair cannot leave the new device with
  // the old paper. The values read here are dropped; applyMedia asks for them again.
  if (g_source && !media.isEmpty()) {
    double w, h, m[4];
    if (!g_source->media(device, media, w, h, m))
      return eInvalidInput;
  }
  ps->setPlotCfgName(device);
  // With no media given, the current one is kept if the new device knows it, which also refreshes
  // its size and margins. Otherwise the device's default is used. If there is no default either,
  // the old media stays and the call still returns eOk.
  if (!media.isEmpty())
    applyMedia(ps, device, media);
  else if (g_source && !applyMedia(ps, device, ps->getCanonicalMediaName())) {
    const OdString first = g_source->defaultMedia(device);
    if (!first.isEmpty())
      applyMedia(ps, device, first);
  }
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setCanonicalMediaName(OdDbPlotSettings* ps, const OdString& media)
{
  if (!ps || media.isEmpty())
    return eInvalidInput;
  return applyMedia(ps, ps->getPlotCfgName(), media) ? eOk : eInvalidInput;
}

OdResult OdDbPlotSettingsValidator::setClosestMediaName(OdDbPlotSettings* ps, double width, double height, int units,
                                                        bool)
{
  if (!ps || !(width > 0) || !(height > 0) || !isFiniteValue(width) || !isFiniteValue(height) || !g_source)
    return eInvalidInput;
  // The source is asked in millimetres: 8.5 x 11 inches becomes 215.9 x 279.4. Units other than
  // kInches pass through unscaled.
  const double mm = units == OdDbPlotSettings::kInches ? 25.4 : 1.0;
  const OdString media = g_source->closestMedia(ps->getPlotCfgName(), width * mm, height * mm);
  if (media.isEmpty())
    return eInvalidInput;
  return applyMedia(ps, ps->getPlotCfgName(), media) ? eOk : eInvalidInput;
}

OdResult OdDbPlotSettingsValidator::setPlotOrigin(OdDbPlotSettings* ps, double x, double y)
{
  if (!ps || !isFiniteValue(x) || !isFiniteValue(y))
    return eInvalidInput;
  ps->setPlotOrigin(OdGePoint2d(x, y));
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotRotation(OdDbPlotSettings* ps, int rotation)
{
  // The range is checked on the plain int, before the cast could produce a value outside the enum.
  if (!ps || rotation < 0 || rotation > 3)
    return eInvalidInput;
  ps->setPlotRotation(OdDbPlotSettings::PlotRotation(rotation));
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotCentered(OdDbPlotSettings* ps, bool centered)
{
  if (!ps)
    return eInvalidInput;
  ps->setPlotCentered(centered);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotType(OdDbPlotSettings* ps, int type)
{
  if (!ps || type < 0 || type > 5)
    return eInvalidInput;
  ps->setPlotType(OdDbPlotSettings::PlotType(type));
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotWindowArea(OdDbPlotSettings* ps, double xmin, double ymin, double xmax,
                                                      double ymax)
{
  if (!ps || !isFiniteValue(xmin) || !isFiniteValue(ymin) || !isFiniteValue(xmax) || !isFiniteValue(ymax))
    return eInvalidInput;
  ps->setPlotWindowArea(OdGePoint2d(xmin, ymin), OdGePoint2d(xmax, ymax));
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotViewName(OdDbPlotSettings* ps, const OdString& viewName)
{
  if (!ps)
    return eInvalidInput;
  ps->setPlotViewName(viewName);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setUseStandardScale(OdDbPlotSettings* ps, bool useStandard)
{
  if (!ps)
    return eInvalidInput;
  ps->setUseStandardScale(useStandard);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setCustomPrintScale(OdDbPlotSettings* ps, double numerator, double denominator)
{
  if (!ps || !(numerator > 0) || !(denominator > 0) || !isFiniteValue(numerator) || !isFiniteValue(denominator))
    return eInvalidInput;
  ps->setCustomPrintScale(numerator, denominator);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setStdScaleType(OdDbPlotSettings* ps, int type)
{
  if (!ps || type < 0 || type > 32)
    return eInvalidInput;
  ps->setStdScaleType(OdInt16(type));
  // Type 0 has its number stored but leaves the scale value alone; types 1 to 32 also set the
  // matching scale factor, so the two stay in step.
  if (type != 0)
    ps->setStdScale(OdDbPlotSettings::standardScaleValue(type));
  return eOk;
}
