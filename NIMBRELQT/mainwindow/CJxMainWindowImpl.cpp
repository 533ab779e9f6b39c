/*
 * Builds the main window's parts and routes what happens to it: stray typing, close requests,
 * window switches and the events that open or close drawings. Drawings handed over by another
 * process enter through handleMessage, which posts an event; event() then opens the drawing at
 * once or puts it in m_queuedFiles while a dialog or command is in the way. OpenQueuedDocuments
 * empties that queue and moves scripts on to m_queuedScripts, from which RunQueuedScript takes one
 * at a time. m_blocked, the active modal widget and isQuiescent together decide whether anything
 * may start. Document code reaches the window through one shared hook that looks up the registered
 * instance on each call.
 */
#include "CJxMainWindowImpl.h"
#include "CJxPropertiesKeys.h"
#include <CJxSystemServices.h>
#include <OdDbHostAppServices.h>
#include "CJxMainWindowAppHook.h"
#include "CJxDocumentUIHook.h"
#include "CJxCommandWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxDocumentWindowManager.h"
#include "CJxDockWidgetImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxOptionToolBar.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxStartupSwitches.h"
#include "JxProfileStartupSwitches.h"
#include "CJxStatusBarImpl.h"
#include "CJxMenuBarImpl.h"
#include "CJxUIImpl.h"
#include "CJxWorkspaceImpl.h"
#include "JxCustomEvents.h"
#include "JxHandOverMessage.h"
#include "JxSendCommand.h"
#include <JxRbCommandChain.h>
#include <CJxCommandContext.h>
#include <CJxFile.h>
#include <CJxTableEditor.h>
#include <CJxDocumentManager.h>
#include <CJxPropertiesWindow.h>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusTipEvent>

