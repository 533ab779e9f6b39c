#pragma once
// The style of a menu that shows a ticked entry as its icon in a frame: it
// reserves room for the framed icon as the menu's small-icon size and
// leaves everything else to the style it wraps.
#include <QProxyStyle>
#include <QSize>

class QMenuIconCheckedStyle : public QProxyStyle {
  Q_OBJECT
public:
  // Over the application's style, which it does not own.
  explicit QMenuIconCheckedStyle(const QSize& iconSize);
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QSize GetIconSize() const { return m_iconSize; }

private:
  QSize m_iconSize;
};
