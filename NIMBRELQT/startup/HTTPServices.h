#pragma once
// Downloads one file from an http or https URL into a local file and returns
// when the download has ended, while the application keeps serving timers,
// network and paint events (no user input). The request goes through the
// application's network access manager; redirects are followed (relative
// ones resolved, at most ten, never from https to http); the body streams
// into a temporary file beside the target, which takes the target's name
// only when the whole download succeeded. One download at a time.
#include <CJxNetworkReply.h>
#include <CJxString.h>
#include <QObject>
#include <QPointer>
#include <memory>

class CJxNetworkAccessManager;
class QNetworkReply;
class CJxReplacingFile;
class QUrl;

class HTTPServices : public QObject, public CJxNetworkReply {
  Q_OBJECT
public:
  // The answers of GetFile: success, and the general failure code.
  static constexpr int kSuccess = 0;
  static constexpr int kFailure = int(0x80004005u);
  static constexpr int kMaxRedirects = 10;

  // Requests go through the given manager, or the hub's when null.
  explicit HTTPServices(CJxNetworkAccessManager* manager = nullptr, QObject* parent = nullptr);
  ~HTTPServices() override;

  // Downloads url into path: kSuccess when the body of a 200 answer was
  // written whole, else kFailure with path left as it was.
  int GetFile(CJxString url, CJxString path);
  // A bound on the body's size in bytes (0, the default: none); a larger
  // body fails the download.
  void SetMaximumSize(qint64 bytes) { m_maximumSize = bytes; }

  void finishedRequest(QNetworkReply* reply) override;
  void downloadProgress(qint64 received, qint64 total) override;

signals:
  // A final answer (not a redirect) has been handled.
  void singleQueryDone();

private slots:
  void readyRead();

private:
  CJxNetworkAccessManager* manager() const;
  bool send(const QUrl& url);
  void showProgress(const QUrl& url, bool restart);
  void stopProgress();
  // Takes what the reply holds into the temporary file (after what was
  // written from the same reply); false when it cannot be written or the
  // body grew too large.
  bool take(QNetworkReply* reply);
  void finish(bool received);

  CJxNetworkAccessManager* m_manager;
  bool m_received = false;
  bool m_failed = false;
  bool m_progressShown = false;
  int m_redirects = 0;
  qint64 m_maximumSize = 0;
  qint64 m_written = 0;
  QString m_path;
  std::unique_ptr<CJxReplacingFile> m_file;
  // The reply whose body the temporary file holds.
  QPointer<QNetworkReply> m_bodyReply;
};
