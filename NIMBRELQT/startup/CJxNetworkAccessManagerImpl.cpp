#include "CJxNetworkAccessManagerImpl.h"
#include <QTextCodec>
#include "CJxNetworkReplyTimer.h"
#include "CJxSystemFilesImpl.h"
#include <CJxCryptLib.h>
#include <CJxDlgProxyDetail.h>
#include <CJxDocumentManager.h>
#include <CJxDocumentManagerReactor.h>
#include <CJxHostAppServices.h>
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxNetworkReply.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRegularFile.h>
#include <CJxReplacingFile.h>
#include <CJxResources.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <CJxXmlReader.h>
#include <QAuthenticator>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CJxNetworkAccessManagerImpl::s_bIgnoreAborts = false;
bool CJxNetworkAccessManagerImpl::s_bBlocked = false;

namespace {
// Two proxies are the same server when host (in any case) and port agree.
bool sameServer(const QNetworkProxy& a, const QNetworkProxy& b)
{
  return !a.hostName().isEmpty() && a.hostName().compare(b.hostName(), Qt::CaseInsensitive) == 0 &&
         a.port() == b.port();
}

// Decoded bytes as text, up to the first zero byte.
QString bytesAsText(const QByteArray& bytes)
{
  const int zero = bytes.indexOf('\0');
  return QString::fromLocal8Bit(zero < 0 ? bytes : bytes.left(zero));
}
} // namespace

CJxNetworkAccessManagerImpl::CJxNetworkAccessManagerImpl(const QString& configFile)
  : m_configFile(configFile), m_timeout(CJxNetworkReplyTimer::kInterval)
{
}

// The Qt manager is made on first use: making one starts the network
// configuration watch (its plugins and a thread of their own), which a run
// that sends no request has no use for.
QNetworkAccessManager* CJxNetworkAccessManagerImpl::manager() const
{
  if (m_manager)
    return m_manager;
  auto* self = const_cast<CJxNetworkAccessManagerImpl*>(this);
  m_manager = new QNetworkAccessManager;
  connect(m_manager, &QNetworkAccessManager::finished, self, &CJxNetworkAccessManagerImpl::finished);
  connect(m_manager, &QNetworkAccessManager::authenticationRequired, self,
          &CJxNetworkAccessManagerImpl::authenticationRequired);
  connect(m_manager, &QNetworkAccessManager::proxyAuthenticationRequired, self,
          &CJxNetworkAccessManagerImpl::proxyAuthenticationRequired);
  m_manager->setProxy(m_proxy);
  if (m_cacheSetUp) {
    auto* cache = new QNetworkDiskCache(m_manager);
    if (!m_cacheFolder.isEmpty())
      cache->setCacheDirectory(m_cacheFolder);
    m_manager->setCache(cache);
  }
  return m_manager;
}

CJxNetworkAccessManagerImpl::~CJxNetworkAccessManagerImpl()
{
  if (m_manager)
    disconnect(m_manager, nullptr, this, nullptr);
  for (CJxNetworkReplyTimer* timer : qAsConst(m_timers))
    timer->disable();
  // The replies go with the Qt manager; nothing of theirs reaches us then.
  if (m_manager)
    for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>())
      disconnect(reply, nullptr, this, nullptr);
  qDeleteAll(m_timers);
  m_timers.clear();
  m_requests.clear();
  delete m_manager;
}

// Sending

QNetworkReply* CJxNetworkAccessManagerImpl::get(const AccessData& data)
{
  AccessData copy = data;
  copy.get = true;
  return getInternal(copy);
}

QNetworkReply* CJxNetworkAccessManagerImpl::post(const AccessData& data)
{
  AccessData copy = data;
  copy.get = false;
  return postInternal(copy);
}

QNetworkReply* CJxNetworkAccessManagerImpl::getInternal(const AccessData& data) { return sendAndWait(data); }
QNetworkReply* CJxNetworkAccessManagerImpl::postInternal(const AccessData& data) { return sendAndWait(data); }

QByteArray CJxNetworkAccessManagerImpl::formBody(const QList<Parameter>& parameters)
{
  QByteArray body;
  for (const Parameter& parameter : parameters) {
    if (!body.isEmpty())
      body += '&';
    // Names and values are form-encoded, so a value holding "&" or "="
    // cannot add fields of its own to the request.
    body += parameter.name.toQString().toUtf8().toPercentEncoding() + '=' + parameter.value.toPercentEncoding();
  }
  return body;
}

