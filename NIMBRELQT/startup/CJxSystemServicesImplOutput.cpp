// Output, message boxes and command execution of the service hub.
#include "CJxSystemServicesImpl.h"
#include "CJxApplication.h"
#include "CJxCommandWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxMainWindowImpl.h"
#include "CJxUIMenuMac.h"
#include "CJxUIToolbarItemImpl.h"
#include <CJxUIGroup.h>
#include <CJxUIIterator.h>
#include <CJxUIToolbarItemCollection.h>
#include "JxCustomEvents.h"
#include "JxSendCommand.h"
#include <CJxDocument.h>
#include <CJxFileDialog.h>
#include <CJxMessageBox.h>
#include <OdKit.h>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDockWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QToolBar>
#include <memory>
#include <QWidget>

namespace {
// Whether a message box was closed without a button being pressed: its
// window closed, or Escape typed into it.
class BoxClosing : public QObject {
public:
  bool closed = false;

protected:
  // The filter only watches. Returning false hands the event on to the box, which still closes or
  // handles Escape itself; true would swallow it and leave the box open.
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Close ||
        (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)))
      closed = true;
    return false;
  }
};
} // namespace

// An audit line names the drawing's objects: plain text for the rich-text
// command window.
void CJxSystemServicesImpl::AuditPrintReport(OdDbAuditInfo*, const CJxString& line)
{
  WriteLine(line.htmlEncoded(), nullptr);
}

// Writes without asking whether the document's output is suppressed; Write and WriteLine test that
// before they come here. Text is dropped silently while the application, its main frame or the
// command window does not exist.
void CJxSystemServicesImpl::ExactWrite(const CJxString& text, CJxDocument* document)
{
  CJxApplication* app = GetApp();
  if (!app || !app->GetMainFrame() || !app->GetMainFrameImpl() || !app->GetMainFrameImpl()->GetCommandWindow())
    return;
  app->GetMainFrameImpl()->GetCommandWindow()->AddPrompt(text, document);
}

// The line break goes before the text, not after it, so a following Write continues the same line:
// WriteLine of "a" and then Write of "b" send "\na" and "b".
void CJxSystemServicesImpl::ExactWriteLine(const CJxString& text, CJxDocument* document)
{
  ExactWrite(CJxString(L"\n") + text, document);
}

// The document output goes to: the given one, else the command window's,
// else the active one.
static CJxDocument* outputDocument(CJxDocument* document)
{
  if (document)
    return document;
  CJxApplication* app = GetApp();
  CJxMainWindowImpl* window = app ? app->GetMainFrameImpl() : nullptr;
  if (window && window->GetCommandWindow() && window->GetCommandWindow()->GetJxDocument())
    return window->GetCommandWindow()->GetJxDocument();
  // Without a main window the result is null and the active document is not asked for.
  if (!window)
    return nullptr;
  return ACTIVE_DOCUMENT();
}

// A null document counts as not suppressed, so text that belongs to no drawing still goes to the
// command window.
static bool outputSuppressed(CJxDocument* document)
{
  return document && document->IsCommandOutputSuppressed();
}

void CJxSystemServicesImpl::Write(const CJxString& text, CJxDocument* document)
{
  // Resolved once, so that the document tested for suppression is also the one the text is written
  // for, even when the caller passed null.
  CJxDocument* target = outputDocument(document);
  if (!outputSuppressed(target))
    ExactWrite(text, target);
}

void CJxSystemServicesImpl::WriteLine(const CJxString& text, CJxDocument* document)
{
  CJxDocument* target = outputDocument(document);
  if (!outputSuppressed(target))
    ExactWriteLine(text, target);
}

