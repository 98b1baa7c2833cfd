#pragma once

// Customer 47 (3,000 of 00700 held, a lending line of 2,000 on it) trading
// 00700 through his own trade connection, reading what the client reads.

#include "broker/trade/order_engine_fixture.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

class ShortPositionTest : public OrderEngineTest {
 protected:
  static constexpr qint64 kSeller = DemoUsers::kTraderId;
  static constexpr qint64 kSellerHkd = kSeller * 100 + 1;
  static constexpr qint64 kSellerHolding = 3000;  // 47's long holding of 00700

  static double roundedToCents(double v) { return std::round(v * 100) / 100; }

  void SetUp() override {
    OrderEngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(trader.connectTo(ports().trade));
    ASSERT_EQ(trader.login(kSeller, "t47"), std::optional<quint8>(0));
    const BookPosition* seeded = book().position(kSeller, hk().id);
    ASSERT_NE(seeded, nullptr);
    longAverage = seeded->avgPrice;
    lastClose = seeded->lastClose;
    lot = hand(hk());
    rate = TradingRules::marginRateOf(hk());
    mid = engine().topOf(hk()).bid;
  }

  OrderReq order(int direction, qint64 quantity, double price, int type = 5) {
    OrderReq o = limit(hk(), direction, quantity, price, kSellerHkd, kSeller);
    o.set_ordertype(type);
    return o;
  }
  const BookOrder* accepted(const OrderReq& request) { return OrderEngineTest::accepted(trader, request, kSeller); }
  QList<BookDeal> dealsOf(qint64 orderNo) { return OrderEngineTest::dealsOf(kSeller, orderNo); }
  static double feesOf(const QList<BookDeal>& deals) {
    double fees = 0;
    for (const BookDeal& d : deals) fees += d.fee;
    return fees;
  }

  // The records of 47 as the client reads them: his position of 00700 (none
  // when he holds nothing of it), his HKD unit, the rules' kynum and his
  // lending line's row of the pool list.
  QJsonObject position() {
    const QJsonValue held =
        data(QStringLiteral("FinanceAppAPI/stock/queryStockHolding"), {{"ispush", 0}, {"todayyk", 0}}, kSeller);
    for (const QJsonValue& p : held.toArray())
      if (p["stockId"].toInteger() == hk().id) return p.toObject();
    return {};
  }
  QJsonObject hkdUnit() {
    for (const QJsonValue& u : data(QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList"), {}, kSeller).toArray())
      if (u["unitid"].toInteger() == kSellerHkd) return u.toObject();
    return {};
  }
  qint64 kynum() {
    return data(QStringLiteral("FinanceAppAPI/trade/queryMinChange"), {{"id", hk().id}}, kSeller)["kynum"].toInteger();
  }
  qint64 lineAvailable() {
    for (const QJsonValue& line : data(QStringLiteral("FinanceAppAPI/trade/queryRqList"), {}, kSeller).toArray())
      if (line["stockid"].toInteger() == hk().id) return line["availableCredit"].toInteger();
    return -1;
  }
  // The client's figures of a served position at its served price.
  struct ClientFigures {
    double result = 0, value = 0, today = 0;
  };
  static ClientFigures clientFigures(const QJsonObject& p) {
    const double price = p["currentPrice"].toDouble();
    const double count = double(p["holdCount"].toInteger());
    ClientFigures f;
    f.result = (price - p["avgPrice"].toDouble()) * count;
    f.value = price * count;
    f.today = f.value - p["lastprice"].toDouble() * double(p["beginCount"].toInteger()) - p["todaybuyvalue"].toDouble();
    return f;
  }

  // What 47 sells: whole lots, the holding (7.5 lots of 400) and 1,800
  // beyond it, as in the case reported.
  qint64 sale() const { return 12 * lot; }
  qint64 beyond() const { return sale() - kSellerHolding; }

  // Sells sale() at two bids under `mid`: the first shows the whole lots
  // the holding takes, the second the rest. Answers the sale; the short is
  // opened at both bids.
  struct Crossing {
    qint64 orderNo = 0;
    double b1 = 0, b2 = 0;
    qint64 atB1 = 0, atB2 = 0;  // what each bid took
    double shortAverage = 0;
    double longResult = 0;  // the holding's result at b1, in cents
  };
  Crossing sellBeyondTheHolding() {
    Crossing c;
    c.b1 = ticks(hk(), mid, -1);
    c.b2 = ticks(hk(), mid, -2);
    c.atB1 = (kSellerHolding / lot + 1) * lot;
    c.atB2 = sale() - c.atB1;
    showBook(hk(), mid, levels(hk(), ticks(hk(), mid, 1), 1, 10 * lot), {{c.b1, c.atB1}, {c.b2, 20 * lot}});
    const BookOrder* sold = accepted(order(2, sale(), c.b2));
    if (!sold) return c;
    c.orderNo = sold->orderNo;
    EXPECT_EQ(sold->status, QStringLiteral("7"));
    const qint64 openedAtB1 = c.atB1 - kSellerHolding;
    c.shortAverage = (c.b1 * double(openedAtB1) + c.b2 * double(c.atB2)) / double(openedAtB1 + c.atB2);
    c.longResult = roundedToCents((c.b1 - longAverage) * double(kSellerHolding));
    return c;
  }

  TradeTestClient trader;
  double longAverage = 0, lastClose = 0, rate = 0, mid = 0;
  qint64 lot = 0;
};
