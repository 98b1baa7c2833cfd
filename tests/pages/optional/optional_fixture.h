/*
 * Gives the watchlist tests a controller whose server and socket calls are recorded instead of
 * made, and builders for the replies they hand back. `start()` comes first, because `load()` and
 * the code lists go through the pointers it sets. A load then waits in `loads` and its snapshot
 * request in `ticks` until the test runs the stored callback, so a reply can come late, fail or
 * arrive after the close. Subscription changes are written to `sockets` as text in the order they
 * happen.
 */
#pragma once

#include "customers/customer_config_manager.h"
#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_state.h"
#include "router/controller_registry.h"
#include "services/bean/market/resp_optional_list.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_toast.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <memory>

// A watchlist controller over a small universe and recording services. The
// universe holds A-shares (600000_XSHG … pool security 600519_XSHG),
// Hong Kong (00700_XHKG, 00005_XHKG), US (AAPL_XNAS, a stock type 6
// F_XNYS) and the four sort-table codes A03, A1, B2, a0. Watchlist loads
// and GetTick requests wait in `loads` and `ticks` until the test answers.
class OptionalFixture : public ::testing::Test {
 protected:
  // Both callbacks are kept, so one request can be answered with prices, with a failure or with
  // one after the other.
  struct TickCall {
    QString codes;
    int businType = 0;
    MarketApi::Callback<RespStockTick> success;
    MarketApi::ErrorCallback error;
  };

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The directory belongs to this fixture object, so no preference carries over from one test to
    // the next.
    SharedPrefs::useFile(dir.filePath(QStringLiteral("prefs.json")));
    CustomerConfigManager::init();
    // The sort headers are addressed by their Chinese names in the tests, so the language is
    // fixed.
    Texts::setLocale(QStringLiteral("zh_CN"));
    fillUniverse();
  }

  void TearDown() override {
    // The controller holds a pointer to `splash` and callbacks that capture this fixture. It is
    // cleared first, and the events still waiting run while those members exist.
    ControllerRegistry::clear();
    drainEvents();
    SharedPrefs::useFile(QString());
    Texts::clearLocale();
  }

  OptionalLogic* start() {
    // `logic` and `state` are plain pointers to what is registered here. They stay null until this
    // call.
    logic = ControllerRegistry::put(new OptionalLogic(new OptionalState(), &splash, recordingServices()));
    state = logic->state();
    drainEvents();
    return logic;
  }

  OptionalServices recordingServices() {
    OptionalServices s;
    // The context object is ignored, so nothing here withholds a reply after the controller has
    // closed; dropping it is left to the controller.
    s.getOptionalStockList = [this](QObject*, MarketApi::Callback<RespOptionalList> done) { loads.append(done); };
    s.getStockTick = [this](QObject*, const QString& codes, int businType, MarketApi::Callback<RespStockTick> ok,
                            MarketApi::ErrorCallback error) {
      ticks.append(TickCall{codes, businType, std::move(ok), std::move(error)});
    };
    s.deleteAllOptionalRoutingKeys = [this] { sockets << QStringLiteral("watchlist:delete"); };
    s.addOptionalRoutingKey = [this](const QStringList& codes) {
      sockets << QStringLiteral("watchlist:add:") + codes.join(u',');
    };
    // Looked up at the moment of the call, so `held` is filled before the watchlist is loaded.
    s.isHeld = [this](const QString& code) { return held.contains(code); };
    return s;
  }

  // The short code is the part before the underscore: "00700_XHKG" gives "00700", and "A03", which
  // has none, stays whole. Ids count up from 100001. Adding a code a second time leaves the first
  // record in place.
  void add(const QString& innerCode, const QString& marketNo, int type, int tradeState = 0,
           std::optional<int> stockType = std::nullopt) {
    const QString code = innerCode.section(u'_', 0, 0);
    auto s = std::make_shared<StockInfo>(code, ++nextId, innerCode, marketNo, QStringLiteral("名") + code, type);
    s->tradeState = tradeState;
    s->stockType = stockType;
    s->lastPrice = 1;  // the universe's own quote, never copied into the watchlist
    s->bidPrices = {0.99};
    splash.stockListMaps.putIfAbsent(innerCode, s);
  }

  void fillUniverse() {
    add(QStringLiteral("600000_XSHG"), "101", 3);
    add(QStringLiteral("600519_XSHG"), "101", 3, 1);
    add(QStringLiteral("000001_XSHE"), "102", 3);
    add(QStringLiteral("00700_XHKG"), "103", 1);
    add(QStringLiteral("00005_XHKG"), "103", 1);
    add(QStringLiteral("AAPL_XNAS"), "106", 2);
    add(QStringLiteral("F_XNYS"), "105", 2, 0, 6);
    for (const char* code : {"A03", "A1", "B2", "a0"}) add(QString::fromLatin1(code), "101", 3);
    // Two markets get a record, 101 and 103. The stocks of 102, 105 and 106 have a market number
    // without one.
    for (const auto& [id, name] : {std::pair{"101", "上海证券交易所"}, {"103", "香港交易所"}}) {
      StockMarketInfo m;
      m.id = QString::fromLatin1(id);
      m.name = QString::fromUtf8(name);
      splash.marketMaps.putIfAbsent(m.id, m);
    }
  }

  // `rise` and `percent` are set separately and need not agree, so a test can order by one without
  // the other.
  static OptionalInfo info(const QString& innerCode, int type, double last = 10, double rise = 0, double percent = 0) {
    OptionalInfo i;
    i.innerCode = innerCode;
    i.code = innerCode.section(u'_', 0, 0);
    i.name = i.code;
    i.type = type;
    i.lastPrice = last;
    i.riseNum = rise;
    i.risePercent = percent;
    return i;
  }

  static RespOptionalList watchlist(QList<OptionalList> groups) {
    RespOptionalList r;
    // A successful list reply has the text "0" as its code, while `tickReply` below uses the
    // number 1.
    r.code = QStringLiteral("0");
    r.data = std::move(groups);
    return r;
  }

  // A test passes another type to build a group whose entries the controller leaves out.
  static OptionalList group(QList<OptionalInfo> entries, int type = OptionalList::kStocks) {
    OptionalList g;
    g.type = type;
    g.list = std::move(entries);
    return g;
  }

  // The three markets' usual watchlist: 600000, 00700, AAPL, 000001.
  static RespOptionalList mixed() {
    // The markets are interleaved and the codes unsorted, so filtering by tab and ordering both
    // change what is shown.
    return watchlist({group({info("600000_XSHG", 3, 10.5, 0.5, 5), info("00700_XHKG", 1, 320.2, -1, -0.3),
                             info("AAPL_XNAS", 2, 190, 0, 0), info("000001_XSHE", 3, 11, 0.1, 0.9)})});
  }

  // Loads `reply` (the page asks, the server answers).
  void load(const RespOptionalList& reply) {
    logic->getOptionalList();
    ASSERT_FALSE(loads.isEmpty());
    // The newest request is answered, and older ones stay in the list. It is taken out before it
    // runs, so a load started by the reply would not be mixed up with it.
    loads.takeLast()(reply);
  }

  QStringList shownCodes() const {
    QStringList out;
    for (const StockRef& e : state->stockList) out << e->innerCode;
    return out;
  }
  // Covers the entries of all tabs, while `shownCodes` covers the chosen tab.
  QStringList allCodes() const {
    QStringList out;
    for (const StockRef& e : state->stockAllListMaps) out << e->innerCode;
    return out;
  }

  // The previous close follows from the other two: 321 with a change of 1 gives 320. One bid is
  // filled in and no ask, so a test can see that the lists are taken over as they are.
  static TickInfo tick(const QString& code, double last, double change) {
    TickInfo t;
    t.ContractNo1 = code;
    t.TAPIDTSTAMP = QStringLiteral("2026-12-15 10:00:00.000");
    t.QLastPrice = last;
    t.QChangeValue = change;
    t.QPreClosingPrice = last - change;
    t.QBidPrice = {last - 0.01};
    t.QBidQty = {100};
    return t;
  }

  static RespStockTick tickReply(QList<TickInfo> data) {
    RespStockTick r;
    r.code = 1;
    r.msg = QStringLiteral("success");
    r.count = data.size();
    r.data = std::move(data);
    return r;
  }

  static YsHqInfo quote(const QString& code, double last, double change) {
    YsHqInfo q;
    q.contractNo1 = code;
    q.qLastPrice = last;
    q.qChangeValue = change;
    q.qPreClosingPrice = last - change;
    // One second later than the time `tick` gives.
    q.tAPIDTSTAMP = QStringLiteral("2026-12-15 10:00:01.000");
    return q;
  }

  QTemporaryDir dir;
  FakeClock clock;
  FakeToast toasts;
  SplashState splash;
  OptionalLogic* logic = nullptr;
  OptionalState* state = nullptr;
  QList<MarketApi::Callback<RespOptionalList>> loads;
  QList<TickCall> ticks;
  QStringList sockets;
  QStringList held;
  // Raised before use, so the first stock gets 100001.
  qint64 nextId = 100000;
};
