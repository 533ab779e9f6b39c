#pragma once
// The look of the Tool Matrix: the palette's grey gradient, borderless
// buttons, a dark rounded frame behind buttons that are on, darkened icons
// while a button is pressed and engraved labels. Every widget of the palette
// has an instance of its own; everything else is drawn by the application
// style underneath.
#include "CJxMacStyle.h"

class QPixmap;
class QPainter;
class QRect;

class CJxMacStyleMatrixToolbar : public CJxMacStyle {
  Q_OBJECT
public:
  CJxMacStyleMatrixToolbar() = default;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;

  static const QColor mainWindowGradientBegin;
  static const QColor mainWindowGradientEnd;
};

// Draws a pixmap over a rectangle in nine pieces: the corners unscaled, the
// edges and the centre stretched; the margins are left, top, right, bottom.
void QStyleHelper_drawBorderPixmap(const QPixmap& pixmap, QPainter* painter, const QRect& rect, int left, int top,
                                   int right, int bottom);

// A pressed button's icon: every pixel's saturation doubled (at most 100)
// and its value halved, its alpha kept.
QImage JxDarkenPressedIcon(const QImage& image);
