#pragma once
// The command window: the history pane above the input line. It is the sink
// of everything commands print and the source of everything the user types.
// Each document has its own context (prompt, text handed to the running
// command, typed text, output that came in meanwhile); a line feed moves the
// whole line into the document's history, a carriage return makes the next
// text replace the line. While a command runs, history lines are collected
// and shown at the next repaint in one piece. Every edit offers the typed
// text to the parser, so a blank or a closed expression starts a command
// without Enter. Without a display every completed line of output also goes
// to standard output, so a script's run can be followed from outside.
//
// Both panes share one context menu (copying, pasting into the command
// line, the options). The second window is a top-level copy beside the
// drawing (the text window, F2): it shows the same history and edits the
// same input line; its place on the screen lasts from one run to the next
// (the profile's "window"/"second_cmdwnd_geometry").
#include "CJxCommandLine.h"
#include "CJxOutputWindow.h"
#include "CJxCommandWindowHook.h"
#include <CJxDocumentManagerReactor.h>
#include <CJxEditorReactor.h>
#include <CJxMainFrame.h>
#include <CJxString.h>
#include <OdRxObject.h>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>
#include <map>
#include <vector>

class CJxDocument;
class QTextEdit;
class QMenu;

// The command line's state for one document.
struct CJxCommandWindowContext {
  CJxString typed;
  CJxString pending;
  CJxString prompt;
  CJxString suffix;
  bool carriageReturn = false;
  bool postponed = false;
  // The typed line was sent with Enter: the next output starts a line of
  // its own, under the prompt and its answer.
  bool answered = false;
  std::vector<CJxString> postponedOutput;
  // Lines for the drawing while another one is shown, not yet in its history.
  std::vector<CJxString> backgroundOutput;

  CJxCommandWindowContext& GetLineData() { return *this; }
  bool IsCarriageReturn() const { return carriageReturn; }
  bool IsPostponed() const { return postponed; }
  const std::vector<CJxString>& GetPostponedOutput() const { return postponedOutput; }
};

