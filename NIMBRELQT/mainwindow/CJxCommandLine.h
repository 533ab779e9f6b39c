#pragma once
// The input line of the command window: one text document showing, in this
// order, the prompt (rich text), the text already handed to the running
// command, the text being typed and the output that came in meanwhile. Only
// the typed part can be edited. It keeps no text of its own: the strings are
// the context of the document the main command window shows, so each
// drawing keeps its own half-typed line. Enter, Escape, the history keys,
// pasting and the editing limits at the prompt are handled here.
#include <CJxString.h>
#include <QStringList>
#include <QTextEdit>

struct CJxCommandWindowContext;

class CJxCommandLine : public QTextEdit {
  Q_OBJECT
public:
  explicit CJxCommandLine(QWidget* parent = nullptr);
  ~CJxCommandLine() override;
  void SetSecondWindow(bool second) { m_secondWindow = second; }
  // The height the whole text needs, in pixels.
  int CalculateHeight() const;
  int GetFirstCursorPosition() const { return m_firstPosition; }
  int GetLastCursorPosition() const { return m_lastPosition; }
  // The main command window's current context; null when it shows no
  // document.
  CJxCommandWindowContext* GetContext() const;
  // Builds the text anew from the context; with block true typing signals
  // are held back while the typed text goes in.
  void UpdateCommandLine(bool block);
  const CJxString& GetUserInput();
  // After an edit: the end of the typed part moves with the text's length.
  void InvalidateInput();
  void SetUserInput(const CJxString& text, bool block);
  // Enter: the typed text goes to the command processor.
  void PressEnter();
  // Types the text at the cursor as if keyed in: each line feed is an
  // Enter, and the lines after the first follow one at a time as the
  // events are handled, each offered to the parser on its own.
  void TypeText(const QString& text);
  const CJxString& GetPrefix() const;
  const CJxString& GetSuffix() const;
  // Whether a prompt came while output was held back and the line still
  // shows the text from before it.
  bool IsStale() const { return m_stale; }

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Pasted or dropped text: plain text only, into the typed part, as typed
  // input; text that names files or addresses is not taken.
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  void handleKey(QKeyEvent* event);
  void recall(bool previous);
  void scheduleTyping();
  // Types the next pasted line; false when none was left to end.
  bool typeNext();
  void moveCursorToEnd();
  // Builds the line from the current prompt when it is stale.
  void showCurrentPrompt();
  // The line whose text and positions this one shows: the main command
  // window's for the input line of the second window, else this one.
  CJxCommandLine& model();

  // The pasted lines wait for the recorder's question to be answered.
  bool m_typeWaits = false;
  bool m_secondWindow = false;
  int m_firstPosition = 0;
  int m_lastPosition = 0;
  bool m_inputValid = false;
  bool m_stale = false;
  int m_characterCount = 0;
  // Pasted lines still to be typed, each after an Enter, for that drawing.
  QStringList m_typeQueue;
  const void* m_typeDocument = nullptr;
};
