#pragma once
// The main window's status bar: its message area and the progress display.
#include <CJxMainFrame.h>
#include <QStatusBar>

class QLabel;
class QProgressBar;

class CJxStatusBarImpl : public QStatusBar, public CJxStatusBar {
  Q_OBJECT
public:
  explicit CJxStatusBarImpl(QWidget* parent = nullptr);
  CJxString GetText(bool flyout) const override;
  void SetText(const CJxString& text, bool flyout) override;
private:
  QLabel* m_message;
};