class CJxCommandWindow : public QWidget,
                         public OdStaticRxObject<CJxDocumentManagerReactor>,
                         public OdStaticRxObject<CJxEditorReactor>,
                         public CJxCommandWindowHook {
  Q_OBJECT
public:
  explicit CJxCommandWindow(bool isSecond = false, QWidget* parent = nullptr);
  ~CJxCommandWindow() override;

  CJxCommandLine* GetCommandLine() const { return m_commandLine; }
  CJxOutputWindow* GetCommandOutputWindow() const { return m_output; }
  CJxDocument* GetJxDocument() const override { return m_document; }
  // The shown document's context; while none is shown, the context of the
  // command line without a drawing.
  CJxCommandWindowContext* GetContext();
  // The document's context (made when missing); null for no document.
  CJxCommandWindowContext* GetContext(const CJxDocument* document);

  // Prints text for a document.
  void AddPrompt(const CJxString& text, const CJxDocument* document) override;
  // Appends one history line of a document.
  void WriteToOutput(const CJxString& line, const CJxDocument* document);
  void WriteToOutputImpl(const CJxString& line);
  void WriteArrayToOutputImpl(const std::vector<CJxString>& lines);
  void EnablePostponedOutput(bool on);
  void FlushPostponedTexts();
  // Shows another document's context and history; null shows the command
  // line without a drawing (the idle prompt, or the question a command
  // that runs without one asks) and the window's own history.
  void SwitchDocumentContext(const CJxDocument* document) override;
  void ArrangeCommandWindows();
  void ClearCommandWindow();
  // Hands typed text to the command processor once it ends a token; true
  // when it was sent.
  bool ProcessUIInput(const CJxString& text);
  // Whether the document's context holds typed or pending text.
  bool HasLiteralInput(const CJxDocument* document) override;
  // The document's typed and literal (pending) texts, for the macro parser.
  CJxString GetUserInputText(const CJxDocument* document) override;
  void SetUserInputText(const CJxDocument* document, const CJxString& text) override;
  CJxString GetLiteralInputText(const CJxDocument* document) override;
  void SetLiteralInputText(const CJxDocument* document, const CJxString& text) override;
  void UpdateCommandLine() override;

  // The second window: true while it has the keyboard.
  bool IsTextWindowVisible() const;
  // Shows the second window (made on its first show) or hides it.
  void ShowSecondWindow(bool show);
  QWidget* GetSecondCommandWindow() const override { return m_second.data(); }
  CJxCommandWindow* GetSecondCommandWindowImpl() const { return m_second.data(); }
  bool IsSecondWindow() const { return m_isSecond; }
  // The second window's place on the screen (QWidget::saveGeometry).
  QByteArray GetSecondWindowGeometry() const { return m_secondGeometry; }
  int GetInfo(CJxMainFrame::CJxCommandWindowInfo& info) const;
  // Types the text (after the typed text when append is true).
  void WriteToCommandLine(const CJxString& text, bool append);
  // The panes' context menu, built anew for each request; the menu that
  // DisplayContextMenu shows (for tests).
  QMenu* CreateContextMenu(QWidget* parent);
  // Takes the text colour, the background colour, the font name and its
  // size from the current profile's display preferences.
  void UpdatePreferences();

  // The completed output lines of a document as printed and its unfinished
  // rest (what standard output gets headless; for tests).
  QStringList Lines(const CJxDocument* document) const { return m_transcript.value(document); }
  QString Pending(const CJxDocument* document) const { return m_transcriptRest.value(document); }
  // Forgets a document's context and output.
  void ForgetDocument(const CJxDocument* document);
  static void SetEchoToStdout(bool on);

  // The most characters a line shows; the rest is cut and counted.
  static const int kMaxLineLength = 8192;
  // The line as shown: at most kMaxLineLength characters of text, tags and
  // entities kept whole; cut answers how many characters were left out.
  static QString CutLine(const QString& line, qint64* cut);
  // A line's rich text as it is put into a text document: its markup
  // rendered, its runs of blanks kept as wide as written (rich text would
  // fold them into one), a line feed in it shown as a blank.
  static QString KeepBlanks(const QString& line);

  // Document and command events.
  void DocumentCreateStarted(CJxDocument* document) override;
  void DocumentActivated(CJxDocument* document) override;
  void DocumentDestroyed(CJxDocument* document, const CJxString& fileName) override;
  // A drawing whose opening failed never shows: what it printed (why it
  // failed) goes into the lines of the drawing shown next.
  void DocumentCreateCanceled(CJxDocument* document) override;
  void commandWillStart(const OdString& name) override;
  void commandEnded(const OdString& name) override;
  void commandCancelled(const OdString& name) override;
  void commandFailed(const OdString& name) override;

public slots:
  void OnInputChanged();
  void DisplayContextMenu(const QPoint& position);
  void OnCopy();
  void OnCopyHistory();
  void OnPaste();
  void OnPasteToCmd();
  void OnOptions();
  void OnDSettings();
  void OnAcceleratorAction();
  void OnAcceleratorCommandString(const QString& text);

protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void addPromptSteps(const CJxString& text, const CJxDocument* document, CJxCommandWindowContext& context,
                      bool& noLineWritten);
  void commandOver();
  void endQuietSwitch();
  bool isSwitchingQuietly(const CJxDocument* document) const;
  // The prompt of the command line without a drawing, shown anew.
  void showNoDocumentPrompt();
  // Puts the lines waiting for drawings not shown into their histories (of
  // one drawing, or of all).
  void flushBackground(const CJxDocument* only = nullptr);
  // The line splitting of the raw output: the transcript and standard
  // output.
  void transcribe(const CJxString& text, const CJxDocument* document);
  void CompleteLine(const CJxDocument* document, const QString& text, qint64 dropped);
  void finishTranscript(const CJxDocument* document);
  QTextDocument* historyOf(const CJxDocument* document);
  // Whether the document manager still holds the document.
  static bool isOpen(const CJxDocument* document);

  // Types text as typed: a text of several lines goes one line at a time,
  // each offered to the parser on its own, the rest waiting typed.
  void typeText(const QString& text);
  // The second window shows what this one shows.
  void followInSecond();
  void sendOptionsCommand(const wchar_t* command);

  CJxCommandLine* m_commandLine;
  CJxOutputWindow* m_output;
  bool m_isSecond;
  std::map<const CJxDocument*, CJxCommandWindowContext> m_contexts;
  CJxCommandWindowContext m_noDocumentContext;
  int m_arrangedHeight = 0;
  CJxDocument* m_document = nullptr;
  bool m_reactorsAdded = false;
  bool m_backgroundFlushScheduled = false;
  // For each command running, innermost last: the drawing whose output it
  // collects (null when it collects none).
  std::vector<const CJxDocument*> m_running;
  // A closed drawing is no longer the one a running command or a quiet
  // switch stands for.
  void forgetRunningAndQuiet(const CJxDocument* document);
  // A switch of drawings the shell makes: the drawing switched from and
  // its line as it was, put back when the switch ends.
  struct QuietSwitch {
    const CJxDocument* document = nullptr;
    size_t depth = 0;
    CJxCommandWindowContext line;
  };
  std::vector<QuietSwitch> m_quiet;
  // The history of a document that keeps none of its own.
  QTextDocument m_spareHistory;
  QHash<const CJxDocument*, QString> m_transcriptRest;
  // Characters of an unfinished line past what it keeps, only counted.
  QHash<const CJxDocument*, qint64> m_transcriptDropped;
  QHash<const CJxDocument*, QStringList> m_transcript;
  // The lines of a drawing whose opening was cancelled, until it is gone.
  const CJxDocument* m_cancelled = nullptr;
  QStringList m_cancelledLines;
  QPointer<CJxCommandWindow> m_second;
  QByteArray m_secondGeometry;
  // The main command window of a second one.
  QPointer<CJxCommandWindow> m_main;
};
