// The status texts of grtext, the cursor position and the extents of a set
// or an entity through the host interface. A set's name reaches a set only
// through the table of the sets handed out, never as an address.
#include "CJxAPIImpl.h"
#include "CKRTSelectionSets.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxMainFrame.h>
#include <CJxSelectionSet.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <OdDbEntity.h>
#include <OdDbLayout.h>
#include <OdError.h>
#include <OdGeExtents3d.h>
#include <OdResBuf.h>

namespace {

// Null as soon as one link is absent: the services, the main frame or the bar itself.
CJxStatusBar* statusBar()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetStatusBar() : nullptr;
}

} // namespace

// The box number selects the place: -2 is the status bar's text, -1 the MODEMACRO variable, and no
// box at all clears both. The last argument, the highlight, is not read.
int CJxAPIImpl::krt_grtextW(const wchar_t* text, const int* box, int)
{
  ResetVUDUZEZ();
  const CJxString shown(text ? text : L"");
  auto setModeMacro = [this](const wchar_t* value) {
    krt_resbufW rb{};
    rb.restype = kRtString;
    // The field takes a pointer to non-const text, hence the cast; the value itself is not changed
    // here.
    rb.resval.rstring = const_cast<wchar_t*>(value);
    krt_setvarW(L"MODEMACRO", &rb);
  };
  // The reset of both places returns kRtNil, not kRtNormal.
  if (!box) {
    if (CJxStatusBar* bar = statusBar())
      bar->SetText(CJxString(), false);
    setModeMacro(L"");
    return kRtNil;
  }
  if (*box == -2) {
    if (CJxStatusBar* bar = statusBar())
      bar->SetText(shown, false);
    return kRtNormal;
  }
  if (*box == -1) {
    setModeMacro(text ? text : L"");
    return kRtNormal;
  }
  // Another box, such as 0, changes nothing on the screen.
  return kRtNil;
}

int CJxAPIImpl::krt_grtextA(const char* text, const int* box, int highlight)
{
  return krt_grtextW(text ? Conv(text).c_str() : nullptr, box, highlight);
}

// The manager keeps the cursor in world coordinates; the caller gets it in the current UCS, and a
// failed conversion leaves out unwritten.
int CJxAPIImpl::krt_getcurr_mousepos(double* out)
{
  ResetVUDUZEZ();
  CJxDocument* document = GetJxDocument();
  auto* manager = document ? dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO()) : nullptr;
  if (!GetJxDatabase() || !manager || !out)
    return kRtError;
  return WcsToUcs(manager->GetFinalCursorPoint(), out);
}

int CJxAPIImpl::krt_boundingbox(const krt_name name, double* minimum, double* maximum)
{
  ResetVUDUZEZ();
  CJxDatabase* db = GetJxDatabase();
  if (!db || !minimum || !maximum)
    return kRtError;
  if (!name || (name[0] == 0 && name[1] == 0)) {
    // No name (a null one, or both its words zero): the extents the drawing
    // keeps for the current space.
    OdDbLayoutPtr layout = OdDbLayout::cast(db->currentLayoutId().openObject().get());
    // If the current layout can't be opened as one, model space is assumed.
    const bool model = layout.isNull() || layout->getBlockTableRecordId() == db->getModelSpaceId();
    try {
      OdResBufPtr low = db->getSysVar(model ? L"EXTMIN" : L"PEXTMIN");
      OdResBufPtr high = db->getSysVar(model ? L"EXTMAX" : L"PEXTMAX");
      if (low.isNull() || high.isNull())
        return kRtError;
      CJxAPI::GetPointKRT(low->getPoint3d(), minimum);
      CJxAPI::GetPointKRT(high->getPoint3d(), maximum);
    } catch (const OdError&) {
      return kRtError;
    }
    return kRtNormal;
  }
  // The name is looked up among the selection sets first and taken as an entity only if no set has
  // it. An empty set is still a set, and ends in kRtError below.
  std::vector<OdDbObjectId> ids;
  if (CJxSelectionSet* set = GetKRTSelectionSets() ? GetKRTSelectionSets()->GetSS(name) : nullptr) {
    for (int i = 0; i < set->GetLength(); ++i)
      ids.push_back(set->GetId(i));
  } else {
    OdDbObjectId id;
    const int lookup = CJxAPI::GetObjectId(name, id);
    if (lookup != kRtNormal)
      return lookup;
    if (id.isNull() || !id.isValid())
      return kRtError;
    ids.push_back(id);
  }
  if (ids.empty())
    return kRtError;
  bool any = false;
  OdGeExtents3d box;
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d extents;
    // An entity that can't be opened or has no valid extents is passed over, so one such member
    // doesn't spoil the box of the others.
    if (entity.isNull() || entity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
      continue;
    // The first box is taken as it is and later ones are joined to it: (0,0)-(2,1) and (5,3)-(6,4)
    // give (0,0)-(6,4).
    if (!any)
      box = extents;
    else
      box.addExt(extents);
    any = true;
  }
  // When no member had extents, the caller's two points stay untouched.
  if (!any)
    return kRtError;
  // The corners are handed out as the entities report them, with no conversion to the current UCS.
  CJxAPI::GetPointKRT(box.minPoint(), minimum);
  CJxAPI::GetPointKRT(box.maxPoint(), maximum);
  return kRtNormal;
}
