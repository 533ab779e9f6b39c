/*
 * Encrypts and decrypts bytes with a key derived from a pass-phrase, and checks signed data
 * against one given certificate, calling libcrypto through a table loaded on demand. Encrypted
 * data is the magic, the salt and then the cipher text, so decryption can read the salt back and
 * derive the same key. The public methods clear their output first and fill it only on success, so
 * input and output must be different objects.
 */
#include "CJxCryptLib.h"
#include "JxCryptFunctions.h"
#include <OdLibraryOnDemand.h>
#include <memory>

namespace {
const QByteArray kMagic("Salted__");
const int kSaltSize = 8;
// The round count and the sizes are not stored in the encrypted data, so changing one makes data
// written earlier unreadable.
const int kRounds = 10000;
const int kKeySize = 32;
const int kIvSize = 16;

// The functions of libcrypto, loaded with their library on the first use;
// nullptr when it cannot be loaded (the loader said why), and then nothing
// is encrypted or decrypted.
const JxCryptFunctions* cryptFunctions()
{
  // The static is set once, so a failed load is remembered too and is not tried again in this
  // process.
  static const JxCryptFunctions* const functions = odLibraryOnDemandTable<JxCryptFunctions>(JX_CRYPT_FUNCTIONS_LIBRARY, "jxCryptFunctions");
  return functions;
}

struct CipherContextDeleter {
  // Runs only for a non-null context, which exists only if the table was loaded.
  void operator()(EVP_CIPHER_CTX* context) const { cryptFunctions()->cipherContextFree(context); }
};

bool deriveKey(const QByteArray& passphrase, const unsigned char* salt, unsigned char* keyAndIv)
{
  // One derivation fills 48 bytes: the first 32 are the key and the next 16 the initialization
  // vector. The buffer passed in must have room for both.
  const JxCryptFunctions* crypt = cryptFunctions();
  return crypt && crypt->pbkdf2Hmac(passphrase.constData(), passphrase.size(), salt, kSaltSize, kRounds,
                                    crypt->sha256(), kKeySize + kIvSize, keyAndIv) == 1;
}

bool run(bool encrypt, const unsigned char* keyAndIv, const QByteArray& input, QByteArray& output)
{
  const JxCryptFunctions* crypt = cryptFunctions();
  if (!crypt)
    return false;
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(crypt->cipherContextNew());
  if (!context || crypt->cipherInit(context.get(), crypt->aes256Cbc(), nullptr, keyAndIv, keyAndIv + kKeySize,
                                    encrypt ? 1 : 0) != 1)
    return false;
  // Padding makes the cipher text longer than the input, hence the spare block. Encrypting 20
  // bytes gives 32: cipherUpdate writes 16 and cipherFinal the other 16.
  QByteArray result(input.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
  int written = 0, last = 0;
  // When decrypting, a wrong pass-phrase usually shows up in cipherFinal, whose padding check then
  // fails.
  if (crypt->cipherUpdate(context.get(), reinterpret_cast<unsigned char*>(result.data()), &written,
                          reinterpret_cast<const unsigned char*>(input.constData()), input.size()) != 1 ||
      crypt->cipherFinal(context.get(), reinterpret_cast<unsigned char*>(result.data()) + written, &last) != 1)
    return false;
  result.resize(written + last);
  output = result;
  return true;
}
} // namespace

CJxCryptLib::~CJxCryptLib() = default;

bool CJxCryptLib::EncryptWithPassphrase(const QByteArray& passphrase, const QByteArray& input, QByteArray& output) const
{
  output.clear();
  unsigned char salt[kSaltSize];
  unsigned char keyAndIv[kKeySize + kIvSize];
  QByteArray cipher;
  const JxCryptFunctions* crypt = cryptFunctions();
  // A new random salt for each call makes equal inputs encrypt differently. The tests run left to
  // right, so the salt is filled before deriveKey reads it.
  if (passphrase.isEmpty() || !crypt || crypt->randomBytes(salt, kSaltSize) != 1 ||
      !deriveKey(passphrase, salt, keyAndIv) || !run(true, keyAndIv, input, cipher))
    return false;
  output = kMagic + QByteArray(reinterpret_cast<const char*>(salt), kSaltSize) + cipher;
  return true;
}

bool CJxCryptLib::DecryptWithPassphrase(const QByteArray& passphrase, const QByteArray& input, QByteArray& output) const
{
  output.clear();
  const int header = kMagic.size() + kSaltSize;
  // The header is 16 bytes, and even an empty text encrypts to one 16-byte block, so valid input
  // has at least 32. An input of 40 bytes leaves 24, not a multiple of 16, and is refused before
  // the slow key derivation.
  if (passphrase.isEmpty() || input.size() <= header || !input.startsWith(kMagic) ||
      (input.size() - header) % 16 != 0)
    return false;
  unsigned char keyAndIv[kKeySize + kIvSize];
  QByteArray plain;
  if (!deriveKey(passphrase, reinterpret_cast<const unsigned char*>(input.constData()) + kMagic.size(), keyAndIv) ||
      !run(false, keyAndIv, input.mid(header), plain))
    return false;
  output = plain;
  return true;
}

bool CJxCryptLib::VerifySignedData(const QByteArray& certificate, const QByteArray& input, QByteArray& output) const
{
  output.clear();
  const JxCryptFunctions* crypt = cryptFunctions();
  if (!crypt || certificate.isEmpty() || input.isEmpty())
    return false;
  const auto freeCertificate = [crypt](X509* c) { crypt->certificateFree(c); };
  const auto freeStack = [crypt](OPENSSL_STACK* s) { crypt->stackFree(s); };
  const auto freeBio = [crypt](BIO* b) { crypt->bioFree(b); };
  const auto freeSignedData = [crypt](CMS_ContentInfo* c) { crypt->signedDataFree(c); };

  // The certificate must be read whole: bytes after it are no certificate.
  const unsigned char* der = reinterpret_cast<const unsigned char*>(certificate.constData());
  std::unique_ptr<X509, decltype(freeCertificate)> signer(crypt->certificateFromDer(nullptr, &der, certificate.size()),
                                                          freeCertificate);
  // The parser moves der past what it read, so der must now stand exactly at the end of the input.
  if (!signer || der != reinterpret_cast<const unsigned char*>(certificate.constData()) + certificate.size())
    return false;
  // The stack only borrows the certificate: stackFree releases the stack alone, and signer frees
  // the certificate. Being declared later, the stack is destroyed first.
  std::unique_ptr<OPENSSL_STACK, decltype(freeStack)> signers(crypt->stackNew(), freeStack);
  if (!signers || crypt->stackPush(signers.get(), signer.get()) <= 0)
    return false;
  // This BIO reads the caller's bytes in place, without a copy.
  std::unique_ptr<BIO, decltype(freeBio)> in(crypt->memoryInput(input.constData(), input.size()), freeBio);
  if (!in)
    return false;
  std::unique_ptr<CMS_ContentInfo, decltype(freeSignedData)> signedData(crypt->signedDataFromDer(in.get(), nullptr),
                                                                       freeSignedData);
  std::unique_ptr<BIO, decltype(freeBio)> out(crypt->bioNew(crypt->memoryMethod()), freeBio);
  if (!signedData || !out)
    return false;
  // Only the given certificate may be the signer (none that the data
  // brings along), and it is trusted as given: no chain is built.
  const unsigned int flags = CMS_NOINTERN | CMS_NO_SIGNER_CERT_VERIFY | CMS_BINARY;
  // The null arguments stand for no certificate store and no detached content, so the data must
  // carry its content itself. The verified content is written to out.
  if (crypt->signedDataVerify(signedData.get(), reinterpret_cast<STACK_OF(X509)*>(signers.get()), nullptr, nullptr,
                              out.get(), flags) != 1)
    return false;
  char* content = nullptr;
  // The pointer leads into the buffer of out, so the bytes are copied into output before out is
  // freed. Signed content of zero length also succeeds, so callers must go by the return value and
  // not by an empty output.
  const long size = crypt->bioControl(out.get(), BIO_CTRL_INFO, 0, &content);
  if (size < 0 || (size > 0 && !content))
    return false;
  output = QByteArray(content, int(size));
  return true;
}

CJxCryptLib* GetCJxCryptLib()
{
  // One shared instance, made on the first call; callers must not delete it.
  static CJxCryptLib library;
  return &library;
}
