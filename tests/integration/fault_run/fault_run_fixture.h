#pragma once

#include "integration/fault_run/connection_watch.h"
#include "integration/fault_run/fault_episode.h"
#include "integration/fault_run/fault_run_checks.h"
#include "integration/fault_run/fault_run_record.h"
#include "integration/fault_run/fault_switch.h"
#include "integration/fault_run/toast_tap.h"
#include "integration/session_switch_fixture.h"
#include "support/fast_clock.h"

#include "api_trade/trade_book.h"
#include "socket_connection.h"
#include "trade/trade_server.h"

#include "pages/main/main_logic.h"
#include "pages/trade/pc/trade_stock/order_answer.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_confirm.h"
#include "pages/trade/pc/trade_stock/trade_dialog.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_page.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "services/protobuf/trade_message.pb.h"
#include "utils/common/decimal_text.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/socket/trade_reply.h"
#include "widgets/dialog/tip_dialog.h"
#include "widgets/overlay/loading_overlay_widget.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The customer's side of the connections' fault run: the real window signed
// in as a customer, on the run's fast clock, whose order form sends buys of
// cheap Hong Kong stocks (each of a quantity of its own, so that the broker's
// records name it) far under the market, whose orders list cancels them,
// and whose settings sign out for the next customer; bursts of orders and
// cancels written to the trade socket beside them, as the quick order
// window and the lists' closes and cancels send; and what the run records
// and watches meanwhile (the toasts and message dialogs with their moments,
// the answers of the bursts, when the broker received each request, the
// network indicator against the broker's side).
class FaultRunFixture : public SessionSwitchFixture {
 protected:
  // A weekday morning of the markets, which the run's clock starts at.
  static qint64 morningMs() { return QDateTime(QDate(2026, 12, 15), QTime(9, 40)).toMSecsSinceEpoch(); }
  // A round trip's bound in real time, for waits on the run's clock.
  static constexpr int kRealBoundMs = kRoundTripBoundMs;

  void SetUp() override {
    SessionSwitchFixture::SetUp();
    if (HasFatalFailure()) return;
    // Over the window's own toast, which the window installed.
    toasts.emplace();
    clock.emplace(morningMs());
    clock->setOnStep([this] { onStep(); });
    faults.emplace(broker());
    burstContext = std::make_unique<QObject>();
    quotes->setClose(kIndexKey, 3000);
  }

  void TearDown() override {
    watching = false;
    // The clock steps on while the broker goes: nothing of it is read then.
    clock->setOnStep({});
    burstContext.reset();
    faults.reset();
    SessionSwitchFixture::TearDown();
    toasts.reset();
  }

  // --- the session ---
  // Signed in as `who` with the trade page open on its orders list and the
  // buy form holding the first of the run's stocks.
  void startSession(const SessionCustomer& who) {
    for (const BookOrder& o : TradeBook::of(broker()).customer(who.userId).orders) earlierOrders << o.orderNo;
    signIn(who);
    if (HasFatalFailure()) return;
    customer = who;
    showPage(MainState::kTrade);
    tapTab(tradePage()->listTabs(), TradeOrderListLogic::kPage);
    ASSERT_TRUE(waitUntil([&] { return orderList() != nullptr; }));
    if (stocks.isEmpty()) chooseStocks();
    ASSERT_FALSE(stocks.isEmpty());
    takeStock(0);
    if (HasFatalFailure()) return;
    watch.forget();
    watching = true;
  }

  // Cheap Hong Kong stocks that neither customer holds or watches.
  void chooseStocks() {
    const QSet<QString> taken = heldAndWatched(demo().userId) + heldAndWatched(trader().userId);
    for (const UniverseRecord& s : SecurityMaster::instance().all()) {
      if (s.kind != UniverseRecord::Kind::Stock || s.state != 1 || !s.innerCode.endsWith(QLatin1String("_XHKG")))
        continue;
      if (s.lastPrice < 0.5 || s.lastPrice > 2 || taken.contains(s.innerCode)) continue;
      if (!splash->state()->stockListMaps.contains(s.innerCode)) continue;
      stocks << &s;
      if (stocks.size() == 3) return;
    }
  }