QNetworkReply* CJxNetworkAccessManagerImpl::send(const AccessData& data, bool retried)
{
  if (debugMode() == 2048)
    RecordUrl(data.request.url());
  QNetworkReply* reply = nullptr;
  if (data.get) {
    reply = manager()->get(data.request);
  } else {
    QNetworkRequest request = data.request;
    if (!request.header(QNetworkRequest::ContentTypeHeader).isValid())
      request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    reply = manager()->post(request, formBody(data.parameters));
  }
  if (!reply)
    return nullptr;
  m_requests.insert(reply, Request{data, retried});
  m_timers.insert(reply, new CJxNetworkReplyTimer(reply, data.noTimeout, m_timeout, this));
  // A reply its holder deletes leaves the maps with its watchdog.
  connect(reply, &QObject::destroyed, this, [this, reply] { forget(reply); });
  return reply;
}

bool CJxNetworkAccessManagerImpl::isRetryError(int error)
{
  return error == QNetworkReply::UnknownNetworkError || error == QNetworkReply::OperationCanceledError;
}

QNetworkReply* CJxNetworkAccessManagerImpl::sendAndWait(const AccessData& data)
{
  QPointer<QNetworkReply> reply = send(data, false);
  if (!reply || !data.wait)
    return reply;
  // A wait the program ended (it quits, or the drawing that waited was
  // closed) is no failure of the network: nothing is sent again.
  if (waitFor(reply, true) == Wait::Ended || !reply)
    return reply;
  // A request that had no way through may find one through the system's
  // proxy. Only a GET is sent twice: a POST may already have acted.
  if (!data.get || !isRetryError(reply->error()))
    return reply;
  const QNetworkProxy remembered = proxy();
  if (m_proxyPromptCancelled || !setUpProxy(data.request))
    return reply;
  QPointer<QNetworkReply> retry = send(data, true);
  if (!retry) {
    setProxy(remembered);
    return nullptr;
  }
  const Wait waited = waitFor(retry, true);
  if (!retry || retry->error() != QNetworkReply::NoError) {
    setProxy(remembered);
    if (waited == Wait::Finished)
      showUnreachableWarning();
  }
  return retry;
}

namespace {
// Ends a wait when the drawing it runs in is about to be closed.
class ClosingDrawingWatch : public CJxDocumentManagerReactor {
public:
  ClosingDrawingWatch(QEventLoop& loop) : m_loop(loop)
  {
    CJxSystemServices* services = GetJxSystemServices();
    m_manager = services ? services->GetJxDocumentManager() : nullptr;
    m_document = m_manager ? m_manager->GetActiveDocument() : nullptr;
    if (m_document)
      m_manager->AddReactor(this);
  }
  ~ClosingDrawingWatch() override
  {
    if (m_document)
      m_manager->RemoveReactor(this);
  }
  void DocumentToBeDestroyed(CJxDocument* document) override
  {
    if (document == m_document && !m_closed) {
      m_closed = true;
      m_loop.quit();
    }
  }
  bool closed() const { return m_closed; }

private:
  QEventLoop& m_loop;
  CJxDocumentManager* m_manager = nullptr;
  CJxDocument* m_document = nullptr;
  bool m_closed = false;
};
} // namespace

CJxNetworkAccessManagerImpl::Wait CJxNetworkAccessManagerImpl::waitFor(QNetworkReply* reply, bool reportProgress)
{
  if (!reply->isRunning())
    return Wait::Finished;
  QPointer<QNetworkReply> watched(reply);
  QPointer<CJxNetworkAccessManagerImpl> self(this);
  QNetworkReply* previous = m_currentReply;
  QMetaObject::Connection progress;
  if (reportProgress) {
    m_currentReply = reply;
    progress = connect(reply, &QNetworkReply::downloadProgress, this, &CJxNetworkAccessManagerImpl::downloadProgress);
  }
  bool closed = false;
  {
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
    OdStaticRxObject<ClosingDrawingWatch> drawing(loop);
    // The user's input runs meanwhile: menus and typed commands work, and
    // may send requests of their own. The program's quit ends every loop,
    // this one among them.
    loop.exec();
    closed = drawing.closed();
  }
  if (!self)
    return Wait::Ended;
  if (reportProgress) {
    disconnect(progress);
    m_currentReply = previous;
  }
  if (watched && watched->isRunning()) {
    // Ended before its answer: the request goes, and the caller sees it
    // cancelled, never an unfinished reply taken for an answer.
    watched->abort();
    return Wait::Ended;
  }
  return closed ? Wait::Ended : Wait::Finished;
}

