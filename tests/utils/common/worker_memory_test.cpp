#include "utils/common/worker_memory.h"

#include "support/event_loop_wait.h"
#include "utils/common/background_job.h"
#include "utils/common/file_util.h"

#include <QMutex>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

// What the pages given back could cover: whether the job's capture was
// already gone then.
class WorkerMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    FileUtil::setDocumentsFolder(dir_.path());
    WorkerMemory::setGiveBack([this] {
      QMutexLocker lock(&mutex_);
      if (!captureGoneAtGiveBack_) captureGoneAtGiveBack_ = captureGone_.load();
    });
  }
  void TearDown() override {
    WorkerMemory::setGiveBack({});
    ASSERT_TRUE(BackgroundJob::waitForPending(30000));
    FileUtil::setDocumentsFolder({});
  }

  // Stands for the megabytes a job holds: marks when it is destroyed.
  std::shared_ptr<int> capture() {
    return std::shared_ptr<int>(new int(1), [this](int* p) {
      delete p;
      captureGone_ = true;
    });
  }
  std::optional<bool> captureGoneAtGiveBack() {
    QMutexLocker lock(&mutex_);
    return captureGoneAtGiveBack_;
  }

  QTemporaryDir dir_;
  std::atomic<bool> captureGone_{false};
  QMutex mutex_;
  std::optional<bool> captureGoneAtGiveBack_;
};

TEST_F(WorkerMemoryTest, AJobIsDestroyedBeforeItsPagesAreGivenBack) {
  WorkerMemory::runThenGiveBack([held = capture()] { EXPECT_EQ(*held, 1); });
  ASSERT_TRUE(captureGoneAtGiveBack());
  EXPECT_TRUE(*captureGoneAtGiveBack());
}

// The two workers that make large short-lived data: the background jobs and
// the file worker's produced texts. Each gives pages back only once the
// job's captures (the reply's JSON, the records) are gone. The job holds the
// only reference: a copy left on this thread could outlive the worker's
// give-back on a busy machine.
TEST_F(WorkerMemoryTest, BothWorkersGiveBackAfterTheJobsCapturesAreGone) {
  const std::function<void(std::shared_ptr<int>)> posts[] = {
      [](std::shared_ptr<int> held) { BackgroundJob::post([held = std::move(held)] { EXPECT_EQ(*held, 1); }); },
      [](std::shared_ptr<int> held) {
        FileUtil::writeProducedToFileAsync([held = std::move(held)] {
          EXPECT_EQ(*held, 1);
          return QByteArray();  // nothing to write
        });
      },
  };
  for (const auto& post : posts) {
    captureGone_ = false;
    {
      QMutexLocker lock(&mutex_);
      captureGoneAtGiveBack_.reset();
    }
    post(capture());
    ASSERT_TRUE(waitUntil([&] { return captureGoneAtGiveBack().has_value(); }));
    EXPECT_TRUE(*captureGoneAtGiveBack());
  }
}

#if defined(__GLIBC__)
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

// Keeps the blocks observable, so that no allocation is optimised away.
void* volatile largeBlockSink = nullptr;

// Whether a block of `bytes` is given pages of its own now.
bool mappedOnItsOwn(size_t bytes) {
  const size_t before = mallinfo2().hblks;
  largeBlockSink = std::malloc(bytes);
  std::memset(largeBlockSink, 1, bytes);
  const bool mapped = mallinfo2().hblks == before + 1;
  std::free(largeBlockSink);
  largeBlockSink = nullptr;
  return mapped;
}

}  // namespace

// Left to itself glibc raises the threshold to the size of a large block
// freed, and the next blocks of that size come from (and stay in) an arena.
TEST(WorkerMemory, LargeBlocksKeepPagesOfTheirOwnAfterOneIsFreed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator stands in for glibc's";
#endif
  WorkerMemory::setUpAllocator();
  constexpr size_t kBlock = 4 * 1024 * 1024;
  ASSERT_TRUE(mappedOnItsOwn(kBlock));
  EXPECT_TRUE(mappedOnItsOwn(kBlock)) << "the threshold moved after a free";
  EXPECT_TRUE(mappedOnItsOwn(WorkerMemory::kAllocatorThresholdBytes * 2));
  EXPECT_FALSE(mappedOnItsOwn(WorkerMemory::kAllocatorThresholdBytes / 4));
}
#endif
