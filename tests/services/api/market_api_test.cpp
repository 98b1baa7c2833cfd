/*
 * Checks how MarketApi turns the broker's replies into callbacks, cached bytes and request
 * parameters. A test either lets the broker answer by itself or puts a RestSwitch on a path to
 * force a reply, then starts a call and runs events until a callback has fired. The universe tests
 * also use a temporary documents folder and a shipped text, because that call can deliver a local
 * copy ahead of the server's. SetUp gives the same token and user to the prefs and to the broker's
 * session before a test makes its calls.
 */
#include "../../utils/http/rest_client_fixture.h"

#include "services/api/market_api.h"
#include "support/queued_work.h"
#include "universe/security_master.h"
#include "utils/common/file_helpers.h"
#include "utils/common/file_util.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace {

// The broker's id of a universe security.
qint64 idOf(const char* innerCode) { return SecurityMaster::instance().byInnerCode(innerCode)->id; }

const QString kUniversePath = QStringLiteral("FinanceAppAPI/stock/index");

// A universe whose one block carries `name`, so that deliveries can be told apart.
QByteArray universeText(const QString& name, const QString& order = QStringLiteral("msg-first")) {
  // One complete block with a single security. The failure test further down sends a block with
  // nothing but an id and expects the whole reply to be refused, so keys cannot be dropped from
  // here freely.
  const QString block =
      QStringLiteral(R"({"id":1,"name":"%1","marketCode":"HK","stockList":[{"id":7,"name":"s","code":"c"}],)"
                     R"("hotPlateList":[],"stockIndexList":[],"plateList":[]})")
          .arg(name);
  // Any order other than "msg-first" puts "data" in front. Both forms mean the same, so a test can
  // tell bytes copied from the server from bytes written again by the client.
  if (order == QLatin1String("msg-first"))
    return QStringLiteral(R"({"msg":"ok","code":"0","data":[%1]})").arg(block).toUtf8();
  return QStringLiteral(R"({"data":[%1],"code":"0","msg":"ok"})").arg(block).toUtf8();
}

