// The host's database extension as the kit keeps it: one installed object,
// and the kit's own parts of it.
#include "CJxDbExtension.h"
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbLayoutManager.h"
#include "OdGiRasterImage.h"
#include "OdGsCache.h"
#include <algorithm>
#include <vector>

namespace {
CJxDbExtension* g_dbExtension = nullptr;
} // namespace

CJxDbExtension::CJxDbExtension() = default;
CJxDbExtension::~CJxDbExtension() = default;

OdResult CJxDbExtension::applyLayoutSettings(OdDbPlotSettings*) const { return eOk; }
void CJxDbExtension::SetExtArcOn(bool) {}

bool CJxDbExtension::IsUndoingBlock(const OdDbDatabase* db) const
{
  return db && db->isUndoingBlock();
}

void SetJxDbExtension(CJxDbExtension* extension) { g_dbExtension = extension; }
CJxDbExtension* GetJxDbExtension() { return g_dbExtension; }

OdGsModel::~OdGsModel() = default;
OdGsCache::~OdGsCache() = default;
OdGsView::~OdGsView() = default;

void odDbAddLayoutManagerReactor(OdDbLayoutManagerReactor* reactor) { odDbLayoutManager()->addReactor(reactor); }

void odDbRemoveLayoutManagerReactor(OdDbLayoutManagerReactor* reactor) { odDbLayoutManager()->removeReactor(reactor); }

// Tells the layout reactors of a switch: through the host's hooks when it
// installed them (it may hand the notice on in its own way), else
// directly. The list as it was when the switch began hears it.
void odDbFireLayoutSwitch(const OdString& oldName, const OdDbObjectId& oldId, const OdString& newName,
                          const OdDbObjectId& newId)
{
  const std::vector<OdDbLayoutManagerReactor*> list = odDbLayoutManager()->reactors();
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
  const std::vector<OdDbLayoutManagerReactor*> list = odDbLayoutManager()->reactors();
  for (OdDbLayoutManagerReactor* r : list)
    if (odDbLayoutManager()->hasReactor(r))
      r->layoutActivated(name, id);
}
