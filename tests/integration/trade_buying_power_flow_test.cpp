// The buy form's buyable quantity is the broker's own rule: what the form
// shows as buyable at a price is accepted, one hand more is refused. The demo
// customer's positions of every kind (long and short, A shares, US shares, a
// suspended one) enter the wallet; the trader's large holding takes most of
// his cash as margin. At US and A-share prices the unit cost's roundings
// move the figure a share or a hand from the exact cost's; and the figure
// follows the wallet when it moves under a standing form.
#include "flow_customer.h"
#include "trade_form_flow_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/buying_power.h"
#include "api_trade/trade_seed.h"
#include "pages/main/calculation_fund.h"
#include "pages/trade/pc/quick_trade_stock/quick_form_pages.h"
#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_page.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_figures.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "quote/quote_script.h"
#include "universe/security_master.h"
#include "utils/common/decimal_text.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"

namespace {

// An order as a form sends it, and the broker's answer over the client's trade socket.
struct Answer {
  bool received = false;
  int errorCode = 0;
  QString errorMsg;
  qint64 orderId = 0;
};

class BuyingPowerFlow : public TradeFormFlowTest {
 protected:
  Answer sendOverTradeSocket(const ISendable& data) {
    Answer answer;
    SocketManager::instance().sendMessage(data, window.get(), [&answer](const TradeReply& reply) {
      answer.received = true;
      if (const std::optional<OrderResult> result = reply.orderResult()) {
        answer.errorCode = result->errorCode;
        answer.errorMsg = result->errorMsg;
        answer.orderId = result->orderId;
      } else {
        answer.errorCode = -1;
        answer.errorMsg = QStringLiteral("<no answer>");
      }
    });
    EXPECT_TRUE(waitUntil([&] { return answer.received; }, kRoundTripBoundMs));
    return answer;
  }
  // A buy of `quantity` at the price the form shows, as the form would send it.
  Answer buyAsTheFormWould(const TradeBuyState& s, qint64 userId, qint64 quantity) {
    StockOrderInfo order;
    order.stockId = s.stockInfo->id;
    order.orderQty = int(quantity);
    order.orderPrice = QDUtils::stringToDouble(s.tradePriceVC->text(), s.scaleCount).value_or(0);
    order.userId = order.operatorNo = userId;
    order.unitId = MainLogic::getPCUnitId(s.currency).value_or(0);
    return sendOverTradeSocket(StockOrderSendData(order));
  }

