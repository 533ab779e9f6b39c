// A service of the framework for its tests. Its name and flags come from
// the environment (JX_TEST_SERVICE_NAME, JX_TEST_SERVICE_FLAGS); it appends
// what the framework asks of it, one line each, to the file named by
// JX_TEST_SERVICE_LOG: "start <pid> <arguments>", "pause", "resume",
// "command <code>", "stop".
#include "QtService.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <unistd.h>

namespace {

void note(const QString& line)
{
  const QString log = qEnvironmentVariable("JX_TEST_SERVICE_LOG");
  if (log.isEmpty())
    return;
  QFile f(log);
  if (f.open(QIODevice::Append))
    f.write((line + QLatin1Char('\n')).toUtf8());
}

class TestService : public QtService<QCoreApplication> {
public:
  TestService(int argc, char** argv)
    : QtService<QCoreApplication>(argc, argv, qEnvironmentVariable("JX_TEST_SERVICE_NAME", QStringLiteral("Jx Test Service")))
  {
    setServiceDescription(QStringLiteral("A service for the framework's tests"));
    setServiceFlags(ServiceFlags(qEnvironmentVariableIntValue("JX_TEST_SERVICE_FLAGS")));
  }

protected:
  void start() override
  {
    note(QStringLiteral("start %1 %2").arg(::getpid()).arg(QCoreApplication::arguments().mid(1).join(QLatin1Char(' '))));
  }
  void stop() override { note(QStringLiteral("stop")); }
  void pause() override { note(QStringLiteral("pause")); }
  void resume() override { note(QStringLiteral("resume")); }
  void processCommand(int code) override { note(QStringLiteral("command %1").arg(code)); }
};

} // namespace

int main(int argc, char** argv)
{
  TestService service(argc, argv);
  return service.exec();
}