namespace {

// Null while there is no current profile. The constructor therefore tests the result, and then
// each section, before reading from it; without preferences it works with topLevel false and
// options mode 0.
CJxPreferencesImpl* preferences()
{
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  return profile ? profile->GetPreferences() : nullptr;
}

// The host's program name wins; Qt's application name stands in when the services or the host are
// missing or the host's name is empty. Both the first title and SetTitleSuffix build on it.
QString programName()
{
  CJxSystemServices* services = GetJxSystemServices();
  OdDbHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  const QString name = host ? CJxString(host->program()).toQString() : QString();
  return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

// No document, or one that is not a command context, counts as quiescent because the cast gives
// null. With no drawing open, a request is thus not held back by this test.
bool isQuiescent(CJxDocument* document)
{
  auto* context = dynamic_cast<CJxCommandContext*>(document);
  return !context || context->IsQuiescent();
}

// Why a drawing handed over waits instead of cancelling what runs in the
// active drawing, as a text with %1 for the drawing; empty when nothing is
// in the way or a cancel loses nothing.
QString handOverWait(CJxDocument* active, bool blocked)
{
  // A free function has no tr() of its own, so the class name is passed by hand as the translation
  // context. The %1 stays in the text for handleMessage to fill with the drawing's path.
  auto tr = [](const char* text) { return QCoreApplication::translate("CJxMainWindowImpl", text); };
  if (blocked || QApplication::activeModalWidget())
    return tr("%1 opens once the dialog is closed.");
  // The dialog test above comes first because it applies even with no active drawing; the reasons
  // below need a command context that is busy.
  auto* context = dynamic_cast<CJxCommandContext*>(active);
  if (!context || context->IsQuiescent())
    return QString();
  if (context->IsScriptActive())
    return tr("%1 opens once the running script has ended.");
  if (CJxTableEditor::IsInTableEdit(active))
    return tr("%1 opens once the table editing has ended.");
  // A busy drawing with neither a script nor a table edit gives the same empty text as an idle
  // one. handleMessage tells the two apart with isQuiescent and cancels only in the busy case.
  return QString();
}

} // namespace

// Registers with the application hook before anything else, so GetInstance() already finds this
// window while its parts are being built. The docks come before the status bar, since the bar may
// have to go into the command window's dock. The activation signal is connected near the end, once
// the parts exist.
CJxMainWindowImpl::CJxMainWindowImpl(QWidget* parent, Qt::WindowFlags flags)
  : QMainWindow(parent, flags), m_documentWindowManager(nullptr), m_propertiesWindow(nullptr),
    m_matrixToolbar(nullptr), m_menuBar(nullptr), m_commandWindow(nullptr), m_optionToolBar(nullptr)
{
  if (CJxMainWindowAppHook* app = CJxMainWindowAppHook::Get())
    app->SetMainFrameImpl(this);
  setFocusPolicy(focusPolicy());
  CJxPreferencesImpl* prefs = preferences();
  const bool topLevel = prefs && prefs->System() && prefs->System()->GetTopLevelMode();
  m_documentWindowManager = new CJxDocumentWindowManager(this, topLevel);
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(programName());
  m_commandWindow = new CJxCommandWindow(false, nullptr);
  m_propertiesWindow = new CJxPropertiesWindow(nullptr);
  m_propertiesWindow->SetDisabledOnCommand(true);
  // The Tool Matrix starts commands itself: it stays usable while one runs.
  m_matrixToolbar = new CJxMatrixToolbar(this);
  m_matrixToolbar->SetDisabledOnCommand(false);
  // The one menu bar of the process is this window's own.
  m_menuBar = new CJxMenuBarImpl(nullptr);
  // QMainWindow takes ownership of the menu bar here, so although it was made without a parent it
  // is deleted with the window.
  setMenuBar(m_menuBar);
  const int optionsMode = prefs && prefs->Display() ? prefs->Display()->GetOptionsToolbarMode() : 0;
  m_optionToolBar = new CJxOptionToolBar(nullptr);
  setDockNestingEnabled(false);
  // This call replaces the whole option set, so nested and animated docking are off afterwards
  // whatever was set before. Docks that share an area become tabs of one stack and cannot sit side
  // by side.
  setDockOptions(QMainWindow::ForceTabbedDocks);

  // The six numbers are minimum width and height, maximum width and height, then width and height:
  // this palette asks for at least 174 by 142 and passes -1 for the other four. The closing false
  // is the visible argument.
  m_propertiesDock = AddDockableWidget(m_propertiesWindow, Qt::RightDockWidgetArea,
                                       Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, CJxString(tr("Properties")),
                                       CJxString(L"PropertyWindow"), 174, 142, -1, -1, -1, -1, false);
  m_commandWindowDock = AddDockableWidget(m_commandWindow, Qt::BottomDockWidgetArea,
                                          Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea,
                                          CJxString(tr("Command window")), CJxString(L"CommandWindow"), 344, 20, -1, -1,
                                          -1, -1, false);
  new CJxPropertiesKeys(m_propertiesWindow, m_commandWindow->GetCommandLine());
  // In mode 1 the toolbar gets a plain floating dock that no member remembers. m_optionsDock stays
  // null, so ShowOptionToolbar and hideApplicationWindows pass over it.
  if (optionsMode == 1) {
    auto* dock = new QDockWidget(tr("Options"), this);
    dock->setObjectName(QStringLiteral("OptionsWidget"));
    dock->setWidget(m_optionToolBar);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->hide();
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->setFloating(true);
    // With no area allowed, the floating options can be moved but not docked. Closable is absent
    // from the features above, so the dock offers no close button either.
    dock->setAllowedAreas(Qt::NoDockWidgetArea);
  } else {
    m_optionsDock = AddDockableWidget(m_optionToolBar, Qt::TopDockWidgetArea, Qt::TopDockWidgetArea,
                                      CJxString(tr("Options Toolbar")), CJxString(L"OptionToolBar"), -1, -1, -1, -1, -1, -1,
                                      false);
    m_optionToolBar->SetDockWidget(GetDockWidget(m_optionsDock));
  }
  m_statusBar = new CJxStatusBarImpl(this);
  // Non-null only in top-level mode and when the dock really is a QMainWindow, which can hold a
  // status bar. Otherwise the bar goes on this window.
  auto* commandDock = topLevel ? qobject_cast<QMainWindow*>(m_commandWindowDock) : nullptr;
  if (commandDock) {
    // Drawings in windows of their own: the status bar sits at the foot of
    // the command window's palette.
    const QSize minimum = commandDock->minimumSize();
    // The minimum grows to fit the bar: the width is the larger of the two, the heights add up. A
    // dock minimum of 344 by 20 with a bar whose hint is 500 wide and whose height is 22 gives 500
    // by 42.
    const int width = qMax(minimum.width(), m_statusBar->sizeHint().width());
    const int height = minimum.height() + m_statusBar->height();
    // The palette keeps the limits it is given and puts them back after
    // every resize: the larger minimum is one of them.
    if (CJxDockWidgetImpl* wrapper = CJxDockWidgetImpl::FromWidget(m_commandWindowDock))
      wrapper->SetMinimumSize(width, height);
    else
      commandDock->setMinimumSize(width, height);
    commandDock->setStatusBar(m_statusBar);
  } else {
    setStatusBar(m_statusBar);
  }
  if (m_matrixToolbar) {
    m_matrixToolbarDock = AddDockableWidget(m_matrixToolbar, Qt::LeftDockWidgetArea,
                                            Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea,
                                            CJxString(tr("Tool Matrix")), CJxString(L"MatrixToolbarWindow"), -1, -1,
                                            -1, -1, -1, -1, false);
    // The dock comes back as a bare QWidget, so its kind is found by casting; a cast that does not
    // fit gives null and skips its block. A new kind of dock needs its own block here, or the Tool
    // Matrix will not hear about its moves.
    if (auto* dock = qobject_cast<QDockWidget*>(m_matrixToolbarDock)) {
      connect(dock, &QDockWidget::topLevelChanged, m_matrixToolbar, &CJxMatrixToolbar::onDockWidgetTopLevel);
      connect(dock, &QDockWidget::visibilityChanged, m_matrixToolbar, &CJxMatrixToolbar::visibilityChanged);
    }
    if (auto* dock = qobject_cast<CJxDockWidgetWin*>(m_matrixToolbarDock)) {
      connect(dock, &CJxDockWidgetWin::tabified, m_matrixToolbar, &CJxMatrixToolbar::onDockWidgetTabified);
      connect(dock, &CJxDockWidgetWin::positionChanged, m_matrixToolbar, &CJxMatrixToolbar::positionChanged);
    }
    if (auto* dock = qobject_cast<CJxDockWidgetMac*>(m_matrixToolbarDock)) {
      connect(dock, &CJxDockWidgetMac::tabified, m_matrixToolbar, &CJxMatrixToolbar::onDockWidgetTabified);
      connect(dock, &CJxDockWidgetMac::topLevelChanged, m_matrixToolbar, &CJxMatrixToolbar::onDockWidgetTopLevel);
      connect(dock, &CJxDockWidgetMac::visibilityChanged, m_matrixToolbar, &CJxMatrixToolbar::visibilityChanged);
      connect(dock, &CJxDockWidgetMac::positionChanged, m_matrixToolbar, &CJxMatrixToolbar::positionChanged);
    }
  }
  setAcceptDrops(true);
  setAnimated(false);
  connect(m_documentWindowManager, &CJxDocumentWindowManager::subWindowActivated, this,
          &CJxMainWindowImpl::OnActiveDocumentChanged);
  // Without a constraint the layout no longer forces its own minimum size on the window.
  if (layout())
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
  setStyleSheet(QStringLiteral("QMainWindow::separator { background: rgb( 220, 220, 220); width: 3px; height: 3px; }"));
  resize(1024, 768);
  m_blocked = false;
}

CJxMainWindowImpl::~CJxMainWindowImpl()
{
  // The hook is cleared only if it still names this window, so destroying an old window does not
  // unregister a newer one. Afterwards GetInstance() gives null and the document hook's calls do
  // nothing.
  CJxMainWindowAppHook* app = CJxMainWindowAppHook::Get();
  if (app && app->GetMainFrameImpl() == this)
    app->SetMainFrameImpl(nullptr);
  m_queuedFiles.clear();
}

CJxStatusBar* CJxMainWindowImpl::GetStatusBar() { return m_statusBar; }
QWidget* CJxMainWindowImpl::GetStatusBarWidget() const { return m_statusBar; }
QMenuBar* CJxMainWindowImpl::GetMenuBar() { return m_menuBar; }
// Asking for winId() makes Qt create a native window if the widget has none yet, so this getter
// can have a side effect. The two handle getters further down do the same to the command line and
// its output, and return 0 when the widget is missing.
unsigned long long CJxMainWindowImpl::GetWindowHandle() const { return (unsigned long long)winId(); }
QWidget* CJxMainWindowImpl::GetWorkspace() { return GetWorkspaceImpl(); }
CJxWorkspaceImpl* CJxMainWindowImpl::GetWorkspaceImpl() const
{
  return m_documentWindowManager ? m_documentWindowManager->GetWorkspace() : nullptr;
}

CJxMainWindowImpl* CJxMainWindowImpl::GetInstance()
{
  CJxMainWindowAppHook* app = CJxMainWindowAppHook::Get();
  return app ? app->GetMainFrameImpl() : nullptr;
}

namespace {
// Holds no window pointer. Each call looks the window up again, so the hook can outlive the
// window, and a call made while there is none is dropped.
class DocumentUIHook : public CJxDocumentUIHook {
public:
  void OpenQueuedDocuments() override
  {
    if (CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance())
      window->OpenQueuedDocuments();
  }
  void UpdateButtons(CJxDocument* document) override
  {
    if (CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance())
      if (CJxStatusBarImpl* status = window->GetStatusBarImpl())
        status->UpdateButtons(document);
  }
  static CJxStatusBarImpl* statusBar()
  {
    CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
    return window ? window->GetStatusBarImpl() : nullptr;
  }
  void OnGRIDChanged(bool on) override { if (CJxStatusBarImpl* s = statusBar()) s->OnGRIDChanged(on); }
  void OnSNAPChanged(bool on) override { if (CJxStatusBarImpl* s = statusBar()) s->OnSNAPChanged(on); }
  void OnLWTChanged(bool on) override { if (CJxStatusBarImpl* s = statusBar()) s->OnLWTChanged(on); }
  void OnMODELChanged(bool paper) override { if (CJxStatusBarImpl* s = statusBar()) s->OnMODELChanged(paper); }
};
} // namespace

CJxDocumentUIHook* CJxMainWindowImpl::GetDocumentUIHook()
{
  // One hook serves the whole process and is created on first use. Callers get a pointer to a
  // static object and must not delete it.
  static DocumentUIHook hook;
  return &hook;
}
CJxCommandLine* CJxMainWindowImpl::GetCommandLine() { return m_commandWindow ? m_commandWindow->GetCommandLine() : nullptr; }
QWidget* CJxMainWindowImpl::GetPropertiesWindow() const { return m_propertiesWindow; }

unsigned long long CJxMainWindowImpl::GetCommandLineWindowHandle()
{
  CJxCommandLine* line = GetCommandLine();
  return line ? (unsigned long long)line->winId() : 0;
}

unsigned long long CJxMainWindowImpl::GetCommandHistoryWindowHandle()
{
  QWidget* output = m_commandWindow ? m_commandWindow->GetCommandOutputWindow() : nullptr;
  return output ? (unsigned long long)output->winId() : 0;
}

// The scroll bar belongs to the drawing active at the moment of the call, so a pointer kept across
// a switch refers to the earlier drawing. Null when there is no active drawing or it has no
// window.
QScrollBar* CJxMainWindowImpl::GetHorizontalScroller()
{
  CJxDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
  CJxDocumentWindow* window = document ? document->GetJxDocumentWindow() : nullptr;
  return window ? window->GetHorizontalScroller() : nullptr;
}

QScrollBar* CJxMainWindowImpl::GetVerticalScroller()
{
  CJxDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
  CJxDocumentWindow* window = document ? document->GetJxDocumentWindow() : nullptr;
  return window ? window->GetVerticalScroller() : nullptr;
}

CJxString CJxMainWindowImpl::GetInput() const
{
  CJxCommandLine* line = m_commandWindow ? m_commandWindow->GetCommandLine() : nullptr;
  return line ? line->GetUserInput() : CJxString();
}

// The text travels as one key press with key code 0 and the whole string as its text. It is
// posted, not sent, so it arrives once the event loop runs and GetInput() called straight
// afterwards does not show it yet. Qt deletes the posted event.
void CJxMainWindowImpl::SetInput(const CJxString& text)
{
  if (CJxCommandLine* line = GetCommandLine())
    QCoreApplication::postEvent(line, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, text.toQString(), false, 1));
}

