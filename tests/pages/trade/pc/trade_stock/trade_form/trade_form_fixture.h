/*
 * Supplies the buy and sell form tests with a set of services that record calls instead of
 * carrying them out. startBuy() and startSell() build a controller on formServices(), whose
 * functions append each request with its callbacks to a list or answer at once from a field. A
 * test then acts as user or server by running a stored callback. The fields are read at the moment
 * of the call, so changing one later affects the next call, but what a controller reads while
 * starting has to be set before it starts.
 */
#pragma once

#include "pages/trade/pc/trade_fixture.h"
#include "pages/trade/pc/trade_stock/order_reply_frames.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_logic.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_logic.h"
#include "services/bean/common/base_response.h"
#include "services/bean/trade/req_algo_order.h"
#include "support/fakes/fake_loading_overlay.h"
#include "support/main_navigation_steps.h"
#include "utils/socket/stock_order_send_data.h"

#include <QHash>
#include <QKeyEvent>

#include <optional>

// The buy and sell controllers over recording services, beside the trade
// page's fixture (its universe, the main window's state and the trade
// controller). Rules and snapshot requests, confirm dialogs and order sends
// wait until the test answers them. The stored user may order (organisation
// type 1), preference "userId" is 42 and the units are loaded (HKD 2001,
// CNH 2002).
class TradeFormFixture : public TradeFixture {
 protected:
  // One rules request waiting for its answer; a test runs either ok or error.
  struct RulesCall {
    qint64 stockId = 0;
    std::function<void(const MinChangeInfo&)> ok;
    std::function<void(const BaseResponse&)> error;
  };
  // One dialog as the form asked for it. The closed flag records that it is gone, whether the form
  // or the test closed it.
  struct Confirm {
    TradeDialogInfo info;
    QColor color;
    std::function<void()> onConfirm;
    std::function<void()> onClosed;
    bool closed = false;
  };
  struct Sent {
    StockOrderInfo order;
    TradeReplyHandler handler;
  };
  // The list that a chooser would open. Calling onChoice with an index stands for the user's click
  // on that entry.
  struct ChoiceList {
    QObject* anchor = nullptr;
    QRect place;
    QStringList texts;
    std::function<void(int)> onChoice;
  };
  // One opened time picker. Calling done with no value stands for a cancel.
  struct TimePick {
    QTime initial;
    std::function<void(std::optional<QTime>)> done;
  };
  // One algorithmic order with its three possible endings: accepted, refused with a message, or
  // left without an answer.
  struct AlgoSent {
    ReqAlgoOrder request;
    std::function<void()> ok;
    std::function<void(const BaseResponse&)> error;
    std::function<void()> unanswered;
  };
  struct NumWarn {
    qint64 limit = 0;
    std::function<void()> onClosed;
  };

  // Tests derived from this fixture have to call it before their own set-up, because the base
  // fixture and the two rates are prepared here.
  void SetUp() override {
    TradeFixture::SetUp();
    formUser.userId = 42;
    formUser.organUserType = 1;
    rates.insert(QStringLiteral("CNH"), 1.08);
    rates.insert(QStringLiteral("USD"), 7.8);
  }

