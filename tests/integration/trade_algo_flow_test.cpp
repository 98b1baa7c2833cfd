#include "trade_form_flow_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/algo_config.h"
#include "api_trade/trading_rules.h"
#include "broker_clock.h"
#include "common/server_addresses.h"
#include "pages/setting/account_safety_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_model.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_page.h"
#include "pages/trade/pc/trade_stock/trade_num_warn.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_time_select.h"
#include "rest/rest_switch.h"
#include "support/shifted_clock.h"
#include "trade/algo_runner.h"
#include "universe/security_master.h"
#include "utils/http/http_manager.h"
#include "widgets/dialog/time_picker_dialog.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QTcpSocket>

// Algorithmic orders from the real forms to the local broker and back, after
// a real sign-in: the choosers' real lists, the time picker, the confirm
// dialog, the broker's checks and its list. Client and broker read a clock
// moved to 10:00:20 today, when Hong Kong trades.
class TradeAlgoFlowTest : public TradeFormFlowTest {
 protected:
  using Chooser = TradeFormPage::Chooser;
  static const QString kAlgoTrade;

  static QString today(const QString& hhmm) {
    return QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs()).date().toString(QStringLiteral("yyyy-MM-dd ")) + hhmm;
  }
  // The default window's start, "HH:mm": three minutes past the minute in
  // which ready() chose the type (either, should a minute have turned while
  // it chose). The clock runs on from 10:00:20 through the sign-in, which a
  // loaded machine stretches past 10:01.
  QStringList defaultStarts() const {
    QStringList starts;
    for (const qint64 at : {typeChosenFrom, typeChosenTo}) {
      const QTime time = QDateTime::fromMSecsSinceEpoch(at).time();
      starts << QTime(time.hour(), time.minute()).addSecs(3 * 60).toString(QStringLiteral("HH:mm"));
    }
    return starts;
  }

  // A Hong Kong stock of one hundred shares a hand at a few dollars, which
  // the customers' cash buys a thousand shares of.
  static const UniverseRecord* cheapHongKong() {
    for (const UniverseRecord& s : SecurityMaster::instance().all())
      if (s.kind == UniverseRecord::Kind::Stock && s.type == 1 && s.state == 1 && s.closePrice > 2 &&
          s.closePrice < 20 && TradingRules::handOf(s) == 100)
        return &s;
    return nullptr;
  }

  // Taps the chooser and then row `index` of the list it opened.
  void choose(TradeFormPage* form, Chooser which, int index) {
    PopToastManager::instance().dismiss();
    // The row shows from the form's next frame on.
    ASSERT_TRUE(waitUntil([&] { return form->chooser(which)->isVisible(); }));
    drainEvents();
    tapWidget(form->chooser(which)->box());
    drainEvents();
    // The shown list: those of earlier choices may wait for their deletion.
    AlgoSelectPop* list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      for (AlgoSelectPop* shown : window->findChildren<AlgoSelectPop*>())
        if (shown->isVisible()) list = shown;
      return list != nullptr;
    }));
    // Laid out before the tap, which lands where the row is drawn.
    drainEvents();
    QWidget* row = list->row(index);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShowing(); }));
    drainEvents();
  }
  // The form on `security` in `type`, with the broker's configuration in.
  void ready(TradeFormPage* form, const UniverseRecord& security, int type) {
    takeByReturn(form, security.code);
    ASSERT_FALSE(HasFatalFailure());
    const int asked = restCalls(QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig"));
    typeChosenFrom = Seams::clock().nowMs();
    choose(form, Chooser::TradeType, type);
    typeChosenTo = Seams::clock().nowMs();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(form->formLogic()->formState()->tradeTypeIndex, type);
    ASSERT_TRUE(waitUntil(
        [&] {
          return restCalls(QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig")) > asked &&
                 form->formLogic()->formState()->algoTimeInfo.has_value();
        },
        kRoundTripBoundMs));
  }
  void typeQuantity(TradeFormPage* form, qint64 quantity) {
    QLineEdit* field = form->numRow()->field();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QString::number(quantity));
  }
  // The body of the last order the broker received.
  OrderedJsonMap lastAlgoBody() {
    OrderedJsonMap body;
    for (const RestCheckOutcome& o : core().outcomes())
      if (o.path == u'/' + kAlgoTrade) body = o.params;
    return body;
  }
  QAbstractItemModel* algorithmList(TradePage* trade) {
    trade->changeListType(int(TradeListKind::Algorithm));
    auto* page = trade->listPages()->findChild<TradeAlgorithmPage*>();
    return page ? page->model() : nullptr;
  }
  bool listedFirst(QAbstractItemModel* list, const QString& algoName, const QString& code) {
    return waitUntil(
        [&] {
          return list->rowCount() > 0 && list->index(0, 0).data().toString() == algoName &&
                 list->index(0, TradeAlgorithmModel::kCode).data().toString() == code;
        },
        kRoundTripBoundMs);
  }

  // The trader's units, rich enough for the buys (the lent shares' cover
  // leaves nothing to spend at first).
  void fundTrader() {
    for (BookUnit& unit : bookOf(DemoUsers::kTraderId).units) unit.cash = 5000000;
  }

  // The funded trader signed in, its buy form on the cheap stock in TWAP,
  // with `config` as the broker's configuration of sub-orders.
  TradePage* traderInTwap(const QJsonValue& config = AlgoConfig::defaults()) {
    AlgoConfig::of(broker()).data = config;
    fundTrader();
    openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
    if (HasFatalFailure()) return nullptr;
    TradePage* trade = openTradePage();
    if (!trade || !cheapHongKong()) return nullptr;
    ready(segment(trade)->buyPage(), *cheapHongKong(), 1);
    return HasFatalFailure() ? nullptr : trade;
  }

  ShiftedClock clock{QDateTime(QDate::currentDate(), QTime(10, 0, 20)).toMSecsSinceEpoch()};
  qint64 typeChosenFrom = 0;
  qint64 typeChosenTo = 0;
};

