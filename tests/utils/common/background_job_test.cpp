#include "utils/common/background_job.h"

#include "support/event_loop_wait.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include <cstdlib>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

// What a job saw of the thread it ran on.
struct JobRecord {
  QThread* ranOn = nullptr;
  std::unique_ptr<int> payload;  // the result moves over, it is never copied
};

TEST(BackgroundJob, ProducesOnAWorkerAndDeliversTheResultOnTheEventLoop) {
  std::optional<JobRecord> delivered;
  QThread* deliveredOn = nullptr;
  BackgroundJob::run(
      nullptr,
      [] {
        return JobRecord{QThread::currentThread(), std::make_unique<int>(42)};
      },
      [&](JobRecord&& record) {
        deliveredOn = QThread::currentThread();
        delivered = std::move(record);
      });
  EXPECT_FALSE(delivered) << "never inside the call";
  ASSERT_TRUE(waitUntil([&] { return delivered.has_value(); }));
  EXPECT_NE(delivered->ranOn, QCoreApplication::instance()->thread());
  EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
  ASSERT_TRUE(delivered->payload);
  EXPECT_EQ(*delivered->payload, 42);
}

TEST(BackgroundJob, DeliveryToAContextThatIsGoneIsDropped) {
  QSemaphore gate;
  bool produced = false;
  bool delivered = false;
  auto context = std::make_unique<QObject>();
  BackgroundJob::run(
      context.get(),
      [&] {
        gate.acquire();
        produced = true;
        return 1;
      },
      [&](int&&) { delivered = true; });
  context.reset();
  gate.release();
  ASSERT_TRUE(BackgroundJob::waitForPending(5000));
  drainEvents();
  EXPECT_TRUE(produced) << "the work itself is done";
  EXPECT_FALSE(delivered);
}

// The application ends while a job still runs: its end waits for the job,
// whose delivery is dropped, and nothing crashes.
TEST(BackgroundJobDeathTest, EndingTheApplicationDuringAJobIsSafe) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static QSemaphore gate;
        static bool delivered = false;
        BackgroundJob::run(
            nullptr,
            [] {
              // Held until the application's end has begun.
              gate.tryAcquire(1, 10000);
              return 1;
            },
            [](int&&) { delivered = true; });
        qAddPostRoutine([] { gate.release(); });
        QCoreApplication::instance()->~QCoreApplication();
        std::_Exit(delivered ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
