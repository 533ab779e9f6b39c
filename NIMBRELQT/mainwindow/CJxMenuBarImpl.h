#pragma once
// The menu bar the UI manager fills with the workspace's menus. One
// instance serves the whole process: it is the main window's own menu bar.
#include <QMenuBar>

class CJxMenuBarImpl : public QMenuBar {
  Q_OBJECT
public:
  explicit CJxMenuBarImpl(QWidget* parent = nullptr);
  ~CJxMenuBarImpl() override;
};
