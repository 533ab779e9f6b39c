#pragma once
// What the viewports of a sheet show of the model: each viewport that is
// on (not the sheet's own) maps the model about its view centre at its own
// scale onto its rectangle of the paper, cut to that rectangle or to the
// outline of its clipping entity. The model's graphics come from a scene
// of model space; the sheet's own graphics (frames, clipping entities) are
// drawn over them by the sheet's scene. What lies on a layer frozen in a
// viewport is left out of that viewport alone.
#include "CJxScene.h"
#include "CJxScenePainter.h"
#include <OdDbObjectId.h>
#include <QPainterPath>
#include <QRgb>
#include <unordered_set>
#include <vector>

class CJxPlotStyleTable;
class OdDbDatabase;
class QPainter;

class CJxSheetViews {
public:
  struct View {
    OdDbStub* viewport = nullptr;
    int number = 0;               // the viewport's number (CVPORT's)
    CJxScene::Box paper;          // the viewport's rectangle on the paper
    double scale = 1;             // paper units a model unit
    double modelX = 0, modelY = 0;  // the model point at the rectangle's centre
    OdDbStub* clipEntity = nullptr; // the entity whose outline cuts the view
    // The model's entities on the layers frozen in the viewport.
    std::unordered_set<OdDbStub*> leftOut;
  };

  // Reads the viewports of the sheet's block, and which entities of the
  // model each of them leaves out.
  void Read(const OdDbObjectId& block);
  const std::vector<View>& Views() const { return m_views; }
  // The sheet's own viewport (number 1), which is the paper itself; null
  // when the block has none.
  OdDbStub* Paper() const { return m_paper; }

  // The map from the model to pixels of a view, given the sheet's.
  static CJxScenePainter::PixelMap ModelMap(const View& view, const CJxScenePainter::PixelMap& sheet);
  // The outline in pixels that cuts the view: the clipping entity's graphics
  // in the sheet's scene, else the rectangle.
  static QPainterPath Outline(const View& view, const CJxScene& sheet, const CJxScenePainter::PixelMap& map);

  // Paints what every view shows of the model into the area of the
  // painter (which it does not fill), with the pens of the plot style
  // table when one is given.
  void Paint(QPainter& painter, const QRect& area, const CJxScene& sheet, const CJxScene& model,
             const CJxScenePainter::PixelMap& map, QRgb background, double dpi, const QRect& window,
             const CJxPlotStyleTable* styles = nullptr, int lineWeights = -1) const;

  // Draws a block onto white paper as the view draws it: for a sheet, the
  // model through each of its viewports, then the sheet's own entities
  // (the viewports' frames only with frames); mapped onto the area of the
  // painter (not filled), with the pens of the plot style table when one
  // is given, and line weights as lineWeights says (see
  // CJxScenePainter::SetLineWeights). For a plot, a preview and a print.
  static void PaintBlock(QPainter& painter, OdDbDatabase* db, const OdDbObjectId& block,
                         const CJxScenePainter::PixelMap& map, const QRect& area, double dpi,
                         const CJxPlotStyleTable* styles = nullptr, bool frames = true, int lineWeights = -1);

private:
  // Fills the views' left-out entities from the model's layers.
  void readFrozen(OdDbDatabase* db, const std::vector<std::vector<OdDbObjectId>>& frozen);

  std::vector<View> m_views;
  OdDbStub* m_paper = nullptr;
};