void CJxMainWindowImpl::ShowPropertiesWindow(bool show)
{
  if (!m_propertiesDock)
    return;
  if (show) {
    m_propertiesDock->show();
    m_propertiesDock->raise();
    // Showing the palette may take activation away, so the window that holds the command line is
    // activated again.
    if (CJxCommandLine* line = GetCommandLine())
      line->activateWindow();
  } else {
    m_propertiesDock->hide();
  }
}

void CJxMainWindowImpl::ShowCommandWindow(bool show)
{
  if (!m_commandWindowDock)
    return;
  // The command window is closed where the other palettes are hidden: close() first sends the dock
  // a close event, which it can act on or refuse.
  if (show)
    m_commandWindowDock->show();
  else
    m_commandWindowDock->close();
}

void CJxMainWindowImpl::ShowMatrixToolbarWindow(bool show)
{
  if (!m_matrixToolbar || !m_matrixToolbarDock)
    return;
  if (show) {
    m_matrixToolbarDock->show();
    m_matrixToolbarDock->raise();
  } else {
    m_matrixToolbarDock->hide();
  }
}

void CJxMainWindowImpl::ShowOptionToolbar(bool show)
{
  if (m_optionsDock)
    m_optionsDock->setVisible(show);
}

bool CJxMainWindowImpl::IsTextWindowVisible() const { return m_commandWindow && m_commandWindow->IsTextWindowVisible(); }
void CJxMainWindowImpl::ClearCommandWindow()
{
  if (m_commandWindow)
    m_commandWindow->ClearCommandWindow();
}
void CJxMainWindowImpl::ShowTextWindow(bool show)
{
  if (m_commandWindow)
    m_commandWindow->ShowSecondWindow(show);
}

