#pragma once
// The option toolbar: where the keywords of the waiting prompt are offered
// as buttons. Until it learns the prompts it stays an empty bar in its dock.
#include <QWidget>

class CJxDockWidget;

class CJxOptionToolBar : public QWidget {
  Q_OBJECT
public:
  explicit CJxOptionToolBar(QWidget* parent = nullptr);
  void SetDockWidget(CJxDockWidget* dock) { m_dock = dock; }
  CJxDockWidget* GetDockWidget() const { return m_dock; }
  // Follows the waiting prompt; there is nothing to follow yet.
  void Update() {}

private:
  CJxDockWidget* m_dock = nullptr;
};
