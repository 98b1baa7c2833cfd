/*
 * Checks the sequence of reconnect delays over a run of failures and that a reset starts it over.
 */
#include "utils/socket/reconnect_backoff.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

TEST(ReconnectBackoff, AtOnceThenDoublingUpToThirtySecondsAndResetOnSuccess) {
  ReconnectBackoff backoff;
  QList<qint64> delays;
  for (int i = 0; i < 9; ++i) {
    delays.append(backoff.nextDelayMs());
    backoff.recordFailure();
  }
  // Doubling would give 32000 after seven failures, so the cap of 30000 applies.
  EXPECT_EQ(delays, (QList<qint64>{0, 0, 1000, 2000, 4000, 8000, 16000, 30000, 30000}));
  backoff.reset();
  EXPECT_EQ(backoff.nextDelayMs(), 0);
  backoff.recordFailure();
  EXPECT_EQ(backoff.nextDelayMs(), 0);
  backoff.recordFailure();
  EXPECT_EQ(backoff.nextDelayMs(), 1000);
}

}  // namespace
