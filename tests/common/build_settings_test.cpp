#include "common/build_settings.h"

#include <gtest/gtest.h>

TEST(BuildSettings, EmbeddedLocalConfigurationIsComplete) {
  const BuildSettings& s = BuildSettings::current();
  EXPECT_EQ(s.aesKey.size(), 32);
  EXPECT_EQ(s.aesIv.size(), 16);
  EXPECT_TRUE(s.rsaPrivateKeyPem.startsWith("-----BEGIN PRIVATE KEY-----"));
  for (const QString& url :
       {s.configServerProduction, s.configServerProductionFallback, s.configServerQa, s.configServerDevelopment}) {
    EXPECT_TRUE(url.endsWith(QLatin1Char('/'))) << url.toStdString();
  }
}

TEST(BuildSettings, RejectsMalformedFiles) {
  QString error;
  EXPECT_FALSE(BuildSettings::parse("not json", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(BuildSettings::parse(R"({"aesKey":"short","aesIv":"abcdef9876543210"})", &error));
}