void CJxMainWindowImpl::GetCommandWindowInfo(CJxCommandWindowInfo& info) const
{
  if (m_commandWindow)
    m_commandWindow->GetInfo(info);
}

// The title is rebuilt from the program name each time, so suffixes do not pile up. Nothing is put
// between the two parts: a separator such as " - " has to be in the suffix.
void CJxMainWindowImpl::SetTitleSuffix(const CJxString& suffix) { setWindowTitle(programName() + suffix.toQString()); }

// Which palettes hiding the application's windows hid, to show them again.
void CJxMainWindowImpl::hideApplicationWindows(bool hide)
{
  // The flags live across calls and record only what this function hid itself, so a palette the
  // user had already hidden stays hidden on restore. A second hide in a row finds the palettes
  // invisible and leaves the flags as they are.
  static bool restore_matrix_toolbar = false, restore_properties = false, restore_command_window = false,
              restore_options = false, restore_second_command_window = false;
  struct Entry {
    QWidget* dock;
    bool* flag;
  } entries[] = {{m_matrixToolbarDock, &restore_matrix_toolbar},
                 {m_propertiesDock, &restore_properties},
                 {m_commandWindowDock, &restore_command_window},
                 {m_optionsDock, &restore_options}};
  const bool topLevel = m_documentWindowManager->IsTopLevelMode();
  for (Entry& entry : entries) {
    if (!entry.dock)
      continue;
    if (hide) {
      auto* dock = qobject_cast<QDockWidget*>(entry.dock);
      // A dock that is not a QDockWidget counts as floating. Palettes docked in the main window
      // are left alone unless drawings have windows of their own.
      const bool floating = !dock || dock->isFloating();
      CJxDockWidgetImpl* wrapper = CJxDockWidgetImpl::FromWidget(entry.dock);
      if ((!wrapper || wrapper->IsOnTop()) && entry.dock->isVisible() && (topLevel || floating)) {
        entry.dock->setVisible(false);
        *entry.flag = true;
      }
    } else if (*entry.flag) {
      entry.dock->setVisible(true);
      *entry.flag = false;
    }
  }
  // The second command window is not in the table above because it is fetched anew on each call.
  // If it does not exist at restore time, its flag stays set for a later call.
  QWidget* second = m_commandWindow ? m_commandWindow->GetSecondCommandWindow() : nullptr;
  if (hide && second && second->isVisible()) {
    second->hide();
    restore_second_command_window = true;
  } else if (!hide && restore_second_command_window && second) {
    second->show();
    restore_second_command_window = false;
  }
}

