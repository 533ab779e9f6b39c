/*
 * Holds a tolerance frame as one coded text with a place, a plane and a dimension style, and works
 * out its rows, boxes and extents on demand. Text height and gap come from the style, with the
 * frame's own overrides laid over it where there are any. The extents are built from those sizes
 * and from the split text, so a change to the splitting changes the box as well.
 */
#include "OdDbFcf.h"
#include "OdDbAnnotationStyle.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include <algorithm>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbFcf, OdDbEntity, KIT_RX_CREATOR(OdDbFcf), L"TOLERANCE", nullptr)

void OdDbFcf::setText(const OdString& text)
{
  assertWriteEnabled();
  m_text = text;
}

void OdDbFcf::setLocation(const OdGePoint3d& location)
{
  assertWriteEnabled();
  m_location = location;
}

// The direction is flattened into the plane of the normal and both are stored at unit length.
// Normal (0,0,2) with direction (3,0,4) gives (0,0,1) and (1,0,0). Both checks come before the
// first assignment, so a refused call leaves the frame as it was.
void OdDbFcf::setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction)
{
  const double n = normal.length();
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(n > 1e-12))
    throw OdError(eInvalidInput);
  const OdGeVector3d unitNormal = normal * (1.0 / n);
  OdGeVector3d along = direction - unitNormal * direction.dotProduct(unitNormal);
  const double l = along.length();
  // A direction along the normal leaves nothing in the plane and is refused.
  if (!(l > 1e-12))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = unitNormal;
  m_direction = along * (1.0 / l);
}

void OdDbFcf::setDimensionStyle(const OdDbObjectId& styleId)
{
  assertWriteEnabled();
  m_styleId = styleId;
}

void OdDbFcf::subAppendedToDatabase()
{
  // A style chosen before the frame was appended is kept; only a null one takes the database's
  // current style.
  if (m_styleId.isNull())
    if (OdDbDatabase* db = database())
      m_styleId = db->getDIMSTYLE();
}

double OdDbFcf::textHeight() const
{
  // The frame's own overrides come first.
  OdDbAnnotationStyle s = annotationStyleOf(m_styleId, database());
  s.txt = dimtxt();
  s.scale = dimscale();
  return s.scaled(s.txt);
}

double OdDbFcf::gap() const
{
  // The gap has no override here, only the scale it is multiplied by.
  OdDbAnnotationStyle s = annotationStyleOf(m_styleId, database());
  s.scale = dimscale();
  return s.scaled(s.gap);
}

OdDbObjectId OdDbFcf::textStyle() const { return dimtxsty(); }

// "^J" breaks the rows, "%%v" the boxes; a symbol's font switch
// "{\Fgdt;x}" leaves its letter.
std::vector<std::vector<OdString>> OdDbFcf::rows() const
{
  // There is at least one row from the start, so rows.back() is valid. "A%%vB^JC" gives the rows
  // {A, B} and {C}.
  std::vector<std::vector<OdString>> rows(1);
  std::wstring box;
  const std::wstring t = m_text.c_str();
  auto endBox = [&]() {
    rows.back().push_back(OdString(box.c_str()));
    box.clear();
  };
  for (size_t i = 0; i < t.size();) {
    // compare stops at the end of the text, so a tail shorter than the mark is unequal and not an
    // overrun.
    if (t.compare(i, 2, L"^J") == 0) {
      endBox();
      rows.emplace_back();
      i += 2;
    } else if (t.compare(i, 3, L"%%v") == 0 || t.compare(i, 3, L"%%V") == 0) {
      endBox();
      i += 3;
    } else if (t[i] == L'{' && t.compare(i, 3, L"{\\F") == 0) {
      // Skips up to and including the semicolon; without one the rest of the text is dropped. A
      // brace that opens no font switch stays in the box as a character.
      const size_t semi = t.find(L';', i);
      i = semi == std::wstring::npos ? t.size() : semi + 1;
    } else if (t[i] == L'}') {
      // Closing braces are dropped wherever they stand, matched or not.
      ++i;
    } else {
      box += t[i++];
    }
  }
  // No separator follows the last box, so it has to be closed here.
  endBox();
  // Boxes left empty by leading or doubled separators are no boxes.
  for (auto& row : rows) {
    std::vector<OdString> kept;
    for (const OdString& b : row)
      if (!b.isEmpty())
        kept.push_back(b);
    // A row that ends up without boxes still stays in the list, so it keeps its height in the
    // extents.
    row.swap(kept);
  }
  return rows;
}

OdResult OdDbFcf::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbFcf", [&](int code) {
    switch (code) {
    case 3: pFiler->rdSymbolId(OdDb::kDimStyleTable, m_styleId); break;
    case 10: m_location = pFiler->rdPoint3d(); break;
    case 1: m_text = pFiler->rdString(); break;
    case 210: m_normal = pFiler->rdVector3d(); break;
    case 11: m_direction = pFiler->rdVector3d(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbFcf::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbFcf");
  pFiler->wrSymbolName(3, m_styleId);
  pFiler->wrPoint3d(10, m_location);
  pFiler->wrString(1, m_text);
  pFiler->wrVector3dOpt(210, m_normal);
  pFiler->wrVector3d(11, m_direction);
}

OdResult OdDbFcf::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  rdAll(pFiler, m_text, m_location, m_normal, m_direction, m_styleId);
  return res;
}

void OdDbFcf::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_text, m_location, m_normal, m_direction, m_styleId);
}

// The boxes as the render library lays them out without font metrics:
// each character about one text height wide plus a gap on each side, two
// text heights high per row.
OdResult OdDbFcf::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  // A height of zero or less would collapse the box, so a fixed one stands in.
  const double h = textHeight() > 0 ? textHeight() : 0.18;
  double widest = 0;
  const auto all = rows();
  for (const auto& row : all) {
    double w = 0;
    // With h = 2 and a gap of 1, a box of three characters is 3 * 2 + 2 * 1 + 2 = 10 wide.
    for (const OdString& box : row)
      w += box.getLength() * h + 2 * gap() + h;
    widest = std::max(widest, w);
  }
  const OdGeVector3d y = m_normal.crossProduct(m_direction);
  // The location lies at mid-height of the first row's left edge. Two rows with h = 2 give down =
  // 8, so the box runs from 2 above the location to 6 below it.
  const double down = 2 * h * double(all.size());
  extents.addPoint(m_location + y * h);
  extents.addPoint(m_location + m_direction * widest + y * h);
  extents.addPoint(m_location + y * (h - down));
  extents.addPoint(m_location + m_direction * widest + y * (h - down));
  return eOk;
}

OdResult OdDbFcf::transformBy(const OdGeMatrix3d& xform)
{
  assertWriteEnabled();
  // Works on copies, so a matrix that flattens either vector returns eNotApplicable with the
  // frame's geometry unchanged.
  OdGeVector3d n = m_normal, d = m_direction;
  n.transformBy(xform);
  d.transformBy(xform);
  if (n.length() < 1e-12 || d.length() < 1e-12)
    return eNotApplicable;
  m_location.transformBy(xform);
  m_normal = n.normal();
  m_direction = d.normal();
  return eOk;
}