const QString TradeAlgoFlowTest::kAlgoTrade = QStringLiteral("FinanceAppAPI/algo/algoTrade");

TEST_F(TradeAlgoFlowTest, ATwapBuyAtTheSecondLevelReachesTheBrokerAndItsList) {
  TradePage* trade = traderInTwap();
  ASSERT_NE(trade, nullptr);
  TradeBuyPage* buy = segment(trade)->buyPage();
  const UniverseRecord& security = *cheapHongKong();
  choose(buy, Chooser::PriceType, 1);
  choose(buy, Chooser::MarketType, 1);
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyState* s = buy->logic()->state();
  const qint64 quantity = 2 * s->changeModel->handsnum;
  typeQuantity(buy, quantity);
  const QStringList starts = defaultStarts();
  ASSERT_TRUE(waitUntil([&] { return starts.contains(buy->timeRow()->startText()); }))
      << buy->timeRow()->startText().toStdString() << " against " << starts.join(u' ').toStdString();
  const QString start = buy->timeRow()->startText();

  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("算法单提交成功！"))) << toast.texts.join(u'|').toStdString();
  const OrderedJsonMap body = lastAlgoBody();
  const QStringList keys = {"algoType", "name", "startTime", "endTime", "priceType",
                            "price",    "num",  "tradeType", "trigger", "triggerPrice"};
  QStringList sent;
  for (const QString& key : body.keys())
    if (keys.contains(key)) sent << key;
  EXPECT_EQ(sent, keys) << "in this order";
  EXPECT_EQ(body.value("algoType").toInteger(), 1);
  EXPECT_EQ(body.value("name").toString(), QString::number(security.id));
  EXPECT_EQ(body.value("startTime").toString(), today(start));
  EXPECT_EQ(body.value("endTime").toString(), today(QStringLiteral("15:55")));
  EXPECT_EQ(body.value("priceType").toInteger(), 2);
  EXPECT_EQ(body.value("price").toString(), "2");
  EXPECT_EQ(body.value("num").toString(), QString::number(quantity));
  EXPECT_EQ(body.value("tradeType").toInteger(), 1);
  EXPECT_TRUE(body.value("trigger").isNull());
  EXPECT_TRUE(body.value("triggerPrice").isNull());
  EXPECT_EQ(s->tradeNumVC->text(), "") << "cleared";
  EXPECT_EQ(s->tradeTypeIndex, 1) << "the type stays";

  QAbstractItemModel* list = algorithmList(trade);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(listedFirst(list, QStringLiteral("TWAP"), security.code));
}

