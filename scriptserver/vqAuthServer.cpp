#include "vqAuthServer.h"
#include "JxSharedText.h"
#include "jsAddinConfig.h"
#include <QDebug>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
const char* const kSaltProperty = "vqAuthSalt";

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

vqAuthServer::~vqAuthServer() = default;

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
    m_peer = peer;
    writeToSocket(peer);
    connect(peer, &QTcpSocket::readyRead, this, &vqAuthServer::readSocket);
    connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
  }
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
  m_answer = sameBytes(answer, expected) ? QStringLiteral("Granted") : QStringLiteral("Denied");
  // The script server acts on the answer before the peer can read it, so a
  // granted peer finds the request port open.
  emit readSocketOver();
  peer->write(m_answer.toUtf8());
}