class MarketApiTest : public RestClientFixture {
 protected:
  void SetUp() override {
    RestClientFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before `core` is used.
    if (HasFatalFailure()) return;
    SharedPrefs::setString(QLatin1String(PrefKeys::kToken), QStringLiteral("market-token"));
    SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), 42);
    // The broker must know the token and user that the prefs hold, or the client's requests would
    // not belong to a session it has open.
    core->openSession(QStringLiteral("market-token"), 42);
    FileUtil::setDocumentsFolder(documents.path());
    // The lambda reads `shipped` when it is called, so a test may set the text after SetUp. It
    // holds `this`, which is why TearDown takes it out again.
    MarketApi::setShippedUniverseSource([this] { return shipped; });
    context = std::make_unique<QObject>();
  }

  void TearDown() override {
    MarketApi::setShippedUniverseSource({});
    // A queued universe decoding or cache write would make the deleted folder again.
    EXPECT_TRUE(waitForQueuedWork(kRoundTripBoundMs));
    // The folder is reset after the queued work has finished; in the other order a late cache
    // write would go to a different folder than the test's own.
    FileUtil::setDocumentsFolder(QString());
    RestClientFixture::TearDown();
  }

  // Opening with WriteOnly empties the file first, and the QFile destructor flushes and closes it,
  // so the bytes are on disk on return. A failed ASSERT leaves just this helper, not the test that
  // called it.
  void writeCache(const QByteArray& bytes) {
    QFile file(FileUtil::cacheFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A missing file reads as empty bytes, so callers can poll this before the first cache write has
  // happened.
  QByteArray cacheBytes() const {
    QFile file(FileUtil::cacheFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Names of the first block of every delivery, in order. Returns once the
  // server's delivery came and its cache write landed (or the server step
  // failed), so that nothing of this call reaches the next one.
  QStringList runUniverse() {
    // Shared ownership lets the callbacks outlive this function: if a wait runs out, `context` is
    // still alive and a late reply may yet write here.
    auto seen = std::make_shared<QStringList>();
    auto failed = std::make_shared<bool>(false);
    MarketApi::getStockIndex(
        context.get(), [seen](const RespStockIndex& r) { *seen << (r.data.isEmpty() ? QString() : r.data[0].name); },
        [failed](const BaseResponse&) { *failed = true; });
    // The server's delivery is recognised by its block name, so a test using this helper must name
    // that block "server". With another name the wait would run to its bound unless the call
    // fails.
    waitUntil([&] { return *failed || seen->contains(QStringLiteral("server")); }, kRoundTripBoundMs);
    if (!*failed) waitUntil([&] { return cacheBytes().contains(R"("name":"server")"); }, kRoundTripBoundMs);
    // Lets a surplus delivery arrive before the list is returned, so that the exact comparisons in
    // the tests would catch it.
    drainEvents();
    return *seen;
  }

  QTemporaryDir documents;
  // Empty means that no shipped text exists; a test has to set it to get a shipped delivery.
  std::optional<QString> shipped;
  std::unique_ptr<QObject> context;
};

// With a cache present the shipped text is not delivered, although it is set here.
TEST_F(MarketApiTest, UniverseFromCacheThenServerAndTheCacheHoldsTheServerCopyInWriterOrder) {
  writeCache(universeText("cached"));
  shipped = QString::fromUtf8(universeText("shipped"));
  // The server sends "data" first while the cache is expected to begin with "msg". The cache must
  // therefore be written from the decoded record and not copied from the reply.
  core->setSwitch(kUniversePath, RestSwitch::raw(universeText("server", "data-first")));
  EXPECT_EQ(runUniverse(), (QStringList{"cached", "server"}));
  ASSERT_TRUE(waitUntil([&] { return cacheBytes().contains("server"); }, kRoundTripBoundMs));
  const QByteArray cache = cacheBytes();
  EXPECT_TRUE(cache.startsWith(R"({"msg":"ok","code":"0","data":[{"id":1,"name":"server")")) << cache.constData();
  // Decoding and writing again must give the same bytes, which shows that the cache is already in
  // the writer's own form.
  EXPECT_EQ(respStockIndexToJson(*respStockIndexFromJson(cache)).toUtf8(), cache);
}

TEST_F(MarketApiTest, UniverseWithoutCacheOrShippedTextDeliversOnlyFromTheServer) {
  core->setSwitch(kUniversePath, RestSwitch::raw(universeText("server")));
  EXPECT_EQ(runUniverse(), (QStringList{"server"}));
}

TEST_F(MarketApiTest, UndecodableCacheIsSkippedForTheShippedText) {
  // Three ways to be unusable: broken JSON, binary bytes, and valid JSON without "data". The
  // second needs its length of 10 given, because its third byte is a NUL and a plain C string
  // would end there after two bytes.
  const QByteArray cases[] = {QByteArray("{not json"), QByteArray("\xff\xfe\x00garbage", 10),
                              QByteArray(R"({"msg":"ok","code":"0"})")};
  for (const QByteArray& broken : cases) {
    // The round before left the server's copy in the cache, so the broken bytes have to be written
    // anew each time.
    writeCache(broken);
    shipped = QString::fromUtf8(universeText("shipped"));
    core->setSwitch(kUniversePath, RestSwitch::raw(universeText("server")));
    EXPECT_EQ(runUniverse(), (QStringList{"shipped", "server"})) << broken.toHex().constData();
  }
}

// The failure callback comes in addition to the cached delivery, not in place of it, and the cache
// file keeps its exact bytes.
TEST_F(MarketApiTest, FailedServerStepKeepsTheCacheAndTellsOnlyOnFailure) {
  const QByteArray cached = universeText("cached");
  // The third reply has code "0" but an incomplete block. It must still count as a failure, so the
  // code checked below cannot be the one from the reply.
  const RestSwitch failures[] = {RestSwitch::failure("1", "busy"), RestSwitch::drop(),
                                 RestSwitch::raw(R"({"code":"0","msg":"ok","data":[{"id":1}]})"),
                                 RestSwitch::raw(R"({"code":"1","msg":"no","data":[]})")};
  for (const RestSwitch& failure : failures) {
    writeCache(cached);
    core->setSwitch(kUniversePath, failure);
    QStringList seen;
    std::optional<BaseResponse> failed;
    MarketApi::getStockIndex(
        context.get(), [&seen](const RespStockIndex& r) { seen << r.data[0].name; },
        [&failed](const BaseResponse& e) { failed = e; });
    ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }, kRoundTripBoundMs));
    drainEvents();
    EXPECT_EQ(seen, (QStringList{"cached"}));
    EXPECT_NE(failed->code, "0");
    EXPECT_EQ(cacheBytes(), cached);
  }
}

