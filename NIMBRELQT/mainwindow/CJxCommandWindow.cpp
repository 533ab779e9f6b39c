#include "CJxCommandWindow.h"
#include "CJxMainWindowImpl.h"
#include "CJxOptionToolBar.h"
#include "CJxUserIOImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxMainWindowImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxUIImpl.h"
#include "Ui_CJxCommandWindow.h"
#include "CJxUIItemDefinitionImpl.h"
#include "JxSendCommand.h"
#include <CJxCommandContext.h>
#include <CJxDocumentManager.h>
#include <CJxExpressionParser.h>
#include <CJxHostAppServices.h>
#include <CJxMessageBox.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSessionInput.h>
#include <CJxSystemServices.h>
#include <CJxUIContext.h>
#include <OdEditor.h>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QShowEvent>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

int g_echo = -1;  // -1: decide by the platform
bool echoToStdout()
{
  if (g_echo < 0)
    g_echo = CJxMessageBox::isHeadless() ? 1 : 0;
  return g_echo == 1;
}
// Raw output lines kept per document for the transcript.
const int kTranscriptLines = 2000;
// LASTPROMPT holds at most this many characters.
const size_t kLastPromptLimit = 32767;

// Characters of rich text an unfinished line keeps (markup included); what
// comes after is only counted.
const int kMaxPendingText = CJxCommandWindow::kMaxLineLength * 16;

// Where the tag or entity that starts at i ends (its last character), or -1
// when the character is an ordinary one.
int markupEnd(const QString& line, int i)
{
  const QChar c = line[i];
  if (c == QLatin1Char('<'))
    return line.indexOf(QLatin1Char('>'), i + 1);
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

QString cutNotice(qint64 cut)
{
  return QLatin1Char(' ') +
         QCoreApplication::translate("CJxCommandWindow", "[line cut: %1 more characters not shown]").arg(cut);
}

// Appends to an unfinished line no more than it may keep.
void appendBounded(std::wstring& to, wchar_t c)
{
  if (to.size() < size_t(kMaxPendingText))
    to.push_back(c);
}

// The preferences keep colours with red in the lowest byte.
QString colorName(unsigned int bgr)
{
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)).name();
}

CJxHostAppServices* hostServices()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}

bool isQuiescent(const CJxDocument* document)
{
  auto* context = dynamic_cast<const CJxCommandContext*>(document);
  return !context || context->IsQuiescent();
}

// The idle prompt: CMDLNTEXT, a colon and a blank, on a new line.
CJxString defaultPrompt()
{
  QString name;
  if (CJxHostAppServices* host = hostServices())
    name = CJxString(host->getCMDLNTEXT()).toQString();
  if (name.isEmpty())
    name = QCoreApplication::translate("CJxCommandWindow", "Command");
  return CJxString(QStringLiteral("\n%1: ").arg(name));
}

// Commands whose output must show at once.
bool showsOutputAtOnce(const OdString& name)
{
  static const QStringList immediate{QStringLiteral("_CHECK"), QStringLiteral("_ROPEN"),
                                     QStringLiteral("_REPLACERECOVER"), QStringLiteral("_DOCINIT")};
  QString global = CJxString(name).toQString();
  if (!global.startsWith(QLatin1Char('_')))
    global.prepend(QLatin1Char('_'));
  return immediate.contains(global, Qt::CaseInsensitive);
}

// Whether the first token of the typed text is whole, so the text is sent.
// The tokenizer hands out an unfinished rest too; this tells them apart. A
// LISP expression is whole once it closes and a blank or a line feed
// follows it, or, when Enter was pressed while it was still open (the
// text holds a line feed), as soon as it closes; an open expression is
// never whole, a blank inside it or Enter notwithstanding. Any other token
// ends with a line feed, or with a blank outside double quotes.
bool tokenEnds(const CJxString& token, const CJxString& text, bool ignoreWhiteSpace, bool ignoreQuotes,
               bool ignoreLISP)
{
  if (token.empty())
    return false;
  const std::wstring& s = token.str();
  const size_t quote = s[0] == L'\'' ? 1 : 0;
  if (!ignoreLISP && quote < s.size() && s[quote] == L'(') {
    const size_t length = CJxExpressionParser::LISPExpressionLength(token.mid(quote));
    if (length == std::wstring::npos)
      return false;
    return quote + length < s.size() || text.str().find(L'\n') != std::wstring::npos;
  }
  const wchar_t last = s.back();
  if (last == L'\n')
    return true;
  if (ignoreWhiteSpace || last != L' ')
    return false;
  // A blank inside an open quotation is part of the quoted text.
  return ignoreQuotes || std::count(s.begin(), s.end() - 1, L'"') % 2 == 0;
}

} // namespace

void CJxCommandWindow::SetEchoToStdout(bool on) { g_echo = on ? 1 : 0; }

void CJxCommandWindow::forgetRunningAndQuiet(const CJxDocument* document)
{
  for (const CJxDocument*& running : m_running)
    if (running == document)
      running = nullptr;
  for (QuietSwitch& quiet : m_quiet)
    if (quiet.document == document)
      quiet.document = nullptr;
}

namespace {
const wchar_t* const kSecondGeometryKey = L"second_cmdwnd_geometry";

CJxSettingsImpl* currentSettings()
{
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  return profile ? profile->GetSettingsImpl() : nullptr;
}
} // namespace

