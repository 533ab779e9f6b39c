#pragma once
#include "QtServiceBase.h"
#include "QtServiceController.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

class QtServiceSysPrivate;

// The private part of the service object: its settings, its arguments, the
// controller for its name and, in the process that runs as the service,
// the command server and the lock.
class QtServiceBasePrivate {
public:
  QtServiceBasePrivate(QtServiceBase* service, const QString& name);
  ~QtServiceBasePrivate();

  // Runs the application: as the service (command server, lock, control
  // socket, system log) or in the foreground.
  int run(bool asService, const QStringList& argList);
  // Starts the program detached, as the service; false when a service of
  // this name runs for this user already.
  bool start();
  bool install(const QString& account, const QString& password);
  // The absolute path of this program.
  QString filePath() const;
  void startService();

  bool sysInit();
  void sysSetPath();
  void sysCleanup();

  QtServiceBase* q_ptr;
  QString serviceDescription;
  QtServiceController::StartupType startupType = QtServiceController::ManualStart;
  QtServiceBase::ServiceFlags serviceFlags;
  QStringList args;
  QtServiceController controller;
  QtServiceSysPrivate* sysd = nullptr;

  static QtServiceBase* instance;

private:
  // The argument vector the application object is made over; it lives as
  // long as the application.
  int m_argc = 0;
  QVector<QByteArray> m_argBytes;
  QVector<char*> m_argv;
  int m_lockFd = -1;
  bool m_started = false;  // the service's start() has run
};
