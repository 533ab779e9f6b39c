// Registries of the framework's single objects.
#include "CJxSystemServices.h"
#include "CJxDocumentManager.h"
#include "CJxDocumentManagerReactor.h"
#include "CJxMainFrame.h"
#include "CJxResources.h"
#include "CJxTestUtils.h"
#include "CJxVQAPIManager.h"
#include "CJxEditorReactor.h"
#include "CJxDatabaseReactor.h"
#include "CJxDatabase.h"
#include <OdError.h>

// Null until the matching setter is called. The setters only store the pointer and nothing here
// deletes it, so whoever registers an object keeps it alive while it is registered and sets null
// before destroying it.
static CJxSystemServices* g_services = nullptr;
static CJxResources* g_resources = nullptr;
static CJxVQAPIManager* g_vqapiManager = nullptr;
static CJxVQAPIHelper* g_vqapiHelper = nullptr;
static CJxTestUtils* g_testUtils = nullptr;

CJxSystemServices::~CJxSystemServices() = default;
CJxDocumentManager::~CJxDocumentManager() = default;
CJxMainFrame::~CJxMainFrame() = default;
CJxStatusBar::~CJxStatusBar() = default;
CJxResources::~CJxResources() = default;
CJxVQAPIManager::~CJxVQAPIManager() = default;
CJxVQAPIHelper::~CJxVQAPIHelper() = default;
CJxTestUtils::~CJxTestUtils() = default;

void SetJxSystemServices(CJxSystemServices* services) { g_services = services; }
CJxSystemServices* GetJxSystemServices() { return g_services; }

// Null when no services are registered, when they have no document manager, or when the manager
// has no active document, so callers must test the result.
CJxDocument* ACTIVE_DOCUMENT()
{
  if (!g_services)
    return nullptr;
  CJxDocumentManager* manager = g_services->GetJxDocumentManager();
  return manager ? manager->GetActiveDocument() : nullptr;
}

// Plain accessors without a lock: a second call of a setter replaces the first pointer, and a
// getter called before any setter returns null.
void SetJxResources(CJxResources* resources) { g_resources = resources; }
CJxResources* GetJxResources() { return g_resources; }
void SetJxVQAPIManager(CJxVQAPIManager* manager) { g_vqapiManager = manager; }
CJxVQAPIManager* GetJxVQAPIManager() { return g_vqapiManager; }
void SetVQAPIHelper(CJxVQAPIHelper* helper) { g_vqapiHelper = helper; }
CJxVQAPIHelper* GetVQAPIHelper() { return g_vqapiHelper; }
void SetJxTestUtils(CJxTestUtils* utils) { g_testUtils = utils; }
CJxTestUtils* GetJxTestUtils() { return g_testUtils; }

KIT_RX_DEFINE(CJxDocument, OdRxObject, KIT_RX_NO_CREATOR)
void CJxDocument::AttachDatabase(OdSmartPtr<CJxDatabase>) {}
// Of the classes registered here only CJxEditor gets a creator; the others cannot be made through
// their class descriptor.
KIT_RX_DEFINE(CJxDocumentIterator, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxDocumentManagerReactor, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxDatabaseReactor, OdDbDatabaseReactor, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxEditorReactor, OdEditorReactor, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxEditor, OdEditorImpl, KIT_RX_CREATOR(OdRxObjectImpl<CJxEditor>))