namespace {
// The command window the command engine and the prompts write to: the one
// of the application's main window.
CJxCommandWindowHook* applicationCommandWindow()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  return window ? window->GetCommandWindow() : nullptr;
}
} // namespace

CJxCommandWindow::CJxCommandWindow(bool isSecond, QWidget* parent)
  : QWidget(parent), m_commandLine(nullptr), m_output(nullptr), m_isSecond(isSecond)
{
  CJxCommandWindowHook::SetProvider(&applicationCommandWindow);
  // The main window's content keeps the name its dock is known by; the
  // second window takes the form's own.
  if (!isSecond)
    setObjectName(QStringLiteral("CommandWindow"));
  Ui_CJxCommandWindow form;
  form.setupUi(this);
  m_commandLine = form.input;
  m_output = form.output;
  m_output->SetCommandLine(m_commandLine);
  m_output->SetLineWidth(0);
  setEnabled(false);
  m_output->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_commandLine->SetSecondWindow(isSecond);
  m_commandLine->setContextMenuPolicy(Qt::CustomContextMenu);
  m_output->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_commandLine, &QWidget::customContextMenuRequested, this, &CJxCommandWindow::DisplayContextMenu);
  connect(m_output, &QWidget::customContextMenuRequested, this, &CJxCommandWindow::DisplayContextMenu);
  if (!isSecond)
    if (CJxSettingsImpl* settings = currentSettings())
      m_secondGeometry = settings->Read<QByteArray>(CJxString(L"window"), CJxString(kSecondGeometryKey));
  connect(m_commandLine->document(), &QTextDocument::contentsChanged, this, &CJxCommandWindow::OnInputChanged);
  setFocusProxy(m_commandLine);
  m_spareHistory.setMaximumBlockCount(kTranscriptLines);
  if (!isSecond) {
    CJxSystemServices* services = GetJxSystemServices();
    CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
    OdEditorImpl* editor = odedEditor();
    if (documents && editor) {
      documents->AddReactor(static_cast<CJxDocumentManagerReactor*>(this));
      editor->addReactor(static_cast<CJxEditorReactor*>(this));
      m_reactorsAdded = true;
    }
  }
  setAttribute(Qt::WA_QuitOnClose, false);
  // While no drawing is open, the questions of commands that run without
  // one are asked here (a display is needed to type the answer).
  if (!isSecond && !CJxMessageBox::isHeadless())
    CJxSessionInput::SetListener([this]() { showNoDocumentPrompt(); });
  UpdatePreferences();
  SwitchDocumentContext(nullptr);
  m_arrangedHeight = 0;
}

CJxCommandWindow::~CJxCommandWindow()
{
  if (m_second) {
    // Hidden first: its place goes into the bytes written below.
    m_second->hide();
    delete m_second.data();
  }
  if (m_isSecond && m_main)
    m_main->m_secondGeometry = saveGeometry();
  if (!m_isSecond && !m_secondGeometry.isEmpty())
    if (CJxSettingsImpl* settings = currentSettings())
      settings->Write<QByteArray>(CJxString(L"window"), CJxString(kSecondGeometryKey), m_secondGeometry);
  if (!m_isSecond && !CJxMessageBox::isHeadless())
    CJxSessionInput::SetListener(nullptr);
  if (m_reactorsAdded) {
    CJxSystemServices* services = GetJxSystemServices();
    if (CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr)
      documents->RemoveReactor(static_cast<CJxDocumentManagerReactor*>(this));
    if (OdEditorImpl* editor = odedEditor())
      editor->removeReactor(static_cast<CJxEditorReactor*>(this));
  }
  for (const CJxDocument* document : m_transcriptRest.keys())
    finishTranscript(document);
  m_output->setDocument(nullptr);
}

CJxCommandWindowContext* CJxCommandWindow::GetContext()
{
  return m_document ? GetContext(m_document) : &m_noDocumentContext;
}

CJxCommandWindowContext* CJxCommandWindow::GetContext(const CJxDocument* document)
{
  return document ? &m_contexts[document] : nullptr;
}

CJxString CJxCommandWindow::GetUserInputText(const CJxDocument* document)
{
  CJxCommandWindowContext* context = GetContext(document);
  return context ? context->typed : CJxString();
}

void CJxCommandWindow::SetUserInputText(const CJxDocument* document, const CJxString& text)
{
  if (CJxCommandWindowContext* context = GetContext(document))
    context->typed = text;
}

CJxString CJxCommandWindow::GetLiteralInputText(const CJxDocument* document)
{
  CJxCommandWindowContext* context = GetContext(document);
  return context ? context->pending : CJxString();
}

void CJxCommandWindow::SetLiteralInputText(const CJxDocument* document, const CJxString& text)
{
  if (CJxCommandWindowContext* context = GetContext(document))
    context->pending = text;
}

void CJxCommandWindow::UpdateCommandLine() { m_commandLine->UpdateCommandLine(true); }

bool CJxCommandWindow::HasLiteralInput(const CJxDocument* document)
{
  if (!document)
    return false;
  auto it = m_contexts.find(document);
  if (it == m_contexts.end())
    return false;
  return !it->second.typed.empty() || !it->second.pending.empty();
}

bool CJxCommandWindow::isOpen(const CJxDocument* document)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  if (!document)
    return false;
  if (!documents)
    return true;   // no manager to ask: taken as it is given
  for (OdUInt16 i = 0, n = documents->GetDocumentCount(); i < n; ++i)
    if (documents->GetDocumentByIndex(i) == document)
      return true;
  return false;
}

