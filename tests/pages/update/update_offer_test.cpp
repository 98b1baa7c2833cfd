/*
 * Checks which version replies lead to an update offer, and which download addresses are accepted.
 * A canned JSON reply goes through RespUpdateVersion::fromJson and then UpdateOffer::from, and the
 * tests look at the resulting offer. The address test skips that path and hands its strings
 * straight to UpdateFrontLogic::isSafeAddress.
 */
#include "pages/update/update_offer.h"
#include "pages/update/update_front_logic.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// An empty result has two sources, a reply that does not parse and a parsed reply that holds no
// offer; callers cannot tell them apart.
std::optional<UpdateOffer> offerOf(const char* json) {
  const std::optional<RespUpdateVersion> reply = RespUpdateVersion::fromJson(QJsonDocument::fromJson(json).object());
  if (!reply) return std::nullopt;
  return UpdateOffer::from(*reply);
}

TEST(UpdateOfferTest, OnlyANewVersionIsOfferedAndOnlyForceUpdateOneForces) {
  struct Case {
    const char* json;
    bool offered, forced;
  };
  const Case cases[] = {
      {R"({"code":"0","data":{"hasNewVersion":"1","forceUpdate":"1","url":"https://a.example/c.zip"}})", true, true},
      {R"({"code":"0","data":{"hasNewVersion":"1","forceUpdate":"0"}})", true, false},
      {R"({"code":"0","data":{"hasNewVersion":"1","forceUpdate":""}})", true, false},
      {R"({"code":"0","data":{"hasNewVersion":"1"}})", true, false},
      {R"({"code":"0","data":{"hasNewVersion":"0","forceUpdate":"1"}})", false, false},
      {R"({"code":"0","data":{}})", false, false},
      {R"({"code":"0","msg":""})", false, false},
  };
  for (const Case& c : cases) {
    const std::optional<UpdateOffer> offer = offerOf(c.json);
    EXPECT_EQ(offer.has_value(), c.offered) << c.json;
    // Without an offer there is no force flag to read, so the forced column counts only in rows
    // that expect an offer.
    if (offer) {
      EXPECT_EQ(offer->force, c.forced) << c.json;
    }
  }
}

TEST(UpdateOfferTest, CarriesNameAndAddress) {
  const auto offer =
      offerOf(R"({"code":"0","data":{"hasNewVersion":"1","versionName":"V2.3.0","url":"https://a.example/c.zip"}})");
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->versionName, "V2.3.0");
  EXPECT_EQ(offer->url, "https://a.example/c.zip");
}

TEST(UpdateAddressTest, OnlyAbsoluteWebAddressesWithoutControlCharacters) {
  struct Case {
    QString url;
    bool safe;
  };
  const Case cases[] = {
      {"https://dl.example.com/client/2.3.0.zip", true},
      {"http://dl.example.com/client.exe?v=2", true},
      {"HTTPS://dl.example.com/c.zip", true},
      {"", false},
      {"ftp://dl.example.com/c.zip", false},
      {"file:///C:/Windows/system32/cmd.exe", false},
      {"/client/2.3.0.zip", false},
      {"dl.example.com/c.zip", false},
      {"https:///c.zip", false},
      {"calc.exe & https://dl.example.com", false},
      {"https://dl.example.com/c.zip\n", false},
      {QStringLiteral("https://dl.example.com/c") + QChar(0x07) + ".zip", false},
      {QStringLiteral("https://dl.example.com/") + QChar(0x202E) + "piz.exe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UpdateFrontLogic::isSafeAddress(c.url), c.safe) << c.url.toStdString();
}

}  // namespace
