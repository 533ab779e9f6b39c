// A file the desktop asks the running application to open: it waits for
// the main window, goes to it in the hand-over's form (a name with quotes
// and blanks read back unchanged), and is given up after ten seconds when
// no window comes.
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

TEST_F(FileOpenRequest, IsGivenUpWhenNoWindowComesInTenSeconds)
{
  QElapsedTimer clock;
  clock.start();
  request(QStringLiteral("/drawings/plan.dxf"));
  runFor(CJxSingleApplication::kQueuedMessageLimitMs - 1000, false);
  EXPECT_EQ(app->GetQueuedMessageCount(), 1) << "given up too early";
  while (app->GetQueuedMessageCount() > 0 && clock.elapsed() < CJxSingleApplication::kQueuedMessageLimitMs + 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(app->GetQueuedMessageCount(), 0) << "still retried after the limit";

  // A window that comes later gets nothing.
  QWidget window;
  app->setActivationWindow(&window);
  runFor(200, true);
  EXPECT_TRUE(received.isEmpty());
}

} // namespace
