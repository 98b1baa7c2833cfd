#include "db_test_support.h"
#include "utils/database/database_worker.h"
#include "utils/database/db_reply_ticket.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <QTimer>

#include <functional>

// A test that ends with a database reply on its way fails itself, and the
// reply is delivered under its name, not in the test after it: a listener's
// late read once wrote into a finished test's locals and smashed the stack of
// another test.
namespace {

QStringList failuresOf(const std::function<void()>& run) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    run();
  }
  QStringList messages;
  for (int i = 0; i < results.size(); ++i) messages << QString::fromUtf8(results.GetTestPartResult(i).message());
  return messages;
}

}  // namespace

TEST_F(DbTest, TheLeftoverCheckFailsATestThatLeavesADatabaseReplyOnItsWay) {
  struct Case {
    const char* name;
    bool ask;
    bool resultQueued;  // the job ran; its result waits in the loop's queue
  };
  const Case cases[] = {
      {"nothing asked", false, false},
      {"job queued", true, false},
      {"result queued back", true, true},
  };
  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool answered = false;
    QTimer caller;  // an object of the client's, not the test's own: the check at the end takes every reply
    LeftoverCheck check;
    const QStringList failures = failuresOf([&] {
      check.OnTestStart(test);
      if (c.ask) manager->getUser(&caller, [&answered](const DbResult<DBUser>&) { answered = true; });
      if (c.resultQueued) {
        ASSERT_TRUE(DatabaseWorker::waitForSubmitted(5000));
      }
      check.OnTestEnd(test);
    });
    if (!c.ask) {
      EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
      continue;
    }
    ASSERT_EQ(failures.size(), 1) << failures.join(u'\n').toStdString();
    EXPECT_THAT(failures[0].toStdString(), ::testing::HasSubstr("a database reply on its way"));
    EXPECT_TRUE(answered) << "delivered under the test that left it";
    EXPECT_EQ(DbReplyTicket::onTheirWay(), 0);
  }
}

// The listener of a test body, asking the database under a context that
// outlives the body, is what the tear-down would answer too late.
TEST_F(DbTest, ABodyThatEndsWithAReplyToItsOwnCallbackFails) {
  struct Case {
    const char* name;
    QObject* context;
    bool fails;
  };
  QObject bare;
  QTimer client;
  const Case cases[] = {
      {"under a bare object", &bare, true},
      {"under no context", nullptr, true},
      {"under an object of the client's", &client, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int answered = 0;
    manager->getUser(c.context, [&answered](const DbResult<DBUser>&) { ++answered; });
    const QStringList failures = failuresOf(LeftoverCheck::expectNoDatabaseReplyOnItsWay);
    ASSERT_TRUE(waitUntil([&] { return answered == 1; }));
    if (!c.fails) {
      EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
      continue;
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures[0].toStdString(), ::testing::HasSubstr("ended with a database reply on its way"));
  }
  drainEvents();
  EXPECT_TRUE(failuresOf(LeftoverCheck::expectNoDatabaseReplyOnItsWay).isEmpty());
}
