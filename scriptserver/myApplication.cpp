#include "myApplication.h"
#include "jsAddinConfig.h"
#include "jsApplicationLink.h"
#include "jsControllerChain.h"
#include "jsServer.h"
#include "JxServiceOwner.h"
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

myApplication* myApp = nullptr;

namespace {
const char* const kServiceName = "Vellmark API Service";
}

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

myApplication::~myApplication()
{
  delete m_controller;
  m_controller = nullptr;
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
  m_controller->start();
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
  if (!stop.startDetached())
    qDebug() << "Script server: the controller could not be started to stop the service";
}

jsDepotManager* getDepotManager()
{
  return myApp ? myApp->getDepotManager() : nullptr;
}

jsApplicationLink* getApplicationLink()
{
  return myApp ? myApp->applicationLink() : nullptr;
}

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
    delete app;
    myApp = nullptr;
  }
  return true;
}
