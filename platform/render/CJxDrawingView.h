#pragma once
// The widget a drawing is shown in. It hands what it is asked to paint,
// its size, the wheel (zoom at the pointer), the middle button (drag to
// pan, double click to zoom to the extents) and the pointer's moves to the
// display device bound to it; without one it shows an empty background.
#include <QWidget>

class CJxDisplayDeviceImpl;

class CJxDrawingView : public QWidget {
  Q_OBJECT
public:
  explicit CJxDrawingView(QWidget* parent = nullptr);
  ~CJxDrawingView() override;
  // Set by the device when it binds to the view and when it lets go.
  void SetDevice(CJxDisplayDeviceImpl* device) { m_device = device; }
  CJxDisplayDeviceImpl* GetDevice() const { return m_device; }

public slots:
  // The system woke from sleep: what was drawn may be gone, so everything
  // is drawn again.
  void OSWakeup();

protected:
  // A trackpad's magnification zooms at the pointer, through the main
  // tracker while no prompt waits.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  CJxDisplayDeviceImpl* m_device = nullptr;
  bool m_panning = false;
  QPoint m_panFrom;
};
