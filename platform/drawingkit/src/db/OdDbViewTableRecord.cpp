/*
 * Holds a named view's settings, its link to a UCS, and a category name kept in extended data
 * instead of a field. The setUcs overloads let the base class do the work and then mark the UCS as
 * associated, which decides whether the DXF output carries UCS fields. DXF filing starts from the
 * symbol table record and handles the view's fields here, while DWG filing goes through the
 * abstract view record and adds a few fields after it.
 */
#include "OdDbViewTableRecord.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdDbDatabase.h"
#include "OdDbRegAppTable.h"
#include "OdDbRegAppTableRecord.h"
#include "OdResBuf.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbViewTableRecord, OdDbAbstractViewTableRecord, KIT_RX_CREATOR(OdDbViewTableRecord), L"VIEW", nullptr)

void OdDbViewTableRecord::setIsPaperspaceView(bool v) { setFlags(OdInt16(v ? (flags() | 1) : (flags() & ~1))); }
void OdDbViewTableRecord::setIsCameraPlottable(bool v) { assertWriteEnabled(); m_cameraPlottable = v; }
void OdDbViewTableRecord::setBackground(const OdDbObjectId& id) { assertWriteEnabled(); m_background = id; }
namespace {
const wchar_t* const kCategoryApp = L"TESSARINE_VIEW";
}

OdString OdDbViewTableRecord::getCategoryName() const
{
  // The loop starts at the second item because the first one names the application. The first
  // string of type 1000 is the category, and an empty string comes back when there is none.
  OdResBufPtr rb = xData(kCategoryApp);
  for (rb = rb.isNull() ? rb : rb->next(); !rb.isNull(); rb = rb->next())
    if (rb->restype() == 1000)
      return rb->getString();
  return OdString();
}

void OdDbViewTableRecord::setCategoryName(const OdString& category)
{
  assertWriteEnabled();
  // Clearing a category that isn't set ends here, so it neither registers the application nor
  // touches the extended data.
  if (category.isEmpty() && getCategoryName().isEmpty())
    return;
  if (OdDbDatabase* db = database()) {
    OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject().get());
    // The table is opened for reading first and reopened for writing only if the application isn't
    // registered yet. The read pointer is released before the write open, so that the two don't
    // overlap.
    if (!apps.isNull() && !apps->has(kCategoryApp)) {
      apps.release();
      apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject(OdDb::kForWrite).get());
      OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
      app->setName(kCategoryApp);
      apps->add(app.get());
    }
  }
  // With an empty category the chain is the 1001 item alone, which leaves getCategoryName no 1000
  // string to find.
  OdResBufPtr head = OdResBuf::newRb(1001, kCategoryApp);
  if (!category.isEmpty())
    head->setNext(OdResBuf::newRb(1000, category).get());
  setXData(head.get());
}

void OdDbViewTableRecord::disassociateUcsFromView()
{
  // The UCS goes back to the world origin and axes, and both UCS ids become null, so nothing of
  // the former UCS stays behind once the association flag is off.
  assertWriteEnabled();
  m_ucsAssociated = false;
  m_ucsOrigin = OdGePoint3d();
  m_ucsXAxis = OdGeVector3d(1, 0, 0);
  m_ucsYAxis = OdGeVector3d(0, 1, 0);
  m_orthoType = 0;
  m_ucsId = OdDbObjectId();
  m_baseUcsId = OdDbObjectId();
}

void OdDbViewTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  OdDbAbstractViewTableRecord::setUcs(origin, xAxis, yAxis);
  // A UCS given by bare origin and axes is neither an orthographic one nor a named one, so a type
  // or id left from an earlier call must not survive.
  m_orthoType = 0;
  m_ucsId = OdDbObjectId();
  m_ucsAssociated = true;
}

void OdDbViewTableRecord::setUcs(OdDb::OrthographicView view, const OdDbDatabase* database)
{
  OdDbAbstractViewTableRecord::setUcs(view, database);
  m_ucsAssociated = true;
}

void OdDbViewTableRecord::setUcs(const OdDbObjectId& ucsId)
{
  OdDbAbstractViewTableRecord::setUcs(ucsId);
  m_ucsAssociated = true;
}
void OdDbViewTableRecord::setLayout(const OdDbObjectId& id) { assertWriteEnabled(); m_layout = id; }

OdResult OdDbViewTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Codes not listed go on to dxfInViewItem. Among the codes that dxfOutFields writes, 42, 43, 44,
  // 71 and 281 take that way.
  dxfInSubclass(pFiler, L"AcDbViewTableRecord", [&](int code) {
    switch (code) {
    case 40: m_height = pFiler->rdDouble(); break;
    case 10: m_center = pFiler->rdPoint2d(); break;
    case 41: m_width = pFiler->rdDouble(); break;
    case 11: m_viewDirection = pFiler->rdVector3d(); break;
    case 12: m_target = pFiler->rdPoint3d(); break;
    case 50: m_viewTwist = pFiler->rdAngle(); break;
    case 72: m_ucsAssociated = pFiler->rdInt16() != 0; break;
    case 73: m_cameraPlottable = pFiler->rdInt16() != 0; break;
    case 332: m_background = pFiler->rdObjectId(); break;
    default: return dxfInViewItem(pFiler, code);
    }
    return true;
  });
  return eOk;
}

void OdDbViewTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbViewTableRecord");
  dxfOutNameAndFlags(pFiler);
  pFiler->wrDouble(40, m_height);
  pFiler->wrPoint2d(10, m_center);
  pFiler->wrDouble(41, m_width);
  pFiler->wrVector3d(11, m_viewDirection);
  pFiler->wrPoint3d(12, m_target);
  pFiler->wrDouble(42, m_lensLength);
  pFiler->wrDouble(43, m_frontClip);
  pFiler->wrDouble(44, m_backClip);
  pFiler->wrAngle(50, m_viewTwist);
  pFiler->wrInt16(71, m_viewMode);
  pFiler->wrInt16(281, m_renderMode);
  pFiler->wrInt16(72, m_ucsAssociated ? 1 : 0);
  pFiler->wrInt16(73, m_cameraPlottable ? 1 : 0);
  // A background that is gone is named no more.
  if (!m_background.isNull() && !m_background.isErased())
    pFiler->wrObjectId(332, m_background);
  // The UCS fields follow only when group 72 was written as 1.
  if (m_ucsAssociated)
    dxfOutUcsFields(pFiler);
}

OdResult OdDbViewTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbAbstractViewTableRecord::dwgInFields(pFiler);
  // These four fields must be read in the order dwgOutFields writes them, after the base part.
  rdAll(pFiler, m_ucsAssociated, m_cameraPlottable);
  m_background = pFiler->rdSoftPointerId();
  m_layout = pFiler->rdSoftPointerId();
  return res;
}

void OdDbViewTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbAbstractViewTableRecord::dwgOutFields(pFiler);
  wrAll(pFiler, m_ucsAssociated, m_cameraPlottable);
  pFiler->wrSoftPointerId(m_background);
  pFiler->wrSoftPointerId(m_layout);
}
