/*
 * Paints tool buttons, tool bar backgrounds and arrows, and hands the other elements to the base
 * class. A tool button enters through drawComplexControl, which paints in layers: the menu arrow,
 * then the frame of a button that is on, then the label through drawControl, so the label lies on
 * top. The label step fits the icon, shifts and darkens it while pressed, and puts the text in the
 * room left over. The only thing kept between calls is the frame pixmap, loaded once and shared by
 * all instances.
 */
#include "CJxMacStyleMatrixToolbar.h"
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOptionToolButton>

const QColor CJxMacStyleMatrixToolbar::mainWindowGradientBegin(240, 240, 240);
const QColor CJxMacStyleMatrixToolbar::mainWindowGradientEnd(200, 200, 200);

namespace {

// The frame behind buttons that are on needs the look of the unified tool
// bars of 10.5 and later; there is no such system version here, so buttons
// that are on are framed as there.
constexpr bool kUnifiedToolbarLook = true;

} // namespace

// The margins are taken at the same size from the pixmap and on the target, so only the middle
// parts scale. With margins of 2, a 10 by 10 pixmap drawn into 30 by 20 has its 6 by 6 centre
// stretched to 26 by 16, while the corners stay 2 by 2. A margin of 0 leaves out that edge with
// its corners.
void QStyleHelper_drawBorderPixmap(const QPixmap& pixmap, QPainter* painter, const QRect& rect, int l, int t, int r,
                                   int b)
{
  if (!painter || pixmap.isNull())
    return;
  const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
  const int W = pixmap.width(), H = pixmap.height();
  auto piece = [&](int tx, int ty, int tw, int th, int sx, int sy, int sw, int sh) {
    painter->drawPixmap(QRect(tx, ty, tw, th), pixmap, QRect(sx, sy, sw, sh));
  };
  if (t > 0) {
    piece(x + l, y, w - l - r, t, l, 0, W - l - r, t);
    if (l > 0)
      piece(x, y, l, t, 0, 0, l, t);
    if (r > 0)
      piece(x + w - r, y, r, t, W - r, 0, r, t);
  }
  if (l > 0)
    piece(x, y + t, l, h - t - b, 0, t, l, H - t - b);
  piece(x + l, y + t, w - l - r, h - t - b, l, t, W - l - r, H - t - b);
  if (r > 0)
    piece(x + w - r, y + t, r, h - t - b, W - r, t, r, H - t - b);
  if (b > 0) {
    piece(x + l, y + h - b, w - l - r, b, l, H - b, W - l - r, b);
    if (l > 0)
      piece(x, y + h - b, l, b, 0, H - b, l, b);
    if (r > 0)
      piece(x + w - r, y + h - b, r, b, W - r, H - b, r, b);
  }
}

QImage JxDarkenPressedIcon(const QImage& source)
{
  // This format keeps colour apart from alpha, so the channels can be changed alone, and its
  // pixels can be read as QRgb. Writing through scanLine detaches the copy, which leaves the
  // source as it was.
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(line[x]);
      QColor colour = QColor::fromRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
      int hue, saturation, value;
      colour.getHsv(&hue, &saturation, &value);
      // Saturation 40 and value 200 become 80 and 100; saturation 180 comes out as 100. Greys have
      // hue -1, which setHsv accepts, and stay grey because their saturation is 0.
      colour.setHsv(hue, std::min(saturation * 2, 100), value / 2, alpha);
      line[x] = colour.rgba();
    }
  }
  return image;
}

