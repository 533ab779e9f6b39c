#pragma once
// The Tool Matrix palette: the toolbars collected in one dock. It holds no
// toolbar until the user interface puts toolbars into it.
#include <QWidget>

class CJxString;

class CJxMatrixToolbar : public QWidget {
  Q_OBJECT
public:
  explicit CJxMatrixToolbar(QWidget* parent = nullptr);
  bool HasToolbar(const QString&) const { return false; }
  // The position of the toolbar of that uid; -1 for one it does not hold.
  int GetIndexOf(const CJxString&) const { return -1; }
  // Takes the toolbar of that uid out; its former position, -1 when it was
  // not held.
  int RemoveToolbar(const CJxString&) { return -1; }
  // Whether toolbars can go into the palette now: always while drawings
  // have windows of their own, else while it is shown on top of its dock.
  bool isAcceptingToolbars() const;
  // Whether the palette shows its small (column) view; it has only the
  // full one so far.
  bool isSmallView() const { return false; }

public slots:
  void onDockWidgetTabified(bool) {}
  void onDockWidgetTopLevel(bool) {}
  void visibilityChanged(bool) {}
  void positionChanged(const QPoint&, const QPoint&) {}
};
