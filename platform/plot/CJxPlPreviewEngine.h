#pragma once
// The preview of a layout's plot. The engine renders the page the plot of
// the layout with its own plot settings prints, drawn by the plot itself
// (a sheet's model through its viewports, the pens of its plot style
// table), into a picture, and hands itself to the preview dialog the
// application registered.
#include "CJxPreviewDialog.h"
#include <OdDbObjectId.h>
#include <OdGeExtents3d.h>
#include <QImage>

class OdDbDatabase;

// What the engine plots into: the rendered page.
class CJxPlPreviewPlotter {
public:
  // The page, owned by the plotter; null while none was rendered.
  const QImage* image() const { return m_image.isNull() ? nullptr : &m_image; }
  void setImage(const QImage& image) { m_image = image; }

private:
  QImage m_image;
};

class CJxPlPreviewEngine {
public:
  // The dialog Run hands the engine to (not owned); null for none.
  static void SetPreviewDialog(const CJxPreviewDialog* dialog);
  static const CJxPreviewDialog* GetPreviewDialog();

  CJxPlPreviewEngine(OdDbDatabase* database, const OdDbObjectId& layoutId);
  // Renders the page and runs the dialog: its answer (1 plot, 2 do not);
  // 0 when there is no dialog or the layout cannot be opened.
  int Run();
  // The page rendered, at most maxSide pixels along its longer side; false
  // when the layout cannot be opened or the plot cannot draw it (a plot
  // style table that cannot be read).
  bool Render(int maxSide = 1400);
  CJxPlPreviewPlotter* GetPreviewPlotter() { return &m_plotter; }
  bool isPlotAllowed() const { return true; }

  // The paper and its printable area in the layout's drawing units (a
  // sheet's paper origin at the printable area's lower left corner); false
  // when the id names no layout.
  static bool PageOf(OdDbDatabase* database, const OdDbObjectId& layoutId, OdGeExtents3d& paper,
                     OdGeExtents3d& printable);

private:
  OdDbDatabase* m_database;
  OdDbObjectId m_layoutId;
  CJxPlPreviewPlotter m_plotter;
};
