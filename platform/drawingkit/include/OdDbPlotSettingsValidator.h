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