void CJxMacStyleMatrixToolbar::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                             const QWidget* widget) const
{
  // The path below points down, and the angle turns it clockwise: 90 takes the tip from (0, 5) to
  // (-5, 0), which is left.
  int angle = 0;
  switch (element) {
  case PE_IndicatorArrowDown:
    angle = 0;
    break;
  case PE_IndicatorArrowLeft:
    angle = 90;
    break;
  case PE_IndicatorArrowRight:
    angle = -90;
    break;
  case PE_IndicatorArrowUp:
    angle = 180;
    break;
  default:
    CJxMacStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  if (!option || !painter)
    return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  const QRect& r = option->rect;
  int cx = (r.left() + r.right()) / 2;
  if (option->direction == Qt::RightToLeft)
    cx -= 1;
  const int cy = (r.top() + r.bottom()) / 2 + 2;
  // Points are turned about the path's own origin first and moved to the centre second. The result
  // is combined with the painter's transform, so an offset already set there still counts.
  QTransform transform;
  transform.translate(cx, cy);
  transform.rotate(angle);
  painter->setTransform(transform, true);
  QPainterPath path;
  path.moveTo(0, 5);
  path.lineTo(-4, -3);
  path.lineTo(4, -3);
  path.closeSubpath();
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor(0, 0, 0, 135));
  painter->drawPath(path);
  painter->restore();
}

