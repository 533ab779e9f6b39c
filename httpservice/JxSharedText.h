#pragma once
// The text that the script server and the local HTTP service both know and
// never send: the handshake's answer is the MD5 digest of it followed by the
// server's salt. It is a setting, the attribute "sharedText" of the
// "vqJServerAuth" element in vqJServerAddin.xml (the same element that
// gives the handshake port); without it, or with it empty, both programs
// use the built-in text below. Header-only, for both programs.
#include <QCryptographicHash>
#include <QDomElement>
#include <QString>

namespace JxSharedText {

// The built-in shared text: 22 ASCII characters.
inline QString Default()
{
  return QStringLiteral("TessarineScriptLink.v1");
}

// The shared text set on a "vqJServerAuth" element, or the built-in one.
inline QString FromElement(const QDomElement& auth)
{
  const QString text = auth.isNull() ? QString() : auth.attribute(QStringLiteral("sharedText"));
  return text.isEmpty() ? Default() : text;
}

// The handshake's answer to a salt: the 16 raw bytes of MD5 over the UTF-8
// bytes of the shared text followed by the salt.
inline QByteArray Answer(const QString& sharedText, const QByteArray& salt)
{
  return QCryptographicHash::hash(sharedText.toUtf8() + salt, QCryptographicHash::Md5);
}

} // namespace JxSharedText