bool CJxNetworkAccessManagerImpl::setUpProxy(const QNetworkRequest& request)
{
  const QList<QNetworkProxy> proxies =
    QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(request.url(), QNetworkProxyQuery::UrlRequest));
  if (proxies.isEmpty())
    return false;
  setProxy(proxies.first());
  return true;
}

void CJxNetworkAccessManagerImpl::showUnreachableWarning()
{
  CJxMessageBox::warning(getParent(), tr("Network Access Manager"),
                         tr("Warning: Unable to send requests to the web. This can be caused by a proxy server or "
                            "your firewall. If you are using a proxy server, you can adjust the details in Options -> "
                            "System Options -> General -> Proxy server settings."),
                         QMessageBox::Ok);
}

void CJxNetworkAccessManagerImpl::finished(QNetworkReply* reply)
{
  auto it = m_requests.find(reply);
  if (it == m_requests.end())
    return;
  const Request request = it.value();
  if (!request.data.wait) {
    // A GET that had no way through goes once more through the system's
    // proxy, whether or not anybody waits for its answer; a POST is never
    // sent twice, since the first may have acted on the server already.
    if (!request.retried && request.data.get && isRetryError(reply->error())) {
      m_savedProxy = proxy();
      if (!m_proxyPromptCancelled && setUpProxy(request.data.request)) {
        forget(reply);
        if (send(request.data, true))
          return;
        // Nothing could be sent again: the first answer is the answer.
        setProxy(m_savedProxy);
        if (request.data.target)
          request.data.target->finishedRequest(reply);
        return;
      }
    }
    if (request.retried && reply->error() != QNetworkReply::NoError)
      setProxy(m_savedProxy);
    if (request.data.target)
      request.data.target->finishedRequest(reply);
  }
  forget(reply);
}

void CJxNetworkAccessManagerImpl::forget(QNetworkReply* reply)
{
  m_requests.remove(reply);
  if (CJxNetworkReplyTimer* timer = m_timers.take(reply)) {
    timer->disable();
    timer->deleteLater();
  }
}

void CJxNetworkAccessManagerImpl::forgetTarget(CJxNetworkReply* target)
{
  if (!target)
    return;
  QList<QNetworkReply*> replies;
  for (auto it = m_requests.cbegin(); it != m_requests.cend(); ++it)
    if (it.value().data.target == target)
      replies << it.key();
  for (QNetworkReply* reply : replies) {
    forget(reply);
    reply->abort();
  }
}

void CJxNetworkAccessManagerImpl::downloadProgress(qint64 received, qint64 total)
{
  if (!m_currentReply)
    return;
  auto it = m_requests.constFind(m_currentReply);
  if (it != m_requests.cend() && it.value().data.target)
    it.value().data.target->downloadProgress(received, total);
}

// Credentials

void CJxNetworkAccessManagerImpl::authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
  auto it = m_requests.constFind(reply);
  if (it != m_requests.cend() && it.value().data.noPrompt)
    return;
  s_bIgnoreAborts = true;
  CJxDlgProxyDetail dialog(true, getParent());
  dialog.setTitle(tr("Authentication Required"));
  dialog.setDescription(tr("Specify username and password for \"%1\".")
                          .arg(reply->url().toString(QUrl::RemovePassword).toHtmlEscaped()));
  if (dialog.exec() == QDialog::Accepted) {
    authenticator->setUser(dialog.userName());
    authenticator->setPassword(dialog.password());
  }
  s_bIgnoreAborts = false;
}

