#pragma once
// The functions of OpenSSL's libcrypto that the pass-phrase encryption and
// the check of signed data (CJxCryptLib) call. Only the small library libjxcryptfunctions.so links
// libcrypto; the encryption loads it on its first use (OdLibraryOnDemand.h).
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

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
  decltype(&d2i_X509) certificateFromDer;
  decltype(&X509_free) certificateFree;
  decltype(&OPENSSL_sk_new_null) stackNew;
  decltype(&OPENSSL_sk_push) stackPush;
  decltype(&OPENSSL_sk_free) stackFree;
  decltype(&BIO_new_mem_buf) memoryInput;
  decltype(&BIO_new) bioNew;
  decltype(&BIO_s_mem) memoryMethod;
  decltype(&BIO_ctrl) bioControl;
  decltype(&BIO_free) bioFree;
  decltype(&d2i_CMS_bio) signedDataFromDer;
  decltype(&CMS_verify) signedDataVerify;
  decltype(&CMS_ContentInfo_free) signedDataFree;
};

// The library's file name and its one entry, which returns the table.
#define JX_CRYPT_FUNCTIONS_LIBRARY "libjxcryptfunctions.so"
extern "C" const JxCryptFunctions* jxCryptFunctions();
