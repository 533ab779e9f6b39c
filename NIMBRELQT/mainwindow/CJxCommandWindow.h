#pragma once
// The command window: the output of the command line, per document. A line
// feed completes a line, a carriage return makes the following text replace
// the pending line. Without a display every completed line also goes to
// standard output, so a script's run can be followed from outside.
#include <CJxString.h>
#include <QDockWidget>
#include <QHash>

class CJxDocument;
class QPlainTextEdit;
class QLineEdit;

class CJxCommandWindow : public QWidget {
  Q_OBJECT
public:
  explicit CJxCommandWindow(QWidget* parent = nullptr);
  void AddPrompt(const CJxString& text, CJxDocument* document);
  CJxDocument* GetJxDocument() const { return m_document; }
  void SetJxDocument(CJxDocument* document) { m_document = document; }
  QWidget* GetSecondCommandWindow() const { return nullptr; }
  QLineEdit* GetCommandLine() const { return m_commandLine; }
  // The completed lines of a document and its pending rest (for tests).
  QStringList Lines(CJxDocument* document) const { return m_lines.value(document); }
  QString Pending(CJxDocument* document) const { return m_pending.value(document); }
  void ForgetDocument(CJxDocument* document);
  static void SetEchoToStdout(bool on);
  // Takes the text colour, the background colour, the font name and its
  // size from the current profile's display preferences.
  void UpdatePreferences();

public slots:
  // Runs the command definition that the sending action of the user
  // interface stands for (its data is the definition's address).
  void OnAcceleratorAction();

private:
  void CompleteLine(CJxDocument* document, const QString& line);
  QPlainTextEdit* m_output;
  QLineEdit* m_commandLine;
  CJxDocument* m_document = nullptr;
  QHash<CJxDocument*, QString> m_pending;
  QHash<CJxDocument*, QStringList> m_lines;
};
