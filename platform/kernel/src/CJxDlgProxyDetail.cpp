/*
 * Asks for a proxy's type, host, port and credentials, or for the credentials alone. The
 * constructor builds the same widgets in both modes, and the setters and getters work straight on
 * them, so no second copy of a value is held. The type passes through a fixed table that ties the
 * positions of the combo box to Qt's proxy kinds.
 */
#include "CJxDlgProxyDetail.h"
#include "CJxMessageBox.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cstdio>

namespace {
// The proxy kinds of the entries, in the order they are shown.
const QNetworkProxy::ProxyType kEntries[] = {QNetworkProxy::NoProxy, QNetworkProxy::Socks5Proxy,
                                             QNetworkProxy::HttpProxy, QNetworkProxy::HttpCachingProxy,
                                             QNetworkProxy::FtpCachingProxy};
} // namespace

CJxDlgProxyDetail::CJxDlgProxyDetail(bool credentialsOnly, QWidget* parent)
  : CJxDialog(parent, false), m_credentialsOnly(credentialsOnly), m_description(new QLabel(this)),
    m_host(new QLineEdit(this)), m_port(new QSpinBox(this)), m_type(new QComboBox(this)),
    m_user(new QLineEdit(this)), m_password(new QLineEdit(this))
{
  setObjectName(QStringLiteral("CJxDlgProxyDetail"));
  m_description->setWordWrap(true);
  m_description->setTextFormat(Qt::RichText);
  // A port outside the range is clamped by the spin box: setPort(70000) makes port() return 65535.
  m_port->setRange(0, 65535);
  // The texts must keep the order of kEntries, since a position in the box is used as an index
  // there: "HTTP" is at 2, and so is HttpProxy.
  m_type->addItems({tr("No proxy"), tr("SOCKS5"), tr("HTTP"), tr("HTTP (caching)"), tr("FTP (caching)")});
  m_password->setEchoMode(QLineEdit::Password);

  auto* form = new QFormLayout;
  form->addRow(tr("Type:"), m_type);
  form->addRow(tr("Host:"), m_host);
  form->addRow(tr("Port:"), m_port);
  form->addRow(tr("User name:"), m_user);
  form->addRow(tr("Password:"), m_password);
  // The labels are listed beside their fields, or they would stay visible next to nothing. They
  // exist only once the rows have been added.
  m_proxyFields = {m_type, m_host, m_port, form->labelForField(m_type), form->labelForField(m_host),
                   form->labelForField(m_port)};
  // Hidden fields keep their values, so host(), port() and proxyType() still return what was set
  // when only the credentials are shown.
  for (QWidget* field : m_proxyFields)
    field->setVisible(!credentialsOnly);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_description);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

CJxDlgProxyDetail::~CJxDlgProxyDetail() = default;

void CJxDlgProxyDetail::setTitle(const QString& title) { setWindowTitle(title); }
void CJxDlgProxyDetail::setDescription(const QString& description) { m_description->setText(description); }
QString CJxDlgProxyDetail::description() const { return m_description->text(); }
void CJxDlgProxyDetail::setHost(const QString& host) { m_host->setText(host); }
// Blanks around a pasted host name are dropped, while the user name and password are returned
// exactly as typed, since a blank may belong to them.
QString CJxDlgProxyDetail::host() const { return m_host->text().trimmed(); }
void CJxDlgProxyDetail::setPort(int port) { m_port->setValue(port); }
int CJxDlgProxyDetail::port() const { return m_port->value(); }
void CJxDlgProxyDetail::setUserName(const QString& user) { m_user->setText(user); }
QString CJxDlgProxyDetail::userName() const { return m_user->text(); }
void CJxDlgProxyDetail::setPassword(const QString& password) { m_password->setText(password); }
QString CJxDlgProxyDetail::password() const { return m_password->text(); }
void CJxDlgProxyDetail::setProxyType(QNetworkProxy::ProxyType type) { m_type->setCurrentIndex(indexOfProxyType(type)); }
QNetworkProxy::ProxyType CJxDlgProxyDetail::proxyType() const { return proxyTypeOfIndex(m_type->currentIndex()); }

int CJxDlgProxyDetail::indexOfProxyType(QNetworkProxy::ProxyType type)
{
  // A kind without an entry, such as QNetworkProxy::DefaultProxy, falls back to index 0, which is
  // "No proxy".
  for (int i = 0; i < int(sizeof kEntries / sizeof kEntries[0]); ++i)
    if (kEntries[i] == type)
      return i;
  return 0;
}

QNetworkProxy::ProxyType CJxDlgProxyDetail::proxyTypeOfIndex(int index)
{
  // A combo box with no selection gives -1, which must not reach the table.
  return index >= 0 && index < int(sizeof kEntries / sizeof kEntries[0]) ? kEntries[index] : QNetworkProxy::NoProxy;
}

int CJxDlgProxyDetail::exec()
{
  // With nobody to answer, the dialog is never shown: its title and text go to stderr, the rich
  // text reduced to plain, and the caller gets the same answer as from Cancel.
  if (CJxMessageBox::isHeadless()) {
    QTextDocument plain;
    plain.setHtml(m_description->text());
    std::fprintf(stderr, "%s\n%s\n", windowTitle().toLocal8Bit().constData(),
                 plain.toPlainText().toLocal8Bit().constData());
    std::fflush(stderr);
    // Keeps result() in step with the value returned, as QDialog::exec would.
    setResult(Rejected);
    return Rejected;
  }
  return CJxDialog::exec();
}
