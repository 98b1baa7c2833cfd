/*
 * Checks what a login-expiry code in a reply does to the session, through posts whose effects are
 * recorded: whether the completion ran, the calls on the loading indicator, the navigator and the
 * session end, and a count of kLoginOutRefresh pushes. Signed in, the code ends the session and
 * the caller hears nothing; signed out, the reply is only consumed; a reply to a request of an
 * ended session acts on nothing. The kEmailLogin preference selects signed in or out, so the tests
 * set it before posting.
 */
#include "rest_client_fixture.h"

#include "services/bean/common/base_response.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/http/session_end.h"
#include "utils/sharedprefs/pref_keys.h"

namespace {

const QString kList = QStringLiteral("FinanceAppAPI/message/list");

class LoginExpiryTest : public RestClientFixture {
 protected:
  void SetUp() override {
    RestClientFixture::SetUp();
    subscription = SocketPushes::on(&listener, SocketPushes::Push::kLoginOutRefresh, [this] { ++events; });
    SharedPrefs::setString(QLatin1String(PrefKeys::kToken), QStringLiteral("tok"));
    SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), 42);
  }

  // Posts with the loading indicator; answers whether the completion ran.
  bool postExpecting(const QJsonValue& code) { return postAnswered(RestSwitch::expiry(code)); }
  bool postAnswered(const RestSwitch& reply) {
    core->setSwitch(kList, reply);
    // Held by the completion: one run after a failed wait lands there.
    const auto called = std::make_shared<bool>(false);
    // Cleared first, since the wait below looks at the last entry: a dismissal left by an earlier
    // post would end it at once.
    loading.calls.clear();
    HttpManager::getInstance()->post(nullptr, kList, true, {}, [called](const QJsonValue&) { *called = true; });
    // The call's own dismissal is the last thing that happens to a consumed reply.
    EXPECT_TRUE(waitUntil([&] { return loading.calls.endsWith(QStringLiteral("dismiss")); }));
    // Lets queued events run before the flag is read, so that a completion arriving behind the
    // dismissal still counts.
    drainEvents();
    return *called;
  }

  // Declared ahead of the subscription and so destroyed after it, as members go in reverse order.
  QObject listener;
  EventSubscription subscription;
  int events = 0;
};

TEST_F(LoginExpiryTest, SignedInEveryExpiryCodeEndsTheSessionAndReachesNoCallback) {
  const QJsonValue codes[] = {QStringLiteral("000002"), QStringLiteral("000003"), QStringLiteral("100"), 100};
  for (const QJsonValue& code : codes) {
    SCOPED_TRACE(BaseResponse::valueText(code).toStdString());
    // Set again each round, because the round before left it false.
    SharedPrefs::setBool(QLatin1String(PrefKeys::kEmailLogin), true);
    navigator.openOverlays = 3;
    navigator.calls.clear();
    navigator.currentRoute = QStringLiteral("/main");
    sessionEnd.calls.clear();
    events = 0;

    EXPECT_FALSE(postExpecting(code));
    // The fallback is true, so this passes only if false was really stored; a removed key would
    // fail.
    EXPECT_FALSE(SharedPrefs::getBool(QLatin1String(PrefKeys::kEmailLogin), true));
    EXPECT_EQ(sessionEnd.calls, (QStringList{"endTradeSession", "endQuoteSession"}));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(navigator.calls, QStringList{"replace:/login"});
    EXPECT_EQ(navigator.openOverlays, 0) << "every dialog closes";
    EXPECT_EQ(navigator.currentRoute, QStringLiteral("/login"));
    EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"})) << "the end takes the indicator down";
    // The session's data stays.
    EXPECT_EQ(SharedPrefs::getString(QLatin1String(PrefKeys::kToken)), QStringLiteral("tok"));
    EXPECT_EQ(SharedPrefs::getInt(QLatin1String(PrefKeys::kUserId)), 42);
  }
}

TEST_F(LoginExpiryTest, SignedOutTheReplyIsConsumedAndNothingElseChanges) {
  SharedPrefs::setBool(QLatin1String(PrefKeys::kEmailLogin), false);
  navigator.openOverlays = 3;
  EXPECT_FALSE(postExpecting(100));
  EXPECT_FALSE(SharedPrefs::getBool(QLatin1String(PrefKeys::kEmailLogin), true));
  EXPECT_TRUE(sessionEnd.calls.isEmpty());
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_EQ(navigator.openOverlays, 3);
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"})) << "only the call's own indicator comes down";
}

