#pragma once
// The main window's status bar: its message area and, while the drawing
// windows hide their layout tabs, one button per layout of the active
// drawing (a panel holds their place otherwise). While a long operation
// runs, a progress bar takes the place of those buttons or that panel.
#include <CJxMainFrame.h>
#include <QStatusBar>

class QLabel;
class QProgressBar;
class QHBoxLayout;

class CJxStatusBarImpl : public QStatusBar, public CJxStatusBar {
  Q_OBJECT
public:
  explicit CJxStatusBarImpl(QWidget* parent = nullptr);
  CJxString GetText(bool flyout) const override;
  void SetText(const CJxString& text, bool flyout) override;
  // Bit 0x10000000 of DEBUGMODE at the start switches the progress display
  // off until the next start: stop and percentages then do nothing.
  void StartProgressor(const CJxString& text) override;
  void StopProgressor() override;
  void MeterProgress(double percent) override;
  QProgressBar* GetProgressBar() const { return m_progress; }

  // With true shows the layout buttons (made anew from the active drawing)
  // and hides the panel in their place; with false the other way round.
  void ShowLayoutButtons(bool show);
  bool AreLayoutButtonsShown() const;
  QWidget* GetLayoutButtons() const { return m_layoutButtons; }
  void RefreshLayoutButtons();

private:
  QLabel* m_message;
  QWidget* m_layoutButtons;
  QHBoxLayout* m_layoutButtonsLayout;
  QWidget* m_layoutPanel;
  QProgressBar* m_progress;
  bool m_progressOff = false;
  // Which of the layout buttons and their panel the progress display hid.
  bool m_hidButtons = false;
  bool m_hidPanel = false;
};