  // The whole figure bought through the form: the order, the wallet before it
  // and what one hand costs against the wallet.
  struct Bought {
    qint64 orderNo = 0;
    double walletBefore = 0;
    double handCost = 0;
    bool heldInHkd = true;
  };
  // The shown quantity is refused one hand more over the socket, and is
  // accepted through the form.
  Bought shownAcceptedAndOneHandMoreRefused(TradeBuyPage* form, qint64 userId) {
    TradeBuyState* s = form->logic()->state();
    const qint64 shown = s->canBuyCount;
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(waitUntil([&] { return form->countValue()->text() == QDUtils::formatMoney(double(shown)); }))
        << form->countValue()->text().toStdString() << " shown for " << shown;
    const Answer more = buyAsTheFormWould(*s, userId, shown + s->changeModel->handsnum);
    EXPECT_EQ(more.errorMsg.toStdString(), "资金不足")
        << "a hand more than " << shown << " at " << s->tradePriceVC->text().toStdString();
    Bought bought;
    bought.walletBefore = st().stockUnitAssetInfoWallet.fycash;
    bought.handCost = QDUtils::stringToDouble(s->tradePriceVC->text(), s->scaleCount).value_or(0) * buyRateOf(*s) *
                      s->changeModel->marginRate * double(s->changeModel->handsnum);
    bought.heldInHkd = s->stockInfo->type == 1;
    const int accepted = toasts(QStringLiteral("委托请求成功"));
    const int refused = toasts(QStringLiteral("资金不足"));
    form->logic()->numberChange(QString::number(shown));
    submitAndConfirm(form);
    // The answer, whichever it is.
    EXPECT_TRUE(waitUntil(
        [&] {
          return toasts(QStringLiteral("委托请求成功")) > accepted || toasts(QStringLiteral("资金不足")) > refused;
        },
        kRoundTripBoundMs));
    EXPECT_EQ(toasts(QStringLiteral("委托请求成功")), accepted + 1)
        << shown << " at " << s->tradePriceVC->text().toStdString() << ": " << toast.texts.join(u'|').toStdString();
    const QList<BookOrder>& placed = bookOf(userId).orders;
    bought.orderNo = placed.isEmpty() ? 0 : placed.last().orderNo;
    return bought;
  }
  // The order rests below the market holding its margin: the wallet the
  // customer sees falls and never below 0; after a Hong Kong buy less than a
  // hand's cost is left (a hold in CNH or US dollars is the security's
  // currency, which the wallet counts at the lower sell rate).
  void expectTheWalletHeld(const Bought& bought, qint64 userId) {
    const BookOrder* order = TradeBook::of(broker()).order(userId, bought.orderNo);
    ASSERT_TRUE(order && order->isOpen()) << "the buy rests below the market";
    EXPECT_TRUE(waitUntil([&] { return st().stockUnitAssetInfoWallet.fycash < bought.walletBefore - 0.005; },
                          kRoundTripBoundMs));
    const double left = st().stockUnitAssetInfoWallet.fycash;
    EXPECT_GE(left, 0) << bought.walletBefore << " before the buy";
    if (bought.heldInHkd) {
      EXPECT_LT(left, bought.handCost) << bought.walletBefore << " before the buy";
    }
  }

  // The client's buy rate of the form's security.
  double buyRateOf(const TradeBuyState& s) {
    const QString from = TradeFormFigures::rateCurrency(s.stockInfo->type);
    if (from.isEmpty()) return 1;
    return calculation_fund::getOptionRate(splash->state()->rateMaps, from, QStringLiteral("BUY"));
  }

  // A price below the form's security's market, on its ladder, where the
  // exact cost (price × rate × margin, no rounding) and the form's figure
  // disagree: `raised`, the figure is more than the exact cost buys; else a
  // hand more than the figure is within the exact cost. Empty when the
  // ladder below has none within the order limits.
  QString bitingPrice(const TradeBuyState& s, bool raised) {
    const MinChangeInfo& rules = *s.changeModel;
    const double wallet = st().stockUnitAssetInfoWallet.fycash;
    const double rate = buyRateOf(s);
    const double below = s.stockInfo->lastPrice * 0.9;
    double price = s.stockInfo->lastPrice;
    for (int step = 0; step < 5000 && price > 0; ++step) {
      price = stepped(rules, price, -1);
      if (price > below) continue;
      const QString text = DecimalText::fixed(price, s.scaleCount);
      const qint64 shown = TradeFormFigures::canBuyCount(wallet, rate, rules, text, s.scaleCount);
      const qint64 more = shown + rules.handsnum;
      const double exact = price * rate * rules.marginRate;
      const bool withinLimits = shown > 0 && more <= rules.maxvalue && double(more) * price <= double(rules.maxNum);
      if (withinLimits && (raised ? double(shown) * exact > wallet : double(more) * exact <= wallet)) return text;
    }
    return {};
  }

  // An ordinary stock of `type` with a quote, that the customer neither holds
  // nor watches, cheap enough that the whole wallet buys many hands of it.
  const UniverseRecord* freshStockOf(int type) {
    const OptionalLogic* watchlist = ControllerRegistry::find<OptionalLogic>();
    for (const UniverseRecord& s : SecurityMaster::instance().all()) {
      if (s.kind != UniverseRecord::Kind::Stock || s.type != type || s.state != 1 || s.tradeState != 0) continue;
      if (s.lastPrice < 5 || s.lastPrice > 15 || s.code.startsWith(QLatin1String("688")) ||
          s.code.startsWith(QLatin1String("689")))
        continue;
      if (st().positionMap.contains(s.innerCode) || (watchlist && watchlist->isOptional(s.innerCode))) continue;
      return &s;
    }
    return nullptr;
  }

