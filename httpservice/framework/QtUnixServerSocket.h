#pragma once
#include <QTcpServer>

// A listening Unix-domain stream socket. Accepted connections arrive through
// incomingConnection, which a derived class overrides; it should hand each
// one to peerIsSameUser first.
class QtUnixServerSocket : public QTcpServer {
  Q_OBJECT
public:
  explicit QtUnixServerSocket(QObject* parent = nullptr);
  QtUnixServerSocket(const QString& path, QObject* parent = nullptr);

  // Listens at path, replacing whatever file is there; the socket file is
  // readable and writable by its owner only. Without success the server
  // has no path.
  void setPath(const QString& path);
  QString path() const { return m_path; }

  // Stops listening and removes the socket file.
  void close();

private:
  QString m_path;
};
