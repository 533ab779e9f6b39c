#pragma once
// The application object's listeners of the host and the kit, which turn
// their notices into API events: the editor reactor (commands starting,
// ending and cancelled, saves, variables, the main window going), the
// layout-manager reactor (the active sheet) and the profile-manager
// reactor (a profile reset keeps the loaded add-ins). Each handler does
// nothing while no application object exists or nobody listens.
#include <CJxEditorReactor.h>
#include <CJxProfileManagerReactor.h>
#include "vqUIReactor.h"
#include <OdDbLayoutManagerReactor.h>
#include <QList>
#include <QString>

class QTranslator;


class vqOdEditorReactor : public CJxEditorReactor
{
public:
  // Installs the module's translation and registers the UI reactor with
  // the UI manager when there is one.
  vqOdEditorReactor();
  // Removes the translation and the UI reactor (when still held).
  ~vqOdEditorReactor() override;
  vqOdEditorReactor(vqOdEditorReactor const&) = delete;
  vqOdEditorReactor& operator=(vqOdEditorReactor const&) = delete;

  void commandWillStart(const OdString& name) override;
  void commandEnded(const OdString& name) override;
  void commandCancelled(const OdString& name) override;
  void beginSaveEx(CJxDatabase* db, const CJxString& intendedName, int fileType, int version) override;
  void saveComplete(OdDbDatabase* db, const OdString& actualName) override;
  // The option tables that map variables to events come with the options
  // object: until then no variable is known and nothing is fired.
  void sysVarChanged(OdDbDatabase* db, const OdString& name) override;
  // The UI reactor goes with the main window; a later destruction finds
  // nothing to remove.
  void mainFrameDestroyed(QMainWindow* window) override;

  vqUIReactor* uiReactor() const { return m_pUIReactor; }
  // How often a UI reactor was removed from the UI manager (once at most).
  int uiReactorRemovals() const { return m_nUIReactorRemovals; }

private:
  void removeUIReactor();

  QTranslator* m_pTranslator = nullptr;
  vqUIReactor* m_pUIReactor = nullptr;
  int m_nUIReactorRemovals = 0;
};

class vqLayoutManagerReactorImpl : public OdDbLayoutManagerReactor
{
public:
  void layoutSwitched(const OdString& name, const OdDbObjectId& id) override;
};

class vqProfileManagerReactor : public CJxProfileManagerReactor
{
public:
  void currentProfileWillBeReset(const CJxString& name) override;
  void currentProfileReset(const CJxString& name) override;
};
