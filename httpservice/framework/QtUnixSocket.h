#pragma once
#include <QTcpSocket>

// A client of a Unix-domain stream socket, driven like any Qt socket once
// connected. Only a listening end of this same user is accepted.
class QtUnixSocket : public QTcpSocket {
  Q_OBJECT
public:
  explicit QtUnixSocket(QObject* parent = nullptr);

  // Connects to the socket at path; false when that fails.
  bool connectTo(const QString& path);
};
