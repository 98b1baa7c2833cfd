// The order after an accepted one, through the real window against the local
// broker: the forms keep what belongs to the chosen security (the buy form's
// margin ratio, the sell form's sellable quantity as the broker now counts
// it), so that the next order of it is figured and checked as the first was.
#include "trade_form_flow_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "utils/common/decimal_text.h"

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
