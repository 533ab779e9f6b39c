#include "CJxCommandLine.h"
#include <CJxTableEditor.h>
#include <CJxInputPointManagerImpl.h>
#include "CJxUserIOImpl.h"
#include "CJxCommandContextImpl.h"
#include "CJxCommandWindow.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxRecorderQuestion.h"
#include "JxSendCommand.h"
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTimer>

namespace {

const CJxString& emptyText()
{
  static const CJxString empty;
  return empty;
}

CJxCommandWindow* mainCommandWindow()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  return window ? window->GetCommandWindow() : nullptr;
}

bool clipboardHasPlainText()
{
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && !data->text().isEmpty() && !data->hasUrls();
}

// One counter for the whole application: auto-repeats of Enter after the
// last real press.
int g_enterRepeats = 0;
const int kEnterRepeatLimit = 4;

} // namespace

CJxCommandLine::CJxCommandLine(QWidget* parent) : QTextEdit(parent)
{
  setObjectName(QStringLiteral("input"));
  document()->setUndoRedoEnabled(false);
  verticalScrollBar()->blockSignals(true);
  setAcceptRichText(false);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
}

CJxCommandLine::~CJxCommandLine()
{
  if (m_secondWindow)
    setDocument(nullptr);
}

CJxCommandWindowContext* CJxCommandLine::GetContext() const
{
  CJxCommandWindow* window = mainCommandWindow();
  return window ? window->GetContext() : nullptr;
}

int CJxCommandLine::CalculateHeight() const
{
  double total = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    total += document()->documentLayout()->blockBoundingRect(block).height();
    total = int(total);
  }
  return int(total);
}

void CJxCommandLine::UpdateCommandLine(bool block)
{
  if (&model() != this) {
    model().UpdateCommandLine(block);
    return;
  }
  CJxCommandWindowContext* context = GetContext();
  if (!context)
    return;
  if (context->postponed) {
    // The line is built again when the window paints, or before the next
    // key is taken: a key typed meanwhile must not go in after the text
    // of an earlier prompt and be sent with it.
    m_stale = true;
    if (CJxCommandWindow* window = mainCommandWindow())
      window->update();
    m_inputValid = true;
    return;
  }
  m_stale = false;
  QTextDocument* text = document();
  const bool wasBlocked = text->signalsBlocked();
  const CJxString prompt = context->prompt, pending = context->pending, typed = context->typed,
                  suffix = context->suffix;
  text->blockSignals(true);
  text->clear();
  QTextCursor cursor(text);
  if (!prompt.empty())
    cursor.insertHtml(CJxCommandWindow::KeepBlanks(prompt.toQString()));
  cursor.insertText(pending.toQString());
  m_firstPosition = cursor.position();
  text->blockSignals(wasBlocked);
  text->blockSignals(block);
  cursor.insertText(typed.toQString());
  m_lastPosition = cursor.position();
  if (!suffix.empty())
    cursor.insertHtml(CJxCommandWindow::KeepBlanks(suffix.toQString()));
  m_inputValid = true;
  m_characterCount = text->characterCount();
  cursor.setPosition(m_lastPosition);
  setTextCursor(cursor);
  ensureCursorVisible();
  if (block)
    text->blockSignals(wasBlocked);
}

const CJxString& CJxCommandLine::GetUserInput()
{
  if (&model() != this)
    return model().GetUserInput();
  CJxCommandWindowContext* context = GetContext();
  if (!m_inputValid) {
    if (context) {
      QTextCursor cursor(document());
      cursor.setPosition(m_firstPosition);
      cursor.setPosition(std::max(m_firstPosition, m_lastPosition), QTextCursor::KeepAnchor);
      // Paragraph separators of the selection are line feeds.
      context->typed = CJxString(cursor.selection().toPlainText());
    }
    m_inputValid = true;
  }
  return context ? context->typed : emptyText();
}

void CJxCommandLine::InvalidateInput()
{
  if (&model() != this) {
    model().InvalidateInput();
    return;
  }
  const int count = document()->characterCount();
  m_lastPosition += count - m_characterCount;
  m_characterCount = count;
  m_inputValid = false;
}

void CJxCommandLine::SetUserInput(const CJxString& text, bool block)
{
  if (&model() != this) {
    model().SetUserInput(text, block);
    return;
  }
  CJxCommandWindowContext* context = GetContext();
  if (!context)
    return;
  context->typed = text;
  const bool postponed = context->postponed;
  context->postponed = false;
  UpdateCommandLine(block);
  context->postponed = postponed;
}

