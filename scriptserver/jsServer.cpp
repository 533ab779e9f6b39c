/*
 * Turns each granted handshake into one admission on the request server, and opens the request
 * port at the first grant. Requests then arrive by signal one at a time, run through
 * jsProcessCommand, and are answered under the same id. When a connection closes, its depots are
 * deleted.
 */
#include "jsServer.h"
#include "jsApplicationLink.h"
#include "jsDepotManager.h"
#include "jsProcessCommand.h"
#include "jsRpcServer.h"
#include "myApplication.h"
#include "vqAuthServer.h"
#include <QDebug>

jsServer::jsServer(int port, QObject* parent)
    : QObject(parent), m_rpc(new jsRpcServer(this)), m_auth(nullptr), m_port(port)
{
  connect(m_rpc, &jsRpcServer::connectionClosed, this, &jsServer::connectionClosed);
  connect(m_rpc, &jsRpcServer::requestAbandoned, this, &jsServer::requestAbandoned);
  m_auth = new vqAuthServer(this, nullptr);
  connect(m_auth, &vqAuthServer::readSocketOver, this, &jsServer::checkAuthorization);
  m_auth->attemptConnection();
}

jsServer::~jsServer()
{
  delete m_auth;
  m_auth = nullptr;
  delete m_rpc;
  m_rpc = nullptr;
}

void jsServer::checkAuthorization()
{
  if (!m_auth || m_auth->GetResponseString() != QLatin1String("Granted"))
    return;
  // Comes before the listening check, because a grant must let in its connection also when the
  // port is already open.
  m_rpc->admitConnection(m_auth->GrantedPeerUid(), m_auth->GrantedPeerAddress());
  if (m_rpc->isListening())
    return;
  // A listen that failed is tried again at the next grant; connecting a second time would run each
  // request twice.
  if (!m_requestsConnected) {
    connect(m_rpc, &jsRpcServer::incomingRequest, this, &jsServer::processRequest);
    m_requestsConnected = true;
  }
  if (m_rpc->listen(quint16(m_port), QHostAddress::LocalHost))
    qDebug() << "Listening for XML-RPC requests on port" << m_port;
  else
    qDebug() << "Error listening port" << m_port;
}

void jsServer::processRequest(int id, QString request)
{
  QByteArray reply;
  {
    // The scope and the command end with this block, before the reply is sent.
    jsDepotManager::ConnectionScope scope(getDepotManager(), m_rpc->connectionOf(id));
    jsProcessCommand command(request);
    reply = command.reply();
  }
  m_rpc->sendReturnValue(id, reply);
}

void jsServer::connectionClosed(quint64 connection)
{
  if (jsDepotManager* depots = getDepotManager())
    depots->deleteConnectionDepots(connection);
}

// Can come again every second for the same id while the request still runs.
void jsServer::requestAbandoned(int id)
{
  qDebug() << "Script server: the peer of request" << id << "has gone; its command is cancelled";
  if (jsApplicationLink* application = getApplicationLink())
    application->abortRunningCommand();
}
