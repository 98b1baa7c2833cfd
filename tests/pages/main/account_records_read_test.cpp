#include "pages/main/account_records_read.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The replies of a read carry its number in their code ("P2": the positions
// of read 2), so that a snapshot tells which reads its two records came from.
RespStockPositionList positionsOf(int read) {
  RespStockPositionList reply;
  reply.code = QStringLiteral("P%1").arg(read);
  return reply;
}
RespUnitAsset unitsOf(int read) {
  RespUnitAsset reply;
  reply.code = QStringLiteral("U%1").arg(read);
  return reply;
}

// Two reads sent, their replies arriving as the steps say ("P1": the
// positions of read 1, "U2": the units of read 2); answers the snapshots
// applied, as "P1+U1".
QStringList applied(const QStringList& steps) {
  AccountRecordsRead records;
  quint64 reads[3] = {};
  for (int read = 1; read <= 2; ++read) {
    records.want({});
    reads[read] = records.send().read;
  }
  QStringList out;
  for (const QString& step : steps) {
    const int read = step.mid(1).toInt();
    const std::optional<AccountRecordsRead::Snapshot> whole =
        step.startsWith(u'P') ? records.positionsArrived(reads[read], positionsOf(read))
                              : records.unitsArrived(reads[read], unitsOf(read));
    if (whole) out << whole->positions.code + u'+' + whole->units.code;
  }
  return out;
}

TEST(AccountRecordsReadTest, ARecordIsAppliedOnlyBesideTheOtherOfItsOwnRead) {
  const struct {
    const char* what;
    QStringList steps;
    QStringList applied;
  } cases[] = {
      {"positions first", {"P1", "U1"}, {"P1+U1"}},
      {"units first", {"U1", "P1"}, {"P1+U1"}},
      {"two reads, each whole in turn", {"P1", "P2", "U1", "U2"}, {"P1+U1", "P2+U2"}},
      {"the newer whole first: the older never after it", {"P2", "U2", "P1", "U1"}, {"P2+U2"}},
      {"the older's last part after the newer was applied", {"P1", "P2", "U2", "U1"}, {"P2+U2"}},
      {"one part of each read never joins the other", {"P2", "U1"}, {}},
      {"a read whose positions failed waits for the next", {"U1", "P2", "U2"}, {"P2+U2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(applied(c.steps), c.applied);
  }
}

TEST(AccountRecordsReadTest, WishesMadeBeforeTheSendGoAsOneRead) {
  AccountRecordsRead records;
  EXPECT_FALSE(records.want({.ispush = 0, .positionsLoading = true}));
  EXPECT_TRUE(records.want({.ispush = 1, .unitsLoading = true}));
  const AccountRecordsRead::Sent first = records.send();
  EXPECT_EQ(first.ask.ispush, 1);
  EXPECT_TRUE(first.ask.positionsLoading);
  EXPECT_TRUE(first.ask.unitsLoading);

  // A wish after the send is a read of its own; a forgotten one is none.
  EXPECT_FALSE(records.want({}));
  records.forget();
  EXPECT_FALSE(records.want({}));
  const AccountRecordsRead::Sent second = records.send();
  EXPECT_GT(second.read, first.read);
  EXPECT_FALSE(second.ask.positionsLoading);

  // An empty list asked with the indicator says so when applied.
  ASSERT_FALSE(records.positionsArrived(first.read, RespStockPositionList()));
  const auto whole = records.unitsArrived(first.read, RespUnitAsset());
  ASSERT_TRUE(whole);
  EXPECT_TRUE(whole->positionsLoading);
}

// Reads and quotes as the steps say: "send" asks a new read, "q12" is a
// quote of 00700 at 12 ("o12" one of another code), "P1"/"U1" the positions
// and units of read 1; every positions reply carries 00700 at the price the
// server had, 10. Answers 00700's price in each snapshot applied.
QList<double> pricesApplied(const QStringList& steps) {
  const QString held = QStringLiteral("00700_XHKG");
  AccountRecordsRead records;
  QList<quint64> reads{0};
  QList<double> out;
  for (const QString& step : steps) {
    if (step == QLatin1String("send")) {
      records.want({});
      reads << records.send().read;
      continue;
    }
    const double price = step.mid(1).toDouble();
    if (step.startsWith(u'q') || step.startsWith(u'o')) {
      records.quoted(step.startsWith(u'q') ? held : QStringLiteral("09988_XHKG"), price);
      continue;
    }
    const quint64 read = reads.value(step.mid(1).toInt());
    std::optional<AccountRecordsRead::Snapshot> whole;
    if (step.startsWith(u'P')) {
      RespStockPositionList positions;
      StockPositionInfo position;
      position.innerCode = held;
      position.currentPrice = 10;
      positions.data << position;
      whole = records.positionsArrived(read, positions);
    } else {
      whole = records.unitsArrived(read, RespUnitAsset());
    }
    if (whole) out << whole->positions.data.value(0).currentPrice;
  }
  return out;
}

TEST(AccountRecordsReadTest, AQuoteThatCameAfterAReadWasAskedKeepsItsPriceOverTheReply) {
  const struct {
    const char* what;
    QStringList steps;
    QList<double> prices;
  } cases[] = {
      {"no quote: the server's price", {"send", "P1", "U1"}, {10}},
      {"a quote before the ask is older than the reply", {"send", "P1", "U1", "q12", "send", "P2", "U2"}, {10, 10}},
      {"a quote after the ask, before the reply", {"send", "q12", "P1", "U1"}, {12}},
      {"a quote between the two replies of the read", {"send", "P1", "q12", "U1"}, {12}},
      {"the newest of two quotes", {"send", "q12", "q11", "P1", "U1"}, {11}},
      {"a quote of another code", {"send", "o12", "P1", "U1"}, {10}},
      {"a quote between two asks counts for the older read only",
       {"send", "q12", "send", "P1", "U1", "P2", "U2"},
       {12, 10}},
      {"a quote after both asks counts for both", {"send", "send", "q12", "P1", "U1", "P2", "U2"}, {12, 12}},
      {"the newer read applied first", {"send", "q12", "send", "P2", "U2", "P1", "U1"}, {10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pricesApplied(c.steps), c.prices);
  }
}

}  // namespace