const CJxString& CJxCommandLine::GetPrefix() const
{
  CJxCommandWindowContext* context = GetContext();
  return context ? context->prompt : emptyText();
}

const CJxString& CJxCommandLine::GetSuffix() const
{
  CJxCommandWindowContext* context = GetContext();
  return context ? context->suffix : emptyText();
}

bool CJxCommandLine::event(QEvent* event)
{
  if (event->type() != QEvent::ShortcutOverride)
    return QTextEdit::event(event);
  auto* key = static_cast<QKeyEvent*>(event);
  event->ignore();
  bool result = false;
  if (key->modifiers() & Qt::ControlModifier) {
    // On an empty line Z and Y are the drawing's undo and redo: the
    // application's shortcuts take them. While text is typed the line
    // keeps them, so that no undo fires in the middle of an input.
    const bool empty = model().GetUserInput().empty();
    switch (key->key()) {
    case Qt::Key_Z:
      if (empty)
        return false;
      event->accept();
      return true;
    case Qt::Key_A: event->accept(); return true;
    default: break;
    }
    result = QTextEdit::event(event);
    switch (key->key()) {
    case Qt::Key_Y:
      if (empty)
        event->ignore();
      break;
    case Qt::Key_C:
    case Qt::Key_X:
    case Qt::Key_Insert: event->ignore(); break;
    case Qt::Key_V:
      if (clipboardHasPlainText())
        event->accept();
      else
        event->ignore();
      break;
    default: break;
    }
    return result;
  }
  if ((key->modifiers() & Qt::ShiftModifier) && key->key() == Qt::Key_Insert) {
    event->accept();
    return true;
  }
  if (key->key() == Qt::Key_Delete) {
    result = QTextEdit::event(event);
    if (model().GetUserInput().empty())
      event->ignore();
  }
  return result;
}

void CJxCommandLine::keyPressEvent(QKeyEvent* event)
{
  showCurrentPrompt();
  if (CJxDocumentImpl* document = ACTIVE_DOCUMENTIMPL()) {
    CJxUserIOImpl* io = document->GetJxUserIOImpl();
    io->GetHitTestInfo().SetSkipKeyboardInput(false);
    io->UpdateTrackers(event);
    // A tracker or the table being edited took the key: it is not typed.
    if (io->GetHitTestInfo().GetSkipKeyboardInput() ||
        (CJxTableEditor::IsInTableEdit(document) && CJxTableEditor::GetSkipLastKeyboardInput(document))) {
      event->accept();
      return;
    }
  }
  // Ctrl+V and Shift+Insert: the clipboard's text goes in as if typed.
  if (event->matches(QKeySequence::Paste)) {
    insertFromMimeData(QApplication::clipboard()->mimeData(QClipboard::Clipboard));
    event->accept();
    return;
  }
  if (event->modifiers() & Qt::ShiftModifier) {
    // Shift never selects: the plain key is handled instead, and a shifted
    // Space inserts nothing.
    QKeyEvent plain(event->type(), event->key(), Qt::NoModifier, event->text(), false, 1);
    if (event->key() == Qt::Key_Space) {
      event->accept();
      return;
    }
    handleKey(&plain);
    event->setAccepted(plain.isAccepted());
  } else {
    handleKey(event);
  }
  event->accept();
}

