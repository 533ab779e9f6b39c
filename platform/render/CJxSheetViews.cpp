/*
 * Draws the model through the viewports of a sheet, and whole blocks for output. Read turns the
 * block's viewport entities into views and, with readFrozen, notes which model entities each view
 * omits. Paint then takes each view, gets its clip from Outline and its model-to-pixel map from
 * ModelMap, and runs a scene painter over the model inside that clip. PaintBlock does the whole
 * job for one block with scenes of its own: views first, the block's own entities on top. Views
 * hold what Read found, so a changed sheet needs another Read.
 */
#include "CJxSheetViews.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Pixels a flattened arc of an outline may stray from the true one.
const double kChordTolerance = 0.3;

// Appends the points c + a cos t + b sin t from t0 to t1, both ends included. The step comes from
// the gap between a chord and its arc, r (1 - cos(step / 2)), set equal to the tolerance. With r =
// 100 pixels the step is about 0.155 radians, so a full circle takes 41 steps. The longer axis
// stands for r on an ellipse.
void addConic(QPolygonF& outline, const CJxEntityGraphics& g, const CJxGraphicsPrimitive& p,
              const CJxScenePainter::PixelMap& map)
{
  const QPointF c = g.points[p.first], a = g.points[p.first + 1], b = g.points[p.first + 2];
  const double r = std::max(std::hypot(a.x(), a.y()), std::hypot(b.x(), b.y())) * map.scale;
  const double sweep = p.t1 - p.t0;
  int steps = 8;
  if (r > 1) {
    const double step = 2 * std::acos(std::max(-1.0, 1 - kChordTolerance / r));
    steps = int(std::ceil(std::fabs(sweep) / std::max(step, 1e-6)));
  }
  // At least 8 steps keep tiny arcs round, and the upper bound limits the work when zoomed far in.
  steps = std::max(8, std::min(steps, 8192));
  for (int i = 0; i <= steps; ++i) {
    const double t = p.t0 + sweep * i / steps;
    outline << map.Map(c + a * std::cos(t) + b * std::sin(t));
  }
}

} // namespace

void CJxSheetViews::Read(const OdDbObjectId& block)
{
  m_views.clear();
  m_paper = nullptr;
  // Runs parallel to m_views: entry v holds the layers frozen in view v.
  std::vector<std::vector<OdDbObjectId>> frozen;
  try {
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(block.openObject().get());
    if (btr.isNull())
      return;
    for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step()) {
      OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get());
      if (vp.isNull())
        continue;
      // The sheet's own viewport (number 1) is the paper itself.
      if (vp->number() == 1) {
        if (!m_paper)
          m_paper = it->objectId();
        continue;
      }
      if (!vp->isOn() || vp->visibility() == OdDb::kInvisible)
        continue;
      const double w = vp->width(), h = vp->height(), vh = vp->viewHeight();
      // Written as !(x > 0) so that NaN is refused along with zero and negative sizes; the scale h
      // / vh must be finite too.
      if (!(w > 0) || !(h > 0) || !(vh > 0) || !std::isfinite(h / vh))
        continue;
      View view;
      view.viewport = it->objectId();
      view.number = vp->number();
      const OdGePoint3d c = vp->centerPoint();
      view.paper.Add(c.x - w / 2, c.y - h / 2);
      view.paper.Add(c.x + w / 2, c.y + h / 2);
      // A viewport 200 high on the paper that shows 10000 of the model has the scale 0.02.
      view.scale = h / vh;
      const OdGePoint2d centre = vp->viewCenter();
      const OdGePoint3d target = vp->viewTarget();
      // The view centre is counted from the target, so the two together give the model point in
      // the middle of the rectangle.
      view.modelX = target.x + centre.x;
      view.modelY = target.y + centre.y;
      const OdDbObjectId clip = vp->nonRectClipEntityId();
      // With an erased clipping entity the view falls back to its rectangle.
      if (!clip.isNull() && !clip.isErased())
        view.clipEntity = clip;
      m_views.push_back(view);
      frozen.push_back(vp->frozenLayers());
    }
  } catch (const OdError&) {
    // What was read stands.
  }
  // If reading the layers threw after the view was stored, the lists differ in length by one; the
  // view then gets an empty list and leaves nothing out.
  frozen.resize(m_views.size());
  if (!m_views.empty())
    readFrozen(block.database(), frozen);
}

