#include "vqAuthClient.h"

#include "JxSharedText.h"
#include "vqNetworkMgr.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QHostAddress>

namespace {

// The "vqJServerAuth" element that counts: in each "webservice" the first
// one, the last "webservice" winning. Null when the file has none.
QDomElement authElement()
{
  const QDomDocument doc = vqNetworkMgr::readConfigDocument();
  if (doc.isNull())
    return QDomElement();
  const QDomElement root = doc.documentElement();
  if (root.tagName() != QLatin1String("addinmanager"))
    return QDomElement();
  QDomElement found;
  for (QDomElement vellmark = root.firstChildElement(QStringLiteral("vellmark")); !vellmark.isNull();
       vellmark = vellmark.nextSiblingElement(QStringLiteral("vellmark")))
    for (QDomElement web = vellmark.firstChildElement(QStringLiteral("webservice")); !web.isNull();
         web = web.nextSiblingElement(QStringLiteral("webservice"))) {
      const QDomElement auth = web.firstChildElement(QStringLiteral("vqJServerAuth"));
      if (!auth.isNull())
        found = auth;
    }
  // The element lives on in its document, which the handle keeps.
  return found;
}

} // namespace

vqAuthClient::vqAuthClient(QObject* parent) : QObject(parent), socket(this), m_timer(this)
{
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &vqAuthClient::fail);
  connect(&socket, &QTcpSocket::readyRead, this, &vqAuthClient::readData);
  connect(&socket, &QAbstractSocket::errorOccurred, this, &vqAuthClient::fail);
  connect(&socket, &QAbstractSocket::disconnected, this, &vqAuthClient::fail);
}

int vqAuthClient::getServerPortNumber()
{
  const QDomElement auth = authElement();
  if (auth.isNull())
    return -1;
  bool ok = false;
  const int port = auth.attribute(QStringLiteral("port")).toInt(&ok);
  return ok ? port : 0;
}

QString vqAuthClient::getPluginsXmlFolder()
{
  return vqNetworkMgr::getPluginsXmlFolder();
}

QString vqAuthClient::sharedText()
{
  return JxSharedText::FromElement(authElement());
}

void vqAuthClient::connectServer()
{
  m_sharedText = sharedText();
  receivedData.clear();
  m_verdict.clear();
  m_state = WaitingSalt;
  m_timer.start(kTimeoutMs);
  socket.connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(getServerPortNumber()));
}

QByteArray vqAuthClient::CreateMD5Hash() const
{
  QByteArray salt = receivedData;
  const int nul = salt.indexOf('\0');
  if (nul >= 0)
    salt.truncate(nul);
  return JxSharedText::Answer(m_sharedText, salt);
}

void vqAuthClient::readData()
{
  const QByteArray bytes = socket.readAll();
  if (m_state == WaitingSalt) {
    // The salt is the first arrival: the server writes it in one piece.
    receivedData = bytes;
    m_state = WaitingVerdict;
    writeData(CreateMD5Hash());
    return;
  }
  if (m_state != WaitingVerdict)
    return;
  m_verdict += bytes;
  static const QByteArray granted("Granted");
  static const QByteArray denied("Denied");
  if (m_verdict == granted)
    end(true);
  else if (m_verdict == denied || !(granted.startsWith(m_verdict) || denied.startsWith(m_verdict)))
    end(false);
}

void vqAuthClient::writeData(const QByteArray& data)
{
  socket.write(data);
  socket.flush();
}

void vqAuthClient::fail()
{
  // A script server that is not there (or never accepts) is said on the
  // diagnostic output, where a service run in the foreground shows it.
  if (m_state == WaitingSalt && socket.state() != QAbstractSocket::ConnectedState && receivedData.isEmpty())
    qDebug("couldn't connect");
  if (m_state == WaitingSalt || m_state == WaitingVerdict)
    end(false);
}

void vqAuthClient::end(bool granted)
{
  m_timer.stop();
  m_state = granted ? Granted : Refused;
  emit finished(granted);
}
