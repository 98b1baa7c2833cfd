/*
 * Decrypts Base64 text into a string, reporting each failure as a result value. The short overload
 * supplies the build's key and IV; the other does the work in a fixed order: decode, check the
 * lengths, set up the cipher, decrypt, strip the padding, convert to text. Each stage returns
 * early with its own error kind.
 */
#include "utils/common/aes_util.h"

#include "common/build_settings.h"

#include <openssl/evp.h>

#include <memory>

namespace {

AesUtil::Result failure(AesUtil::Error error, const char* message) {
  AesUtil::Result result;
  result.error = error;
  result.message = QString::fromLatin1(message);
  return result;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

}  // namespace

AesUtil::Result AesUtil::decrypt(const QString& base64) {
  const BuildSettings& settings = BuildSettings::current();
  return decrypt(base64, settings.aesKey, settings.aesIv);
}

AesUtil::Result AesUtil::decrypt(const QString& base64, const QByteArray& key, const QByteArray& iv) {
  // Qt's default decoder silently skips characters outside the alphabet.
  const auto decoded = QByteArray::fromBase64Encoding(
      base64.toUtf8(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return failure(Error::Base64, "invalid Base64 text");
  const QByteArray& cipher = decoded.decoded;
  // PKCS#7 always adds 1 to 16 bytes, so even an empty plaintext gives one full block and an empty
  // ciphertext cannot be genuine.
  if (cipher.isEmpty() || cipher.size() % kBlockLength != 0)
    return failure(Error::Length, "ciphertext is not a whole number of blocks");
  // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so shorter arrays would be
  // read past their end.
  if (key.size() != kKeyLength || iv.size() != kIvLength)
    return failure(Error::Cipher, "key or IV has the wrong length");

  // The smart pointer frees the context on every return below.
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                                     reinterpret_cast<const unsigned char*>(key.constData()),
                                     reinterpret_cast<const unsigned char*>(iv.constData())) != 1)
    return failure(Error::Cipher, "cannot set up AES-256-CBC");

  // One spare block, because OpenSSL may write up to a block more than it is given in an update.
  QByteArray plain(cipher.size() + kBlockLength, Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  int written = 0;
  if (EVP_DecryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(cipher.constData()),
                        static_cast<int>(cipher.size())) != 1)
    return failure(Error::Cipher, "AES decryption failed");
  int last = 0;
  // The update holds back the last block until its padding can be checked here. For a 20-byte text
  // in 32 bytes of ciphertext, the update writes 16 bytes and this call 4, so the array is cut to
  // 20.
  if (EVP_DecryptFinal_ex(context.get(), out + written, &last) != 1)
    return failure(Error::Padding, "bad PKCS#7 padding");
  plain.resize(written + last);

  Result result;
  result.text = QString::fromUtf8(plain);  // malformed sequences become U+FFFD
  return result;
}