// Reports nothing back: an empty path or a missing document manager simply opens nothing. Code
// that must know the outcome looks the drawing up by name afterwards, as RunQueuedScript does.
void CJxMainWindowImpl::openDocument(const QString& file, int mode)
{
  CJxDocumentManager* documents = GetJxSystemServices() ? GetJxSystemServices()->GetJxDocumentManager() : nullptr;
  if (!documents || file.isEmpty())
    return;
  CJxDocumentManager::StartRecord record;
  // Open flags 32, no second flags, no document, no index, the mode last.
  record.mode = 32;
  record.extra = mode;
  documents->OpenDocument(CJxString(file), nullptr, reinterpret_cast<unsigned long>(&record), OdString());
}

// Cases that break still reach QMainWindow::event, so Qt's own handling goes on; cases that return
// true end here. The type is switched on as an int because the program's own event numbers are not
// enumerators of QEvent::Type.
bool CJxMainWindowImpl::event(QEvent* e)
{
  switch (int(e->type())) {
  // The flag behind IsSeparatorMoving() is set only by a left press on a dock separator, while any
  // left release clears it, wherever it happens.
  case QEvent::MouseButtonPress: {
    auto* mouse = static_cast<QMouseEvent*>(e);
    if (mouse->button() == Qt::LeftButton && isSeparator(mouse->pos()))
      m_separatorMoving = true;
    break;
  }
  case QEvent::MouseButtonRelease:
    if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      if (layout())
        layout()->update();
      m_separatorMoving = false;
    }
    break;
  case QEvent::ContextMenu: {
    auto* menu = static_cast<QContextMenuEvent*>(e);
    // The position is mapped to the screen because the frame is measured there. A request from
    // outside the frame is swallowed, so Qt builds no popup menu for it.
    if (!frameGeometry().contains(mapToGlobal(menu->pos()))) {
      e->accept();
      return true;
    }
    break;
  }
  case QEvent::WindowBlocked: m_blocked = true; break;
  // The queues are served from a posted event, not from here, so no drawing opens in the middle of
  // a dialog's closing.
  case QEvent::WindowUnblocked:
    m_blocked = false;
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(1286)));
    break;
  // Qt's own handling would use the status bar set on this window. The tip goes to m_statusBar
  // instead, because in top-level mode that bar may sit in the command window's palette.
  case QEvent::StatusTip:
    if (m_statusBar) {
      m_statusBar->SetText(CJxString(static_cast<QStatusTipEvent*>(e)->tip()), true);
    } else {
      e->ignore();
    }
    return true;
  case kJxEventRefreshProperties:
    if (m_propertiesWindow)
      m_propertiesWindow->ForcedUpdate();
    return true;
  case kJxEventStartup:
    if (CJxMainWindowAppHook* app = CJxMainWindowAppHook::Get())
      if (const CJxStartupSwitches* switches = JxGetStartupSwitches())
        app->Startup(switches->GetDrawingFile());
    return true;
  case kJxEventOpenHandedOver: {
    // The hand-over's own event, or one of another part of the system with
    // the path in a string of its own in the second payload (taken here).
    QString file, script;
    if (auto* open = dynamic_cast<CJxOpenFileEvent*>(e)) {
      file = open->file();
      script = open->script();
    } else if (auto* custom = dynamic_cast<CJxCustomEvent*>(e)) {
      if (auto* path = static_cast<QString*>(custom->GetData())) {
        file = *path;
        delete path;
        custom->ClearData();
      }
    }
    if (file.isEmpty())
      return true;
    // Opened at once, unless a modal window or a running command is in the
    // way: then it waits until both are gone (and a file open by then is
    // not opened again). Opened at once, it goes to the document manager
    // even when it is open already: the manager answers a second open.
    if (m_blocked || QApplication::activeModalWidget() || !isQuiescent(ACTIVE_DOCUMENT())) {
      m_queuedFiles << QueuedFile{file, script};
      return true;
    }
    // Drawings that were already waiting open first, which keeps the order of arrival.
    OpenQueuedDocuments();
    openDocument(file, 0);
    if (!script.isEmpty()) {
      // The script is queued whether or not the open succeeded; RunQueuedScript finds out by
      // looking for the drawing.
      m_queuedScripts << QueuedFile{file, script};
      QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kJxEventOpenQueued)));
    }
    return true;
  }
  case kJxEventOpenDocuments: {
    // Several drawings at once, with the mode of the request.
    auto* custom = dynamic_cast<CJxCustomEvent*>(e);
    auto* request = custom ? static_cast<CJxOpenDocumentsRequest*>(custom->GetData()) : nullptr;
    // This handler owns the request and deletes it once the paths have been opened in order, so
    // the sender must allocate it with new and not use it after posting.
    if (request) {
      for (const CJxString& path : request->paths)
        openDocument(path.toQString(), request->mode);
      delete request;
      custom->ClearData();
    }
    return true;
  }
  case kJxEventAddSelection:
  case kJxEventRemoveSelection: {
    auto* custom = dynamic_cast<CJxCustomEvent*>(e);
    // Unlike the request above, the selection is only passed on and is not deleted by this
    // handler.
    auto* selection = custom ? static_cast<CJxAdditionalSelection*>(custom->GetFirst()) : nullptr;
    if (m_propertiesWindow && selection) {
      if (int(e->type()) == kJxEventAddSelection)
        m_propertiesWindow->AddSelection(selection);
      else
        m_propertiesWindow->RemoveSelection(selection);
    }
    return true;
  }
  case 1283: {
    auto* custom = dynamic_cast<CJxCustomEvent*>(e);
    CJxDocumentManager* documents = GetJxSystemServices() ? GetJxSystemServices()->GetJxDocumentManager() : nullptr;
    if (custom && documents && custom->GetDocument()) {
      // The request was posted earlier: the document may be gone since.
      for (OdUInt16 i = 0; i < documents->GetDocumentCount(); ++i)
        if (documents->GetDocumentByIndex(i) == custom->GetDocument()) {
          documents->CloseDocument(custom->GetDocument());
          // The loop must stop here, since closing changes the list being indexed. Until a match
          // is found the event's document is only compared as a pointer, because it may no longer
          // exist.
          break;
        }
    }
    return true;
  }
  case 1285:
    // The deferred update of the user interface.
    if (CJxUIImpl* ui = CJxUIImpl::GetInstance()) {
      ui->LoadToolbarsFromWorkspace();
      ui->DoUpdate();
    }
    return true;
  case 1286:
    // Files wait while a command runs in the active drawing. RunQueuedScript is called either way,
    // as it makes its own, stricter tests.
    if (!ACTIVE_DOCUMENT() || isQuiescent(ACTIVE_DOCUMENT()))
      OpenQueuedDocuments();
    RunQueuedScript();
    return true;
  default: break;
  }
  return QMainWindow::event(e);
}

