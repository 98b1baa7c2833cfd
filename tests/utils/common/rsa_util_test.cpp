#include "utils/common/rsa_util.h"

#include "common/build_settings.h"

#include <gtest/gtest.h>

namespace {

// `openssl dgst -sha256 -sign` of "1700000000000" under the local test key.
const QString kSignature = QStringLiteral(
    "sVDntaf465Jwaz7D3dVB6dcBqj01ReDz0hbE+S1SnZYV8I5w43CLCfeEOQx5/F0nKRFcu0b4WTPfjPvJ5BHUrz0T0FCAJulia"
    "aoFpO9Ri46JY7gJWtpaigVeubtfcJ4UJvSafD6WKFTnBwcx+GZBL12rns6VbfTCkvYI3RxpyRA=");

TEST(RSAUtil, SignsLikeTheReferenceTool) {
  const RSAUtil::SignResult first = RSAUtil::sign(QStringLiteral("1700000000000"));
  ASSERT_TRUE(first.ok()) << first.error.toStdString();
  EXPECT_EQ(first.signature.size(), 172);
  EXPECT_EQ(first.signature, kSignature);
  // Deterministic padding: the same text always gives the same signature.
  EXPECT_EQ(RSAUtil::sign(QStringLiteral("1700000000000")).signature, kSignature);
  EXPECT_NE(RSAUtil::sign(QStringLiteral("1700000000001")).signature, kSignature);
}

TEST(RSAUtil, ToleratesUntidyPemText) {
  QByteArray untidy = BuildSettings::current().rsaPrivateKeyPem;
  untidy.replace("\n", "\r\n\r\n   \n");
  untidy = "  \n\t" + untidy + "\r\n  \n";
  const RSAUtil::KeyResult key = RSAUtil::parsePrivateKey(untidy);
  ASSERT_TRUE(key.ok()) << key.error.toStdString();
  EXPECT_EQ(RSAUtil::sign(QStringLiteral("1700000000000"), key).signature, kSignature);
}

TEST(RSAUtil, BrokenKeysFailAsValuesWithoutKeyMaterial) {
  const QByteArray pem = BuildSettings::current().rsaPrivateKeyPem;
  const QList<QByteArray> lines = pem.trimmed().split('\n');
  ASSERT_GT(lines.size(), 3);
  const QByteArray secretLine = lines.at(1).trimmed();

  QByteArray truncated;
  for (int i = 0; i < lines.size() / 2; ++i) truncated += lines.at(i) + '\n';
  const QByteArray cases[] = {QByteArray(), "-----BEGIN PRIVATE KEY-----\n*not base64*\n", truncated};
  for (const QByteArray& broken : cases) {
    const RSAUtil::KeyResult key = RSAUtil::parsePrivateKey(broken);
    EXPECT_FALSE(key.ok());
    EXPECT_FALSE(key.error.isEmpty());
    EXPECT_FALSE(key.error.toLatin1().contains(secretLine));
    const RSAUtil::SignResult signature = RSAUtil::sign(QStringLiteral("1"), key);
    EXPECT_FALSE(signature.ok());
    EXPECT_TRUE(signature.signature.isEmpty());
  }
}

TEST(RSAUtil, SignsTheLowByteOfEachUtf16Unit) {
  // U+0131 and U+0031 share their low byte, so they sign alike.
  EXPECT_EQ(RSAUtil::signedBytes(QStringLiteral("a\u01311")), QByteArray("a11"));
  EXPECT_EQ(RSAUtil::sign(QStringLiteral("\u0131")).signature, RSAUtil::sign(QStringLiteral("1")).signature);
}

}  // namespace
