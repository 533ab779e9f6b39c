#pragma once
// A QApplication that hands drawings to the instance already running: each
// full instance listens on a local socket named after its identifier in a
// per-user folder (mode 0700); a starting process with a drawing sends its
// command line there first (JxHandOverMessage) and ends when the instance
// answered that it took it. An instance without a main window to take it (a
// hidden start) answers that it cannot, and a start whose message is refused
// or not answered in time says so and goes on as its own instance. A file the desktop asks to open waits for the main window,
// however long it takes.
#include <QApplication>
#include <QString>
#include <deque>
#include <memory>

class QLocalServer;

class CJxSingleApplication : public QApplication {
  Q_OBJECT
public:
  CJxSingleApplication(const QString& id, int& argc, char** argv);
  ~CJxSingleApplication() override;

  QString id() const { return m_id; }
  void setActivationWindow(QWidget* w) { m_activationWindow = w; }
  QWidget* activationWindow() const { return m_activationWindow; }
  // Whether another instance listens under the identifier.
  bool isRunning() const;
  // Opens this instance's own socket; a name another instance holds leaves
  // this one without a socket.
  void initialize(bool activate);
  // The folder and socket path of the identifier for this user.
  static QString socketPath(const QString& id);

  static bool m_bOpenFileOnStartUp;
  int GetQueuedMessageCount() const { return int(m_queue.size()); }

public slots:
  bool sendMessage(const QString& message, int timeout = 5000);
  virtual void activateWindow();
  void SendMessage();

signals:
  void messageReceived(const QString& message, bool& handled);

protected:
  bool event(QEvent* e) override;

private:
  void readConnection();

  // File-open messages waiting for the main window, oldest first.
  std::deque<QString> m_queue;
  QString m_id;
  QWidget* m_activationWindow = nullptr;
  QLocalServer* m_server = nullptr;
  static int s_messageCounter;
};