void CJxMainWindowImpl::keyPressEvent(QKeyEvent* e)
{
  // QWidget's handler leaves ordinary keys ignored, so isAccepted() is true only when it used the
  // key itself, for instance to close a popup.
  QWidget::keyPressEvent(e);
  if (e->isAccepted())
    return;
  // Printable text, Enter (which answers the line) and the arrows go to the
  // command line; Escape and the other control keys (whose text is a
  // control character, or none) do not. Only an Escape pressed in a drawing
  // does: it cancels the prompt that waits there (a window being picked).
  const QString text = e->text();
  bool printable = !text.isEmpty();
  // One unprintable character rules out the whole text: "a" passes, a text holding control code 3
  // (Ctrl+C) does not. A key without text, such as F5, has already started as false.
  for (const QChar c : text)
    printable = printable && c.isPrint();
  const int key = e->key();
  bool inDrawing = false;
  // The focus is often on a child deep inside a drawing window, so the parents are climbed until
  // one is found or they run out.
  for (QWidget* w = QApplication::focusWidget(); w && !inDrawing; w = w->parentWidget())
    inDrawing = qobject_cast<CJxDocumentWindow*>(w) != nullptr;
  if (!printable && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Left && key != Qt::Key_Up &&
      key != Qt::Key_Right && key != Qt::Key_Down && !(key == Qt::Key_Escape && inDrawing))
    return;
  CJxCommandLine* line = GetCommandLine();
  if (!line || !line->isEnabled() || !line->isEnabledTo(nullptr))
    return;
  // Taking the focus first means the keys that follow go straight to the command line; only this
  // one has to be forwarded.
  line->setFocus(Qt::OtherFocusReason);
  // The original event stays with Qt and is accepted separately, so the line gets a copy.
  // sendEvent returns only after delivery, which is why a copy on the stack is enough.
  QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
  QCoreApplication::sendEvent(line, &copy);
  e->accept();
}