// The low four bits of flags choose the buttons and the next four the icon; higher bits are not
// read. For 0x34 the parts are 4 and 0x30: a warning with Yes and No, which answers 6 for Yes, 7
// for No and 1 when closed without a button.
int CJxSystemServicesImpl::MessageBox(const CJxString& text, const CJxString& caption, unsigned int flags) const
{
  QString title = caption.toQString();
  if (title.isEmpty())
    title = QCoreApplication::translate("CJxSystemServicesImpl", "Alert");

  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  switch (flags & 0xF) {
  case 0: buttons = QMessageBox::Ok; defaultButton = QMessageBox::Ok; break;
  case 1: buttons = QMessageBox::Ok | QMessageBox::Cancel; defaultButton = QMessageBox::Ok; break;
  case 2: buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; defaultButton = QMessageBox::Retry; break;
  case 3: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; defaultButton = QMessageBox::Yes; break;
  case 4: buttons = QMessageBox::Yes | QMessageBox::No; defaultButton = QMessageBox::Yes; break;
  case 9: buttons = QMessageBox::Save | QMessageBox::Cancel | QMessageBox::Discard; defaultButton = QMessageBox::Save; break;
  // Other values get a lone OK and leave defaultButton at NoButton, so no default is set on the
  // box below.
  default: buttons = QMessageBox::Ok; break;
  }
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (flags & 0xF0) {
  case 0x10: icon = QMessageBox::Critical; break;
  case 0x20: icon = QMessageBox::Question; break;
  case 0x30: icon = QMessageBox::Warning; break;
  case 0x40: icon = QMessageBox::Information; break;
  default: break;
  }

  QWidget* parent = nullptr;
  if (CJxMainFrame* frame = const_cast<CJxSystemServicesImpl*>(this)->GetMainFrame())
    parent = frame->GetQWidget();
  CJxMessageBox box(icon, title, text.toQString(), buttons, parent);
  if (defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(defaultButton);
  // Qt may report a box's escape button as the clicked one when the window is merely closed, so
  // clickedButton cannot tell closing from pressing. This flag can: a closed Yes/No box answers 1
  // rather than the 7 of No.
  BoxClosing closing;
  box.installEventFilter(&closing);

  // The arrow cursor over the active drawing while the box is open; the
  // drawing may close while the box waits.
  CJxDocument* active = ACTIVE_DOCUMENT();
  QPointer<QWidget> overall = active ? active->GetOverallWindow() : nullptr;
  QCursor previous;
  if (overall) {
    previous = overall->cursor();
    overall->setCursor(Qt::ArrowCursor);
  }
  const int answer = box.exec();
  QMessageBox::StandardButton pressed = QMessageBox::StandardButton(answer);
  // A headless box has its answer taken from the value exec returned; otherwise the clicked button
  // decides, and none at all becomes NoButton, which maps to 1.
  if (!CJxMessageBox::isHeadless())
    pressed = box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
  // Tested again because exec ran an event loop: the QPointer is null by now if the window was
  // destroyed meanwhile.
  if (overall)
    overall->setCursor(previous);
  // A box closed without a button (its window closed, Escape) answers 1;
  // one with Cancel takes Cancel, so that closing it never answers as a
  // button that goes on.
  if (closing.closed && !(buttons & QMessageBox::Cancel))
    return 1;
  return MessageBoxAnswer(pressed);
}

// Save shares 6 with Yes, and Discard shares 7 with No, so a caller can test either pair of
// buttons by the same numbers. OK, NoButton and unlisted values give 1.
int CJxSystemServicesImpl::MessageBoxAnswer(int standardButton)
{
  switch (standardButton) {
  case QMessageBox::Save:
  case QMessageBox::Yes: return 6;
  case QMessageBox::No:
  case QMessageBox::Discard: return 7;
  case QMessageBox::Abort: return 3;
  case QMessageBox::Retry: return 4;
  case QMessageBox::Ignore: return 5;
  case QMessageBox::Cancel: return 2;
  default: return 1;
  }
}

// Wraps the text in a chain of one node. Here the data, or its defaults when null, decides whether
// the command parser is used, unlike the overloads that take a chain, which always ask for it.
OdResBufPtr CJxSystemServicesImpl::SendStringToExecute(const CJxString& text, const CJxExpressionParserData* data)
{
  OdResBufPtr chain = OdResBuf::newRb(1000, text.toOdString());
  CJxExpressionParserData defaults;
  const CJxExpressionParserData* used = data ? data : &defaults;
  return JxSendCommand(used->m_bUseCommandParser, ACTIVE_DOCUMENT(), used, chain);
}

// The caller keeps the duty of va_end and must not read further arguments from the list
// afterwards, since building the chain consumes it.
OdResBufPtr CJxSystemServicesImpl::SendStringToExecuteV(const CJxExpressionParserData* data, int type, va_list args)
{
  return SendStringToExecute(data, CreateRbCommandChain(type, args));
}

OdResBufPtr CJxSystemServicesImpl::SendStringToExecute(const CJxExpressionParserData* data, int type, ...)
{
  va_list args;
  va_start(args, type);
  OdResBufPtr chain = CreateRbCommandChain(type, args);
  va_end(args);
  return SendStringToExecute(data, chain);
}

OdResBufPtr CJxSystemServicesImpl::SendStringToExecute(const CJxExpressionParserData* data, OdResBufPtr chain)
{
  return SendStringToExecute(ACTIVE_DOCUMENT(), data, chain);
}

// The other chain overloads end here. The parser is requested by the first argument even when the
// given data has its own flag off; the defaults merely replace null data and live as long as this
// call.
OdResBufPtr CJxSystemServicesImpl::SendStringToExecute(CJxDocument* document, const CJxExpressionParserData* data,
                                                       OdResBufPtr chain)
{
  CJxExpressionParserData defaults;
  defaults.m_bUseCommandParser = true;
  return JxSendCommand(true, document, data ? data : &defaults, chain);
}

// One event serves the whole queue: three chains queued before it is delivered post a single
// event. Whoever handles it must therefore empty the queue, because chains added to a queue that
// is not empty post nothing. The emptiness has to be read before the chain is added.
void CJxSystemServicesImpl::QueueExpr(OdResBufPtr chain)
{
  CJxApplication* app = GetApp();
  if (!app || chain.isNull())
    return;
  const bool wasEmpty = !app->HasPostedExpr();
  app->QueuePostedExpr(chain);
  if (wasEmpty) {
    CJxMainFrame* frame = GetMainFrame();
    QObject* target = frame ? static_cast<QObject*>(frame->GetQWidget()) : static_cast<QObject*>(app);
    // The event must come from new, as postEvent takes ownership of it and deletes it after
    // delivery.
    QCoreApplication::postEvent(target, new QEvent(QEvent::Type(kJxEventPostedExpression)));
  }
}

void CJxSystemServicesImpl::QueueExpr(int type, ...)
{
  va_list args;
  va_start(args, type);
  OdResBufPtr chain = CreateRbCommandChain(type, args);
  va_end(args);
  QueueExpr(chain);
}

// After ExitApplication(3), a call with 0 or with 5 still exits with 3. A first call with 0 takes
// m_failureStatus instead, so a failure recorded earlier reaches the exit status.
// QCoreApplication::exit just tells the event loop to end, so control returns to the caller.
void CJxSystemServicesImpl::ExitApplication(int exitCode)
{
  // A failure status once given (a drawing not saved where it belongs)
  // stays the run's status: a later plain quit request does not hide it.
  if (m_exiting && m_exitCode != 0)
    exitCode = m_exitCode;
  if (exitCode == 0)
    exitCode = m_failureStatus;
  m_exitCode = exitCode;
  QCoreApplication::exit(exitCode);
  m_exiting = true;
}

bool CJxSystemServicesImpl::IsQuitRequested() const { return m_quitRequested || odIsQuitRequested(); }

void CJxSystemServicesImpl::RequestQuit()
{
  // Set before the event is posted, so code that polls IsQuitRequested sees the request before the
  // close event is delivered. Without an application object the flag alone carries it.
  m_quitRequested = true;
  if (QCoreApplication* app = QCoreApplication::instance())
    QCoreApplication::postEvent(app, new QCloseEvent);
}

int CJxSystemServicesImpl::FileDialog(CJxUserIO::_FileNameRetVal* retVal, CJxString* result, int dialogInt,
                                     CJxUserIO::_FileNameType type, const CJxString& caption,
                                     const CJxString& defaultExtension, const CJxString& filter,
                                     const CJxString& initialName, int* indices, CJxString* further,
                                     CJxUserIO::_FileNameFlags flags, OdCodePageId**)
{
  if (!result)
    return -5001;
  // Emptied first, so that a name from an earlier call cannot be mistaken for this dialog's
  // answer.
  result->clear();
  return CJxFileDialog::GetFileName(retVal, result, dialogInt, type, caption, defaultExtension, filter, initialName,
                                    indices, further, flags);
}

int CJxSystemServicesImpl::FileDialog(CJxUserIO::_FileNameRetVal* retVal, std::vector<CJxString>* result, int dialogInt,
                                     CJxUserIO::_FileNameType type, const CJxString& caption,
                                     const CJxString& defaultExtension, const CJxString& filter,
                                     const CJxString& initialName, int* indices, CJxString* further,
                                     CJxUserIO::_FileNameFlags flags, OdCodePageId** codePage)
{
  if (!result)
    return -5001;
  return CJxFileDialog::GetFileNames(retVal, result, dialogInt, type, caption, defaultExtension, filter, initialName,
                                     indices, further, flags, codePage);
}

void CJxSystemServicesImpl::ShowPropertiesWindow(bool show)
{
  if (CJxMainFrame* frame = GetMainFrame())
    frame->ShowPropertiesWindow(show);
}

// Nested disabling: the first disable switches the interface off, the
// matching last enable switches it back on.
static int g_disableCount = 0;

// The count drops before the test and rises after it, so both the outermost disable and its
// matching enable see 0. With two disables and two enables, only the first and the last call touch
// the interface. Calls must be paired, and the outermost pair needs the same includeCommandWindow:
// enabling without it skips the command window's dock, which then stays disabled. The return value
// is just the disable argument.
bool CJxSystemServicesImpl::DisableUI(bool disable, bool includeCommandWindow, bool)
{
  if (!disable)
    --g_disableCount;
  if (g_disableCount == 0) {
    CJxApplication* app = GetApp();
    CJxMainWindowImpl* window = app ? app->GetMainFrameImpl() : nullptr;
    if (window) {
      for (QDockWidget* dock : window->findChildren<QDockWidget*>()) {
        if (dock->objectName() == QLatin1String("CommandWindow") && !includeCommandWindow)
          continue;
        dock->setEnabled(!disable);
      }
      // The toolbars of the interface groups that show on their own (those
      // of the tool matrix go with the matrix's dock).
      std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(m_ui.CreateGroupIterator());
      for (; groups && !groups->Done(); groups->Next()) {
        CJxUIToolbarItemCollection* toolbars = groups->GetItem()->GetToolbars();
        for (unsigned int i = 0; toolbars && i < toolbars->GetCount(); ++i) {
          auto* item = dynamic_cast<CJxUIToolbarItemImpl*>(toolbars->GetItem(i));
          if (!item || !item->IsVisible() || item->IsInMatrixToolbar())
            continue;
          // The toolbar is matched by object name among the window's direct children, so bars
          // nested inside docks are not touched here.
          if (QToolBar* bar = window->findChild<QToolBar*>(item->GetObjectName().toQString(), Qt::FindDirectChildrenOnly))
            bar->setEnabled(!disable);
        }
      }
    }
    // The menus read the flag whenever they are built for showing.
    if (disable && includeCommandWindow) {
      m_ui.setBlockAppleMenuActions(true);
      CJxUIMenuMac::instance()->setMenusDisabled(true);
    } else {
      // Also reached by a disable that leaves the command window out: the menus then stay usable
      // along with it.
      CJxUIMenuMac::instance()->setMenusDisabled(false);
      m_ui.setBlockAppleMenuActions(false);
    }
    // Just the active document's tab bar is switched; with no active document or no window for it,
    // this step is skipped.
    if (auto* document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT()))
      if (CJxDocumentWindow* documentWindow = document->GetJxDocumentWindow())
        if (QTabBar* tabs = documentWindow->GetTabBar())
          tabs->setEnabled(!disable);
  }
  if (disable)
    ++g_disableCount;
  return disable;
}
