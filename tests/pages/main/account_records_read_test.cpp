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

}  // namespace
