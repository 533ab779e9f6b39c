/*
 * Holds the single add-in instance, which joins the script server to the local HTTP service.
 * Connecting creates the server and starts a chain of controller runs; a run that fails becomes a
 * line for the user, which waits on a timer until the application link takes it. Disconnecting
 * tears these down and asks the controller to stop the service. The free functions at the end give
 * the rest of the program its way in through myApp.
 */
#include "myApplication.h"
#include "jsAddinConfig.h"
#include "jsApplicationLink.h"
#include "jsControllerChain.h"
#include "jsServer.h"
#include "JxServiceOwner.h"
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

myApplication* myApp = nullptr;

namespace {
const char* const kServiceName = "Vellmark API Service";
// The line every run of the controller prints first, which says nothing of
// what it did.
const char* const kSettingsNote = "(Example uses dummy settings file:";
// How often, and how long, a line waits for a command line to take it.
const int kTellEveryMs = 500;
// 240 tries, 500 ms apart, make about two minutes; lines still waiting then are dropped, though
// the log has them.
const int kTellTries = 240;
} // namespace

jsAddinOptions jsAddinOptions::beside(QString const& programFolder)
{
  jsAddinOptions options;
  options.controllerProgram =
      QDir::toNativeSeparators(programFolder + QDir::separator() + QStringLiteral("vqHttpApiController"));
  options.serviceProgram =
      QDir::toNativeSeparators(programFolder + QDir::separator() + QStringLiteral("vqHttpApiService"));
  return options;
}

myApplication::myApplication(jsApplicationLink* application, jsAddinOptions const& options)
    : m_application(application), m_options(options)
{
  const int port = getServerPortNumber();
  m_server = new jsServer(port, nullptr);
  launchHttpApiService();
}

// The chain and the timer go first: their callbacks capture this and end with them. The service is
// asked to stop last, and the application link is not deleted here.
myApplication::~myApplication()
{
  delete m_controller;
  m_controller = nullptr;
  delete m_tellTimer;
  m_tellTimer = nullptr;
  delete m_server;
  m_server = nullptr;
  stopHttpApiService();
}

QString myApplication::getPluginsXmlFolder()
{
  return jsAddinConfig::folder();
}

int myApplication::getServerPortNumber()
{
  return jsAddinConfig::readPort(getPluginsXmlFolder(), QStringLiteral("vqJServerAddin"), 7775);
}

// Starts the chain once per instance, as m_controller stays set until the destructor. The runs are
// -i with the service program, then -t, which stops a running service, then -s. The environment
// and the runEnded connection must be in place before start().
void myApplication::launchHttpApiService()
{
  if (m_controller)
    return;
  const QString name = QString::fromLatin1(kServiceName);
  const QList<QStringList> runs{{QStringLiteral("-i"), getHttpApiServiceExe()},
                                {name, QStringLiteral("-t")},
                                {name, QStringLiteral("-s")}};
  m_controller = new jsControllerChain(getHttpApiControllerExe(), runs, m_options.controllerTimeoutMs);
  // The service belongs to this program: it ends when the program ends,
  // also when the program is killed and cannot stop it.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QByteArray owner = JxServiceOwner::OfThisProcess();
  if (!owner.isEmpty())
    environment.insert(QString::fromLatin1(JxServiceOwner::Variable()), QString::fromLatin1(owner));
  m_controller->setEnvironment(environment);
  QObject::connect(m_controller, &jsControllerChain::runEnded, m_controller,
                   [this](jsControllerChain::Outcome const& run) { reportControllerRun(run); });
  m_controller->start();
}

// Turns a failed run into one line for the user. With exit code 5, only the settings note on the
// error stream and "Access denied" on the output, the reason is "Access denied"; with both streams
// empty it is "the controller ended with status 5".
void myApplication::reportControllerRun(jsControllerChain::Outcome const& run)
{
  QStringList reasons;
  if (!run.failure.isEmpty()) {
    reasons << run.failure;
  } else {
    // A service that isn't running is not stopped: no refusal.
    if (run.exitCode == 0 || run.arguments.value(1) == QLatin1String("-t"))
      return;
    for (QString const& stream : {run.errors, run.output}) {
      for (QString const& line : stream.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1String(kSettingsNote)))
          reasons << line.trimmed();
      // The reasons the controller gives on its error stream, else its result.
      if (!reasons.isEmpty())
        break;
    }
    if (reasons.isEmpty())
      reasons << QStringLiteral("the controller ended with status %1").arg(run.exitCode);
  }
  const QString text =
      QCoreApplication::translate("myApplication", "The local HTTP service was not started: %1").arg(reasons.join(QStringLiteral("; ")));
  // Several runs often fail for the same reason; the same text is told once per instance.
  if (m_told.contains(text))
    return;
  m_told.insert(text);
  qWarning().noquote() << "Script server:" << text;
  tell(text);
}

// Tries to print at once and starts the timer only when a line is left over.
void myApplication::tell(QString const& text)
{
  m_pending.append(text);
  tellPending();
  if (m_pending.isEmpty())
    return;
  // No drawing to take it yet: it waits for one.
  if (!m_tellTimer) {
    m_tellTimer = new QTimer;
    m_tellTimer->setInterval(kTellEveryMs);
    QObject::connect(m_tellTimer, &QTimer::timeout, m_tellTimer, [this] { tellPending(); });
  }
  if (!m_tellTimer->isActive()) {
    m_tellTries = 0;
    m_tellTimer->start();
  }
}

void myApplication::tellPending()
{
  // A line is removed only after printLine() took it, so the lines keep their order and one that
  // is refused holds back those behind it. Without an application link nothing is printed.
  while (!m_pending.isEmpty() && m_application && m_application->printLine(m_pending.first()))
    m_pending.removeFirst();
  if (m_tellTimer && (m_pending.isEmpty() || ++m_tellTries >= kTellTries)) {
    m_tellTimer->stop();
    m_pending.clear();
  }
}

void myApplication::stopHttpApiService()
{
  const QFileInfo info(getHttpApiControllerExe());
  if (getHttpApiControllerExe().isEmpty() || !info.isFile() || !info.isExecutable())
    return;
  // Detached, so that disconnecting never waits for the controller.
  QProcess stop;
  stop.setProgram(getHttpApiControllerExe());
  stop.setArguments({QString::fromLatin1(kServiceName), QStringLiteral("-t")});
  stop.setStandardInputFile(QProcess::nullDevice());
  stop.setStandardOutputFile(QProcess::nullDevice());
  stop.setStandardErrorFile(QProcess::nullDevice());
  // Only a failure to start is noticed here; how the detached run ends is not known.
  if (!stop.startDetached())
    qDebug() << "Script server: the controller could not be started to stop the service";
}

// Null before jsConnectAddin() has finished, also while the constructor runs, and after
// disconnecting, so callers must check the result.
jsDepotManager* getDepotManager()
{
  return myApp ? myApp->getDepotManager() : nullptr;
}

jsApplicationLink* getApplicationLink()
{
  return myApp ? myApp->applicationLink() : nullptr;
}

// A second call while connected changes nothing, ignores its arguments and returns false.
bool jsConnectAddin(jsApplicationLink* application, jsAddinOptions const& options)
{
  if (myApp)
    return false;
  myApp = new myApplication(application, options);
  return true;
}

bool jsDisconnectAddin()
{
  if (myApp) {
    myApplication* app = myApp;
    // myApp is cleared only after the delete, so code that runs while the server is being torn
    // down still reaches the depot manager and the link.
    delete app;
    myApp = nullptr;
  }
  return true;
}
