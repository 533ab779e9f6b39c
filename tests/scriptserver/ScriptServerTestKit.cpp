/*
 * Sets up one process-wide environment for the tests and gives them helpers to write the
 * configuration, run the Python client and connect the add-in. Environment::SetUp prepares the
 * home, the configuration folder and the core application, then registers the method wrappers that
 * a client can call by name. RunClient keeps the event loop turning while the client process runs,
 * so work that depends on this thread's loop goes on meanwhile. A waiting prompt and
 * Link::abortRunningCommand meet in g_prompt, and the static counters record what happened for the
 * tests to compare.
 */
#include "JxFreePort.h"
#include "ScriptServerTestKit.h"
#include "JxSharedText.h"
#include "JxTestHome.h"
#include "jsCommand.h"
#include "jsMethodWrappers.h"
#include "jsResult.h"
#include "myApplication.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <vqDoubleArray.h>

namespace jsTest {

// Both constructors count up and the destructor counts down. These statics run on from test to
// test, so compare with a value taken beforehand.
int Wrapper::live = 0;
int Link::aborts = 0;
int Link::promptsCancelled = 0;
QStringList Link::printed;

bool Link::printLine(QString const& text)
{
  printed.append(text);
  return true;
}

namespace {
// The prompt waiting now, as the application's waiting prompt.
QEventLoop* g_prompt = nullptr;
} // namespace

// Counts the call even when no prompt waits. Exit code 1 is what prompt() takes as cancelled.
void Link::abortRunningCommand()
{
  ++aborts;
  if (g_prompt)
    g_prompt->exit(1);
}

Wrapper::Wrapper(vqObjectType_e type)
{
  setVqType(type);
  ++live;
}

// Takes over only the type id; the other wrapper must not be null, and the new one counts as a
// live object of its own.
Wrapper::Wrapper(Wrapper* other)
{
  setVqType(other->getVqType());
  ++live;
}

Wrapper::~Wrapper()
{
  --live;
}

namespace {

// Null outside the span from Environment::SetUp to TearDown, so ConfigFolder() may be called only
// in between.
QTemporaryDir* g_config = nullptr;

// Test method wrappers of the application, registered before any request.
QVariant echo(jsCommand& command, vqObject*)
{
  return QVariant(command.arguments());
}

QVariant readLong(jsCommand& command, vqObject*)
{
  long v = 0;
  if (!command.getArgumentLong(0, QStringLiteral("NewVal"), v))
    return command.getArgumentError();
  return QVariantList{qlonglong(v)};
}

QVariant readLongLong(jsCommand& command, vqObject*)
{
  long long v = 0;
  if (!command.getArgumentLongLong(0, QStringLiteral("NewVal"), v))
    return command.getArgumentError();
  return QVariantList{qlonglong(v)};
}

QVariant throwing(jsCommand&, vqObject*)
{
  vqDoubleArray empty;
  return empty[3]; // a value type's index error
}

// Waits the milliseconds given in a nested event loop; a second argument,
// a path, names a file it makes as it begins, for a client to see that it
// runs.
QVariant waiting(jsCommand& command, vqObject*)
{
  long ms = 0;
  command.getArgumentLong(0, QStringLiteral("ms"), ms);
  const QVariantList args = command.arguments();
  if (args.size() > 1) {
    QFile began(args.at(1).toString());
    // Opening for writing is enough to make the file, and it is closed at the end of this block,
    // before the wait begins.
    began.open(QIODevice::WriteOnly);
  }
  QEventLoop loop; // as a prompt does
  // The timer fires only from a running event loop, so even 0 ms cannot quit the loop before
  // exec() has started it.
  QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
  loop.exec();
  jsResult result(command, 1);
  result.addReturn(true);
  return result;
}

// Waits in a nested event loop until the running command is cancelled (or
// 30 s have passed): true when it was cancelled. An argument, a path, names
// a file it makes as it begins.
QVariant prompt(jsCommand& command, vqObject*)
{
  if (!command.arguments().isEmpty()) {
    QFile began(command.arguments().at(0).toString());
    began.open(QIODevice::WriteOnly);
  }
  QEventLoop loop;
  // Prompts can nest: if B starts while A waits, g_prompt points to B and a cancel ends B alone;
  // restoring the outer pointer lets the next cancel reach A. It also keeps g_prompt from pointing
  // to a loop that is gone.
  QEventLoop* outer = g_prompt;
  g_prompt = &loop;
  // The loop is the timer's context, so a prompt cancelled early takes its pending timeout with
  // it.
  QTimer::singleShot(30000, &loop, [&loop] { loop.exit(0); });
  const bool cancelled = loop.exec() == 1;
  g_prompt = outer;
  if (cancelled)
    ++Link::promptsCancelled;
  jsResult result(command, 1);
  result.addReturn(cancelled);
  return result;
}

QVariant newObject(jsCommand& command, vqObject*)
{
  long type = 0;
  if (!command.getArgumentLong(0, QStringLiteral("type"), type))
    return command.getArgumentError();
  jsResult result(command, 1);
  result.addReturn(static_cast<vqObject*>(new Wrapper(vqObjectType_e(type))));
  return result;
}

class Environment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    m_home = JxTest::UsePrivateHome();
    g_config = new QTemporaryDir;
    qputenv("TESSARINE_ADDIN_CONFIG_DIR", g_config->path().toLocal8Bit());
    qputenv("TESSARINE_NO_HTTP_SERVICE", "1");
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // must outlast SetUp.
    static int argc = 1;
    static char arg0[] = "test_scriptserver";
    static char* argv[] = {arg0, nullptr};
    m_app = new QCoreApplication(argc, argv);
    jsMethodWrappers::add(vqApplicationType, QStringLiteral("jsTestEcho"), &echo);
    jsMethodWrappers::add(vqApplicationType, QStringLiteral("jsTestLong"), &readLong);
    jsMethodWrappers::add(vqApplicationType, QStringLiteral("jsTestLongLong"), &readLongLong);
    jsMethodWrappers::add(vqApplicationType, QStringLiteral("jsTestThrow"), &throwing);
    jsMethodWrappers::add(vqApplicationType, QStringLiteral("jsTestWait"), &waiting);
    jsMethodWrappers::add(vqApplicationType, QStringLiteral("jsTestPrompt"), &prompt);
    jsMethodWrappers::add(vqApplicationType, QStringLiteral("jsTestNewObject"), &newObject);
  }
  void TearDown() override
  {
    // The add-in goes first, while the application and the configuration folder still exist.
    jsDisconnectAddin();
    delete m_app;
    delete g_config;
    g_config = nullptr;
    delete m_home;
  }

private:
  QCoreApplication* m_app = nullptr;
  QTemporaryDir* m_home = nullptr;
};
// GoogleTest takes ownership of the environment and deletes it; nothing here may do so.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

