#pragma once
// A loopback server of network_server.py (Python's http.server on
// 127.0.0.1) run as a child process for one test, with the requests it saw.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace JxTest {

class LoopbackHttpServer {
public:
  // Starts the server in the given mode (see network_server.py); false,
  // with the reason in error(), when it does not come up within 10 s.
  bool start(const QStringList& mode)
  {
    m_log = m_dir.filePath(QStringLiteral("requests.jsonl"));
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral(TS_SOURCE_DIR "/tests/NIMBRELQT/startup/network_server.py"), m_log} +
                      mode);
    if (!m_process.waitForStarted(5000)) {
      m_error = m_process.errorString();
      return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (!m_process.canReadLine() && clock.elapsed() < 10000 && m_process.state() == QProcess::Running)
      m_process.waitForReadyRead(200);
    const QByteArray line = m_process.readLine().trimmed();
    if (!line.startsWith("PORT ")) {
      m_error = QString::fromLocal8Bit(line + m_process.readAllStandardError());
      return false;
    }
    m_port = line.mid(5).toInt();
    return m_port > 0;
  }

  ~LoopbackHttpServer()
  {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(5000);
    }
  }

  int port() const { return m_port; }
  QString error() const { return m_error; }
  QString url(const QString& path, const QString& scheme = QStringLiteral("http")) const
  {
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_port).arg(path);
  }

  // Lets the server answer its requests of /hold/<name>.
  bool release(const QString& name) const
  {
    QFile file(m_log + QStringLiteral(".release-") + name);
    return file.open(QIODevice::WriteOnly);
  }

  // Every request (or, silent, every connection) so far, in order.
  QList<QJsonObject> requests() const
  {
    QList<QJsonObject> all;
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly))
      return all;
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.trimmed().isEmpty())
        all << QJsonDocument::fromJson(line).object();
    return all;
  }

private:
  QTemporaryDir m_dir;
  QString m_log;
  QString m_error;
  QProcess m_process;
  int m_port = 0;
};

} // namespace JxTest
