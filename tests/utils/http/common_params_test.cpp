/*
 * Checks what the client adds to a caller's request: the common parameters in body and query, the
 * default headers, and the date and signature stamp. Tests post to a served path and compare the
 * recorded bytes exactly, so the order of keys counts as well as their values. Session and locale
 * come from shared stores that are read at each request.
 */
#include "rest_client_fixture.h"

#include "utils/http/http_client_options.h"

#include <QRegularExpression>

namespace {

class CommonParamsTest : public RestClientFixture {};

const QString kMarkets = QStringLiteral("FinanceAppAPI/trade/queryMarkets");

TEST_F(CommonParamsTest, SignedOutPostCarriesExactlyTheSixInOrderInBodyAndQuery) {
  serve(kMarkets);
  ASSERT_TRUE(post(kMarkets));
  const auto request = recorder().waitForRequest(ServerKind::Rest, u'/' + kMarkets);
  ASSERT_TRUE(request);
  // Compared as bytes: signed out, both ids are the number 0, not a string or null, and the token
  // is present though empty.
  EXPECT_EQ(
      request->body,
      R"({"marketNo":"PC_Seldra_Zorbel_Windows","versionNo":10003,"token":"","uid":0,"userid":0,"language":"zh"})");
  EXPECT_EQ(request->query, "marketNo=PC_Seldra_Zorbel_Windows&versionNo=10003&token=&uid=0&userid=0&language=zh");
  const auto checked = outcome(kMarkets);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(checked->passed()) << checked->failure.toStdString();
}

TEST_F(CommonParamsTest, CallerValuesForMarketNoAndUseridStayOthersAreReplacedInPlace) {
  serve(kMarkets);
  ASSERT_TRUE(post(kMarkets, OrderedJsonMap{{"marketNo", "X"}, {"userid", 9}, {"versionNo", 1}, {"language", "fr"}}));
  const auto request = recorder().waitForRequest(ServerKind::Rest, u'/' + kMarkets);
  ASSERT_TRUE(request);
  // A key the caller gave keeps its place even when its value is replaced: versionNo goes from 1
  // to 10003 and language from "fr" to "zh" where they stood. The missing token and uid are added
  // at the end.
  EXPECT_EQ(request->body, R"({"marketNo":"X","userid":9,"versionNo":10003,"language":"zh","token":"","uid":0})");
}

TEST_F(CommonParamsTest, HeadersCarryTheDefaultsAndAVerifiedStamp) {
  serve(kMarkets);
  ASSERT_TRUE(post(kMarkets));
  const auto request = recorder().waitForRequest(ServerKind::Rest, u'/' + kMarkets);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->header("Content-Type"), "application/json;Charset=UTF-8");
  EXPECT_EQ(request->header("Accept-Language"), "zh,zh-cn");
  EXPECT_EQ(request->header("Accept-Encoding"), "gzip,deflate");
  // Lowercased before comparing because the default header is spelled "Close".
  EXPECT_EQ(request->header("Connection").toLower(), "close");
  EXPECT_EQ(request->header("current_date"), QByteArray::number(kNow));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}$"))
                  .match(QString::fromLatin1(request->header("current_date")))
                  .hasMatch());
  // Checks only the length; whether the signature matches is told by signatureOk below.
  EXPECT_EQ(request->header("sign_data").size(), 172);
  const auto checked = outcome(kMarkets);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(checked->dateOk);
  EXPECT_TRUE(checked->signatureOk);
}

TEST_F(CommonParamsTest, StoredSessionAndLocaleAreReadAfreshForEveryRequest) {
  serve(kMarkets);
  SharedPrefs::setString(QStringLiteral("token"), QStringLiteral("tk"));
  // One stored id fills both uid and userid. It is 2^53 + 1, so a detour through a double would
  // show as a changed last digit.
  SharedPrefs::setInt(QStringLiteral("userId"), 9007199254740993);
  struct Case {
    const char* locale;
    const char* language;
  };
  // "" is no locale at all. (A bare "zh" cannot be set: the text layer
  // completes it to zh_CN.)
  const Case cases[] = {{"zh_CN", "zh"}, {"zh_TW", "en"}, {"zh_HK", "en"}, {"en_US", "en"}, {"", "en"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    if (*c.locale == 0) {
      Texts::clearLocale();
    } else {
      Texts::setLocale(QString::fromLatin1(c.locale));
    }
    // All rounds post to the same path, so without clearing, the wait below could return the
    // request of an earlier round.
    recorder().clear();
    ASSERT_TRUE(post(kMarkets));
    const auto request = recorder().waitForRequest(ServerKind::Rest, u'/' + kMarkets);
    ASSERT_TRUE(request);
    // The body is joined from pieces so that only the language varies between rounds; token and
    // ids must come out the same each time.
    EXPECT_EQ(request->body, QByteArray(R"({"marketNo":"PC_Seldra_Zorbel_Windows","versionNo":10003,"token":"tk",)"
                                        R"("uid":9007199254740993,"userid":9007199254740993,"language":")") +
                                 c.language + "\"}");
  }
}

TEST(HttpClientOptionsTest, DefaultsAreTheProductionValues) {
  // Built directly, without the fixture, so the checks see the type's own defaults and not options
  // set for a test.
  const HttpClientOptions options;
  EXPECT_EQ(options.connectTimeoutMs, 15000);
  EXPECT_EQ(options.receiveTimeoutMs, 60000);
  // Left unset, which is distinct from a limit of zero.
  EXPECT_FALSE(options.sendTimeoutMs.has_value());
  const HttpHeaderList expected{{"Connection", "Close"},
                                {"Content-Type", "application/json;Charset=UTF-8"},
                                {"Accept-Language", "zh,zh-cn"},
                                {"Accept-Encoding", "gzip,deflate"}};
  EXPECT_EQ(options.headers, expected);
}

}  // namespace
