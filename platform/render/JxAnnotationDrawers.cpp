#include "JxAnnotationDrawers.h"
#include "CJxEntityDrawTable.h"
#include "CJxGraphicsBuilder.h"
#include "CJxTextFonts.h"
#include "CJxTextLayout.h"
#include <OdDbFcf.h>
#include <OdDbLeader.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbTable.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

OdGeMatrix3d frameOf(const OdGePoint3d& origin, OdGeVector3d x, OdGeVector3d normal)
{
  normal = normal.length() > 1e-12 ? normal.normal() : OdGeVector3d(0, 0, 1);
  x = x - normal * x.dotProduct(normal);
  if (x.length() < 1e-12)
    x = std::fabs(normal.x) < 0.9 ? OdGeVector3d(1, 0, 0).crossProduct(normal).crossProduct(normal) * -1.0
                                  : OdGeVector3d(0, 1, 0);
  x = x.normal();
  OdGeMatrix3d m;
  m.setCoordSystem(origin, x, normal.crossProduct(x), normal);
  return m;
}

OdGePoint3d at(const OdGeMatrix3d& m, double x, double y)
{
  OdGePoint3d p(x, y, 0);
  p.transformBy(m);
  return p;
}

// One line of text centred on (cx, cy) of the frame, or starting at cx
// when left is true.
void textAt(CJxGraphicsBuilder& b, const OdGeMatrix3d& frame, const QString& text, int font, double height, double cx,
            double cy, bool left = false)
{
  if (text.isEmpty() || !(height > 0))
    return;
  const double advance = b.Fonts().Advance(font, text, height);
  const double dx = left ? 0 : -advance / 2;
  b.Text(text, font, height, frame * OdGeMatrix3d::translation(OdGeVector3d(cx + dx, cy - height / 2, 0)));
}

// The rows of boxes, two text heights high, each box its text's length and
// a gap on either side wide; the location is the middle of the first
// row's left side.
void drawTolerance(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbFcf& f = static_cast<const OdDbFcf&>(e);
  const double h = f.textHeight() > 0 ? f.textHeight() : 0.18;
  const double gap = std::max(f.gap(), 0.0);
  const int font = b.FontOfStyle(f.textStyle());
  const OdGeMatrix3d frame = frameOf(f.location(), f.direction(), f.normal());
  const auto rows = f.rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    const double top = h - 2 * h * double(r), bottom = top - 2 * h;
    double x = 0;
    for (const OdString& box : rows[r]) {
      const QString text = CJxTextLayout::DecodeText(QString::fromStdWString(box.c_str()));
      const double w = std::max(b.Fonts().Advance(font, text, h) + 2 * gap + h, 2 * h);
      b.Polyline({at(frame, x, top), at(frame, x + w, top), at(frame, x + w, bottom), at(frame, x, bottom)}, true);
      textAt(b, frame, text, font, h, x + w / 2, (top + bottom) / 2);
      x += w;
    }
  }
}

// The path through the vertices and, where it has one, a filled arrowhead
// at the first vertex pointing along the first segment.
void drawLeader(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbLeader& l = static_cast<const OdDbLeader&>(e);
  const int n = l.numVertices();
  if (n < 2)
    return;
  std::vector<OdGePoint3d> path;
  for (int i = 0; i < n; ++i)
    path.push_back(l.vertexAt(i));
  b.Polyline(path, false);
  if (!l.hasArrowHead())
    return;
  const double size = l.dimasz() * (l.dimscale() > 0 ? l.dimscale() : 1.0);
  OdGeVector3d along = path[0] - path[1];
  if (!(size > 0) || along.length() < 1e-12)
    return;
  along = along.normal();
  OdGeVector3d across = l.normal().crossProduct(along);
  if (across.length() < 1e-12)
    return;
  across = across.normal() * (size / 6);
  const OdGePoint3d base = path[0] - along * size;
  const std::vector<OdGePoint3d> arrow = {path[0], base + across, base - across};
  if (b.FillMode())
    b.Polygon(arrow);
  else
    b.Polyline(arrow, true);
}

