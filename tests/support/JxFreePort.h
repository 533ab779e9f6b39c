#pragma once
// A port of 127.0.0.1 that is free when asked, for a server a test starts
// a moment later (or, like the script server's request port, only once a
// client has asked for it).
#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

namespace JxTest {

// Drawn at random below the system's range of ephemeral ports, so that the
// source port of an outgoing connection of another test running beside this
// one never takes it in between, and two tests rarely draw the same. Only
// when none of those is free, one the system hands out.
inline quint16 FreeLocalPort()
{
  int ephemeralLow = 32768;
  QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
  if (range.open(QIODevice::ReadOnly)) {
    bool ok = false;
    const int low = QString::fromLatin1(range.readAll()).simplified().section(QLatin1Char(' '), 0, 0).toInt(&ok);
    if (ok)
      ephemeralLow = low;
  }
  const int from = 10000;
  if (ephemeralLow > from + 1000) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      const quint16 port = quint16(from + QRandomGenerator::global()->bounded(ephemeralLow - from));
      QTcpServer probe;
      if (probe.listen(QHostAddress::LocalHost, port))
        return port;
    }
  }
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

} // namespace JxTest