void CJxNetworkAccessManagerImpl::proxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator)
{
  s_bIgnoreAborts = true;
  // The stored credentials belong to the proxy they were stored with; no
  // other server that asks gets them.
  const QNetworkProxy current = this->proxy();
  if (!s_bBlocked && sameServer(proxy, current) && !current.user().isEmpty() && !current.password().isEmpty()) {
    authenticator->setUser(current.user());
    authenticator->setPassword(current.password());
    s_bBlocked = true;
    s_bIgnoreAborts = false;
    return;
  }
  CJxDlgProxyDetail dialog(false, getParent());
  dialog.setTitle(tr("Proxy Authentication Required"));
  dialog.setDescription(tr("Connect to proxy server"));
  dialog.setHost(proxy.hostName());
  dialog.setPort(proxy.port());
  dialog.setUserName(proxy.user());
  dialog.setProxyType(proxy.type());
  if (dialog.exec() != QDialog::Accepted) {
    m_proxyPromptCancelled = true;
  } else {
    QNetworkProxy chosen = current;
    chosen.setType(dialog.proxyType());
    chosen.setHostName(dialog.host());
    chosen.setPort(quint16(dialog.port()));
    chosen.setUser(dialog.userName());
    chosen.setPassword(dialog.password());
    // Credentials typed for another server than the one asking wait for
    // that server.
    if (sameServer(proxy, chosen)) {
      authenticator->setUser(dialog.userName());
      authenticator->setPassword(dialog.password());
    }
    setProxy(chosen);
  }
  s_bBlocked = false;
  s_bIgnoreAborts = false;
}

// Proxy

QNetworkProxy CJxNetworkAccessManagerImpl::proxy() const { return m_manager ? m_manager->proxy() : m_proxy; }

void CJxNetworkAccessManagerImpl::setProxy(const QNetworkProxy& proxy)
{
  m_proxy = proxy;
  if (m_manager)
    m_manager->setProxy(proxy);
  QNetworkProxy::setApplicationProxy(proxy);
}

bool CJxNetworkAccessManagerImpl::findProxyServer()
{
  const QNetworkProxy remembered = proxy();
  const QString domain = GetJxResources() ? GetJxResources()->GetOrganizationDomain().toQString() : QString();
  QNetworkRequest request(QUrl(QStringLiteral("http://%1/").arg(domain)));
  request.setRawHeader("User-Agent", kUserAgent);
  bool ended = false;
  auto probe = [this, &ended](const QNetworkRequest& request) {
    QPointer<QNetworkReply> reply = manager()->get(request);
    if (!reply)
      return false;
    CJxNetworkReplyTimer timer(reply, false, m_timeout);
    ended = waitFor(reply, false) == Wait::Ended;
    timer.disable();
    return !ended && reply && reply->error() == QNetworkReply::NoError;
  };
  if (domain.isEmpty())
    return false;
  if (probe(request))
    return true;
  // The program ended the wait: no second try, nothing to warn about.
  if (ended)
    return false;
  if (!m_proxyPromptCancelled && setUpProxy(request) && probe(request))
    return true;
  setProxy(remembered);
  if (!ended)
    showUnreachableWarning();
  return false;
}

int CJxNetworkAccessManagerImpl::showDialog()
{
  const QNetworkProxy current = proxy();
  CJxDlgProxyDetail dialog(false, getParent());
  dialog.setTitle(tr("Proxy Authentication Required"));
  dialog.setDescription(tr("Connect to proxy server"));
  dialog.setHost(current.hostName());
  dialog.setPort(current.port());
  dialog.setUserName(current.user());
  dialog.setProxyType(current.type());
  if (dialog.exec() != QDialog::Accepted)
    return -5002;
  QNetworkProxy chosen(dialog.proxyType(), dialog.host(), quint16(dialog.port()), dialog.userName(),
                       dialog.password());
  setProxy(chosen);
  return 5100;
}

// Settings

QString CJxNetworkAccessManagerImpl::getConfigFilename() const
{
  if (!m_configFile.isEmpty())
    return m_configFile;
  const QString folder = CJxSystemFilesImpl::GetPath(CJxSystemFilesImpl::kUserDataPath, true, true, false).toQString();
  return folder.isEmpty() ? QString() : folder + QDir::separator() + QStringLiteral("ProxyServerConfig.xml");
}

bool CJxNetworkAccessManagerImpl::encrypt(const QByteArray& input, QByteArray& output)
{
  output = input;
  quint8 sum = 0;
  for (char c : input)
    sum = quint8(sum + quint8(c));
  output += char(sum);
  for (char& c : output)
    c = char(~quint8(c));
  return true;
}

