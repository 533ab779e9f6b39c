#pragma once
// A stand-in for the script server as the HTTP service meets it, running in
// a thread of its own so that a test may block on a child process: the
// handshake port sends a salt and answers the MD5 digest of the shared text
// and the salt with "Granted" or "Denied"; a grant admits one connection to
// the request port (any other is closed at once, as the script server
// does); on it every JSON request gets one reply from the test's handler.
#include "JxFreePort.h"
#include "JxQtApp.h"
#include "JxSharedText.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <functional>

namespace JxTest {

class FakeScriptServer {
public:
  using Handler = std::function<QByteArray(const QByteArray& request)>;
  enum class Verdict { Check, AlwaysDeny, NoSalt };

  FakeScriptServer() : m_shared(JxSharedText::Default())
  {
    EnsureApp();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
    run([this]() {
      m_auth = new QTcpServer;
      m_requests = new QTcpServer;
      QObject::connect(m_auth, &QTcpServer::newConnection, [this]() { acceptAuth(); });
      QObject::connect(m_requests, &QTcpServer::newConnection, [this]() { acceptRequest(); });
      m_auth->listen(QHostAddress(QHostAddress::LocalHost), 0);
      m_requests->listen(QHostAddress(QHostAddress::LocalHost), 0);
      m_authPort = m_auth->serverPort();
      m_requestPort = m_requests->serverPort();
    });
  }

  ~FakeScriptServer()
  {
    run([this]() {
      delete m_auth;
      delete m_requests;
      delete m_context;
    });
    m_thread.quit();
    m_thread.wait();
  }

  quint16 authPort() const { return m_authPort; }
  quint16 requestPort() const { return m_requestPort; }

  void setSharedText(const QString& text)
  {
    QMutexLocker lock(&m_mutex);
    m_shared = text;
  }
  void setVerdict(Verdict verdict)
  {
    QMutexLocker lock(&m_mutex);
    m_verdict = verdict;
  }
  // Replies go out in this many pieces, gapMs apart.
  void setReplyPieces(int pieces, int gapMs)
  {
    QMutexLocker lock(&m_mutex);
    m_pieces = pieces;
    m_gapMs = gapMs;
  }
  void setHandler(Handler handler)
  {
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
  }

  // Stops or resumes listening on the request port; open connections are
  // closed when it stops.
  void setRequestPortOpen(bool open)
  {
    run([this, open]() {
      if (open) {
        if (!m_requests->isListening())
          m_requests->listen(QHostAddress(QHostAddress::LocalHost), m_requestPort);
      } else {
        m_requests->close();
        for (QTcpSocket* s : m_requests->findChildren<QTcpSocket*>())
          s->abort();
      }
    });
  }

  // Closes every open request connection (the peer dropping the channel).
  void dropConnections()
  {
    run([this]() {
      for (QTcpSocket* s : m_requests->findChildren<QTcpSocket*>())
        s->abort();
    });
  }

  QStringList requests() const
  {
    QMutexLocker lock(&m_mutex);
    return m_received;
  }
  int handshakes() const
  {
    QMutexLocker lock(&m_mutex);
    return m_handshakes;
  }
  int grants() const
  {
    QMutexLocker lock(&m_mutex);
    return m_grants;
  }
  int requestConnections() const
  {
    QMutexLocker lock(&m_mutex);
    return m_requestConnections;
  }

  // The reply the default handler gives: an object reference for the
  // usual first steps of a script, the request itself for anything else.
  static QByteArray defaultReply(const QByteArray& request)
  {
    static const QRegularExpression fn(QStringLiteral("\"functionName\"\\s*:\\s*\"([A-Za-z]+)\""));
    const QString name = fn.match(QString::fromUtf8(request)).captured(1);
    const QStringList steps = {QStringLiteral("getApplication"), QStringLiteral("GetActiveDocument"),
                               QStringLiteral("GetModel"), QStringLiteral("GetSketchManager"),
                               QStringLiteral("InsertLine")};
    const QStringList types = {QStringLiteral("vqApplication"), QStringLiteral("vqDocument"), QStringLiteral("vqModel"),
                               QStringLiteral("vqSketchManager"), QStringLiteral("vqLine")};
    const int i = steps.indexOf(name);
    if (i >= 0)
      return QStringLiteral("{\"id\":%1,\"macroId\":7,\"type\":\"%2\"}").arg(i + 1).arg(types.at(i)).toUtf8();
    if (name == QLatin1String("Save"))
      return "{\"Result\":\"vqDocumentSaveError_NoError\"}";
    return request;
  }

private:
  // Runs f in the server's thread and waits for it.
  void run(const std::function<void()>& f) { QMetaObject::invokeMethod(m_context, f, Qt::BlockingQueuedConnection); }

