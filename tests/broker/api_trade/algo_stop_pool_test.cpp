/*
 * Stops seeded algorithmic orders through the broker's routes and reads the outcome back from the
 * order lists, then checks the lending pool against its seed. The helpers fetch a fresh list on
 * each call, so what they return reflects the stops made before them. Pushes sent by the trade
 * book collect in one list shared by the fixture, which tells a stop that touched stock orders
 * from one that did not.
 */
#include "broker/broker_rest_fixture.h"

#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "services/protobuf/trade_message.pb.h"

#include <QJsonArray>

namespace {

const QString kAlgoStop = QStringLiteral("FinanceAppAPI/algo/algoStop");
const QString kAlgoQueryPath = QStringLiteral("FinanceAppAPI/algo/algoQuery");
const QString kStockOrders = QStringLiteral("FinanceAppAPI/stock/queryStockOrder");
const QString kPool = QStringLiteral("FinanceAppAPI/trade/queryRqList");
constexpr qint64 kDemoCustomer = 42;

}  // namespace

// Stopping the demo customer's seeded algorithmic orders, and its lending
// pool as the list shows it.
class AlgoStopPoolTest : public BrokerRestFixture {
 protected:
  // The recorder goes in before the test body runs, so pushes are caught from the first stop on.
  // It keeps the customer and the message type and drops the payload.
  void SetUp() override {
    BrokerRestFixture::SetUp();
    TradeBook::of(broker()).setPusher(
        [this](qint64 uid, quint8 type, const QByteArray&) { pushes << qMakePair(uid, type); });
  }
  // The listed order whose "id" is `id` (null: the one listed without an id).
  QJsonObject algo(const QJsonValue& id) {
    for (const QJsonValue& a : data(kAlgoQueryPath, {}).toArray())
      if (a["id"] == id) return a.toObject();
    // No match gives an empty object, whose fields read as empty text or 0, so a wrong id shows up
    // as a failed comparison.
    return {};
  }
  QStringList statusesOfAlgoOrders() {
    QStringList out;
    const QJsonArray list = data(kStockOrders, {{"cancel", 1},
                                                {"type", 1},
                                                {"startDate", OrderedJsonValue()},
                                                {"endDate", OrderedJsonValue()},
                                                {"codeOrname", OrderedJsonValue()},
                                                {"algoId", TradeSeed::kAlgoWithOrders}})
                                .toArray();
    for (const QJsonValue& o : list) out << o["status"].toString();
    // Sorted so that the expected lists do not depend on the order in which the route lists the
    // orders.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Folds both outcomes into one string: code "0" becomes "stopped", any other code gives the
  // reply's message, so a test can compare with the refusal text directly.
  QString stop(const OrderedJsonValue& stopType, const OrderedJsonValue& id) {
    const QJsonObject reply = call(kAlgoStop, {{"stopType", stopType}, {"id", id}});
    return reply["code"].toString() == QLatin1String("0") ? QStringLiteral("stopped") : reply["msg"].toString();
  }

  QList<QPair<qint64, quint8>> pushes;
};

TEST_F(AlgoStopPoolTest, SeededOrdersCoverEachStatusAndTheMissingKeys) {
  const QJsonArray listed = data(kAlgoQueryPath, {}).toArray();
  QStringList statuses;
  int withoutId = 0, withoutUid = 0;
  for (const QJsonValue& a : listed) {
    statuses << (a["status"].isNull() ? QStringLiteral("null") : a["status"].toString());
    // isNull() holds for an explicit JSON null; a key left out altogether reads as undefined and
    // is not counted.
    withoutId += a["id"].isNull();
    withoutUid += a["uid"].isNull();
    if (a["algoName"] == QStringLiteral("Trigger")) {
      EXPECT_FALSE(a["trigger_price"].toString().isEmpty());
    }
  }
  // Unsorted on purpose of the comparison: the statuses must come in the order the route lists the
  // orders.
  EXPECT_EQ(statuses, (QStringList{"2", "3", "1", "null", "1"}));
  EXPECT_EQ(withoutId, 1);
  EXPECT_EQ(withoutUid, 1);
  // An algorithmic order has two keys: stopping takes its "id" (1 here), while its stock orders
  // are looked up by its "uid".
  EXPECT_EQ(algo(1)["uid"].toInteger(), TradeSeed::kAlgoWithOrders);
}

TEST_F(AlgoStopPoolTest, StopKeepsTheStockOrdersAndStopAndCancelCancelsThem) {
  const QStringList before = statusesOfAlgoOrders();
  ASSERT_EQ(before, (QStringList{"2", "6", "9"}));
  ASSERT_EQ(stop(1, 3), "stopped");
  EXPECT_EQ(algo(3)["status"].toString(), "4");
  EXPECT_EQ(algo(3)["statusName"].toString(), "已终止");
  // Must be checked before the next stop, which does push.
  EXPECT_TRUE(pushes.isEmpty()) << "no stock order changed";

  ASSERT_EQ(stop(2, 1), "stopped");
  EXPECT_EQ(algo(1)["status"].toString(), "5");
  // Of 2, 6 and 9, the first two turn into 8 and the finished 9 stays.
  EXPECT_EQ(statusesOfAlgoOrders(), (QStringList{"8", "8", "9"})) << "the two open ones are cancelled";
  EXPECT_EQ(pushes.count(qMakePair(kDemoCustomer, quint8(ST_MSG_STATE))), 2);
}

TEST_F(AlgoStopPoolTest, UnknownNullOrFinishedOrdersAndBadTypesAreRefused) {
  const struct {
    const char* what;
    OrderedJsonValue stopType, id;
    const char* answer;
  } cases[] = {
      {"finished", 1, 2, "算法单已结束，不能终止"},
      {"no status", 1, 4, "算法单已结束，不能终止"},
      {"unknown", 1, 99, "算法单不存在"},
      {"null id", 2, OrderedJsonValue(), "算法单不存在"},
      {"type 3", 3, 1, "终止类型错误"},
      {"null type", OrderedJsonValue(), 1, "终止类型错误"},
      {"twice", 1, 3, "stopped"},
  };
  // The rows share one broker and run in order: "twice" really stops order 3, and the line after
  // the loop repeats that stop to get it refused.
  for (const auto& c : cases) EXPECT_EQ(stop(c.stopType, c.id).toStdString(), c.answer) << c.what;
  EXPECT_EQ(stop(1, 3), "算法单已结束，不能终止") << "a stopped order is finished";
  EXPECT_EQ(statusesOfAlgoOrders(), (QStringList{"2", "6", "9"}));
  // Another customer cannot stop the demo customer's order.
  EXPECT_EQ(call(kAlgoStop, {{"stopType", 1}, {"id", 1}}, 47)["msg"].toString(),
            RestCore::foreignText(QStringLiteral("算法单")));
}

TEST_F(AlgoStopPoolTest, ThePoolListsAnOverLentRowAndOneWithoutMarketCode) {
  const QJsonArray pool = data(kPool, {}).toArray();
  ASSERT_EQ(pool.size(), TradeSeed::lendingPool().size());
  int negative = 0, withoutMarket = 0;
  for (const QJsonValue& row : pool) {
    negative += row["availableCredit"].toInteger() < 0;
    // Here the key itself must be absent; a null market code would not count.
    withoutMarket += !row.toObject().contains(QStringLiteral("marketcode"));
  }
  EXPECT_EQ(negative, 1);
  EXPECT_EQ(withoutMarket, 1);
  // Over-lent credit lends nothing to the rules.
  const qint64 overLent = TradeSeed::lendingPool().last()->id;
  EXPECT_EQ(
      data(QStringLiteral("FinanceAppAPI/trade/queryMinChange"), {{"id", overLent}}).toObject()["kynum"].toInteger(),
      0);
}
