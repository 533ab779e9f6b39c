// The host's database extension as the kit keeps it: one installed object,
// and the kit's own parts of it.
#include "CJxDbExtension.h"
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbLayoutManagerReactor.h"
#include "OdGiRasterImage.h"
#include "OdGsCache.h"
#include <algorithm>
#include <vector>

namespace {
CJxDbExtension* g_dbExtension = nullptr;

std::vector<OdDbLayoutManagerReactor*>& layoutReactors()
{
  static std::vector<OdDbLayoutManagerReactor*> list;
  return list;
}
} // namespace

CJxDbExtension::CJxDbExtension() = default;
CJxDbExtension::~CJxDbExtension() = default;

OdResult CJxDbExtension::applyLayoutSettings(OdDbPlotSettings*) const { return eOk; }
void CJxDbExtension::SetExtArcOn(bool) {}

bool CJxDbExtension::IsUndoingBlock(const OdDbDatabase* db) const
{
  return db && db->impl() && db->impl()->m_undoingBlock;
}

void SetJxDbExtension(CJxDbExtension* extension) { g_dbExtension = extension; }
CJxDbExtension* GetJxDbExtension() { return g_dbExtension; }

OdGsModel::~OdGsModel() = default;
OdGsCache::~OdGsCache() = default;
OdGsView::~OdGsView() = default;
// The raster image's own source file is the raster services' (their
// pictures); until it is here, its destructor is defined with the hooks.
OdGiRasterImage::~OdGiRasterImage() = default;

OdDbLayoutManagerReactor::~OdDbLayoutManagerReactor() { odDbRemoveLayoutManagerReactor(this); }

void odDbAddLayoutManagerReactor(OdDbLayoutManagerReactor* reactor)
{
  auto& list = layoutReactors();
  if (reactor && std::find(list.begin(), list.end(), reactor) == list.end())
    list.push_back(reactor);
}

void odDbRemoveLayoutManagerReactor(OdDbLayoutManagerReactor* reactor)
{
  auto& list = layoutReactors();
  list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
}

// Tells the layout reactors of a switch: through the host's hooks when it
// installed them (it may hand the notice on in its own way), else
// directly. The list as it was when the switch began hears it.
void odDbFireLayoutSwitch(const OdString& oldName, const OdDbObjectId& oldId, const OdString& newName,
                          const OdDbObjectId& newId)
{
  const std::vector<OdDbLayoutManagerReactor*> list = layoutReactors();
  CJxDbExtension* ext = GetJxDbExtension();
  for (OdDbLayoutManagerReactor* r : list) {
    if (!oldId.isNull()) {
      if (ext)
        ext->fire_layoutToBeDeactivated(r, oldName, oldId);
      else
        r->layoutToBeDeactivated(oldName, oldId);
    }
    if (ext)
      ext->fire_layoutToBeActivated(r, newName, newId);
    else
      r->layoutToBeActivated(newName, newId);
  }
}

void odDbFireLayoutActivated(const OdString& name, const OdDbObjectId& id)
{
  const std::vector<OdDbLayoutManagerReactor*> list = layoutReactors();
  for (OdDbLayoutManagerReactor* r : list)
    r->layoutActivated(name, id);
}
