#include "CJxNetworkReplyTimer.h"
#include "CJxNetworkAccessManagerImpl.h"
#include <QNetworkReply>
#include <QTimer>

CJxNetworkReplyTimer::CJxNetworkReplyTimer(QNetworkReply* reply, bool noTimeout, int interval, QObject* parent)
  : QObject(parent), m_reply(reply), m_active(!noTimeout), m_interval(interval)
{
  if (m_active)
    QTimer::singleShot(m_interval, this, &CJxNetworkReplyTimer::timeout);
}

void CJxNetworkReplyTimer::timeout()
{
  if (!m_active || !m_reply || !m_reply->isRunning())
    return;
  // A user typing credentials is not hurried.
  if (CJxNetworkAccessManagerImpl::s_bIgnoreAborts) {
    QTimer::singleShot(m_interval, this, &CJxNetworkReplyTimer::timeout);
    return;
  }
  // Stored proxy credentials were just offered: the proxy gets one more
  // interval to answer, never an unbounded wait.
  if (CJxNetworkAccessManagerImpl::s_bBlocked && !m_postponedForCredentials) {
    m_postponedForCredentials = true;
    QTimer::singleShot(m_interval, this, &CJxNetworkReplyTimer::timeout);
    return;
  }
  m_reply->abort();
}
