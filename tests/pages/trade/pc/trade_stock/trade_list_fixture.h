/*
 * Gives tests of the positions and open-orders lists a set of services that reach no server. Code
 * under test calls a function of TradeListServices, the function notes the call in one of the
 * fixture's lists, and the test reads the entry and runs the callback kept in it when it wants the
 * answer to arrive. Yes-or-no questions such as isFrozen are answered at once from plain fields.
 * Further helpers build replies, trading rules and positions.
 */
#pragma once

#include "pages/main/main_logic_fixture.h"
#include "pages/trade/pc/trade_stock/order_reply_frames.h"
#include "pages/trade/pc/trade_stock/trade_list_services.h"
#include "services/bean/common/base_response.h"
#include "services/protobuf/trade_message.pb.h"
#include "support/fakes/fake_loading_overlay.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

// The main-window controller of MainLogicFixture plus recording versions of
// every service the positions and open-orders lists use. Sends, rules and
// order queries wait until the test answers them; questions wait until the
// test confirms them.
class TradeListFixture : public MainLogicFixture {
 protected:
  struct Question {
    QString title;
    QString message;
    std::function<void()> onConfirm;
  };
  // What was sent, by kind: an order fills `order`, a cancel fills `cancel`, and any other data
  // leaves both empty, so check them before reading.
  struct Sent {
    std::optional<StockOrderInfo> order;
    std::optional<StockCancelOrderInfo> cancel;
    TradeReplyHandler handler;
  };
  struct RulesAsk {
    qint64 stockId = 0;
    std::function<void(std::optional<MinChangeInfo>)> done;
  };
  struct OrderQuery {
    OrderedJsonMap body;
    bool loading = false;
    std::function<void(const RespStockOrderList&)> success;
    std::function<void(const BaseResponse&)> failure;
  };

  // The functions capture the fixture and read its fields when called, so a test can change
  // `frozen` or `unitsLoaded` after the controller has its services. They must not be called once
  // the fixture is gone.
  TradeListServices recordingServices() {
    TradeListServices s;
    s.isFrozen = [this](QObject*, TradeListServices::Answer done) { done(frozen); };
    s.isStockLogin = [this](QObject*, TradeListServices::Answer done) { done(stockLogin); };
    s.showFreezeTips = [this] { toast.toast(QStringLiteral("frozen-notice")); };
    s.confirm = [this](const QString& title, const QString& message, std::function<void()> onConfirm) {
      questions.append({title, message, std::move(onConfirm)});
    };
    s.showTip = [this](const QString& title, const QString& text) { tips.append(title + QLatin1Char('|') + text); };
    s.send = [this](const ISendable& data, QObject*, TradeReplyHandler handler) {
      Sent sent;
      // `data` is only a reference for the length of the call, so the details are stored in the
      // entry and not the object.
      if (const auto* order = dynamic_cast<const StockOrderSendData*>(&data)) sent.order = order->orderInfo();
      if (const auto* cancel = dynamic_cast<const StockCancelOrderSendData*>(&data)) sent.cancel = cancel->cancelInfo();
      sent.handler = std::move(handler);
      sends.append(std::move(sent));
    };
    s.rules = [this](QObject*, qint64 stockId, std::function<void(std::optional<MinChangeInfo>)> done) {
      rulesAsks.append({stockId, std::move(done)});
    };
    s.frontFormRules = [this](const QString& innerCode) {
      // A code the test has not put into frontRules gives no rules at all, not default ones.
      return frontRules.contains(innerCode) ? std::optional<MinChangeInfo>(frontRules.value(innerCode)) : std::nullopt;
    };
    s.orderList = [this](QObject*, const ReqStockOrderList& request, std::function<void(const RespStockOrderList&)> ok,
                         std::function<void(const BaseResponse&)> failure, bool loading) {
      // The request is turned into JSON now, so the entry shows it as it was when asked.
      orderQueries.append({request.toJson(), loading, std::move(ok), std::move(failure)});
    };
    s.clickOptionList = [this](const QString& innerCode) { clicked << innerCode; };
    s.addStockOptional = [this](const StockPositionInfo& p) { watchlistAdds << p.innerCode; };
    s.reloadOpenOrders = [this] { ++openOrderReloads; };
    s.storedAlgoId = [this] { return storedAlgoId; };
    s.userId = [] { return qint64(42); };
    // Both yuan codes give 2002 and any other currency 2001, HKD and USD alike. Before the units
    // are loaded there is no id.
    s.unitId = [this](const QString& currency) -> std::optional<qint64> {
      if (!unitsLoaded) return std::nullopt;
      return currency == QLatin1String("CNH") || currency == QLatin1String("CNY") ? 2002 : 2001;
    };
    return s;
  }

  static TradeReply replyOf(int errorCode, const QString& errorMsg = QString()) {
    return OrderReplyFrames::replyOf(errorCode, errorMsg);
  }
  static TradeReply failed(TradeReply::Failure failure) { return OrderReplyFrames::failed(failure); }

  // `send` is the position in `sends`, counted from 0 in the order of sending. The entry stays
  // after the answer, so positions do not shift.
  void answer(qsizetype send, const TradeReply& reply) { sends[send].handler(reply); }
  // The question stays in the list, so a test can confirm it a second time. A failed ASSERT leaves
  // only this method, and the test goes on.
  void confirmLast() {
    ASSERT_FALSE(questions.isEmpty());
    questions.last().onConfirm();
  }

  // Rules of an ordinary board: hand `hand`, minimum `minimum`, tick 0.01 below 10 and 0.05 up to 1000.
  static MinChangeInfo rulesOf(qint64 hand = 100, qint64 minimum = 100, qint64 stockType = 1) {
    MinChangeInfo rules;
    rules.handsnum = hand;
    rules.minValue = minimum;
    rules.stockType = stockType;
    rules.minUnitStr = QStringLiteral("0,10,0.01;10,1000,0.05");
    return rules;
  }

  // Puts a position into the main window's map.
  StockPositionInfo& hold(const QString& innerCode, qint64 type, const QString& no, qint64 available = 1000,
                          double price = 10) {
    StockPositionInfo p;
    p.no = no;
    // The part before the underscore: "00700_XHKG" gives "00700".
    p.contractNo = innerCode.section(QLatin1Char('_'), 0, 0);
    p.contractName = QStringLiteral("名") + p.contractNo;
    p.openType = available >= 0 ? 1 : 2;
    p.currency = type == 1 ? QStringLiteral("HKD") : type == 2 ? QStringLiteral("USD") : QStringLiteral("CNY");
    p.currentPrice = price;
    p.availableCount = available;
    p.holdCount = available < 0 ? -available : available;
    // Counts on from 1000 by the size of the map, so positions added one after another get
    // different ids.
    p.stockId = 1000 + state->positionMap.size();
    p.type = type;
    p.innerCode = innerCode;
    state->positionMap.putIfAbsent(p);
    // Refers to the entry in the map and not to `p`, so a test can change the position afterwards.
    return *state->positionMap.find(innerCode);
  }

  FakeLoadingOverlay overlay;
  // The defaults let an action through: not frozen, logged in, units loaded. A test changes just
  // the one it is about.
  bool frozen = false;
  bool stockLogin = true;
  bool unitsLoaded = true;
  qint64 storedAlgoId = 0;
  QHash<QString, MinChangeInfo> frontRules;
  QList<Question> questions;
  QStringList tips;
  QList<Sent> sends;
  QList<RulesAsk> rulesAsks;
  QList<OrderQuery> orderQueries;
  QStringList clicked;
  QStringList watchlistAdds;
  int openOrderReloads = 0;
};
