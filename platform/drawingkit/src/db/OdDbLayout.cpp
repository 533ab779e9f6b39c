/*
 * Holds the data of one layout on top of its plot settings and carries it to and from DXF and the
 * binary form. Setters demand write access before they change a field, and the layout points by id
 * to the block that holds its drawing. The viewport queries keep no list of their own but walk
 * that block at each call. In both file forms the base class's data comes first, and reading must
 * mirror writing: by group code in DXF, by bare position in the binary form.
 */
#include "OdDbLayout.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbObjectIterator.h"
#include "OdDbViewport.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbLayout, OdDbPlotSettings, KIT_RX_CREATOR(OdDbLayout), L"LAYOUT", L"ObjectDBX Classes")

void OdDbLayout::setLayoutName(const OdString& name) { assertWriteEnabled(); m_name = name; }
// Changes this layout alone; the other sheets keep their numbers. OdDbLayoutManager::setTabOrder
// is the one that moves a sheet and renumbers the rest.
void OdDbLayout::setTabOrder(int order) { assertWriteEnabled(); m_tabOrder = order; }
void OdDbLayout::setBlockTableRecordId(const OdDbObjectId& blockId) { assertWriteEnabled(); m_blockId = blockId; }
void OdDbLayout::setActiveViewportId(const OdDbObjectId& viewportId) { assertWriteEnabled(); m_lastViewportId = viewportId; }
void OdDbLayout::setLayoutFlags(OdInt16 flags) { assertWriteEnabled(); m_flags = flags; }
// The corners are kept as given, even when they enclose no area; takeFrame in the layout manager
// tests for that before using them.
void OdDbLayout::setLimits(const OdGePoint2d& limMin, const OdGePoint2d& limMax) { assertWriteEnabled(); m_limMin = limMin; m_limMax = limMax; }
void OdDbLayout::setINSBASE(const OdGePoint3d& base) { assertWriteEnabled(); m_insBase = base; }
void OdDbLayout::setExtents(const OdGePoint3d& extMin, const OdGePoint3d& extMax) { assertWriteEnabled(); m_extMin = extMin; m_extMax = extMax; }
void OdDbLayout::setElevation(double elevation) { assertWriteEnabled(); m_elevation = elevation; }

// Lists the viewports in the block's own order. A layout whose block cannot be opened as a block
// gives an empty array, not an error.
OdDbObjectIdArray OdDbLayout::getViewportArray() const
{
  OdDbObjectIdArray ids;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject(OdDb::kForRead).get());
  if (block.isNull())
    return ids;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object;
    // The form of openObject that returns a result is used, so an entity that fails to open is
    // skipped and the walk goes on.
    if (it->objectId().openObject(object, OdDb::kForRead) == eOk && object->isKindOf(OdDbViewport::desc()))
      ids.append(it->objectId());
  }
  return ids;
}

// The sheet's own paper is the viewport with number 1. The result is null when no viewport has
// that number, so callers must be ready for a null id.
OdDbObjectId OdDbLayout::overallVportId() const
{
  for (const OdDbObjectId& id : getViewportArray()) {
    OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
    if (!viewport.isNull() && viewport->number() == 1)
      return id;
  }
  return OdDbObjectId();
}

void OdDbLayout::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  origin = m_ucsOrigin;
  xAxis = m_ucsX;
  yAxis = m_ucsY;
}

// Sets the three parts together and keeps the axes as given, without normalising them. The ids of
// a named coordinate system stay as they were.
void OdDbLayout::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  assertWriteEnabled();
  m_ucsOrigin = origin;
  m_ucsX = xAxis;
  m_ucsY = yAxis;
}

OdResult OdDbLayout::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbPlotSettings::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Codes are matched only under this subclass, because numbers such as 1 and 70 have other
  // meanings in the plot settings part read before it.
  dxfInSubclass(pFiler, L"AcDbLayout", [&](int code) {
    switch (code) {
    case 1: m_name = pFiler->rdString(); break;
    case 70: m_flags = pFiler->rdInt16(); break;
    case 71: m_tabOrder = pFiler->rdInt16(); break;
    case 10: m_limMin = pFiler->rdPoint2d(); break;
    case 11: m_limMax = pFiler->rdPoint2d(); break;
    case 12: m_insBase = pFiler->rdPoint3d(); break;
    case 14: m_extMin = pFiler->rdPoint3d(); break;
    case 15: m_extMax = pFiler->rdPoint3d(); break;
    case 146: m_elevation = pFiler->rdDouble(); break;
    case 13: m_ucsOrigin = pFiler->rdPoint3d(); break;
    case 16: m_ucsX = pFiler->rdVector3d(); break;
    case 17: m_ucsY = pFiler->rdVector3d(); break;
    case 76: m_orthoType = pFiler->rdInt16(); break;
    case 330: m_blockId = pFiler->rdObjectId(); break;
    case 331: m_lastViewportId = pFiler->rdObjectId(); break;
    case 345: m_ucsId = pFiler->rdObjectId(); break;
    case 346: m_baseUcsId = pFiler->rdObjectId(); break;
    // False tells the reader that this code was not taken here; each handled code has consumed its
    // value before true is returned.
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbLayout::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbPlotSettings::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbLayout");
  pFiler->wrString(1, m_name);
  pFiler->wrInt16(70, m_flags);
  // The tab order is an int in memory but a 16-bit value in DXF, in both directions.
  pFiler->wrInt16(71, OdInt16(m_tabOrder));
  pFiler->wrPoint2d(10, m_limMin);
  pFiler->wrPoint2d(11, m_limMax);
  pFiler->wrPoint3d(12, m_insBase);
  pFiler->wrPoint3d(14, m_extMin);
  pFiler->wrPoint3d(15, m_extMax);
  pFiler->wrDouble(146, m_elevation);
  pFiler->wrPoint3d(13, m_ucsOrigin);
  pFiler->wrVector3d(16, m_ucsX);
  pFiler->wrVector3d(17, m_ucsY);
  pFiler->wrInt16(76, m_orthoType);
  pFiler->wrObjectId(330, m_blockId);
  pFiler->wrObjectIdOpt(331, m_lastViewportId);
  pFiler->wrObjectIdOpt(345, m_ucsId);
  pFiler->wrObjectIdOpt(346, m_baseUcsId);
}

// The values carry no codes, so this list must match the one in dwgOutFields in order and type; a
// field added to one must go at the same place in the other. The fields are read whatever the base
// returned, and the base's result is passed on.
OdResult OdDbLayout::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbPlotSettings::dwgInFields(pFiler);
  rdAll(pFiler, m_name, m_tabOrder, m_flags, m_orthoType, m_limMin, m_limMax, m_insBase, m_extMin, m_extMax, m_ucsOrigin,
        m_ucsX, m_ucsY, m_elevation, m_blockId, m_lastViewportId, m_ucsId, m_baseUcsId);
  return res;
}

void OdDbLayout::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbPlotSettings::dwgOutFields(pFiler);
  wrAll(pFiler, m_name, m_tabOrder, m_flags, m_orthoType, m_limMin, m_limMax, m_insBase, m_extMin, m_extMax, m_ucsOrigin,
        m_ucsX, m_ucsY, m_elevation, m_blockId, m_lastViewportId, m_ucsId, m_baseUcsId);
}
