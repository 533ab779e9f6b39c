#include "QtServiceController.h"

#include "QtServiceControl.h"

#include <QElapsedTimer>
#include <QProcess>
#include <CJxSettingsFile.h>
#include <QSettings>
#include <QThread>

#include <cstdio>

class QtServiceControllerPrivate {
public:
  QString serviceName;
};

namespace {

constexpr int kStopWaitMs = 10000;
constexpr int kLauncherWaitMs = 15000;
constexpr int kStartWaitMs = 10000;
constexpr int kInstallWaitMs = 60000;

QVariant registryValue(const QString& service, const QString& key)
{
  const QString file = registryFile();
  if (file.isEmpty())
    return QVariant();
  QSettings::SettingsMap values;
  CJxSettingsFile::Read(file, values);
  return values.value(QStringLiteral("services/") + service + QLatin1Char('/') + key);
}

// Runs a program to its end with the caller's standard streams; true when
// it ran and ended with status 0 within the time.
bool runToEnd(const QString& program, const QStringList& arguments, int timeoutMs)
{
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setInputChannelMode(QProcess::ForwardedInputChannel);
  process.start(program, arguments);
  if (!process.waitForStarted(timeoutMs))
    return false;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished(1000);
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

QtServiceController::QtServiceController(const QString& name) : d(new QtServiceControllerPrivate)
{
  d->serviceName = name;
}

QtServiceController::~QtServiceController()
{
  delete d;
}

QString QtServiceController::serviceName() const
{
  return d->serviceName;
}

bool QtServiceController::install(const QString& serviceFilePath, const QString& account, const QString& password)
{
  return runToEnd(serviceFilePath, {QStringLiteral("-i"), account, password}, kInstallWaitMs);
}

bool QtServiceController::uninstall()
{
  const QString file = registryFile();
  if (file.isEmpty())
    return false;
  // The registry is read and written only as a regular file of its own,
  // the user's alone (see CJxSettingsFile).
  QSettings::SettingsMap values;
  if (CJxSettingsFile::Read(file, values)) {
    const QString group = QStringLiteral("services/") + d->serviceName + QLatin1Char('/');
    for (auto it = values.lowerBound(group); it != values.end() && it.key().startsWith(group);)
      it = values.erase(it);
    if (CJxSettingsFile::Write(file, values))
      return true;
  }
  std::fprintf(stderr, "Cannot uninstall \"%s\". Cannot write to: %s. Check permissions.\n",
               d->serviceName.toLatin1().constData(), file.toLocal8Bit().constData());
  return false;
}

bool QtServiceController::isInstalled() const
{
  const QString file = registryFile();
  if (file.isEmpty())
    return false;
  QSettings::SettingsMap values;
  CJxSettingsFile::Read(file, values);
  const QString group = QStringLiteral("services/") + d->serviceName + QLatin1Char('/');
  const auto it = values.lowerBound(group);
  return it != values.cend() && it.key().startsWith(group);
}

bool QtServiceController::isRunning() const
{
  return sendCmd(d->serviceName, QStringLiteral("alive"));
}

QString QtServiceController::serviceFilePath() const
{
  return registryValue(d->serviceName, QStringLiteral("path")).toString();
}

QString QtServiceController::serviceDescription() const
{
  return registryValue(d->serviceName, QStringLiteral("description")).toString();
}

QtServiceController::StartupType QtServiceController::startupType() const
{
  return StartupType(registryValue(d->serviceName, QStringLiteral("automaticStartup")).toInt());
}

bool QtServiceController::start(const QStringList& arguments)
{
  if (!isInstalled() || isRunning() || serviceLockHeld(lockPath(d->serviceName)))
    return false;
  // The registered program is the launcher: it starts the service detached
  // and ends at once, with status 0 exactly when it could.
  if (!runToEnd(serviceFilePath(), arguments, kLauncherWaitMs))
    return false;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kStartWaitMs) {
    if (isRunning())
      return true;
    QThread::msleep(25);
  }
  return false;
}

bool QtServiceController::start()
{
  return start(QStringList());
}

bool QtServiceController::stop()
{
  if (!sendCmd(d->serviceName, QStringLiteral("terminate")))
    return false;
  return waitServiceLockFree(lockPath(d->serviceName), kStopWaitMs);
}

bool QtServiceController::pause()
{
  return sendCmd(d->serviceName, QStringLiteral("pause"));
}

bool QtServiceController::resume()
{
  return sendCmd(d->serviceName, QStringLiteral("resume"));
}

bool QtServiceController::sendCommand(int code)
{
  return sendCmd(d->serviceName, QStringLiteral("num:") + QString::number(code));
}
