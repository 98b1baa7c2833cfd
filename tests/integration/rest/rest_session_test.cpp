#include "../../utils/http/rest_client_fixture.h"

#include "services/api/api_forms.h"
#include "utils/sharedprefs/pref_keys.h"

namespace {

// A signed-in user's session as the broker keeps it: the stored token opens
// closed paths while the broker knows it, and once the broker drops it the
// next call ends the session and returns the window to the login route.
class RestSessionTest : public RestClientFixture {};

TEST_F(RestSessionTest, ATokenTheBrokerDropsEndsTheSession) {
  const QString path = QStringLiteral("FinanceAppAPI/message/list");
  core->handle("POST", path, [](const RestCall& call) { return RestCore::ok(QString::number(call.uid)); });
  core->openSession(QStringLiteral("session-token"), 9001);
  SharedPrefs::setString(QLatin1String(PrefKeys::kToken), QStringLiteral("session-token"));
  SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), 9001);
  SharedPrefs::setBool(QLatin1String(PrefKeys::kEmailLogin), true);
  navigator.currentRoute = QStringLiteral("/main");

  QStringList seen;
  auto call = [&] {
    HttpManager::getInstance()->post(
        nullptr, path, false, {},
        ApiForms::dataValue([&](const QJsonValue& data) { seen << QStringLiteral("ok:") + data.toString(); },
                            [&](const BaseResponse& e) { seen << QStringLiteral("error:") + e.code; }));
  };
  call();
  ASSERT_TRUE(waitUntil([&] { return !seen.isEmpty(); }));
  EXPECT_EQ(seen, QStringList{QStringLiteral("ok:9001")});

  core->closeSession(QStringLiteral("session-token"));
  call();
  ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute == QLatin1String("/login"); }));
  drainEvents();
  EXPECT_EQ(seen.size(), 1) << "the expiry reply reaches no callback";
  EXPECT_FALSE(SharedPrefs::getBool(QLatin1String(PrefKeys::kEmailLogin)));
  EXPECT_EQ(sessionEnd.calls, (QStringList{"endTradeSession", "endQuoteSession"}));
  const auto outcome = core->lastOutcome(path);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->passed()) << "the request itself was well formed";
}

}  // namespace