// Turns the lists round, from layers per view to views per layer, so that one walk through model
// space serves all the views. With two views and a layer frozen only in the second, that layer's
// mask is {false, true}.
void CJxSheetViews::readFrozen(OdDbDatabase* db, const std::vector<std::vector<OdDbObjectId>>& frozen)
{
  // Which views freeze each layer, as bits of a mask per layer.
  std::unordered_map<OdDbStub*, std::vector<bool>> freezers;
  for (size_t v = 0; v < frozen.size(); ++v)
    for (const OdDbObjectId& layer : frozen[v]) {
      if (layer.isNull())
        continue;
      std::vector<bool>& mask = freezers[layer];
      // A new mask starts all false; for a layer met before, the size is unchanged and the bits
      // already set stay.
      mask.resize(m_views.size());
      mask[v] = true;
    }
  // With nothing frozen, the walk through the whole model is spared.
  if (freezers.empty() || !db)
    return;
  try {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    if (model.isNull())
      return;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
      if (entity.isNull())
        continue;
      const auto found = freezers.find(entity->layerId());
      if (found == freezers.end())
        continue;
      for (size_t v = 0; v < m_views.size(); ++v)
        if (found->second[v])
          m_views[v].leftOut.insert(it->objectId());
    }
  } catch (const OdError&) {
    // What was read stands.
  }
}

// Folds the two maps into one, so that model points go straight to pixels. With a sheet scale of 4
// and originX of 10, and a view of scale 0.5 centred at paper x 100 on model x 60, the scale is 2
// and originX is 10 + (100 - 30) * 4 = 290. Model x 60 then lands at 290 + 120 = 410, just where
// the sheet puts paper x 100. The sign changes for y because pixels count downwards.
CJxScenePainter::PixelMap CJxSheetViews::ModelMap(const View& view, const CJxScenePainter::PixelMap& sheet)
{
  // paper = centre + (model - modelCentre) scale, then the sheet's map.
  const double cx = (view.paper.minX + view.paper.maxX) / 2, cy = (view.paper.minY + view.paper.maxY) / 2;
  CJxScenePainter::PixelMap m;
  m.scale = sheet.scale * view.scale;
  m.originX = sheet.originX + (cx - view.modelX * view.scale) * sheet.scale;
  m.originY = sheet.originY - (cy - view.modelY * view.scale) * sheet.scale;
  return m;
}

QPainterPath CJxSheetViews::Outline(const View& view, const CJxScene& sheet, const CJxScenePainter::PixelMap& map)
{
  QPainterPath path;
  if (view.clipEntity) {
    if (const CJxEntityGraphics* g = sheet.GraphicsOf(OdDbObjectId(view.clipEntity))) {
      // The pieces in their order, each the way round that goes on from
      // where the one before ended.
      QPolygonF outline, piece;
      for (const CJxGraphicsPrimitive& p : g->primitives) {
        // Stays empty for primitives of other kinds, which add nothing to the outline.
        piece.clear();
        if (p.kind == CJxGraphicsPrimitive::kPolyline || p.kind == CJxGraphicsPrimitive::kPolygon) {
          for (std::uint32_t i = 0; i < p.count; ++i)
            piece << map.Map(g->points[p.first + i]);
        } else if (p.kind == CJxGraphicsPrimitive::kConic) {
          addConic(piece, *g, p, map);
        }
        if (piece.isEmpty())
          continue;
        if (!outline.isEmpty()) {
          const QPointF end = outline.back();
          // If the outline ends at (10, 0) and the next piece runs from (10, 10) to (10, 0), its
          // back is nearer, so it is turned round; joined as it stands, it would make the outline
          // double back.
          if (QLineF(end, piece.back()).length() < QLineF(end, piece.front()).length())
            std::reverse(piece.begin(), piece.end());
        }
        outline << piece;
      }
      // Fewer than three points enclose no area, and clipping to them would hide the view, so the
      // rectangle below is used instead.
      if (outline.size() >= 3) {
        path.addPolygon(outline);
        path.closeSubpath();
        return path;
      }
    }
  }
  path.addRect(map.PixelsOf(view.paper).normalized());
  return path;
}

