#pragma once
// The Tool Matrix palette: the toolbars collected in one dock. It holds no
// toolbar until the user interface puts toolbars into it.
#include <QWidget>

class CJxMatrixToolbar : public QWidget {
  Q_OBJECT
public:
  explicit CJxMatrixToolbar(QWidget* parent = nullptr);
  bool HasToolbar(const QString&) const { return false; }
  void RemoveToolbar(const QString&) {}

public slots:
  void onDockWidgetTabified(bool) {}
  void onDockWidgetTopLevel(bool) {}
  void visibilityChanged(bool) {}
  void positionChanged(const QPoint&, const QPoint&) {}
};