// The call's context decides who is told, not whether the work is done: the reply is still decoded
// and cached after the owner is gone.
TEST_F(MarketApiTest, UniverseCallerGoneGetsNothingButTheCacheIsStillReplaced) {
  writeCache(universeText("cached"));
  core->setSwitch(kUniversePath, RestSwitch::raw(universeText("server")).heldBack());
  int deliveries = 0;
  auto owner = std::make_unique<QObject>();
  MarketApi::getStockIndex(owner.get(), [&deliveries](const RespStockIndex&) { ++deliveries; });
  // The owner goes before events run again. A count of zero at the end thus also shows that the
  // cached copy is not delivered inside the call itself, while the owner was still alive.
  owner.reset();
  // Releasing makes sense once the broker holds the request; an earlier release would find nothing
  // to let go and return 0 instead of 1.
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kUniversePath) == 1; }, kRoundTripBoundMs));
  EXPECT_EQ(core->release(kUniversePath), 1);
  EXPECT_TRUE(waitUntil([&] { return cacheBytes().contains("server"); }, kRoundTripBoundMs));
  drainEvents();
  EXPECT_EQ(deliveries, 0);
}

TEST_F(MarketApiTest, MarketsFromTheBrokerCarryTextIds) {
  std::optional<RespStockMarket> markets;
  MarketApi::queryMarkets(context.get(), [&markets](const RespStockMarket& r) { markets = r; });
  ASSERT_TRUE(waitUntil([&] { return markets.has_value(); }));
  QStringList ids;
  for (const StockMarketInfo& m : markets->data) ids << m.id;
  EXPECT_EQ(ids, (QStringList{"101", "102", "103", "104", "105", "106"}));
}

// A refusal by the broker keeps its own code, here "7". A dropped connection and a reply that
// cannot become a table both report "999999", even when the reply itself says "0".
TEST_F(MarketApiTest, MarketsThatMakeNoTableCallOnlyOnFailure) {
  const QString path = QStringLiteral("FinanceAppAPI/trade/queryMarkets");
  const struct {
    RestSwitch reply;
    const char* code;
  } cases[] = {{RestSwitch::raw(R"({"code":"0","msg":"ok","data":{}})"), "999999"},
               {RestSwitch::raw(R"({"code":"0","msg":"ok","data":[{"id":101}]})"), "999999"},
               {RestSwitch::failure("7", "closed"), "7"},
               {RestSwitch::drop(), "999999"}};
  for (const auto& c : cases) {
    core->setSwitch(path, c.reply);
    int called = 0;
    std::optional<BaseResponse> failed;
    MarketApi::queryMarkets(
        context.get(), [&called](const RespStockMarket&) { ++called; },
        [&failed](const BaseResponse& e) { failed = e; });
    ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }));
    EXPECT_EQ(failed->code, c.code);
    EXPECT_EQ(called, 0);
  }
}

