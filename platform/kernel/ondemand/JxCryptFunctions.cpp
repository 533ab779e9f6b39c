// The one library of the kernel that links libcrypto: it hands the
// pass-phrase encryption the functions it encrypts with, and the check of
// signed data those it verifies with.
#include "JxCryptFunctions.h"

extern "C" __attribute__((visibility("default"))) const JxCryptFunctions* jxCryptFunctions()
{
  static const JxCryptFunctions functions = {&EVP_CIPHER_CTX_new, &EVP_CIPHER_CTX_free, &EVP_CipherInit_ex,
                                             &EVP_CipherUpdate,   &EVP_CipherFinal_ex,  &EVP_aes_256_cbc,
                                             &EVP_sha256,         &PKCS5_PBKDF2_HMAC,   &RAND_bytes,
                                             &d2i_X509,           &X509_free,           &OPENSSL_sk_new_null,
                                             &OPENSSL_sk_push,    &OPENSSL_sk_free,     &BIO_new_mem_buf,
                                             &BIO_new,            &BIO_s_mem,           &BIO_ctrl,
                                             &BIO_free,           &d2i_CMS_bio,         &CMS_verify,
                                             &CMS_ContentInfo_free};
  return &functions;
}
