#include "vqHttpService.h"

#include "vqHttpDaemon.h"
#include "vqNetworkMgr.h"

#include <QStringList>

#include <cstdio>

vqHttpService::vqHttpService(int argc, char** argv) : QtService<QCoreApplication>(argc, argv, name())
{
  setServiceDescription(QStringLiteral("Vellmark API HTTP service"));
  setServiceFlags(QtServiceBase::Suspendable);
}

void vqHttpService::start()
{
  vqNetworkMgr* mgr = getNetworkMgr();
  // A configuration that could not be read is said where the service logs.
  if (!vqNetworkMgr::configError().isEmpty())
    logMessage(vqNetworkMgr::configError(), QtServiceBase::WarningMessage);
  // A new run begins a new dump.
  mgr->initDump();
  const QStringList args = QCoreApplication::arguments();
  int port = mgr->httpPort;
  if (args.size() >= 2) {
    bool ok = false;
    port = args.at(1).toInt(&ok);
    if (!ok || port < 0 || port > 65535)
      port = 0;
  }
  m_daemon = new vqHttpDaemon(quint16(port), application());
  // The time a request has to arrive whole may be made shorter (tests do),
  // never longer.
  bool ok = false;
  const int requestMs = qEnvironmentVariableIntValue("TESSARINE_HTTP_REQUEST_TIMEOUT_MS", &ok);
  if (ok && requestMs > 0 && requestMs < vqHttpDaemon::kRequestTimeoutMs)
    m_daemon->setRequestTimeout(requestMs);
  if (!m_daemon->isListening()) {
    const QString message = QStringLiteral("Failed to bind to port %1").arg(port);
    logMessage(message, QtServiceBase::ErrorMessage);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    QCoreApplication::exit(1);
    return;
  }
  mgr->setServicePort(m_daemon->serverPort());
}

void vqHttpService::pause()
{
  if (m_daemon)
    m_daemon->setPaused(true);
}

void vqHttpService::resume()
{
  if (m_daemon)
    m_daemon->setPaused(false);
}
