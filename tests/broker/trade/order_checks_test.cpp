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
