/*
 * Keeps a solid as the lines of its modeller text and not as geometry. The lines stay in the coded
 * form used in the DXF file, so filing passes them through, while modellerText and setModellerText
 * convert to and from plain text. Only subGetGeomExtents builds a body from them, and it does so
 * anew on each call. Two further flags remember which optional parts the file had, so that output
 * repeats them.
 */
#include "OdDb3dSolid.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbModelerBody.h"
#include "OdDbRegion.h"
#include "OdError.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDb3dSolid, OdDbEntity, KIT_RX_CREATOR(OdDb3dSolid), L"3DSOLID", nullptr)

std::vector<std::string> OdDb3dSolid::modellerText() const
{
  assertReadEnabled();
  std::vector<std::string> plain;
  plain.reserve(m_lines.size());
  for (const std::string& line : m_lines)
    plain.push_back(OdDbRegion::decodeLine(line));
  return plain;
}

void OdDb3dSolid::setModellerText(const std::vector<std::string>& lines)
{
  // Takes plain text and codes it line by line; passing lines that are already coded would code
  // them twice. An empty list makes the solid null.
  assertWriteEnabled();
  m_lines.clear();
  m_lines.reserve(lines.size());
  for (const std::string& line : lines)
    m_lines.push_back(OdDbRegion::encodeLine(line));
}

bool OdDb3dSolid::isNull() const
{
  assertReadEnabled();
  return m_lines.empty();
}

OdResult OdDb3dSolid::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Lines are gathered apart and swapped in after the subclass is read, so they replace the former
  // content and do not add to it.
  std::vector<std::string> coded;
  bool sawVersion = false;
  dxfInSubclass(pFiler, L"AcDbModelerGeometry", [&](int code) {
    switch (code) {
    case 70:
      m_version = pFiler->rdInt16();
      sawVersion = true;
      break;
    case 1: coded.push_back(pFiler->rdString().toUtf8()); break;
    case 3:
      // A line longer than one group goes on in groups 3.
      if (coded.empty())
        coded.emplace_back();
      // A continuation belongs to the latest line. If none has been started, the check above first
      // adds an empty one, because back() on an empty vector is undefined.
      coded.back() += pFiler->rdString().toUtf8();
      break;
    default: return false;
    }
    return true;
  });
  m_lines.swap(coded);
  // Remembers whether group 70 was present, so that dxfOutFields does not add a version the file
  // lacked.
  m_versionWritten = sawVersion;
  // The history of later files (350) and what else the subclass holds are
  // kept with the object and written back after its marker.
  m_solidMarker = pFiler->atSubclassData(L"AcDb3dSolid");
  if (m_solidMarker)
    dxfInItems(pFiler, [](int) { return false; });
  return eOk;
}

void OdDb3dSolid::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbModelerGeometry");
  if (m_versionWritten)
    pFiler->wrInt16(70, m_version);
  const size_t chunk = 255;
  for (const std::string& line : m_lines) {
    // Group 1 is written even for an empty line, which keeps the line count intact. A line of 600
    // bytes becomes 255 in group 1, then 255 and 90 in two groups 3, which dxfInFields joins
    // again.
    pFiler->wrString(1, OdString::fromUtf8(line.substr(0, chunk).c_str()));
    for (size_t at = chunk; at < line.size(); at += chunk)
      pFiler->wrString(3, OdString::fromUtf8(line.substr(at, chunk).c_str()));
  }
  if (m_solidMarker)
    pFiler->wrSubclassMarker(L"AcDb3dSolid");
}

OdResult OdDb3dSolid::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  m_version = pFiler->rdInt16();
  m_versionWritten = pFiler->rdBool();
  m_solidMarker = pFiler->rdBool();
  const OdInt32 n = pFiler->rdInt32();
  m_lines.clear();
  // The status test ends the loop once the filer fails, so a damaged count does not go on adding
  // lines. A negative count reads none.
  for (OdInt32 i = 0; i < n && pFiler->filerStatus() == eOk; ++i)
    m_lines.push_back(pFiler->rdString().toUtf8());
  // An error from the base class takes precedence over one met while reading the lines.
  return res != eOk ? res : pFiler->filerStatus();
}

void OdDb3dSolid::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  pFiler->wrInt16(m_version);
  pFiler->wrBool(m_versionWritten);
  pFiler->wrBool(m_solidMarker);
  // The count must come directly before the lines, since dwgInFields uses it to know how many
  // strings to read.
  pFiler->wrInt32(OdInt32(m_lines.size()));
  for (const std::string& line : m_lines)
    pFiler->wrString(OdString::fromUtf8(line.c_str()));
}

OdResult OdDb3dSolid::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  OdDbModelerBody body;
  // The body reader gets decoded text, not m_lines. An empty solid is refused before any parsing.
  if (m_lines.empty() || body.read(modellerText()) != eOk)
    return eInvalidExtents;
  // The tolerance passed below grows with the body, so the effort does not depend on drawing
  // units: a size of 200 gives 0.2.
  std::vector<OdDbModelerBody::Triangle> triangles;
  // Coarse facets are enough for a box: every vertex lies on the body.
  if (body.tessellate(body.size() * 1e-3, triangles) != eOk || triangles.empty())
    return eInvalidExtents;
  for (const OdDbModelerBody::Triangle& t : triangles)
    for (const OdGePoint3d& p : t.points)
      extents.addPoint(p);
  return eOk;
}
