#pragma once
// The history pane of the command window. It takes the focus only when
// clicked; typing while it has the focus types into the input line, the
// navigation keys only scroll it, and Ctrl+C and Ctrl+Insert copy from it
// (Control alone gives the input line the keyboard once it is let go).
// Nothing is ever inserted into it but the lines the command window writes.
#include <QTextEdit>

class CJxCommandLine;

class CJxOutputWindow : public QTextEdit {
  Q_OBJECT
public:
  explicit CJxOutputWindow(QWidget* parent = nullptr);
  void SetCommandLine(CJxCommandLine* line) { m_commandLine = line; }
  CJxCommandLine* GetCommandLine() const { return m_commandLine; }
  // Lines wrap at the pane's width (the number itself is not used).
  void SetLineWidth(int width);
  // How many lines of its font the pane has room for.
  int GetLinesCount() const;
  // Also gives the document the pane's tab stop.
  void setDocument(QTextDocument* document);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The history is only written by the command window: no paste or drop
  // (the middle button of X11 included) changes it.
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  static constexpr int kTabStop = 20;
  CJxCommandLine* m_commandLine = nullptr;
  bool m_controlAlone = false;  // Control pressed, no other key since
};