  void acceptAuth()
  {
    while (QTcpSocket* s = m_auth->nextPendingConnection()) {
      Verdict verdict;
      {
        QMutexLocker lock(&m_mutex);
        ++m_handshakes;
        verdict = m_verdict;
      }
      if (verdict == Verdict::NoSalt)
        continue;
      const QByteArray salt = QByteArray::number(QRandomGenerator::global()->bounded(2147483647));
      s->write(salt);
      QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, salt]() {
        const QByteArray answer = s->readAll();
        bool granted;
        {
          QMutexLocker lock(&m_mutex);
          granted = m_verdict == Verdict::Check && answer == JxSharedText::Answer(m_shared, salt);
          if (granted) {
            ++m_grants;
            m_admit = true;
          }
        }
        s->write(granted ? "Granted" : "Denied");
      });
    }
  }

  void acceptRequest()
  {
    while (QTcpSocket* s = m_requests->nextPendingConnection()) {
      {
        QMutexLocker lock(&m_mutex);
        if (!m_admit) {
          s->abort();
          s->deleteLater();
          continue;
        }
        m_admit = false;
        ++m_requestConnections;
      }
      auto* buffer = new QByteArray;
      QObject::connect(s, &QObject::destroyed, [buffer]() { delete buffer; });
      QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer]() {
        *buffer += s->readAll();
        int end;
        while ((end = complete(*buffer)) > 0) {
          const QByteArray request = buffer->left(end);
          buffer->remove(0, end);
          Handler handler;
          int pieces, gap;
          {
            QMutexLocker lock(&m_mutex);
            m_received.append(QString::fromUtf8(request));
            handler = m_handler;
            pieces = m_pieces;
            gap = m_gapMs;
          }
          const QByteArray reply = handler ? handler(request) : defaultReply(request);
          if (reply.isNull())
            continue;
          if (pieces <= 1) {
            s->write(reply);
            s->flush();
            continue;
          }
          const int size = (reply.size() + pieces - 1) / pieces;
          for (int i = 0; i < pieces; ++i) {
            const QByteArray piece = reply.mid(i * size, size);
            QTimer::singleShot(i * gap, s, [s, piece]() {
              s->write(piece);
              s->flush();
            });
          }
        }
      });
    }
  }

  // The length of the first complete JSON object in bytes, 0 when none.
  static int complete(const QByteArray& bytes)
  {
    int depth = 0;
    bool inString = false, escaped = false;
    for (int i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (inString) {
        if (escaped)
          escaped = false;
        else if (c == '\\')
          escaped = true;
        else if (c == '"')
          inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '{') {
        ++depth;
      } else if (c == '}' && --depth == 0) {
        return i + 1;
      }
    }
    return 0;
  }

  QThread m_thread;
  QObject* m_context = nullptr;
  QTcpServer* m_auth = nullptr;
  QTcpServer* m_requests = nullptr;
  quint16 m_authPort = 0;
  quint16 m_requestPort = 0;
  mutable QMutex m_mutex;
  QString m_shared;
  Verdict m_verdict = Verdict::Check;
  Handler m_handler;
  QStringList m_received;
  int m_handshakes = 0;
  int m_grants = 0;
  int m_requestConnections = 0;
  bool m_admit = false;
  int m_pieces = 1;
  int m_gapMs = 0;
};

// A port that was free a moment ago.
inline quint16 FreePort()
{
  return JxTest::FreeLocalPort();
}

// Writes vqJServerAddin.xml into folder: the ports, the web folders and
// whatever further children of "vqHttpApiService" extra holds.
inline bool WriteServiceConfig(const QString& folder, quint16 authPort, quint16 requestPort, quint16 httpPort,
                               const QString& root, const QString& extra = QString(),
                               const QString& authExtra = QString())
{
  QDir().mkpath(folder);
  QFile file(folder + QStringLiteral("/vqJServerAddin.xml"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  const QString xml = QStringLiteral(
                        "<addinmanager>\n <vellmark>\n  <webservice>\n"
                        "   <vqJServerAuth port=\"%1\"%6/>\n"
                        "   <vqJServerAddin port=\"%2\"/>\n"
                        "   <vqHttpApiService host=\"localhost\" port=\"%3\">\n"
                        "    <rootDirectory path=\"%4\"/>\n%5"
                        "   </vqHttpApiService>\n  </webservice>\n </vellmark>\n</addinmanager>\n")
                        .arg(authPort)
                        .arg(requestPort)
                        .arg(httpPort)
                        .arg(root, extra, authExtra);
  // The user's own file, whatever the file-creation mask: one that others
  // could change is not read.
  return file.write(xml.toUtf8()) > 0 && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace JxTest