void CJxMacStyleMatrixToolbar::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                           const QWidget* widget) const
{
  if (element == CE_ToolBar) {
    if (!option || !painter)
      return;
    const QRect& r = option->rect;
    const bool horizontal = option->state & State_Horizontal;
    // The gradient runs across the bar: top to bottom when it is horizontal, left to right when it
    // is vertical.
    QLinearGradient gradient = horizontal ? QLinearGradient(r.topLeft(), r.bottomLeft())
                                          : QLinearGradient(r.topLeft(), r.topRight());
    gradient.setColorAt(0, mainWindowGradientBegin);
    gradient.setColorAt(1, mainWindowGradientEnd);
    painter->fillRect(r, gradient);
    painter->save();
    // 240 raised by 14 percent passes 255 and ends as white; 200 divided by 1.14 gives about 175.
    const QColor light = mainWindowGradientBegin.lighter(114);
    const QColor dark = mainWindowGradientEnd.darker(114);
    if (horizontal) {
      painter->setPen(light);
      painter->drawLine(r.topLeft(), r.topRight());
      painter->setPen(dark);
      painter->drawLine(r.bottomLeft(), r.bottomRight());
    } else {
      painter->setPen(light);
      painter->drawLine(r.topLeft(), r.bottomLeft());
      painter->setPen(dark);
      painter->drawLine(r.topRight(), r.bottomRight());
    }
    painter->restore();
    return;
  }
  if (element != CE_ToolButtonLabel) {
    CJxMacStyle::drawControl(element, option, painter, widget);
    return;
  }
  const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
  if (!button || !painter)
    return;
  // Works on a copy, since the caller's option is const and a flag is cleared.
  QStyleOptionToolButton opt(*button);
  opt.state &= ~State_AutoRaise;
  if (opt.features & QStyleOptionToolButton::Arrow) {
    CJxMacStyle::drawControl(element, &opt, painter, widget);
    return;
  }
  const bool down = opt.state & (State_Sunken | State_On);
  const int shiftX = down ? pixelMetric(PM_ButtonShiftHorizontal, &opt, widget) : 0;
  const int shiftY = down ? pixelMetric(PM_ButtonShiftVertical, &opt, widget) : 0;
  Qt::ToolButtonStyle style = opt.toolButtonStyle;
  // Without an icon the text is shown whatever style the button asks for, even icon only.
  if (opt.icon.isNull() && !opt.text.isEmpty())
    style = Qt::ToolButtonTextOnly;
  QRect textRect = opt.rect;
  int alignment = Qt::AlignCenter;
  const bool textOnly = style == Qt::ToolButtonTextOnly;
  bool hasText = false;
  if (textOnly) {
    hasText = true;
  } else if (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonTextBesideIcon ||
             style == Qt::ToolButtonTextUnderIcon) {
    hasText = style != Qt::ToolButtonIconOnly;
    const QSize size = opt.rect.size().boundedTo(opt.iconSize);
    const QIcon::Mode mode = (opt.state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = (opt.state & State_On) ? QIcon::On : QIcon::Off;
    QPixmap pixmap = opt.icon.pixmap(size, mode, state);
    QRect pixmapRect = opt.rect;
    // For a button 40 high at the origin with an icon 24 high, the icon's rectangle ends at row 23
    // and the text starts at row 24.
    if (style == Qt::ToolButtonTextUnderIcon) {
      pixmapRect.setHeight(pixmap.height());
      textRect.adjust(0, pixmapRect.bottom() + 1, 0, 1);
      alignment = Qt::AlignCenter;
    } else if (style == Qt::ToolButtonTextBesideIcon) {
      pixmapRect.setWidth(pixmap.width() + 8);
      textRect.adjust(pixmapRect.right(), 0, 0, 0);
      alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // Makes room for the menu arrow.
    if (opt.subControls & SC_ToolButtonMenu)
      pixmapRect.translate(-5, 0);
    if (opt.state & State_Sunken) {
      pixmapRect.translate(shiftX, shiftY);
      pixmap = QPixmap::fromImage(JxDarkenPressedIcon(pixmap.toImage()));
    }
    proxy()->drawItemPixmap(painter, pixmapRect, Qt::AlignCenter, pixmap);
  } else {
    return;
  }
  if (!hasText)
    return;
  QPalette palette = opt.palette;
  QPalette::ColorRole role = QPalette::NoRole;
  // The text moves for buttons that are on as well as pressed; the icon above moves only while
  // pressed.
  if (down)
    textRect.translate(shiftX, shiftY);
  if (kUnifiedToolbarLook) {
    // The engraving is a faint copy one pixel lower and has to be drawn before the text that
    // covers it. The pen is put back because the text is drawn with the painter's own pen while
    // the role is NoRole.
    if (!down || textOnly) {
      const QPen pen = painter->pen();
      QColor engrave = down ? QColor(0, 0, 0) : QColor(255, 255, 255);
      engrave.setAlphaF(0.375);
      painter->setPen(engrave);
      painter->drawText(textRect.adjusted(0, 1, 0, 1), alignment, opt.text);
      painter->setPen(pen);
    }
    if (down && textOnly) {
      palette = QApplication::palette("QMenu");
      // Keeps the button's colour group, so a disabled button takes the menu palette's disabled
      // colour.
      palette.setCurrentColorGroup(opt.palette.currentColorGroup());
      role = QPalette::HighlightedText;
    }
  }
  drawItemText(painter, textRect, alignment, palette, opt.state & State_Enabled, opt.text, role);
}

void CJxMacStyleMatrixToolbar::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                  QPainter* painter, const QWidget* widget) const
{
  if (control != CC_ToolButton) {
    CJxMacStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
  if (!button || !painter)
    return;
  if ((button->subControls & SC_ToolButtonMenu) && !(button->features & QStyleOptionToolButton::PopupDelay)) {
    QStyleOption arrow;
    arrow.rect = subControlRect(control, button, SC_ToolButtonMenu, widget);
    // Of an area with rows 0 to 19, setTop leaves rows 10 to 19, and half of that height leaves
    // rows 10 to 14 for the arrow.
    const int half = arrow.rect.height() / 2;
    arrow.rect.setTop(arrow.rect.top() + half);
    arrow.rect.setHeight(arrow.rect.height() / 2);
    arrow.state = button->state;
    arrow.palette = button->palette;
    drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
  }
  if ((button->state & State_On) && kUnifiedToolbarLook) {
    // Made on first use and not at start-up, because a QPixmap needs the application object to
    // exist.
    static const QPixmap pm(QStringLiteral(":/images/matrixtoolbar/leopard-unified-toolbar-on.png"));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    QStyleHelper_drawBorderPixmap(pm, painter, button->rect, 2, 2, 2, 2);
  }
  drawControl(CE_ToolButtonLabel, button, painter, widget);
}
