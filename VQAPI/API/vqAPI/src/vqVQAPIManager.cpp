/*
 * Starts and stops the API for the host and answers the host's questions about it. InitVqApi takes
 * the interface, makes sure there is an application object and loads the add-ins; UninitVqApi
 * undoes this and refuses if the interface or the application object is gone. The remaining
 * methods depend on that application object or on the interface being bound.
 */
#include "vqVQAPIManager.h"
#include "vqAddinMgr.h"
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include "vqMain.h"

vqVQAPIManager::vqVQAPIManager() = default;
vqVQAPIManager::~vqVQAPIManager() = default;

bool vqVQAPIManager::InitVqApi()
{
  if (!acquireVqInterfaceX())
    return false;
  if (!vqApplication_o::GetVqApplication())
    vqApplication_o::CreateVqApp_o();
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  connectToInterface();
  // The flag lives in the application object and is set before loading, so a repeated call does
  // not load the add-ins twice.
  if (!app->isAddinListGenerated()) {
    vqAddinMgr& manager = app->getAddinMgr();
    manager.setCollectingMessages(true);
    manager.generateAddinList();
    app->setAddinListGenerated();
    manager.loadAddins();
    manager.setCollectingMessages(false);
  }
  return true;
}

bool vqVQAPIManager::UninitVqApi()
{
  if (!getVqInterfaceX())
    return false;
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (!app)
    return false;
  if (vqApplicationEvents* sink = app->GetEventSink())
    sink->DestroyNotify();
  // Add-ins are unloaded while the interface is still connected and the application object, which
  // owns their manager, still exists.
  app->getAddinMgr().unloadAddins();
  disconnectInterface();
  vqApplication_o::DeleteVqApp_o();
  return true;
}

bool vqVQAPIManager::IsVqApiEnabled() const
{
  return isVqInterfaceBound();
}

bool vqVQAPIManager::fCJxEditorReactorImpl_commandWillStart_SkipUndoRecording(OdEdCommand*, CJxDocument* doc)
{
  // Asked at every command's start: without an application object there is
  // nothing to bind for.
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (!doc || !app || !isVqInterfaceBound())
    return false;
  vqDocument_o* document = app->getDocument(doc);
  return document && document->IsNoUndoForCommands();
}

bool vqVQAPIManager::fCJxStartupSwitches_GetValue_SetActivexMode()
{
  return IsVqApiEnabled();
}

bool vqVQAPIManager::fCJxCommandOpenVq_processDllFile(const CJxString& path)
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (!app)
    return false;
  return app->getAddinMgr().openDllFile(path.toQString());
}
