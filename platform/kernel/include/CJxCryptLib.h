#pragma once
// Pass-phrase encryption of short secrets (stored credentials) and
// files, and the check of signed files. The form is
// that of "openssl enc -aes-256-cbc -pbkdf2" (the text "Salted__", an 8-byte
// salt, then AES-256-CBC with key and IV from PBKDF2-HMAC-SHA256 over 10,000
// rounds), so that an administrator can write entries with the openssl tool.
#include "JxKernelExport.h"
#include <QByteArray>

class JXKERNEL_API CJxCryptLib {
public:
  virtual ~CJxCryptLib();
  // Encrypts input under the pass phrase with a fresh salt; false (output
  // empty) when the pass phrase is empty or the cipher fails.
  virtual bool EncryptWithPassphrase(const QByteArray& passphrase, const QByteArray& input, QByteArray& output) const;
  // Decrypts what EncryptWithPassphrase (or the openssl tool) wrote; false
  // (output empty) for an empty pass phrase, input of another form, a wrong
  // pass phrase or damaged input.
  virtual bool DecryptWithPassphrase(const QByteArray& passphrase, const QByteArray& input, QByteArray& output) const;
  // Checks signed data: input is a CMS signed-data structure in DER form
  // that holds its content ("openssl cms -sign -binary -nodetach -outform
  // DER"), signed with the key of the given X.509 certificate (DER) and no
  // other. True with the content in output; false (output empty) for an
  // empty or unreadable certificate, input of another form, detached
  // content, another signer or a signature that does not match.
  virtual bool VerifySignedData(const QByteArray& certificate, const QByteArray& input, QByteArray& output) const;
};

// The process's crypt library.
JXKERNEL_API CJxCryptLib* GetCJxCryptLib();
