/*
 * Turns the command line of a service program into one action: exec() looks at the first argument
 * and manages the service through the controller, runs it in this process, or starts it. When no
 * option matches, the environment variable QTSERVICE_RUN chooses between running as the service
 * and asking for a start. Name, arguments, flags and description live in a private object made by
 * the constructor, and a static pointer gives access to the current service object. Log messages
 * reach syslog only while the system-side object exists.
 */
#include "QtServiceBase.h"

#include "QtServiceBasePrivate.h"
#include "QtServiceSysPrivate.h"

#include <QFileInfo>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <syslog.h>

namespace {

// For printed text only; characters outside Latin-1 are lost in it.
QByteArray latin(const QString& text)
{
  return text.toLatin1();
}

} // namespace

QtServiceBase::QtServiceBase(int argc, char** argv, const QString& name)
{
  // A later object takes this place over, so a process is expected to hold one service object at a
  // time.
  QtServiceBasePrivate::instance = this;
  QString nm = name;
  // A name of 300 characters goes on as its first 255, with a warning rather than an error.
  if (nm.length() > 255) {
    qWarning("QtService: 'name' is longer than 255 characters.");
    nm.truncate(255);
  }
  if (nm.contains(QLatin1Char('\\'))) {
    qWarning("QtService: 'name' contains backslashes '\\'.");
    nm.replace(QLatin1Char('\\'), QChar(0));
  }
  // The private object receives the name as corrected above, so this has to follow both checks.
  d_ptr = new QtServiceBasePrivate(this, nm);
  // A null entry becomes an empty string instead of being skipped, which keeps the indices of args
  // equal to those of argv.
  for (int i = 0; i < argc; ++i)
    d_ptr->args.append(argv[i] ? QString::fromLocal8Bit(argv[i]) : QString());
}

QtServiceBase::~QtServiceBase()
{
  // The static pointer is cleared last, so instance() still answers while the private object is
  // being destroyed.
  delete d_ptr;
  QtServiceBasePrivate::instance = nullptr;
}

QString QtServiceBase::serviceName() const
{
  // The controller holds the name; there is no second copy here that could drift from it.
  return d_ptr->controller.serviceName();
}

QString QtServiceBase::serviceDescription() const
{
  return d_ptr->serviceDescription;
}

void QtServiceBase::setServiceDescription(const QString& description)
{
  d_ptr->serviceDescription = description;
}

QtServiceController::StartupType QtServiceBase::startupType() const
{
  return d_ptr->startupType;
}

void QtServiceBase::setStartupType(QtServiceController::StartupType type)
{
  d_ptr->startupType = type;
}

QtServiceBase::ServiceFlags QtServiceBase::serviceFlags() const
{
  return d_ptr->serviceFlags;
}

void QtServiceBase::setServiceFlags(ServiceFlags flags)
{
  if (d_ptr->serviceFlags == flags)
    return;
  d_ptr->serviceFlags = flags;
  // The system-side object keeps its own copy of the flags. Once it exists, both have to change
  // together.
  if (d_ptr->sysd)
    d_ptr->sysd->serviceFlags = flags;
}

QtServiceBase* QtServiceBase::instance()
{
  return QtServiceBasePrivate::instance;
}