QTextDocument* CJxCommandWindow::historyOf(const CJxDocument* document)
{
  auto* impl = dynamic_cast<const CJxDocumentImpl*>(document);
  return impl ? const_cast<QTextDocument*>(&impl->GetOutputContent()) : nullptr;
}

// --- the raw output: transcript and standard output

// Output for no document (before the first drawing is open, or while one
// is being opened) is kept under no document; no prompt waits there, so
// each such text is a whole line at once, and no empty line stands between.
void CJxCommandWindow::transcribe(const CJxString& text, const CJxDocument* document)
{
  QString& pending = m_transcriptRest[document];
  qint64& dropped = m_transcriptDropped[document];
  const QString t = text.toQString();
  for (QChar c : t) {
    if (c == QLatin1Char('\n')) {
      CompleteLine(document, pending, dropped);
      pending.clear();
      dropped = 0;
    } else if (c == QLatin1Char('\r')) {
      pending.clear();
      dropped = 0;
    } else if (pending.size() < kMaxPendingText) {
      pending += c;
    } else {
      ++dropped;
    }
  }
  // Output for no document waits for no prompt: each text is a whole line.
  if (!document) {
    CompleteLine(document, pending, dropped);
    pending.clear();
    dropped = 0;
  }
}

QString CJxCommandWindow::CutLine(const QString& line, qint64* cut)
{
  if (cut)
    *cut = 0;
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

QString CJxCommandWindow::KeepBlanks(const QString& line)
{
  // Rich text folds a run of blanks into one and drops one that starts a
  // line: a run keeps its width with non-breaking blanks (its last blank
  // still a place to wrap), and so does a blank that starts the line's text.
  // A single blank beside markup ("<br> ") stays the markup's own. A line
  // feed inside a line (an expression typed over several lines) is a blank
  // of the one line it is shown on.
  static const QString nbsp = QStringLiteral("&nbsp;");
  QString out;
  out.reserve(line.size() + 16);
  const int n = line.size();
  for (int i = 0; i < n;) {
    const int end = line[i] == QLatin1Char('<') ? markupEnd(line, i) : -1;
    if (end >= 0) {
      out += line.midRef(i, end - i + 1);
      i = end + 1;
      continue;
    }
    const QChar c = line[i];
    if (c != QLatin1Char(' ') && c != QLatin1Char('\n')) {
      out += c;
      ++i;
      continue;
    }
    int j = i;
    while (j < n && (line[j] == QLatin1Char(' ') || line[j] == QLatin1Char('\n')))
      ++j;
    const int run = j - i;
    if (i == 0) {
      for (int k = 0; k < run; ++k)
        out += nbsp;
    } else {
      for (int k = 1; k < run; ++k)
        out += nbsp;
      out += QLatin1Char(' ');
    }
    i = j;
  }
  return out;
}

// A completed line of the transcript: its trailing blanks go, an empty
// line is none (a text that starts with a line feed begins a line of its
// own without leaving a blank one), and a runaway line is cut.
void CJxCommandWindow::CompleteLine(const CJxDocument* document, const QString& text, qint64 dropped)
{
  int end = text.size();
  while (end > 0 && text[end - 1] == QLatin1Char(' '))
    --end;
  if (end == 0 && dropped == 0)
    return;
  qint64 cut = 0;
  QString line = CutLine(text.left(end), &cut);
  cut += dropped;
  if (cut > 0)
    line += cutNotice(cut);
  QStringList& lines = m_transcript[document];
  lines << line;
  if (lines.size() > kTranscriptLines)
    lines.removeFirst();
  if (!document && !m_document)
    WriteToOutputImpl(CJxString(line));
  if (echoToStdout()) {
    const QString plain = QTextDocumentFragment::fromHtml(KeepBlanks(line)).toPlainText();
    std::fputs(plain.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}

void CJxCommandWindow::finishTranscript(const CJxDocument* document)
{
  const QString rest = m_transcriptRest.take(document);
  const qint64 dropped = m_transcriptDropped.take(document);
  CompleteLine(document, rest, dropped);
}

void CJxCommandWindow::ForgetDocument(const CJxDocument* document)
{
  m_transcriptRest.remove(document);
  m_transcript.remove(document);
  m_contexts.erase(document);
  forgetRunningAndQuiet(document);
  if (m_document == document)
    SwitchDocumentContext(nullptr);
}

// --- printed text

void CJxCommandWindow::AddPrompt(const CJxString& text, const CJxDocument* document)
{
  // Every output may come with a new prompt: its options follow.
  if (CJxMainWindowImpl* main = CJxMainWindowImpl::GetInstance())
    if (CJxOptionToolBar* options = main->GetOptionToolBar())
      options->RequestUpdate();
  // Output for no particular document goes where the user looks: into the
  // shown drawing's lines, in order with its own.
  if (!document || (document != m_document && !isOpen(document)))
    document = m_document;
  if (!document) {
    transcribe(text, document);
    return;
  }
  // The prompts and echoes of a switch the shell makes are not shown.
  if (isSwitchingQuietly(document))
    return;
  CJxCommandWindowContext& context = m_contexts[document];
  // A prompt printed after the user's answer (a command's first prompt
  // after its typed name, say) goes under it, never glued to it; the
  // answer itself printed again goes nowhere new.
  const bool answered = context.answered;
  context.answered = false;
  if (answered && !text.empty() && text.str().front() != L'\n' && text.str().front() != L'\r' &&
      !(context.pending.empty() && context.typed.empty()) && text.trimRight(L' ') != context.typed.trimRight(L' ')) {
    AddPrompt(CJxString(L"\n") + text, document);
    return;
  }
  // The line the first line feed completes holds what was typed, as the
  // history shows it; the transcript gets it at the same place.
  const size_t lineFeed = text.str().find(L'\n');
  if (lineFeed != std::wstring::npos && !(context.pending.empty() && context.typed.empty())) {
    transcribe(text.mid(0, lineFeed) + (context.pending + context.typed).htmlEncoded(), document);
    transcribe(text.mid(lineFeed), document);
  } else {
    transcribe(text, document);
  }
  const int heightBefore = document == m_document ? m_commandLine->CalculateHeight() : 0;
  bool noLineWritten = true;
  addPromptSteps(text, document, context, noLineWritten);
  // While no command runs, output pushes the prompt line into the history
  // and shows the idle prompt again; it never pushes away typed text.
  if (isQuiescent(document) &&
      (context.prompt.empty() || (!text.empty() && context.typed.empty() && context.pending.empty())))
    addPromptSteps(defaultPrompt(), document, context, noLineWritten);
  if (document != m_document)
    return;
  m_commandLine->UpdateCommandLine(true);
  if (!context.postponed) {
    ArrangeCommandWindows();
    if (noLineWritten && m_commandLine->CalculateHeight() == heightBefore)
      m_commandLine->update();
    else
      update();
  }
}

void CJxCommandWindow::addPromptSteps(const CJxString& text, const CJxDocument* document,
                                      CJxCommandWindowContext& context, bool& noLineWritten)
{
  std::wstring buffer;
  bool afterLineFeed = false;
  for (wchar_t c : text.str()) {
    if (c == L'\n' && afterLineFeed)
      continue;
    afterLineFeed = c == L'\n';
    if (c == L'\r') {
      context.carriageReturn = true;
    } else if (c == L'\n') {
      context.pending = context.pending.htmlEncoded();
      context.typed = context.typed.htmlEncoded();
      const CJxString line =
        (context.prompt + context.pending + context.typed + context.suffix + CJxString(buffer)).trimRight(L' ');
      if (!line.empty()) {
        WriteToOutput(line, document);
        buffer.clear();
        context.prompt = context.pending = context.typed = context.suffix = CJxString();
        noLineWritten = false;
      } else {
        // A line of blanks is no line: its blanks go with it, not into the
        // next prompt (what was typed stays).
        buffer.clear();
        context.prompt = context.suffix = CJxString();
      }
      context.carriageReturn = false;
    } else {
      if (context.carriageReturn) {
        buffer.clear();
        context.prompt = context.pending = context.typed = context.suffix = CJxString();
      }
      appendBounded(buffer, c);
      context.carriageReturn = false;
    }
  }
  // An unfinished line keeps a bounded text, so output that never ends its
  // line cannot grow without end.
  CJxString& rest = context.typed.empty() && context.pending.empty() ? context.prompt : context.suffix;
  if (rest.size() < size_t(kMaxPendingText))
    rest = rest + CJxString(buffer.substr(0, size_t(kMaxPendingText) - rest.size()));
}

void CJxCommandWindow::WriteToOutput(const CJxString& text, const CJxDocument* document)
{
  // The last lines of a command whose drawing has gone go to the one shown.
  if (document && document != m_document && !isOpen(document))
    document = m_document;
  if (text.empty() || !document)
    return;
  qint64 cut = 0;
  QString shown = CutLine(text.toQString(), &cut);
  if (cut > 0)
    shown += cutNotice(cut);
  const CJxString line(shown);
  CJxCommandWindowContext& context = m_contexts[document];
  if (context.postponed) {
    context.postponedOutput.push_back(line);
    update();
  } else if (document == m_document) {
    WriteToOutputImpl(line);
  } else if (historyOf(document)) {
    // A drawing not shown: the line goes at the end of its own history,
    // with the others that came meanwhile in one piece as soon as the
    // event loop runs or the drawing is shown.
    context.backgroundOutput.push_back(line);
    if (!m_backgroundFlushScheduled) {
      m_backgroundFlushScheduled = true;
      QTimer::singleShot(0, this, [this]() { flushBackground(); });
    }
  }
}

void CJxCommandWindow::flushBackground(const CJxDocument* only)
{
  if (!only)
    m_backgroundFlushScheduled = false;
  for (auto& entry : m_contexts) {
    if ((only && entry.first != only) || entry.second.backgroundOutput.empty())
      continue;
    // A drawing that went meanwhile took its history with it.
    if (!isOpen(entry.first)) {
      entry.second.backgroundOutput.clear();
      continue;
    }
    std::vector<CJxString> lines;
    lines.swap(entry.second.backgroundOutput);
    QTextDocument* history = historyOf(entry.first);
    if (!history)
      continue;
    QTextCursor cursor(history);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (const CJxString& line : lines) {
      if (!history->isEmpty())
        cursor.insertBlock();
      cursor.insertHtml(KeepBlanks(line.toQString()));
    }
    cursor.endEditBlock();
  }
}

void CJxCommandWindow::WriteToOutputImpl(const CJxString& line)
{
  CJxCommandWindowContext* context = GetContext();
  if (context && !context->postponed)
    if (CJxHostAppServices* host = hostServices())
      try {
        host->setLASTPROMPT(line.size() >= kLastPromptLimit ? line.mid(0, kLastPromptLimit).toOdString()
                                                           : line.toOdString());
      } catch (...) {
      }
  if (!m_isSecond) {
    QTextCursor cursor(m_output->document());
    cursor.movePosition(QTextCursor::End);
    if (!m_output->document()->isEmpty())
      cursor.insertBlock();
    cursor.insertHtml(KeepBlanks(line.toQString()));
    m_output->setTextCursor(cursor);
    m_output->ensureCursorVisible();
  }
  if (m_output->verticalScrollBar()->isVisible())
    m_output->verticalScrollBar()->setValue(m_output->verticalScrollBar()->maximum());
  if (m_second)
    m_second->m_output->verticalScrollBar()->setValue(m_second->m_output->verticalScrollBar()->maximum());
}

void CJxCommandWindow::WriteArrayToOutputImpl(const std::vector<CJxString>& lines)
{
  if (lines.empty() || !m_document)
    return;
  if (CJxHostAppServices* host = hostServices())
    try {
      const CJxString& last = lines.back();
      host->setLASTPROMPT(last.size() >= kLastPromptLimit ? last.mid(0, kLastPromptLimit).toOdString()
                                                         : last.toOdString());
    } catch (...) {
    }
  if (!m_isSecond) {
    QTextCursor cursor(m_output->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (const CJxString& line : lines) {
      if (!m_output->document()->isEmpty())
        cursor.insertBlock();
      cursor.insertHtml(KeepBlanks(line.toQString()));
    }
    cursor.endEditBlock();
    m_output->setTextCursor(cursor);
    m_output->ensureCursorVisible();
  }
  if (m_output->verticalScrollBar()->isVisible())
    m_output->verticalScrollBar()->setValue(m_output->verticalScrollBar()->maximum());
  if (m_second)
    m_second->m_output->verticalScrollBar()->setValue(m_second->m_output->verticalScrollBar()->maximum());
}

void CJxCommandWindow::EnablePostponedOutput(bool on)
{
  CJxCommandWindowContext* context = GetContext();
  if (!context)
    return;
  context->postponed = on;
  if (!on)
    FlushPostponedTexts();
}

void CJxCommandWindow::FlushPostponedTexts()
{
  CJxCommandWindowContext* context = GetContext();
  if (!context)
    return;
  const bool postponed = context->postponed;
  context->postponed = false;
  std::vector<CJxString> lines;
  lines.swap(context->postponedOutput);
  WriteArrayToOutputImpl(lines);
  m_commandLine->UpdateCommandLine(true);
  ArrangeCommandWindows();
  context->postponed = postponed;
}

void CJxCommandWindow::commandWillStart(const OdString& name)
{
  // A switch of drawings the shell makes (its output suppressed) leaves
  // the line of the drawing switched from as it was: its prompt, and what
  // was typed, which is no answer to the switch.
  QString global = CJxString(name).toQString();
  if (global.startsWith(QLatin1Char('_')))
    global.remove(0, 1);
  if (m_document && m_document->IsCommandOutputSuppressed() &&
      global.compare(QLatin1String("SETACTIVEDOCUMENT"), Qt::CaseInsensitive) == 0) {
    const CJxCommandWindowContext& line = m_contexts[m_document];
    QuietSwitch quiet;
    quiet.document = m_document;
    quiet.depth = m_running.size();
    quiet.line.typed = line.typed;
    quiet.line.pending = line.pending;
    quiet.line.prompt = line.prompt;
    quiet.line.suffix = line.suffix;
    quiet.line.carriageReturn = line.carriageReturn;
    m_quiet.push_back(quiet);
  }
  const bool postpones = m_document && !showsOutputAtOnce(name);
  if (postpones)
    m_contexts[m_document].postponed = true;
  m_running.push_back(postpones ? m_document : nullptr);
}

void CJxCommandWindow::endQuietSwitch()
{
  if (m_quiet.empty() || m_quiet.back().depth + 1 != m_running.size())
    return;
  const QuietSwitch quiet = m_quiet.back();
  m_quiet.pop_back();
  if (!quiet.document)
    return;
  auto it = m_contexts.find(quiet.document);
  if (it == m_contexts.end())
    return;
  CJxCommandWindowContext& line = it->second;
  line.typed = quiet.line.typed;
  line.pending = quiet.line.pending;
  line.prompt = quiet.line.prompt;
  line.suffix = quiet.line.suffix;
  line.carriageReturn = quiet.line.carriageReturn;
  line.answered = false;
  if (quiet.document == m_document)
    m_commandLine->UpdateCommandLine(true);
}

bool CJxCommandWindow::isSwitchingQuietly(const CJxDocument* document) const
{
  for (const QuietSwitch& quiet : m_quiet)
    if (quiet.document == document)
      return true;
  return false;
}

// The command that ends is the one that started last (a command's start and
// end enclose those it runs), and it ends in the drawing it started in even
// when another is shown by now (the drawing NEW made, say): its collected
// lines go into that drawing's own history.
void CJxCommandWindow::commandOver()
{
  endQuietSwitch();
  const CJxDocument* document = m_document;
  if (!m_running.empty()) {
    document = m_running.back();
    m_running.pop_back();
  }
  if (!document)
    return;
  if (document == m_document) {
    m_contexts[m_document].postponed = false;
    FlushPostponedTexts();
    return;
  }
  auto it = m_contexts.find(document);
  if (it == m_contexts.end())
    return;
  CJxCommandWindowContext& context = it->second;
  context.postponed = false;
  if (context.postponedOutput.empty() || !historyOf(document))
    return;
  context.backgroundOutput.insert(context.backgroundOutput.end(), context.postponedOutput.begin(),
                                  context.postponedOutput.end());
  context.postponedOutput.clear();
  if (!m_backgroundFlushScheduled) {
    m_backgroundFlushScheduled = true;
    QTimer::singleShot(0, this, [this]() { flushBackground(); });
  }
}

void CJxCommandWindow::commandEnded(const OdString&) { commandOver(); }
void CJxCommandWindow::commandCancelled(const OdString&) { commandOver(); }
void CJxCommandWindow::commandFailed(const OdString&) { commandOver(); }

void CJxCommandWindow::paintEvent(QPaintEvent* event)
{
  CJxCommandWindowContext* context = GetContext();
  if (context && context->postponed && (!context->postponedOutput.empty() || m_commandLine->IsStale()))
    FlushPostponedTexts();
  QWidget::paintEvent(event);
}

// --- documents

void CJxCommandWindow::SwitchDocumentContext(const CJxDocument* document)
{
  if (document && document == m_document)
    return;
  if (document)
    flushBackground(document);
  m_document = const_cast<CJxDocument*>(document);
  if (document) {
    QTextDocument* history = historyOf(document);
    if (!history) {
      m_spareHistory.clear();
      history = &m_spareHistory;
    }
    history->setDefaultFont(font());
    m_output->setDocument(history);
    // What the drawing collected goes into its own history, now the pane
    // shows it.
    CJxCommandWindowContext* context = GetContext();
    if (context && context->postponed)
      FlushPostponedTexts();
    m_output->verticalScrollBar()->setValue(m_output->verticalScrollBar()->maximum());
    m_commandLine->UpdateCommandLine(true);
    ArrangeCommandWindows();
    setEnabled(true);
  } else {
    // Output for no document still shows, in the window's own history.
    // The window is disabled: without a drawing there is nothing to type
    // into, except the answer a command that runs without one asks for.
    m_output->setDocument(&m_spareHistory);
    m_noDocumentContext.typed = CJxString();
    showNoDocumentPrompt();
    setEnabled(!m_isSecond && CJxSessionInput::IsWaiting());
    // The closed drawing's window took the keyboard with it: the main
    // window has it now (its shortcuts make or open a drawing).
    QWidget* top = window();
    if (!m_isSecond && top && top->isVisible() && !CJxMessageBox::isHeadless() && !QApplication::activeWindow())
      top->activateWindow();
  }
  followInSecond();
}

void CJxCommandWindow::showNoDocumentPrompt()
{
  if (m_document || m_isSecond)
    return;
  if (CJxSessionInput::IsWaiting()) {
    m_noDocumentContext.prompt = CJxSessionInput::GetPrompt();
  } else {
    const CJxString idle = defaultPrompt();
    m_noDocumentContext.prompt = idle.mid(1);   // without its line feed: it starts the line
  }
  m_noDocumentContext.pending = m_noDocumentContext.suffix = CJxString();
  m_commandLine->UpdateCommandLine(true);
  ArrangeCommandWindows();
  m_commandLine->viewport()->update();
  // Enabled only while a question waits for its typed answer, which the
  // command line then takes.
  const bool asking = CJxSessionInput::IsWaiting();
  setEnabled(asking);
  if (m_second)
    m_second->setEnabled(asking);
  if (asking && isVisible() && !CJxMessageBox::isHeadless())
    m_commandLine->setFocus(Qt::OtherFocusReason);
}

void CJxCommandWindow::DocumentCreateStarted(CJxDocument* document)
{
  if (!m_isSecond)
    SwitchDocumentContext(document);
}

void CJxCommandWindow::DocumentActivated(CJxDocument* document)
{
  if (!m_isSecond)
    SwitchDocumentContext(document);
}

void CJxCommandWindow::DocumentCreateCanceled(CJxDocument* document)
{
  if (m_isSecond)
    return;
  finishTranscript(document);
  m_cancelled = document;
  m_cancelledLines = m_transcript.value(document);
}

void CJxCommandWindow::DocumentDestroyed(CJxDocument* document, const CJxString&)
{
  if (m_isSecond)
    return;
  m_contexts.erase(document);
  forgetRunningAndQuiet(document);
  finishTranscript(document);
  m_transcript.remove(document);
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  CJxDocument* next = documents && documents->GetDocumentCount() > 0 ? ACTIVE_DOCUMENT() : nullptr;
  if (next == document)
    next = nullptr;
  if (m_document == document)
    m_document = nullptr;
  SwitchDocumentContext(next);
  if (document == m_cancelled) {
    if (next)
      for (const QString& line : m_cancelledLines)
        WriteToOutput(CJxString(line), next);
    m_cancelled = nullptr;
    m_cancelledLines.clear();
  }
}

// --- layout

void CJxCommandWindow::ArrangeCommandWindows()
{
  if (m_second)
    m_second->ArrangeCommandWindows();
  const int H = height(), W = width();
  const int a = std::min(H, m_commandLine->CalculateHeight() + 2 * m_commandLine->frameWidth() + 4);
  if (a == m_arrangedHeight)
    return;
  m_arrangedHeight = a;
  m_commandLine->setGeometry(0, H - a, W, a);
  m_output->setGeometry(0, 0, W, H - a);
  m_commandLine->ensureCursorVisible();
}

void CJxCommandWindow::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  m_arrangedHeight = -1;
  ArrangeCommandWindows();
}

void CJxCommandWindow::ClearCommandWindow()
{
  if (QTextDocument* history = m_output->document())
    history->clear();
}

// --- typed input

void CJxCommandWindow::OnInputChanged()
{
  ArrangeCommandWindows();
  m_commandLine->InvalidateInput();
  // Without a drawing the typed line goes whole, on Enter.
  if (!m_document)
    return;
  ProcessUIInput(m_commandLine->GetUserInput());
}

bool CJxCommandWindow::ProcessUIInput(const CJxString& text)
{
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(m_document);
  if (!document) {
    // The line answers the question of a command that runs without a
    // drawing, or runs as a command that needs none.
    if (m_document || m_isSecond)
      return false;
    m_noDocumentContext.typed = CJxString();
    m_commandLine->UpdateCommandLine(true);
    JxSendCommand(true, nullptr, nullptr, 1000, text.c_str(), 5000);
    return true;
  }
  CJxUserIOImpl* io = document->GetJxUserIOImpl();
  CJxExpressionParser* parser = io->GetParameterParser();
  CJxSystemServices::CJxExpressionParserData data;
  bool ignoreWhiteSpace = io->IsWaitKeepingWhiteSpace(), ignoreQuotes = false, ignoreLISP = false;
  if (parser) {
    data.m_bSuppressSystemOutput = parser->IsSystemOutputSuppressed();
    data.m_bSuppressCommandOutput = parser->IsCommandOutputSuppressed();
    data.m_bSuppressCommandNames = parser->IsCommandNamesSuppressed();
    data.m_bIgnoreLISP = ignoreLISP = parser->IsLISPIgnored();
    ignoreWhiteSpace = ignoreWhiteSpace || parser->IsWhiteSpaceIgnored();
    ignoreQuotes = parser->IsDoubleQuotesIgnored();
  }
  // The text goes as one answer when the prompt takes blanks in it.
  data.m_bIgnoreWhiteSpace = ignoreWhiteSpace;
  CJxString& execution = document->GetExecutionString();
  const CJxString full = execution + text;
  CJxString rest = full;
  const CJxString token = CJxExpressionParser::ExtractToken(rest, ignoreWhiteSpace, true, ignoreQuotes, true, ignoreLISP);
  if (!tokenEnds(token, full, ignoreWhiteSpace, ignoreQuotes, ignoreLISP))
    return false;
  // Text sent with more after its first token (pasted, say): the line
  // shows only the first token as typed; the answers that follow are
  // echoed as they are taken, each once.
  if (!rest.empty() && execution.empty()) {
    std::wstring first = token.str();
    while (!first.empty() && (first.back() == L' ' || first.back() == L'\n'))
      first.pop_back();
    m_commandLine->SetUserInput(CJxString(first), true);
  }
  execution = CJxString();
  if (CJxCommandWindowContext* context = GetContext(document))
    context->answered = true;
  // An expression that its closing parenthesis sent (it went on over lines)
  // ends its line as Enter does: what it prints starts a line of its own.
  const CJxString sent = rest.empty() && !token.empty() && token.str().back() == L')' ? full + L"\n" : full;
  JxSendCommand(true, document, &data, 1000, sent.str().c_str(), 5000);
  if (CJxCommandWindowContext* context = GetContext(document))
    context->answered = false;
  return true;
}

void CJxCommandWindow::OnAcceleratorCommandString(const QString& text)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->SendStringToExecute(CJxString(text), nullptr);
}

// --- preferences and information

int CJxCommandWindow::GetInfo(CJxMainFrame::CJxCommandWindowInfo& info) const
{
  info.commandWindowVisible = isVisible();
  info.secondWindowVisible = m_second && m_second->isVisible();
  info.historyLines = m_output->GetLinesCount();
  info.secondHistoryLines = m_second ? m_second->m_output->GetLinesCount() : -1;
  return 5100;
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
  for (QWidget* part : QList<QWidget*>{this, m_output, m_commandLine}) {
    part->setStyleSheet(style);
    part->setFont(font);
  }
  m_arrangedHeight = -1;
  ArrangeCommandWindows();
  if (m_second)
    m_second->UpdatePreferences();
}

void CJxCommandWindow::OnAcceleratorAction()
{
  auto* action = qobject_cast<QAction*>(sender());
  if (CJxUIItemDefinitionImpl* definition = CJxUIItemDefinitionImpl::FromAction(action))
    if (CJxUIContext* context = definition->GetContext())
      context->OnCommand(definition);
}

// --- the second window

void CJxCommandWindow::followInSecond()
{
  CJxCommandWindow* second = m_second.data();
  if (!second || m_isSecond)
    return;
  second->m_document = m_document;
  second->m_output->setDocument(m_output->document());
  if (second->m_commandLine->document() != m_commandLine->document())
    second->m_commandLine->setDocument(m_commandLine->document());
  second->setEnabled(isEnabled());
  second->m_arrangedHeight = -1;
  second->ArrangeCommandWindows();
  second->m_output->verticalScrollBar()->setValue(second->m_output->verticalScrollBar()->maximum());
}

bool CJxCommandWindow::IsTextWindowVisible() const { return m_second && m_second->hasFocus(); }

void CJxCommandWindow::ShowSecondWindow(bool show)
{
  if (m_isSecond)
    return;
  CJxCommandWindow* second = m_second.data();
  if (!second) {
    if (!show)
      return;
    second = new CJxCommandWindow(true, nullptr);
    second->m_main = this;
    m_second = second;
    second->setAttribute(Qt::WA_DeleteOnClose, false);
    // The same history and the same input line as this window.
    followInSecond();
    QTextCursor end(second->m_commandLine->document());
    end.movePosition(QTextCursor::End);
    second->m_commandLine->setTextCursor(end);
    second->UpdatePreferences();
    if (CJxUIImpl* ui = CJxUIImpl::GetInstance())
      ui->CreateShortcutsForWidget(second);
  }
  if (!show) {
    second->hide();
    return;
  }
  if (!m_secondGeometry.isEmpty() && second->isHidden())
    second->restoreGeometry(m_secondGeometry);
  if (second->windowState() & Qt::WindowMaximized)
    second->showMaximized();
  else
    second->showNormal();
  second->activateWindow();
  second->setEnabled(isEnabled());
  second->setFocus(Qt::OtherFocusReason);
  second->m_output->verticalScrollBar()->setValue(second->m_output->verticalScrollBar()->maximum());
}

bool CJxCommandWindow::event(QEvent* event)
{
  // A second window that hides keeps its place for the next show.
  if (m_isSecond && event->type() == QEvent::Hide && m_main)
    m_main->m_secondGeometry = saveGeometry();
  return QWidget::event(event);
}

void CJxCommandWindow::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // No update manager runs in this system: nothing to tell of the show.
}

// --- the context menu

QMenu* CJxCommandWindow::CreateContextMenu(QWidget* parent)
{
  auto* menu = new QMenu(parent);
  auto add = [&](const char* text, void (CJxCommandWindow::*slot)(), bool enabled) {
    const QString label = QCoreApplication::translate("CJxCommandWindow", text);
    QAction* action = menu->addAction(label);
    action->setToolTip(label);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, slot);
  };
  const bool selected = m_output->textCursor().hasSelection();
  const bool history = !m_output->document()->isEmpty();
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  const bool pasteable = clip && !clip->text().isEmpty() && !clip->hasUrls();
  add(QT_TRANSLATE_NOOP("CJxCommandWindow", "Copy"), &CJxCommandWindow::OnCopy, selected);
  add(QT_TRANSLATE_NOOP("CJxCommandWindow", "Copy History"), &CJxCommandWindow::OnCopyHistory, history);
  add(QT_TRANSLATE_NOOP("CJxCommandWindow", "Paste"), &CJxCommandWindow::OnPaste, pasteable);
  add(QT_TRANSLATE_NOOP("CJxCommandWindow", "Paste into command"), &CJxCommandWindow::OnPasteToCmd, selected);
  menu->addSeparator();
  add(QT_TRANSLATE_NOOP("CJxCommandWindow", "Options..."), &CJxCommandWindow::OnOptions, true);
  add(QT_TRANSLATE_NOOP("CJxCommandWindow", "Drafting Options..."), &CJxCommandWindow::OnDSettings, true);
  return menu;
}