bool CJxNetworkAccessManagerImpl::decrypt(const QByteArray& input, QByteArray& output)
{
  output.clear();
  if (input.isEmpty())
    return false;
  QByteArray bytes = input;
  for (char& c : bytes)
    c = char(~quint8(c));
  const quint8 check = quint8(bytes.back());
  bytes.chop(1);
  quint8 sum = 0;
  for (char c : bytes)
    sum = quint8(sum + quint8(c));
  if (sum != check)
    return false;
  output = bytes;
  return true;
}

bool CJxNetworkAccessManagerImpl::readItem(const QDomDocument& document, const QString& name, QString& text)
{
  const QDomElement element = document.elementsByTagName(name).item(0).toElement();
  const QDomNode child = element.firstChild();
  if (element.isNull() || child.isNull())
    return false;
  text = child.isText() ? child.toText().data() : child.toElement().text();
  return true;
}

namespace {
// Whether bytes are UTF-8 text without control characters.
bool isPlainText(const QByteArray& bytes)
{
  QTextCodec::ConverterState state;
  const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
  if (state.invalidChars > 0 || state.remainingChars > 0)
    return false;
  for (QChar c : text)
    if (c.category() == QChar::Other_Control)
      return false;
  return true;
}
} // namespace

QString CJxNetworkAccessManagerImpl::decodeStoredText(const QString& stored)
{
  // Base64 as tools write it, possibly over several lines.
  QByteArray compact;
  for (QChar c : stored)
    if (!c.isSpace())
      compact += c.toLatin1();
  const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
  const bool base64 = decoded && !decoded.decoded.isEmpty() && compact.size() % 4 == 0;
  if (base64) {
    // Entries encrypted under the product's key (or the one a deployment
    // configured).
    const QByteArray key = GetJxResources() ? GetJxResources()->GetCredentialKey().toQString().toLocal8Bit()
                                            : QByteArray();
    QByteArray plain;
    // A wrong key passes the padding check about once in 256 tries: what
    // comes out is taken only when it is text.
    if (!key.isEmpty() && GetCJxCryptLib()->DecryptWithPassphrase(key, decoded.decoded, plain) && isPlainText(plain))
      return bytesAsText(plain);
    if (decrypt(decoded.decoded, plain))
      return bytesAsText(plain);
  }
  return stored;
}

void CJxNetworkAccessManagerImpl::loadSettings()
{
  const QString file = getConfigFilename();
  QDomDocument document;
  // Only a regular file of its own is read: a named pipe there would hold
  // the start, and what a link there names is not the settings to read.
  QByteArray bytes;
  QString why;
  const bool there = !file.isEmpty() && QFileInfo::exists(file);
  if (there && !CJxRegularFile::ReadOwn(file, CJxXmlReader::kMaxFileBytes, bytes, &why))
    qWarning("The proxy settings file %s is not read: %s.", qPrintable(QDir::toNativeSeparators(file)),
             qPrintable(why));
  QBuffer buffer(&bytes);
  if (there && !bytes.isEmpty() && buffer.open(QIODevice::ReadOnly) && CJxXmlReader::ReadDocument(buffer, document)) {
    QNetworkProxy loaded(QNetworkProxy::NoProxy);
    QString text;
    bool ok = false;
    if (readItem(document, QStringLiteral("type"), text)) {
      const int type = text.trimmed().toInt(&ok);
      if (ok && type >= QNetworkProxy::DefaultProxy && type <= QNetworkProxy::FtpCachingProxy)
        loaded.setType(QNetworkProxy::ProxyType(type));
    }
    if (readItem(document, QStringLiteral("host"), text))
      loaded.setHostName(text);
    if (readItem(document, QStringLiteral("port"), text)) {
      const int port = text.trimmed().toInt(&ok);
      if (ok && port >= 0 && port <= 65535)
        loaded.setPort(quint16(port));
    }
    if (readItem(document, QStringLiteral("user"), text))
      loaded.setUser(decodeStoredText(text));
    if (readItem(document, QStringLiteral("password"), text))
      loaded.setPassword(decodeStoredText(text));
    setProxy(loaded);
  }

  // Downloads of the same resource come from disk; the folder is the
  // user's own.
  const QString folder = QStandardPaths::standardLocations(QStandardPaths::CacheLocation).value(0);
  if (!folder.isEmpty() && !QFileInfo::exists(folder) && QDir().mkpath(folder))
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  m_cacheFolder = folder;
  m_cacheSetUp = true;
  if (m_manager) {
    auto* cache = new QNetworkDiskCache(m_manager);
    if (!folder.isEmpty())
      cache->setCacheDirectory(folder);
    m_manager->setCache(cache);
  }
}

