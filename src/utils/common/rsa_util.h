#pragma once

#include <QByteArray>
#include <QString>

#include <openssl/types.h>

#include <memory>

// Signs the time value every REST request carries: RSASSA-PKCS1-v1_5 with
// SHA-256 under the build's RSA private key, as padded standard Base64.
// Failures are values; no key material ever reaches an error text or the console.
class RSAUtil {
 public:
  using Key = std::shared_ptr<EVP_PKEY>;

  struct KeyResult {
    Key key;        // set on success
    QString error;  // the cipher library's description otherwise
    bool ok() const { return key != nullptr; }
  };

  struct SignResult {
    QString signature;  // 172 characters for a 1024-bit key
    QString error;
    bool ok() const { return error.isEmpty(); }
  };

  // The build's private key, parsed on first use and kept for the run.
  static const KeyResult& getPrivateKey();

  // Reads a PKCS#8 private key from PEM text, tolerating CRLF line ends,
  // blank lines and surrounding white space.
  static KeyResult parsePrivateKey(const QByteArray& pem);

  // With the build's key; failures print "签名错误: " and the reason.
  static SignResult sign(const QString& text);
  static SignResult sign(const QString& text, const KeyResult& key);

  // The signed bytes: the low 8 bits of each UTF-16 unit of the text.
  static QByteArray signedBytes(const QString& text);
};
