#pragma once
// Group-code filing shared by the kit's entities: the walk over the items of
// one subclass, and groups of fields that several classes file alike.
#include "OdDbDxfFiler.h"
#include "OdDbObject.h"
#include "OdError.h"
#include <cmath>
#include <initializer_list>
#include <vector>

namespace OdDbFiling {

// Whether a DXF file of the version holds objects of the object's kind:
// those R2000 and later brought (layouts, plot settings, dictionaries with
// a default and variables, placeholders, associations of dimensions, the
// styles, materials and scales of later versions, and the entities of
// later versions that refer to them) are left out of files before R2000,
// with the dictionary entries that name them; those R14 brought (hatches,
// raster images with their definitions and variables, OLE frames of the
// second form) are left out of R13 files and older.
inline bool dxfVersionHolds(const OdDbObject* obj, OdDb::DwgVersion version)
{
  if (version >= OdDb::vAC15 || !obj)
    return true;
  if (version < OdDb::vAC14) {
    static const std::initializer_list<const wchar_t*> ofR14 = {L"HATCH", L"IMAGE", L"IMAGEDEF", L"IMAGEDEF_REACTOR",
                                                                L"RASTERVARIABLES", L"OLE2FRAME"};
    const OdString type = obj->dxfTypeName();
    for (const wchar_t* name : ofR14)
      if (type == name)
        return false;
  }
  static const std::initializer_list<const wchar_t*> later = {
    L"LAYOUT", L"PLOTSETTINGS", L"ACDBDICTIONARYWDFLT", L"ACDBPLACEHOLDER", L"DICTIONARYVAR", L"DIMASSOC",
    L"MATERIAL", L"MLEADERSTYLE", L"VISUALSTYLE", L"SCALE", L"TABLESTYLE", L"CELLSTYLEMAP", L"SUN",
    L"DETAILVIEWSTYLE", L"SECTIONVIEWSTYLE", L"DBCOLOR", L"FIELD", L"FIELDLIST", L"GEODATA", L"LAYER_FILTER",
    L"WIPEOUTVARIABLES", L"TABLECONTENT", L"TABLEGEOMETRY", L"LIGHTLIST", L"PDFDEFINITION", L"DWFDEFINITION",
    L"DGNDEFINITION", L"MULTILEADER", L"ACAD_TABLE", L"MESH", L"HELIX", L"LIGHT", L"SECTIONOBJECT",
    L"PLANESURFACE", L"EXTRUDEDSURFACE", L"LOFTEDSURFACE", L"REVOLVEDSURFACE", L"SWEPTSURFACE",
    L"NURBSURFACE", L"PDFUNDERLAY", L"DWFUNDERLAY", L"DGNUNDERLAY", L"ARC_DIMENSION",
    L"LARGE_RADIAL_DIMENSION"};
  const OdString type = obj->dxfTypeName();
  for (const wchar_t* name : later)
    if (type == name)
      return false;
  return true;
}

// Walks the items of the subclass the filer stands in: item(code) takes
// each item up to the next subclass marker and answers false for a code it
// does not know. Such an item is kept with the object; one the filer hands
// back to the level below ends the walk, and the answer is then false.
template <class F> bool dxfInItems(OdDbDxfFiler* pFiler, F item)
{
  while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
    if (!item(pFiler->nextItem()) && !pFiler->keepItem())
      return false;
  }
  return true;
}

// Reads the subclass named, as dxfInItems.
template <class F> bool dxfInSubclass(OdDbDxfFiler* pFiler, const OdChar* subclass, F item)
{
  pFiler->atSubclassData(subclass);
  return dxfInItems(pFiler, item);
}

// Thickness (39) and normal (210) of a planar entity.
inline bool dxfInThicknessNormal(OdDbDxfFiler* pFiler, int code, double& thickness, OdGeVector3d& normal)
{
  if (code == 39)
    thickness = pFiler->rdDouble();
  else if (code == 210) {
    // A normal without length (or not finite) spans no plane: the entity
    // lies in the world's plane, as when the file gives none.
    normal = pFiler->rdVector3d();
    if (!(std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z)) || normal.isZeroLength())
      normal = OdGeVector3d(0, 0, 1);
  } else {
    return false;
  }
  return true;
}

