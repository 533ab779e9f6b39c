/*
 * Keeps the camera, display and coordinate system settings of a view-like table record and moves
 * them to and from drawing files. Simple setters replace one member after asserting write access,
 * while the setUcs overloads replace the stored origin and axes together, from explicit vectors,
 * from an orthographic view or from a UCS record. In DWG form the members pass through rdAll and
 * wrAll in one fixed order. In DXF form the class offers a reader for a single item and a writer
 * for the UCS groups, so the loop over the items and the remaining view groups are left to the
 * caller.
 */
#include "OdDbAbstractViewTableRecord.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbUCSTableRecord.h"
#include "OdAbstractViewPE.h"
#include "OdError.h"

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord, KIT_RX_NO_CREATOR)

void OdDbAbstractViewTableRecord::setCenterPoint(const OdGePoint2d& p) { assertWriteEnabled(); m_center = p; }
void OdDbAbstractViewTableRecord::setHeight(double v) { assertWriteEnabled(); m_height = v; }
void OdDbAbstractViewTableRecord::setWidth(double v) { assertWriteEnabled(); m_width = v; }
void OdDbAbstractViewTableRecord::setTarget(const OdGePoint3d& p) { assertWriteEnabled(); m_target = p; }
void OdDbAbstractViewTableRecord::setViewDirection(const OdGeVector3d& v) { assertWriteEnabled(); m_viewDirection = v; }
void OdDbAbstractViewTableRecord::setViewTwist(double v) { assertWriteEnabled(); m_viewTwist = v; }
void OdDbAbstractViewTableRecord::setLensLength(double v) { assertWriteEnabled(); m_lensLength = v; }
void OdDbAbstractViewTableRecord::setFrontClipDistance(double v) { assertWriteEnabled(); m_frontClip = v; }
void OdDbAbstractViewTableRecord::setBackClipDistance(double v) { assertWriteEnabled(); m_backClip = v; }
void OdDbAbstractViewTableRecord::setViewMode(OdInt16 v) { assertWriteEnabled(); m_viewMode = v; }
void OdDbAbstractViewTableRecord::setRenderMode(OdDb::RenderMode v) { assertWriteEnabled(); m_renderMode = OdInt16(v); }
void OdDbAbstractViewTableRecord::setElevation(double v) { assertWriteEnabled(); m_elevation = v; }
// Changes the type number and nothing else: the stored origin and axes stay as they are. Use
// setUcs with a view when the axes should follow.
void OdDbAbstractViewTableRecord::setOrthographicUcs(OdDb::OrthographicView v) { assertWriteEnabled(); m_orthoType = OdInt16(v); }
// Records the id without opening it, so the origin and axes are not refreshed from that record;
// setUcs with an id does both.
void OdDbAbstractViewTableRecord::setUcsName(const OdDbObjectId& id) { assertWriteEnabled(); m_ucsId = id; }

void OdDbAbstractViewTableRecord::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  origin = m_ucsOrigin;
  xAxis = m_ucsXAxis;
  yAxis = m_ucsYAxis;
}

void OdDbAbstractViewTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  assertWriteEnabled();
  m_ucsOrigin = origin;
  m_ucsXAxis = xAxis;
  m_ucsYAxis = yAxis;
}

void OdDbAbstractViewTableRecord::setUcs(OdDb::OrthographicView view, const OdDbDatabase*)
{
  OdGeVector3d x, y;
  // The axes are looked up before anything is changed, so a view that has none throws and leaves
  // the record as it was.
  if (!OdAbstractViewPE::orthographicAxes(view, x, y))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // An orthographic system starts again from a default point; an origin set earlier does not
  // survive this call.
  m_ucsOrigin = OdGePoint3d();
  m_ucsXAxis = x;
  m_ucsYAxis = y;
  m_orthoType = OdInt16(view);
  // The axes no longer come from a UCS record, so the link to one is cleared.
  m_ucsId = OdDbObjectId();
}

