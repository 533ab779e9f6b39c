#pragma once
// The functions of OpenSSL's libcrypto that the pass-phrase encryption
// (CJxCryptLib) calls. Only the small library libjxcryptfunctions.so links
// libcrypto; the encryption loads it on its first use (OdLibraryOnDemand.h).
#include <openssl/evp.h>
#include <openssl/rand.h>

struct JxCryptFunctions {
  decltype(&EVP_CIPHER_CTX_new) cipherContextNew;
  decltype(&EVP_CIPHER_CTX_free) cipherContextFree;
  decltype(&EVP_CipherInit_ex) cipherInit;
  decltype(&EVP_CipherUpdate) cipherUpdate;
  decltype(&EVP_CipherFinal_ex) cipherFinal;
  decltype(&EVP_aes_256_cbc) aes256Cbc;
  decltype(&EVP_sha256) sha256;
  decltype(&PKCS5_PBKDF2_HMAC) pbkdf2Hmac;
  decltype(&RAND_bytes) randomBytes;
};

// The library's file name and its one entry, which returns the table.
#define JX_CRYPT_FUNCTIONS_LIBRARY "libjxcryptfunctions.so"
extern "C" const JxCryptFunctions* jxCryptFunctions();
