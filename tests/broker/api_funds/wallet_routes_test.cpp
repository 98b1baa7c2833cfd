/*
 * Checks the wallet's history routes against seeded data: cash flows, transfers, fees, profit and
 * loss, dividends and daily statements. The clock stands at Sunday 2026-12-13, which decides which
 * seeded rows fall into a range and which days have a statement. Tests build a query with range(),
 * read the payload through data(), and send bad queries through call() so that refused() can look
 * at code and message. Only sending a statement leaves a trace, and that is read back from
 * WalletState.
 */
#include "broker/broker_rest_fixture.h"

#include "api_funds/wallet_demo_data.h"
#include "api_funds/wallet_state.h"

#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

class WalletRoutesTest : public BrokerRestFixture {
 protected:
  static inline const QString kCash = QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow");
  static inline const QString kTransfer = QStringLiteral("FinanceAppAPI/charge/queryUserTransfer");
  static inline const QString kFee = QStringLiteral("FinanceAppAPI/trade/queryTradeSxf");
  static inline const QString kPnl = QStringLiteral("FinanceAppAPI/trade/queryTradeYk");
  static inline const QString kDividend = QStringLiteral("FinanceAppAPI/charge/queryCashFlowEquity");
  static inline const QString kStatements = QStringLiteral("FinanceAppAPI/trade/querysettlement");
  static inline const QString kSend = QStringLiteral("FinanceAppAPI/trade/sendBill");

  void SetUp() override {
    BrokerRestFixture::SetUp();
    setNow(QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::LocalTime));
  }

  // Without a type the key is left out of the request altogether, not sent as null. Some paths
  // need a type and others take none, so the difference is tested.
  static OrderedJsonMap range(const char* start, const char* end, std::optional<qint64> type = {}) {
    OrderedJsonMap p{{QStringLiteral("startDate"), QString::fromLatin1(start)},
                     {QStringLiteral("endDate"), QString::fromLatin1(end)}};
    if (type) p.insert(QStringLiteral("type"), *type);
    return p;
  }
  // A refusal needs both a code other than "0" and a message that the user can read; a bare error
  // code does not pass.
  bool refused(const QJsonObject& reply) const {
    return reply.value(QStringLiteral("code")).toString() != QStringLiteral("0") &&
           !reply.value(QStringLiteral("msg")).toString().isEmpty();
  }
};

namespace {

TEST_F(WalletRoutesTest, EachFlowPathListsItsOwnTypesWithinTheRange) {
  // The type is what the request asks for, and rowType is what each returned row must carry. Paths
  // queried without a type still have a fixed one: 5 for transfers, 7 for fees and 8 for profit
  // and loss.
  struct Case {
    QString path;
    std::optional<qint64> type;
    qint64 rowType;
  };
  const Case cases[] = {{kCash, 3, 3},      {kCash, 4, 4},       {kCash, 9, 9},       {kCash, 25, 25}, {kCash, 26, 26},
                        {kTransfer, {}, 5}, {kTransfer, 27, 27}, {kTransfer, 28, 28}, {kFee, {}, 7},   {kPnl, {}, 8}};
  for (const Case& c : cases) {
    // The -1 only labels cases without a type in the failure output; it is not sent.
    SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.type.value_or(-1)));
    const QJsonArray rows = data(c.path, range("2026-11-14", "2026-12-13", c.type)).toArray();
    // An empty list would pass the loop below without checking anything, so it has to fail here.
    ASSERT_FALSE(rows.isEmpty());
    for (const QJsonValue& row : rows) {
      EXPECT_EQ(row[QStringLiteral("type")].toInteger(), c.rowType);
      // The first ten characters are the yyyy-MM-dd day. In that form text order equals date
      // order, so both ends can be compared as strings.
      const QString day = row[QStringLiteral("createDate")].toString().left(10);
      EXPECT_GE(day, QStringLiteral("2026-11-14"));
      EXPECT_LE(day, QStringLiteral("2026-12-13"));
      EXPECT_TRUE(row[QStringLiteral("money")].isString());
      EXPECT_TRUE(row[QStringLiteral("status")].isDouble());
    }
  }
  // The dividend path names its bounds dateStart and dateEnd, so range(), which writes startDate
  // and endDate, cannot be used for it.
  const QJsonArray dividends =
      data(kDividend, OrderedJsonMap{{QStringLiteral("dateStart"), QStringLiteral("2026-10-15")},
                                     {QStringLiteral("dateEnd"), QStringLiteral("2026-12-13")}})
          .toArray();
  EXPECT_FALSE(dividends.isEmpty());
  // One day is inclusive on both ends.
  const QJsonArray today = data(kFee, range("2026-12-13", "2026-12-13")).toArray();
  ASSERT_FALSE(today.isEmpty());
  EXPECT_TRUE(today[0][QStringLiteral("tradeTime")].toString().startsWith(QStringLiteral("2026-12-13")));
}