void CJxMainWindowImpl::closeEvent(QCloseEvent* e)
{
  // Closing runs "_EXIT" through the command line, which asks about unsaved
  // drawings and ends the application.
  e->ignore();
  if (CJxSystemServices* hub = GetJxSystemServices())
    hub->SetUserBreak(true);
  // Posted so that the close request returns before the exit starts. The event carries the drawing
  // active now, which is null when there is none.
  QCoreApplication::postEvent(this, new CJxCustomEvent(QEvent::Type(kJxEventCloseMainWindow), ACTIVE_DOCUMENT()));
}

// Finds the drawing that owns the activated window and switches to it by running a command in the
// drawing that is active so far. The first test ends the matter when the window already belongs to
// the active drawing, so a switch that is complete does not start another.
void CJxMainWindowImpl::OnActiveDocumentChanged(QWidget* activated)
{
  CJxDocument* active = ACTIVE_DOCUMENT();
  if (!activated || (active && active->GetDocumentWindow() == activated))
    return;
  CJxDocumentManager* documents = GetJxSystemServices() ? GetJxSystemServices()->GetJxDocumentManager() : nullptr;
  if (!documents)
    return;
  for (CJxDocumentIteratorPtr it = documents->CreateDocumentIterator(); !it->Done(); it->Step()) {
    CJxDocument* document = it->Document();
    if (document->GetDocumentWindow() != activated)
      continue;
    // The command needs an idle drawing with a database to run in; otherwise none is sent and only
    // the posted events are delivered.
    if (active && active->GetJxDatabase() && isQuiescent(active)) {
      CJxSystemServices::CJxExpressionParserData data;
      data.m_bAllowHiddenCommands = true;
      // The switch is the shell's: neither its name nor its prompts show, so
      // the drawing's line is left as it was.
      data.m_bSuppressCommandOutput = true;
      data.m_bSuppressCommandNames = true;
      // Going through unsigned short keeps the number between 0 and 65535, so no minus sign can
      // appear: 7 becomes "7", and -1 would become "65535".
      const QString number = QString::asprintf("%i", int((unsigned short)document->GetJxNumber()));
      JxSendCommand(true, active, &data, -5002, -5002, 5005, L"_SETACTIVEDOCUMENT", 5005, L"_NU", 5005,
                    number.toStdWString().c_str(), 5000);
    }
    // Delivers the posted events of every object at once, so handlers that open or close drawings
    // may run inside this call. Nothing is read from the document or the iterator afterwards.
    QCoreApplication::sendPostedEvents(nullptr, 0);
    return;
  }
}

void CJxMainWindowImpl::OpenQueuedDocuments()
{
  CJxDocumentManager* documents = GetJxSystemServices() ? GetJxSystemServices()->GetJxDocumentManager() : nullptr;
  if (!documents)
    return;
  while (!m_queuedFiles.isEmpty()) {
    // The entry leaves the queue before its drawing opens, so if opening leads back into this
    // method, the same file is not taken twice.
    const QueuedFile next = m_queuedFiles.takeFirst();
    // The lookup uses the absolute path. A drawing already open is not opened again, yet its
    // script is still queued: two requests for one drawing with a script each give one open and
    // two script runs.
    if (!documents->GetDocumentByFileName(CJxString(QFileInfo(next.file).absoluteFilePath())))
      openDocument(next.file, 0);
    if (!next.script.isEmpty())
      m_queuedScripts << next;
  }
  // A script runs from the event loop, never inside the notification that
  // a command ended (its commands might close that drawing).
  if (!m_queuedScripts.isEmpty())
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kJxEventOpenQueued)));
}