  // The functions capture the fixture, so controllers must not call them once it is gone.
  TradeFormServices formServices() {
    TradeFormServices s;
    // The user and the frozen flag are answered inside the call itself, unlike the requests below,
    // which wait in lists.
    s.readUser = [this](QObject*, std::function<void(std::optional<DBUser>)> done) { done(formUser); };
    s.isFrozen = [this](QObject*, std::function<void(bool)> done) { done(frozen); };
    s.universe = [this](const QString& innerCode) { return splash.stockListMaps.value(innerCode); };
    s.getMinChange = [this](QObject*, qint64 stockId, std::function<void(const MinChangeInfo&)> ok,
                            std::function<void(const BaseResponse&)> error) {
      rulesCalls.append(RulesCall{stockId, std::move(ok), std::move(error)});
    };
    s.getStockTick = [this](QObject*, const QString& innerCode, int businType, MarketApi::Callback<RespStockTick> ok,
                            MarketApi::ErrorCallback error) {
      formTicks.append(TickCall{innerCode, businType, std::move(ok), std::move(error)});
    };
    s.onStockClick = [this](const StockRef& stock) { chartClicks << stock->innerCode; };
    s.confirm = [this](const TradeDialogInfo& info, QColor color, std::function<void()> onConfirm,
                       std::function<void()> onClosed) {
      // The index is captured, not a reference to the entry, because the list may move its entries
      // when a later dialog is added.
      const qsizetype index = confirms.size();
      confirms.append(Confirm{info, color, std::move(onConfirm), std::move(onClosed), false});
      // The form gets this function to close its own dialog, and it takes the same path as a close
      // by the test.
      return std::function<void()>([this, index] { closeDialog(index); });
    };
    s.send = [this](const ISendable& data, QObject*, TradeReplyHandler handler) {
      // The service takes the general interface, so the cast gets back the stock order. Any other
      // kind of message fails the test and returns before the pointer is used.
      const auto* order = dynamic_cast<const StockOrderSendData*>(&data);
      ASSERT_NE(order, nullptr);
      sent.append(Sent{order->orderInfo(), std::move(handler)});
    };
    s.userId = [this] { return userId; };
    s.unitId = [this](const QString& currency) -> std::optional<qint64> {
      // An empty result stands for units that have not loaded yet, which a test sets up through
      // unitsLoaded.
      if (!unitsLoaded) return std::nullopt;
      return currency == QLatin1String("CNH") || currency == QLatin1String("CNY") ? 2002 : 2001;
    };
    s.isOptional = [this](const QString& innerCode) { return watchlist.contains(innerCode); };
    s.addStockOptional = [this](QObject*, qint64 stockId) { watchlistAdds << stockId; };
    s.mainState = [this] { return state; };
    // The real following of the registered main-window controller.
    s.followWallet = TradeFormServices::real().followWallet;
    // A currency without an entry counts as 1, so amounts in it are not converted.
    s.buyRate = [this](const QString& from) { return rates.value(from, 1); };
    s.reloadOpenOrders = [this] { ++openOrderReloads; };
    s.readPositions = [this] { ++positionReads; };
    s.showChoices = [this](QObject* anchor, const QRect& place, const QStringList& texts,
                           std::function<void(int)> onChoice) {
      choiceLists.append(ChoiceList{anchor, place, texts, std::move(onChoice)});
    };
    s.pickTime = [this](const QTime& initial, std::function<void(std::optional<QTime>)> done) {
      timePicks.append(TimePick{initial, std::move(done)});
    };
    s.queryAlgoConfig = [this](QObject*, std::function<void(const AlgoTimeInfo&)> ok) {
      algoConfigCalls.append(std::move(ok));
    };
    s.algoOrder = [this](QObject*, const ReqAlgoOrder& request, std::function<void()> ok,
                         std::function<void(const BaseResponse&)> error, std::function<void()> unanswered) {
      algoSent.append(AlgoSent{request, std::move(ok), std::move(error), std::move(unanswered)});
    };
    s.numWarn = [this](qint64 limit, std::function<void()> onClosed) {
      numWarns.append(NumWarn{limit, std::move(onClosed)});
    };
    return s;
  }

  TradeBuyLogic* startBuy() {
    // The new controller goes into the registry first, and the queue is then drained so that work
    // it posted while starting is done before the test looks at it.
    auto* logic = ControllerRegistry::put(new TradeBuyLogic(new TradeBuyState(), formServices()));
    drainEvents();
    return logic;
  }
  TradeSellLogic* startSell() {
    auto* logic = ControllerRegistry::put(new TradeSellLogic(new TradeSellState(), formServices()));
    drainEvents();
    return logic;
  }

  void closeDialog(qsizetype index) {
    // A dialog closes at most once, so onClosed cannot run twice when the form and the test both
    // close it. The flag is set before the callback, which also stops a close from within it.
    if (confirms[index].closed) return;
    confirms[index].closed = true;
    if (confirms[index].onClosed) confirms[index].onClosed();
  }

  // A margin rate of 0 is the default here, which the figures count as 1. The ladder is built from
  // the same text that the rules carry, so the two cannot disagree.
  static MinChangeInfo rulesOf(qint64 hand, qint64 minimum, qint64 maximum = 1000000, double marginRate = 0,
                               const QString& currency = QStringLiteral("HKD")) {
    MinChangeInfo rules;
    rules.handsnum = hand;
    rules.minValue = minimum;
    rules.maxvalue = maximum;
    rules.marginRate = marginRate;
    rules.currency = currency;
    rules.isTradeTime = 1;
    rules.maxNum = 100000000;
    rules.minUnitStr = QStringLiteral("0,10,0.01;10,1000,0.05");
    rules.ladder = TickLadder(rules.minUnitStr);
    return rules;
  }

