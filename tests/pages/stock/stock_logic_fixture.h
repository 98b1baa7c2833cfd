/*
 * Gives the stock page tests a controller whose snapshot, watchlist and chart requests are stored
 * with their callbacks, so a test picks the reply, its moment and its order. SetUp starts the
 * watchlist side first, then builds the controller from these services, keeps a pointer to its
 * state and counts its update signals. Tests act on the controller, answer the newest stored
 * request and read the outcome from the state and the request lists.
 */
#pragma once

#include "pages/optional/optional_fixture.h"
#include "pages/stock/stock_chart_fixture.h"
#include "pages/stock/stock_logic.h"

// The stock detail controller beside a watchlist controller over the
// watchlist fixture's universe, with recording services: every request
// waits until the test answers it.
class StockLogicFixture : public OptionalFixture {
 protected:
  struct IdCall {
    QString id;
    MarketApi::Callback<BaseResponse> callback;
  };
  struct StockTickCall {
    QString code;
    int businType = 0;
    MarketApi::Callback<RespStockTick> success;
    MarketApi::ErrorCallback error;
  };

  void SetUp() override {
    OptionalFixture::SetUp();
    start();  // the watchlist controller
    stock = ControllerRegistry::put(new StockLogic(new StockState(), stockServices()));
    st = stock->state();
    connect();
  }

  // Needs stock to be set already. The controller is both sender and context object, so the
  // connection ends with it.
  void connect() {
    QObject::connect(stock, &QDLogic::updateRequested, stock, [this](const QString&) { ++rebuilds; });
  }

  StockServices stockServices() {
    StockServices s;
    s.chart = chart.services();
    // The QObject argument is dropped, so a stored reply can still be delivered after the page has
    // moved on to another security.
    s.getStockTick = [this](QObject*, const QString& code, int businType, MarketApi::Callback<RespStockTick> ok,
                            MarketApi::ErrorCallback error) {
      stockTicks.append({code, businType, std::move(ok), std::move(error)});
    };
    s.isStockOptional = [this](QObject*, const ReqIsOptional& r, MarketApi::Callback<BaseResponse> done) {
      questions.append({r.id, std::move(done)});
    };
    s.addStockOptional = [this](QObject*, const ReqAddOptional& r, MarketApi::Callback<BaseResponse> done) {
      adds.append({r.id, std::move(done)});
    };
    s.deleteStockOptional = [this](QObject*, const ReqDeleteOptional& r, MarketApi::Callback<BaseResponse> done) {
      deletes.append({r.id, std::move(done)});
    };
    s.addSingleRoutingKey = [this](const QString& code) { sockets << QStringLiteral("single:") + code; };
    // Answered inside the call with the flag's value at that moment, so a test sets frozen before
    // it taps.
    s.isFrozen = [this](QObject*, std::function<void(bool)> done) { done(frozen); };
    s.dismissLoading = [this] { ++dismissals; };
    return s;
  }

  // An unknown code gives a default-constructed StockRef, so a caller that dereferences the result
  // must name a code of the universe.
  StockRef universe(const QString& innerCode) { return splash.stockListMaps.value(innerCode); }

  // Answers the sessions and the chart load of the shown security.
  void answerChart(const QString& sessions = chart_fixture::kAShareSessions) {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_FALSE(chart.sessions.isEmpty());
    chart.sessions.last().callback(chart_fixture::sessionsReply(sessions));
    // The selected tab decides which list holds the open request: minutes for tab 0, candles for
    // the others.
    if (st->kChartSelectedType() == 0) {
      ASSERT_FALSE(chart.minutes.isEmpty());
      chart.minutes.last().success(
          chart_fixture::minuteReply({QStringLiteral("20231115093100"), QStringLiteral("20231115093200")}));
    } else {
      ASSERT_FALSE(chart.klines.isEmpty());
      chart.klines.last().success(
          chart_fixture::klineReply({chart_fixture::candleText(QStringLiteral("20231114150000")),
                                     chart_fixture::candleText(QStringLiteral("20231115150000"))}));
    }
  }

  // The last price doubles as the average price. A lastQty of 0 makes a quote that moves the price
  // without adding a tick row.
  static YsHqInfo liveQuote(const QString& code, const QString& time, double last, double lastQty) {
    YsHqInfo q = quote(code, last, 0.1);
    q.tAPIDTSTAMP = time;
    q.qLastQty = lastQty;
    q.qAveragePrice = last;
    return q;
  }

  ChartRequests chart;
  // Not deleted by this class: SetUp puts the controller into ControllerRegistry, and the page
  // test takes it from the page.
  StockLogic* stock = nullptr;
  StockState* st = nullptr;
  QList<StockTickCall> stockTicks;
  QList<IdCall> questions, adds, deletes;
  bool frozen = false;
  int dismissals = 0;
  int rebuilds = 0;
};
