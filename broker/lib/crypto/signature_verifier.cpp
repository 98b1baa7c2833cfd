/*
 * Loads a PEM public key once and then checks Base64 signatures against it. An unreadable key
 * leaves key_ null, and verify() then answers false, as it does for bad Base64 or a failed OpenSSL
 * step.
 */
#include "crypto/signature_verifier.h"

#include "utils/common/rsa_util.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

SignatureVerifier::SignatureVerifier(const QByteArray& publicKeyPem) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(
      BIO_new_mem_buf(publicKeyPem.constData(), static_cast<int>(publicKeyPem.size())), &BIO_free);
  if (!bio) return;
  EVP_PKEY* raw = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
  // A failed parse leaves entries in OpenSSL's per-thread error queue, where later calls could
  // take them for their own.
  ERR_clear_error();
  if (raw) key_.reset(raw, &EVP_PKEY_free);
}

bool SignatureVerifier::verify(const QString& text, const QString& signatureBase64) const {
  if (!key_) return false;
  // Without the abort flag Qt skips invalid characters, and a damaged signature text could still
  // decode.
  const auto signature = QByteArray::fromBase64Encoding(
      signatureBase64.toUtf8(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!signature || signature.decoded.isEmpty()) return false;

  const QByteArray message = RSAUtil::signedBytes(text);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  const bool ok = context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get()) == 1 &&
                  EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.decoded.constData()),
                                   static_cast<size_t>(signature.decoded.size()),
                                   reinterpret_cast<const unsigned char*>(message.constData()),
                                   static_cast<size_t>(message.size())) == 1;
  // A signature that does not match may also leave errors queued, so they are dropped here too.
  ERR_clear_error();
  return ok;
}
