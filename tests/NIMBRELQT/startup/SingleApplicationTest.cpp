// A file the desktop asks the running application to open: it waits for
// the main window, however long that takes (a hidden start has none), and
// goes to it in the hand-over's form (a name with quotes and blanks read
// back unchanged).
#include "CJxApplication.h"
#include "JxHandOverMessage.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileOpenEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class FileOpenRequest : public ::testing::Test {
protected:
  void SetUp() override
  {
    app = GetApp();
    ASSERT_NE(app, nullptr);
    ASSERT_EQ(app->activationWindow(), nullptr);
    connection = QObject::connect(app, &CJxSingleApplication::messageReceived,
                                  [this](const QString& message, bool&) { received << message; });
  }
  void TearDown() override
  {
    QObject::disconnect(connection);
    app->setActivationWindow(nullptr);
    CJxSingleApplication::m_bOpenFileOnStartUp = false;
  }
  void request(const QString& file)
  {
    QFileOpenEvent e(file);
    QCoreApplication::sendEvent(app, &e);
  }
  // Lets the retries run for that long, or until a message came.
  void runFor(int ms, bool untilReceived)
  {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !(untilReceived && !received.isEmpty()))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  CJxApplication* app = nullptr;
  QMetaObject::Connection connection;
  QStringList received;
};

TEST_F(FileOpenRequest, WaitsForTheWindowAndArrivesUnchanged)
{
  const QString file = QStringLiteral("/drawings/q\" \"r é.dxf");
  request(file);
  EXPECT_TRUE(CJxSingleApplication::m_bOpenFileOnStartUp);
  runFor(300, false);
  EXPECT_TRUE(received.isEmpty()) << "delivered before a window took it";
  EXPECT_EQ(app->GetQueuedMessageCount(), 1);

  QWidget window;
  app->setActivationWindow(&window);
  runFor(60000, true);
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(JxHandOverMessage::Split(received.first()),
            (QStringList{QCoreApplication::applicationFilePath(), file}));
  EXPECT_EQ(app->GetQueuedMessageCount(), 0);
}

// Waiting is not given up: a window that comes after more than ten seconds
// (the longest wait there once was) still gets the file, once.
TEST_F(FileOpenRequest, WaitsOnForAWindowThatComesLate)
{
  request(QStringLiteral("/drawings/plan.dxf"));
  runFor(11000, false);
  EXPECT_EQ(app->GetQueuedMessageCount(), 1) << "given up while no window took it";
  EXPECT_TRUE(received.isEmpty());

  QWidget window;
  app->setActivationWindow(&window);
  runFor(60000, true);
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(JxHandOverMessage::Split(received.first()),
            (QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("/drawings/plan.dxf")}));
  EXPECT_EQ(app->GetQueuedMessageCount(), 0);
  runFor(200, false);
  EXPECT_EQ(received.size(), 1) << "delivered more than once";
}

} // namespace
