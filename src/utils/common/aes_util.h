#pragma once

#include <QByteArray>
#include <QString>

// Decrypts the server list the configuration server sends: strict Base64,
// AES-256-CBC with PKCS#7 padding, UTF-8 text. Failures are values; the key
// and IV never appear in an error text.
class AesUtil {
 public:
  enum class Error {
    None,
    Base64,   // the text is not valid Base64
    Length,   // the ciphertext is empty or not a whole number of blocks
    Padding,  // the last block's padding is not PKCS#7 (wrong key or IV)
    Cipher,   // the cipher library refused the key, IV or data
  };

  struct Result {
    QString text;  // the plaintext when `error` is None
    Error error = Error::None;
    QString message;  // a short description of the failure
    bool ok() const { return error == Error::None; }
  };

  // With this build's key and IV.
  static Result decrypt(const QString& base64);
  // With the given 32-byte key and 16-byte IV.
  static Result decrypt(const QString& base64, const QByteArray& key, const QByteArray& iv);

  static constexpr int kKeyLength = 32;
  static constexpr int kIvLength = 16;
  static constexpr int kBlockLength = 16;
};
