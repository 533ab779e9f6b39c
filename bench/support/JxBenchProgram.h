#pragma once
// The real program as a benchmark starts it: tessarine, headless, in a
// private home (HOME, XDG folders, runtime folder and TMPDIR of its own),
// with the script server add-in listed on two free loopback ports and the
// machine's own HTTP service left alone; optionally a drawing open.
#include "JxBenchCheck.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace JxBench {

class ScriptServerProgram
{
public:
  ScriptServerProgram()
  {
    m_auth = freePort();
    do
      m_request = freePort();
    while (m_request == m_auth);
  }
  // Asks the program to end as closing its window does.
  ~ScriptServerProgram()
  {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.terminate();
      if (!m_process.waitForFinished(30000))
        m_process.kill();
      m_process.waitForFinished(5000);
    }
  }
  ScriptServerProgram(ScriptServerProgram const&) = delete;
  ScriptServerProgram& operator=(ScriptServerProgram const&) = delete;

  // Starts the program (with the drawing, when one is named).
  bool start(QString const& drawing = QString())
  {
    const QString root = m_home.path();
    for (const char* folder : {"/home/.config", "/home/.cache", "/home/.local/share", "/run", "/tmp", "/addins"})
      QDir().mkpath(root + QLatin1String(folder));
    ::chmod(QFile::encodeName(root + QStringLiteral("/run")).constData(), 0700);
    ::chmod(QFile::encodeName(addinFolder()).constData(), 0700);
    write(addinFolder() + QStringLiteral("/scriptserver.xml"),
          QStringLiteral("<addinmanager><vellmark version=\"\"><addin name=\"Script server\" help=\"\" startup=\"1\">"
                         "<cpp pathname=\"" TS_BIN_DIR "/libvqJServerAddin.so\" uuid=\"\"/></addin></vellmark>"
                         "</addinmanager>\n"));
    write(addinFolder() + QStringLiteral("/vqJServerAddin.xml"),
          QStringLiteral("<addinmanager><vellmark version=\"\"><webservice><vqJServerAuth port=\"%1\"/>"
                         "<vqJServerAddin port=\"%2\"/></webservice></vellmark></addinmanager>\n")
              .arg(m_auth)
              .arg(m_request));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/home/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/home/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/home/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    env.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), addinFolder());
    env.insert(QStringLiteral("TESSARINE_NO_HTTP_SERVICE"), QStringLiteral("1"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    QStringList args{QStringLiteral("-nologo")};
    if (!drawing.isEmpty())
      args << drawing;
    m_process.start(QStringLiteral(TS_BIN_DIR "/tessarine"), args);
    return Check(m_process.waitForStarted(30000), "the program did not start");
  }

  // Waits until the handshake port listens; false (and said) when the
  // program ends first or 120 s pass.
  bool waitUntilListening()
  {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      if (m_process.state() != QProcess::Running) {
        Fail("the program ended before its script server listened");
        return false;
      }
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(quint16(m_auth));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      ::close(fd);
      if (up)
        return true;
      if (clock.elapsed() > 120000) {
        Fail("the script server did not listen within 120 s");
        return false;
      }
      QThread::msleep(50);
    }
  }

  int authPort() const { return m_auth; }
  int requestPort() const { return m_request; }
  qint64 pid() const { return m_process.processId(); }
  // The private folder; the add-ins' configuration folder in it.
  QString root() const { return m_home.path(); }
  QString addinFolder() const { return m_home.path() + QStringLiteral("/addins"); }

private:
  static int freePort()
  {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
  }
  static void write(QString const& path, QString const& text)
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
    f.close();
    ::chmod(QFile::encodeName(path).constData(), 0600);
  }

  QTemporaryDir m_home;
  int m_auth = 0;
  int m_request = 0;
  QProcess m_process;
};

} // namespace JxBench
