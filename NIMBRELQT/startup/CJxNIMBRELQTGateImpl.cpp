#include "CJxNIMBRELQTGateImpl.h"
#include "CJxApplication.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIImpl.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxUserIO.h>

namespace {

// The hub's, once the kit has started.
CJxSystemServicesImpl* hub() { return dynamic_cast<CJxSystemServicesImpl*>(GetJxSystemServices()); }

} // namespace

CJxNIMBRELQTGateImpl::CJxNIMBRELQTGateImpl() { SetJxNIMBRELQTGate(this); }

CJxNIMBRELQTGateImpl::~CJxNIMBRELQTGateImpl() = default;

int CJxNIMBRELQTGateImpl::GetNoteEditor(CJxCommandContext* context, OdSmartPtr<OdDbEntity>& entity, int first,
                                        int second, const CJxString& text, std::vector<CJxTracker*>* trackers,
                                        const OdGePlane* plane, bool option)
{
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  if (!io)
    return -5001;
  return io->GetNoteEditor(entity, first, second, text, trackers, plane, option);
}

void CJxNIMBRELQTGateImpl::RestoreCurrentWorkspace()
{
  CJxSystemServicesImpl* services = hub();
  if (!services)
    return;
  CJxUIImpl* ui = services->GetJxUIImpl();
  ui->ResetWorkspaceToolbars();
  if (CJxProfileImpl* profile = services->GetJxProfileManagerImpl()->ProfileGetCurrent())
    profile->ApplySettingsCopyToToolBar();
  ui->LoadToolbarsFromWorkspace();
}

void CJxNIMBRELQTGateImpl::LoadToolbarsFromWorkspace()
{
  if (CJxSystemServicesImpl* services = hub())
    services->GetJxUIImpl()->LoadToolbarsFromWorkspace();
}
