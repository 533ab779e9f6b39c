#pragma once
// The paper of a layout's plot settings on its sheet, in the sheet's units.
#include "JxKernelExport.h"
#include <OdArray.h>
#include <OdGePoint3d.h>

class OdDbPlotSettings;

// Fills paper with the four corners of the sheet's paper and printable
// with the four corners of its printable area (the margins left out),
// counter-clockwise from the lower left, the printable area's lower left
// at the origin. The paper is turned as the settings plot it and measured
// in their paper units (inches or millimetres). Both lists are left empty
// without settings, for a paper without size (or with margins that leave
// no printable area) and for settings in pixels, which give no sheet size.
JXKERNEL_API void GetPaperProperties(OdDbPlotSettings* settings, OdArray<OdGePoint3d>& paper,
                                     OdArray<OdGePoint3d>& printable);
