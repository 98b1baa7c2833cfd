#include "trade/order_checks.h"

#include <gtest/gtest.h>

// Prices on and off a ladder, where binary fractions make a whole number of
// steps look like a fraction of one.
TEST(OrderChecksTest, PricesOnTheTickLadder) {
  const QString hongKong = QStringLiteral("0,10,0.01;10,100,0.05;100,99999,0.2");
  const QString us = QStringLiteral("0,1,0.0001;1,99999,0.01");
  struct Case {
    const QString& ladder;
    double price;
    bool on;
  };
  const Case cases[] = {
      {hongKong, 0.01, true},   {hongKong, 9.99, true},    {hongKong, 10.0, true},   {hongKong, 10.05, true},
      {hongKong, 10.01, false}, {hongKong, 388.2, true},   {hongKong, 388.3, false}, {hongKong, 562.2, true},
      {us, 0.1235, true},       {us, 0.12345, false},      {us, 7.77, true},         {us, 7.692, false},
      {hongKong, -0.2, false},  {hongKong, 100000, false},
  };
  for (const Case& c : cases) EXPECT_EQ(OrderChecks::onLadder(c.ladder, c.price), c.on) << c.price;
}

// The buyable quantity as the buy form works it out. The unit cost is the
// price at the form's decimals times the rate, rounded again: 8.150 × 7.8123
// = 63.670245 counts 63.670 (a share more than the exact cost buys), 8.430 ×
// 7.8123 = 65.857689 counts 65.858 (a share fewer).
TEST(OrderChecksTest, TheBuyableQuantityTakesTheFormsRoundedUnitCost) {
  struct Case {
    const char* what;
    double price;
    double rate;
    int decimals;
    double marginRate;
    double wallet;
    qint64 buyable;
  };
  const Case cases[] = {
      {"US, unit cost rounded down", 8.15, 7.8123, 3, 0.4, 819943, 32195},
      {"US, unit cost rounded up", 8.43, 7.8123, 3, 0.4, 862158, 32727},
      {"A share at two decimals", 5, 1.0862, 2, 0.6, 862140.05, 264622},
      {"no margin rate counts the whole cost", 2.5, 1, 3, 0, 10000, 4000},
      {"a price that rounds to nothing buys nothing", 0.0004, 7.8123, 3, 0.4, 1e6, 0},
      {"an empty wallet buys nothing", 8.15, 7.8123, 3, 0.4, -5, 0},
  };
  for (const Case& c : cases) {
    OrderChecks::Context context;
    context.rules = {{"marginRate", c.marginRate}};
    context.rateToHkd = c.rate;
    context.priceDecimals = c.decimals;
    context.walletAvailable = c.wallet;
    EXPECT_EQ(OrderChecks::buyableQuantity(c.price, context), c.buyable) << c.what;
    // What the accepted buy holds never exceeds the wallet.
    if (c.buyable > 0) {
      EXPECT_LE(OrderChecks::buyCost({1, c.buyable, c.price}, context), c.wallet) << c.what;
    }
  }
}