QString ConfigFolder()
{
  return g_config->path();
}

void WriteConfig(QString const& xml)
{
  const QString path = QDir(ConfigFolder()).filePath(QStringLiteral("vqJServerAddin.xml"));
  // Removing first means that a link or pipe left at this path is replaced, not written through.
  QFile::remove(path);
  if (xml.isEmpty())
    return;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(xml.toUtf8());
  file.close();
  // The user's own, whatever the umask: a file others may write is not read.
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// The handshake port comes first here but fills the second placeholder. The shared text goes in as
// it is, so characters special to XML must come already escaped.
void WriteConfig(int authPort, int requestPort, QString const& sharedText)
{
  const QString text = sharedText.isEmpty() ? QString() : QStringLiteral(" sharedText=\"%1\"").arg(sharedText);
  WriteConfig(QStringLiteral("<addinmanager><vellmark><webservice>"
                             "<vqJServerAddin port=\"%1\"/><vqJServerAuth port=\"%2\"%3/>"
                             "</webservice></vellmark></addinmanager>")
                  .arg(requestPort)
                  .arg(authPort)
                  .arg(text));
}

int FreePort()
{
  return JxTest::FreeLocalPort();
}

ClientRun RunClient(QStringList const& arguments, int timeoutMs)
{
  ClientRun run;
  QProcess python;
  python.setProcessChannelMode(QProcess::MergedChannels);
  python.setWorkingDirectory(QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver"));
  QEventLoop loop;
  QObject::connect(&python, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                   &QEventLoop::quit);
  // A program that cannot be started emits no finished signal; without this the loop would run
  // until the timeout.
  QObject::connect(&python, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  python.start(QStringLiteral("/usr/bin/python3"),
               QStringList{QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/protocol_cases.py")} + arguments +
                   QStringList{QStringLiteral("--default"), JxSharedText::Default()});
  loop.exec();
  if (python.state() != QProcess::NotRunning) {
    python.kill();
    python.waitForFinished(5000);
    run.output = QStringLiteral("the client did not finish in time\n");
  }
  run.output += QString::fromUtf8(python.readAll());
  // A killed or crashed client keeps the exit code -1. The check for FailedToStart is needed
  // because exitStatus() is NormalExit also for a process that never ran.
  if (python.exitStatus() == QProcess::NormalExit && python.error() != QProcess::FailedToStart)
    run.exitCode = python.exitCode();
  return run;
}

bool Connect()
{
  return jsConnectAddin(new Link(new Wrapper), jsAddinOptions());
}

} // namespace jsTest
