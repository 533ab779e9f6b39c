/*
 * Asks the user for credentials when a server or a proxy demands them. Both slots run a modal
 * dialog and write the answer into the authenticator before returning, because Qt reads it as soon
 * as the signal has been handled. A cancelled dialog leaves the authenticator untouched.
 */
#include "CJxProxyWatcher.h"
#include "CJxDlgProxyDetail.h"
#include "CJxMainFrame.h"
#include "CJxSystemServices.h"
#include <QAuthenticator>
#include <QCoreApplication>
#include <QNetworkProxy>
#include <QNetworkReply>

namespace {
CJxMainFrame* mainFrame()
{
  CJxSystemServices* services = GetJxSystemServices();
  // Null while there are no services; the dialogs then open without a parent.
  return services ? services->GetMainFrame() : nullptr;
}
} // namespace

CJxProxyWatcher* CJxProxyWatcher::get()
{
  static CJxProxyWatcher watcher;
  return &watcher;
}

void CJxProxyWatcher::onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
  CJxMainFrame* frame = mainFrame();
  CJxDlgProxyDetail dialog(frame != nullptr, frame ? frame->GetQWidget() : nullptr);
  // Keeps a password in the address off the screen and shows markup characters as plain text.
  const QString url = reply->url().toString(QUrl::RemovePassword).toHtmlEscaped();
  dialog.setTitle(tr("Authentication Required"));
  // One arg() call fills both places, so a "%20" in the address is not taken for a placeholder.
  dialog.setDescription(tr("Enter username and password for \"%1\" at %2").arg(url, url));
  if (dialog.exec() == QDialog::Accepted) {
    authenticator->setUser(dialog.userName());
    authenticator->setPassword(dialog.password());
  }
}

void CJxProxyWatcher::onProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator)
{
  CJxMainFrame* frame = mainFrame();
  CJxDlgProxyDetail dialog(frame != nullptr, frame ? frame->GetQWidget() : nullptr);
  dialog.setTitle(tr("Proxy Authentication Required"));
  dialog.setDescription(tr("Connect to proxy \"%1\" using:").arg(proxy.hostName().toHtmlEscaped()));
  // Starts with the user name already set for the proxy.
  dialog.setUserName(proxy.user());
  if (dialog.exec() == QDialog::Accepted) {
    authenticator->setUser(dialog.userName());
    authenticator->setPassword(dialog.password());
  }
}
