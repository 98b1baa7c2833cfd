#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The broker's half of the server-list encryption: AES-256-CBC with PKCS#7
// padding, written as standard Base64 (what the client's AesUtil reads).
class AesEncryptor {
 public:
  // Nothing when the key is not 32 bytes or the IV not 16.
  static std::optional<QString> encryptToBase64(const QByteArray& plain, const QByteArray& key, const QByteArray& iv);
};
