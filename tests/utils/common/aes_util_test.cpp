/*
 * Checks AesUtil::decrypt, which takes Base64 text, decrypts it with AES-256 in CBC mode and
 * returns either text or an error kind. A fixed vector covers the plain case, and the local
 * encrypt helper makes further inputs with OpenSSL directly, so that the code under test is not
 * checked against itself.
 */
#include "utils/common/aes_util.h"

#include "common/build_settings.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

namespace {

const QByteArray kKey = "0123456789abcdef0123456789abcdef";
const QByteArray kIv = "abcdef9876543210";
const QString kCipher = QStringLiteral("F9jVP1O8MaQ8GdhKOxGvAs669XJcPAxD3zahuG2gOnyQnDlbPjsDKTLmvPqzZOrm");

// Encrypts raw bytes, for plaintexts no server would send.
QString encrypt(const QByteArray& plain, const QByteArray& key = kKey, const QByteArray& iv = kIv) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                     reinterpret_cast<const unsigned char*>(iv.data()));
  // Padding adds 1 to 16 bytes, so one spare block is enough: a 5-byte plaintext becomes 16 bytes
  // in a buffer of 21.
  QByteArray out(plain.size() + 16, '\0');
  int n = 0, last = 0;
  EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &n,
                    reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
  EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + n, &last);
  EVP_CIPHER_CTX_free(context);
  // n counts the bytes from the update and last those of the final padded block; the unused tail
  // must go before the Base64 step.
  out.resize(n + last);
  return QString::fromLatin1(out.toBase64());
}

TEST(AesUtil, DecryptsTheKnownVector) {
  const AesUtil::Result result = AesUtil::decrypt(kCipher, kKey, kIv);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  EXPECT_EQ(result.text, QStringLiteral(R"({"code":"0","msg":"ok","data":[]})"));
}

TEST(AesUtil, WrongKeyFailsWithAPaddingError) {
  // Only the first key digit differs. By chance a wrong key can also leave well-formed padding, so
  // this result holds for these exact bytes and needs checking again if the vector changes.
  const AesUtil::Result result = AesUtil::decrypt(kCipher, "1123456789abcdef0123456789abcdef", kIv);
  EXPECT_EQ(result.error, AesUtil::Error::Padding);
  EXPECT_TRUE(result.text.isEmpty());
}

TEST(AesUtil, RejectsMalformedInput) {
  struct Case {
    QString input;
    AesUtil::Error error;
  };
  // Decoded input must be a nonzero multiple of 16 bytes: 0, 15 and 33 bytes all report Length,
  // not Padding.
  const Case cases[] = {
      // A character outside the alphabet is an error, not silently skipped.
      {kCipher.left(10) + QStringLiteral("*") + kCipher.mid(10), AesUtil::Error::Base64},
      {kCipher + QStringLiteral("é"), AesUtil::Error::Base64},
      {QString(), AesUtil::Error::Length},
      {QString::fromLatin1(QByteArray(15, 'x').toBase64()), AesUtil::Error::Length},
      {QString::fromLatin1(QByteArray(33, 'x').toBase64()), AesUtil::Error::Length},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AesUtil::decrypt(c.input, kKey, kIv).error, c.error) << c.input.toStdString();
  }
}

TEST(AesUtil, RejectsKeysOfTheWrongLength) {
  // A 16-byte key would fit AES-128, but it is refused and does not switch the cipher.
  EXPECT_EQ(AesUtil::decrypt(kCipher, kKey.left(16), kIv).error, AesUtil::Error::Cipher);
  EXPECT_EQ(AesUtil::decrypt(kCipher, kKey, kIv.left(8)).error, AesUtil::Error::Cipher);
}

TEST(AesUtil, MalformedUtf8BecomesReplacementCharacters) {
  const AesUtil::Result result = AesUtil::decrypt(encrypt(QByteArray("ok\xff\xfe!")), kKey, kIv);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.text.left(2), QStringLiteral("ok"));
  EXPECT_TRUE(result.text.contains(QChar(0xFFFD)));
  EXPECT_TRUE(result.text.endsWith(QLatin1Char('!')));
}

TEST(AesUtil, UsesTheBuildKeyByDefault) {
  const BuildSettings& settings = BuildSettings::current();
  const QString sealed = encrypt(QStringLiteral("服务器列表").toUtf8(), settings.aesKey, settings.aesIv);
  EXPECT_EQ(AesUtil::decrypt(sealed).text, QStringLiteral("服务器列表"));
}

}  // namespace