void CJxMainWindowImpl::RunQueuedScript()
{
  // Returning here leaves the queue untouched, so the scripts wait for a later event. No active
  // drawing counts as idle and does not hold them back.
  if (m_queuedScripts.isEmpty() || m_blocked || QApplication::activeModalWidget() || !isQuiescent(ACTIVE_DOCUMENT()))
    return;
  // Taken off before the checks below, so a script whose drawing did not open is dropped and
  // cannot hold up those behind it. The event for the next one is posted now because the early
  // returns would otherwise skip it.
  const QueuedFile queued = m_queuedScripts.takeFirst();
  // The next one once this one has ended.
  if (!m_queuedScripts.isEmpty())
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kJxEventOpenQueued)));
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  if (!documents)
    return;
  // The drawing as it is now: the open may have failed, or its start-up
  // may have closed it again.
  CJxDocument* document = documents->GetDocumentByFileName(CJxString(QFileInfo(queued.file).absoluteFilePath()));
  // A document without a database counts as not opened. The services need no test here, since the
  // document manager was reached through them.
  if (!document || !document->GetJxDatabase()) {
    services->WriteLine(CJxString(tr("The script %1 was not run: %2 did not open.")
                                    .arg(QDir::toNativeSeparators(queued.script),
                                         QDir::toNativeSeparators(queued.file))),
                        ACTIVE_DOCUMENT());
    return;
  }
  CJxSystemServices::CJxExpressionParserData options;
  // A named string keeps the pointer passed to the chain valid until this method returns.
  const std::wstring script = queued.script.toStdWString();
  services->SendStringToExecute(document, &options,
                                CreateRbCommandChain(5005, L"_LOADSCRIPT", 5005, script.c_str(), 5000));
}

// Reads the message as start-up switches and opens nothing itself: it posts an event, and event()
// decides whether the drawing opens or waits. Without a drawing in the message, handled stays
// false and nothing happens.
void CJxMainWindowImpl::handleMessage(const QString& message, bool& handled)
{
  handled = false;
  const QStringList pieces = JxHandOverMessage::Split(message);
  int count = pieces.size();
  CJxStartupSwitches switches(count, nullptr, pieces);
  const QString drawing = switches.GetDrawingFile().toQString();
  if (drawing.isEmpty())
    return;
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocument* active = ACTIVE_DOCUMENT();
  // A script that came with the drawing runs in it once it is open. It is
  // another process's input (of this user only: the socket's folder is
  // theirs alone, and the peer is checked): only a regular file named by
  // its full path, as a second start sends it, is taken.
  QString script = switches.GetScriptAsGiven().toQString();
  if (!script.isEmpty()) {
    const QString shown = QDir::toNativeSeparators(script), with = QDir::toNativeSeparators(drawing);
    QString refused;
    // A relative path would be resolved against this process's current folder, which need not be
    // the sender's. It is tested before the file itself is looked at.
    if (!QFileInfo(script).isAbsolute())
      refused = tr("The script %1 that came with %2 is not run: it is not named by its full path.").arg(shown, with);
    else if (!CJxFile::IsRegularFile(CJxString(script)))
      refused = tr("The script %1 that came with %2 is not run.").arg(shown, with) + QLatin1Char(' ') +
                CJxFile::NotARegularFileMessage(CJxString(script)).toQString();
    // Only the script is given up: the reason goes to the command line and the drawing still opens
    // without it.
    if (!refused.isEmpty()) {
      if (services)
        services->WriteLine(CJxString(refused), active);
      script.clear();
    }
  }
  // A command waiting for input in the active drawing is cancelled, as
  // Escape would, and the drawing opens at once. What a cancel would lose
  // (the rest of a running script, a dialog's or a table cell's input) is
  // kept: the drawing then opens once that has ended, and the command line
  // says so.
  const QString waiting = handOverWait(active, m_blocked);
  // This branch only tells the user. The waiting itself happens in event(), so it works the same
  // when there are no services to write the line.
  if (!waiting.isEmpty()) {
    if (services)
      services->WriteLine(CJxString(waiting.arg(QDir::toNativeSeparators(drawing))), active);
  } else if (active && !isQuiescent(active)) {
    CJxSystemServices::CJxExpressionParserData options;
    JxSendCommand(true, active, &options, -5002, -5002, 5000);
  }
  // Posted after the cancel has been sent, so that the drawing can be idle by the time the event
  // is handled. If it is still busy then, event() queues the file.
  QCoreApplication::postEvent(this, new CJxOpenFileEvent(drawing, script));
  handled = true;
  // Signals are let through for this one emit even if they were blocked, and the earlier state is
  // put back afterwards.
  const bool blocked = blockSignals(false);
  emit needToShow();
  blockSignals(blocked);
}
