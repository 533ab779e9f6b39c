#include "vqAuthServer.h"
#include "JxSharedText.h"
#include "jsAddinConfig.h"
#include "jsLocalPeer.h"
#include <QDebug>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
const char* const kSaltProperty = "vqAuthSalt";
const char* const kUidProperty = "vqAuthUid";
const char* const kDeadlineProperty = "vqAuthDeadline";
// What a handshake socket reads ahead; an answer is 16 bytes.
const qint64 kReadAhead = 4096;

// Compares in time that depends on the length only, not on where the bytes differ.
bool sameBytes(QByteArray const& a, QByteArray const& b)
{
  if (a.size() != b.size())
    return false;
  unsigned char diff = 0;
  for (int i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
  return diff == 0;
}
} // namespace

vqAuthServer::vqAuthServer(jsServer* owner, QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_owner(owner)
{
}

vqAuthServer::~vqAuthServer()
{
  // The sockets are the TCP server's children and go with it; none of their
  // signals reaches this object on the way.
  for (QTcpSocket* peer : m_peers)
    peer->disconnect(this);
}

void vqAuthServer::setLimits(int connections, int grantMs)
{
  m_maxConnections = connections;
  m_grantWithinMs = grantMs;
}

QString vqAuthServer::getPluginsXmlFolder() const
{
  return jsAddinConfig::folder();
}

int vqAuthServer::getServerPortNumber() const
{
  return jsAddinConfig::readPort(getPluginsXmlFolder(), QStringLiteral("vqJServerAuth"), -1);
}

bool vqAuthServer::attemptConnection()
{
  m_sharedText = jsAddinConfig::readSharedText(getPluginsXmlFolder());
  connect(m_server, &QTcpServer::newConnection, this, &vqAuthServer::connectionAccepted, Qt::UniqueConnection);
  const quint16 port = quint16(getServerPortNumber());
  if (m_server->listen(QHostAddress::LocalHost, port)) {
    qDebug() << "Server listening";
    return true;
  }
  qDebug() << "Couldn't listen to port" << m_server->serverPort() << ":" << m_server->errorString();
  return false;
}

quint16 vqAuthServer::serverPort() const
{
  return m_server->isListening() ? m_server->serverPort() : 0;
}

QByteArray vqAuthServer::CreateMD5Hash(QString const& salt) const
{
  return JxSharedText::Answer(m_sharedText, salt.toUtf8());
}

QString vqAuthServer::GetResponseString() const
{
  return m_answer;
}

void vqAuthServer::connectionAccepted()
{
  while (QTcpSocket* peer = m_server->nextPendingConnection()) {
    // Closed at once, nothing read or sent: one connection too many (no
    // lookup spent on it), then a peer of another user.
    long uid = -1;
    if (m_peers.size() >= m_maxConnections || (uid = jsLocalPeer::admittedUid(*peer)) < 0) {
      peer->abort();
      peer->deleteLater();
      continue;
    }
    m_peers.insert(peer);
    m_peer = peer;
    peer->setProperty(kUidProperty, qlonglong(uid));
    peer->setReadBufferSize(kReadAhead);
    auto* deadline = new QTimer(peer);
    deadline->setObjectName(QLatin1String(kDeadlineProperty));
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, peer] { drop(peer); });
    deadline->start(m_grantWithinMs);
    connect(peer, &QTcpSocket::readyRead, this, &vqAuthServer::readSocket);
    connect(peer, &QTcpSocket::disconnected, this, [this, peer] { drop(peer); });
    writeToSocket(peer);
  }
}

void vqAuthServer::drop(QTcpSocket* peer)
{
  if (!m_peers.remove(peer))
    return;
  peer->disconnect(this);
  peer->abort();
  peer->deleteLater();
}

void vqAuthServer::writeToSocket(QTcpSocket* peer)
{
  const quint32 number = QRandomGenerator::system()->generate() & 0x7fffffffu;
  const QString salt = QString::number(number);
  peer->setProperty(kSaltProperty, salt);
  peer->write(salt.toUtf8());
}

void vqAuthServer::readSocket()
{
  auto* peer = qobject_cast<QTcpSocket*>(sender());
  if (!peer)
    return;
  const QByteArray expected = CreateMD5Hash(peer->property(kSaltProperty).toString());
  qDebug() << "Handshake answer of" << peer->bytesAvailable() << "bytes";
  const QByteArray answer = peer->readAll();
  const bool granted = sameBytes(answer, expected);
  m_answer = granted ? QStringLiteral("Granted") : QStringLiteral("Denied");
  if (granted) {
    // A granted connection may stay; one denied may try again until its time is up.
    if (auto* deadline = peer->findChild<QTimer*>(QLatin1String(kDeadlineProperty)))
      deadline->stop();
    m_grantedUid = long(peer->property(kUidProperty).toLongLong());
    m_grantedAddress = peer->peerAddress();
  }
  // The script server acts on the answer before the peer can read it, so a
  // granted peer finds the request port open.
  QPointer<QTcpSocket> alive(peer);
  emit readSocketOver();
  if (!alive || !m_peers.contains(peer))
    return;
  peer->write(m_answer.toUtf8());
  // A peer that keeps sending and never reads its answers is let go.
  if (peer->bytesToWrite() > maxUnsent)
    drop(peer);
}
