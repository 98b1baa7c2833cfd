/*
 * Covers two promises of the client: what becomes of a completion when its context is gone or when
 * it throws, and how a request is stamped with a date and a signature. The ContextTest cases post
 * to one path and watch two signals, the completion's flag and the show and dismiss calls of the
 * loading indicator. The SigningTest cases need no server: they call the stamp, the rule that
 * derives the signed number and the interceptor directly.
 */
#include "rest_client_fixture.h"

#include "crypto/signature_verifier.h"
#include "utils/http/request_log_interceptor.h"
#include "utils/http/signed_value_rule.h"

#include "common/build_settings.h"

namespace {

class ContextTest : public RestClientFixture {};

const QString kRate = QStringLiteral("FinanceAppAPI/trade/queryRate");

TEST_F(ContextTest, ACompletionWhoseContextIsGoneIsDroppedButLoadingStillEnds) {
  serve(kRate);
  core->setSwitch(kRate, RestSwitch::held());
  bool called = false;
  // Owned through a pointer so that the test can destroy it in the middle of the call.
  auto context = std::make_unique<QObject>();
  HttpManager::getInstance()->post(context.get(), kRate, true, {}, [&called](const QJsonValue&) { called = true; });
  // The context goes while the server holds the call.
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kRate) == 1; }, kRoundTripBoundMs));
  context.reset();
  EXPECT_EQ(core->release(kRate), 1);
  // No completion is expected, so the indicator's dismissal is the only sign that the reply was
  // handled. The events are drained afterwards to give a wrongly queued completion its chance to
  // run before the flag is read.
  ASSERT_TRUE(waitUntil([&] { return loading.calls.size() == 2; }, kRoundTripBoundMs));
  drainEvents();
  EXPECT_FALSE(called);
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
}

TEST_F(ContextTest, ALivingContextGetsItsCompletionAfterTheCall) {
  serve(kRate);
  QObject context;
  bool called = false;
  HttpManager::getInstance()->post(&context, kRate, false, {}, [&called](const QJsonValue&) { called = true; });
  EXPECT_FALSE(called) << "completions never run inside the call";
  EXPECT_TRUE(waitUntil([&] { return called; }));
}

TEST_F(ContextTest, AThrowingCompletionStaysInsideTheClient) {
  serve(kRate);
  bool reached = false;
  HttpManager::getInstance()->post(nullptr, kRate, true, {}, [&reached](const QJsonValue&) {
    // Set before the throw, so the wait below can end. Qt does not support exceptions that leave
    // an event handler, so the client has to catch this one and still dismiss the indicator.
    reached = true;
    throw std::runtime_error("caller bug");
  });
  EXPECT_TRUE(waitUntil([&] { return reached; }));
  drainEvents();
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
}

TEST(SigningTest, TheStampSignsTheRuleOfItsOwnDate) {
  const qint64 now = 1712345678901;
  const auto stamp = RequestLogInterceptor::stamp(now);
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->currentDate, "1712345678901");
  EXPECT_EQ(stamp->signData.size(), 172);
  // The value is derived again from the same date and constants, which ties the signature to the
  // date sent beside it.
  const auto value = SignedValueRule::apply(now, BuildSettings::current().signing);
  ASSERT_TRUE(value);
  const SignatureVerifier verifier(BuildSettings::current().rsaPublicKeyPem);
  EXPECT_TRUE(verifier.verify(QString::number(*value), QString::fromLatin1(stamp->signData)));
  EXPECT_FALSE(verifier.verify(QString::number(now), QString::fromLatin1(stamp->signData)))
      << "the signature covers the derived value, not the date";
}

TEST(SigningTest, TheRuleNeedsAllItsConstants) {
  EXPECT_FALSE(SignedValueRule::apply(1, QJsonObject{}));
  QJsonObject constants{{"multiplier", 3}, {"addend", 4}, {"xorMask", 0}, {"modulus", 0}};
  EXPECT_FALSE(SignedValueRule::apply(1, constants)) << "a zero modulus cannot be used";
  constants.insert(QStringLiteral("modulus"), 1000);
  // 100 times 3 plus 4 is 304. The mask of 0 and the modulus of 1000 leave that number as it is.
  EXPECT_EQ(SignedValueRule::apply(100, constants), 304);
  // A factor that is no whole number is refused, not rounded.
  constants.insert(QStringLiteral("multiplier"), 1.5);
  EXPECT_FALSE(SignedValueRule::apply(1, constants));
}

TEST(SigningTest, ARequestStampedTwiceCarriesOnlyTheNewValues) {
  RequestLogInterceptor interceptor;
  HttpRequestData request;
  request.method = "GET";
  request.url = QUrl(QStringLiteral("http://127.0.0.1/x"));
  // Headers are a list of pairs, so a name can occur twice. The request starts with old stamp
  // values and is stamped two more times; an interceptor that only appended would leave three of
  // each.
  request.headers = {{"current_date", "1"}, {"sign_data", "old"}, {"Connection", "Close"}};
  ASSERT_TRUE(interceptor.onRequest(request).pass);
  ASSERT_TRUE(interceptor.onRequest(request).pass);
  int dates = 0;
  int signatures = 0;
  for (const auto& [name, value] : request.headers) {
    dates += name == "current_date";
    signatures += name == "sign_data";
    EXPECT_NE(value, "old");
    EXPECT_NE(value, "1");
  }
  EXPECT_EQ(dates, 1);
  EXPECT_EQ(signatures, 1);
}

}  // namespace
