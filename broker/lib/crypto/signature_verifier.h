#pragma once

#include <QByteArray>
#include <QString>

#include <openssl/types.h>

#include <memory>

// Checks the "sign_data" signature of REST requests: RSASSA-PKCS1-v1_5 with
// SHA-256 over the same bytes the client signs, under the local public key.
class SignatureVerifier {
 public:
  // From a PEM public key ("-----BEGIN PUBLIC KEY-----"); an unreadable key
  // makes a verifier that accepts nothing.
  explicit SignatureVerifier(const QByteArray& publicKeyPem);

  bool isValid() const { return key_ != nullptr; }

  // Whether `signatureBase64` (strict standard Base64) signs `text`.
  bool verify(const QString& text, const QString& signatureBase64) const;

 private:
  std::shared_ptr<EVP_PKEY> key_;
};