// A TWAP buy within the buyable, its limit at the ask of a market deep
// enough, ends fully filled as the broker's clock runs through its window:
// each slice fills as it meets the market, paid by its margin, and the
// wallet's available principal ends less the margin and the fees.
TEST_F(TradeAlgoFlowTest, ATwapBuyWithinTheBuyableEndsFullyFilled) {
  AlgoConfig::of(broker()).data = QJsonObject{{"twaptime", "120"}};
  openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  ASSERT_NE(trade, nullptr);
  TradeBuyPage* buy = segment(trade)->buyPage();
  const UniverseRecord& security = TradeSeed::heldHongKong();
  ready(buy, security, 1);
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyState* s = buy->logic()->state();
  const double ask = deepMarketOfHeld(security, *s->changeModel);
  ASSERT_FALSE(HasFailure());
  QLineEdit* price = buy->priceRow()->field();
  price->selectAll();
  QTest::keyClick(price, Qt::Key_Backspace);
  QTest::keyClicks(price, QString::number(ask, 'f', 3));
  const qint64 hand = s->changeModel->handsnum;
  const qint64 quantity = s->canBuyCount / 2 / hand * hand;
  ASSERT_GE(quantity, 3 * hand) << "room for several slices within the buyable of " << s->canBuyCount;
  typeQuantity(buy, quantity);
  const double walletBefore = st().stockUnitAssetInfoWallet.fycash;
  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("算法单提交成功！"))) << toast.texts.join(u'|').toStdString();

  // The broker's clock at the window's start, in its middle and at its end.
  CustomerBook& trader = bookOf(DemoUsers::kTraderId);
  const BookAlgo placed = trader.algos.last();
  ASSERT_TRUE(placed.runs);
  const qint64 from = placed.start.toMSecsSinceEpoch();
  const qint64 to = placed.end.toMSecsSinceEpoch();
  for (const qint64 at : {from, (from + to) / 2, to}) {
    BrokerClock::of(broker()).setFixed(at);
    AlgoRunner::of(broker()).step();
  }
  BrokerClock::of(broker()).reset();
  const CustomerBook::AlgoProgress progress = trader.progressOf(placed);
  EXPECT_EQ(progress.filled, quantity);
  double fees = 0;
  for (const BookOrder& o : trader.orders) {
    if (o.algoId != placed.uid()) continue;
    EXPECT_EQ(o.status, QStringLiteral("7")) << "slice " << o.orderNo << " of " << o.amount;
    for (const BookDeal& d : trader.deals) fees += d.orderNo == o.orderNo ? d.fee : 0;
  }
  const double margin = double(quantity) * ask * s->changeModel->marginRate;
  EXPECT_TRUE(
      waitUntil([&] { return std::abs(st().stockUnitAssetInfoWallet.fycash - (walletBefore - margin - fees)) < 0.01; },
                kRoundTripBoundMs))
      << st().stockUnitAssetInfoWallet.fycash << " expected " << walletBefore - margin - fees;

  QAbstractItemModel* list = algorithmList(trade);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(waitUntil(
      [&] {
        return list->rowCount() > 0 && list->index(0, TradeAlgorithmModel::kOrderRate).data().toString() == "100%" &&
               list->index(0, TradeAlgorithmModel::kFillRate).data().toString() == "100%" &&
               list->index(0, TradeAlgorithmModel::kStatus).data().toString() == QStringLiteral("已完成");
      },
      kRoundTripBoundMs));
}