TEST_F(WalletRoutesTest, TheSeedHasEveryStatusBothSignsAndRowsWithNothingArrived) {
  QSet<QString> statuses;
  bool emptyTarget = false, outgoing = false;
  // The states of both lists are gathered into one set, because the seed has to show every state
  // across them and not within each.
  for (const auto& [path, type] : {std::pair{kCash, std::optional<qint64>(3)}, {kTransfer, std::optional<qint64>()}}) {
    for (const QJsonValue& row : data(path, range("2026-10-15", "2026-12-13", type)).toArray()) {
      statuses << row[QStringLiteral("statusStr")].toString();
      emptyTarget |= row[QStringLiteral("targetMoney")].toString().isEmpty();
      outgoing |= row[QStringLiteral("direction")].toInteger() == 2;
    }
  }
  for (const char* status : {"成功", "入账中", "失败", "拒绝", "处理中", "待审核", "登记", "审核中"})
    EXPECT_TRUE(statuses.contains(QString::fromUtf8(status))) << status;
  // The eight texts above are the known ones, so a ninth distinct text must be present as well.
  EXPECT_GT(statuses.size(), 8);  // and one the client does not know
  EXPECT_TRUE(emptyTarget);
  EXPECT_TRUE(outgoing);
  int gains = 0, losses = 0, zeros = 0;
  // A gain, a loss and an even result must each occur, so that the client's colouring and sign
  // handling have all three cases to show.
  for (const QJsonValue& row : data(kPnl, range("2026-11-14", "2026-12-13")).toArray()) {
    const double money = row[QStringLiteral("money")].toString().toDouble();
    gains += money > 0;
    losses += money < 0;
    zeros += money == 0;
  }
  EXPECT_GT(gains, 0);
  EXPECT_GT(losses, 0);
  EXPECT_GT(zeros, 0);
}

TEST_F(WalletRoutesTest, BadDatesReversedRangesAndForeignTypesAreRefused) {
  // One ground for each refusal: month 13 does not exist, and the next range ends before it
  // starts.
  EXPECT_TRUE(refused(call(kCash, range("2026-13-01", "2026-12-13", 3))));
  EXPECT_TRUE(refused(call(kCash, range("2026-12-13", "2026-12-01", 3))));
  EXPECT_TRUE(refused(call(kCash, range("2026-12-01", "2026-12-13"))));      // a type it needs
  EXPECT_TRUE(refused(call(kCash, range("2026-12-01", "2026-12-13", 27))));  // another path's type
  // Type 3 is valid on the cash path, so the path and not the number makes it wrong here.
  EXPECT_TRUE(refused(call(kTransfer, range("2026-12-01", "2026-12-13", 3))));
  EXPECT_TRUE(refused(call(kFee, range("2026-12-01", "2026-12-13", 3))));
  EXPECT_TRUE(refused(call(kPnl, range("2026-12-01", "2026-12-13", 28))));
  EXPECT_TRUE(refused(call(kStatements, range("2026-12-13", "2026-12-01"))));
  EXPECT_TRUE(refused(call(kStatements, range("x", "2026-12-01"))));
}

TEST_F(WalletRoutesTest, StatementsAreWeekdaysAndSendingOneIsRecorded) {
  const QJsonArray statements = data(kStatements, range("2026-12-07", "2026-12-13")).toArray();
  QStringList dates;
  for (const QJsonValue& s : statements) dates << s[QStringLiteral("date")].toString();
  // The range runs from Monday the 7th to Sunday the 13th. Saturday and Sunday have no statement,
  // which leaves five days, newest first.
  EXPECT_EQ(dates, (QStringList{"2026-12-11", "2026-12-10", "2026-12-09", "2026-12-08", "2026-12-07"}));
  EXPECT_EQ(statements[0][QStringLiteral("name")].toString(), QStringLiteral("日结单 2026-12-11"));

  // The reply is not looked at; the record in WalletState shows that the request arrived with its
  // customer and date.
  data(kSend, OrderedJsonMap{{QStringLiteral("date"), QStringLiteral("2026-12-10")}}, 47);
  ASSERT_EQ(WalletState::of(broker()).sent().size(), 1);
  EXPECT_EQ(WalletState::of(broker()).sent().first().uid, 47);
  EXPECT_EQ(WalletState::of(broker()).sent().first().date, QStringLiteral("2026-12-10"));
  // The 12th is a Saturday without a statement. The request is refused, and the count below stays
  // at 1, so a refused sending is not recorded.
  EXPECT_TRUE(refused(call(kSend, OrderedJsonMap{{QStringLiteral("date"), QStringLiteral("2026-12-12")}})));
  EXPECT_EQ(WalletState::of(broker()).sent().size(), 1);
}

}  // namespace
