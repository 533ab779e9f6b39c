#pragma once
// Draws drawables of a drawing onto a painter with the library's drawing
// functions (the same graphics as the drawing view): an entity as the view
// draws it, a block table record as its entities. Where and how come from
// the draw information: the view's centre, the output transform from view
// coordinates to pixels (a uniform plan-view scale), the background the
// colours are chosen against, the clip box.
#include <CJxViewDrawInfo.h>
#include <memory>

class QPainter;
class OdGiDrawable;
class OdDbEntity;
class CJxScene;

class CJxGDIContext {
public:
  explicit CJxGDIContext(QPainter* painter);
  virtual ~CJxGDIContext();
  CJxGDIContext(const CJxGDIContext&) = delete;
  CJxGDIContext& operator=(const CJxGDIContext&) = delete;

  // Takes the draw information (copied) for the draws that follow; false
  // without a painter or a drawing.
  virtual bool BeginDraw(const CJxViewDrawInfo& info);
  // Draws one drawable; nothing outside a begin and an end.
  virtual void Draw(const OdGiDrawable* drawable);
  virtual void EndDraw();

private:
  void drawEntity(const OdDbEntity& entity);

  QPainter* m_painter;
  CJxViewDrawInfo m_info;
  std::unique_ptr<CJxScene> m_scene;
  bool m_drawing = false;
};