void CJxSheetViews::Paint(QPainter& painter, const QRect& area, const CJxScene& sheet, const CJxScene& model,
                          const CJxScenePainter::PixelMap& map, QRgb background, double dpi, const QRect& window,
                          const CJxPlotStyleTable* styles, int lineWeights) const
{
  for (const View& view : m_views) {
    const QPainterPath outline = Outline(view, sheet, map);
    // Only a bound for the work: the exact cut is made by the clip path. toAlignedRect rounds
    // outwards, so pixels partly covered at the edge are kept.
    const QRect inside = outline.boundingRect().toAlignedRect().intersected(area).intersected(window);
    if (inside.isEmpty())
      continue;
    // Each view's clip must be undone before the next, or the views would be cut to their common
    // part. Intersecting keeps a clip the caller has set.
    painter.save();
    painter.setClipPath(outline, Qt::IntersectClip);
    CJxScenePainter views(model, ModelMap(view, map), background);
    // The height of the whole viewport, not of the part in sight, so it does not change when the
    // view is partly outside the area.
    views.SetViewHeight(int(std::lround(map.PixelsOf(view.paper).normalized().height())));
    views.SetWindow(window);
    views.SetDotsPerInch(dpi);
    views.SetLeftOut(&view.leftOut);
    views.SetPlotStyles(styles);
    views.SetLineWeights(lineWeights);
    views.Paint(painter, inside);
    painter.restore();
  }
}

void CJxSheetViews::PaintBlock(QPainter& painter, OdDbDatabase* db, const OdDbObjectId& block,
                               const CJxScenePainter::PixelMap& map, const QRect& area, double dpi,
                               const CJxPlotStyleTable* styles, bool frames, int lineWeights)
{
  if (!db || area.isEmpty())
    return;
  const QRgb paper = 0xFFFFFF;
  CJxScene scene(db);
  scene.Build(block);
  if (block != db->getModelSpaceId()) {
    CJxSheetViews views;
    views.Read(block);
    if (!views.Views().empty()) {
      // The model's scene is built once for all the views, and only when the sheet has a view to
      // show.
      CJxScene model(db);
      model.Build(db->getModelSpaceId());
      views.Paint(painter, area, scene, model, map, paper, dpi, area, styles, lineWeights);
    }
  }
  // Handed to the painter below by pointer, so it must live until Paint is done. It stays empty
  // when frames are wanted, and then nothing is left out.
  std::unordered_set<OdDbStub*> unframed;
  if (!frames) {
    try {
      OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(block.openObject().get());
      // A block that is no block table record gives a null iterator, which ends the loop at once.
      for (OdDbObjectIteratorPtr it = btr.isNull() ? OdDbObjectIteratorPtr() : btr->newIterator();
           !it.isNull() && !it->done(); it->step())
        if (!OdDbViewport::cast(it->objectId().openObject().get()).isNull())
          unframed.insert(it->objectId());
    } catch (const OdError&) {
      // The frames read stay out.
    }
  }
  // Painted last, so that the sheet's own entities lie over the model.
  CJxScenePainter own(scene, map, paper);
  own.SetLeftOut(&unframed);
  own.SetViewHeight(area.height());
  own.SetWindow(area);
  own.SetDotsPerInch(dpi);
  own.SetPlotStyles(styles);
  own.SetLineWeights(lineWeights);
  own.Paint(painter, area);
}