// A table in a drawing shows its block, which the table makes again after
// each change (grid colours, hidden lines and aligned texts with it). One
// without a block: the grid without the lines inside merged ranges, and
// each cell's text (its paragraphs one under the other) in the middle of
// its cell or range, placed as the table's block is.
void drawTable(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbTable& t = static_cast<const OdDbTable&>(e);
  const OdUInt32 rows = t.numRows(), columns = t.numColumns();
  if (rows == 0 || columns == 0)
    return;
  const OdGeMatrix3d place = t.blockTransform();
  if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(t.blockTableRecord().openObject().get())) {
    std::vector<OdDbEntityPtr> parts;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (OdDbEntityPtr part = OdDbEntity::cast(it->objectId().openObject().get()))
        parts.push_back(part);
    if (!parts.empty()) {
      for (const OdDbEntityPtr& part : parts)
        b.DrawNested(*part, place);
      return;
    }
  }
  std::vector<double> xs(columns + 1, 0.0), ys(rows + 1, 0.0);
  for (OdUInt32 c = 0; c < columns; ++c)
    xs[c + 1] = xs[c] + t.columnWidth(c);
  const bool up = t.flowDirection() == OdDbTable::kBtoT;
  for (OdUInt32 r = 0; r < rows; ++r)
    ys[r + 1] = ys[r] + (up ? 1.0 : -1.0) * t.rowHeight(r);
  auto sameRange = [&](OdUInt32 r1, OdUInt32 c1, OdUInt32 r2, OdUInt32 c2) {
    OdUInt32 a[4], z[4];
    return t.isMergedCell(r1, c1, &a[0], &a[1], &a[2], &a[3]) && t.isMergedCell(r2, c2, &z[0], &z[1], &z[2], &z[3]) &&
           std::equal(a, a + 4, z);
  };
  for (OdUInt32 r = 0; r <= rows; ++r)
    for (OdUInt32 c = 0; c < columns; ++c)
      if (r == 0 || r == rows || !sameRange(r - 1, c, r, c))
        b.Polyline({at(place, xs[c], ys[r]), at(place, xs[c + 1], ys[r])}, false);
  for (OdUInt32 c = 0; c <= columns; ++c)
    for (OdUInt32 r = 0; r < rows; ++r)
      if (c == 0 || c == columns || !sameRange(r, c - 1, r, c))
        b.Polyline({at(place, xs[c], ys[r]), at(place, xs[c], ys[r + 1])}, false);
  for (OdUInt32 r = 0; r < rows; ++r)
    for (OdUInt32 c = 0; c < columns; ++c) {
      const OdString text = t.textString(r, c);
      if (text.isEmpty())
        continue;
      OdUInt32 r0 = r, r1 = r, c0 = c, c1 = c;
      if (t.isMergedCell(r, c, &r0, &r1, &c0, &c1) && (r0 != r || c0 != c))
        continue;
      const double h = t.textHeight(r, c);
      const int font = b.FontOfStyle(t.textStyle(r, c));
      const QStringList lines = CJxTextLayout::NoteParagraphs(QString::fromStdWString(text.c_str()));
      const double pitch = h * 5.0 / 3.0;
      const double cx = (xs[c] + xs[c1 + 1]) / 2, cy = (ys[r] + ys[r1 + 1]) / 2;
      const double first = cy + pitch * (lines.size() - 1) / 2;
      for (int i = 0; i < lines.size(); ++i)
        textAt(b, place, lines[i], font, h, cx, first - i * pitch);
    }
}

} // namespace

void JxRegisterAnnotationDrawers(CJxEntityDrawTable& table)
{
  table.Register(OdDbFcf::desc(), drawTolerance);
  table.Register(OdDbLeader::desc(), drawLeader);
  table.Register(OdDbTable::desc(), drawTable);
}
