/*
 * Follows each document event by looking up the document's window and the main window's window
 * manager afresh, and leaves the windows alone when either is missing. Creation frames the view
 * and prepares it for input; activation shows the frame, makes it current and moves the focus into
 * the view; deactivation disables the view again. Destruction and cancelled creation share one
 * removal path. Database events are passed on to the modules, and a completed activation or a
 * destruction ends with a posted request to refresh the properties.
 */
#include "CJxDocumentManagerReactorImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxDocumentWindowManager.h"
#include "CJxMainWindowImpl.h"
#include "JxProfileStartupSwitches.h"
#include "CJxStatusBarImpl.h"
#include <CJxDocumentManager.h>
#include <CJxModuleEvents.h>
#include <CJxPerformanceData.h>
#include "JxCustomEvents.h"
#include <QCoreApplication>
#include <QMdiSubWindow>

namespace {

CJxDocumentWindowManager* windowManager()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  return window ? window->GetDocumentWindowManager() : nullptr;
}

// The cast gives null for a null document as well as for one of another class, so callers need to
// test only the window they get back.
CJxDocumentWindow* windowOf(CJxDocument* document)
{
  auto* impl = dynamic_cast<CJxDocumentImpl*>(document);
  return impl ? impl->GetJxDocumentWindow() : nullptr;
}

void removeWindow(CJxDocument* document)
{
  CJxDocumentWindowManager* manager = windowManager();
  CJxDocumentWindow* window = windowOf(document);
  if (manager && window)
    manager->RemoveWindow(window);
}

} // namespace

void CJxDocumentManagerReactorImpl::DocumentCreateStarted(CJxDocument*) { GetPerformanceData()->Clear(); }

namespace {
// A null document still fires the event, with a null database in its data.
void fireDatabaseEvent(int event, CJxDocument* document)
{
  CJxModuleEventData data;
  data.database = document ? document->GetJxDatabase() : nullptr;
  data.value = -1;
  CJxModuleEvents::Fire_Event(event, data);
}
} // namespace

void CJxDocumentManagerReactorImpl::DatabaseAttached(CJxDocument* document)
{
  fireDatabaseEvent(CJxModuleEvents::kDatabaseAttached, document);
}

void CJxDocumentManagerReactorImpl::DatabaseDetached(CJxDocument* document)
{
  fireDatabaseEvent(CJxModuleEvents::kDatabaseDetached, document);
}

void CJxDocumentManagerReactorImpl::DocumentCreated(CJxDocument* document)
{
  CJxDocumentWindowManager* manager = windowManager();
  CJxDocumentWindow* window = windowOf(document);
  if (!manager || !window)
    return;
  // The view is arranged only after AddWindow has returned a frame for it.
  if (manager->AddWindow(window))
    window->ArrangeWindows();
  QWidget* view = window->GetOverallWindow();
  view->setEnabled(true);
  // The view draws its own cross-hairs.
  view->setCursor(Qt::BlankCursor);
  // The main window is not tested for null again: windowManager found a manager above, which it
  // can do only when the instance exists.
  if (CJxStatusBarImpl* status = CJxMainWindowImpl::GetInstance()->GetStatusBarImpl())
    if (status->AreLayoutButtonsShown())
      status->RefreshLayoutButtons();
  if (CJxDatabase* database = document->GetJxDatabase())
    database->ResetTime();
  view->update();
}

namespace {
// The properties palette shows the drawing now active (its pick-first
// selection, or that nothing is selected) once the switch is done.
void refreshProperties()
{
  if (CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance())
    QCoreApplication::postEvent(window, new QEvent(QEvent::Type(kJxEventRefreshProperties)));
}
} // namespace

void CJxDocumentManagerReactorImpl::DocumentActivated(CJxDocument*)
{
  CJxDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
  CJxDocumentWindowManager* manager = windowManager();
  CJxDocumentWindow* window = windowOf(document);
  if (!document || !manager || !window)
    return;
  QWidget* frame = window->parentWidget();
  // Showing or activating a frame can make the manager emit subWindowActivated, which would ask
  // for another switch in the middle of this one. The earlier blocking state is put back
  // afterwards, so an outer block survives.
  const bool blocked = manager->blockSignals(true);
  const bool hiddenStart = JxStartupHidden();
  if (frame && !frame->isVisible() && !hiddenStart) {
    if (manager->IsTopLevelMode()) {
      frame->show();
    } else {
      CJxDocumentManager* documents = GetJxSystemServices()->GetJxDocumentManager();
      QWidget* active = manager->ActiveSubWindow();
      // The only drawing comes up maximized. A second one follows the active sub-window: maximized
      // beside a maximized one, normal beside a normal one.
      if (documents->GetDocumentCount() < 2 || !active || active->isMaximized())
        frame->showMaximized();
      else
        frame->showNormal();
    }
  }
  manager->SetActiveSubWindow(window);
  manager->blockSignals(blocked);
  if (frame)
    frame->setEnabled(true);
  if (CJxDatabase* database = document->GetJxDatabase()) {
    QWidget* view = window->GetOverallWindow();
    view->setEnabled(true);
    view->setFocus(Qt::OtherFocusReason);
    view->setCursor(Qt::BlankCursor);
    if (CJxStatusBarImpl* status = CJxMainWindowImpl::GetInstance()->GetStatusBarImpl()) {
      if (status->AreLayoutButtonsShown())
        status->RefreshLayoutButtons();
      status->UpdateButtons(document);
    }
    database->ResetTime();
    view->update();
  }
  refreshProperties();
}

void CJxDocumentManagerReactorImpl::DocumentToBeDeactivated(CJxDocument* document)
{
  CJxDocumentWindow* window = windowOf(document);
  if (!window || !windowManager())
    return;
  QWidget* view = window->GetOverallWindow();
  view->update();
  // The static cast relies on windowOf, which returns a window only after its dynamic cast to the
  // same class has succeeded.
  static_cast<CJxDocumentImpl*>(document)->ShrinkMemory();
  // The drawing left takes no input; its frame stays enabled so that a
  // click on it can make it the active drawing again.
  view->setEnabled(false);
  if (CJxDatabase* database = document->GetJxDatabase())
    database->ResetTime();
}

void CJxDocumentManagerReactorImpl::DocumentDestroyed(CJxDocument* document, const CJxString&)
{
  removeWindow(document);
  refreshProperties();
}

void CJxDocumentManagerReactorImpl::DocumentCreateCanceled(CJxDocument* document) { removeWindow(document); }
