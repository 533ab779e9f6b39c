#pragma once
// The dialog that asks for credentials and proxy details: a title, a
// description, the proxy's host, port and type, a user name and a password.
// Asking only for credentials (a server's), it hides host, port and type.
// Without a display it asks nothing: it writes its title and description to
// standard error and answers Rejected.
#include "CJxDialog.h"
#include "JxKernelExport.h"
#include <QNetworkProxy>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

class JXKERNEL_API CJxDlgProxyDetail : public CJxDialog {
  Q_OBJECT
public:
  CJxDlgProxyDetail(bool credentialsOnly, QWidget* parent);
  ~CJxDlgProxyDetail() override;

  void setTitle(const QString& title);
  // Rich text: callers escape what they put into it.
  void setDescription(const QString& description);
  QString description() const;
  void setHost(const QString& host);
  QString host() const;
  void setPort(int port);
  int port() const;
  void setUserName(const QString& user);
  QString userName() const;
  void setPassword(const QString& password);
  QString password() const;
  // The proxy kind, shown as one of five entries (see the tables below).
  void setProxyType(QNetworkProxy::ProxyType type);
  QNetworkProxy::ProxyType proxyType() const;
  bool credentialsOnly() const { return m_credentialsOnly; }

  // The entry shown for a proxy kind: no proxy (the default kind counts as
  // none), SOCKS5, HTTP, caching HTTP, caching FTP.
  static int indexOfProxyType(QNetworkProxy::ProxyType type);
  // The proxy kind of an entry; an entry out of range is no proxy.
  static QNetworkProxy::ProxyType proxyTypeOfIndex(int index);

  int exec() override;

private:
  bool m_credentialsOnly;
  QLabel* m_description;
  QLineEdit* m_host;
  QSpinBox* m_port;
  QComboBox* m_type;
  QLineEdit* m_user;
  QLineEdit* m_password;
  QList<QWidget*> m_proxyFields;
};