TEST_F(TradeAlgoFlowTest, ATriggerSellGoesThroughAndAPassedWindowIsRefusedByTheBroker) {
  openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  segment(trade)->logic()->switchSeg(TradeStockState::kSell);
  TradeSellPage* sell = segment(trade)->sellPage();
  const UniverseRecord& security = TradeSeed::heldHongKong();
  ready(sell, security, 3);
  ASSERT_FALSE(HasFatalFailure());
  choose(sell, Chooser::Condition, 3);
  ASSERT_FALSE(HasFatalFailure());
  TradeSellState* s = sell->logic()->state();
  ASSERT_TRUE(waitUntil([&] { return s->availableCount > 0; }, kRoundTripBoundMs));
  typeQuantity(sell, s->changeModel->handsnum);
  QLineEdit* trigger = sell->triggerPriceField()->field();
  const QString triggerText = s->tradePriceVC->text();
  ASSERT_EQ(trigger->text(), triggerText) << "the last price to begin with";

  submitAndConfirm(sell);
  ASSERT_TRUE(toasted(QStringLiteral("算法单提交成功！"))) << toast.texts.join(u'|').toStdString();
  OrderedJsonMap body = lastAlgoBody();
  EXPECT_EQ(body.value("algoType").toInteger(), 3);
  EXPECT_EQ(body.value("tradeType").toInteger(), 2);
  EXPECT_EQ(body.value("priceType").toInteger(), 1);
  EXPECT_EQ(body.value("trigger").toString(), "<=");
  EXPECT_EQ(body.value("triggerPrice").toString(), triggerText);
  QAbstractItemModel* list = algorithmList(trade);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(listedFirst(list, QStringLiteral("Trigger"), security.code));

  // A TWAP sell starting at 10:00, already past on the broker's clock.
  choose(sell, Chooser::TradeType, 1);
  ASSERT_FALSE(HasFatalFailure());
  takeByReturn(sell, security.code);
  ASSERT_FALSE(HasFatalFailure());
  typeQuantity(sell, s->changeModel->handsnum);
  TradeTimeSelect* times = sell->timeRow();
  QTest::mouseClick(times, Qt::LeftButton, {}, times->startBox().center());
  auto* picker = shownDialog<TimePickerDialog>();
  ASSERT_NE(picker, nullptr);
  picker->minuteField()->selectAll();
  QTest::keyClicks(picker->minuteField(), QStringLiteral("00"));
  picker->hourField()->selectAll();
  QTest::keyClicks(picker->hourField(), QStringLiteral("10"));
  QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return times->startText() == QStringLiteral("10:00"); }));
  const int before = restCalls(kAlgoTrade);
  submitAndConfirm(sell);
  ASSERT_TRUE(toasted(QStringLiteral("开始时间须晚于当前时间"))) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(restCalls(kAlgoTrade), before + 1);
  EXPECT_EQ(s->tradeNumVC->text(), QDUtils::formatMoney(QString::number(s->changeModel->handsnum))) << "the form stays";
}

// After each accepted algorithmic order the forms keep what belongs to their
// security: the buy form its margin ratio, with the next order's margin
// worked out from what is typed; the sell form the sellable quantity the
// broker counts.
TEST_F(TradeAlgoFlowTest, EachAlgorithmicFormKeepsItsFiguresAfterAnAcceptedOrder) {
  fundTrader();
  openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  ASSERT_NE(trade, nullptr);
  ASSERT_NE(cheapHongKong(), nullptr);
  const UniverseRecord& cheap = *cheapHongKong();
  const UniverseRecord& held = TradeSeed::heldHongKong();
  const double rate = TradingRules::marginRateOf(cheap);
  const QString ratio = QString::number(rate * 100) + u'%';
  int accepted = 0;
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    segment(trade)->logic()->switchSeg(TradeStockState::kBuy);
    TradeBuyPage* buy = segment(trade)->buyPage();
    ready(buy, cheap, type);
    ASSERT_FALSE(HasFatalFailure());
    const QString price = buy->logic()->state()->tradePriceVC->text();
    const qint64 hand = TradingRules::handOf(cheap);
    typeQuantity(buy, 2 * hand);
    submitAndConfirm(buy);
    ASSERT_TRUE(toastCountReaches(QStringLiteral("算法单提交成功！"), ++accepted))
        << toast.texts.join(u'|').toStdString();
    EXPECT_EQ(buy->numRow()->field()->text(), "");
    EXPECT_TRUE(waitUntil([&] { return buy->figureLine(1)->text() == ratio; }))
        << buy->figureLine(1)->text().toStdString();
    retype(buy->priceRow()->field(), price);
    typeQuantity(buy, 3 * hand);
    const QString margin = QDUtils::formatMoney(3 * double(hand) * price.toDouble() * rate, 2) + QStringLiteral(" HKD");
    EXPECT_TRUE(waitUntil([&] { return buy->figureLine(0)->text() == margin; }))
        << buy->figureLine(0)->text().toStdString() << " for " << margin.toStdString();
    if (type == 1) picture(window.get(), QStringLiteral("next_order_twap_buy_typed"));

    segment(trade)->logic()->switchSeg(TradeStockState::kSell);
    TradeSellPage* sell = segment(trade)->sellPage();
    ready(sell, held, type);
    ASSERT_FALSE(HasFatalFailure());
    typeQuantity(sell, TradingRules::handOf(held));
    submitAndConfirm(sell);
    ASSERT_TRUE(toastCountReaches(QStringLiteral("算法单提交成功！"), ++accepted))
        << toast.texts.join(u'|').toStdString();
    const TradeSellState* s = sell->logic()->state();
    EXPECT_TRUE(waitUntil(
        [&] {
          const qint64 sellable = brokersSellable(DemoUsers::kTraderId, held);
          return s->availableCount == sellable && showsSellable(sell, sellable);
        },
        kRoundTripBoundMs))
        << sell->countValue()->text().toStdString() << ", the broker's " << brokersSellable(DemoUsers::kTraderId, held);
    if (type == 3) picture(window.get(), QStringLiteral("next_order_trigger_sell_accepted"));
  }
}

