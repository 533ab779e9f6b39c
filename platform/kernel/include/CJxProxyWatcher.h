#pragma once
// Credential prompts for components that run a Qt network access manager of
// their own: connect its authenticationRequired and
// proxyAuthenticationRequired signals to the like-named slots here.
#include "JxKernelExport.h"
#include <QObject>

class QAuthenticator;
class QNetworkProxy;
class QNetworkReply;

class JXKERNEL_API CJxProxyWatcher : public QObject {
  Q_OBJECT
public:
  // The process's one watcher, made on first use.
  static CJxProxyWatcher* get();

public slots:
  void onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
  void onProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);

private:
  CJxProxyWatcher() = default;
};
