#pragma once
#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

// The handshake with the script server: connect to its handshake port on
// 127.0.0.1, take the salt it sends, answer with the MD5 digest of the
// shared text followed by the salt, and read the verdict, "Granted" or
// "Denied". The whole exchange ends within five seconds.
class vqAuthClient : public QObject {
  Q_OBJECT
public:
  explicit vqAuthClient(QObject* parent = nullptr);

  // The handshake port of vqJServerAddin.xml; -1 when there is none.
  static int getServerPortNumber();
  static QString getPluginsXmlFolder();
  // The shared text of vqJServerAddin.xml, or the built-in one.
  static QString sharedText();

  // Starts the handshake; finished() tells its end.
  void connectServer();
  // The answer to the salt received.
  QByteArray CreateMD5Hash() const;

  bool granted() const { return m_state == Granted; }

  static constexpr int kTimeoutMs = 5000;

signals:
  void finished(bool granted);

private slots:
  void readData();
  void fail();

private:
  void writeData(const QByteArray& data);
  void end(bool granted);

  enum State { Idle, WaitingSalt, WaitingVerdict, Granted, Refused };
  QTcpSocket socket;
  QByteArray receivedData;
  QByteArray m_verdict;
  QString m_sharedText;
  QTimer m_timer;
  State m_state = Idle;
};
