// Customer 47's lending line on 00700 lends 2,000 beyond his holding of
// 3,000. Whenever what it still lends changes, his trade connections get the
// lending-quota push (type 21) that makes the client's pool list reload;
// nobody else's connections get it, and a change that leaves the rest as it
// was pushes nothing.
#include "broker/trade/short_position_fixture.h"

#include <algorithm>
#include <functional>

namespace {

class LendingPushTest : public ShortPositionTest {
 protected:
  // The lending pushes `on` received from its `from`-th frame on, once a
  // marker pushed after them to `uid` arrived: every frame written before
  // the marker has arrived too.
  QList<RqChangeMsg> linePushes(TradeTestClient& on, qint64 uid, int from) {
    const int marker = ++markers;
    const QByteArray body = QByteArray::number(marker);
    server().pushTo(uid, SYS_MSG_NOTIC, body);
    QList<TradeFrame> got;
    waitUntil([&] {
      on.inbox += on.socket.readAll();
      got = on.frames();
      return std::any_of(got.begin() + std::min<qsizetype>(from, got.size()), got.end(),
                         [&](const TradeFrame& f) { return f.type == SYS_MSG_NOTIC && f.body == body; });
    });
    QList<RqChangeMsg> out;
    for (qsizetype i = from; i < got.size(); ++i) {
      if (got[i].type != ST_MSG_RQ_CHANGE) continue;
      RqChangeMsg change;
      EXPECT_TRUE(change.ParseFromArray(got[i].body.constData(), int(got[i].body.size())));
      out << change;
    }
    return out;
  }
  static int framesOf(TradeTestClient& on) {
    on.inbox += on.socket.readAll();
    return int(on.frames().size());
  }
  // Both sides shown deep from `price` on, so that 47's order at `price`
  // fills whole.
  void showDeep(double price) {
    showBook(hk(), price, levels(hk(), price, 1, 20 * lot), levels(hk(), price, -1, 20 * lot));
  }
  void minuteLater() { BrokerClock::of(broker()).setFixed(BrokerClock::of(broker()).nowMs() + 60000); }
  // A short sale's quantity: the holding and `shortShares` beyond it.
  qint64 shortSale(qint64 shortShares) const { return kSellerHolding + shortShares; }

  int markers = 0;
};

// Each step of 47's trading, the pushes his connection gets and what the
// pool list serves after it: every push names 00700 as in force, and comes
// exactly when the served rest moved.
TEST_F(LendingPushTest, EveryChangeOfTheRestIsPushedOnceAndOnlyThen) {
  ASSERT_EQ(lineAvailable(), 2000);
  const qint64 shortShares = 1400;
  const double high = away(hk(), 2);  // over the ask: a sale there waits
  const double low = away(hk(), 1);   // under the bid: a buy there waits
  struct Step {
    const char* what;
    std::function<void()> act;
    int pushes;
    qint64 served;
  };
  qint64 waiting = 0;
  const auto sell = [&](qint64 quantity, double price) {
    const BookOrder* o = accepted(order(2, quantity, price));
    ASSERT_NE(o, nullptr);
    waiting = o->orderNo;
  };
  const auto cancelWaiting = [&] {
    CancelReq request = cancelOf(waiting, kSeller);
    trader.send(TradeTestClient::frameOf(ST_OP_CANCEL, request));
    ASSERT_EQ(trader.awaitReply(request.msgid()).value().errorcode(), 0);
  };
  const QList<Step> steps{
      {"a sale within the holding, waiting", [&] { sell(kSellerHolding, high); }, 0, 2000},
      {"its cancel", cancelWaiting, 0, 2000},
      {"a short sale, waiting", [&] { sell(shortSale(shortShares), high); }, 1, 2000 - shortShares},
      {"its cancel", cancelWaiting, 1, 2000},
      {"a short sale filling part of the holding",
       [&] {
         sell(shortSale(shortShares), high);
         showBook(hk(), high, levels(hk(), ticks(hk(), high, 1), 1, lot), {{high, 2 * lot}});
         ASSERT_EQ(book().order(kSeller, waiting)->dealt, 2 * lot);
       },
       1, 2000 - shortShares},
      {"the rest of it filling: the short opens, what it lends stays",
       [&] {
         minuteLater();
         showDeep(high);
         ASSERT_EQ(book().order(kSeller, waiting)->status, QStringLiteral("7"));
       },
       0, 2000 - shortShares},
      {"a cover of the whole lots, waiting",
       [&] { ASSERT_NE(accepted(order(1, shortShares / lot * lot, low)), nullptr); }, 0, 2000 - shortShares},
      {"the cover filling",
       [&] {
         minuteLater();
         showDeep(low);
         ASSERT_EQ(position()["holdCount"].toInteger(), -(shortShares % lot));
       },
       1, 2000 - shortShares % lot},
      {"a close of the rest, filled at once",
       [&] {
         ASSERT_NE(accepted(order(1, shortShares % lot, low, 9)), nullptr);
         ASSERT_TRUE(position().isEmpty()) << "bought back whole";
       },
       1, 2000},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int from = framesOf(trader);
    const int demoFrom = framesOf(client);
    step.act();
    ASSERT_FALSE(HasFatalFailure());
    const QList<RqChangeMsg> pushed = linePushes(trader, kSeller, from);
    ASSERT_EQ(pushed.size(), step.pushes);
    for (const RqChangeMsg& change : pushed) {
      EXPECT_EQ(change.stockid(), hk().id);
      EXPECT_EQ(QString::fromStdString(change.stockcode()), hk().code);
      EXPECT_EQ(QString::fromStdString(change.stockname()), hk().name);
      EXPECT_EQ(change.rqstate(), 1) << "in force: the client toasts only an expired line";
    }
    EXPECT_EQ(lineAvailable(), step.served);
    EXPECT_TRUE(linePushes(client, kDemo, demoFrom).isEmpty()) << "another customer's connection";
  }
}

// The demo customer's own orders of the pool's securities leave his line's
// rest as it was (he holds no lending beyond his holding): no push to him,
// none to 47.
TEST_F(LendingPushTest, AnotherCustomersTradingPushesNothing) {
  const int from = framesOf(trader);
  const int demoFrom = framesOf(client);
  showDeep(mid);
  const BookOrder* sold = OrderEngineTest::accepted(client, limit(hk(), 2, lot, mid), kDemo);
  ASSERT_NE(sold, nullptr);
  ASSERT_EQ(sold->status, QStringLiteral("7"));
  EXPECT_TRUE(linePushes(client, kDemo, demoFrom).isEmpty());
  EXPECT_TRUE(linePushes(trader, kSeller, from).isEmpty());
}

}  // namespace
