/*
 * Turns an asynchronous network request into a blocking call. GetFile resets the per-download
 * state, sends the request and waits in a local event loop, while readyRead streams the body
 * through take into a replacing file. When a request ends, finishedRequest either sends the next
 * hop of a redirect or calls finish, whose signal ends the loop. GetFile then commits the file
 * only if the flags report success. Since these steps share one set of members, a second GetFile
 * must not start on the same object while one is waiting.
 */
#include "HTTPServices.h"
#include "CJxApplication.h"
#include "CJxMainWindowImpl.h"
#include "CJxStatusBarImpl.h"
#include <CJxNetworkAccessManager.h>
#include <CJxReplacingFile.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
CJxStatusBarImpl* statusBar()
{
  CJxApplication* app = GetApp();
  CJxMainWindowImpl* window = app ? app->GetMainFrameImpl() : nullptr;
  return window ? window->GetStatusBarImpl() : nullptr;
}

bool isWebScheme(const QUrl& url)
{
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }
} // namespace

HTTPServices::HTTPServices(CJxNetworkAccessManager* manager, QObject* parent) : QObject(parent), m_manager(manager) {}

// The manager must not keep this object as the target of a request after it is gone.
HTTPServices::~HTTPServices()
{
  if (CJxNetworkAccessManager* network = manager())
    network->forgetTarget(this);
}

CJxNetworkAccessManager* HTTPServices::manager() const
{
  if (m_manager)
    return m_manager;
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxNetworkAccessManager() : nullptr;
}

int HTTPServices::GetFile(CJxString urlText, CJxString path)
{
  const QUrl url(urlText.toQString(), QUrl::TolerantMode);
  CJxNetworkAccessManager* network = manager();
  if (!url.isValid() || !isWebScheme(url) || url.host().isEmpty() || path.empty() || !network)
    return kFailure;

  m_received = false;
  m_failed = false;
  m_redirects = 0;
  m_written = 0;
  m_path = path.toQString();
  m_file.reset();
  m_bodyReply = nullptr;
  auto* loop = new QEventLoop(this);
  connect(this, &HTTPServices::singleQueryDone, loop, &QEventLoop::quit);
  if (!send(url)) {
    delete loop;
    return kFailure;
  }
  showProgress(url, false);
  // If the answer was handled during send, the signal has already fired and quitting a loop not
  // yet running has no effect; waiting now could then last forever.
  if (!m_received && !m_failed)
    loop->exec(QEventLoop::ExcludeUserInputEvents);
  stopProgress();
  delete loop;
  // The loop also ends when the application quits: what still runs is
  // dropped, and the download failed.
  network->forgetTarget(this);

  // Commit stands last so that it runs only for a received body; otherwise the reset below drops
  // the file uncommitted.
  const bool written = m_received && !m_failed && m_file && m_file->Commit();
  m_file.reset();
  m_bodyReply = nullptr;
  return written ? kSuccess : kFailure;
}

bool HTTPServices::send(const QUrl& url)
{
  CJxNetworkAccessManager* network = manager();
  if (!network)
    return false;
  CJxNetworkAccessManager::AccessData data;
  data.target = this;
  data.request = QNetworkRequest(url);
  data.request.setRawHeader("User-Agent", CJxNetworkAccessManager::kUserAgent);
  // Redirects are followed here, by the rules above.
  data.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply = network->get(data);
  if (!reply)
    return false;
  connect(reply, &QNetworkReply::readyRead, this, &HTTPServices::readyRead);
  return true;
}

void HTTPServices::showProgress(const QUrl& url, bool restart)
{
  CJxStatusBarImpl* bar = statusBar();
  if (!bar)
    return;
  // The old progressor is ended before the next hop's starts, so starts and stops stay paired.
  if (restart && m_progressShown)
    bar->StopProgressor();
  bar->StartProgressor(CJxString(QCoreApplication::translate("HTTPServices", "Downloading file: %1")
                                   .arg(url.toString(QUrl::RemovePassword))));
  m_progressShown = true;
}

void HTTPServices::stopProgress()
{
  if (!m_progressShown)
    return;
  m_progressShown = false;
  if (CJxStatusBarImpl* bar = statusBar())
    bar->StopProgressor();
}

bool HTTPServices::take(QNetworkReply* reply)
{
  // Another reply's body (a retry's) starts the file over.
  if (m_bodyReply != reply || !m_file) {
    // The download takes the place of whatever stands at its name (a link
    // there, never what it names).
    m_file.reset(new CJxReplacingFile(m_path));
    m_written = 0;
    m_bodyReply = reply;
    if (!m_file->Open())
      return false;
  }
  const QByteArray chunk = reply->readAll();
  // Counted before writing: with a limit of 100 and 90 bytes written, a chunk of 20 makes 110 and
  // fails unwritten, while reaching exactly 100 passes.
  m_written += chunk.size();
  if (m_maximumSize > 0 && m_written > m_maximumSize)
    return false;
  return m_file->Device().write(chunk) == chunk.size();
}

void HTTPServices::readyRead()
{
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  if (!reply)
    return;
  if (m_failed || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
    // Bodies of redirects and error answers are read and thrown away, so they never reach the
    // file.
    reply->readAll();
    return;
  }
  // A body that cannot be kept fails the download once the request ends.
  if (!take(reply))
    m_failed = true;
}

void HTTPServices::finishedRequest(QNetworkReply* reply)
{
  // A body that could not be kept has failed the download already.
  if (m_failed) {
    finish(false);
    return;
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (isRedirect(status)) {
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const QUrl next = reply->url().resolved(target);
    const bool downgrade = reply->url().scheme() == QLatin1String("https") && next.scheme() == QLatin1String("http");
    // The tenth redirect is followed and the eleventh refused. send comes last because it starts a
    // request, which must not happen before the other tests pass.
    if (target.isValid() && !target.isEmpty() && ++m_redirects <= kMaxRedirects && isWebScheme(next) &&
        !downgrade && send(next)) {
      showProgress(next, true);
      return;
    }
    finish(false);
    return;
  }
  // Takes what readyRead has not yet read; for an empty body this call is what creates the file.
  finish(status == 200 && take(reply));
}

void HTTPServices::finish(bool received)
{
  m_received = received;
  m_failed = !received;
  emit singleQueryDone();
}

void HTTPServices::downloadProgress(qint64 received, qint64 total)
{
  if (total <= 0)
    return;
  // Multiplying first keeps the whole percent: 50 of 200 gives 5000 / 200 = 25, where dividing
  // first would give 0.
  if (CJxStatusBarImpl* bar = statusBar())
    bar->MeterProgress(double(received * 100 / total));
}
