#pragma once
// The main window's status bar: its message area and, while the drawing
// windows hide their layout tabs, one button per layout of the active
// drawing (a panel holds their place otherwise).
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

  // With true shows the layout buttons (made anew from the active drawing)
  // and hides the panel in their place; with false the other way round.
  void ShowLayoutButtons(bool show);
  bool AreLayoutButtonsShown() const;
  QWidget* GetLayoutButtons() const { return m_layoutButtons; }
  void RefreshLayoutButtons();

  // The progress display: a bar in place of the layout panel, with the
  // text in the message area. While DEBUGMODE has the bit 0x10000000 at a
  // start, the display stays off (and stop and meter do nothing) until the
  // next start.
  void StartProgressor(const CJxString& text);
  void StopProgressor();
  // The bar's value: the whole part of the argument.
  void MeterProgress(double percent);
  bool IsProgressShown() const;
  int ProgressValue() const;

private:
  QLabel* m_message;
  QWidget* m_layoutButtons;
  QHBoxLayout* m_layoutButtonsLayout;
  QWidget* m_layoutPanel;
  QProgressBar* m_progress;
  bool m_progressOff = false;
  bool m_progressRunning = false;
  bool m_layoutButtonsWereShown = false;
};
