#pragma once
#include "QtService.h"

#include <QCoreApplication>

class vqHttpDaemon;

// The local HTTP service as the framework runs it, under the name
// "Vellmark API Service": its start opens the HTTP daemon on the loopback
// port (whose request channel shakes hands with the script server);
// pausing and resuming switch the daemon off and on.
class vqHttpService : public QtService<QCoreApplication> {
public:
  vqHttpService(int argc, char** argv);

  vqHttpDaemon* daemon() const { return m_daemon; }

  static QString name() { return QStringLiteral("Vellmark API Service"); }

protected:
  void start() override;
  void pause() override;
  void resume() override;

private:
  vqHttpDaemon* m_daemon = nullptr;
};