// The text "0" is accepted as a success code by the other operations tested here, but this one
// must not deliver on it.
TEST_F(MarketApiTest, MainIndexWithATextCodeIsNotDelivered) {
  const QString path = QStringLiteral("apix/v1/hqdata/GetMainIndexMsg");
  core->setSwitch(path, RestSwitch::raw(R"({"code":"0","msg":"ok","data":{"indexInfos":[]}})"));
  int called = 0;
  MarketApi::getStockMainIndex(context.get(), [&called](const RespStockMarketIndex&) { ++called; });
  ASSERT_TRUE(outcome(path));
  core->clearSwitch(path);
  std::optional<RespStockMarketIndex> reply;
  MarketApi::getStockMainIndex(context.get(), [&reply](const RespStockMarketIndex& r) { reply = r; });
  ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
  // Read after a second call has completed, which gives a wrong delivery from the first one time
  // to show up.
  EXPECT_EQ(called, 0);
  QStringList codes;
  for (const IndexInfo& i : reply->data.indexInfos) codes << i.code;
  EXPECT_EQ(codes, (QStringList{"000001_XSHG", "399001_XSHE", "000300_XSHG"}));
}

// The preference is set to false and isDelay must still be sent as 1, so the preference has no
// influence on this call.
TEST_F(MarketApiTest, TickSendsTheCodesTextUnchangedAndAlwaysDelayed) {
  SharedPrefs::setBool(QLatin1String(PrefKeys::kIsDelayMarket), false);
  std::optional<RespStockTick> ticks;
  MarketApi::getStockTick(
      context.get(), "00700_XHKG,600000_XSHG,", 5, [&ticks](const RespStockTick& r) { ticks = r; },
      [](const BaseResponse&) {});
  ASSERT_TRUE(waitUntil([&] { return ticks.has_value(); }));
  const auto sent = outcome(QStringLiteral("apix/v1/hqdata/GetTick"));
  ASSERT_TRUE(sent);
  // The trailing comma is sent as given. The broker answers it with two rows, not with a third one
  // for the empty piece after the comma.
  EXPECT_EQ(sent->params.value("contractNo").toString(), "00700_XHKG,600000_XSHG,");
  EXPECT_EQ(sent->params.value("isDelay").toInteger(), 1);
  EXPECT_EQ(sent->params.value("tickType").toInteger(), 1);
  ASSERT_EQ(ticks->data.size(), 2);
  EXPECT_EQ(ticks->data[1].ContractNo1, "600000_XSHG");
}

// The search has one callback for both results: an empty optional stands for failure. `done` is
// needed to tell that apart from a callback that has not run yet.
TEST_F(MarketApiTest, SearchCompletesWithNothingAfterAnyFailure) {
  const QString path = QStringLiteral("FinanceAppAPI/trade/queryCommodityByName");
  const RestSwitch failures[] = {RestSwitch::failure("1", "no"), RestSwitch::drop(), RestSwitch::httpStatus(500)};
  for (const RestSwitch& failure : failures) {
    core->setSwitch(path, failure);
    bool done = false;
    std::optional<RespStockSearch> hits;
    MarketApi::stockSearch2(context.get(), "银行", [&](std::optional<RespStockSearch> r) {
      done = true;
      hits = std::move(r);
    });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(hits);
  }
  core->clearSwitch(path);
  std::optional<RespStockSearch> hits;
  MarketApi::stockSearch2(context.get(), "600000", [&](std::optional<RespStockSearch> r) { hits = std::move(r); });
  ASSERT_TRUE(waitUntil([&] { return hits.has_value(); }));
  ASSERT_EQ(hits->data.size(), 1);
  EXPECT_EQ(hits->data[0].innerCode, "600000_XSHG");
}

