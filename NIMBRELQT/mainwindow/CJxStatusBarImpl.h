#pragma once
// The main window's status bar. Left to right: the status text, the
// progress meter (only while a long operation runs), two framed groups of
// drafting toggles (SNAP, GRID, ORTHO; POLAR, ESNAP, ETRACK, LWT, MODEL),
// the Model and Sheet layout buttons (while the drawing windows hide their
// sheet tabs) and, on the right, the coordinate display.
//
// Every toggle mirrors a variable. A click sets the variable and echoes
// "<Snap On>" and the like on the command line, but only when the variable
// really changed; a change of the variable from anywhere (function keys,
// SETVAR, LISP) comes back through the silent setters, which never run a
// toggle slot. The layout buttons and the context menus of the toggles and
// of the coordinate display are in CJxStatusBarLayouts.cpp.
#include <CJxMainFrame.h>
#include <CJxString.h>
#include <OdGePoint3d.h>
#include <QRect>
#include <QStatusBar>
#include <QVariant>

class CJxDocument;
class OdDbDatabase;
class OdString;
class QGroupBox;
class QLabel;
class QMenu;
class QToolButton;
class QProgressBar;

class CJxStatusBarImpl : public QStatusBar, public CJxStatusBar {
  Q_OBJECT
public:
  explicit CJxStatusBarImpl(QWidget* parent = nullptr);
  ~CJxStatusBarImpl() override;

  // The status-bar interface. Text: the status text (status true) or the
  // coordinate text (false).
  void StartProgressor(const CJxString& text) override;
  void StopProgressor() override;
  void MeterProgress(double percent) override;
  CJxString GetText(bool status) const override;
  void SetText(const CJxString& text, bool status) override;
  void RefreshCoords(const OdGePoint3d& point, bool relative, const OdGePoint3d* other) override;
  QWidget* GetQWidget() override { return this; }
  unsigned long long GetWindowHandle() const override;

  // The silent setters: each sets its toggle without running its slot.
  void OnSNAPChanged(bool on);
  void OnGRIDChanged(bool on);
  void OnORTHOChanged(bool on);
  void OnPOLARChanged(bool on);
  // Only the first argument counts (the second: whether any snap is set).
  void OnOSNAPChanged(bool on, bool any);
  void OnENTTRACKChanged(bool on);
  void OnDYNChanged(bool on);
  void OnLWTChanged(bool on);
  // The MODEL toggle's text: "SHEET" in a sheet's paper space.
  void OnMODELChanged(bool paperSpace);

  // Everything anew from the document, when it is the active one.
  void UpdateButtons(CJxDocument* document);
  // A variable changed: the status text is MODEMACRO evaluated anew.
  void sysVarChanged(OdDbDatabase* database, const OdString& name);
  // The contents for the layout with documents (true) or without (false).
  void SetVisible(bool visible);

  // The layout buttons in place of the MODEL toggle (true), or back.
  void ShowLayoutButtons(bool show);
  bool AreLayoutButtonsShown() const;
  QWidget* GetLayoutButtons() const { return m_layoutButtons; }
  // The Model and Sheet buttons and the sheet menu from the active drawing.
  void UpdateLayoutsButtons();
  void RefreshLayoutButtons() { UpdateLayoutsButtons(); }

  bool IsProgressShown() const;
  int ProgressValue() const;
  QProgressBar* GetProgressBar() const { return m_progressBar; }
  bool IsSuppressed() const { return m_suppressed; }
  // The toggle or layout button of that object name; null for none.
  QToolButton* GetModeButton(const QString& name) const;
  QLabel* GetCoordsLabel() const { return m_coordsLabel; }
  QLabel* GetStatusLabel() const { return m_leftLabel; }
  // The context menu shown last (it lives until the next one is asked
  // for); null before the first.
  QMenu* GetLastContextMenu() const;

public slots:
  // The toggles' slots; the function keys may call them too.
  void OnSNAPButton(bool on);
  void OnGRIDButton(bool on);
  void OnORTHOButton(bool on);
  void OnPOLARButton(bool on);
  void OnENTSNAPButton(bool on);
  void OnENTTRACKButton(bool on);
  void OnDYNButton(bool on);
  void OnLWTButton(bool on);
  void OnMODELButton(bool on);
  void DisplayContextMenu(const QPoint& at);
  void OnAction();
  void OnSetCurrentLayout();
  void OnMODELLAYOUTButton(bool on);

private:
  QToolButton* button(const char* name) const;
  void setChecked(const char* name, bool on);
  void echo(const char* message);
  void setCoordsText(const QString& text);
  QMenu* CreateLayoutsPopupMenu(QWidget* parent);
  void NewMenuSelection(QMenu* menu);
  void activateLayout(const CJxString& name);

  QLabel* m_leftLabel;
  QProgressBar* m_progressBar;
  QToolButton* m_snapButton;
  QToolButton* m_gridButton;
  QToolButton* m_orthoButton;
  QToolButton* m_polarButton;
  QToolButton* m_esnapButton;
  QToolButton* m_etrackButton;
  QToolButton* m_lwtButton;
  QToolButton* m_modelButton;
  QToolButton* m_modelLayoutButton;
  QToolButton* m_sheetLayoutButton;
  QLabel* m_coordsLabel;
  QVariant m_modelLayoutId;
  QRect m_sheetButtonGeometry;
  CJxString m_modeMacroText;
  QGroupBox* m_firstGroup;
  QGroupBox* m_secondGroup;
  QWidget* m_layoutButtons;
  bool m_rebuildLayoutMenu = true;
  bool m_suppressed = false;
  // The drawing whose grid the GRID button found too dense to display; the
  // button stays unchecked for it while that lasts.
  CJxDocument* m_gridTooDenseDocument = nullptr;
  bool gridStillTooDense();
  bool m_progressRunning = false;
};