int QtServiceBase::exec()
{
  QtServiceBasePrivate* d = d_ptr;
  const QByteArray name = latin(serviceName());
  // Only the argument right after the program name is compared. A word that matches no option
  // falls through to the run or start below, so it is not rejected as a mistake.
  if (d->args.size() > 1) {
    const QString a = d->args.at(1);
    if (a == QLatin1String("-i") || a == QLatin1String("-install")) {
      // An entry stays only while it names this very program; one left by
      // a program that was moved or replaced is written anew.
      if (d->controller.isInstalled()
          && QFileInfo(d->controller.serviceFilePath()).canonicalFilePath() == d->filePath()) {
        std::fprintf(stderr, "The service %s is already installed\n", name.constData());
        return 0;
      }
      const QString account = d->args.size() > 2 ? d->args.at(2) : QString();
      const QString password = d->args.size() > 3 ? d->args.at(3) : QString();
      // Reached when there is no entry, and also when the entry names another file than this
      // program.
      if (d->install(account, password)) {
        std::fprintf(stdout, "The service %s has been installed under: %s\n", name.constData(),
                     latin(d->filePath()).constData());
        return 0;
      }
      std::fprintf(stderr, "The service %s could not be installed\n", name.constData());
      return -1;
    }
    if (a == QLatin1String("-u") || a == QLatin1String("-uninstall")) {
      // Nothing to remove counts as success, so uninstalling twice returns 0 both times.
      if (!d->controller.isInstalled()) {
        std::fprintf(stderr, "The service %s is not installed\n", name.constData());
        return 0;
      }
      if (d->controller.uninstall()) {
        std::fprintf(stdout, "The service %s has been uninstalled.\n", name.constData());
        return 0;
      }
      std::fprintf(stderr, "The service %s could not be uninstalled\n", name.constData());
      return -1;
    }
    if (a == QLatin1String("-v") || a == QLatin1String("-version")) {
      std::fprintf(stdout, "The service\n\t%s\n\t%s\n\n", name.constData(), latin(d->args.at(0)).constData());
      std::fprintf(stdout, "is %s", d->controller.isInstalled() ? "installed" : "not installed");
      std::fprintf(stdout, " and %s\n\n", d->controller.isRunning() ? "running" : "not running");
      return 0;
    }
    if (a == QLatin1String("-e") || a == QLatin1String("-exec")) {
      // Works on a copy with the option taken out, so the service sees its own arguments only:
      // {prog, -e, x} becomes {prog, x}, while the stored list stays whole.
      QStringList args = d->args;
      args.removeAt(1);
      const int result = d->run(false, args);
      // The value -1 is read as a failure to run, and the warning adds the text of errno. Any
      // other result is passed on as it is.
      if (result == -1)
        qErrnoWarning("The service could not be executed.");
      return result;
    }
    if (a == QLatin1String("-t") || a == QLatin1String("-terminate")) {
      if (!d->controller.stop())
        qErrnoWarning("The service could not be stopped.");
      return 0;
    }
    if (a == QLatin1String("-p") || a == QLatin1String("-pause")) {
      d->controller.pause();
      return 0;
    }
    if (a == QLatin1String("-r") || a == QLatin1String("-resume")) {
      d->controller.resume();
      return 0;
    }
    if (a == QLatin1String("-c") || a == QLatin1String("-command")) {
      // A missing number is sent as code 0.
      const int code = d->args.size() > 2 ? d->args.at(2).toInt() : 0;
      d->controller.sendCommand(code);
      return 0;
    }
    if (a == QLatin1String("-h") || a == QLatin1String("-help")) {
      std::fprintf(stdout,
                   "\n%s -[i|u|e|s|v|h]\n"
                   "\t-i(nstall) [account] [password]\t: Install the service, optionally using given account and password\n"
                   "\t-u(ninstall)\t: Uninstall the service.\n"
                   "\t-e(xec)\t\t: Run as a regular application. Useful for debugging.\n"
                   "\t-t(erminate)\t: Stop the service.\n"
                   "\t-c(ommand) num\t: Send command code num to the service.\n"
                   "\t-v(ersion)\t: Print version and status information.\n"
                   "\t-h(elp)   \t: Show this help\n"
                   "\tNo arguments\t: Start the service.\n",
                   latin(d->args.at(0)).constData());
      return 0;
    }
  }
  // Only the presence of the variable counts; even an empty value selects the run. The true passed
  // to run() sets this apart from the -e case.
  if (qEnvironmentVariableIsSet("QTSERVICE_RUN")) {
    const int result = d->run(true, d->args);
    if (result == -1)
      qErrnoWarning("The service failed to run.");
    return result;
  }
  if (!d->start()) {
    std::fprintf(stderr, "The service %s could not start\n", name.constData());
    // Distinct from the -1 of a failed install or run; a main that returns it ends with exit
    // status 252.
    return -4;
  }
  return 0;
}

void QtServiceBase::logMessage(const QString& message, MessageType type, int id, uint category, const QByteArray& data)
{
  Q_UNUSED(id)
  Q_UNUSED(category)
  Q_UNUSED(data)
  QtServiceSysPrivate* sysd = d_ptr->sysd;
  // Without the system-side object the message is dropped without a trace.
  if (!sysd)
    return;
  // Any type other than error and warning is logged as information.
  int priority = LOG_INFO;
  if (type == ErrorMessage)
    priority = LOG_ERR;
  else if (type == WarningMessage)
    priority = LOG_WARNING;
  ::openlog(sysd->logIdentity(serviceName()), LOG_PID, LOG_DAEMON);
  // Each line becomes an entry of its own: "a\nb" gives two. The "%s" keeps percent signs in the
  // message from being read as a format. openlog may keep the identity pointer rather than copy
  // the text, so that text has to stay alive until closelog.
  for (const QString& line : message.split(QLatin1Char('\n')))
    ::syslog(priority, "%s", line.toLocal8Bit().constData());
  ::closelog();
}