// The circle part of circles and arcs.
inline bool dxfInCircleItem(OdDbDxfFiler* pFiler, int code, OdGePoint3d& center, double& radius, double& thickness,
                            OdGeVector3d& normal)
{
  if (code == 10)
    center = pFiler->rdPoint3d();
  else if (code == 40)
    radius = pFiler->rdDouble();
  else
    return dxfInThicknessNormal(pFiler, code, thickness, normal);
  return true;
}

inline void dxfOutCircle(OdDbDxfFiler* pFiler, const OdGePoint3d& center, double radius, double thickness,
                         const OdGeVector3d& normal)
{
  pFiler->wrSubclassMarker(L"AcDbCircle");
  pFiler->wrDoubleOpt(39, thickness);
  pFiler->wrPoint3d(10, center);
  pFiler->wrDouble(40, radius);
  pFiler->wrVector3dOpt(210, normal);
}

// A radius of a circle or arc: positive and finite, else eInvalidInput.
inline void checkRadius(double radius)
{
  if (!(radius > 0) || !std::isfinite(radius))
    throw OdError(eInvalidInput);
}

// The base point (10) and direction (11) of rays and construction lines.
inline bool dxfInBaseAndDirection(OdDbDxfFiler* pFiler, const OdChar* subclass, OdGePoint3d& base, OdGeVector3d& dir)
{
  return dxfInSubclass(pFiler, subclass, [&](int code) {
    if (code == 10)
      base = pFiler->rdPoint3d();
    else if (code == 11)
      dir = pFiler->rdVector3d();
    else
      return false;
    return true;
  });
}

inline void dxfOutBaseAndDirection(OdDbDxfFiler* pFiler, const OdChar* subclass, const OdGePoint3d& base,
                                   const OdGeVector3d& dir)
{
  pFiler->wrSubclassMarker(subclass);
  pFiler->wrPoint3d(10, base);
  pFiler->wrVector3d(11, dir);
}

// The four corners (10 to 13) of faces and solids. A file may leave out
// the fourth; it then repeats the third.
class OdDbCornerReader {
public:
  explicit OdDbCornerReader(OdGePoint3d (&points)[4]) : m_points(points) {}
  bool item(OdDbDxfFiler* pFiler, int code)
  {
    if (code < 10 || code > 13)
      return false;
    m_points[code - 10] = pFiler->rdPoint3d();
    m_fourth = m_fourth || code == 13;
    return true;
  }
  void finish()
  {
    if (!m_fourth)
      m_points[3] = m_points[2];
  }

private:
  OdGePoint3d (&m_points)[4];
  bool m_fourth = false;
};

inline OdResult cornerAt(const OdGePoint3d (&points)[4], OdUInt16 index, OdGePoint3d& point)
{
  if (index > 3)
    return eInvalidIndex;
  point = points[index];
  return eOk;
}

inline OdResult setCornerAt(OdDbObject* pObj, OdGePoint3d (&points)[4], OdUInt16 index, const OdGePoint3d& point)
{
  if (index > 3)
    return eInvalidIndex;
  pObj->assertWriteEnabled();
  points[index] = point;
  return eOk;
}

inline void dxfOutCorners(OdDbDxfFiler* pFiler, const OdGePoint3d (&points)[4])
{
  for (int i = 0; i < 4; ++i)
    pFiler->wrPoint3d(10 + i, points[i]);
}

// The order in which an object's items first came (the codes, once each,
// kept by the object), so that it writes its fields back as it read them,
// and writes a field it read even where a new object would leave it out; a
// new object writes them in its class's order. Unknown items are the
// filer's (keepItem).
inline void noteField(std::vector<OdInt16>& order, int code)
{
  for (OdInt16 c : order)
    if (c == code)
      return;
  order.push_back(OdInt16(code));
}

inline bool fieldRead(const std::vector<OdInt16>& order, int code)
{
  for (OdInt16 c : order)
    if (c == code)
      return true;
  return false;
}

// field(code, read) writes the field of each code of the class's order:
// those read first, in the order they came, then the others.
template <class W> void writeFields(const std::vector<OdInt16>& read, std::initializer_list<int> order, W field)
{
  for (OdInt16 c : read)
    for (int o : order)
      if (o == c) {
        field(o, true);
        break;
      }
  for (int o : order)
    if (!fieldRead(read, o))
      field(o, false);
}

// Sets or clears the bits of a flag field.
inline OdInt16 withBits(OdInt16 flags, int bits, bool on)
{
  return OdInt16(on ? (flags | bits) : (flags & ~bits));
}

} // namespace OdDbFiling
