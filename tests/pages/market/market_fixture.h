/*
 * Sets up what the market-list tests share: preferences in a temporary file, a fixed locale, a
 * filled splash state and services that record calls instead of sending them. A test calls
 * start(), which registers the controller and serves its first events; snapshot requests then land
 * in `ticks` and subscription changes in `sockets`, in call order. The test answers a request by
 * calling its stored callback, usually with a reply() made of tick() values. `logic` and `state`
 * are null until start() or a derived fixture sets them.
 */
#pragma once

#include "customers/customer_config_manager.h"
#include "pages/market/market_logic.h"
#include "pages/splash/splash_state.h"
#include "router/controller_registry.h"
#include "services/bean/market/resp_stock_tick.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_toast.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

// A market-list controller over a small universe and recording services:
// 上海主板 480 rows, 深证主板 30, 港股 20, 美交所 5, 纽交所 6, 纳斯达克 7. The
// fake clock drives paging, double clicks and frames; GetTick requests wait
// in `ticks` until the test answers them.
class MarketFixture : public ::testing::Test {
 protected:
  static constexpr int kShanghai = 480, kShenzhen = 30, kHongKong = 20, kAmex = 5, kNyse = 6, kNasdaq = 7;

  struct TickCall {
    QString codes;
    int businType = 0;
    MarketApi::Callback<RespStockTick> success;
    MarketApi::ErrorCallback error;
  };

  void SetUp() override {
    // A failure here makes GoogleTest skip the test body, but TearDown still runs.
    ASSERT_TRUE(dir.isValid());
    SharedPrefs::useFile(dir.filePath(QStringLiteral("prefs.json")));
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    fillUniverse();
  }

  void TearDown() override {
    // The controller goes first, and the events it leaves behind are served while the temporary
    // preferences and the locale are still in place. The splash state and the clock are members,
    // so they outlive this step.
    ControllerRegistry::clear();
    drainEvents();
    SharedPrefs::useFile(QString());
    Texts::clearLocale();
  }

  // Registers the controller (its start step runs) and serves the start's events.
  MarketLogic* start() {
    logic = ControllerRegistry::put(new MarketLogic(new MarketState(), &splash, recordingServices()));
    state = logic->state();
    drainEvents();
    return logic;
  }

  MarketServices recordingServices() {
    MarketServices s;
    // The lambdas capture the fixture, so the services must not be called after it is gone. The
    // callbacks are moved into the record; nothing is answered until a test calls one of them.
    s.getStockTick = [this](QObject*, const QString& codes, int businType, MarketApi::Callback<RespStockTick> ok,
                            MarketApi::ErrorCallback error) {
      ticks.append(TickCall{codes, businType, std::move(ok), std::move(error)});
    };
    s.deleteAllOptionalRoutingKeys = [this] { sockets << QStringLiteral("watchlist:delete"); };
    s.addOptionRoutingKey = [this](const QStringList& codes) {
      // The joined list has no trailing comma, unlike the snapshot codes, so tests compare it with
      // codesOf(...).chopped(1).
      sockets << QStringLiteral("option:add:") + codes.join(u',');
    };
    return s;
  }

  static StockRef security(const QString& code, const QString& suffix, const QString& marketNo, int type,
                           int tradeState = 0) {
    // The number is parsed from the code: "600000" gives 600000, while "US1" is not numeric and
    // gives 0. The inner code is code plus suffix, as in 600000_XSHG.
    auto s = std::make_shared<StockInfo>(code, code.toLongLong(), code + suffix, marketNo,
                                         QStringLiteral("证券") + code, type);
    s->tradeState = tradeState;
    return s;
  }

  void add(const StockRef& s, std::initializer_list<InsertionOrderedMap<StockRef>*> maps) {
    // The maps share one object per security, so a price or highlight set through one list shows
    // in the others too.
    splash.stockListMaps.putIfAbsent(s->innerCode, s);
    for (auto* map : maps) map->putIfAbsent(s->innerCode, s);
  }

