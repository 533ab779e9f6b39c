#pragma once
// The file of system-variable aliases beside the program: read whole, its
// signature checked with the certificate and its content decrypted with
// the password that the deployment names (neither is built in).
#include <CJxString.h>
#include <QByteArray>
#include <memory>

class JxSysVarSignedXML {
public:
  JxSysVarSignedXML() = delete;
  // The certificate (X.509, DER) whose key signs the file; empty when the
  // product settings name none or the text is no base64.
  static QByteArray pubKey();
  // The password that the file's content is encrypted with, as its bytes;
  // empty when the product settings name none.
  static QByteArray password();
  // The whole file; null when it does not exist, is no regular file or
  // cannot be opened for reading.
  static std::unique_ptr<QByteArray> jxLoadFile(const CJxString& path);
};
