// The message box a prompt shows in its dialog form, on a real X server
// (under Xvfb): each button pressed on the box gives its answer, as the
// keyword the command line would have taken (Abort, Retry, Ignore; Yes, No;
// OK) or a cancel. Offscreen no box is shown and the tests are skipped.
#include "ShellFixture.h"
#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>

namespace {

struct BoxPress {
  const char* name;
  unsigned int type;                 // the buttons of the box
  QMessageBox::StandardButton press; // the one pressed
  int result;
  const wchar_t* input;              // the answer's keyword, or null
};

void PrintTo(const BoxPress& c, std::ostream* os) { *os << c.name; }

class MessageBoxOnScreen : public ShellTest, public ::testing::WithParamInterface<BoxPress> {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "no X server: no box to press (run_on_xvfb.sh runs this on one)";
    ShellTest::SetUp();
  }
};

TEST_P(MessageBoxOnScreen, TheButtonPressedGivesItsAnswer)
{
  const BoxPress& c = GetParam();
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  QString asked;
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !asked.isEmpty())
      return;
    asked = box->text();
    if (QAbstractButton* button = box->button(c.press))
      button->click();
    else
      box->close();
  });
  press.start(50);
  // Should the box never be answered, it is closed.
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, []() {
    if (QWidget* modal = QApplication::activeModalWidget())
      modal->close();
  });
  safety.start(10000);
  const int result = d->GetJxUserIOImpl()->MessageBox(true, CJxString(L"Go on?"), CJxString(L"Question"), c.type);
  press.stop();
  EXPECT_TRUE(safety.isActive()) << "the box was never pressed";
  EXPECT_EQ(asked, QStringLiteral("Go on?"));
  EXPECT_EQ(result, c.result);
  if (c.input) {
    EXPECT_EQ(d->GetJxUserIOImpl()->GetUserInput().toQString(), QString::fromWCharArray(c.input));
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxOnScreen, ::testing::Values(
  BoxPress{"Abort", 2, QMessageBox::Abort, -5005, L"_ABORT"},
  BoxPress{"Retry", 2, QMessageBox::Retry, -5005, L"_RETRY"},
  BoxPress{"Ignore", 2, QMessageBox::Ignore, -5005, L"_IGNORE"},
  BoxPress{"Yes", 3, QMessageBox::Yes, -5005, L"_YES"},
  BoxPress{"No", 4, QMessageBox::No, -5005, L"_NO"},
  BoxPress{"Ok", 1, QMessageBox::Ok, -5005, L"_OK"},
  BoxPress{"Cancel", 1, QMessageBox::Cancel, -5002, nullptr}),
  [](const ::testing::TestParamInfo<BoxPress>& info) { return std::string(info.param.name); });

} // namespace
