#include "broker/broker_rest_fixture.h"

#include "market/candle_history.h"

#include <QDateTime>
#include <QJsonArray>

// The candle history's depth: a chart asking for more than the history holds
// gets what there is, which tells it that no older candles exist.
class CandleHistoryTest : public BrokerRestFixture {
 protected:
  qsizetype answered(int limit) {
    return data(QStringLiteral("apix/v1/hqdata/GetCurrentKline"),
                {{"businType", 2}, {"contractNo", "600000_XSHG"}, {"klineType", 1}, {"limit", limit}, {"isDelay", 1}})
        .toArray()
        .size();
  }
};

TEST_F(CandleHistoryTest, ADepthCutsLongerRequestsOnly) {
  setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 15)));
  EXPECT_EQ(answered(700), 700);
  CandleHistory::of(broker()).setDepth(650);
  EXPECT_EQ(answered(500), 500);
  EXPECT_EQ(answered(700), 650);
  CandleHistory::of(broker()).reset();
  EXPECT_EQ(answered(10000), 10000);
}
