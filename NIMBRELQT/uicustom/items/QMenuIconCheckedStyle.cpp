/*
 * Sets a menu's small-icon metric to the given icon's width and passes other metrics to the base
 * style.
 */
#include "QMenuIconCheckedStyle.h"

QMenuIconCheckedStyle::QMenuIconCheckedStyle(const QSize& iconSize) : m_iconSize(iconSize)
{
}

int QMenuIconCheckedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
  if (metric == PM_SmallIconSize)
    return m_iconSize.width();
  return QProxyStyle::pixelMetric(metric, option, widget);
}