// An algorithmic order sent and left without a readable answer, whether the
// broker took it and its answer never came or the connection closed once the
// request had gone out, may be on the broker's book: the form says the
// outcome is unknown and keeps what was typed, nothing is sent again, and the
// algorithmic orders list reloads to show what the broker has. One that never
// reached the broker (its port refused the connection) is refused as before.
TEST_F(TradeAlgoFlowTest, AnOrderLeftUnansweredIsOfUnknownOutcomeAndOneNeverSentIsRefused) {
  TradePage* trade = traderInTwap();
  ASSERT_NE(trade, nullptr);
  TradeBuyPage* buy = segment(trade)->buyPage();
  QAbstractItemModel* list = algorithmList(trade);
  ASSERT_NE(list, nullptr);
  const CustomerBook& trader = bookOf(DemoUsers::kTraderId);
  ASSERT_TRUE(waitUntil([&] { return list->rowCount() == trader.algos.size(); }, kRoundTripBoundMs));
  QTcpSocket closed;  // bound, not listening: connections to it are refused
  ASSERT_TRUE(closed.bind(QHostAddress::LocalHost, 0));
  const ServerAddresses served = ServerAddresses::current();
  ServerAddresses refusing = served;
  refusing.apiBaseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closed.localPort());
  const QString unknown = QStringLiteral("委托结果未知，请查看委托列表");

  const struct {
    const char* name;
    std::function<void()> fault;
    bool reachesBroker;
    bool taken;
  } cases[] = {
      {"the answer never comes",
       [&] {
         core().setSwitch(kAlgoTrade, RestSwitch::hold());
         HttpManager::getInstance()->setTimeouts(kRoundTripBoundMs, 3000);
       },
       true, true},
      {"the connection closes after the request", [&] { core().setSwitch(kAlgoTrade, RestSwitch::drop()); }, true,
       false},
      {"the connection is refused", [&] { ServerAddresses::set(refusing); }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    typeQuantity(buy, 2 * buy->logic()->state()->changeModel->handsnum);
    const QString typed = buy->logic()->state()->tradeNumVC->text();
    const int calls = restCalls(kAlgoTrade);
    const qsizetype algos = trader.algos.size();
    const qsizetype toasted = toast.texts.size();
    c.fault();
    submitAndConfirm(buy);
    // The order went out with the fault; what follows is served as usual.
    ServerAddresses::set(served);
    HttpManager::getInstance()->setTimeouts(kRoundTripBoundMs, kRoundTripBoundMs);
    ASSERT_TRUE(waitUntil([&] { return !buy->logic()->orderInFlight(); }, kRoundTripBoundMs));
    core().clearSwitch(kAlgoTrade);
    ASSERT_GT(toast.texts.size(), toasted);
    const QString told = toast.texts.last();
    EXPECT_EQ(told == unknown, c.reachesBroker) << told.toStdString();
    EXPECT_EQ(buy->logic()->state()->tradeNumVC->text(), typed) << "the form is kept";
    EXPECT_EQ(trader.algos.size(), algos + (c.taken ? 1 : 0));
    EXPECT_TRUE(waitUntil([&] { return list->rowCount() == trader.algos.size(); }, kRoundTripBoundMs))
        << list->rowCount() << " listed of " << trader.algos.size();
    drainEvents();
    EXPECT_EQ(restCalls(kAlgoTrade), calls + (c.reachesBroker ? 1 : 0)) << "nothing was sent again";
  }
  EXPECT_EQ(toasts(QStringLiteral("算法单提交成功！")), 0);
}