  // A snapshot entry with asks at last + 0.01 and last + 0.02 unless `asks` says otherwise.
  static TickInfo snapshot(const QString& innerCode, double last, QList<double> asks = {}) {
    TickInfo t = tick(innerCode, last, 0);
    t.QAskPrice = asks.isEmpty() ? QList<double>{last + 0.01, last + 0.02} : asks;
    // Each ask gets a quantity, so the two lists keep the same length whatever number of asks a
    // test passes.
    t.QAskQty = QList<qint64>(t.QAskPrice.size(), 100);
    t.QBidPrice = {last - 0.01, last - 0.02};
    t.QBidQty = {300, 400};
    return t;
  }

  // Chooses `innerCode` on the form and answers its rules and snapshot.
  void choose(TradeFormLogic* form, const QString& innerCode, const MinChangeInfo& rules, double last) {
    // The sizes are taken before the click, so the checks hold and the right entries are answered
    // even when earlier requests are still in the lists. One click has to send both requests.
    const qsizetype r = rulesCalls.size(), t = formTicks.size();
    form->clickStock(innerCode);
    ASSERT_EQ(rulesCalls.size(), r + 1);
    ASSERT_EQ(formTicks.size(), t + 1);
    // The rules are answered ahead of the snapshot, so the price arrives when the hand, the limits
    // and the ladder are already known.
    rulesCalls[r].ok(rules);
    formTicks[t].success(tickReply({snapshot(innerCode, last)}));
  }

  // Hands the key straight to the key handling without a real window; autoRepeat marks a press
  // that comes from a held key.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    serveKey(QKeyEvent(QEvent::KeyPress, key, modifiers, QString(), autoRepeat));
  }

  // Submits and confirms; answers the last send with `reply` when given.
  void submitAndConfirm(TradeFormLogic* form) {
    const qsizetype c = confirms.size();
    form->submit();
    // A submit that ends in a refusal or a warning opens no dialog and fails here. The failure
    // returns from this helper only, so callers check their list of sent orders before using it.
    ASSERT_EQ(confirms.size(), c + 1);
    confirms.last().onConfirm();
  }

  // Focus requests move the focus between the form's nodes, as the view's
  // widgets would; `focused` names the node that has it.
  void bindFocus(TradeFormState* form) {
    const QList<FocusNode*> nodes = form->focusNodes();
    for (FocusNode* node : nodes)
      QObject::connect(node, &FocusNode::focusRequested, &context, [nodes, node] {
        // The others lose the focus before the requested node gains it, so two nodes never have it
        // at once.
        for (FocusNode* other : nodes)
          if (other != node) other->setHasFocus(false);
        node->setHasFocus(true);
      });
  }
  static QString focused(const TradeFormState* form) {
    // The names are matched to the nodes by position, so this list has to follow the order of
    // focusNodes(); a node added there needs its name at the same place here.
    const QStringList names = {"page",  "type",  "code",  "num",   "price", "cfPrice",
                               "part0", "part1", "part2", "part3", "submit"};
    const QList<FocusNode*> nodes = form->focusNodes();
    for (qsizetype i = 0; i < nodes.size(); ++i)
      if (nodes[i]->hasFocus()) return names[i];
    // Returned when no node has the focus, which is also the case until bindFocus() has connected
    // the requests.
    return QStringLiteral("none");
  }

  FakeLoadingOverlay overlay;
  // Handed to the form on each read. Changing it later takes effect only when the form reads the
  // user again.
  DBUser formUser;
  bool frozen = false;
  qint64 userId = 42;
  bool unitsLoaded = true;
  // Exchange rates by source currency, filled in SetUp() with CNH and USD.
  QHash<QString, double> rates;
  // Inner codes that already count as being on the watchlist. Additions are recorded apart from it
  // in watchlistAdds, by stock id, and do not change this list.
  QStringList watchlist;
  QList<qint64> watchlistAdds;
  QList<RulesCall> rulesCalls;
  QList<TickCall> formTicks;
  QStringList chartClicks;
  // Dialogs stay in the list after closing, so an index kept by a test or by a close function
  // remains valid.
  QList<Confirm> confirms;
  QList<Sent> sent;
  int openOrderReloads = 0;
  int positionReads = 0;
  QList<ChoiceList> choiceLists;
  QList<TimePick> timePicks;
  // Holds only the success callback; a request that fails is played by never calling it.
  QList<std::function<void(const AlgoTimeInfo&)>> algoConfigCalls;
  QList<AlgoSent> algoSent;
  QList<NumWarn> numWarns;
};
