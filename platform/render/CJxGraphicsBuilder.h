#pragma once
// Turns an entity into its graphics: the drawing functions of the entity
// table call it with what they draw in the entity's own coordinates; it
// places that through the block references above (a stack of transforms),
// takes it into the plane of the view, gives it the colour and line weight
// of the entity (by layer and by block resolved, layer 0 inside a block
// taking the reference's layer) and keeps the box around it. Entities on
// layers that are off or frozen, and invisible ones, give nothing.
#include "CJxEntityGraphics.h"
#include <OdDbObjectId.h>
#include <OdGeMatrix3d.h>
#include <QImage>
#include <unordered_map>
#include <vector>

class CJxEntityDrawTable;
class CJxTextFonts;
class OdDbDatabase;
class OdDbEntity;

class CJxGraphicsBuilder {
public:
  CJxGraphicsBuilder(OdDbDatabase* database, CJxTextFonts& fonts, const CJxEntityDrawTable& table);
  // Forgets what it read of layers, styles and drawing settings.
  void ResetCaches();
  // Fills the graphics of an entity of the block shown (cleared first),
  // placed by the transform.
  void Build(const OdDbEntity& entity, CJxEntityGraphics& graphics, const OdGeMatrix3d& transform = OdGeMatrix3d());

  // --- for the drawing functions
  OdDbDatabase* Database() const { return m_db; }
  CJxTextFonts& Fonts() { return m_fonts; }
  // Inside a block reference.
  bool IsNested() const { return m_traits.size() > 1; }
  // FILLMODE: solids and wide polylines filled.
  bool FillMode() const { return m_fillMode; }
  // The font of a text style (the plain font for a null or unknown style).
  int FontOfStyle(const OdDbObjectId& style);
  // Draws an entity placed by the transform inside the current one (the
  // entities of a block, the attributes of a reference).
  void DrawNested(const OdDbEntity& entity, const OdGeMatrix3d& transform);
  // Enters the block a reference draws; false for one being drawn already
  // (a block that places itself), which is not drawn inside itself again.
  bool EnterBlock(const OdDbObjectId& block);
  void LeaveBlock();
  // Whether what blocks place may still be drawn: the graphics of one
  // entity, and what the placings of the whole picture drew, stay within a
  // bound (blocks that place blocks in a fan many levels deep would place
  // millions); past it a placing is drawn as its box.
  bool HasRoomForNested() const;
  void Polyline(const std::vector<OdGePoint3d>& points, bool closed);
  void Polygon(const std::vector<OdGePoint3d>& points);
  // The same in a colour of its own (0xAARRGGBB), not the entity's.
  void Polygon(const std::vector<OdGePoint3d>& points, std::uint32_t color);
  // The arc c + a cos t + b sin t for t from t0 to t1.
  void Conic(const OdGePoint3d& center, const OdGeVector3d& a, const OdGeVector3d& b, double t0, double t1);
  // A line of text; 'place' maps the text's own plane (x along the base
  // line, y up, one unit one drawing unit) to the entity's coordinates.
  void Text(const QString& text, int font, double height, const OdGeMatrix3d& place);
  void Point(const OdGePoint3d& position);
  // A raster picture whose pixel corner (0, 0), (width, 0) and (0, height)
  // lie at the three points, cut to the closed outline (none: uncut), drawn
  // with the opacity.
  void Image(const QImage& picture, const OdGePoint3d& topLeft, const OdGePoint3d& topRight,
             const OdGePoint3d& bottomLeft, const std::vector<OdGePoint3d>& clip, double opacity);
  void Ray(const OdGePoint3d& base, const OdGeVector3d& direction, bool bothWays);

private:
  struct Traits {
    OdDbStub* layer = nullptr;
    std::uint32_t color = 0;
    std::int16_t weight = 0;
  };
  struct Layer {
    bool visible = true;
    std::uint32_t color = 0;
    std::int16_t weight = 0;
  };
  const Layer& layerOf(OdDbStub* layer);
  // The traits of an entity under the current ones; false when it is not drawn.
  bool traitsOf(const OdDbEntity& entity, Traits& traits);
  void draw(const OdDbEntity& entity);
  CJxGraphicsPrimitive& add(CJxGraphicsPrimitive::Kind kind);
  QPointF project(const OdGePoint3d& p) const;
  QPointF projectVector(const OdGeVector3d& v) const;
  void readSettings();

  OdDbDatabase* m_db;
  CJxTextFonts& m_fonts;
  const CJxEntityDrawTable& m_table;
  CJxEntityGraphics* m_out = nullptr;
  std::vector<Traits> m_traits;
  std::vector<OdGeMatrix3d> m_transforms;
  // The blocks being drawn, the outermost first, and the size of the
  // graphics when it was entered.
  std::vector<OdDbStub*> m_blocks;
  size_t m_sizeAtOutermost = 0;
  // What the placings drew since the last ResetCaches.
  size_t m_placedSize = 0;
  std::unordered_map<OdDbStub*, Layer> m_layers;
  std::unordered_map<OdDbStub*, int> m_styleFonts;
  OdDbStub* m_layerZero = nullptr;
  bool m_settingsRead = false;
  bool m_fillMode = true;
  std::int16_t m_defaultWeight = 25;
};
