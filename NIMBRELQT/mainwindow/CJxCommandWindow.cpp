#include "CJxCommandWindow.h"
#include "CJxUIItemDefinitionImpl.h"
#include <CJxUIContext.h>
#include <QAction>
#include <CJxMessageBox.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>
#include <QColor>
#include <QFont>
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
}

// Output for no document (before the first drawing is open, or while one
// is being opened) is kept under no document and shown while the window
// shows none, so that no message is lost; no prompt waits there, so each
// such text is a whole line at once, and no empty line stands between them.
void CJxCommandWindow::AddPrompt(const CJxString& text, CJxDocument* document)
{
  QString& pending = m_pending[document];
  for (QChar c : text.toQString()) {
    if (c == QLatin1Char('\n')) {
      if (document || !pending.isEmpty())
        CompleteLine(document, pending);
      pending.clear();
    } else if (c == QLatin1Char('\r')) {
      pending.clear();
    } else {
      pending += c;
    }
  }
  if (!document && !pending.isEmpty()) {
    CompleteLine(document, pending);
    pending.clear();
  }
}

void CJxCommandWindow::CompleteLine(CJxDocument* document, const QString& line)
{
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

void CJxCommandWindow::OnAcceleratorAction()
{
  auto* action = qobject_cast<QAction*>(sender());
  if (CJxUIItemDefinitionImpl* definition = CJxUIItemDefinitionImpl::FromAction(action))
    if (CJxUIContext* context = definition->GetContext())
      context->OnCommand(definition);
}
