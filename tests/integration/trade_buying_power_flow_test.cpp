// The buy form's buyable quantity is the broker's own rule: what the form
// shows as buyable at a price is accepted, one hand more is refused. The demo
// customer's positions of every kind (long and short, A shares, US shares, a
// suspended one) enter the wallet; the trader's large holding takes most of
// his cash as margin.
#include "trade_form_flow_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/buying_power.h"
#include "api_trade/trade_seed.h"
#include "quote/quote_script.h"
#include "trade/order_engine.h"

namespace {

struct Customer {
  const char* name;
  const char* login;
  qint64 userId;
  friend void PrintTo(const Customer& c, std::ostream* out) { *out << c.name; }
};

class TradeBuyingPowerFlowTest : public TradeFormFlowTest, public ::testing::WithParamInterface<Customer> {};

TEST_P(TradeBuyingPowerFlowTest, TheShownBuyableQuantityIsAcceptedAndOneHandMoreRefused) {
  openSignedIn(QString::fromLatin1(GetParam().login));
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyPage* buy = segment(openTradePage())->buyPage();
  const UniverseRecord& security = TradeSeed::heldHongKong();
  // The held security's price moves: its position is worth another amount.
  const StockPositionInfo* held = st().positionMap.find(security.innerCode);
  ASSERT_NE(held, nullptr);
  const double moved = std::round(held->currentPrice * 1.04 * 1000) / 1000;
  ASSERT_GT(quotes->push(security.innerCode, moved), 0);
  ASSERT_TRUE(waitUntil([&] { return st().positionMap.find(security.innerCode)->currentPrice == moved; }));
  EXPECT_NEAR(BuyingPower::ofCustomer(broker(), GetParam().userId), st().stockUnitAssetInfoWallet.fycash, 0.005);
  takeByReturn(buy, security.code);
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyState* s = buy->logic()->state();
  const qint64 shown = s->canBuyCount;
  const qint64 hand = s->changeModel->handsnum;
  ASSERT_GT(shown, 0);

  // The broker's check of one hand more than shown, at the form's price.
  OrderReq more;
  more.set_unitid(*MainLogic::getPCUnitId(s->currency));
  more.set_stockid(security.id);
  more.set_orderdirection(1);
  more.set_orderqty(int(shown + hand));
  more.set_pricetype(2);
  more.set_orderprice(s->tradePriceVC->text().toDouble());
  more.set_ordertype(5);
  more.set_userid(GetParam().userId);
  EXPECT_EQ(OrderEngine::of(broker()).order(GetParam().userId, more).errorMsg.toStdString(), "资金不足");

  // The quantity shown, through the form.
  buy->logic()->numberChange(QString::number(shown));
  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Customers, TradeBuyingPowerFlowTest,
                         ::testing::Values(Customer{"Demo", DemoAccount::kTradeAccount, DemoAccount::kUserId},
                                           Customer{"Remind", DemoUsers::kRemindEmail, DemoUsers::kRemindId},
                                           Customer{"Trader", DemoUsers::kTraderEmail, DemoUsers::kTraderId}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
