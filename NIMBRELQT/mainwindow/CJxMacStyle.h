#pragma once
// The application-wide widget style: it wraps the platform's own style and
// passes every request on to it, except that a combo box's label is drawn
// black, or grey while the combo box is disabled. Other styles of the
// system derive from it. Hit testing and the item helpers are those of the
// common style. Standard icons are made on first use.
#include <QCommonStyle>

class CJxMacStyle : public QCommonStyle {
  Q_OBJECT
public:
  CJxMacStyle();
  ~CJxMacStyle() override;
  CJxMacStyle(const CJxMacStyle&) = delete;
  CJxMacStyle& operator=(const CJxMacStyle&) = delete;

  // The wrapped style, owned; never null.
  QStyle* baseStyle() const { return m_baseStyle; }

  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  void polish(QApplication* application) override;
  void unpolish(QApplication* application) override;
  void polish(QPalette& palette) override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                         const QWidget* widget = nullptr) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;
  int layoutSpacing(QSizePolicy::ControlType first, QSizePolicy::ControlType second, Qt::Orientation orientation,
                    const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;

private:
  QStyle* m_baseStyle = nullptr;
};
