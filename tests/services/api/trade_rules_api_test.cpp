/*
 * Exercises the trade API end to end: a request goes out through the REST client to a broker whose
 * replies can be overridden per path, and the callback's answer is checked. The fixture opens a
 * session first and owns the QObject passed as context to the calls. Replies arrive
 * asynchronously, so each test stores what a callback delivers in an optional or a counter and
 * waits up to five seconds for it.
 */
#include "catalogue_walk_helpers.h"

#include "services/api/trade_api.h"
#include "universe/security_master.h"
#include "utils/sharedprefs/pref_keys.h"

#include <variant>

namespace {

constexpr qint64 kRulesUser = 42;
const QString kRulesPath = QStringLiteral("FinanceAppAPI/trade/queryMinChange");
const QString kRulesConfigPath = QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig");

// The first listed stock of a market (1 Hong Kong, 2 US, 3 A share) in the broker's universe.
qint64 firstStockOfMarket(int type) {
  for (const UniverseRecord& s : SecurityMaster::instance().all())
    if (s.kind == UniverseRecord::Kind::Stock && s.type == type && s.state == 1) return s.id;
  // Zero means no record matched; the tests pass it on as an id, so the rules lookup is what would
  // then fail.
  return 0;
}

qint64 hongKongRulesId() { return SecurityMaster::instance().byInnerCode(QStringLiteral("00700_XHKG"))->id; }

// The REST client signed in against the broker's own trading-rules routes.
}  // namespace

class TradeRulesApiTest : public RestClientFixture {
 protected:
  void SetUp() override {
    RestClientFixture::SetUp();
    // A skip or fatal failure inside the base SetUp only returns from that function, so it is
    // checked here before core is used.
    if (IsSkipped() || HasFatalFailure()) return;
    SharedPrefs::setString(QLatin1String(PrefKeys::kToken), QStringLiteral("rules-token"));
    SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), kRulesUser);
    core->openSession(QStringLiteral("rules-token"), kRulesUser);
    context = std::make_unique<QObject>();
  }
  void TearDown() override {
    // The context goes while the base fixture is still up, the reverse of the order in SetUp.
    context.reset();
    RestClientFixture::TearDown();
  }

  // The rules of a security, or the failure envelope.
  std::variant<MinChangeInfo, BaseResponse> rulesOf(qint64 id) {
    // Empty until one of the two callbacks runs, so the wait below ends on success and failure
    // alike.
    std::optional<std::variant<MinChangeInfo, BaseResponse>> out;
    TradeApi::getMinChange(
        context.get(), ReqMinChange{id}, [&](const RespMinChange& r) { out = r.data; },
        [&](const BaseResponse& e) { out = e; });
    EXPECT_TRUE(waitUntil([&] { return out.has_value(); }, 5000));
    // After a timeout this gives a default envelope, so a caller expecting rules fails its check
    // instead of reading an empty optional.
    return out.value_or(BaseResponse());
  }

  std::unique_ptr<QObject> context;
};

TEST_F(TradeRulesApiTest, EachMarketsSecurityComesWithItsRules) {
  struct Case {
    qint64 id;
    const char* currency;
  };
  for (const Case c :
       {Case{hongKongRulesId(), "HKD"}, Case{firstStockOfMarket(3), "CNY"}, Case{firstStockOfMarket(2), "USD"}}) {
    SCOPED_TRACE(c.id);
    const auto answer = rulesOf(c.id);
    ASSERT_TRUE(std::holds_alternative<MinChangeInfo>(answer));
    const MinChangeInfo& rules = std::get<MinChangeInfo>(answer);
    EXPECT_EQ(rules.currency, c.currency);
    EXPECT_GT(rules.handsnum, 0);
    EXPECT_LE(rules.minValue, rules.maxvalue);
    EXPECT_TRUE(rules.tick(10).has_value());
  }
}

TEST_F(TradeRulesApiTest, AnUnreadableRulesReplyArrivesAsUnknownError) {
  // The code "0" reports success, so the failure can only come from data that holds handsnum
  // alone.
  core->setSwitch(kRulesPath, RestSwitch::raw(R"({"code":"0","msg":"ok","data":{"handsnum":100}})"));
  const auto answer = rulesOf(hongKongRulesId());
  ASSERT_TRUE(std::holds_alternative<BaseResponse>(answer));
  EXPECT_EQ(std::get<BaseResponse>(answer).code, "999999");
  EXPECT_EQ(std::get<BaseResponse>(answer).msg, "未知错误");

  // The outer optional says whether the callback ran, the inner one what it delivered; an empty
  // inner value is the expected answer.
  std::optional<std::optional<RespMinChange>> closing;
  TradeApi::getMinChange2(context.get(), ReqMinChange{hongKongRulesId()},
                          [&](std::optional<RespMinChange> r) { closing = r; });
  ASSERT_TRUE(waitUntil([&] { return closing.has_value(); }, 5000));
  EXPECT_FALSE(closing->has_value());
}

TEST_F(TradeRulesApiTest, AlgorithmicConfigurationOfTheWrongShapeIsNotDelivered) {
  std::optional<AlgoTimeInfo> config;
  // Deliveries are counted because config keeps its first value and could not show a second
  // callback.
  int deliveries = 0;
  const auto query = [&] {
    TradeApi::queryAlgoTimeConfigure(context.get(), [&](const RespAlgoTimeConfigure& r) {
      config = r.data;
      ++deliveries;
    });
  };
  query();
  ASSERT_TRUE(waitUntil([&] { return deliveries == 1; }, 5000));
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->twapNumLimit.has_value());

  core->setSwitch(kRulesConfigPath, RestSwitch::raw(R"({"code":"0","msg":"ok","data":{"twaptime":20}})"));
  // Without this, the first query's request to the same path could satisfy the wait below.
  recorder().clear();
  query();
  ASSERT_TRUE(recorder().waitForRequest(ServerKind::Rest, QLatin1Char('/') + kRulesConfigPath));
  // A request sent after it completes after it: by then the bad reply was handled.
  const auto after = rulesOf(hongKongRulesId());
  drainEvents();
  EXPECT_TRUE(std::holds_alternative<MinChangeInfo>(after));
  EXPECT_EQ(deliveries, 1);
}