void OdDbAbstractViewTableRecord::setUcs(const OdDbObjectId& ucsId)
{
  // The cast leaves a null pointer when the opened object is of another class, and that is
  // reported as invalid input before any member changes.
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::cast(ucsId.openObject().get());
  if (ucs.isNull())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // The values are copied, so later edits to the UCS record do not reach this view until setUcs is
  // called again.
  m_ucsOrigin = ucs->origin();
  m_ucsXAxis = ucs->xAxis();
  m_ucsYAxis = ucs->yAxis();
  // Zero stands for a non-orthographic system, which makes isUcsOrthographic answer false
  // afterwards.
  m_orthoType = 0;
  m_ucsId = ucsId;
}

bool OdDbAbstractViewTableRecord::isUcsOrthographic(OdDb::OrthographicView& view, const OdDbDatabase*) const
{
  // The output is filled in even when the answer is false, so callers should test the result
  // before using it. A stored 0 gives false, and a stored kTopView gives true with that view.
  view = OdDb::OrthographicView(m_orthoType);
  return m_orthoType >= OdDb::kTopView && m_orthoType <= OdDb::kRightView;
}

OdResult OdDbAbstractViewTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dwgInFields(pFiler);
  // DWG data carries no field codes here, so the values are told apart by position alone. The list
  // must stay in step with the one in dwgOutFields, or every later value is read from the wrong
  // place.
  rdAll(pFiler, m_center, m_height, m_width, m_target, m_viewDirection, m_viewTwist, m_lensLength, m_frontClip,
        m_backClip, m_viewMode, m_renderMode, m_ucsOrigin, m_ucsXAxis, m_ucsYAxis, m_elevation, m_orthoType, m_ucsId,
        m_baseUcsId);
  return res;
}

void OdDbAbstractViewTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbSymbolTableRecord::dwgOutFields(pFiler);
  wrAll(pFiler, m_center, m_height, m_width, m_target, m_viewDirection, m_viewTwist, m_lensLength, m_frontClip,
        m_backClip, m_viewMode, m_renderMode, m_ucsOrigin, m_ucsXAxis, m_ucsYAxis, m_elevation, m_orthoType, m_ucsId,
        m_baseUcsId);
}

// Reads at most one item per call. True means the value was taken from the filer; false means
// nothing was read, so the caller can still handle the code itself. The centre, height, width,
// target, direction and twist have no case here and depend on that.
bool OdDbAbstractViewTableRecord::dxfInViewItem(OdDbDxfFiler* pFiler, int code)
{
  switch (code) {
  case 2: setNameRaw(pFiler->rdString()); break;
  case 70: setFlagsRaw(pFiler->rdInt16()); break;
  case 42: m_lensLength = pFiler->rdDouble(); break;
  case 43: m_frontClip = pFiler->rdDouble(); break;
  case 44: m_backClip = pFiler->rdDouble(); break;
  case 71: m_viewMode = pFiler->rdInt16(); break;
  case 281: m_renderMode = pFiler->rdInt16(); break;
  case 110: m_ucsOrigin = pFiler->rdPoint3d(); break;
  case 111: m_ucsXAxis = pFiler->rdVector3d(); break;
  case 112: m_ucsYAxis = pFiler->rdVector3d(); break;
  case 79: m_orthoType = pFiler->rdInt16(); break;
  case 146: m_elevation = pFiler->rdDouble(); break;
  case 345: m_ucsId = pFiler->rdObjectId(); break;
  case 346: m_baseUcsId = pFiler->rdObjectId(); break;
  default: return false;
  }
  return true;
}

// Writes the UCS groups under the same codes that dxfInViewItem reads. The other codes accepted
// there, such as 42 or 71, are not written here and remain the caller's task.
void OdDbAbstractViewTableRecord::dxfOutUcsFields(OdDbDxfFiler* pFiler) const
{
  pFiler->wrPoint3d(110, m_ucsOrigin);
  pFiler->wrVector3d(111, m_ucsXAxis);
  pFiler->wrVector3d(112, m_ucsYAxis);
  pFiler->wrInt16(79, m_orthoType);
  pFiler->wrDouble(146, m_elevation);
  pFiler->wrObjectIdOpt(345, m_ucsId);
  pFiler->wrObjectIdOpt(346, m_baseUcsId);
}
