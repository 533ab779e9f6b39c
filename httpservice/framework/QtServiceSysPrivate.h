#pragma once
#include "QtServiceBase.h"
#include "QtUnixServerSocket.h"

#include <QMap>

class QTcpSocket;

// The command server of a running service: answers the control commands
// ("terminate", "pause", "resume", "alive", "num:<code>") sent to the
// service's control socket, each line ended by "\r\n", with "true" or
// "false". Only connections of this same user are served.
class QtServiceSysPrivate : public QtUnixServerSocket {
  Q_OBJECT
public:
  QtServiceSysPrivate();
  ~QtServiceSysPrivate() override;

  // The identity of the service in the system log, made on first use.
  const char* logIdentity(const QString& serviceName);

  QtServiceBase::ServiceFlags serviceFlags;

protected:
  void incomingConnection(qintptr socketDescriptor) override;

private slots:
  void slotReady();
  void slotClosed();

private:
  QString getCommand(const QTcpSocket* socket);
  QString answer(const QString& command);

  char* m_ident = nullptr;
  QMap<const QTcpSocket*, QString> m_cache;
};
