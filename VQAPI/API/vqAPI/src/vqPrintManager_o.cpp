/*
 * Collects print settings and sends the active document's current layout to a plotter with them.
 * Most properties live in m_pSettings, a plot settings object outside any drawing; scale to fit,
 * orientation, inverse and the within-window flag are members of the manager and take effect in
 * PrintOut. The printer is kept twice, as a name in the settings and as the current configuration
 * of the shared plot configuration manager. PrintOut copies the layout's settings, lays the
 * manager's values over the copy, works out the rotation and plots, so the layout itself is not
 * changed. Methods answer 1 for success and 0 for failure.
 */
#include "vqPrintManager_o.h"
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include "vqUtility.h"
#include <CJxCommandPlotBase.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxExport.h>
#include <CJxPlPlotConfig.h>
#include <CJxPreferences.h>
#include <CJxPreferencesOutput.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>
#include <NimbrelAssert.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayout.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdError.h>
#include <algorithm>

namespace {

// Plot rotations looked up by RotationFor. The first four entries are for paper no longer than it
// is wide, the last four for longer paper; in each half the second pair is for orientation 1.
// Within a pair the second entry is for inverse printing and differs from the first by 2, a half
// turn.
const int kInitialRotation[8] = {0, 2, 1, 3, 1, 3, 0, 2};

OdString od(QString const& s) { return vqUtility::ConvertQStringToOdString(s); }
QString qt(OdString const& s) { return vqUtility::ConvertOdStringToQString(s); }

} // namespace

// Starts from fresh plot settings and then tries to take over the printer the profile names as
// recent. Without a profile, or with an empty name, the constructor ends early and the settings
// keep the printer they were created with.
vqPrintManager_o::vqPrintManager_o(vqObject* parent)
  : m_pSettings(OdDbPlotSettings::createObject())
{
  setVqType(vqPrintManagerType);
  if (parent)
    setVqParent(parent);
  InitRotation();
  // The printer the profile used last.
  CJxSystemServices* hub = GetJxSystemServices();
  // Each link of this chain may be missing, so a null is carried along to the single test of
  // output below.
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CJxPreferencesOutput* output = preferences ? preferences->Output() : nullptr;
  CJxPlPlotConfigManager* manager = GetPlotConfigManager();
  if (!output)
    return;
  // The device list is refreshed before a configuration is looked at or chosen by name.
  manager->refreshList(15);
  const QString name = output->GetRecentPrinterName().toQString();
  if (name.isEmpty())
    return;
  // The shared manager is switched only when it has no current configuration or one for another
  // device.
  if (!manager->currentConfig() || manager->currentConfig()->deviceName() != name)
    manager->setCurrentConfig(name);
  if (OdDbPlotSettingsValidator* v = validator()) {
    // An error from the validator is dropped here so that the constructor still completes.
    try {
      v->setPlotCfgName(m_pSettings.get(), od(name), OdString());
    } catch (const OdError&) {
    }
  }
}

vqPrintManager_o::~vqPrintManager_o() { m_pSettings.release(); }

// Gives null when the system services or the host services are missing. Callers test for that
// before they use the validator.
OdDbPlotSettingsValidator* vqPrintManager_o::validator()
{
  CJxSystemServices* hub = GetJxSystemServices();
  OdDbHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  return host ? host->plotSettingsValidator() : nullptr;
}

// The result may be null when no configuration is current, so callers test it; the configuration
// manager itself is taken to exist.
CJxPlPlotConfig* vqPrintManager_o::currentConfig() const { return GetPlotConfigManager()->currentConfig(); }

void vqPrintManager_o::InitRotation() { std::copy(kInitialRotation, kInitialRotation + 8, m_rotationTable); }

// The three conditions form an index from 0 to 7: tall adds 4, orientation 1 adds 2, inverse adds
// 1. Tall paper with orientation 1 and no inverse gives index 6 and rotation 0; with inverse it
// gives index 7 and rotation 2. An orientation other than 1 counts as the other case.
int vqPrintManager_o::RotationFor(bool tall, int orientation, bool inverse) const
{
  return m_rotationTable[4 * int(tall) + 2 * int(orientation == 1) + int(inverse)];
}

// Two managers count as the same when they have the same parent, whatever their settings hold.
int vqPrintManager_o::IsSame(vqPrintManager* other) { return other && other->getVqParent() == getVqParent(); }

