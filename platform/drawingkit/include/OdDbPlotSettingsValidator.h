#pragma once
// Checks and applies changes of plot settings that depend on the drawing:
// the current style sheet of a layout or page setup. The kit keeps no
// plot-style tables of its own, so a style sheet is checked by its name:
// a bare file name (no folder) whose kind suits the drawing, a colour
// table (".ctb") where the drawing's plot styles depend on colour
// (PSTYLEMODE 1), a named table (".stb") where they are named.
#include "OdDbPlotSettings.h"

class ODKIT_API OdDbPlotSettingsValidator {
public:
  virtual ~OdDbPlotSettingsValidator() = default;
  // Sets the style sheet of the settings (open for write); an empty name
  // clears it. A name of the wrong kind, with a folder, or settings in no
  // drawing answer eInvalidInput and change nothing.
  virtual OdResult setCurrentStyleSheet(OdDbPlotSettings* pPlotSettings, const OdString& styleSheetName);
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
