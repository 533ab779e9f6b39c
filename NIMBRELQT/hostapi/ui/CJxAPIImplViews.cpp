// Views and viewports of the documents through the host interface: the
// active viewport read and chosen, zoom to the extents, a 3D view (stored
// in the view; the drawing is shown in plan), a view record applied, and
// the cursor operations that are refused. A document is named by its
// number.
#include "CJxAPIImpl.h"
#include <CJxDatabase.h>
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <CJxView.h>
#include <OdDbLayout.h>
#include <OdError.h>
#include <OdGeExtents3d.h>
#include <OdResBuf.h>

namespace {

CJxDocumentManager* documentManager()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

// The document of the number, with its drawing; null when there is none.
CJxDocument* documentByNumber(int number)
{
  CJxDocumentManager* manager = documentManager();
  CJxDocument* document = manager ? manager->GetDocumentByJxNumber(OdUInt16(number)) : nullptr;
  return document && document->GetJxDatabase() ? document : nullptr;
}

void activate(CJxDocument* document)
{
  if (document && ACTIVE_DOCUMENT() != document)
    if (CJxDocumentManager* manager = documentManager())
      manager->SetActiveDocument(document);
}

} // namespace

int CJxAPIImpl::krt_getactvport(short* document, short* viewport)
{
  ResetVUDUZEZ();
  if (document)
    *document = -1;
  if (viewport)
    *viewport = -1;
  CJxDocument* own = GetJxDocument();
  if (!own)
    return kRtError;
  if (document)
    *document = own->GetJxNumber();
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return kRtError;
  try {
    OdResBufPtr value = db->getSysVar(L"CVPORT");
    if (value.isNull())
      return kRtError;
    if (viewport)
      *viewport = value->getInt16();
  } catch (const OdError&) {
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_setactvport(short number, short viewport)
{
  ResetVUDUZEZ();
  CJxDocument* document = documentByNumber(number);
  if (!document)
    return kRtError;
  activate(document);
  try {
    CJxDatabase* db = document->GetJxDatabase();
    OdDbLayoutPtr layout = OdDbLayout::cast(db->currentLayoutId().openObject().get());
    const bool model = layout.isNull() || layout->getBlockTableRecordId() == db->getModelSpaceId();
    OdResBufPtr value = OdResBuf::newRb(kRtShort);
    value->setInt16(OdInt16(model ? viewport + 2 : viewport));
    db->setSysVar(L"CVPORT", value.get());
  } catch (const OdError&) {
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_zoomext(short number, int)
{
  ResetVUDUZEZ();
  CJxDocument* document = documentByNumber(number);
  if (!document)
    return kRtError;
  activate(document);
  CJxView* view = document->GetActiveJxView();
  if (!view)
    return kRtError;
  try {
    // The drawing's changes heard so far are taken in first, so that what
    // was just drawn counts.
    CJxDisplayDevice* device = document->GetJxDisplayDevice();
    if (device)
      device->Update();
    OdGeExtents3d extents;
    // An empty drawing has nothing to zoom to; the view stays.
    if (!view->viewExtents(extents) || !extents.isValidExtents())
      return kRtNormal;
    // The box is in the view's eye coordinates (its target at the origin):
    // its middle is taken back into the drawing as the new target.
    const OdGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    const double aspect = view->GetHeight() > 0 ? double(view->GetWidth()) / view->GetHeight() : 1;
    const double w = high.x - low.x, h = high.y - low.y;
    double height = std::max(h, w / aspect) * 1.02;
    if (!(height > 0))
      height = view->fieldHeight();
    const OdGePoint3d centre =
      view->worldToEyeTransform().inverse() * OdGePoint3d((low.x + high.x) / 2, (low.y + high.y) / 2, 0);
    OdGeVector3d back = view->position() - view->target();
    if (!(back.length() > 0))
      back = OdGeVector3d(0, 0, 1);
    view->setView(centre + back, centre, view->upVector(), height * aspect, height,
                  view->isPerspective() ? CJxView::kPerspective : CJxView::kParallel);
    if (device)
      device->Redraw();
  } catch (const OdError&) {
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_set3dview(int number, int index, const double* direction, const double* up, const double* offset,
                              double height)
{
  ResetVUDUZEZ();
  if (!direction || !up || !offset)
    return kRtError;
  OdGeVector3d d = CJxAPI::GetPoint3D(direction).asVector();
  const OdGeVector3d u = CJxAPI::GetPoint3D(up).asVector();
  const OdGeVector3d c = CJxAPI::GetPoint3D(offset).asVector();
  if (d.length() <= 1e-10)
    return kRtError;
  d.normalize();
  CJxDocument* document = documentByNumber(number);
  CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr;
  // The display device has one view, the active one.
  CJxView* view = device && index == 0 ? device->GetActiveJxView() : nullptr;
  if (!view || !(height > 0))
    return kRtError;
  const double ratio = view->fieldHeight() > 0 ? view->fieldWidth() / view->fieldHeight() : 1;
  view->setView(OdGePoint3d::kOrigin - (d + c), OdGePoint3d::kOrigin, u.crossProduct(d), height * ratio, height,
                view->isPerspective() ? CJxView::kPerspective : CJxView::kParallel);
  // The view was set as asked.
  return kRtNormal;
}

int CJxAPIImpl::krt_setviewW(const krt_resbufW* list, int viewport)
{
  ResetVUDUZEZ();
  CJxDatabase* db = GetJxDatabase();
  if (!db || !list)
    return kRtError;
  const krt_resbufW* flags = list;
  while (flags && flags->restype != 70)
    flags = flags->rbnext;
  if (!flags)
    return kRtError;
  const bool model = db->getTILEMODE();
  if (model == (flags->resval.rint == 1))
    return kRtError;
  if (viewport < -1 || viewport > 3 || (!model && viewport > 0))
    return kRtError;
  short number = -1, current = -1;
  const int rc = krt_getactvport(&number, &current);
  if (rc != kRtNormal)
    return rc;
  if (krt_tblmodW(list) != kRtNormal)
    return kRtError;
  // The record is applied; the viewport is asked for, and the record stands
  // whether it is taken or not (a layout refuses viewport 0).
  if (viewport >= 0)
    krt_setactvport(number, short(viewport));
  return kRtNormal;
}

int CJxAPIImpl::krt_setviewA(const krt_resbufA* list, int viewport)
{
  krt_resbufW* wide = list ? ConvertToW(list, 0) : nullptr;
  const int rc = krt_setviewW(wide, viewport);
  krt_relrbW(wide);
  return rc;
}

int CJxAPIImpl::krt_setcursor(short number, int)
{
  ResetVUDUZEZ();
  // The cursor's shape is the view's own: the document comes forward only.
  activate(documentByNumber(number));
  return kRtError;
}

int CJxAPIImpl::krt_getcursor(short number, int*)
{
  ResetVUDUZEZ();
  documentByNumber(number);
  return kRtError;
}

int CJxAPIImpl::krt_tabletinfoW(tablet_recW*)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_tabletinfoA(tablet_recA*)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_compfontW(const wchar_t*, const wchar_t*)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_compfontA(const char* font, const char* substitute)
{
  return krt_compfontW(font ? Conv(font).c_str() : nullptr, substitute ? Conv(substitute).c_str() : nullptr);
}
