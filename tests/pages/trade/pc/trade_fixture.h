/*
 * Sets up the trade controller so that tests decide when each outside reply arrives. SetUp fills
 * the universe and registers the watchlist controller; a test then adjusts `user` or the customer
 * switches and calls start(), because the list tabs are built from what the controller reads
 * there. Requests made afterwards are recorded in lists, and the test answers them through the
 * stored callbacks or pushes quotes at the controller. Tab changes and announcements go through
 * helpers that stand in for the main window and the event bus.
 */
#pragma once

#include "pages/main/main_logic_fixture.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_chart_fixture.h"
#include "pages/trade/pc/trade_logic.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/main_navigation_steps.h"
#include "support/scoped_customer_config.h"
#include "support/socket_push.h"
#include "utils/eventbus/trade_changes.h"

#include <QList>
#include <QStringList>

#include <optional>

// The trade page's controller over recording services, beside a registered
// main-window controller (MainLogicFixture) and a watchlist controller whose
// services record too. The universe holds 600000_XSHG and 000001_XSHE
// (A-shares), 00700_XHKG (Hong Kong) and F_XNYS (US, stock type 6). Reads of
// the stored user answer `user`; GetTick requests wait in `ticks` until the
// test answers them, and so do the chart's candle, time-sharing and sessions
// requests (`charts`).
class TradeFixture : public MainLogicFixture {
 protected:
  // Keeps both callbacks of a request, so a test can answer requests out of order, answer one
  // twice or leave it open.
  struct TickCall {
    QString innerCode;
    int businType = 0;
    MarketApi::Callback<RespStockTick> success;
    MarketApi::ErrorCallback error;
  };

  void SetUp() override {
    MainLogicFixture::SetUp();
    add(QStringLiteral("600000_XSHG"), QStringLiteral("101"), 3);
    add(QStringLiteral("000001_XSHE"), QStringLiteral("102"), 3);
    add(QStringLiteral("00700_XHKG"), QStringLiteral("103"), 1);
    add(QStringLiteral("F_XNYS"), QStringLiteral("105"), 2, 6);
    optional = ControllerRegistry::put(new OptionalLogic(new OptionalState(), &splash, recordingWatchlist()));
  }

  // Registers the trade page's controller; its start step reads `user`.
  TradeLogic* start() {
    // A test may call this repeatedly: each call registers a new controller with a new state, and
    // both pointers move on to them.
    trade = ControllerRegistry::put(new TradeLogic(new TradeState(), recordingServices(), &splash));
    tradeState = trade->state();
    // Lets the queued start steps run, so the state is filled when start() returns.
    drainEvents();
    return trade;
  }

  TradeServices recordingServices() {
    TradeServices s;
    s.readUser = [this](QObject*, std::function<void(const DBUser&)> done) {
      // Answers within the call itself, so `user` must hold its values before the controller reads
      // it.
      ++userReads;
      done(user);
    };
    s.getStockTick = [this](QObject*, const QString& innerCode, int businType, MarketApi::Callback<RespStockTick> ok,
                            MarketApi::ErrorCallback error) {
      ticks.append(TickCall{innerCode, businType, std::move(ok), std::move(error)});
    };
    s.addSingleRoutingKey = [this](const QString& code) { sockets << QStringLiteral("single:") + code; };
    s.chart = charts.services();
    return s;
  }

  OptionalServices recordingWatchlist() {
    OptionalServices s;
    s.getOptionalStockList = [this](QObject*, MarketApi::Callback<RespOptionalList>) {
      // The load is recorded but never answered, which leaves the watchlist empty.
      watchlistCalls << QStringLiteral("load");
    };
    // Dropped instead of recorded, so the counts in `ticks` belong to the trade page alone.
    s.getStockTick = [](QObject*, const QString&, int, MarketApi::Callback<RespStockTick>, MarketApi::ErrorCallback) {};
    s.deleteAllOptionalRoutingKeys = [] {};
    s.addOptionalRoutingKey = [this](const QStringList&) { watchlistCalls << QStringLiteral("subscribe"); };
    s.isHeld = [](const QString&) { return false; };
    return s;
  }

  StockRef add(const QString& innerCode, const QString& marketNo, int type, std::optional<int> stockType = {}) {
    // The part before the underscore is the plain code: "600000_XSHG" gives "600000". Ids count up
    // from 100001 in the order of the add() calls.
    const QString code = innerCode.section(u'_', 0, 0);
    auto s = std::make_shared<StockInfo>(code, ++nextId, innerCode, marketNo, QStringLiteral("名") + code, type);
    s->stockType = stockType;
    splash.stockListMaps.putIfAbsent(innerCode, s);
    return s;
  }
  StockRef stock(const QString& innerCode) const { return splash.stockListMaps.value(innerCode); }

  static TickInfo tick(const QString& code, double last, double change, double percent = 0) {
    TickInfo t;
    t.ContractNo1 = code;
    t.TAPIDTSTAMP = QStringLiteral("2026-12-15 10:00:00.000");
    t.QLastPrice = last;
    t.QChangeValue = change;
    t.QChangeRate = percent;
    // Derived so that the three prices agree: last 10.5 with change 0.5 gives a previous close of
    // 10.
    t.QPreClosingPrice = last - change;
    return t;
  }
  static RespStockTick tickReply(QList<TickInfo> data) {
    RespStockTick r;
    r.code = 1;
    r.msg = QStringLiteral("success");
    // The size has to be taken before the list is moved away on the next line.
    r.count = data.size();
    r.data = std::move(data);
    return r;
  }
  static YsHqInfo quote(const QString& code, double last, double change, double percent = 0) {
    YsHqInfo q;
    q.contractNo1 = code;
    q.qLastPrice = last;
    q.qChangeValue = change;
    q.qChangeRate = percent;
    q.qPreClosingPrice = last - change;
    // One second after the stamp in tick(), so a pushed quote is newer than a snapshot.
    q.tAPIDTSTAMP = QStringLiteral("2026-12-15 10:00:01.000");
    return q;
  }

  // `sameTab` stands for a tap on the tab that is already chosen.
  void enterPage(bool sameTab = false) { servePageChange(MainState::kTrade, sameTab); }
  void leavePage() { servePageChange(MainState::kMarket); }

  // Announces `signal` and serves it.
  void announce(TradeChanges::Signal signal) {
    TradeChanges::announce(signal);
    // Listeners are served from the event queue; without draining it, a check right after the
    // announcement would still see the old state.
    drainEvents();
  }

  // Every change of the list tabs announced from now on, as "page:algorithmId".
  QStringList& recordListEvents() {
    // Each call adds another listener, so calling this twice in a test would record every event
    // twice. Order 57 on page 1 is recorded as "1:57".
    TradeChanges::onListPage(&context, [this](int page, qint64 algorithmId) {
      listEvents << QStringLiteral("%1:%2").arg(page).arg(algorithmId);
    });
    return listEvents;
  }

  ScopedCustomerConfig customer;
  DBUser user;
  int userReads = 0;
  QList<TickCall> ticks;
  ChartRequests charts;
  QStringList watchlistCalls;
  QStringList listEvents;
  OptionalLogic* optional = nullptr;
  TradeLogic* trade = nullptr;
  TradeState* tradeState = nullptr;
  qint64 nextId = 100000;
};
