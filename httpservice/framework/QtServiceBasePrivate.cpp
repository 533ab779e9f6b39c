#include "QtServiceBasePrivate.h"

#include "QtServiceControl.h"
#include "QtServiceOwnerWatch.h"
#include "QtServiceStarter.h"
#include "QtServiceSysPrivate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <CJxSettingsFile.h>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

QtServiceBase* QtServiceBasePrivate::instance = nullptr;

QtServiceBasePrivate::QtServiceBasePrivate(QtServiceBase* service, const QString& name)
  : q_ptr(service), controller(name)
{
}

QtServiceBasePrivate::~QtServiceBasePrivate()
{
  sysCleanup();
  if (m_lockFd >= 0)
    ::close(m_lockFd);
}

int QtServiceBasePrivate::run(bool asService, const QStringList& argList)
{
  m_argBytes.clear();
  m_argv.clear();
  for (const QString& a : argList)
    m_argBytes.append(a.toLocal8Bit());
  for (QByteArray& b : m_argBytes)
    m_argv.append(b.data());
  m_argv.append(nullptr);
  m_argc = argList.size();

  if (asService) {
    sysInit();
    // One service of a name per user: the lock is taken before the control
    // socket is opened, and held until the process ends.
    m_lockFd = takeServiceLock(lockPath(controller.serviceName()));
    if (m_lockFd < 0) {
      std::fprintf(stderr, "The service %s could not start\n", controller.serviceName().toLatin1().constData());
      sysCleanup();
      return -4;
    }
  }

  q_ptr->createApplication(m_argc, m_argv.data());
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    sysCleanup();
    return -1;
  }

  // A service that belongs to a program ends with it, however that program
  // ended; one whose program is gone already never opens its control
  // socket and never starts.
  std::unique_ptr<QtServiceOwnerWatch> owner;
  bool ownerEnded = false;
  if (asService) {
    owner = std::make_unique<QtServiceOwnerWatch>();
    QtServiceOwnerWatch* watch = owner.get();
    QObject::connect(watch, &QtServiceOwnerWatch::ownerEnded, app, [this, watch, &ownerEnded] {
      ownerEnded = true;
      q_ptr->logMessage(QStringLiteral("The program %1 the service belongs to has ended; the service ends.")
                          .arg(watch->ownerPid()));
      if (m_started)
        q_ptr->stop();
      QCoreApplication::quit();
    });
    watch->start();
  }

  int result = 0;
  if (!ownerEnded) {
    if (asService)
      sysSetPath();
    QtServiceStarter starter(this);
    QTimer::singleShot(0, &starter, &QtServiceStarter::slotStart);
    result = q_ptr->executeApplication();
  }
  owner.reset();
  // The control socket goes first, while the event loop's machinery is
  // still there for its connections.
  if (asService)
    sysCleanup();
  delete app;
  if (m_lockFd >= 0) {
    ::close(m_lockFd);
    m_lockFd = -1;
  }
  return result;
}

bool QtServiceBasePrivate::start()
{
  const QString name = controller.serviceName();
  if (sendCmd(name, QStringLiteral("alive")) || serviceLockHeld(lockPath(name)) || socketPath(name).isEmpty())
    return false;
  ::setenv("QTSERVICE_RUN", "1", 1);
  return startDetachedProcess(filePath(), args.mid(1), QStringLiteral("/"), true);
}

bool QtServiceBasePrivate::install(const QString& account, const QString& password)
{
  Q_UNUSED(account)
  Q_UNUSED(password)
  const QString file = registryFile();
  if (file.isEmpty())
    return false;
  // The registry is read and written only as a regular file of its own,
  // the user's alone (see CJxSettingsFile).
  QSettings::SettingsMap values;
  if (CJxSettingsFile::Read(file, values)) {
    const QString group = QStringLiteral("services/") + controller.serviceName() + QLatin1Char('/');
    values.insert(group + QStringLiteral("path"), filePath());
    values.insert(group + QStringLiteral("description"), serviceDescription);
    values.insert(group + QStringLiteral("automaticStartup"), int(startupType));
    if (CJxSettingsFile::Write(file, values))
      return true;
  }
  std::fprintf(stderr, "Cannot install \"%s\". Cannot write to: %s. Check permissions.\n",
               controller.serviceName().toLatin1().constData(), file.toLocal8Bit().constData());
  return false;
}

QString QtServiceBasePrivate::filePath() const
{
  // The running program's own file, as the system knows it; the program
  // path of the command line only where that is not to be had.
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  if (!self.isEmpty())
    return self;
  if (args.isEmpty())
    return QString();
  const QString path = args.at(0);
  const QString file = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  QString folder;
  if (path.startsWith(QLatin1Char('/'))) {
    folder = QFileInfo(path).absolutePath();
  } else if (!path.contains(QLatin1Char('/'))) {
    const QString paths = QString::fromLocal8Bit(qgetenv("PATH"));
    for (const QString& entry : paths.split(QLatin1Char(':'))) {
      if (QFileInfo::exists(entry + QLatin1Char('/') + path)) {
        folder = QDir(entry).absolutePath();
        break;
      }
    }
  } else {
    folder = QDir::current().absoluteFilePath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    folder = QDir::cleanPath(folder);
  }
  return QDir(folder).absoluteFilePath(file);
}

void QtServiceBasePrivate::startService()
{
  m_started = true;
  q_ptr->start();
}

bool QtServiceBasePrivate::sysInit()
{
  sysd = new QtServiceSysPrivate;
  sysd->serviceFlags = serviceFlags;
  ::umask(027);
  return true;
}

void QtServiceBasePrivate::sysSetPath()
{
  if (sysd)
    sysd->setPath(socketPath(controller.serviceName()));
}

void QtServiceBasePrivate::sysCleanup()
{
  if (sysd) {
    sysd->close();
    delete sysd;
    sysd = nullptr;
  }
}
