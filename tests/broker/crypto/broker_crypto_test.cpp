/*
 * Runs the broker's AES, RSA and CRC code against the client's utilities for the same jobs, so
 * that a change on one side that breaks the wire format fails here. One side produces and the
 * other consumes: the broker encrypts and the client decrypts, the client signs and the broker
 * verifies. Fixed vectors stand beside these pairs, since two sides that share one mistake would
 * still agree with each other.
 */
#include "crypto/aes_encryptor.h"
#include "crypto/frame_checksum.h"
#include "crypto/signature_verifier.h"

#include "common/build_settings.h"
#include "utils/common/aes_util.h"
#include "utils/common/crc32.h"
#include "utils/common/rsa_util.h"

#include <gtest/gtest.h>

namespace {

TEST(BrokerCrypto, EncryptionRoundTripsThroughTheClientDecryption) {
  const BuildSettings& settings = BuildSettings::current();
  const QString plain = QStringLiteral(R"({"code":"0","msg":"ok","data":[{"name":"本地"}]})");
  // AesUtil::decrypt takes no key, so the round trip holds only if these settings carry the key
  // and IV it uses itself.
  const auto sealed = AesEncryptor::encryptToBase64(plain.toUtf8(), settings.aesKey, settings.aesIv);
  ASSERT_TRUE(sealed.has_value());
  const AesUtil::Result opened = AesUtil::decrypt(*sealed);
  ASSERT_TRUE(opened.ok()) << opened.message.toStdString();
  EXPECT_EQ(opened.text, plain);
  // Empty text still gets a full block of padding.
  const auto empty = AesEncryptor::encryptToBase64(QByteArray(), settings.aesKey, settings.aesIv);
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(AesUtil::decrypt(*empty).ok());
}

TEST(BrokerCrypto, EncryptionMatchesTheKnownVector) {
  // 33 bytes of JSON are padded to 48, three AES blocks, which Base64 turns into 64 characters.
  EXPECT_EQ(AesEncryptor::encryptToBase64(R"({"code":"0","msg":"ok","data":[]})", "0123456789abcdef0123456789abcdef",
                                          "abcdef9876543210"),
            QStringLiteral("F9jVP1O8MaQ8GdhKOxGvAs669XJcPAxD3zahuG2gOnyQnDlbPjsDKTLmvPqzZOrm"));
  EXPECT_FALSE(AesEncryptor::encryptToBase64("x", "short", "abcdef9876543210").has_value());
}

TEST(BrokerCrypto, VerifiesTheClientSignature) {
  const SignatureVerifier verifier(BuildSettings::current().rsaPublicKeyPem);
  ASSERT_TRUE(verifier.isValid());
  const RSAUtil::SignResult signature = RSAUtil::sign(QStringLiteral("1700000000000"));
  ASSERT_TRUE(signature.ok());
  EXPECT_TRUE(verifier.verify(QStringLiteral("1700000000000"), signature.signature));

  EXPECT_FALSE(verifier.verify(QStringLiteral("1700000000001"), signature.signature));
  QString tampered = signature.signature;
  // The replacement depends on the old character, so the signature really changes even if it held
  // an A there.
  tampered[10] = tampered[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  EXPECT_FALSE(verifier.verify(QStringLiteral("1700000000000"), tampered));
  EXPECT_FALSE(verifier.verify(QStringLiteral("1700000000000"), QStringLiteral("*") + signature.signature));
  EXPECT_FALSE(verifier.verify(QStringLiteral("1700000000000"), QString()));
}

TEST(BrokerCrypto, UnreadablePublicKeyAcceptsNothing) {
  const SignatureVerifier verifier("-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n");
  EXPECT_FALSE(verifier.isValid());
  EXPECT_FALSE(verifier.verify(QStringLiteral("1"), RSAUtil::sign(QStringLiteral("1")).signature));
}

TEST(BrokerCrypto, FrameChecksumMatchesTheClientChecksum) {
  // The length is passed because the body begins with a zero byte, at which a plain C string would
  // end.
  const QByteArray body("\x00\x01trade frame body\xff", 20);
  const quint32 crc = CRC32::compute(body);
  EXPECT_TRUE(FrameChecksum::matches(body, crc));
  QByteArray damaged = body;
  damaged[3] = char(damaged[3] ^ 0x01);
  EXPECT_FALSE(FrameChecksum::matches(damaged, crc));
  // The standard CRC-32 check value, independent of the client's own code.
  EXPECT_EQ(FrameChecksum::of("123456789"), 0xCBF43926u);
}

}  // namespace
