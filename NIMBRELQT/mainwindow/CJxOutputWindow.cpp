#include "CJxOutputWindow.h"
#include "CJxCommandLine.h"
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>

namespace {

bool clipboardHasPlainText()
{
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && !data->text().isEmpty() && !data->hasUrls();
}

bool isNavigationKey(int key)
{
  switch (key) {
  case Qt::Key_Home:
  case Qt::Key_End:
  case Qt::Key_Left:
  case Qt::Key_Up:
  case Qt::Key_Right:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown: return true;
  default: return false;
  }
}

} // namespace

CJxOutputWindow::CJxOutputWindow(QWidget* parent) : QTextEdit(parent)
{
  // A document of its own until the command window gives it a history.
  setDocument(nullptr);
  setTabStopDistance(kTabStop);
  setUndoRedoEnabled(false);
}

// The tab stop lives in the document shown: every history given to the
// pane gets the pane's 20 pixels.
void CJxOutputWindow::setDocument(QTextDocument* document)
{
  QTextEdit::setDocument(document);
  setTabStopDistance(kTabStop);
}

void CJxOutputWindow::SetLineWidth(int) { setLineWrapMode(QTextEdit::WidgetWidth); }

int CJxOutputWindow::GetLinesCount() const
{
  const int spacing = QFontMetrics(font()).lineSpacing();
  return spacing > 0 ? height() / spacing : 0;
}

bool CJxOutputWindow::event(QEvent* event)
{
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Control pressed alone hands the keyboard to the input line when it
    // is let go again without a key of its own: so that Ctrl+C and
    // Ctrl+Insert still find the pane, and its selection, to copy from.
    if (key->key() == Qt::Key_Control) {
      m_controlAlone = true;
      return true;
    }
    m_controlAlone = false;
    if (key->modifiers() == Qt::ControlModifier) {
      // Ctrl+C and Ctrl+Insert copy the selected lines; then, as for every
      // other Control key, the input line has the keyboard, and any other
      // Control key is the input line's, as it would be there.
      const bool copies = key->key() == Qt::Key_C || key->key() == Qt::Key_Insert;
      if (copies && textCursor().hasSelection())
        copy();
      if (m_commandLine) {
        m_commandLine->setFocus(Qt::OtherFocusReason);
        if (!copies)
          return static_cast<QObject*>(m_commandLine)->event(event);
      }
      return true;
    }
    const bool result = QTextEdit::event(event);
    // What the pane did not take is typed into the input line.
    if (!event->isAccepted() && m_commandLine)
      return static_cast<QObject*>(m_commandLine)->event(event);
    return result;
  }
  if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) {
    if (m_controlAlone && m_commandLine)
      m_commandLine->setFocus(Qt::OtherFocusReason);
    m_controlAlone = false;
    return true;
  }
  if (event->type() == QEvent::FocusOut)
    m_controlAlone = false;
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & Qt::ControlModifier) {
      switch (key->key()) {
      case Qt::Key_C:
      case Qt::Key_Insert: {
        const bool result = QTextEdit::event(event);
        event->accept();
        return result;
      }
      case Qt::Key_V:
        event->setAccepted(clipboardHasPlainText());
        return true;
      default: break;
      }
    }
  }
  return QTextEdit::event(event);
}

void CJxOutputWindow::keyPressEvent(QKeyEvent* event)
{
  if (!(event->modifiers() & Qt::ControlModifier) || event->key() == Qt::Key_V) {
    if (isNavigationKey(event->key())) {
      event->accept();
      return;
    }
    if (m_commandLine)
      m_commandLine->setFocus(Qt::OtherFocusReason);
    event->ignore();
    return;
  }
  event->accept();
}

void CJxOutputWindow::resizeEvent(QResizeEvent* event)
{
  QTextEdit::resizeEvent(event);
  if (verticalScrollBar()->isVisible())
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool CJxOutputWindow::canInsertFromMimeData(const QMimeData*) const { return false; }

void CJxOutputWindow::insertFromMimeData(const QMimeData*) {}