void CJxCommandLine::handleKey(QKeyEvent* event)
{
  CJxDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
  switch (event->key()) {
  case Qt::Key_Space:
    if (event->modifiers() == Qt::NoModifier)
      QTextEdit::keyPressEvent(event);
    return;
  case Qt::Key_A:
    if (!(event->modifiers() & Qt::ControlModifier))
      QTextEdit::keyPressEvent(event);
    return;
  case Qt::Key_Escape:
    // What was typed goes with the cancelled input: left over, it would
    // run glued to the next input.
    model().SetUserInput(CJxString(), true);
    model().m_typeQueue.clear();
    if (CJxDocument* document = ACTIVE_DOCUMENT()) {
      // A script busy with its lines reads no input: it learns of the
      // Escape through the user break, which it looks at between its runs.
      CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
      // With no command running the drawing's main tracker takes it: the
      // pick-first selection goes.
      if (context && context->IsQuiescent() && !context->IsScriptActive())
        if (CJxInputPointManagerImpl* manager = dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO()))
          if (manager->DispatchToMainTracker(event, CJxHitTestInfoImpl::kEscape))
            return;
      if (context && context->IsScriptActive())
        if (CJxSystemServices* services = GetJxSystemServices())
          services->SetUserBreak(true);
      JxSendCommand(true, document, nullptr, -5002, 5000);
    } else {
      // Without a drawing: the question of a command that waits for a
      // line ends.
      JxSendCommand(true, nullptr, nullptr, -5002, 5000);
    }
    return;
  case Qt::Key_Tab:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown: return;
  case Qt::Key_Return:
  case Qt::Key_Enter: {
    // No events are handled here: keys typed after this Enter wait for it,
    // else they would join the text it sends.
    if (!event->isAutoRepeat()) {
      g_enterRepeats = 0;
    } else if (g_enterRepeats++ >= kEnterRepeatLimit) {
      return;
    }
    PressEnter();
    if (&model() != this)
      moveCursorToEnd();
    return;
  }
  case Qt::Key_Home: {
    QTextCursor cursor = textCursor();
    cursor.setPosition(model().m_firstPosition);
    setTextCursor(cursor);
    return;
  }
  case Qt::Key_End: {
    QTextCursor cursor = textCursor();
    cursor.setPosition(model().m_lastPosition);
    setTextCursor(cursor);
    return;
  }
  case Qt::Key_Left:
    if (textCursor().position() > model().m_firstPosition)
      QTextEdit::keyPressEvent(event);
    return;
  case Qt::Key_Right:
    if (textCursor().position() < model().m_lastPosition)
      QTextEdit::keyPressEvent(event);
    return;
  case Qt::Key_Backspace: {
    if (textCursor().position() > model().m_firstPosition) {
      QTextEdit::keyPressEvent(event);
      return;
    }
    if (!active)
      return;
    CJxString& execution = active->GetExecutionString();
    if (execution.empty())
      return;
    execution = execution.mid(0, execution.size() - 1);
    CJxCommandWindowContext* context = GetContext();
    if (!context || context->pending.empty())
      return;
    context->pending = context->pending.mid(0, context->pending.size() - 1);
    --model().m_firstPosition;
    const bool blocked = document()->blockSignals(true);
    textCursor().deletePreviousChar();
    document()->blockSignals(blocked);
    model().m_characterCount = document()->characterCount();
    model().m_lastPosition = std::max(model().m_lastPosition - 1, model().m_firstPosition);
    return;
  }
  case Qt::Key_Up: recall(true); return;
  case Qt::Key_Down: recall(false); return;
  default: break;
  }
  if (event->modifiers() == Qt::ControlModifier)
    return;
  // Text goes in at the typed part only.
  QTextCursor cursor = textCursor();
  if (!event->text().isEmpty() && (cursor.position() < model().m_firstPosition || cursor.position() > model().m_lastPosition)) {
    cursor.setPosition(model().m_lastPosition);
    setTextCursor(cursor);
  }
  QTextEdit::keyPressEvent(event);
}

// Recalling the input history only replaces the typed text; nothing is sent.
void CJxCommandLine::recall(bool previous)
{
  CJxDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
  if (!active)
    return;
  OdResBufPtr value = previous ? active->GetPrevHistory(true) : active->GetNextHistory(true);
  CJxDatabaseImpl* database = active->GetJxDatabaseImpl();
  if (!database)
    return;
  CJxString text;
  if (!value.isNull())
    CJxUtils::ConvertToString(value, text, database->GetUnitsFormatter());
  model().SetUserInput(text, true);
}

bool CJxCommandLine::canInsertFromMimeData(const QMimeData* source) const
{
  return source && source->hasText() && !source->hasUrls() && !source->text().isEmpty();
}

void CJxCommandLine::insertFromMimeData(const QMimeData* source)
{
  if (!canInsertFromMimeData(source))
    return;
  // Only the typed part takes text: a selection reaching into the prompt
  // or the suffix is not replaced, the text goes at the end instead.
  QTextCursor cursor = textCursor();
  if (cursor.selectionStart() < model().m_firstPosition || cursor.selectionEnd() > model().m_lastPosition) {
    cursor.setPosition(model().m_lastPosition);
    setTextCursor(cursor);
  }
  TypeText(source->text());
}

void CJxCommandLine::PressEnter()
{
  CJxCommandLine& line = model();
  const CJxString typed = line.GetUserInput();
  CJxCommandWindow* window = mainCommandWindow();
  // Enter inside an open LISP expression sends nothing; its line feed
  // stays in the typed text, so the expression goes on on a new line and
  // is sent as soon as it closes.
  if (window && !window->ProcessUIInput(typed + CJxString(L"\n")) && line.GetContext()) {
    line.SetUserInput(typed + CJxString(L"\n"), true);
    window->ArrangeCommandWindows();
  }
}

