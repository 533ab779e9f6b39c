// The application style: a combo box's label in black, or grey while it is
// disabled, whatever the palette says; everything else as the platform's
// style (Fusion) has it.
#include "CJxMacStyle.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QImage>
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

} // namespace
