// The order after an accepted one, through the real window against the local
// broker: the forms keep what belongs to the chosen security (the buy form's
// margin ratio, the sell form's sellable quantity as the broker now counts
// it), so that the next order of it is figured and checked as the first was,
// and a fraction pressed again takes its share of the figure as it is now.
#include "trade_form_flow_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_quick_num_page.h"
#include "services/protobuf/trade_message.pb.h"
#include "utils/common/decimal_text.h"
#include "widgets/controls/radio_list_tile_super.h"

#include <QLineEdit>

class TradeFormNextOrderFlowTest : public TradeFormFlowTest {};

// After an accepted buy the form keeps the security's margin ratio, and the
// next order's margin follows what is typed; that order is accepted too.
TEST_F(TradeFormNextOrderFlowTest, ABuyKeepsTheMarginRatioForTheNextOrder) {
  const auto [trade, buy, security] = openBuyOfFreshStock();
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyState* s = buy->logic()->state();
  const double rate = TradingRules::marginRateOf(*security);
  const QString ratio = QString::number(rate * 100) + u'%';
  ASSERT_TRUE(waitUntil([&] { return buy->figureLine(1)->text() == ratio; }))
      << buy->figureLine(1)->text().toStdString();
  const QString price = s->tradePriceVC->text();

  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(buy->priceRow()->field()->text(), "");
  EXPECT_EQ(buy->numRow()->field()->text(), "");
  EXPECT_TRUE(waitUntil([&] { return buy->figureLine(0)->text() == QStringLiteral("0.00 HKD"); }));
  EXPECT_EQ(buy->figureLine(1)->text(), ratio) << "the security's margin ratio stays";
  picture(window.get(), QStringLiteral("next_order_buy_accepted"));

  // The next order of it: two hands typed at the same price.
  const qint64 quantity = 2 * TradingRules::handOf(*security);
  retype(buy->priceRow()->field(), price);
  retype(buy->numRow()->field(), QString::number(quantity));
  const QString margin = QDUtils::formatMoney(double(quantity) * price.toDouble() * rate, 2) + QStringLiteral(" HKD");
  EXPECT_TRUE(waitUntil([&] { return buy->figureLine(0)->text() == margin; }))
      << buy->figureLine(0)->text().toStdString() << " for " << margin.toStdString();
  EXPECT_GE(s->canBuyCount, quantity);
  picture(window.get(), QStringLiteral("next_order_buy_typed"));
  submitAndConfirm(buy);
  ASSERT_TRUE(toastCountReaches(QStringLiteral("委托请求成功"), 2)) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(tradeServer().orders.last().orderqty(), quantity);
}

// After an accepted sell that rests, "可卖股数" is what the broker lets the
// customer sell now (the holding less the resting order), and a quantity
// within it goes through.
TEST_F(TradeFormNextOrderFlowTest, ASellLeavesTheSellableQuantityTheBrokerCounts) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  ASSERT_NE(trade, nullptr);
  segment(trade)->logic()->switchSeg(TradeStockState::kSell);
  TradeSellPage* sell = segment(trade)->sellPage();
  const UniverseRecord& held = TradeSeed::heldHongKong();
  takeByReturn(sell, held.code);
  ASSERT_FALSE(HasFatalFailure());
  TradeSellState* s = sell->logic()->state();
  const qint64 before = brokersSellable(DemoAccount::kUserId, held);
  ASSERT_GT(before, 2 * s->changeModel->minValue);
  ASSERT_TRUE(waitUntil([&] { return showsSellable(sell, before); }, kRoundTripBoundMs))
      << sell->countValue()->text().toStdString();

  // Five steps above the last price: no bid meets it, it rests.
  const QString price = DecimalText::fixed(stepped(*s->changeModel, s->stockInfo->lastPrice, 5), s->scaleCount);
  const qint64 hand = s->changeModel->handsnum;
  retype(sell->priceRow()->field(), price);
  retype(sell->numRow()->field(), QString::number(hand));
  submitAndConfirm(sell);
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  ASSERT_EQ(brokersSellable(DemoAccount::kUserId, held), before - hand) << "the order rests";
  EXPECT_EQ(sell->numRow()->field()->text(), "");
  EXPECT_TRUE(waitUntil([&] { return showsSellable(sell, before - hand) && s->availableCount == before - hand; },
                        kRoundTripBoundMs))
      << sell->countValue()->text().toStdString() << ", the broker's " << before - hand;
  picture(window.get(), QStringLiteral("next_order_sell_accepted"));

  retype(sell->priceRow()->field(), price);
  retype(sell->numRow()->field(), QString::number(hand));
  submitAndConfirm(sell);
  ASSERT_TRUE(toastCountReaches(QStringLiteral("委托请求成功"), 2)) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(brokersSellable(DemoAccount::kUserId, held), before - 2 * hand);
  EXPECT_TRUE(waitUntil([&] { return showsSellable(sell, before - 2 * hand); }, kRoundTripBoundMs));
}

// "全仓" sets the buyable quantity; the wallet then shrinks (cash taken
// elsewhere) and the figure with it; "全仓" pressed again takes the new
// figure, which the broker accepts.
TEST_F(TradeFormNextOrderFlowTest, AFractionPressedAgainTakesTheFigureAsItIsNow) {
  const auto [trade, buy, security] = openBuyOfFreshStock();
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyState* s = buy->logic()->state();
  RadioListTileSuper* all = buy->fractions()->radios().first();
  tapWidget(all);
  const qint64 first = s->canBuyCount;
  ASSERT_GT(first, 0);
  EXPECT_EQ(buy->numRow()->field()->text(), QDUtils::formatMoney(double(first)));

  // The margin of three hands at the form's price leaves the customer's units.
  const qint64 hand = TradingRules::handOf(*security);
  const double taken = 3 * double(hand) * s->tradePriceVC->text().toDouble() * TradingRules::marginRateOf(*security);
  double left = taken;
  for (BookUnit& unit : bookOf(DemoAccount::kUserId).units) {
    if (unit.currency != QLatin1String("HKD")) continue;
    unit.cash -= left;
    left = 0;
  }
  ASSERT_EQ(left, 0);
  ASSERT_GT(tradeServer().pushTo(DemoAccount::kUserId, ST_MSG_ASSET), 0);
  ASSERT_TRUE(waitUntil([&] { return s->canBuyCount < first; }, kRoundTripBoundMs));
  EXPECT_EQ(buy->numRow()->field()->text(), QDUtils::formatMoney(double(first))) << "the quantity stays as set";
  EXPECT_TRUE(all->isChosen());

  const qint64 second = s->canBuyCount;
  tapWidget(all);
  EXPECT_EQ(buy->numRow()->field()->text(), QDUtils::formatMoney(double(second)));
  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(tradeServer().orders.last().orderqty(), second);
}
