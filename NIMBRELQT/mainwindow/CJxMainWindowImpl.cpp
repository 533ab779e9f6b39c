#include "CJxMainWindowImpl.h"
#include "CJxApplication.h"
#include "CJxCommandWindow.h"
#include "CJxDocumentWindowManager.h"
#include "CJxDockWidgetImpl.h"
#include "CJxStartupSwitches.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIImpl.h"
#include "JxCustomEvents.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QApplication>
#include <QFileInfo>
#include <CJxCommandContext.h>
#include <CJxDocumentManager.h>

CJxMainWindowImpl::CJxMainWindowImpl(QWidget* parent, Qt::WindowFlags flags)
  : QMainWindow(parent, flags), m_commandWindow(new CJxCommandWindow), m_statusBar(new CJxStatusBarImpl),
    m_documentWindows(new CJxDocumentWindowManager)
{
  setWindowTitle(QCoreApplication::applicationName());
  auto* dock = new CJxDockWidgetImpl(tr("Command Line"), this);
  dock->SetObjectName(CJxString(L"CommandWindow"));
  dock->SetInternalWidget(m_commandWindow);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  setStatusBar(m_statusBar);
  resize(1024, 768);
  if (GetApp())
    GetApp()->SetMainFrameImpl(this);
}

CJxMainWindowImpl::~CJxMainWindowImpl()
{
  if (GetApp() && GetApp()->GetMainFrameImpl() == this)
    GetApp()->SetMainFrameImpl(nullptr);
  delete m_documentWindows;
}

CJxStatusBar* CJxMainWindowImpl::GetStatusBar() { return m_statusBar; }
QWidget* CJxMainWindowImpl::GetStatusBarWidget() const { return m_statusBar; }
void CJxMainWindowImpl::ShowPropertiesWindow(bool) {}

CJxDockWidget* CJxMainWindowImpl::GetDockWidget(QWidget* widget)
{
  for (QWidget* w = widget; w && w != this; w = w->parentWidget())
    if (auto* dock = qobject_cast<CJxDockWidgetImpl*>(w))
      return dock;
  return nullptr;
}

std::vector<CJxDockWidget*> CJxMainWindowImpl::GetDockWidgetList()
{
  std::vector<CJxDockWidget*> docks;
  for (CJxDockWidgetImpl* dock : findChildren<CJxDockWidgetImpl*>())
    docks.push_back(dock);
  return docks;
}

void CJxMainWindowImpl::hideApplicationWindows(bool hide)
{
  for (QDockWidget* dock : findChildren<QDockWidget*>())
    if (dock->isFloating())
      dock->setVisible(!hide);
}

bool CJxMainWindowImpl::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kJxEventStartup)) {
    if (GetApp())
      GetApp()->Startup(GetApp()->GetStartupSwitches()->GetDrawingFile());
    return true;
  }
  if (e->type() == QEvent::Type(kJxEventOpenHandedOver)) {
    // Opened at once, unless a dialog or a running command is in the way:
    // then it waits until the document is quiescent again.
    m_queuedDocuments << static_cast<CJxOpenFileEvent*>(e)->file();
    CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(ACTIVE_DOCUMENT());
    if (!QApplication::activeModalWidget() && (!context || context->IsQuiescent()))
      OpenQueuedDocuments();
    return true;
  }
  if (e->type() == QEvent::Type(1285)) {
    // The deferred update of the user interface.
    if (CJxUIImpl* ui = GetApp() ? GetApp()->GetJxSystemServicesImpl()->GetJxUIImpl() : nullptr) {
      ui->LoadToolbarsFromWorkspace();
      ui->DoUpdate();
    }
    return true;
  }
  return QMainWindow::event(e);
}

void CJxMainWindowImpl::closeEvent(QCloseEvent* e)
{
  // Closing runs "_EXIT" through the command line, which asks about unsaved
  // drawings and ends the application.
  e->ignore();
  if (CJxSystemServices* hub = GetJxSystemServices())
    hub->SetUserBreak(true);
  QCoreApplication::postEvent(this, new CJxCustomEvent(QEvent::Type(kJxEventCloseMainWindow), ACTIVE_DOCUMENT()));
}

void CJxMainWindowImpl::OpenQueuedDocuments()
{
  CJxDocumentManager* documents = GetJxSystemServices() ? GetJxSystemServices()->GetJxDocumentManager() : nullptr;
  if (!documents)
    return;
  const QStringList queued = m_queuedDocuments;
  m_queuedDocuments.clear();
  for (const QString& file : queued) {
    if (documents->GetDocumentByFileName(CJxString(QFileInfo(file).absoluteFilePath())))
      continue;
    CJxDocumentManager::StartRecord record;
    record.mode = 32;
    documents->OpenDocument(CJxString(file), nullptr, reinterpret_cast<unsigned long>(&record), OdString());
  }
}

void CJxMainWindowImpl::handleMessage(const QString& message, bool& handled)
{
  handled = false;
  QString text = message;
  const int first = text.indexOf(QLatin1Char('"'));
  if (first >= 0)
    text.remove(first, 1);
  const int last = text.lastIndexOf(QLatin1Char('"'));
  if (last >= 0)
    text.remove(last, 1);
  const QStringList pieces = text.split(QStringLiteral("\" \""));
  int count = pieces.size();
  CJxStartupSwitches switches(count, nullptr, pieces);
  const QString drawing = switches.GetDrawingFile().toQString();
  if (drawing.isEmpty())
    return;
  QCoreApplication::postEvent(this, new CJxOpenFileEvent(drawing));
  QCoreApplication::processEvents();
  handled = true;
  emit needToShow();
}