  TradeFormPage* buyForm() { return tradePage()->stockPage()->buyPage(); }
  TradeOrderListPage* orderList() {
    return qobject_cast<TradeOrderListPage*>(tradePage()->listPages()->widget(TradeOrderListLogic::kPage));
  }

  // The buy form takes the run's `index`-th stock by its code and Return,
  // as typed; its quotes are asked for.
  void takeStock(int index) {
    const UniverseRecord& s = *stocks[index % stocks.size()];
    TradeFormPage* form = buyForm();
    QLineEdit* field = form->searchRow()->field();
    TradeFormState* state = form->formLogic()->formState();
    QApplication::setActiveWindow(form->window());
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus() && state->stockCodeFocus->hasFocus(); }));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);  // over the name shown
    QTest::keyClicks(field, s.code);
    ASSERT_TRUE(waitUntil([&] { return !state->searchList.isEmpty() && state->searchList.first()->code == s.code; }))
        << s.code.toStdString();
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
                  return state->stockInfo && state->stockInfo->innerCode == s.innerCode && state->changeModel &&
                         !state->tradePriceVC->text().isEmpty();
                }) &&
                waitUntil([&] { return framesShown(); }))
        << s.code.toStdString() << " not taken: " << toasts->texts.join(u'|').toStdString();
  }

  // --- what the customer does ---
  // A request is on its way: the window's loading indicator covers it, or
  // the last request has no answer yet (any REST reply lifts the indicator,
  // a customer waits for the answer all the same).
  bool requestInFlight() {
    const auto* shown = dynamic_cast<const LoadingOverlay*>(&Seams::loadingOverlay());
    if (shown && shown->isShowing()) return true;
    recordNotices();
    return !run.requests.isEmpty() && FaultRunChecks::answersTo(run, answerTexts(), run.requests.size() - 1).isEmpty();
  }
  static FaultRunChecks::AnswerTexts answerTexts() {
    return {QStringLiteral("委托请求成功"),
            TradeReply::disconnectedText(),
            OrderAnswer::unknownText(),
            TradeReply::failureText(),
            {QStringLiteral("暂无数据")},
            TradeReply::lateAcceptanceText(ST_OP_ORDER),
            TradeReply::lateAcceptanceText(ST_OP_CANCEL),
            OrderAnswer::unknownText(OrderAnswer::Request::Cancel)};
  }

  void record(FaultRunRecord::Request request) {
    recordNotices();
    request.userId = customer.userId;
    request.sentAtMs = clock->nowMs();
    request.firstNotice = int(run.notices.size());
    request.episode = episode;
    run.requests << request;
  }

  // A quantity of the form's stock that no order of the run had: it names
  // the order at the broker.
  qint64 nextQuantity(const TradeFormState& s) {
    const qint64 lot = s.changeModel->minValue;
    qint64 lots = 1;
    while (quantities.contains(lot * lots)) ++lots;
    quantities << lot * lots;
    return lot * lots;
  }
  // A fifth under the form stock's last price, on its ticks: it stays open.
  static QString farUnder(const TradeFormState& s) {
    const double last = s.stockInfo->lastPrice > 0 ? s.stockInfo->lastPrice : 1;
    const double tick = s.changeModel->tick(last * 0.8).value_or(0.001);
    return DecimalText::fixed(std::floor(last * 0.8 / tick) * tick, 3);
  }
  // The broker refuses the order of `quantity`, or cancels of `orderNo`, with
  // a reason naming it.
  void refuseOrder(qint64 quantity) {
    const QString reason = QStringLiteral("委托被拒【%1】").arg(quantity);
    tradeServer().refuseQuantity(quantity, kRefusalCode, reason);
    run.orderRefusals.insert(quantity, reason);
  }
  void refuseCancel(qint64 orderNo) {
    const QString reason = QStringLiteral("撤单被拒【%1】").arg(orderNo);
    tradeServer().refuseOrderNo(orderNo, kRefusalCode, reason);
    run.cancelRefusals.insert(orderNo, reason);
  }

  // A buy of a quantity of its own, a fifth under the last price: it stays
  // open (or the broker refuses it, when `refused`). "买入", then "确定"
  // where the form asks.
  void sendOrder(bool refused) {
    TradeFormPage* form = buyForm();
    TradeFormState* s = form->formLogic()->formState();
    ASSERT_TRUE(s->changeModel && s->stockInfo);
    const qint64 quantity = nextQuantity(*s);
    if (refused) refuseOrder(quantity);
    s->tradePriceVC->setText(farUnder(*s));
    form->formLogic()->numberChange(QString::number(quantity));
    record({FaultRunRecord::Request::Kind::Order, 0, quantity});
    const qsizetype notices = toasts->texts.size();
    tap(form->submitButton());
    // The form asks, or answers at once (a check of its own).
    ASSERT_TRUE(waitUntil([&] { return shownDialog<TradeConfirm>(0) || toasts->texts.size() > notices; }))
        << "the buy form neither asked nor answered";
    if (auto* confirm = shownDialog<TradeConfirm>(0)) confirmSending(confirm->confirmButton());
  }

  // One of the run's working orders cancelled from the orders list: its row
  // checked, "撤单", then "确定".
  void sendCancel() {
    TradeOrderListPage* list = orderList();
    TradeOrderListLogic* logic = list->logic();
    if (!logic->state()->chooseMap.isEmpty()) logic->onCancelAll();
    const QList<EntrustRef>& rows = logic->state()->showList;
    int row = -1;
    for (int r = 0; r < rows.size() && row < 0; ++r)
      if (quantities.contains(rows[r]->orderAmount) && TradeOrderListLogic::isCancelable(*rows[r])) row = r;
    if (row < 0) {
      journal << QStringLiteral("  no order of the run to cancel");
      return;
    }
    const qint64 orderNo = rows[row]->orderNo;
    ListTableView* table = list->table();
    const QModelIndex cell = table->model()->index(row, 1);
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    ASSERT_EQ(logic->state()->chooseMap.size(), 1);
    FaultRunRecord::Request cancel{FaultRunRecord::Request::Kind::Cancel};
    cancel.orderNo = orderNo;
    record(cancel);
    const qsizetype notices = toasts->texts.size();
    tap(list->cancelButton());
    // The list asks, or answers at once (a reload meanwhile took the check
    // mark: nothing chosen).
    ASSERT_TRUE(waitUntil([&] { return shownDialog<TradeDialog>(0) || toasts->texts.size() > notices; }))
        << "the orders list neither asked nor answered";
    if (auto* question = shownDialog<TradeDialog>(0)) confirmSending(question->confirmButton());
  }

  // "确定" on the question before the request goes: the customer's wait for
  // its answer starts here. Showing the question took a while of the run's
  // clock, the longer the busier the machine (seconds at a load of 15).
  void confirmSending(QWidget* confirm) {
    ASSERT_TRUE(confirm);
    run.requests.last().sentAtMs = clock->nowMs();
    QTest::mouseClick(confirm, Qt::LeftButton, Qt::NoModifier, confirm->rect().center());
    // Still at the moment of the tap: no turn of the loop has moved the clock.
    if (onConfirmed) std::exchange(onConfirmed, {})();
    drainEvents();
  }

  // Orders of the form's stock and cancels of the run's open orders, each
  // written to the trade socket with a handler of its own, none waiting for
  // another's answer; with `reversed`, the broker answers them last first.
  void sendBurst(const FaultEpisode::Moment& m) {
    const TradeFormState& s = *buyForm()->formLogic()->formState();
    // The unit the form would order from, as the client chooses it.
    const std::optional<qint64> unit = MainLogic::getPCUnitId(s.currency);
    if (!s.changeModel || !s.stockInfo || !unit) {
      journal << QStringLiteral("  no stock or unit in the form: no burst");
      return;
    }
    if (m.reversed) tradeServer().holdReplies(true);
    const qsizetype heldBefore = tradeServer().heldReplies();
    QSet<qint64> cancelling;
    for (int i = 0; i < m.count; ++i) {
      const bool refused = (m.refused >> i) & 1;
      FaultRunRecord::Direct d;
      d.request.userId = customer.userId;
      d.request.episode = episode;
      const std::optional<qint64> orderNo = ((m.cancels >> i) & 1) ? openRunOrder(cancelling) : std::nullopt;
      if (orderNo) {
        cancelling << *orderNo;
        if (refused) refuseCancel(*orderNo);
        d.request.kind = FaultRunRecord::Request::Kind::Cancel;
        d.request.orderNo = *orderNo;
      } else {
        d.request.quantity = nextQuantity(s);
        if (refused) refuseOrder(d.request.quantity);
      }
      stampReceipts();
      d.request.sentAtMs = clock->nowMs();
      run.direct << d;
      const auto answered = [this, index = run.direct.size() - 1](const TradeReply& reply) { answer(index, reply); };
      if (orderNo) {
        SocketManager::instance().sendMessage(StockCancelOrderSendData({customer.userId, *orderNo}), burstContext.get(),
                                              answered);
      } else {
        StockOrderInfo order;
        order.stockId = s.stockInfo->id;
        order.orderQty = int(d.request.quantity);
        order.orderPrice = farUnder(s).toDouble();
        order.userId = order.operatorNo = customer.userId;
        order.unitId = *unit;
        SocketManager::instance().sendMessage(StockOrderSendData(order), burstContext.get(), answered);
      }
    }
    if (!m.reversed) return;
    // What a fault keeps from the broker is answered in its turn.
    runUntil([&] { return tradeServer().heldReplies() - heldBefore >= m.count; }, kHoldRepliesMs);
    tradeServer().holdReplies(false);
    tradeServer().releaseReplies(true);
  }
  // One of the run's orders open at the broker, not among `taken`.
  std::optional<qint64> openRunOrder(const QSet<qint64>& taken) {
    for (const BookOrder& o : TradeBook::of(broker()).customer(customer.userId).orders)
      if (isRunOrder(o) && o.isOpen() && !taken.contains(o.orderNo)) return o.orderNo;
    return std::nullopt;
  }
  // An order the run sent: of a quantity of the run's, and not one the
  // customer had before the run (which may share a quantity).
  bool isRunOrder(const BookOrder& o) const {
    return quantities.contains(o.amount) && !earlierOrders.contains(o.orderNo);
  }
  // A burst's request answered to its handler.
  void answer(qsizetype index, const TradeReply& reply) {
    stampReceipts();
    FaultRunRecord::Direct& d = run.direct[index];
    if (++d.answers > 1) return;
    const bool cancel = d.request.kind == FaultRunRecord::Request::Kind::Cancel;
    const OrderAnswer outcome =
        OrderAnswer::of(reply, cancel ? OrderAnswer::Request::Cancel : OrderAnswer::Request::Order);
    d.answer = outcome.accepted() ? answerTexts().accepted : outcome.text;
    d.answeredAtMs = clock->nowMs();
    if (const std::optional<OrderResult> result = reply.orderResult()) d.replyOrderId = result->orderId;
  }
  bool burstWaits() const {
    return std::any_of(run.direct.cbegin(), run.direct.cend(), [](const auto& d) { return d.answers == 0; });
  }

  void signOutForNext(const SessionCustomer& next) {
    ASSERT_TRUE(runUntil([&] { return !requestInFlight() && !burstWaits(); }, 20000)) << "a request still waits";
    watching = false;
    signOutThroughSettings();
    if (HasFatalFailure()) return;
    // Nothing of the ended session stays, connects or logs in meanwhile.
    const qsizetype logins = tradeServer().logins.size();
    const int trade = accepted(SocketKind::Trade);
    const int quote = accepted(SocketKind::Quote);
    runFor(kQuietAfterSignOutMs);
    EXPECT_EQ(accepted(SocketKind::Trade), trade) << "a trade connection after the sign-out" << where();
    EXPECT_EQ(accepted(SocketKind::Quote), quote) << "a quote connection after the sign-out" << where();
    EXPECT_EQ(tradeServer().logins.size(), logins) << "a trade login after the sign-out" << where();
    EXPECT_TRUE(endedSessionGone()) << "a connection of the ended session open" << where();
    startSession(next);
    if (HasFatalFailure()) return;
    for (qsizetype i = logins; i < tradeServer().logins.size(); ++i)
      EXPECT_EQ(tradeServer().logins[i].clientId, next.userId) << "a login of another customer" << where();
  }

  // No connection open at the broker but stalled ones whose reset (or end)
  // the client sent: a stall leaves it unread in the broker's kernel, as a
  // partition would have lost it.
  bool endedSessionGone() {
    for (SocketKind kind : {SocketKind::Trade, SocketKind::Quote})
      for (const SocketConnection* c : broker().openConnections(kind))
        if (!c->faults().stalled || !c->peerEnded()) return false;
    return true;
  }

  // --- the run's clock ---
  // Runs the window until `done` holds or `fakeMs` pass on the run's clock,
  // answering message dialogs as the customer reads them ("确定").
  bool runUntil(const std::function<bool()>& done, qint64 fakeMs) {
    const qint64 end = clock->nowMs() + fakeMs;
    waitUntil(
        [&] {
          closeMessages();
          return done() || clock->nowMs() >= end;
        },
        kRealBoundMs);
    return done();
  }
  void runFor(qint64 fakeMs) {
    const qint64 end = clock->nowMs() + fakeMs;
    runUntil([&] { return clock->nowMs() >= end; }, fakeMs + 1);
  }
  void runTo(qint64 atMs) {
    if (atMs > clock->nowMs()) runFor(atMs - clock->nowMs());
  }

  void closeMessages() {
    for (Dialog* dialog : Dialog::openDialogs())
      if (auto* tip = dynamic_cast<TipDialog*>(dialog); tip && tip->isVisible()) {
        recordNotices();
        tap(tip->confirmButton());
      }
  }

  // After every step of the clock: new toasts and message dialogs recorded
  // with their moment, and the indicator and the connections watched.
  void onStep() {
    recordNotices();
    if (!watching || !page) return;
    watch.observe(clock->nowMs(), brokerSide(), networkTitle());
    if (silentHeartbeats) watchSilentHeartbeats();
  }
  // What the broker received since the last look, stamped now: called
  // before any answer is recorded. What its system holds counts as received
  // (it came before anything the client does now, a reset included), though
  // the broker, in this process, would read it only on a later turn.
  void stampReceipts() {
    for (SocketConnection* c : broker().openConnections(SocketKind::Trade)) c->readArrived();
    const qint64 now = clock->nowMs();
    const QList<OrderReq>& orders = tradeServer().orders;
    for (; ordersStamped < orders.size(); ++ordersStamped)
      run.ordersReceivedAt[orders[ordersStamped].orderqty()] << now;
    const QList<CancelReq>& cancels = tradeServer().cancels;
    for (; cancelsStamped < cancels.size(); ++cancelsStamped)
      run.cancelsReceivedAt[cancels[cancelsStamped].orderid()] << now;
  }
  // A trade connection left without heartbeat answers is given up by the
  // client within a heartbeat and its time-out: the broker sees it end.
  void watchSilentHeartbeats() {
    const qint64 now = clock->nowMs();
    for (SocketConnection* c : broker().openConnections(SocketKind::Trade)) {
      const qint64 since = silentSince.value(c->id(), -1);
      if (since < 0) {
        silentSince.insert(c->id(), now);
      } else if (now - since > kDeadPathNoticedMs + ConnectionWatch::kShowLagMs && !silentReported.contains(c->id())) {
        silentReported << c->id();
        watch.violations << QStringLiteral("trade connection %1 left without heartbeat answers kept %2 ms")
                                .arg(c->id())
                                .arg(now - since);
      }
    }
  }
  void recordNotices() {
    stampReceipts();
    for (qsizetype i = toastsSeen; i < toasts->texts.size(); ++i)
      run.notices << FaultRunRecord::Notice{toasts->texts[i], clock->nowMs()};
    toastsSeen = toasts->texts.size();
    for (Dialog* dialog : Dialog::openDialogs())
      if (auto* tip = dynamic_cast<TipDialog*>(dialog); tip && !tip->property(kSeen).toBool()) {
        tip->setProperty(kSeen, true);
        run.notices << FaultRunRecord::Notice{tip->message()->text(), clock->nowMs()};
      }
  }

  // --- what the checks read ---
  // The broker's side of the customer's connections: a trade connection
  // open whose login it accepted for the customer, and a quote connection.
  ConnectionWatch::Side brokerSide() {
    ConnectionWatch::Side side;
    const QList<TradeLoginRecord>& logins = tradeServer().logins;
    for (SocketConnection* c : broker().openConnections(SocketKind::Trade)) {
      // Open on the broker's side, but nothing goes through it.
      if (c->faults().stalled) continue;
      for (auto it = logins.crbegin(); it != logins.crend(); ++it)
        if (it->connection == c->id()) {
          if (it->status == 0 && it->clientId == customer.userId) side.trade = c->id();
          break;
        }
    }
    const QList<SocketConnection*> quote = broker().openConnections(SocketKind::Quote);
    if (!quote.isEmpty()) side.quote = quote.last()->id();
    return side;
  }

  // Where a failure happened: the seed and the episode, to replay it.
  std::string where() const {
    return QStringLiteral("\n  at seed %1, episode %2 (QD_SOCKET_FAULT_SEED=%1 replays it)")
        .arg(seed)
        .arg(episode)
        .toStdString();
  }

  static inline const QString kIndexKey = QStringLiteral("000001_XSHG");
  // Longer than the longest back-off and a time-out: a session left trying
  // would have tried by then.
  static constexpr qint64 kQuietAfterSignOutMs = 50000;
  // A path dead under an open connection (a stall, heartbeats unanswered)
  // is noticed within a heartbeat and its time-out.
  static inline const qint64 kDeadPathNoticedMs =
      SocketManager::Options{}.heartbeatMs + SocketManager::Options{}.replyTimeoutMs;
  static constexpr int kRefusalCode = 2001;
  // How long a burst's replies are held back at most, to be answered in reverse.
  static constexpr qint64 kHoldRepliesMs = 2000;

  std::optional<ToastTap> toasts;
  std::optional<FastClock> clock;
  std::optional<FaultSwitch> faults;
  ConnectionWatch watch;
  FaultRunRecord run;
  QStringList journal;  // what the run did, episode by episode
  quint64 seed = 0;
  int episode = 0;
  bool watching = false;
  SessionCustomer customer;
  QList<const UniverseRecord*> stocks;
  QSet<qint64> quantities;
  qsizetype toastsSeen = 0;
  QSet<qint64> earlierOrders;  // the customers' orders before the run
  qsizetype ordersStamped = 0;
  qsizetype cancelsStamped = 0;
  std::unique_ptr<QObject> burstContext;  // the bursts' handlers live while it does
  std::function<void()> onConfirmed;      // once, right after the next "确定" tap
  bool silentHeartbeats = false;          // the trade server answers no heartbeat
  QHash<qint64, qint64> silentSince;      // trade connections seen while it holds
  QSet<qint64> silentReported;
  static constexpr char kSeen[] = "faultRunRecorded";  // a message dialog's mark
};