int vqPrintManager_o::get_Printer(QString* name)
{
  CJxPlPlotConfig* config = currentConfig();
  if (!name || !config)
    return 0;
  *name = config->deviceName();
  return 1;
}

int vqPrintManager_o::put_Printer(QString const& name)
{
  if (m_pSettings.isNull())
    return 0;
  CJxPlPlotConfigManager* manager = GetPlotConfigManager();
  // A name no device bears keeps the printer.
  if (!manager->hasDevice(name))
    return 0;
  // The name is set again when either place that holds it, the settings or the shared manager,
  // disagrees. Another user of the shared manager may have switched it while the settings still
  // bear the old name.
  if (qt(m_pSettings->getPlotCfgName()) != name || !manager->currentConfig() ||
      manager->currentConfig()->deviceName() != name) {
    OdDbPlotSettingsValidator* v = validator();
    try {
      if (v)
        v->setPlotCfgName(m_pSettings.get(), od(name), OdString());
    } catch (const OdError&) {
      // Leaving here keeps the shared manager on its former printer, since it is switched after
      // the settings have taken the name.
      return 0;
    }
    manager->setCurrentConfig(name);
  }
  return 1;
}

int vqPrintManager_o::GetPaperSize(double* length, double* width)
{
  if (!length || !width || m_pSettings.isNull())
    return 0;
  *length = *width = 0;
  CJxPlPlotConfig* config = currentConfig();
  if (!config)
    return 0;
  // The media list is refreshed first, so that the bounds are looked up in a current list.
  config->refreshMediaNameList();
  std::pair<double, double> size;
  double margins[4];
  // The pair holds the width first and the length second, the reverse of this method's parameters.
  // The margins are required by the call but not used here.
  config->getMediaBounds(qt(m_pSettings->getCanonicalMediaName()), int(m_pSettings->plotRotation()), size, margins);
  *length = size.second;
  *width = size.first;
  return 1;
}

int vqPrintManager_o::SetClosestValidPaperSize(double length, double width)
{
  OdDbPlotSettingsValidator* v = validator();
  if (m_pSettings.isNull() || !v)
    return 0;
  try {
    // The validator takes the width before the length, so the two arguments change places. The
    // sizes are in millimeters.
    return v->setClosestMediaName(m_pSettings.get(), width, length, OdDbPlotSettings::kMillimeters, false) == eOk;
  } catch (const OdError&) {
    return 0;
  }
}

int vqPrintManager_o::get_ScaleToFit(bool* on)
{
  if (!on)
    return 0;
  *on = m_bScaleToFit;
  return 1;
}

int vqPrintManager_o::put_ScaleToFit(bool on)
{
  // Kept in the manager and not in the settings. PrintOut reads it first, and when it is on it
  // overrides both the standard and the custom scale.
  m_bScaleToFit = on;
  return 1;
}

// The flag properties of the settings: read; write through a setter.
#define VQ_PRINT_FLAG(Getter, Setter, read, write)                                                                   \
  int vqPrintManager_o::Getter(bool* on)                                                                             \
  {                                                                                                                  \
    if (!on || m_pSettings.isNull())                                                                                 \
      return 0;                                                                                                      \
    *on = m_pSettings->read();                                                                                       \
    return 1;                                                                                                        \
  }                                                                                                                  \
  int vqPrintManager_o::Setter(bool on)                                                                              \
  {                                                                                                                  \
    if (m_pSettings.isNull())                                                                                        \
      return 0;                                                                                                      \
    try {                                                                                                            \
      m_pSettings->write(on);                                                                                        \
    } catch (const OdError&) {                                                                                       \
      return 0;                                                                                                      \
    }                                                                                                                \
    return 1;                                                                                                        \
  }

// The first two pairs work on the same lineweight flag, so a change through one is seen through
// the other. The macro's setters write straight to the settings, without the validator, and turn
// an OdError into the answer 0.
VQ_PRINT_FLAG(get_ScaleLineWeight, put_ScaleLineWeight, printLineweights, setPrintLineweights)
VQ_PRINT_FLAG(get_UseAssignedLineWeight, put_UseAssignedLineWeight, printLineweights, setPrintLineweights)
VQ_PRINT_FLAG(get_HideGeometryOnSheet, put_HideGeometryOnSheet, plotHidden, setPlotHidden)
VQ_PRINT_FLAG(get_PrintInBackground, put_PrintInBackground, plotViewportBorders, setPlotViewportBorders)
VQ_PRINT_FLAG(get_PrintSheetLast, put_PrintSheetLast, drawViewportsFirst, setDrawViewportsFirst)
VQ_PRINT_FLAG(get_UseAssignedPrintStyle, put_UseAssignedPrintStyle, plotPlotStyles, setPlotPlotStyles)
#undef VQ_PRINT_FLAG

