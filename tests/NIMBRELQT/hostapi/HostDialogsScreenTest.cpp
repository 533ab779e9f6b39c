// The host interface's dialogs on an X server (under Xvfb, run_on_xvfb.sh):
// the file dialog of getfiled and the colour dialog of getcolorindex,
// answered with the server's own keys (xdotool), and the model background
// set through the desktop colours, read from a picture of the screen.
// Skipped offscreen, where there is no dialog.
#include "ShellFixture.h"
#include "CKRTWrapper.h"
#include "CJxLISPRadozuImpl.h"
#include <CJxQtColorPicker.h>
#include <CJxFileData.h>
#include <OdCmEntityColor.h>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

// The started application on the display the test was started on, with
// the LISP engine's library loaded.
class StartedWithLisp : public StartedApplication {
public:
  void SetUp() override
  {
    Start(true);
    ASSERT_TRUE(lisp.Load()) << "the LISP engine's library is missing";
  }
  void TearDown() override
  {
    StartedApplication::TearDown();
    lisp.Unload();
  }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedWithLisp);

bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

class HostDialogsOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "a real X server is needed (run_on_xvfb.sh)";
    if (!xdotool({QStringLiteral("version")}))
      GTEST_SKIP() << "xdotool not found";
    ShellTest::SetUp();
    window->move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    doc = openPlan();
    ASSERT_NE(doc, nullptr);
    api = doc->GetKRTWrapper();
  }
  // Once a modal dialog of the class shows, types the text into it and
  // presses Return; a dialog still open after 20 s is closed and the test
  // fails. Runs the call meanwhile and answers its result.
  template <class Dialog> int answer(const QString& text, const std::function<int()>& call)
  {
    bool typed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&]() {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (!dialog || typed || !dialog->isVisible())
        return;
      typed = true;
      QTest::qWait(300);
      xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(dialog->winId())});
      xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
      xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    watch.start(50);
    bool stuck = false;
    QTimer safety;
    safety.setSingleShot(true);
    // Every dialog still open goes, a message box the dialog raised over
    // itself included.
    QObject::connect(&safety, &QTimer::timeout, [&]() {
      for (int i = 0; i < 8; ++i) {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
          break;
        stuck = true;
        dialog->reject();
      }
    });
    safety.start(20000);
    const int rc = call();
    watch.stop();
    EXPECT_TRUE(typed) << "no dialog showed";
    EXPECT_FALSE(stuck) << "the dialog was still open after 20 s";
    return rc;
  }

  CJxDocumentImpl* doc = nullptr;
  CKRTWrapper* api = nullptr;
};

TEST_F(HostDialogsOnScreen, TheFileDialogReturnsThePathChosenInIt)
{
  const QString chosen = dir.filePath(QStringLiteral("chosen.dxf"));
  QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), chosen);
  krt_resbufW rb{};
  const int rc = answer<QFileDialog>(chosen, [&] { return api->krt_getfiledW(L"Pick", L"", L"dxf", 0, &rb); });
  ASSERT_EQ(rc, 5100);
  ASSERT_EQ(rb.restype, 5005);
  EXPECT_EQ(QString::fromWCharArray(rb.resval.rstring), chosen);
  api->krt_strfreeW(rb.resval.rstring);
  // From LISP, a name typed without its suffix takes the default name's.
  OdResBufPtr value;
  const QString call =
    QStringLiteral("(getfiled \"Pick\" \"%1\" \"dxf\" 0)").arg(dir.filePath(QStringLiteral("plan.dxf")));
  answer<QFileDialog>(dir.filePath(QStringLiteral("chosen")), [&] {
    doc->GetJxLISPRadozu()->ExecuteLISP(CJxString(call), value, true);
    return 0;
  });
  ASSERT_FALSE(value.isNull());
  EXPECT_EQ(value->restype(), 5005);
  EXPECT_EQ(QString::fromStdWString(value->getString().c_str()), chosen);
}

