#pragma once
// The option toolbar: the options (keywords) of the prompt that waits in
// the active drawing as buttons, so that an option is clicked instead of
// typed; "No command options available" while there are none. Attached to
// its dock it follows the prompts while shown; detached (the floating
// "Options" window) it shows that window only while there are options.
// The command window asks for an update after every output; updates asked
// for in one go are made once, when the events are next processed.
#include <QToolBar>

class CJxDockWidget;
class QLabel;

class CJxOptionToolBar : public QToolBar {
  Q_OBJECT
public:
  explicit CJxOptionToolBar(QWidget* parent = nullptr);
  ~CJxOptionToolBar() override;
  // Attaches the toolbar to its dock; null does nothing.
  void SetDockWidget(CJxDockWidget* dock);
  CJxDockWidget* GetDockWidget() const { return m_dock; }
  // The buttons anew from the waiting prompt.
  void Update();
  // An Update once the events are next processed.
  void RequestUpdate();
  // What the toolbar shows: the keyword buttons and the empty label.
  QToolBar* GetKeywordBar() const { return m_keywordBar; }
  QLabel* GetEmptyLabel() const { return m_emptyLabel; }
  QAction* GetHelpAction() const { return m_help; }

public slots:
  void OnTopLevelChanged(bool floating);
  void OnLocationChanged(Qt::DockWidgetArea area);
  void OnHelpClicked();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  int minimumDockWidth() const;
  QWidget* dockWidget() const;
  void clearKeywords();

  QLabel* m_emptyLabel = nullptr;
  QToolBar* m_keywordBar;
  QAction* m_help;
  int m_dockedHeight = 0;
  const int m_labelMargin = 10;
  bool m_detached = true;
  bool m_updateQueued = false;
  CJxDockWidget* m_dock = nullptr;
};