  // Codes count up from a base for each market: the first ones are 600000_XSHG, 000001_XSHE,
  // 00700_XHKG and US1_X104. Mainland rows go into the combined map and their own, Shanghai before
  // Shenzhen, which sets the order of the combined list.
  void fillUniverse() {
    for (int i = 0; i < kShanghai; ++i)
      add(security(QString::number(600000 + i), QStringLiteral("_XSHG"), "101", 3),
          {&splash.hsStockListMaps, &splash.hStockListMaps});
    for (int i = 0; i < kShenzhen; ++i)
      add(security(QStringLiteral("%1").arg(1 + i, 6, 10, QLatin1Char('0')), QStringLiteral("_XSHE"), "102", 3),
          {&splash.hsStockListMaps, &splash.sStockListMaps});
    for (int i = 0; i < kHongKong; ++i)
      add(security(QStringLiteral("%1").arg(700 + i, 5, 10, QLatin1Char('0')), QStringLiteral("_XHKG"), "103", 1),
          {&splash.hkStockListMaps});
    const std::tuple<const char*, int, InsertionOrderedMap<StockRef>*> us[] = {
        {"104", kAmex, &splash.mStockListMaps},
        {"105", kNyse, &splash.nyStockListMaps},
        {"106", kNasdaq, &splash.naStockListMaps}};
    // Runs on across the three US markets so that codes stay unique in the shared map: 104 gets
    // US1 to US5, 105 US6 to US11, 106 US12 to US18.
    int usCode = 1;
    for (const auto& [market, count, map] : us)
      for (int i = 0; i < count; ++i, ++usCode)
        add(security(QStringLiteral("US%1").arg(usCode), QStringLiteral("_X") + QString::fromLatin1(market),
                     QString::fromLatin1(market), 2),
            {&splash.usStockListMaps, map});
    for (const auto& [id, name] :
         {std::pair{"101", "上海证券交易所"}, {"102", "深圳证券交易所"}, {"103", "香港交易所"}}) {
      StockMarketInfo m;
      m.id = QString::fromLatin1(id);
      m.name = QString::fromUtf8(name);
      splash.marketMaps.putIfAbsent(m.id, m);
    }
  }

  // Inner codes of rows [from, to) of the list, each followed by ",".
  QString codesOf(int from, int to) const {
    QString out;
    for (int row = from; row < to; ++row) out += state->rows.at(row)->innerCode + u',';
    return out;
  }

  // One level on each side around the last price. A last of 10.5 with a change of 0.5 gives a
  // previous close of 10, a bid of 10.49 and an ask of 10.51.
  static TickInfo tick(const QString& code, double last, double change) {
    TickInfo t;
    t.ContractNo1 = code;
    t.TAPIDTSTAMP = QStringLiteral("2026-12-15 10:00:00.000");
    t.QLastPrice = last;
    t.QChangeValue = change;
    t.QPreClosingPrice = last - change;
    t.QBidPrice = {last - 0.01};
    t.QBidQty = {100};
    t.QAskPrice = {last + 0.01};
    t.QAskQty = {200};
    return t;
  }

  static RespStockTick reply(QList<TickInfo> data) {
    RespStockTick r;
    r.code = 1;
    r.msg = QStringLiteral("success");
    // The size is read before the list is moved away in the next statement.
    r.count = data.size();
    r.data = std::move(data);
    return r;
  }

  // Scrolls the list to `offset` and lets it rest `restMs`.
  void scrollTo(double offset, qint64 restMs = MarketLogic::kPagingRestMs) {
    // Each scroll restarts the paging rest, so the default wait just reaches the paging step and a
    // shorter one leaves it pending.
    logic->onListScrolled(offset);
    clock.advance(restMs);
  }

  QTemporaryDir dir;
  FakeClock clock;
  FakeToast toasts;
  SplashState splash;
  MarketLogic* logic = nullptr;
  MarketState* state = nullptr;
  QList<TickCall> ticks;
  QStringList sockets;
};
