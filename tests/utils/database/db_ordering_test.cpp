/*
 * Checks that database jobs run and answer in the order they were issued, also across two managers
 * of one file, and that a destroyed context loses its answer but not its work. Each job carries
 * its loop index, and the order is read off the lists the callbacks fill and, for the burst, off
 * the stored rows.
 */
#include "db_test_support.h"

#include "utils/database/user_tables.h"

// Jobs issued in a burst run one at a time in issue order, and their results
// come back in that order.
TEST_F(DbTest, BurstRunsAndAnswersInIssueOrder) {
  constexpr int kJobs = 50;
  QList<int> ranOnWorker;  // written only by the worker; read after every answer
  QList<int> answered;
  for (int i = 0; i < kJobs; ++i) {
    manager->run<qint64>(
        [i, &ranOnWorker](SqliteConnection& db) {
          ranOnWorker.append(i);
          DBUser user;
          // The index is stored as userId so that the file can be checked for the same order.
          user.userId = i;
          return UserTables::insertUser(db, user);
        },
        &context,
        [i, &answered](const DbResult<qint64>& r) {
          EXPECT_TRUE(r.ok);
          answered.append(i);
        });
  }
  ASSERT_TRUE(waitUntil([&] { return answered.size() == kJobs; }));
  QList<int> expected;
  for (int i = 0; i < kJobs; ++i) expected.append(i);
  EXPECT_EQ(ranOnWorker, expected);
  EXPECT_EQ(answered, expected);

  // SQLite hands out growing ids here, so ordering by id gives the order of the inserts,
  // independent of the callbacks.
  QList<int> storedOrder;
  for (const QJsonObject& row : rowsOf(path, "SELECT userId FROM User ORDER BY id"))
    storedOrder.append(int(row.value("userId").toInteger()));
  EXPECT_EQ(storedOrder, expected);
}

TEST_F(DbTest, ResultForADestroyedContextIsDroppedButTheWorkIsDone) {
  auto gone = std::make_unique<QObject>();
  bool goneAnswered = false;
  DBUser user;
  user.userId = 77;
  user.mail = "m";
  user.mobile = "p";
  manager->run<qint64>([user](SqliteConnection& db) { return UserTables::insertUser(db, user); }, gone.get(),
                       [&](const DbResult<qint64>&) { goneAnswered = true; });
  // The event loop has not run since the job was issued, so its answer cannot have been delivered
  // yet.
  gone.reset();

  // This query is issued after the insert and so runs after it. Draining the loop then gives a
  // wrongly kept answer its chance to arrive.
  const auto later = await<DBUser>([&](QObject* c, auto done) { manager->getUserById(77, c, done); });
  drainEvents();
  EXPECT_FALSE(goneAnswered);
  EXPECT_EQ(later.value.mail, "m");
}

TEST_F(DbTest, ManagersOfTheSameFileShareOneOrder) {
  DBManager second(path, 1);
  QList<int> answered;
  for (int i = 0; i < 10; ++i) {
    // Even indexes go to the fixture's manager and odd ones to the second.
    DBManager& target = (i % 2) ? second : *manager;
    target.getUser(&context, [i, &answered](const DbResult<DBUser>&) { answered.append(i); });
  }
  ASSERT_TRUE(waitUntil([&] { return answered.size() == 10; }));
  EXPECT_EQ(answered, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}