void CJxCommandLine::showCurrentPrompt()
{
  if (model().m_stale)
    if (CJxCommandWindow* window = mainCommandWindow())
      window->FlushPostponedTexts();
}

void CJxCommandLine::TypeText(const QString& pasted)
{
  showCurrentPrompt();
  QString text = pasted;
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));
  // The first line goes in where the cursor is, as typed: one edit, which
  // is offered to the parser at once, as typing it would have offered it
  // piece by piece.
  const QString first = lines.takeFirst();
  if (!first.isEmpty())
    insertPlainText(first);
  if (lines.isEmpty())
    return;
  // Each line feed is an Enter. The lines after the first come one at a
  // time once the events are handled, as typed keys come: a command the
  // first line starts reads them from its prompts. The queue holds what is
  // typed after each Enter still to come.
  CJxCommandLine& line = model();
  if (!line.m_typeQueue.isEmpty()) {
    // Pasted while an earlier paste is still being typed: after it.
    line.m_typeQueue.last() += first;
    line.m_typeQueue << lines;
    return;
  }
  line.m_typeQueue = lines;
  line.m_typeDocument = ACTIVE_DOCUMENT();
  // Should the Enter start a command that asks, the next lines come
  // through its prompt's loop; else they follow here at once.
  line.scheduleTyping();
  line.PressEnter();
  while (line.typeNext()) {
  }
}

void CJxCommandLine::scheduleTyping()
{
  QTimer::singleShot(0, this, [this]() { typeNext(); });
}

bool CJxCommandLine::typeNext()
{
  if (m_typeQueue.isEmpty())
    return false;
  // The recorder asks about the prompt the last line answered: the next
  // line waits for its answer.
  if (JxRecorderQuestion::IsOpen()) {
    if (!m_typeWaits) {
      m_typeWaits = true;
      QPointer<CJxCommandLine> self(this);
      JxRecorderQuestion::WhenAnswered([self]() {
        if (!self)
          return;
        self->m_typeWaits = false;
        self->scheduleTyping();
      });
    }
    return false;
  }
  // Lines pasted for a drawing go to none other.
  if (ACTIVE_DOCUMENT() != m_typeDocument) {
    m_typeQueue.clear();
    return false;
  }
  const QString next = m_typeQueue.takeFirst();
  // What the last line's command printed shows first, as it would have
  // before the user's next key.
  if (CJxCommandWindow* window = mainCommandWindow())
    window->FlushPostponedTexts();
  moveCursorToEnd();
  if (!next.isEmpty())
    insertPlainText(next);
  if (m_typeQueue.isEmpty())
    return false;   // the rest after the last line feed waits typed
  scheduleTyping();
  PressEnter();
  return true;
}

void CJxCommandLine::moveCursorToEnd()
{
  QTextCursor cursor = textCursor();
  cursor.setPosition(model().m_lastPosition);
  setTextCursor(cursor);
}

CJxCommandLine& CJxCommandLine::model()
{
  if (m_secondWindow)
    if (CJxCommandWindow* window = mainCommandWindow())
      if (CJxCommandLine* main = window->GetCommandLine())
        return *main;
  return *this;
}

void CJxCommandLine::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QTextEdit::mousePressEvent(event);
}

void CJxCommandLine::mouseMoveEvent(QMouseEvent* event)
{
  if (event->buttons() & Qt::LeftButton) {
    event->accept();
    return;
  }
  QTextEdit::mouseMoveEvent(event);
}

void CJxCommandLine::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::MiddleButton) {
    // The selection's text goes in as typed input where the button was
    // released, inside the typed part.
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection()) {
      QTextCursor cursor = cursorForPosition(event->pos());
      cursor.setPosition(std::min(std::max(cursor.position(), model().m_firstPosition), model().m_lastPosition));
      setTextCursor(cursor);
      insertFromMimeData(clipboard->mimeData(QClipboard::Selection));
    }
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton) {
    QTextEdit::mouseReleaseEvent(event);
    return;
  }
  QTextCursor cursor = cursorForPosition(event->pos());
  if (cursor.position() < model().m_firstPosition)
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, model().m_lastPosition);
  setTextCursor(cursor);
  event->accept();
}

void CJxCommandLine::resizeEvent(QResizeEvent* event)
{
  QTextEdit::resizeEvent(event);
  QScrollBar* bar = verticalScrollBar();
  bar->setSliderPosition((bar->minimum() + bar->maximum()) / 2);
}
