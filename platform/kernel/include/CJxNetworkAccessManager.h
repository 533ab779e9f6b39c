#pragma once
// The application's network access manager as the framework and the outside
// libraries see it (through the hub's GetJxNetworkAccessManager): requests
// with a watchdog, an optional wait and the user's proxy.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QObject>

class QNetworkReply;
class CJxNetworkReply;

class JXKERNEL_API CJxNetworkAccessManager : public QObject {
  Q_OBJECT
public:
  // One form field of a POST body.
  struct Parameter {
    CJxString name;
    QByteArray value;
  };

  // What to send and how, in this order.
  struct AccessData {
    // Receives the finished reply and the progress; may be null.
    CJxNetworkReply* target = nullptr;
    // URL and headers.
    QNetworkRequest request;
    // The form fields of a POST body.
    QList<Parameter> parameters;
    // The call returns only when the request has finished.
    bool wait = false;
    // No watchdog ends this request.
    bool noTimeout = false;
    // Set by get, cleared by post.
    bool get = false;
    // A server that asks for credentials gets none, and nobody is asked.
    bool noPrompt = false;
  };

  // The User-Agent header of the application's own requests.
  static constexpr const char* kUserAgent = "ZAZ Idazeve 1.0";

  explicit CJxNetworkAccessManager(QObject* parent = nullptr);
  ~CJxNetworkAccessManager() override;

  // Send the request; the reply (owned by the manager) or null when
  // nothing could be sent.
  virtual QNetworkReply* post(const AccessData& data) = 0;
  virtual QNetworkReply* get(const AccessData& data) = 0;
  // The proxy requests go through; setProxy makes it the application's too.
  virtual QNetworkProxy proxy() const = 0;
  virtual void setProxy(const QNetworkProxy& proxy) = 0;
  // Whether the web can be reached, trying the system's proxy when needed.
  virtual bool findProxyServer() = 0;
  // Asks the user for the proxy: 5100 when accepted, -5002 when cancelled.
  virtual int showDialog() = 0;
  // A receiver that goes away: its requests still running are aborted and
  // report to nobody.
  virtual void forgetTarget(CJxNetworkReply* target) = 0;
};
