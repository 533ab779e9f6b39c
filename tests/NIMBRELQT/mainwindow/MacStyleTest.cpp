// The application style: a combo box's label in black, or grey while it is
// disabled, whatever the palette says; everything else as the platform's
// style (Fusion) has it.
#include "CJxMacStyle.h"
#include "CJxLazyStyleIconEngine.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QCommonStyle>
#include <QDataStream>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <memory>

namespace {

class WidgetEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "test_macstyle";
    static char* argv[] = {name, nullptr};
    m_app = new QApplication(argc, argv);
  }
  void TearDown() override { delete m_app; }

private:
  QApplication* m_app = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

// Black, the grey (128, 128, 128), anything darker than that grey (which
// a grey text on a light ground never has), and red.
struct LabelColours {
  bool black = false, grey = false, darker = false, red = false;
};

// The colours of the text inside the combo box's edit field.
LabelColours labelColours(QComboBox& combo, QStyle* style)
{
  combo.setStyle(style);
  QFont font = combo.font();
  font.setPixelSize(22);
  font.setBold(true);
  combo.setFont(font);
  combo.resize(260, 40);
  QPalette palette = combo.palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::ButtonText, Qt::red);
    palette.setColor(group, QPalette::Text, Qt::red);
  }
  combo.setPalette(palette);
  const QImage image = combo.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.rect = QRect(QPoint(0, 0), combo.size());
  const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
                        .intersected(image.rect());
  LabelColours seen;
  for (int y = field.top(); y <= field.bottom(); ++y)
    for (int x = field.left(); x <= field.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      seen.black |= c == QColor(0, 0, 0);
      seen.grey |= c == QColor(128, 128, 128);
      seen.darker |= std::max({c.red(), c.green(), c.blue()}) < 124;
      seen.red |= c.red() > c.green() + 60;
    }
  return seen;
}

TEST(MacStyle, ComboBoxLabelsAreBlackOrGreyWhateverThePaletteSays)
{
  struct Case {
    bool ours;
    bool enabled;
    bool black, grey, darker, red;
  } const cases[] = {
    {true, true, true, true, true, false},
    {true, false, false, true, false, false},
    // The platform's style alone follows the palette.
    {false, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ours " << c.ours << ", enabled " << c.enabled);
    std::unique_ptr<QStyle> style(c.ours ? static_cast<QStyle*>(new CJxMacStyle)
                                         : QStyleFactory::create(QStringLiteral("Fusion")));
    QComboBox combo;
    combo.addItem(QStringLiteral("WWW MMM"));
    combo.setEnabled(c.enabled);
    const LabelColours seen = labelColours(combo, style.get());
    EXPECT_EQ(seen.black, c.black);
    if (!c.black)
      EXPECT_EQ(seen.grey, c.grey) << "a black text's edges may pass through that grey";
    EXPECT_EQ(seen.darker, c.darker);
    EXPECT_EQ(seen.red, c.red);
  }
}

TEST(MacStyle, MetricsHintsAndIconsAreThoseOfThePlatformStyle)
{
  CJxMacStyle style;
  ASSERT_NE(style.baseStyle(), nullptr);
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  QCommonStyle common;
  int differFromCommon = 0;
  for (QStyle::PixelMetric metric : {QStyle::PM_ButtonMargin, QStyle::PM_DefaultFrameWidth, QStyle::PM_ScrollBarExtent,
                                     QStyle::PM_SliderThickness, QStyle::PM_MenuPanelWidth,
                                     QStyle::PM_ToolBarItemSpacing, QStyle::PM_SmallIconSize,
                                     QStyle::PM_IndicatorWidth, QStyle::PM_MenuBarPanelWidth}) {
    EXPECT_EQ(style.pixelMetric(metric), fusion->pixelMetric(metric)) << metric;
    differFromCommon += style.pixelMetric(metric) != common.pixelMetric(metric);
  }
  EXPECT_GT(differFromCommon, 0) << "the metrics checked must tell the two styles apart";
  for (QStyle::StyleHint hint : {QStyle::SH_ComboBox_Popup, QStyle::SH_Menu_SubMenuPopupDelay,
                                 QStyle::SH_DialogButtonBox_ButtonsHaveIcons, QStyle::SH_ScrollBar_Transient,
                                 QStyle::SH_Slider_AbsoluteSetButtons})
    EXPECT_EQ(style.styleHint(hint), fusion->styleHint(hint)) << hint;
  EXPECT_EQ(style.sizeFromContents(QStyle::CT_PushButton, nullptr, QSize(40, 12)),
            fusion->sizeFromContents(QStyle::CT_PushButton, nullptr, QSize(40, 12)));
  EXPECT_EQ(style.standardIcon(QStyle::SP_ArrowUp).availableSizes(),
            fusion->standardIcon(QStyle::SP_ArrowUp).availableSizes());
}

// The picture of an icon painted into a rectangle, on white.
QImage painted(const QIcon& icon, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode, state);
  return image;
}

