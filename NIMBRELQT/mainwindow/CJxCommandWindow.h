#pragma once
// The command window: the output of the command line, per document. A line
// feed completes a line, a carriage return makes the following text replace
// the pending line. Without a display every completed line also goes to
// standard output, so a script's run can be followed from outside.
//
// One line shows at most kMaxLineLength characters: the rest is cut and the
// line says so, so that a runaway line (a file of one huge line, a script's
// endless token) neither freezes the window's layout nor fills the memory.
#include <CJxString.h>
#include <QDockWidget>
#include <QHash>

class CJxDocument;
class QPlainTextEdit;
class QLineEdit;

class CJxCommandWindow : public QWidget {
  Q_OBJECT
public:
  // Visible characters of one line that the window shows.
  static const int kMaxLineLength = 8192;

  explicit CJxCommandWindow(QWidget* parent = nullptr);
  void AddPrompt(const CJxString& text, CJxDocument* document);
  CJxDocument* GetJxDocument() const { return m_document; }
  void SetJxDocument(CJxDocument* document) { m_document = document; }
  QWidget* GetSecondCommandWindow() const { return nullptr; }
  QLineEdit* GetCommandLine() const { return m_commandLine; }
  // The completed lines of a document and its pending rest (for tests).
  QStringList Lines(CJxDocument* document) const { return m_lines.value(document); }
  QString Pending(CJxDocument* document) const { return m_pending.value(document).text; }
  void ForgetDocument(CJxDocument* document);
  static void SetEchoToStdout(bool on);
  // Takes the text colour, the background colour, the font name and its
  // size from the current profile's display preferences.
  void UpdatePreferences();

  // The rich text of a line cut to kMaxLineLength visible characters (tags
  // and entities are kept whole); cut counts the visible characters left
  // out. The text itself when it is short enough.
  static QString CutLine(const QString& line, qint64* cut);

protected:
  // Escape in the command line cancels what waits for input and, while a
  // script runs, asks it to stop (a user break).
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The unfinished line of a document: its text, and the characters that
  // did not fit any more (they are counted, not kept).
  struct PendingLine {
    QString text;
    qint64 dropped = 0;
  };
  void Append(PendingLine& pending, const QChar* begin, int length);
  void CompleteLine(CJxDocument* document, PendingLine& pending);
  QPlainTextEdit* m_output;
  QLineEdit* m_commandLine;
  CJxDocument* m_document = nullptr;
  QHash<CJxDocument*, PendingLine> m_pending;
  QHash<CJxDocument*, QStringList> m_lines;
};
