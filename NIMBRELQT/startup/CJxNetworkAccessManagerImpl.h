#pragma once
// The application's one network access manager, over a Qt network access
// manager: a watchdog per request, an optional wait (during which the user's
// input runs), one retry of a failed GET through the system's proxy, credential prompts for servers and proxies, the user's
// proxy kept in "ProxyServerConfig.xml" (the user name scrambled, never a
// password), a disk cache and, with DEBUGMODE 2048, a log of every URL.
#include <CJxNetworkAccessManager.h>
#include <QHash>
#include <QNetworkProxy>
#include <QString>

class CJxNetworkReplyTimer;
class QAuthenticator;
class QDomDocument;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;
class QWidget;

class CJxNetworkAccessManagerImpl : public CJxNetworkAccessManager {
  Q_OBJECT
public:
  // The settings file is "ProxyServerConfig.xml" in the versioned user
  // data folder unless configFile names another.
  explicit CJxNetworkAccessManagerImpl(const QString& configFile = QString());
  ~CJxNetworkAccessManagerImpl() override;

  QNetworkReply* post(const AccessData& data) override;
  QNetworkReply* get(const AccessData& data) override;
  QNetworkProxy proxy() const override;
  void setProxy(const QNetworkProxy& proxy) override;
  bool findProxyServer() override;
  int showDialog() override;
  void forgetTarget(CJxNetworkReply* target) override;

  // Reads the proxy from the settings file (missing or unreadable: the
  // proxy stays) and sets up the disk cache.
  void loadSettings();
  // Writes the current proxy: the user name scrambled, the password
  // element empty; the file readable by its owner only.
  void saveSettings();
  QString getConfigFilename() const;
  // The main window, parent of every dialog shown here; null without one.
  static QWidget* getParent();
  // Appends a line to "net_access.txt" in the profile's temporary folder.
  void RecordUrl(const QUrl& url);
  // Gives the file's owner the rights asked for (no link is followed, no
  // other user gets any).
  void setAccessibleForAll(const QString& path, bool read, bool write, bool execute) const;

  // The application's own scrambled form: the bytes, an 8-bit sum, every
  // byte inverted. Unscrambling fails (output empty) on a wrong sum.
  static bool encrypt(const QByteArray& input, QByteArray& output);
  static bool decrypt(const QByteArray& input, QByteArray& output);
  // The text of the first child of the first element of that name; false
  // when there is none.
  static bool readItem(const QDomDocument& document, const QString& name, QString& text);
  // A stored user or password: encrypted under the configured key, the
  // scrambled form, or plain text, each in base64 but the last.
  static QString decodeStoredText(const QString& stored);
  // A POST body of the fields: each name in UTF-8, '=' and the value's
  // bytes unchanged, joined by '&' (nothing is encoded).
  static QByteArray formBody(const QList<Parameter>& parameters);

  // The watchdog's interval (20 seconds unless a test shortens it).
  void setReplyTimeout(int milliseconds) { m_timeout = milliseconds; }
  // The Qt manager, made on first use.
  QNetworkAccessManager* qtManager() const { return manager(); }

  // Class-wide: a credentials handler runs (watchdogs wait), stored proxy
  // credentials were handed over and no dialog has been shown since.
  static bool s_bIgnoreAborts;
  static bool s_bBlocked;

protected:
  // The host variable DEBUGMODE (0 without host services).
  virtual int debugMode() const;

private slots:
  void finished(QNetworkReply* reply);
  void authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
  void proxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);
  void downloadProgress(qint64 received, qint64 total);

private:
  struct Request {
    AccessData data;
    bool retried = false;
  };

  QNetworkReply* getInternal(const AccessData& data);
  QNetworkReply* postInternal(const AccessData& data);
  // Sends the request (its method from the GET flag) and watches it.
  QNetworkReply* send(const AccessData& data, bool retried);
  QNetworkReply* sendAndWait(const AccessData& data);
  // How a wait ended: the reply finished, or the program ended the wait
  // first (it quits, or the drawing that waited is closed), the reply then
  // aborted.
  enum class Wait { Finished, Ended };
  // Runs every event, the user's input included, until the reply has
  // finished or the wait is ended.
  Wait waitFor(QNetworkReply* reply, bool reportProgress);
  // Makes the system's proxy for the request's URL the current one.
  bool setUpProxy(const QNetworkRequest& request);
  void showUnreachableWarning();
  void forget(QNetworkReply* reply);
  static bool isRetryError(int error);

  QNetworkAccessManager* manager() const;

  mutable QNetworkAccessManager* m_manager = nullptr;
  // The proxy and the disk cache, kept for the Qt manager until it is made.
  QNetworkProxy m_proxy;
  QString m_cacheFolder;
  bool m_cacheSetUp = false;
  QString m_configFile;
  QNetworkProxy m_savedProxy;
  QNetworkReply* m_currentReply = nullptr;
  QHash<QNetworkReply*, Request> m_requests;
  QHash<QNetworkReply*, CJxNetworkReplyTimer*> m_timers;
  bool m_proxyPromptCancelled = false;
  int m_timeout;
};