// Standard icons are made when first used: whatever is asked of them, in
// whatever order, they answer as the platform style's icon asked at once,
// and one whose style went first keeps its pictures.
TEST(MacStyle, StandardIconsMadeOnFirstUseAnswerAsThePlatformStylesIcons)
{
  CJxMacStyle style;
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  const QSize sizes[] = {{16, 16}, {24, 24}, {32, 32}, {20, 30}, {64, 64}};
  int checked = 0;
  for (int which = QStyle::SP_TitleBarMenuButton; which <= QStyle::SP_LineEditClearButton; ++which) {
    const auto sp = QStyle::StandardPixmap(which);
    const QIcon expected = fusion->standardIcon(sp);
    const QIcon lazy = style.standardIcon(sp);
    // First question differs by case: nullness, sizes, a pixmap, painting.
    switch (which % 4) {
    case 0: EXPECT_EQ(lazy.isNull(), expected.isNull()) << which; break;
    case 1: EXPECT_EQ(lazy.availableSizes(), expected.availableSizes()) << which; break;
    case 2: EXPECT_EQ(lazy.pixmap(24).toImage(), expected.pixmap(24).toImage()) << which; break;
    default: EXPECT_EQ(painted(lazy, {20, 30}, QIcon::Normal, QIcon::Off), painted(expected, {20, 30}, QIcon::Normal, QIcon::Off)) << which;
    }
    EXPECT_EQ(lazy.isNull(), expected.isNull()) << which;
    if (expected.isNull())
      continue;
    ++checked;
    EXPECT_EQ(lazy.name(), expected.name()) << which;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
      for (QIcon::State state : {QIcon::Off, QIcon::On}) {
        EXPECT_EQ(lazy.availableSizes(mode, state), expected.availableSizes(mode, state)) << which;
        for (const QSize& size : sizes) {
          EXPECT_EQ(lazy.actualSize(size, mode, state), expected.actualSize(size, mode, state)) << which;
          EXPECT_EQ(lazy.pixmap(size, mode, state).toImage(), expected.pixmap(size, mode, state).toImage())
            << which << " " << size.width() << "x" << size.height() << " mode " << mode;
          EXPECT_EQ(painted(lazy, size, mode, state), painted(expected, size, mode, state)) << which;
        }
      }
  }
  EXPECT_GT(checked, 40);

  // Copies, pictures added to one, and the stream's form.
  const QIcon expected = fusion->standardIcon(QStyle::SP_DirIcon);
  QIcon lazy = style.standardIcon(QStyle::SP_DirIcon);
  QIcon copy = lazy;
  QPixmap red(48, 48);
  red.fill(Qt::red);
  copy.addPixmap(red);
  EXPECT_EQ(lazy.availableSizes(), expected.availableSizes());
  EXPECT_EQ(copy.pixmap(48).toImage(), red.toImage());
  auto streamed = [](const QIcon& icon) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << icon;
    return bytes;
  };
  EXPECT_EQ(streamed(style.standardIcon(QStyle::SP_DirIcon)), streamed(expected));
  QIcon back;
  QByteArray bytes = streamed(style.standardIcon(QStyle::SP_DirIcon));
  QDataStream in(&bytes, QIODevice::ReadOnly);
  in >> back;
  EXPECT_EQ(back.pixmap(16).toImage(), expected.pixmap(16).toImage());

  // An icon never asked before its style goes keeps the style's pictures.
  QIcon kept;
  {
    CJxMacStyle gone;
    kept = gone.standardIcon(QStyle::SP_FileIcon);
  }
  EXPECT_EQ(kept.pixmap(32).toImage(), fusion->standardIcon(QStyle::SP_FileIcon).pixmap(32).toImage());
}

// A style that counts how often it is asked for a standard icon.
class CountingStyle : public QCommonStyle {
public:
  mutable int asked = 0;
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
  {
    ++asked;
    return QCommonStyle::standardIcon(which, option, widget);
  }
};

// A standard icon asked for without option or widget is made by the style
// once while the application's direction and icon theme stay; asked for a
// widget, or after the direction changed, the style is asked again. The
// pictures are the style's own, and a picture added to one icon shows in
// no other.
TEST(MacStyle, StandardIconsWithoutWidgetAreMadeOnce)
{
  CountingStyle style;
  const QImage expected = style.QCommonStyle::standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(16).toImage();
  auto lazy = [&](const QWidget* widget) {
    return QIcon(new CJxLazyStyleIconEngine(&style, QStyle::SP_TitleBarMenuButton, nullptr, widget));
  };
  QIcon first = lazy(nullptr), second = lazy(nullptr), third = lazy(nullptr);
  EXPECT_EQ(style.asked, 0) << "made on first use";
  EXPECT_EQ(first.pixmap(16).toImage(), expected);
  EXPECT_EQ(second.pixmap(16).toImage(), expected);
  EXPECT_FALSE(third.isNull());
  EXPECT_EQ(style.asked, 1);
  QWidget widget;
  EXPECT_EQ(lazy(&widget).pixmap(16).toImage(), expected);
  EXPECT_EQ(style.asked, 2) << "an icon for a widget is the widget's own";
  QPixmap red(16, 16);
  red.fill(Qt::red);
  second.addPixmap(red);
  EXPECT_EQ(second.pixmap(16).toImage(), red.toImage());
  EXPECT_EQ(first.pixmap(16).toImage(), expected);
  EXPECT_EQ(lazy(nullptr).pixmap(16).toImage(), expected);
  EXPECT_EQ(style.asked, 2);
  QGuiApplication::setLayoutDirection(Qt::RightToLeft);
  EXPECT_FALSE(lazy(nullptr).isNull());
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  EXPECT_EQ(style.asked, 3) << "another direction, another icon";
  CJxLazyStyleIconEngine::Forget(&style);
  EXPECT_FALSE(lazy(nullptr).isNull());
  EXPECT_EQ(style.asked, 4) << "a style forgotten is asked again";
  CJxLazyStyleIconEngine::Forget(&style);
}

} // namespace
