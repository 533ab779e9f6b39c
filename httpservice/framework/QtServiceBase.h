#pragma once
#include "QtServiceController.h"

#include <QByteArray>
#include <QFlags>
#include <QString>

class QtServiceBasePrivate;

// The one service object of a service program. exec() reads the program's
// first argument and either performs a one-shot action (install,
// uninstall, status, stop, pause, resume, command, help), runs the service
// in the foreground ("-e"), starts it detached, or, in the detached
// process, runs it with its control socket and the system log.
class QtServiceBase {
public:
  enum MessageType { InfoMessage = 0, ErrorMessage = 1, WarningMessage = 2 };
  enum ServiceFlag { Default = 0x0, Suspendable = 0x1, Unstoppable = 0x2 };
  Q_DECLARE_FLAGS(ServiceFlags, ServiceFlag)

  QtServiceBase(int argc, char** argv, const QString& name);
  virtual ~QtServiceBase();
  QtServiceBase(const QtServiceBase&) = delete;
  QtServiceBase& operator=(const QtServiceBase&) = delete;

  QString serviceName() const;
  QString serviceDescription() const;
  void setServiceDescription(const QString& description);
  QtServiceController::StartupType startupType() const;
  void setStartupType(QtServiceController::StartupType type);
  ServiceFlags serviceFlags() const;
  void setServiceFlags(ServiceFlags flags);

  int exec();

  // Writes to the system log, only in the process that runs as the service.
  void logMessage(const QString& message, MessageType type = InfoMessage, int id = 0, uint category = 0,
                  const QByteArray& data = QByteArray());

  static QtServiceBase* instance();

protected:
  virtual void start() = 0;
  virtual void stop() {}
  virtual void pause() {}
  virtual void resume() {}
  virtual void processCommand(int code) {}
  virtual void createApplication(int& argc, char** argv) = 0;
  virtual int executeApplication() = 0;

private:
  friend class QtServiceBasePrivate;
  friend class QtServiceSysPrivate;
  QtServiceBasePrivate* d_ptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QtServiceBase::ServiceFlags)