TEST_F(MarketApiTest, WatchlistAddAskAndDeleteKeepStatePerUser) {
  // Returns an empty optional if no answer comes in time. That equals neither true nor false, so a
  // timeout cannot pass as "not in the list".
  auto ask = [&](qint64 id) {
    std::optional<bool> in;
    ReqIsOptional r;
    r.id = QString::number(id);
    MarketApi::isStockOptional(context.get(), r, [&in](const BaseResponse& e) { in = e.data.toBool(); });
    waitUntil([&] { return in.has_value(); });
    return in;
  };
  auto change = [&](bool add, qint64 id) {
    bool done = false;
    ReqOptional r;
    r.id = QString::number(id);
    auto finished = [&done](const BaseResponse&) { done = true; };
    if (add) {
      MarketApi::addStockOptional(context.get(), ReqAddOptional{r}, finished);
    } else {
      MarketApi::deleteStockOptional(context.get(), ReqDeleteOptional{r}, finished);
    }
    return waitUntil([&] { return done; });
  };
  const qint64 hk = idOf("00006_XHKG");
  EXPECT_EQ(ask(hk), false);
  ASSERT_TRUE(change(true, hk));
  EXPECT_EQ(ask(hk), true);
  // Two asks and one add have run by now, so a single pair must come from the add; asking shows no
  // loading indicator.
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
  ASSERT_TRUE(change(false, hk));
  EXPECT_EQ(ask(hk), false);

  // Another user's list is untouched.
  const qint64 mainland = idOf("000002_XSHE");
  ASSERT_TRUE(change(true, mainland));
  // The session is opened at the broker before the prefs switch the client to user 43. The
  // security just added for user 42 must then be absent from the answer.
  core->openSession(QStringLiteral("other-token"), 43);
  SharedPrefs::setString(QLatin1String(PrefKeys::kToken), QStringLiteral("other-token"));
  SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), 43);
  EXPECT_EQ(ask(mainland), false);
}

TEST_F(MarketApiTest, BrokerRefusesRequestsWithoutTheirKeysOrWithAnUnknownSecurity) {
  // The first two rows each leave out one key and the broker's text names it. The third has its
  // keys, but the id "x" matches no security.
  const struct {
    const char* path;
    OrderedJsonMap params;
    const char* msg;
  } cases[] = {
      {"FinanceAppAPI/trade/addOptionalCommodity", {{"types", 3}}, "缺少参数：id"},
      {"apix/v1/hqdata/GetTick",
       {{"businType", 5}, {"contractNo", "00700_XHKG"}, {"tickType", 1}},
       "缺少参数：isDelay"},
      {"FinanceAppAPI/trade/queryCommodityOpenTime", {{"type", 3}, {"id", "x"}}, "证券不存在"},
  };
  for (const auto& c : cases) {
    const auto reply = post(c.path, c.params);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->toObject().value("code").toString(), "1") << c.path;
    EXPECT_EQ(reply->toObject().value("msg").toString(), QString::fromUtf8(c.msg)) << c.path;
  }
}

TEST_F(MarketApiTest, TradeTimeIsTheSessionsText) {
  std::optional<BaseResponse> reply;
  MarketApi::getTradeTime(context.get(), ReqTradeTime{3, QString::number(idOf("600000_XSHG"))},
                          [&reply](const BaseResponse& e) { reply = e; });
  ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
  // Sessions are joined by a bar and the two ends of a session by a hyphen, so the midday break is
  // the gap between 11:30 and 13:00.
  EXPECT_EQ(reply->data.toString(), "09:30-11:30|13:00-15:00");
}

}  // namespace

namespace {

TEST_F(MarketApiTest, TheBrokersWholeUniverseParsesAndIsCachedInWriterForm) {
  // The broker makes its universe on first use, within the fixture's
  // round-trip limits. The answer is kept by the callback itself: a test that
  // gave up waiting must not leave it a dangling place to write to.
  auto universe = std::make_shared<std::optional<RespStockIndex>>();
  MarketApi::getStockIndex(context.get(), [universe](const RespStockIndex& r) { *universe = r; });
  ASSERT_TRUE(waitUntil([&] { return universe->has_value(); }, kRoundTripBoundMs));
  qsizetype securities = 0;
  for (const StockIndexInfo& block : (*universe)->data) securities += block.stockList.size();
  EXPECT_GT(securities, 30000);
  // The documents folder is new for this test, so the first bytes found in the cache must come
  // from this call.
  ASSERT_TRUE(waitUntil([&] { return !cacheBytes().isEmpty(); }, kRoundTripBoundMs));
  const auto cached = respStockIndexFromJson(cacheBytes());
  ASSERT_TRUE(cached);
  // Both records go through the same writer, so comparing the two texts compares the whole content
  // without a field by field check.
  EXPECT_EQ(respStockIndexToJson(*cached), respStockIndexToJson(**universe));
}

}  // namespace
