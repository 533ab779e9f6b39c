// The option toolbar's measures: as high as a label or a push button of the
// application's style and font, whichever is higher, neither lower nor
// higher whether docked or floating, and its empty label as wide as its text; the same as a label
// and a button painted once would give, also when a style sheet changes
// their fonts and margins.
#include "CJxMacStyle.h"
#include "CJxOptionToolBar.h"
#include <CJxDockWidget.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <memory>

namespace {

class WidgetEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "test_optiontoolbar";
    static char* argv[] = {name, nullptr};
    m_app = new QApplication(argc, argv);
    QApplication::setStyle(new CJxMacStyle);
  }
  void TearDown() override { delete m_app; }

private:
  QApplication* m_app = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

class Dock : public CJxDockWidget {
public:
  explicit Dock(QWidget* widget) : m_widget(widget) {}
  CJxString GetObjectName() const override { return CJxString(L"OptionToolBar"); }
  bool IsOnTop() const override { return false; }
  QWidget* GetQWidget() override { return m_widget; }
  QWidget* GetInternalWidget() const override { return nullptr; }

private:
  QWidget* m_widget;
};

// A label's and a push button's size hints after they were painted once.
struct Painted {
  QSize label, button;
};

Painted paintedHints()
{
  QLabel label(QStringLiteral("No command options available"));
  QPushButton button(QStringLiteral("Test"));
  QPixmap labelPixmap(label.size());
  label.render(&labelPixmap);
  QPixmap buttonPixmap(button.size());
  button.render(&buttonPixmap);
  return {label.sizeHint(), button.sizeHint()};
}

struct Case {
  const char* what;
  int pixelSize;  // of the application's font; 0 keeps it
  const char* styleSheet;
};

class OptionToolBarMeasures : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override
  {
    m_font = QApplication::font();
    QFont font(QStringLiteral("Lucida Grande"));
    if (GetParam().pixelSize)
      font.setPixelSize(GetParam().pixelSize);
    QApplication::setFont(font);
    qApp->setStyleSheet(QString::fromLatin1(GetParam().styleSheet));
  }
  void TearDown() override
  {
    qApp->setStyleSheet(QString());
    QApplication::setFont(m_font);
  }

private:
  QFont m_font;
};

TEST_P(OptionToolBarMeasures, FollowThePaintedLabelAndButton)
{
  const Painted painted = paintedHints();
  const int barHeight = std::max(painted.label.height(), painted.button.height());
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "floating" : "docked");
    QMainWindow window;
    auto* qdock = new QDockWidget(QStringLiteral("Options"), &window);
    window.addDockWidget(Qt::TopDockWidgetArea, qdock);
    qdock->setFloating(floating);
    Dock dock(qdock);
    CJxOptionToolBar bar;
    bar.SetDockWidget(&dock);
    EXPECT_EQ(bar.minimumHeight(), barHeight);
    EXPECT_EQ(bar.maximumHeight(), barHeight) << "exactly as high as its label or button";
    ASSERT_NE(bar.GetEmptyLabel(), nullptr);
    EXPECT_EQ(bar.GetEmptyLabel()->minimumWidth(), painted.label.width());
    EXPECT_EQ(bar.GetEmptyLabel()->maximumHeight(), barHeight);
    EXPECT_EQ(qdock->maximumHeight(), qdock->isWindow() ? 30 : 16777215);
  }
}

INSTANTIATE_TEST_SUITE_P(
  Fonts, OptionToolBarMeasures,
  ::testing::Values(Case{"the application font", 0, ""}, Case{"small", 9, ""}, Case{"large", 40, ""},
                    Case{"a style sheet's label font", 0, "QLabel { font-size: 34px; }"},
                    Case{"a style sheet's button padding", 0, "QPushButton { padding: 14px 30px; }"},
                    Case{"both", 11, "QLabel { font: bold 22px; } QPushButton { font-size: 26px; padding: 6px; }"}),
  [](const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c)))
        name += *c;
    return name;
  });

} // namespace
