// The one library of the kernel that links libcrypto: it hands the
// pass-phrase encryption the functions it encrypts with.
#include "JxCryptFunctions.h"

extern "C" __attribute__((visibility("default"))) const JxCryptFunctions* jxCryptFunctions()
{
  static const JxCryptFunctions functions = {&EVP_CIPHER_CTX_new, &EVP_CIPHER_CTX_free, &EVP_CipherInit_ex,
                                             &EVP_CipherUpdate,   &EVP_CipherFinal_ex,  &EVP_aes_256_cbc,
                                             &EVP_sha256,         &PKCS5_PBKDF2_HMAC,   &RAND_bytes};
  return &functions;
}
