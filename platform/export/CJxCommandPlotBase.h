#pragma once
// Plotting a layout with a set of plot settings: the device the settings
// name (their configuration name) gets the layout drawn by the render
// library's painter on the settings' paper, inside its printable margins,
// turned by the plot rotation, at the settings' scale (or fitted), of the
// settings' plot area: display (the active view), extents, limits, a named
// view, a window or the layout's paper.
//
// The file devices "PDF" and "SVG" write the named file; a printer prints
// the copies, or, while its configuration's plot-to-file switch is on,
// writes PDF into the named file. A file is written to a temporary file
// beside it and renamed over the target, and only over a regular file (or
// none): a missing folder, a target that is a folder, a link or a special
// file, or one that cannot be written fails.
#include <CJxString.h>
#include <OdDbObjectId.h>
#include <QString>

class CJxCommandContext;
class CJxPlotStyleTable;
class OdDbDatabase;
class OdDbPlotSettings;
class QPainter;
class QRectF;

class CJxCommandPlotBase {
public:
  // The host's result codes: done, and failed.
  enum { kPlotDone = 5000, kPlotFailed = -5001 };

  // Plots the layout: kPlotDone when the device got the plot, kPlotFailed
  // when nothing was plotted (no settings, layout or device, no copies, a
  // file device without a file name, a file that cannot be written, a
  // printer that refuses). The context, the flags, the number and the
  // result pointer are the framework's and are not used here; withinWindow
  // is kept for the caller's window choice, which the settings already
  // hold.
  static int DoPlot(CJxCommandContext* context, const OdDbPlotSettings* settings, OdDbObjectId layoutId,
                    const CJxString& fileName, int copies, bool, unsigned long long, bool, bool withinWindow, bool,
                    int* result);

  // Draws the layout as the plot does onto a painter whose page is
  // pageRect (device units), pixelsPerMm of them a millimetre of paper.
  // The pens are the settings' plot style table's when they plot with
  // one. False when the layout cannot be opened or the table read.
  static bool PaintPlot(const OdDbPlotSettings* settings, const OdDbObjectId& layoutId, QPainter& painter,
                        const QRectF& pageRect, double pixelsPerMm);
  // Reads the plot style table the settings plot with into styles (used
  // true), found by the host of the drawing plotted (the settings may
  // belong to none); true with used false when they plot without one.
  // False with the reason in error when the table is missing or cannot be
  // read.
  static bool ReadPlotStyles(const OdDbPlotSettings* settings, OdDbDatabase* db, CJxPlotStyleTable& styles,
                             bool& used, QString* error);
};