TEST_F(TradeAlgoFlowTest, AQuantityOverTheSubOrderLimitWarnsAndSendsNothing) {
  TradePage* trade = traderInTwap(QJsonObject{{"twapNumLimit", "1"}, {"twaptime", "20"}});
  ASSERT_NE(trade, nullptr);
  TradeBuyPage* buy = segment(trade)->buyPage();
  // 10:03 to 15:55 is 1,056 sub-orders of 20 seconds: 1,100 shares is more than one share each.
  typeQuantity(buy, 1100);
  tap(buy->submitButton());
  auto* warning = shownDialog<TradeNumWarn>();
  ASSERT_NE(warning, nullptr) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(warning->numLimit(), 1);
  tap(warning->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return Dialog::openDialogs().isEmpty(); }));
  EXPECT_EQ(restCalls(kAlgoTrade), 0);
  EXPECT_FALSE(buy->logic()->orderInFlight());
}

TEST_F(TradeAlgoFlowTest, TheSettingsSwitchOpensTheChooserAtOnce) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  TradeBuyPage* buy = segment(trade)->buyPage();
  ASSERT_TRUE(waitUntil([&] { return buy->logic()->state()->dbUser.has_value(); }));
  drainEvents();
  EXPECT_FALSE(buy->tradeTypeRow()->box()->showsChevron());

  main->setting();
  auto* settings = shownDialog<SettingDialog>();
  ASSERT_NE(settings, nullptr);
  QWidget* tab = settings->headline()->tabRow()->items().at(1);
  QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
  auto* safety = dynamic_cast<AccountSafetyPage*>(settings->headline()->currentTab());
  ASSERT_NE(safety, nullptr);
  ASSERT_TRUE(waitUntil([&] { return safety->logic()->state()->loaded; }, kRoundTripBoundMs));
  drainEvents();
  QTest::mouseClick(safety->algoSwitch(), Qt::LeftButton, {}, safety->algoSwitch()->rect().center());
  ASSERT_TRUE(toasted(QStringLiteral("算法交易已开启！")));
  settings->close();
  ASSERT_TRUE(waitUntil([&] { return buy->tradeTypeRow()->box()->showsChevron(); }, kRoundTripBoundMs));
  choose(buy, Chooser::TradeType, 2);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(waitUntil([&] { return buy->tradeTypeRow()->box()->shownText() == QStringLiteral("VWAP"); }));
}

TEST_F(TradeAlgoFlowTest, TheAlgorithmicFormsArePicturedInEachThemeAndLanguage) {
  TradePage* trade = traderInTwap(QJsonObject{{"twapNumLimit", "1"}});
  ASSERT_NE(trade, nullptr);
  TradeBuyPage* buy = segment(trade)->buyPage();
  choose(buy, Chooser::PriceType, 1);
  ASSERT_FALSE(HasFatalFailure());
  segment(trade)->logic()->switchSeg(TradeStockState::kSell);
  TradeSellPage* sell = segment(trade)->sellPage();
  ready(sell, TradeSeed::heldHongKong(), 3);
  ASSERT_FALSE(HasFatalFailure());
  window->resize(1600, 960);
  inEachLook([&](const QDir& folder, const QString& suffix) {
    const auto shoot = [&](const char* name) {
      drainEvents();
      EXPECT_TRUE(window->grab().toImage().save(folder.filePath(QString::fromLatin1(name) + suffix)));
    };
    segment(trade)->logic()->switchSeg(TradeStockState::kSell);
    shoot("trade_algo_sell_trigger");
    segment(trade)->logic()->switchSeg(TradeStockState::kBuy);
    shoot("trade_algo_buy_twap_market");
    tapWidget(buy->tradeTypeRow()->box());
    ASSERT_TRUE(waitUntil([&] { return PopToastManager::instance().isShowing(); }));
    shoot("trade_algo_type_list");
    PopToastManager::instance().dismiss();
    typeQuantity(buy, 1100);
    tap(buy->submitButton());
    auto* warning = shownDialog<TradeNumWarn>();
    ASSERT_NE(warning, nullptr) << toast.texts.join(u'|').toStdString();
    shoot("trade_algo_num_warn");
    tap(warning->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return Dialog::openDialogs().isEmpty(); }));
  });
  EXPECT_EQ(restCalls(kAlgoTrade), 0);
}
