#pragma once
#include <QString>
#include <QStringList>

class QtServiceControllerPrivate;

// Installs, queries, starts and commands a service of the framework by its
// name, through the registry and the service's control socket.
class QtServiceController {
public:
  enum StartupType { AutoStart = 0, ManualStart = 1 };

  explicit QtServiceController(const QString& name);
  virtual ~QtServiceController();
  QtServiceController(const QtServiceController&) = delete;
  QtServiceController& operator=(const QtServiceController&) = delete;

  QString serviceName() const;

  // Runs the service program with "-i", account, password; true when it
  // ends with status 0.
  static bool install(const QString& serviceFilePath, const QString& account = QString(),
                      const QString& password = QString());
  bool uninstall();

  bool isInstalled() const;
  // Whether the service of this user answers on its control socket.
  bool isRunning() const;

  QString serviceFilePath() const;
  QString serviceDescription() const;
  StartupType startupType() const;

  // Starts the registered program, which starts the service detached; true
  // once the service answers. False when not installed or already running.
  bool start(const QStringList& arguments);
  bool start();
  // Asks the service to end and waits until its process has let go of its
  // lock (at most ten seconds).
  bool stop();
  bool pause();
  bool resume();
  bool sendCommand(int code);

private:
  QtServiceControllerPrivate* d;
};
