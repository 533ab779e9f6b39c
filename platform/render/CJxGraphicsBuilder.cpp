/*
 * Flattens an entity, and whatever the blocks it places contain, into one list of coloured
 * primitives in the plane of the view. Build sets the output, a base entry of traits and the outer
 * transform; draw then finds the function for the entity's class, which calls back into Polyline,
 * Conic, Text and the rest. These take colour and weight from the top of the traits stack and
 * position from the top of the transform stack. DrawNested goes one level deeper on both, while
 * EnterBlock and LeaveBlock bracket a block to stop cycles and count what it placed. Layers and
 * fonts are remembered between builds until ResetCaches.
 */
#include "CJxGraphicsBuilder.h"
#include "CJxColorPalette.h"
#include "CJxEntityDrawTable.h"
#include "CJxTextFonts.h"
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdError.h>
#include <algorithm>
#include <cmath>

namespace {

const double kTwoPi = 6.283185307179586;
// Block references nested deeper than this are not drawn.
const size_t kMaxDepth = 16;
// The most one entity's graphics hold (points and primitives) before the
// blocks it places are drawn as their boxes, and the most the placings of
// a whole picture draw.
const size_t kEntityRoom = size_t(4) << 20;
const size_t kPictureRoom = size_t(24) << 20;

// A stored colour of 0 means the foreground, so a real colour must carry full alpha: black becomes
// 0xFF000000 and stays distinct from it.
std::uint32_t opaque(QRgb rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

// The colour of a palette index or true colour; 0 for the foreground.
std::uint32_t colorOf(const OdCmColor& c)
{
  if (c.isByColor())
    return opaque(c.rgb());
  // The sign of an index is ignored, so -3 is looked up as 3.
  const int index = std::abs(int(c.colorIndex()));
  if (index == 7 || index < 1 || index > 255)
    return 0;
  return opaque(CJxColorPalette::IndexColor(index));
}

double normalized(double a)
{
  // fmod keeps the sign of its argument, so -π/2 stays negative and needs the extra turn to become
  // 3π/2.
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

} // namespace

CJxGraphicsBuilder::CJxGraphicsBuilder(OdDbDatabase* database, CJxTextFonts& fonts, const CJxEntityDrawTable& table)
    : m_db(database), m_fonts(fonts), m_table(table)
{
}

void CJxGraphicsBuilder::ResetCaches()
{
  m_layers.clear();
  m_styleFonts.clear();
  m_settingsRead = false;
  // The placed size adds up over successive builds, so the picture's room is given back only here.
  m_placedSize = 0;
}

bool CJxGraphicsBuilder::EnterBlock(const OdDbObjectId& block)
{
  OdDbStub* stub = static_cast<OdDbStub*>(block);
  // The whole chain is searched, not just the last block, so A placing B placing A is caught too.
  // After a false return LeaveBlock must not be called, or it would take off a block that is still
  // being drawn.
  if (!m_out || std::find(m_blocks.begin(), m_blocks.end(), stub) != m_blocks.end())
    return false;
  // Only the outermost block marks the size: what inner blocks add lies after that mark already
  // and would otherwise be counted twice.
  if (m_blocks.empty())
    m_sizeAtOutermost = m_out->points.size() + m_out->primitives.size();
  m_blocks.push_back(stub);
  return true;
}

void CJxGraphicsBuilder::LeaveBlock()
{
  if (m_blocks.empty())
    return;
  m_blocks.pop_back();
  if (m_blocks.empty() && m_out)
    m_placedSize += m_out->points.size() + m_out->primitives.size() - m_sizeAtOutermost;
}

bool CJxGraphicsBuilder::HasRoomForNested() const
{
  if (!m_out)
    return false;
  const size_t size = m_out->points.size() + m_out->primitives.size();
  // What the current outermost block has drawn is not in m_placedSize until LeaveBlock, so it is
  // added here. The entity's own limit counts all its graphics, inside blocks or not.
  const size_t placing = m_blocks.empty() ? 0 : size - m_sizeAtOutermost;
  return size < kEntityRoom && m_placedSize + placing < kPictureRoom;
}

void CJxGraphicsBuilder::readSettings()
{
  // Set before the check, so that without a drawing the defaults stay and the read is not tried
  // again at each Build.
  m_settingsRead = true;
  if (!m_db)
    return;
  m_fillMode = m_db->getFILLMODE();
  m_layerZero = m_db->getLayerZeroId();
  m_defaultWeight = 25;
  if (OdDbHostAppServices* host = m_db->appServices()) {
    const int w = int(host->getLWDEFAULT());
    // Negative values are special weights, not widths, so the 25 (hundredths of a millimetre)
    // stays in force for them.
    if (w >= 0)
      m_defaultWeight = std::int16_t(w);
  }
}

void CJxGraphicsBuilder::Build(const OdDbEntity& entity, CJxEntityGraphics& graphics, const OdGeMatrix3d& transform)
{
  if (!m_settingsRead)
    readSettings();
  graphics.Clear();
  m_out = &graphics;
  // The base entry stands in as parent of the outermost entity: by block there means the
  // foreground colour and the default weight. It needs m_defaultWeight, so the settings are read
  // first.
  m_traits.assign(1, Traits{nullptr, 0, m_defaultWeight});
  m_transforms.assign(1, transform);
  m_blocks.clear();
  draw(entity);
  // With no output set, drawing calls made outside a Build return without doing anything.
  m_out = nullptr;
}

void CJxGraphicsBuilder::DrawNested(const OdDbEntity& entity, const OdGeMatrix3d& transform)
{
  // One transform belongs to Build itself, so nested draws go 16 deep and a seventeenth gives
  // nothing.
  if (m_transforms.size() > kMaxDepth)
    return;
  // The new transform stands on the right: a point is placed by it first and by the references
  // around it afterwards.
  m_transforms.push_back(m_transforms.back() * transform);
  draw(entity);
  m_transforms.pop_back();
}

void CJxGraphicsBuilder::draw(const OdDbEntity& entity)
{
  CJxEntityDrawTable::DrawFunction function = m_table.Find(entity.isA());
  if (!function)
    return;
  const size_t depth = m_traits.size();
  try {
    // Filled as a local because traitsOf holds a reference to the top entry of the stack, which a
    // push could move.
    Traits traits;
    if (!traitsOf(entity, traits))
      return;
    m_traits.push_back(traits);
    function(entity, *this);
  } catch (const OdError&) {
    // An entity that cannot be read is left out.
  }
  // Brings the stack back to its depth on entry, also when the function threw halfway, so the next
  // entity sees the right parent.
  m_traits.resize(depth);
}

// The reference stays valid while other layers are added, since an unordered_map does not move its
// elements; ResetCaches ends it. A stub that does not open as a layer is remembered as visible, in
// the foreground colour and the default weight.
const CJxGraphicsBuilder::Layer& CJxGraphicsBuilder::layerOf(OdDbStub* stub)
{
  auto it = m_layers.find(stub);
  if (it != m_layers.end())
    return it->second;
  Layer layer;
  layer.weight = m_defaultWeight;
  OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(OdDbObjectId(stub).openObject().get());
  if (!record.isNull()) {
    layer.visible = !record->isOff() && !record->isFrozen();
    layer.color = colorOf(record->color());
    const int w = int(record->lineWeight());
    if (w >= 0)
      layer.weight = std::int16_t(w);
  }
  return m_layers.emplace(stub, layer).first->second;
}

bool CJxGraphicsBuilder::traitsOf(const OdDbEntity& entity, Traits& traits)
{
  if (entity.visibility() == OdDb::kInvisible)
    return false;
  const Traits& parent = m_traits.back();
  const bool nested = m_traits.size() > 1;
  OdDbStub* layerId = entity.layerId();
  // The parent's layer may itself have been inherited, so layer 0 passes through several levels of
  // blocks up to the first reference on another layer.
  if (nested && (!layerId || layerId == m_layerZero))
    layerId = parent.layer;
  const Layer* layer = layerId ? &layerOf(layerId) : nullptr;
  // Tested after the replacement: inside a block, switching off layer 0 does not by itself hide
  // the entities on it.
  if (layer && !layer->visible)
    return false;
  traits.layer = layerId;

  const OdCmColor color = entity.color();
  const int index = color.colorIndex();
  // Index colours can also say by layer (256) and by block (0). Both must be caught before
  // colorOf, which would turn them into the foreground.
  if (color.isByLayer() || (color.isByACI() && index == 256))
    traits.color = layer ? layer->color : 0;
  else if (color.isByBlock() || (color.isByACI() && index == 0))
    traits.color = parent.color;
  else
    traits.color = colorOf(color);

  const int weight = int(entity.lineWeight());
  // By layer and by block are negative values too, so they are tested before the general negative
  // case, which means the default weight.
  if (weight == OdDb::kLnWtByLayer)
    traits.weight = layer ? layer->weight : m_defaultWeight;
  else if (weight == OdDb::kLnWtByBlock)
    traits.weight = parent.weight;
  else if (weight < 0)
    traits.weight = m_defaultWeight;
  else
    traits.weight = std::int16_t(weight);
  return true;
}

int CJxGraphicsBuilder::FontOfStyle(const OdDbObjectId& style)
{
  OdDbStub* stub = style;
  if (!stub && m_db)
    stub = m_db->getTextStyleStandardId();
  // Looked up after a null style became the standard one, so both share an entry. Font 0 is
  // remembered for a style that does not open, which saves trying again for each text.
  auto it = m_styleFonts.find(stub);
  if (it != m_styleFonts.end())
    return it->second;
  int font = 0;
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(OdDbObjectId(stub).openObject().get());
  if (!record.isNull())
    font = m_fonts.FontOfFile(QString::fromStdWString(record->fileName().c_str()));
  m_styleFonts.emplace(stub, font);
  return font;
}

QPointF CJxGraphicsBuilder::project(const OdGePoint3d& p) const
{
  // The z is dropped after the transform, not before, so a block tilted out of the plane is still
  // foreshortened correctly.
  const OdGePoint3d q = m_transforms.back() * p;
  return QPointF(q.x, q.y);
}

QPointF CJxGraphicsBuilder::projectVector(const OdGeVector3d& v) const
{
  // A vector takes no translation, as directions and the axes of a conic require.
  const OdGeVector3d q = m_transforms.back() * v;
  return QPointF(q.x, q.y);
}

// The primitive starts at the current end of the points, so its points must be pushed before the
// next add. The reference returned is good only until then, since the vector may grow.
CJxGraphicsPrimitive& CJxGraphicsBuilder::add(CJxGraphicsPrimitive::Kind kind)
{
  const Traits& t = m_traits.back();
  m_out->primitives.emplace_back();
  CJxGraphicsPrimitive& p = m_out->primitives.back();
  p.kind = kind;
  p.color = t.color;
  p.weight = t.weight;
  p.first = std::uint32_t(m_out->points.size());
  if (t.weight > m_out->widestWeight)
    m_out->widestWeight = t.weight;
  return p;
}

void CJxGraphicsBuilder::Polyline(const std::vector<OdGePoint3d>& points, bool closed)
{
  if (!m_out || points.empty())
    return;
  CJxGraphicsPrimitive& p = add(CJxGraphicsPrimitive::kPolyline);
  // Two points make a single segment, which closing would only draw back over itself.
  p.closed = closed && points.size() > 2;
  for (const OdGePoint3d& point : points) {
    const QPointF q = project(point);
    m_out->points.push_back(q);
    m_out->box.Add(q.x(), q.y());
  }
  p.count = std::uint32_t(points.size());
}

void CJxGraphicsBuilder::Image(const QImage& picture, const OdGePoint3d& topLeft, const OdGePoint3d& topRight,
                               const OdGePoint3d& bottomLeft, const std::vector<OdGePoint3d>& clip, double opacity)
{
  if (!m_out || picture.isNull())
    return;
  CJxGraphicsPrimitive& p = add(CJxGraphicsPrimitive::kImage);
  // For an image, first is an index into images, not into points, so the value set by add is
  // replaced.
  p.first = std::uint32_t(m_out->images.size());
  p.count = 0;
  CJxGraphicsImage image;
  image.picture = picture;
  image.opacity = opacity;
  const QPointF o = project(topLeft), x = project(topRight), y = project(bottomLeft);
  const double w = picture.width(), h = picture.height();
  // Maps pixels to the drawing: a picture 200 pixels wide whose top edge runs from (0, 0) to (10,
  // 0) gets 0.05 a pixel, and pixel 200 lands at 10. A null picture was refused above, so w and h
  // are not zero.
  image.toDrawing = QTransform((x.x() - o.x()) / w, (x.y() - o.y()) / w, (y.x() - o.x()) / h, (y.y() - o.y()) / h,
                               o.x(), o.y());
  // The fourth corner completes the parallelogram. The box takes the uncut picture, even where the
  // clip is smaller.
  const QPointF corners[4] = {o, x, y, x + y - o};
  for (const QPointF& c : corners)
    m_out->box.Add(c.x(), c.y());
  for (const OdGePoint3d& point : clip)
    image.clip.push_back(project(point));
  m_out->images.push_back(std::move(image));
}

void CJxGraphicsBuilder::Polygon(const std::vector<OdGePoint3d>& points)
{
  if (!m_out || points.size() < 3)
    return;
  Polyline(points, true);
  // Polyline has surely added a primitive here, as both of its reasons to return early are
  // excluded above.
  m_out->primitives.back().kind = CJxGraphicsPrimitive::kPolygon;
  m_out->primitives.back().closed = true;
}

void CJxGraphicsBuilder::Polygon(const std::vector<OdGePoint3d>& points, std::uint32_t color)
{
  const size_t before = m_out ? m_out->primitives.size() : 0;
  Polygon(points);
  // Without the count, an outline of fewer than three points would recolour whatever primitive
  // came before it.
  if (m_out && m_out->primitives.size() > before)
    m_out->primitives.back().color = color;
}

void CJxGraphicsBuilder::Conic(const OdGePoint3d& center, const OdGeVector3d& a, const OdGeVector3d& b, double t0,
                               double t1)
{
  if (!m_out || t0 == t1)
    return;
  CJxGraphicsPrimitive& p = add(CJxGraphicsPrimitive::kConic);
  const QPointF c = project(center), va = projectVector(a), vb = projectVector(b);
  // Only the first of the three is a position; the other two are axis vectors. An affine map keeps
  // the form c + a cos t + b sin t, so a circle in a stretched block needs no sampling.
  m_out->points.push_back(c);
  m_out->points.push_back(va);
  m_out->points.push_back(vb);
  p.count = 3;
  p.t0 = t0;
  p.t1 = t1;
  p.closed = std::fabs(t1 - t0) >= kTwoPi - 1e-12;
  // The box: the ends and the turning points of x and y inside the sweep.
  auto at = [&](double t) { return c + va * std::cos(t) + vb * std::sin(t); };
  const double lo = std::min(t0, t1), span = std::min(std::fabs(t1 - t0), kTwoPi);
  const QPointF e0 = at(t0), e1 = at(t1);
  m_out->box.Add(e0.x(), e0.y());
  m_out->box.Add(e1.x(), e1.y());
  // x(t) turns where tan t = vb.x / va.x, and again half a turn later; y likewise. For a circle of
  // radius 2 swept from 0 to π the turns at 0, π/2 and π count and 3π/2 does not, so y runs from 0
  // to 2.
  const double turns[2] = {std::atan2(vb.x(), va.x()), std::atan2(vb.y(), va.y())};
  for (double base : turns)
    for (int k = 0; k < 2; ++k) {
      const double t = base + k * (kTwoPi / 2);
      // Measured from the start of the sweep, so one across zero works: from 3π/2 to 5π/2, the
      // turn at 0 lies π/2 in, within the span of π.
      if (normalized(t - lo) <= span + 1e-12) {
        const QPointF q = at(t);
        m_out->box.Add(q.x(), q.y());
      }
    }
}

void CJxGraphicsBuilder::Text(const QString& text, int font, double height, const OdGeMatrix3d& place)
{
  if (!m_out || text.isEmpty() || !(height > 0) || font < 0 || font >= m_fonts.Count())
    return;
  const CJxTextFonts::Font& f = m_fonts.GetFont(font);
  const OdGeMatrix3d m = m_transforms.back() * place;
  // QTransform multiplies row vectors, so the matrix goes in transposed, with its z parts left
  // out.
  const QTransform toDrawing(m.entry[0][0], m.entry[1][0], m.entry[0][1], m.entry[1][1], m.entry[0][3], m.entry[1][3]);
  // A long text is a text of each of its pieces, one after the other along
  // the base line, so that a picture lays out only those it shows.
  double along = 0;
  const std::vector<double> advances = m_fonts.PieceAdvances(font, text, height);
  size_t piece = 0;
  for (int from = 0, size = int(text.size()); from < size; ++piece) {
    const int end = CJxTextFonts::PieceEnd(text, from);
    CJxGraphicsPrimitive& p = add(CJxGraphicsPrimitive::kText);
    CJxGraphicsText t;
    t.text = from == 0 && end == size ? text : text.mid(from, end - from);
    t.font = font;
    t.height = height;
    t.advance = advances[piece];
    t.descent = f.descentRatio * height;
    t.ascent = f.ascentRatio * height;
    // The shift comes first, in the text's own plane: after a piece of advance 30 the next starts
    // at 30 along the base line, however the text is turned.
    t.toDrawing = QTransform::fromTranslate(along, 0) * toDrawing;
    const QPointF corners[4] = {{0, -t.descent}, {t.advance, -t.descent}, {t.advance, t.ascent}, {0, t.ascent}};
    for (const QPointF& corner : corners) {
      const QPointF q = t.toDrawing.map(corner);
      m_out->box.Add(q.x(), q.y());
    }
    along += t.advance;
    p.text = std::int32_t(m_out->texts.size());
    m_out->texts.push_back(std::move(t));
    from = end;
  }
}

void CJxGraphicsBuilder::Point(const OdGePoint3d& position)
{
  if (!m_out)
    return;
  CJxGraphicsPrimitive& p = add(CJxGraphicsPrimitive::kPoint);
  const QPointF q = project(position);
  m_out->points.push_back(q);
  m_out->box.Add(q.x(), q.y());
  p.count = 1;
  m_out->hasPoints = true;
}

void CJxGraphicsBuilder::Ray(const OdGePoint3d& base, const OdGeVector3d& direction, bool bothWays)
{
  if (!m_out)
    return;
  const QPointF d = projectVector(direction);
  // A direction straight along the view's z has no length in the plane and gives nothing.
  if (d.x() == 0 && d.y() == 0)
    return;
  CJxGraphicsPrimitive& p = add(bothWays ? CJxGraphicsPrimitive::kXline : CJxGraphicsPrimitive::kRay);
  m_out->points.push_back(project(base));
  m_out->points.push_back(d);
  p.count = 2;
  // The box is left as it was; this flag tells that it does not enclose the graphics.
  m_out->unbounded = true;
}
