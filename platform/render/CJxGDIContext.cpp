/*
 * Paints entities, singly or from a whole block, onto a painter owned by the caller. Draw works
 * only between a successful BeginDraw and EndDraw, which share one scene and one saved painter
 * state.
 */
#include "CJxGDIContext.h"
#include "CJxScene.h"
#include "CJxScenePainter.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>
#include <QPainter>
#include <cmath>

CJxGDIContext::CJxGDIContext(QPainter* painter) : m_painter(painter) {}

CJxGDIContext::~CJxGDIContext()
{
  // Restores the painter if the caller did not end the drawing, so the painter must still exist
  // here.
  if (m_drawing)
    EndDraw();
}

bool CJxGDIContext::BeginDraw(const CJxViewDrawInfo& info)
{
  // Refused before the painter's state is saved, so a failed start needs no EndDraw.
  if (!m_painter || !info.GetDatabase())
    return false;
  m_info = info;
  m_scene.reset(new CJxScene(info.GetDatabase()));
  m_painter->save();
  const OdGeExtents3d& clip = info.GetClipBox();
  if (clip.isValidExtents()) {
    const OdGeMatrix3d& m = info.GetOutputTransform();
    // The transform may turn y over, so the mapped corners are sorted again before they form a
    // rectangle.
    const OdGePoint3d a = m * clip.minPoint(), b = m * clip.maxPoint();
    m_painter->setClipRect(QRectF(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)),
                                  QPointF(std::max(a.x, b.x), std::max(a.y, b.y))),
                           Qt::IntersectClip);
  }
  m_drawing = true;
  return true;
}

void CJxGDIContext::Draw(const OdGiDrawable* drawable)
{
  if (!m_drawing || !drawable)
    return;
  if (const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(drawable)) {
    drawEntity(*entity);
    return;
  }
  if (const OdDbBlockTableRecord* block = dynamic_cast<const OdDbBlockTableRecord*>(drawable)) {
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
      if (!entity.isNull())
        drawEntity(*entity);
    }
  }
}

void CJxGDIContext::drawEntity(const OdDbEntity& entity)
{
  CJxEntityGraphics graphics;
  try {
    m_scene->MakeGraphics(entity, m_info.GetViewTransform(), graphics);
  } catch (const OdError&) {
    // An entity whose graphics cannot be made is left out, and the rest of its block is still
    // drawn.
    return;
  }
  // Drawing point p, turned to the eye, lands at M (p - centre): one scale.
  const OdGeMatrix3d& m = m_info.GetOutputTransform();
  // The origin is the pixel where drawing 0 lands: with scale 2, offset 100 and centre x 10 it is
  // 80, so x 15 falls on 110, the same as 100 + 2 * (15 - 10).
  const OdGePoint3d c = m_info.GetViewCenter();
  CJxScenePainter::PixelMap map;
  map.scale = m.entry[0][0];
  map.originX = m.entry[0][3] - m.entry[0][0] * c.x;
  map.originY = m.entry[1][3] - m.entry[1][1] * c.y;
  const int width = int(m_info.GetOutputWidth()), height = int(m_info.GetOutputHeight());
  CJxScenePainter painter(*m_scene, map, QRgb(m_info.GetBackgroundRgb()));
  painter.SetViewHeight(height);
  painter.SetWindow(QRect(0, 0, width, height));
  painter.PaintGraphics(*m_painter, graphics);
}

void CJxGDIContext::EndDraw()
{
  if (!m_drawing)
    return;
  // Undoes the save in BeginDraw, and with it the clip.
  m_painter->restore();
  m_scene.reset();
  m_drawing = false;
}