// A request on its way when its customer signed out, answered once the
// next one signed in: whatever it answers (the old token refused with an
// expiry code, or a reply of the old customer's data, or a failure) acts
// neither on the next session nor through its caller.
TEST_F(LoginExpiryTest, ARequestOfASessionThatEndedActsOnNothingWhenAnsweredInTheNext) {
  struct Case {
    const char* name;
    RestSwitch reply;
  };
  const Case cases[] = {{"000002", RestSwitch::expiry(QStringLiteral("000002"))},
                        {"000003", RestSwitch::expiry(QStringLiteral("000003"))},
                        {"text 100", RestSwitch::expiry(QStringLiteral("100"))},
                        {"number 100", RestSwitch::expiry(100)},
                        {"the old customer's data", RestSwitch::raw(R"({"code":"0","data":{"userid":42}})")},
                        {"a refusal", RestSwitch::failure(QStringLiteral("1"), QStringLiteral("refused"))},
                        {"a transport failure", RestSwitch::httpStatus(500)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedPrefs::setBool(QLatin1String(PrefKeys::kEmailLogin), true);
    // The reply is kept back until release() below, so that the session can change while the
    // request is under way.
    core->setSwitch(kList, c.reply.heldBack());
    bool called = false;
    loading.calls.clear();
    HttpManager::getInstance()->post(nullptr, kList, true, {}, [&called](const QJsonValue&) { called = true; });
    // Waiting until the server holds the request makes it one already on its way when the session
    // ends, not one stopped before sending.
    ASSERT_TRUE(waitUntil([&] { return core->heldCount(kList) == 1; }, kRoundTripBoundMs));
    SessionEnd::endSession();
    drainEvents();
    // The next customer signs in, and a call of the new session shows the indicator.
    SharedPrefs::setBool(QLatin1String(PrefKeys::kEmailLogin), true);
    // endSession() above left its own records; with them cleared, what shows up later comes from
    // the late reply.
    navigator.calls.clear();
    sessionEnd.calls.clear();
    events = 0;
    Seams::loadingOverlay().show();

    // Neither a callback nor a dismissal is due, so the console's response line serves as the sign
    // that the reply was handled: with 2 such lines before the release, the wait ends at the
    // third.
    const qsizetype replies = console.filter(QStringLiteral("RESPONSE ====")).size();
    ASSERT_EQ(core->release(kList), 1);
    ASSERT_TRUE(
        waitUntil([&] { return console.filter(QStringLiteral("RESPONSE ====")).size() > replies; }, kRoundTripBoundMs));
    drainEvents();
    EXPECT_FALSE(called);
    EXPECT_TRUE(SharedPrefs::getBool(QLatin1String(PrefKeys::kEmailLogin), false));
    EXPECT_TRUE(sessionEnd.calls.isEmpty());
    EXPECT_TRUE(navigator.calls.isEmpty());
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(loading.showing) << "the next session's indicator stays";
    // Takes down the indicator shown for the next session, so that the following case starts
    // without it.
    Seams::loadingOverlay().dismiss();
  }
}

TEST_F(LoginExpiryTest, OtherFailureCodesReachTheCaller) {
  SharedPrefs::setBool(QLatin1String(PrefKeys::kEmailLogin), true);
  core->openSession(QStringLiteral("tok"), 42);
  // Near misses of the expiry codes: 2 without the zeros of 000002, and 100 written with a
  // fraction, a leading zero or a trailing space. Each reaches the completion, so a code counts as
  // written and not by its numeric value.
  for (const QByteArray& body : {QByteArray(R"({"code":"2"})"), QByteArray(R"({"code":100.0})"),
                                 QByteArray(R"({"code":"0100"})"), QByteArray(R"({"code":"100 "})")}) {
    EXPECT_TRUE(postAnswered(RestSwitch::raw(body))) << body.toStdString();
  }
  EXPECT_TRUE(SharedPrefs::getBool(QLatin1String(PrefKeys::kEmailLogin)));
  EXPECT_EQ(events, 0);
}

}  // namespace