int vqPrintManager_o::get_UserScale(bool* on)
{
  // The settings store the opposite flag: a user scale is on when the standard scale is off. The
  // setter below negates in the same way.
  if (!on || m_pSettings.isNull())
    return 0;
  *on = !m_pSettings->useStandardScale();
  return 1;
}

int vqPrintManager_o::put_UserScale(bool on)
{
  OdDbPlotSettingsValidator* v = validator();
  if (m_pSettings.isNull() || !v)
    return 0;
  try {
    v->setUseStandardScale(m_pSettings.get(), !on);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqPrintManager_o::get_PrintOnCenter(bool* on)
{
  if (!on || m_pSettings.isNull())
    return 0;
  *on = m_pSettings->plotCentered();
  return 1;
}

int vqPrintManager_o::put_PrintOnCenter(bool on)
{
  OdDbPlotSettingsValidator* v = validator();
  if (m_pSettings.isNull() || !v)
    return 0;
  try {
    // Centering goes through the validator, unlike the flags written by the macro above, so this
    // setter also fails when no validator is at hand.
    v->setPlotCentered(m_pSettings.get(), on);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqPrintManager_o::GetPrintOffset(double* x, double* y)
{
  if (!x || !y || m_pSettings.isNull())
    return 0;
  const OdGePoint2d origin = m_pSettings->getPlotOrigin();
  *x = origin.x;
  *y = origin.y;
  return 1;
}

int vqPrintManager_o::SetPrintOffset(double x, double y)
{
  OdDbPlotSettingsValidator* v = validator();
  if (m_pSettings.isNull() || !v)
    return 0;
  try {
    return v->setPlotOrigin(m_pSettings.get(), x, y) == eOk;
  } catch (const OdError&) {
    return 0;
  }
}

int vqPrintManager_o::GetPrintMargins(double* top, double* bottom, double* left, double* right)
{
  if (!top || !bottom || !left || !right || m_pSettings.isNull())
    return 0;
  *top = *bottom = *left = *right = 0;
  CJxPlPlotConfig* config = currentConfig();
  if (!config)
    return 0;
  std::pair<double, double> size;
  double m[4];
  // The margins arrive in the order left, bottom, right, top, which differs from the order of the
  // parameters.
  config->getMediaBounds(qt(m_pSettings->getCanonicalMediaName()), int(m_pSettings->plotRotation()), size, m);
  *left = m[0];
  *bottom = m[1];
  *right = m[2];
  *top = m[3];
  return 1;
}

int vqPrintManager_o::SetPrintMargins(double top, double bottom, double left, double right)
{
  // NaN is refused with the negative values.
  if (!(top >= 0) || !(bottom >= 0) || !(left >= 0) || !(right >= 0) || m_pSettings.isNull())
    return 0;
  CJxPlPlotConfig* config = currentConfig();
  if (!config)
    return 0;
  const QString media = qt(m_pSettings->getCanonicalMediaName());
  std::pair<double, double> size;
  double m[4];
  // The current bounds are needed for the check below, so a paper the configuration cannot measure
  // is refused.
  if (!config->getMediaBounds(media, int(m_pSettings->plotRotation()), size, m))
    return 0;
  // Some printable area must remain in both directions. On paper 210 wide, a left margin of 100
  // and a right margin of 110 are refused, because 210 is not below 210; 100 and 109 pass.
  if (!(top + bottom < size.second) || !(left + right < size.first))
    return 0;
  // The order here is left, bottom, right, top, as getMediaBounds gives it, and not that of the
  // parameters.
  config->setMediaMargins(media, left, bottom, right, top);
  // The settings hold the paper's margins as well.
  try {
    m_pSettings->setPlotPaperMargins(left, bottom, right, top);
  } catch (const OdError&) {
  }
  return 1;
}

int vqPrintManager_o::get_StyleTable(QString* name)
{
  // With plot styles switched off the name comes back empty, even if the settings still hold a
  // style sheet.
  if (!name || m_pSettings.isNull())
    return 0;
  *name = m_pSettings->plotPlotStyles() ? qt(m_pSettings->getCurrentStyleSheet()) : QString();
  return 1;
}

// The manager's settings belong to no drawing, so the validator would
// refuse every name: the name is checked against the drawing the print
// takes (the active document's) and kept; false when it is refused.
int vqPrintManager_o::put_StyleTable(QString const& name)
{
  if (m_pSettings.isNull())
    return 0;
  // The active document is reached through the parent, so the manager must have been created with
  // a vqApplication_o as parent; otherwise the answer is 0.
  vqApplication_o* application = dynamic_cast<vqApplication_o*>(getVqParent());
  vqDocument* active = nullptr;
  if (!application || !application->GetActiveDocument(&active))
    return 0;
  vqDocument_o* document = dynamic_cast<vqDocument_o*>(active);
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  try {
    // The check comes before the write, so a refused name leaves the former style sheet in place.
    if (OdDbPlotSettingsValidator::checkStyleSheetName(db, od(name)) != eOk)
      return 0;
    m_pSettings->setCurrentStyleSheet(od(name));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqPrintManager_o::get_ViewDisplayStyle(vqViewDisplayStyle_e* style)
{
  if (!style || m_pSettings.isNull())
    return 0;
  *style = vqViewDisplayStyle_e(0);
  // The API numbers the styles in another order than the settings do: a stored 1 reads as 3, 2 as
  // 1 and 3 as 2. The table in put_ViewDisplayStyle is the inverse, and the two must be changed
  // together.
  switch (m_pSettings->shadePlot()) {
  case 0: *style = vqViewDisplayStyle_e(0); return 1;
  case 1: *style = vqViewDisplayStyle_e(3); return 1;
  case 2: *style = vqViewDisplayStyle_e(1); return 1;
  case 3: *style = vqViewDisplayStyle_e(2); return 1;
  default: return 0;
  }
}

int vqPrintManager_o::put_ViewDisplayStyle(vqViewDisplayStyle_e style)
{
  // Indexed by the API's style: 1 is stored as 2, 2 as 3 and 3 as 1, which get_ViewDisplayStyle
  // turns back. The range test below guards the index.
  static const OdInt16 mode[4] = {0, 2, 3, 1};
  if (m_pSettings.isNull() || int(style) < 0 || int(style) > 3)
    return 0;
  try {
    m_pSettings->setShadePlot(mode[int(style)]);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqPrintManager_o::get_Quality(long* quality)
{
  if (!quality || m_pSettings.isNull())
    return 0;
  // Level 5 means a custom resolution, so the DPI is answered in its place. Levels 0 to 4 are
  // answered as they are, which keeps the two kinds apart in one number, as put_Quality writes
  // them.
  const OdInt16 level = m_pSettings->shadePlotResLevel();
  *quality = level == 5 ? long(m_pSettings->shadePlotCustomDPI()) : long(level);
  return 1;
}

int vqPrintManager_o::put_Quality(long quality)
{
  if (quality < 0 || m_pSettings.isNull())
    return 0;
  try {
    // Values 0 to 4 are levels and larger ones are a DPI. A value from 5 to 99 is stored as 300,
    // so 50 reads back as 300; 600 stays 600 and 40000 becomes 32767.
    if (quality <= 4) {
      m_pSettings->setShadePlotResLevel(OdInt16(quality));
    } else {
      m_pSettings->setShadePlotResLevel(5);
      // A value of 16 bits: larger ones are kept at the largest.
      m_pSettings->setShadePlotCustomDPI(quality < 100 ? OdInt16(300) : OdInt16(std::min(quality, 32767L)));
    }
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqPrintManager_o::get_Orientation(vqPrintOrientation_e* orientation)
{
  if (!orientation)
    return 0;
  *orientation = vqPrintOrientation_e(m_nOrientation);
  return 1;
}

int vqPrintManager_o::put_Orientation(vqPrintOrientation_e orientation)
{
  // The value is kept unchecked. RotationFor later asks just whether it is 1, and the settings'
  // own rotation is not touched until PrintOut prepares its copy.
  m_nOrientation = int(orientation);
  return 1;
}

int vqPrintManager_o::get_PrintInverse(bool* on)
{
  if (!on)
    return 0;
  *on = m_bPrintInverse;
  return 1;
}

int vqPrintManager_o::put_PrintInverse(bool on)
{
  // Takes effect in PrintOut, where it moves the rotation by a half turn through RotationFor.
  m_bPrintInverse = on;
  return 1;
}

int vqPrintManager_o::AvailablePaperSizes(QList<QString*>* names)
{
  CJxPlPlotConfig* config = currentConfig();
  if (!names || !validator() || !config)
    return 0;
  // The strings already in the list are deleted, so they must be heap objects the list owns. The
  // new ones are allocated here and belong to the caller afterwards.
  qDeleteAll(*names);
  names->clear();
  config->refreshMediaNameList();
  std::vector<QString> media;
  config->getCanonicalMediaNameList(media);
  for (QString const& name : media)
    names->append(new QString(name));
  return 1;
}

int vqPrintManager_o::AvailablePaperSizesInLocale(QList<QString*>* names)
{
  CJxPlPlotConfig* config = currentConfig();
  if (!names || !config)
    return 0;
  std::vector<QString> media;
  config->getCanonicalMediaNameList(media);
  // The same canonical names as AvailablePaperSizes, appended to what the
  // caller's list holds; PaperSizeInLocale gives the locale name of each.
  for (QString const& name : media)
    names->append(new QString(name));
  return 1;
}

int vqPrintManager_o::PaperSizeInLocale(QString const& paperSize, QString* name)
{
  CJxPlPlotConfig* config = currentConfig();
  if (!name || !config)
    return 0;
  *name = config->getLocaleMediaName(paperSize);
  return 1;
}

int vqPrintManager_o::get_PaperSize(QString* name)
{
  if (!name || m_pSettings.isNull())
    return 0;
  *name = qt(m_pSettings->getCanonicalMediaName());
  return 1;
}

int vqPrintManager_o::put_PaperSize(QString const& name)
{
  OdDbPlotSettingsValidator* v = validator();
  if (m_pSettings.isNull() || !v)
    return 0;
  try {
    v->setCanonicalMediaName(m_pSettings.get(), od(name));
  } catch (const OdError&) {
    return 0;
  }
  // The validator's answer is not used; success is judged by reading the name back, so a paper it
  // did not accept gives 0.
  return qt(m_pSettings->getCanonicalMediaName()) == name;
}

// The settings keep the custom scale as the drawing files do: paper units
// over drawing units.
int vqPrintManager_o::GetUserScaleValue(double* paperUnits, double* drawingUnits)
{
  if (!paperUnits || !drawingUnits || m_pSettings.isNull())
    return 0;
  *paperUnits = *drawingUnits = 0;
  m_pSettings->getCustomPrintScale(*paperUnits, *drawingUnits);
  return 1;
}

int vqPrintManager_o::SetUserScaleValue(double paperUnits, double drawingUnits)
{
  OdDbPlotSettingsValidator* v = validator();
  if (m_pSettings.isNull() || !v)
    return 0;
  // A scale the settings refuse (not above zero, not finite) answers 0 and
  // leaves the settings as they were, the standard-scale switch included.
  const bool wasStandard = m_pSettings->useStandardScale();
  try {
    // The standard scale is switched off before the custom scale is set, and put back if the scale
    // is refused.
    v->setUseStandardScale(m_pSettings.get(), false);
    if (v->setCustomPrintScale(m_pSettings.get(), paperUnits, drawingUnits) != eOk) {
      v->setUseStandardScale(m_pSettings.get(), wasStandard);
      return 0;
    }
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqPrintManager_o::GetStandardScale(vqStandardPrintScale_e* type, double* value)
{
  if (!type || !value || m_pSettings.isNull())
    return 0;
  *type = vqStandardPrintScale_e(16);
  *value = 0;
  *type = vqStandardPrintScale_e(m_pSettings->stdScaleType());
  *value = m_pSettings->getStdScale();
  return 1;
}

int vqPrintManager_o::SetStandardScale(vqStandardPrintScale_e type)
{
  OdDbPlotSettingsValidator* v = validator();
  if (m_pSettings.isNull() || !v)
    return 0;
  // A type no standard scale has answers 0 and leaves the settings as they
  // were, the standard-scale switch included.
  const bool wasStandard = m_pSettings->useStandardScale();
  try {
    v->setUseStandardScale(m_pSettings.get(), true);
    // The switch is turned on before the type is set, so a refused type has to restore it to its
    // former state.
    if (v->setStdScaleType(m_pSettings.get(), int(type)) != eOk) {
      v->setUseStandardScale(m_pSettings.get(), wasStandard);
      return 0;
    }
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqPrintManager_o::GetPrintRange(vqPrintRange_e* range, QString* viewName, bool* withinWindow, double* xmin,
                                    double* ymin, double* xmax, double* ymax)
{
  if (!range || !viewName || !withinWindow || !xmin || !ymin || !xmax || !ymax || m_pSettings.isNull() ||
      !validator())
    return 0;
  // Limits and layout both read as 2, since they are one choice for the caller. SetPrintRange
  // picks between them again by the model type of the settings.
  switch (m_pSettings->plotType()) {
  case OdDbPlotSettings::kDisplay: *range = vqPrintRange_e(3); break;
  case OdDbPlotSettings::kExtents: *range = vqPrintRange_e(1); break;
  case OdDbPlotSettings::kLimits:
  case OdDbPlotSettings::kLayout: *range = vqPrintRange_e(2); break;
  case OdDbPlotSettings::kView: *range = vqPrintRange_e(4); break;
  case OdDbPlotSettings::kWindow: *range = vqPrintRange_e(5); break;
  default: NimbrelAssertFuncW(L"0", L"vqPrintManager_o", __LINE__); break;
  }
  *withinWindow = m_bWithinWindow;
  *viewName = qt(m_pSettings->getPlotViewName());
  OdGePoint2d a, b;
  m_pSettings->getPlotWindowArea(a, b);
  *xmin = a.x;
  *ymin = a.y;
  *xmax = b.x;
  *ymax = b.y;
  return 1;
}

int vqPrintManager_o::SetPrintRange(vqPrintRange_e range, QString const& viewName, bool withinWindow, double xmin,
                                    double ymin, double xmax, double ymax)
{
  OdDbPlotSettingsValidator* v = validator();
  if (m_pSettings.isNull() || !v)
    return 0;
  // A window the settings refuse (a number not finite) answers 0 and leaves
  // what is printed as it was.
  const bool wasWithin = m_bWithinWindow;
  // Type, view name and window flag are noted before the first change, because the window area,
  // which may be refused, is set last.
  const OdDbPlotSettings::PlotType wasType = m_pSettings->plotType();
  const OdString wasView = m_pSettings->getPlotViewName();
  m_bWithinWindow = withinWindow;
  try {
    OdDbPlotSettings* s = m_pSettings.get();
    switch (int(range)) {
    case 1: v->setPlotType(s, OdDbPlotSettings::kExtents); break;
    // Range 2 means the limits for model settings and the whole layout for paper settings.
    case 2: v->setPlotType(s, s->modelType() ? OdDbPlotSettings::kLimits : OdDbPlotSettings::kLayout); break;
    case 3: v->setPlotType(s, OdDbPlotSettings::kDisplay); break;
    case 4:
      // The view name is stored for this range alone; with the others viewName is ignored and the
      // former name stays.
      v->setPlotType(s, OdDbPlotSettings::kView);
      v->setPlotViewName(s, od(viewName));
      break;
    case 5: v->setPlotType(s, OdDbPlotSettings::kWindow); break;
    default: NimbrelAssertFuncW(L"0", L"vqPrintManager_o", __LINE__); break;
    }
    // The window is stored for the other ranges too, so a refused coordinate makes the call fail
    // even when, say, the extents are asked for.
    if (v->setPlotWindowArea(s, xmin, ymin, xmax, ymax) != eOk) {
      v->setPlotType(s, wasType);
      v->setPlotViewName(s, wasView);
      m_bWithinWindow = wasWithin;
      return 0;
    }
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqPrintManager_o::GetAvailablePrinters(QList<QString*>* names)
{
  CJxPlPlotConfigManager* manager = GetPlotConfigManager();
  if (!names)
    return 0;
  OdArray<CJxPlPlotConfigInfo> devices;
  manager->getDevices(devices);
  // The refresh is done just when the manager knows no device yet.
  if (devices.empty()) {
    manager->refreshList(15);
    manager->getDevices(devices);
  }
  // Devices of type 0 are listed and others are left out. The names are added behind what the list
  // holds, and the caller owns the new strings.
  for (CJxPlPlotConfigInfo const& device : devices)
    if (device.deviceType() == 0)
      names->append(new QString(device.deviceName()));
  return !names->isEmpty();
}

// Measures the paper as it lies without rotation: the rotation is set to 0, the size is taken in
// millimeters, and the former rotation is put back. Without the reset, length and width could come
// back swapped and UpdateOrientation would choose the wrong half of the table. Both sizes stay 0
// when the settings or the validator are missing.
void vqPrintManager_o::GetOrigPaperSize(double& width, double& length, OdDbPlotSettings* settings,
                                        OdDbObjectId const& layoutId)
{
  width = length = 0;
  OdDbPlotSettingsValidator* v = validator();
  if (!settings || !v)
    return;
  const int rotation = int(settings->plotRotation());
  if (v->setPlotRotation(settings, 0) != eOk)
    NimbrelAssertFuncW(L"iResult == eOk", L"vqPrintManager_o", __LINE__);
  double others[4];
  CJxExportSettings(layoutId, settings, QString(), false)
    .GetPaperSize_mm(width, length, others[0], others[1], others[2], others[3]);
  if (v->setPlotRotation(settings, rotation) != eOk)
    NimbrelAssertFuncW(L"iResult == eOk", L"vqPrintManager_o", __LINE__);
}

// Chooses the rotation from the shape of the unrotated paper and the manager's orientation and
// inverse flag. For paper 210 wide and 297 long, orientation 1 gives rotation 0, and another
// orientation gives 1, a quarter turn.
void vqPrintManager_o::UpdateOrientation(OdDbPlotSettings* settings, OdDbObjectId const& layoutId)
{
  OdDbPlotSettingsValidator* v = validator();
  if (!settings || !v)
    return;
  double width = 0, length = 0;
  GetOrigPaperSize(width, length, settings, layoutId);
  const int rotation = RotationFor(length > width, m_nOrientation, m_bPrintInverse);
  if (v->setPlotRotation(settings, rotation) != eOk)
    NimbrelAssertFuncW(L"iResult == eOk", L"vqPrintManager_o", __LINE__);
}

void vqPrintManager_o::ConvertToView(CJxDocument*, double& xmin, double& ymin, double& xmax, double& ymax)
{
  // The plot lays the drawing out in its plan (world) coordinates, so the
  // window stays in them; only its corners are sorted.
  if (xmin > xmax)
    std::swap(xmin, xmax);
  if (ymin > ymax)
    std::swap(ymin, ymax);
}

// Checks the arguments and hands the plot to the shared plot command, together with the manager's
// within-window flag. Zero copies count as a failure here, so PrintOut deals with that case before
// it calls.
int vqPrintManager_o::DoPlot(vqDocument_o* document, OdDbPlotSettings* settings, OdDbObjectId const& layoutId,
                             QString const& fileName, long copies) const
{
  if (!document || !settings || layoutId.isNull() || copies == 0)
    return CJxCommandPlotBase::kPlotFailed;
  return CJxCommandPlotBase::DoPlot(nullptr, settings, layoutId, CJxString(fileName), int(copies), false, 0, false,
                                    m_bWithinWindow, false, nullptr);
}

// Prepares a private copy of the current layout's settings and plots it. The order matters: the
// printer comes first, then the paper, then the values that depend on them, and the rotation last.
// The shared manager stays on the printer chosen here after the call.
int vqPrintManager_o::PrintOut(long copies, QString const& fileName)
{
  vqApplication_o* application = dynamic_cast<vqApplication_o*>(getVqParent());
  vqDocument* active = nullptr;
  if (!application || !application->GetActiveDocument(&active))
    return 0;
  vqDocument_o* document = dynamic_cast<vqDocument_o*>(active);
  OdDbPlotSettingsValidator* v = validator();
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (!document || !v || !db || m_pSettings.isNull())
    return 0;
  CJxPlPlotConfigManager* manager = GetPlotConfigManager();
  manager->refreshList(15);
  // Declared outside the try block so that the file switch can be undone below after an error as
  // well.
  CJxPlPlotConfig* config = nullptr;
  bool switchedToFile = false;
  int answer = 0;
  try {
    const OdDbObjectId layoutId = db->currentLayoutId();
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
    if (layout.isNull())
      return 0;
    OdDbPlotSettingsPtr p = OdDbPlotSettings::createObject();
    try {
      // The layout supplies a value for whatever the steps below do not set.
      p->copyFrom(layout.get());
    } catch (const OdError&) {
    }
    const OdDbPlotSettings* s = m_pSettings.get();
    OdDbPlotSettings* P = p.get();
    // The validator's answers are not used: the plot takes what P holds.
    v->setPlotCfgName(P, s->getPlotCfgName(), OdString());
    config = manager->setCurrentConfig(qt(s->getPlotCfgName()));
    P->setPlotHidden(s->plotHidden());
    v->setCanonicalMediaName(P, s->getCanonicalMediaName());
    // The paper's margins as the manager's configuration has them.
    {
      double l, b, r, t;
      s->getPlotPaperMargins(l, b, r, t);
      P->setPlotPaperMargins(l, b, r, t);
    }
    P->setPlotViewportBorders(s->plotViewportBorders());
    v->setPlotCentered(P, s->plotCentered());
    P->setDrawViewportsFirst(s->drawViewportsFirst());
    P->setShadePlotResLevel(s->shadePlotResLevel());
    // The custom DPI has a meaning at level 5, where put_Quality stores it, so lower levels leave
    // the copied value alone.
    if (s->shadePlotResLevel() >= 5)
      P->setShadePlotCustomDPI(s->shadePlotCustomDPI());
    // The layout named Model is printed without lineweights, whatever the settings say.
    P->setPrintLineweights(layout->getLayoutName() == OdString(L"Model") ? false : s->printLineweights());
    // Scale to fit wins over the settings' own scale and is expressed as standard scale type 0.
    // After it comes the standard scale, then the custom one.
    if (m_bScaleToFit) {
      v->setUseStandardScale(P, true);
      v->setStdScaleType(P, 0);
    } else if (s->useStandardScale()) {
      v->setUseStandardScale(P, true);
      v->setStdScaleType(P, s->stdScaleType());
    } else {
      double num = 1, den = 1;
      s->getCustomPrintScale(num, den);
      v->setUseStandardScale(P, false);
      v->setCustomPrintScale(P, num, den);
    }
    P->setPlotPlotStyles(s->plotPlotStyles());
    // P belongs to no drawing either: the style sheet is checked against
    // the drawing printed and taken when it fits.
    if (OdDbPlotSettingsValidator::checkStyleSheetName(db, s->getCurrentStyleSheet()) == eOk)
      P->setCurrentStyleSheet(s->getCurrentStyleSheet());
    P->setPlotPlotStyles(s->plotPlotStyles());
    P->setShadePlot(s->shadePlot());
    v->setPlotType(P, int(s->plotType()));
    v->setPlotViewName(P, s->getPlotViewName());
    OdGePoint2d a, b;
    s->getPlotWindowArea(a, b);
    // The corners are sorted in the local copies, so the window the manager's settings hold keeps
    // the order in which it was given. Corners 10,0 and 0,5 become 0,0 and 10,5.
    ConvertToView(document->GetJXDocument(), a.x, a.y, b.x, b.y);
    v->setPlotWindowArea(P, a.x, a.y, b.x, b.y);
    const OdGePoint2d origin = s->getPlotOrigin();
    v->setPlotOrigin(P, origin.x, origin.y);
    // The rotation is derived from the paper that P holds, so this must follow the choice of
    // printer and paper.
    UpdateOrientation(P, layoutId);
    // The layout is let go before the plot starts, since the plot gets the layout's id and the
    // settings in P.
    layout.release();

    // A ".plt" name sends a printer's output to that file, for this print.
    if (fileName.endsWith(QLatin1String(".plt"), Qt::CaseInsensitive) && config && !config->plotToFile()) {
      // The switch is remembered, so that a configuration that already plotted to a file is left
      // that way.
      config->setPlotToFile(true);
      switchedToFile = true;
    }
    // Zero copies prepare the settings without plotting and count as success.
    if (copies == 0)
      answer = 1;
    else
      answer = DoPlot(document, P, layoutId, fileName, copies) == CJxCommandPlotBase::kPlotDone;
  } catch (const OdError&) {
    answer = 0;
  }
  // Reached after a plot, a failure or a caught error, so the shared configuration does not go on
  // plotting to a file.
  if (switchedToFile && config)
    config->setPlotToFile(false);
  return answer;
}
