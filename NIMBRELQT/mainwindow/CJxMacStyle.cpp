#include "CJxMacStyle.h"
#include "CJxLazyStyleIconEngine.h"
#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QWidget>

// The platform's style here is "Fusion"; should it be missing, the common
// style serves, so that every forwarded call has a style to go to.
CJxMacStyle::CJxMacStyle() : m_baseStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
  if (!m_baseStyle)
    m_baseStyle = new QCommonStyle;
}

CJxMacStyle::~CJxMacStyle()
{
  // Icons that outlive the style get their pictures first; at the
  // application's end nothing draws them any more.
  if (!QCoreApplication::closingDown())
    CJxLazyStyleIconEngine::ResolveAll(m_baseStyle);
  CJxLazyStyleIconEngine::Forget(m_baseStyle);
  delete m_baseStyle;
  m_baseStyle = nullptr;
}

void CJxMacStyle::polish(QWidget* widget) { m_baseStyle->polish(widget); }
void CJxMacStyle::unpolish(QWidget* widget) { m_baseStyle->unpolish(widget); }
void CJxMacStyle::polish(QApplication* application) { m_baseStyle->polish(application); }
void CJxMacStyle::unpolish(QApplication* application) { m_baseStyle->unpolish(application); }
void CJxMacStyle::polish(QPalette& palette) { m_baseStyle->polish(palette); }

void CJxMacStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
  m_baseStyle->drawPrimitive(element, option, painter, widget);
}

void CJxMacStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
  if (element != CE_ComboBoxLabel || !painter) {
    m_baseStyle->drawControl(element, option, painter, widget);
    return;
  }
  // The label's text in black, grey while disabled, whatever the palette.
  // Fusion takes the label's pen from the option's palette, so the colour
  // goes there as well as to the pen.
  const bool disabled = widget && widget->testAttribute(Qt::WA_Disabled);
  const QColor colour = disabled ? QColor(128, 128, 128, 255) : QColor(0, 0, 0, 255);
  painter->save();
  painter->setPen(colour);
  if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
    QStyleOptionComboBox label(*combo);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      label.palette.setColor(group, QPalette::ButtonText, colour);
      label.palette.setColor(group, QPalette::Text, colour);
    }
    m_baseStyle->drawControl(element, &label, painter, widget);
  } else {
    m_baseStyle->drawControl(element, option, painter, widget);
  }
  painter->restore();
}

QRect CJxMacStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
  return m_baseStyle->subElementRect(element, option, widget);
}

void CJxMacStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
  m_baseStyle->drawComplexControl(control, option, painter, widget);
}

QRect CJxMacStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                  const QWidget* widget) const
{
  return m_baseStyle->subControlRect(control, option, sub, widget);
}

int CJxMacStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
  return m_baseStyle->pixelMetric(metric, option, widget);
}

QSize CJxMacStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const
{
  return m_baseStyle->sizeFromContents(type, option, size, widget);
}

int CJxMacStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
  return m_baseStyle->styleHint(hint, option, widget, returnData);
}

QPixmap CJxMacStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
  return m_baseStyle->standardPixmap(pixmap, option, widget);
}

// Made on first use (see CJxLazyStyleIconEngine); on a screen of more
// than one device pixel a point, at once.
QIcon CJxMacStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
  if (qApp && qApp->devicePixelRatio() > 1.0)
    return m_baseStyle->standardIcon(icon, option, widget);
  return QIcon(new CJxLazyStyleIconEngine(m_baseStyle, icon, option, widget));
}

QPixmap CJxMacStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const
{
  return m_baseStyle->generatedIconPixmap(mode, pixmap, option);
}

int CJxMacStyle::layoutSpacing(QSizePolicy::ControlType first, QSizePolicy::ControlType second,
                               Qt::Orientation orientation, const QStyleOption* option, const QWidget* widget) const
{
  return m_baseStyle->layoutSpacing(first, second, orientation, option, widget);
}