void CJxNetworkAccessManagerImpl::saveSettings()
{
  const QString file = getConfigFilename();
  if (file.isEmpty())
    return;
  const QNetworkProxy current = proxy();
  QByteArray scrambled;
  encrypt(current.user().toLocal8Bit(), scrambled);
  QByteArray text;
  text += "<proxy_config>\n";
  text += "  <!-- type = 0 - Proxy is determined based on the application proxy set using setApplicationProxy() -->\n";
  text += "  <!-- type = 1 - Socks5 proxying is used -->\n";
  text += "  <!-- type = 2 - No proxying is used -->\n";
  text += "  <!-- type = 3 - HTTP transparent proxying is used -->\n";
  text += "  <!-- type = 4 - Proxying for HTTP requests only -->\n";
  text += "  <!-- type = 5 - Proxying for FTP requests only -->\n";
  text += "  <type>" + QByteArray::number(int(current.type())) + "</type>\n";
  text += "  <host>" + current.hostName().toHtmlEscaped().toUtf8() + "</host>\n";
  text += "  <port>" + QByteArray::number(uint(current.port())) + "</port>\n";
  text += "  <user>" + scrambled.toBase64() + "</user>\n";
  // A password lives only for the run: it is never written.
  text += "  <password></password>\n";
  text += "</proxy_config>\n";
  // A file that says this already, a regular file of its own readable by
  // its owner only, is left as it is.
  QByteArray held;
  if (QFile::permissions(file) == (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser) &&
      CJxRegularFile::ReadOwn(file, text.size(), held) && held == text)
    return;
  // The file replaces whatever stands at its name: a link there goes, and
  // the file it names is neither read nor written.
  QString error;
  if (!CJxReplacingFile::Write(file, text, &error, 0600))
    qWarning("The proxy settings could not be written to %s: %s", qPrintable(QDir::toNativeSeparators(file)),
             qPrintable(error));
}

// Helpers

QWidget* CJxNetworkAccessManagerImpl::getParent()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

int CJxNetworkAccessManagerImpl::debugMode() const
{
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host ? host->getDEBUGMODE() : 0;
}

void CJxNetworkAccessManagerImpl::RecordUrl(const QUrl& url)
{
  QString folder;
  if (CJxSystemServices* services = GetJxSystemServices())
    if (CJxProfileManager* profiles = services->GetJxProfileManager())
      if (CJxProfile* profile = profiles->ProfileGetCurrent())
        if (CJxSystemFiles* files = profile->GetSystemFiles())
          folder = files->GetTempPath().toQString();
  const QString path = folder.isEmpty() ? QStringLiteral("net_access.txt") : folder + QStringLiteral("net_access.txt");
  // The log is its owner's alone, a regular file: never written through a
  // link, never waited for as a named pipe would be.
  const int fd = CJxRegularFile::OpenForAppend(path, 0600);
  if (fd < 0)
    return;
  const QByteArray line = (QDateTime::currentDateTime().toString(Qt::TextDate) +
                           QStringLiteral(": Requested access to ") + url.toString(QUrl::RemovePassword) +
                           QLatin1Char('\n')).toUtf8();
  const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
  (void)written;
  ::close(fd);
}

void CJxNetworkAccessManagerImpl::setAccessibleForAll(const QString& path, bool read, bool write, bool execute) const
{
  if (!read && !write && !execute)
    return;
  const QByteArray name = QFile::encodeName(path);
  struct stat info;
  if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode))
    return;
  mode_t mode = info.st_mode & 07777;
  if (read)
    mode |= S_IRUSR;
  if (write)
    mode |= S_IWUSR;
  if (execute)
    mode |= S_IXUSR;
  ::chmod(name.constData(), mode);
}