  // Cancels the order over the socket and waits until the wallet is back at `wallet`.
  void cancelAndAwaitWallet(qint64 userId, qint64 orderNo, double wallet) {
    const Answer cancelled = sendOverTradeSocket(StockCancelOrderSendData({userId, orderNo}));
    EXPECT_EQ(cancelled.errorCode, 0) << cancelled.errorMsg.toStdString();
    EXPECT_TRUE(
        waitUntil([&] { return qAbs(st().stockUnitAssetInfoWallet.fycash - wallet) < 0.005; }, kRoundTripBoundMs))
        << st().stockUnitAssetInfoWallet.fycash << " after the cancel, " << wallet << " before";
  }
};

class TradeBuyingPowerFlowTest : public BuyingPowerFlow, public ::testing::WithParamInterface<FlowCustomer> {};

// Hong Kong at the last price after the held security moved; then an A share
// and a US share at prices below their market where the roundings cut the
// figure and where they raise it. Each order of the whole figure holds its
// margin, and the wallet has it back once the order is cancelled.
TEST_P(TradeBuyingPowerFlowTest, TheShownBuyableQuantityIsAcceptedAndOneHandMoreRefused) {
  const qint64 uid = GetParam().userId;
  openSignedIn(QString::fromLatin1(GetParam().login));
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyPage* buy = segment(openTradePage())->buyPage();
  const UniverseRecord& held = TradeSeed::heldHongKong();
  // The held security's price moves: its position is worth another amount.
  const StockPositionInfo* position = st().positionMap.find(held.innerCode);
  ASSERT_NE(position, nullptr);
  const double moved = std::round(position->currentPrice * 1.04 * 1000) / 1000;
  ASSERT_GT(quotes->push(held.innerCode, moved), 0);
  ASSERT_TRUE(waitUntil([&] { return st().positionMap.find(held.innerCode)->currentPrice == moved; }));
  EXPECT_NEAR(BuyingPower::ofCustomer(broker(), uid), st().stockUnitAssetInfoWallet.fycash, 0.005);

  struct Case {
    const char* what;
    const UniverseRecord* security;
    std::optional<bool> raised;  // nothing: at the snapshot's price
  };
  const Case cases[] = {
      {"Hong Kong", &held, std::nullopt},
      {"A share, figure cut", freshStockOf(3), false},
      {"A share, figure raised", freshStockOf(3), true},
      {"US, figure cut", freshStockOf(2), false},
      {"US, figure raised", freshStockOf(2), true},
  };
  TradeBuyState* s = buy->logic()->state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.security, nullptr);
    takeByReturn(buy, c.security->code);
    ASSERT_FALSE(HasFatalFailure());
    if (c.raised) {
      const QString price = bitingPrice(*s, *c.raised);
      ASSERT_FALSE(price.isEmpty());
      buy->priceRow()->field()->clear();
      QTest::keyClicks(buy->priceRow()->field(), price);
      ASSERT_EQ(s->tradePriceVC->text(), price);
    }
    const Bought bought = shownAcceptedAndOneHandMoreRefused(buy, uid);
    ASSERT_FALSE(HasFatalFailure());
    expectTheWalletHeld(bought, uid);
    ASSERT_FALSE(HasFatalFailure());
    cancelAndAwaitWallet(uid, bought.orderNo, bought.walletBefore);
  }
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Customers, TradeBuyingPowerFlowTest,
                         ::testing::Values(FlowCustomer{"Demo", DemoAccount::kTradeAccount, DemoAccount::kUserId},
                                           FlowCustomer{"Remind", DemoUsers::kRemindEmail, DemoUsers::kRemindId},
                                           FlowCustomer{"Trader", DemoUsers::kTraderEmail, DemoUsers::kTraderId}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the standing form is: the trade page's buy form or the quick order window's.
struct StandingForm {
  FlowCustomer customer;
  bool quickWindow;
  friend void PrintTo(const StandingForm& f, std::ostream* out) { *out << f.customer.name; }
};

class TradeBuyingPowerMovesFlowTest : public BuyingPowerFlow, public ::testing::WithParamInterface<StandingForm> {
 protected:
  TradeBuyPage* openForm() {
    TradePage* trade = openTradePage();
    if (!GetParam().quickWindow) return trade ? segment(trade)->buyPage() : nullptr;
    auto* button = page->findChild<QWidget*>(QStringLiteral("orderButton"));
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    auto* quick = shownDialog<QuickTradeStockPage>();
    return quick ? quick->buyPage() : nullptr;
  }
};

// The held Hong Kong stock falls 15 % on the broker's quote stream while a
// form stands on another security: the wallet shrinks, the form's figure
// follows at the price it shows, and the new figure is accepted, one hand
// more refused.
TEST_P(TradeBuyingPowerMovesFlowTest, TheFigureFollowsTheWalletThatMovesUnderTheForm) {
  const FlowCustomer& customer = GetParam().customer;
  openSignedIn(QString::fromLatin1(customer.login));
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyPage* buy = openForm();
  ASSERT_NE(buy, nullptr);
  const UniverseRecord* security = freshHongKong();
  ASSERT_NE(security, nullptr);
  takeByReturn(buy, security->code);
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyState* s = buy->logic()->state();
  // A price below the market at which the wallet buys about half the largest
  // quantity, so that a move of the wallet moves the figure by hands.
  const MinChangeInfo& rules = *s->changeModel;
  const double wanted = st().stockUnitAssetInfoWallet.fycash / rules.marginRate / double(rules.maxvalue / 2);
  const double tick = rules.tick(wanted).value_or(0.01);
  const QString price = DecimalText::fixed(std::floor(wanted / tick) * tick, s->scaleCount);
  buy->priceRow()->field()->clear();
  QTest::keyClicks(buy->priceRow()->field(), price);
  ASSERT_EQ(s->tradePriceVC->text(), price);
  const qint64 before = s->canBuyCount;
  ASSERT_GT(before, 0);

  const UniverseRecord& held = TradeSeed::heldHongKong();
  const double fallen = std::round(st().positionMap.find(held.innerCode)->currentPrice * 0.85 * 1000) / 1000;
  ASSERT_GT(quotes->push(held.innerCode, fallen), 0);
  ASSERT_TRUE(waitUntil([&] { return st().positionMap.find(held.innerCode)->currentPrice == fallen; }));
  EXPECT_NEAR(BuyingPower::ofCustomer(broker(), customer.userId), st().stockUnitAssetInfoWallet.fycash, 0.005);
  EXPECT_TRUE(waitUntil([&] { return s->canBuyCount < before; })) << "still " << s->canBuyCount;
  EXPECT_EQ(s->tradePriceVC->text(), price) << "the price does not follow quotes";

  const Bought bought = shownAcceptedAndOneHandMoreRefused(buy, customer.userId);
  ASSERT_FALSE(HasFatalFailure());
  expectTheWalletHeld(bought, customer.userId);
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TradeBuyingPowerMovesFlowTest,
    ::testing::Values(StandingForm{{"Demo", DemoAccount::kTradeAccount, DemoAccount::kUserId}, false},
                      StandingForm{{"Trader", DemoUsers::kTraderEmail, DemoUsers::kTraderId}, true}),
    [](const auto& info) {
      return std::string(info.param.customer.name) + (info.param.quickWindow ? "InTheQuickWindow" : "OnTheTradePage");
    });

}  // namespace
