#pragma once
// The small close button at the end of a floating toolbar: as high as the
// toolbar icons and half as wide; only its square top-left part reacts.
#include <QAbstractButton>

class CJxCloseButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit CJxCloseButton(QWidget* parent);
  QSize sizeHint() const override { return QSize(m_width, m_height); }

protected:
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  QRect ActiveSquare() const { return QRect(0, 0, m_width, m_width); }

  int m_width;
  int m_height;
};
