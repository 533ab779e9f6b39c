#pragma once
// Checks and applies changes of plot settings that depend on the drawing:
// the current style sheet of a layout or page setup. The kit keeps no
// plot-style tables of its own, so a style sheet is checked by its name:
// a bare file name (no folder) whose kind suits the drawing, a colour
// table (".ctb") where the drawing's plot styles depend on colour
// (PSTYLEMODE 1), a named table (".stb") where they are named.
#include "OdDbPlotSettings.h"

// The plot devices and their media, as the host's plot library knows them:
// the validator asks it whether a device or paper exists. Sizes and
// margins are millimetres of the paper unrotated.
class ODKIT_API OdDbPlotMediaSource {
public:
  virtual ~OdDbPlotMediaSource() = default;
  virtual bool hasDevice(const OdString& device) const = 0;
  // The paper's size and printable margins (left, bottom, right, top);
  // false when the device has no paper of that canonical name.
  virtual bool media(const OdString& device, const OdString& canonical, double& width, double& height,
                     double margins[4]) const = 0;
  // The paper a device starts with; empty when it has none.
  virtual OdString defaultMedia(const OdString& device) const = 0;
  // The device's paper nearest to the size (either way round); empty when
  // it has none.
  virtual OdString closestMedia(const OdString& device, double width, double height) const = 0;
};

class ODKIT_API OdDbPlotSettingsValidator {
public:
  virtual ~OdDbPlotSettingsValidator() = default;
  // The devices checked against from now on (not owned; null: none, and
  // every device and paper name is taken as it is given).
  static void setMediaSource(const OdDbPlotMediaSource* source);
  static const OdDbPlotMediaSource* mediaSource();

  // The device, and the paper when one is named; a device no source knows
  // answers eInvalidInput and changes nothing. Without a paper name the
  // settings keep theirs when the device has it, else take the device's
  // first.
  virtual OdResult setPlotCfgName(OdDbPlotSettings* pPlotSettings, const OdString& deviceName,
                                  const OdString& mediaName = OdString());
  // The paper, with its size and margins, when the device has it.
  virtual OdResult setCanonicalMediaName(OdDbPlotSettings* pPlotSettings, const OdString& mediaName);
  // The device's paper nearest to the size in the units (1 millimetres,
  // 0 inches); eInvalidInput when none is near (within 5 percent).
  virtual OdResult setClosestMediaName(OdDbPlotSettings* pPlotSettings, double paperWidth, double paperHeight,
                                       int units, bool matchPrintableArea);
  virtual OdResult setPlotOrigin(OdDbPlotSettings* pPlotSettings, double x, double y);
  // 0 to 3 for 0, 90, 180 and 270 degrees.
  virtual OdResult setPlotRotation(OdDbPlotSettings* pPlotSettings, int rotation);
  virtual OdResult setPlotCentered(OdDbPlotSettings* pPlotSettings, bool centered);
  // 0 display, 1 extents, 2 limits, 3 view, 4 window, 5 layout.
  virtual OdResult setPlotType(OdDbPlotSettings* pPlotSettings, int type);
  virtual OdResult setPlotWindowArea(OdDbPlotSettings* pPlotSettings, double xmin, double ymin, double xmax,
                                     double ymax);
  virtual OdResult setPlotViewName(OdDbPlotSettings* pPlotSettings, const OdString& viewName);
  virtual OdResult setUseStandardScale(OdDbPlotSettings* pPlotSettings, bool useStandard);
  // Paper units per drawing units, both above 0.
  virtual OdResult setCustomPrintScale(OdDbPlotSettings* pPlotSettings, double numerator, double denominator);
  // A standard scale type (0 to 32) with its value.
  virtual OdResult setStdScaleType(OdDbPlotSettings* pPlotSettings, int type);
  // Sets the style sheet of the settings (open for write); an empty name
  // clears it. A name of the wrong kind, with a folder, or settings in no
  // drawing answer eInvalidInput and change nothing.
  virtual OdResult setCurrentStyleSheet(OdDbPlotSettings* pPlotSettings, const OdString& styleSheetName);
  // The check of setCurrentStyleSheet against a drawing's plot style mode
  // (".ctb" for colour-dependent styles, ".stb" for named ones), for
  // settings kept outside the drawing they print: eOk or eInvalidInput
  // (also for no drawing).
  static OdResult checkStyleSheetName(const OdDbDatabase* pDb, const OdString& styleSheetName);
};

// The kit's extended validator: the settings a host changes by name, each
// checked before it is stored; eInvalidInput leaves the settings as they
// were.
class ODKIT_API OdDbPlotSettingsValidator2 : public OdDbPlotSettingsValidator {
public:
  // The view plotted, named by a record of the drawing's view table.
  virtual OdResult setPlotViewId(OdDbPlotSettings* pPlotSettings, const OdDbObjectId& viewId);
  // The paper, width and height above 0, in the settings' paper units.
  virtual OdResult setPlotPaperSize(OdDbPlotSettings* pPlotSettings, double width, double height);
  // The margins, none negative.
  virtual OdResult setMargins(OdDbPlotSettings* pPlotSettings, double left, double bottom, double right, double top);
  // The style sheet, as setCurrentStyleSheet checks it.
  virtual OdResult setStyleSheet(OdDbPlotSettings* pPlotSettings, const OdString& styleSheetName);
};