void CJxCommandWindow::DisplayContextMenu(const QPoint& position)
{
  auto* from = qobject_cast<QWidget*>(sender());
  if (!from)
    return;
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  QMenu* menu = CreateContextMenu(frame ? frame->GetQWidget() : window());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(from->mapToGlobal(position));
}

void CJxCommandWindow::OnCopy() { m_output->copy(); }

void CJxCommandWindow::OnCopyHistory() { QApplication::clipboard()->setText(m_output->document()->toPlainText()); }

void CJxCommandWindow::OnPaste()
{
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  if (!clip || clip->text().isEmpty() || clip->hasUrls())
    return;
  // The second window edits the main window's line.
  CJxCommandLine* line = m_isSecond && m_main ? m_main->m_commandLine : m_commandLine;
  QTextCursor cursor = line->textCursor();
  cursor.setPosition(line->GetLastCursorPosition());
  line->setTextCursor(cursor);
  line->TypeText(clip->text());
}

void CJxCommandWindow::OnPasteToCmd()
{
  const QString selected = m_output->textCursor().selection().toPlainText();
  if (selected.isEmpty())
    return;
  QApplication::clipboard()->setText(selected);
  OnPaste();
}

void CJxCommandWindow::sendOptionsCommand(const wchar_t* command)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    return;
  CJxSystemServices::CJxExpressionParserData data;
  JxSendCommand(true, document, &data, -5002, -5002, 5005, command, 5000);
}

void CJxCommandWindow::OnOptions() { sendOptionsCommand(L"'_OPTIONS"); }

void CJxCommandWindow::OnDSettings() { sendOptionsCommand(L"'_DRAFTINGOPTIONS"); }

void CJxCommandWindow::WriteToCommandLine(const CJxString& text, bool append)
{
  CJxCommandLine* line = m_isSecond && m_main ? m_main->m_commandLine : m_commandLine;
  line->SetUserInput(append ? line->GetUserInput() + text : text, false);
}
