/*
 * Encrypts bytes through OpenSSL's EVP interface and returns them as Base64 text, or nothing when
 * a length is wrong or an OpenSSL step fails.
 */
#include "crypto/aes_encryptor.h"

#include "utils/common/aes_util.h"

#include <openssl/evp.h>

#include <memory>

std::optional<QString> AesEncryptor::encryptToBase64(const QByteArray& plain, const QByteArray& key,
                                                     const QByteArray& iv) {
  // OpenSSL gets bare pointers without lengths and would read past the end of a shorter key or IV.
  if (key.size() != AesUtil::kKeyLength || iv.size() != AesUtil::kIvLength) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                                     reinterpret_cast<const unsigned char*>(key.constData()),
                                     reinterpret_cast<const unsigned char*>(iv.constData())) != 1)
    return std::nullopt;

  // PKCS#7 padding adds 1 to 16 bytes, so one extra block is enough room.
  QByteArray cipher(plain.size() + AesUtil::kBlockLength, Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(cipher.data());
  int written = 0;
  int last = 0;
  if (EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(plain.constData()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out + written, &last) != 1)
    return std::nullopt;
  // Cuts the unused tail: 20 plain bytes reserve 36, but update and final write 16 each, which
  // leaves 32.
  cipher.resize(written + last);
  return QString::fromLatin1(cipher.toBase64());
}