TEST_F(HostDialogsOnScreen, TheColourDialogAnswersByBlockByLayerAndAnIndex)
{
  struct Case {
    const char* typed;
    int index;
  } cases[] = {{"ByBlock", 0}, {"bylayer", 256}, {"7", 7}, {"42", 42}};
  for (const Case& c : cases) {
    int out = -1;
    const int rc =
      answer<CJxQtColorPicker>(QString::fromLatin1(c.typed), [&] { return api->krt_getcolorindex(0, 1, 0, &out); });
    EXPECT_EQ(rc, 5100) << c.typed;
    EXPECT_EQ(out, c.index) << c.typed;
  }
  // From LISP, with ByBlock chosen.
  OdResBufPtr value;
  answer<CJxQtColorPicker>(QStringLiteral("ByBlock"), [&] {
    doc->GetJxLISPRadozu()->ExecuteLISP(CJxString(L"(getcolorindex)"), value, true);
    return 0;
  });
  ASSERT_FALSE(value.isNull());
  EXPECT_EQ(value->getInt32(), 0) << value->restype();
  // A true colour has no index: accepted, the caller's value stays.
  int out = -1;
  EXPECT_EQ(answer<CJxQtColorPicker>(QStringLiteral("RGB:10,20,30"), [&] { return api->krt_getcolorindex(0, 1, 1, &out); }),
            5100);
  EXPECT_EQ(out, -1);
}

TEST_F(HostDialogsOnScreen, TheModelBackgroundSetAsADesktopColourShowsInTheView)
{
  struct Case {
    short index;
    QRgb shown;
  } cases[] = {{5, 0x0000FF}, {3, 0x00FF00}, {250, 0}};
  QWidget* view = doc->GetOverallWindow();
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    ASSERT_EQ(api->krt_setdesktopcolor(0, c.index), 5100);
    QApplication::processEvents();
    QTest::qWait(500);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    // A corner of the drawing area, away from the drawing and the axes.
    const QPoint corner = view->mapToGlobal(QPoint(view->width() - 12, 12));
    const QRgb expected = c.index == 250 ? (OdCmEntityColor::lookUpRGB(250) & 0xFF) * 0x010101u : c.shown;
    EXPECT_EQ(screen.pixel(corner) & 0xFFFFFF, expected) << "index " << c.index;
    // Read back as a colour reference: red in the low byte.
    unsigned ref = 1;
    EXPECT_EQ(api->krt_getbackgroundcolorref(&ref), 5100);
    EXPECT_EQ(ref, OdCmEntityColor::lookUpRGB(OdUInt8(c.index))) << "index " << c.index;
  }
}

// Closing is posted to the main window: the document goes in the event
// loop, once, and a request for a document gone since is dropped.
class HostClose : public ShellTest {};

TEST_F(HostClose, AClosePostedTwiceClosesTheDocumentOnce)
{
  CJxDocumentImpl* first = openPlan(QStringLiteral("first.dxf"));
  CJxDocumentImpl* second = openPlan(QStringLiteral("second.dxf"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  documents().SetActiveDocument(second);
  const int open = documents().GetDocumentCount();
  CKRTWrapper* api = first->GetKRTWrapper();
  ASSERT_EQ(api->krt_qvzclose(0), 5100);
  ASSERT_EQ(api->krt_qvzclose(0), 5100);
  EXPECT_EQ(documents().GetDocumentCount(), open) << "closed at once, not in the event loop";
  for (int i = 0; i < 20 && documents().GetDocumentCount() == open; ++i)
    QTest::qWait(50);
  QTest::qWait(200);
  EXPECT_EQ(documents().GetDocumentCount(), open - 1);
  ASSERT_NE(ACTIVE_DOCUMENT(), nullptr);
  EXPECT_EQ(ACTIVE_DOCUMENT()->GetJxDatabase()->GetFileData()->GetFileName().toQString(), dir.filePath(QStringLiteral("first.dxf")));
}

} // namespace
