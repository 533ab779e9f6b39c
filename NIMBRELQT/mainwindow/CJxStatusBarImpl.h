#pragma once
// The main window's status bar: its message area, the switches of the
// drawing aids (ORTHO, POLAR, ESNAP, ETRACK, DYN: each shows its variable
// and sets it when clicked) and, while the drawing windows hide their
// layout tabs, one button per layout of the active drawing (a panel holds
// their place otherwise).
#include <CJxMainFrame.h>
#include <QStatusBar>

class CJxDocument;
class OdDbDatabase;
class OdString;
class QLabel;
class QToolButton;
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
  void StartProgressor(const CJxString& text) override;
  void StopProgressor() override;
  // The bar's value: the whole part of the argument.
  void MeterProgress(double percent) override;
  bool IsProgressShown() const;
  int ProgressValue() const;
  QProgressBar* GetProgressBar() const { return m_progress; }

  // The drawing aids' switches, each set without its signal; nothing while
  // the bar is blocked. The second argument of the object snap's is unused.
  void OnORTHOChanged(bool on);
  void OnPOLARChanged(bool on);
  void OnOSNAPChanged(bool on, bool any);
  void OnENTTRACKChanged(bool on);
  void OnDYNChanged(bool on);
  // The switches of the active document's drawing (ORTHO, with POLAR off
  // while ORTHO is on); nothing for another document.
  void UpdateButtons(CJxDocument* document);
  // A variable changed: the status text (MODEMACRO) is shown anew, for the
  // active document's drawing or for an application variable.
  void sysVarChanged(OdDbDatabase* database, const OdString& name);
  void SetBlocked(bool blocked) { m_blocked = blocked; }
  bool IsBlocked() const { return m_blocked; }
  // The switch of that object name ("ORTHO", ...); null for another name.
  QToolButton* GetModeButton(const QString& name) const;

private:
  void setModeButton(const QString& name, bool on);
  void modeButtonClicked(const QString& name, bool on);

  QLabel* m_message;
  QWidget* m_modeButtons;
  bool m_blocked = false;
  QWidget* m_layoutButtons;
  QHBoxLayout* m_layoutButtonsLayout;
  QWidget* m_layoutPanel;
  QProgressBar* m_progress;
  bool m_progressOff = false;
  bool m_progressRunning = false;
  bool m_layoutButtonsWereShown = false;
};
