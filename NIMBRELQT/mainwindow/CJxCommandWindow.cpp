#include "CJxCommandWindow.h"
#include "CJxCommandContextImpl.h"
#include "JxSendCommand.h"
#include <CJxMessageBox.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QTextDocumentFragment>
#include <cstdio>

namespace {
int g_echo = -1;   // -1: decide by the platform
bool echoToStdout()
{
  if (g_echo < 0)
    g_echo = CJxMessageBox::isHeadless() ? 1 : 0;
  return g_echo == 1;
}
// Lines kept per document in the window; older ones scroll away.
const int kMaxLines = 2000;

// The preferences keep colours with red in the lowest byte.
QString colorName(unsigned int bgr)
{
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)).name();
}

// Characters of rich text a pending line keeps (markup included); what
// comes after is only counted.
const int kMaxPendingText = CJxCommandWindow::kMaxLineLength * 16;

// Where the tag or entity that starts at i ends (its last character), or -1
// when the character is an ordinary one.
int markupEnd(const QString& line, int i)
{
  const QChar c = line[i];
  if (c == QLatin1Char('<')) {
    const int end = line.indexOf(QLatin1Char('>'), i + 1);
    return end;
  }
  if (c == QLatin1Char('&')) {
    for (int j = i + 1; j < line.size() && j <= i + 10; ++j) {
      const QChar d = line[j];
      if (d == QLatin1Char(';'))
        return j;
      if (!d.isLetterOrNumber() && d != QLatin1Char('#'))
        break;
    }
  }
  return -1;
}
}

void CJxCommandWindow::SetEchoToStdout(bool on) { g_echo = on ? 1 : 0; }

CJxCommandWindow::CJxCommandWindow(QWidget* parent)
  : QWidget(parent), m_output(new QPlainTextEdit(this)), m_commandLine(new QLineEdit(this))
{
  setObjectName(QStringLiteral("CommandWindow"));
  m_output->setReadOnly(true);
  m_output->setMaximumBlockCount(kMaxLines);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_output);
  layout->addWidget(m_commandLine);
  m_commandLine->installEventFilter(this);
}

bool CJxCommandWindow::eventFilter(QObject* watched, QEvent* event)
{
  if (watched != m_commandLine || event->type() != QEvent::KeyPress ||
      static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
    return QWidget::eventFilter(watched, event);
  CJxDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    return true;
  // A script busy with its lines reads no input: it learns of the Escape
  // through the user break, which it looks at between its runs.
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  if (context && context->IsScriptActive())
    if (CJxSystemServices* services = GetJxSystemServices())
      services->SetUserBreak(true);
  JxSendCommand(true, document, nullptr, -5002, 5000);
  return true;
}

void CJxCommandWindow::Append(PendingLine& pending, const QChar* begin, int length)
{
  const int room = kMaxPendingText - pending.text.size();
  if (length <= room) {
    pending.text.append(begin, length);
    return;
  }
  if (room > 0)
    pending.text.append(begin, room);
  pending.dropped += length - qMax(room, 0);
}

// Output for no document (before the first drawing is open, or while one
// is being opened) is kept under no document and shown while the window
// shows none, so that no message is lost; no prompt waits there, so each
// such text is a whole line at once, and no empty line stands between them.
void CJxCommandWindow::AddPrompt(const CJxString& text, CJxDocument* document)
{
  PendingLine& pending = m_pending[document];
  const QString t = text.toQString();
  const QChar* data = t.constData();
  const int n = t.size();
  int start = 0;
  for (int i = 0; i < n; ++i) {
    const QChar c = data[i];
    if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
      continue;
    Append(pending, data + start, i - start);
    start = i + 1;
    if (c == QLatin1Char('\n'))
      CompleteLine(document, pending);
    pending = PendingLine();
  }
  Append(pending, data + start, n - start);
  // Output for no document waits for no prompt: each text is a whole line.
  if (!document) {
    CompleteLine(document, pending);
    pending = PendingLine();
  }
}

QString CJxCommandWindow::CutLine(const QString& line, qint64* cut)
{
  if (cut)
    *cut = 0;
  // A line never shows more characters than it has.
  if (line.size() <= kMaxLineLength)
    return line;
  int visible = 0;
  int i = 0;
  const int n = line.size();
  for (; i < n; ++i) {
    const int end = markupEnd(line, i);
    if (end >= 0 && line[i] == QLatin1Char('<')) {
      i = end;
      continue;
    }
    if (visible == kMaxLineLength)
      break;
    if (end >= 0)
      i = end;
    ++visible;
  }
  if (i >= n)
    return line;
  qint64 rest = 0;
  for (int j = i; j < n; ++j) {
    const int end = markupEnd(line, j);
    if (end >= 0) {
      const bool tag = line[j] == QLatin1Char('<');
      j = end;
      if (tag)
        continue;
    }
    ++rest;
  }
  if (cut)
    *cut = rest;
  return line.left(i);
}

void CJxCommandWindow::CompleteLine(CJxDocument* document, PendingLine& pending)
{
  // An empty line is no line: a text that starts with a line feed begins a
  // line of its own without leaving a blank one behind.
  int end = pending.text.size();
  while (end > 0 && pending.text[end - 1] == QLatin1Char(' '))
    --end;
  pending.text.truncate(end);
  if (pending.text.isEmpty() && pending.dropped == 0)
    return;
  qint64 cut = 0;
  QString line = CutLine(pending.text, &cut);
  cut += pending.dropped;
  if (cut > 0)
    line += QLatin1Char(' ') +
            QCoreApplication::translate("CJxCommandWindow", "[line cut: %1 more characters not shown]").arg(cut);
  QStringList& lines = m_lines[document];
  lines << line;
  if (lines.size() > kMaxLines)
    lines.removeFirst();
  // Prompts and messages are rich text.
  if (document == m_document || !m_document)
    m_output->appendHtml(line);
  if (echoToStdout()) {
    const QString plain = QTextDocumentFragment::fromHtml(line).toPlainText();
    std::fputs(plain.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}

void CJxCommandWindow::ForgetDocument(CJxDocument* document)
{
  m_pending.remove(document);
  m_lines.remove(document);
  if (m_document == document)
    m_document = nullptr;
}

void CJxCommandWindow::UpdatePreferences()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CJxPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  if (!display)
    return;
  const QString style = QStringLiteral("color: %1; background-color: %2;")
                          .arg(colorName(display->GetTextWinTextColor()), colorName(display->GetTextWinBackgrndColor()));
  QFont font(display->GetTextFont().toQString(), display->GetTextFontSize(), QFont::Normal, false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  QList<QWidget*> parts{this, m_output, m_commandLine};
  if (QWidget* second = GetSecondCommandWindow())
    parts << second;
  for (QWidget* part : parts) {
    part->setStyleSheet(style);
    part->setFont(font);
  }
}
