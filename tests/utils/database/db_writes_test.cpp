/*
 * Checks which columns and preferences the manager's user and trade-account writes touch. Rows are
 * seeded through a job on the manager, one write is made, and the result is read back and compared
 * as a whole object, so a column wrongly changed or left out fails too. Trade accounts are looked
 * up for the user id held in the preferences, so tests that read or write them set that id first.
 */
#include "db_test_support.h"

#include "services/bean/login/user_account_info.h"
#include "utils/database/user_tables.h"
#include "utils/sharedprefs/pref_keys.h"

class DbWritesTest : public DbTest {
 protected:
  // Both inserts run in one job. The account is inserted only if the user was, and otherwise the
  // user's failure becomes the answer.
  void seed(const DBUser& user, const DBUserTradeAccount& account) {
    const auto r = await<qint64>([&](QObject* c, auto done) {
      manager->run<qint64>(
          [=](SqliteConnection& db) {
            auto a = UserTables::insertUser(db, user);
            return a.ok ? UserTables::insertTradeAccount(db, account) : a;
          },
          c, done);
    });
    ASSERT_TRUE(r.ok) << r.error.toStdString();
  }
  // Reads the table directly, so rows of any user or account type would show.
  QList<QJsonObject> accounts() { return rowsOf(path, "SELECT * FROM UserTradeAccount ORDER BY id"); }
};

namespace {

// Sets all ten columns besides id, so a whole-object comparison notices any that a write leaves
// out.
DBUserTradeAccount fullAccount(qint64 userId) {
  DBUserTradeAccount a;
  a.userId = userId;
  a.accountType = 3;
  a.accountNo = "A1";
  a.status = 1;
  a.statusStr = "已登录";
  a.accountCate = 4;
  a.followNo = 5;
  a.applyId = 6;
  a.expireRemind = 1;
  a.expireDate = "2027-03-01";
  return a;
}

// Mobile and mail are set because saveUserByDBUser refuses a user lacking either.
DBUser userWithContacts(qint64 userId) {
  DBUser u;
  u.userId = userId;
  u.mobile = "111";
  u.mail = "x@y.z";
  u.state = 0;
  return u;
}

}  // namespace

TEST_F(DbWritesTest, SaveTradeAccountRewritesAllTenColumns) {
  // getTradeAccount takes only an account type; the user comes from this preference, which must
  // match the seeded 42.
  SharedPrefs::setInt(PrefKeys::kUserId, 42);
  // Six columns stay absent here, so the save has to fill NULLs as well as replace old values.
  DBUserTradeAccount stored;
  stored.userId = 42;
  stored.accountType = 3;
  stored.accountNo = "old";
  stored.status = 2;
  seed(userWithContacts(42), stored);

  const DBUserTradeAccount next = fullAccount(42);
  const auto r = await<qint64>([&](QObject* c, auto done) { manager->saveTradeAccount(next, c, done); });
  ASSERT_TRUE(r.ok);
  // The value is the number of rows updated.
  EXPECT_EQ(r.value, 1);
  const auto read = await<DBUserTradeAccount>([&](QObject* c, auto done) { manager->getTradeAccount(3, c, done); });
  EXPECT_EQ(read.value, next);
}

TEST_F(DbWritesTest, SaveTradeAccountInsertsNothingWithoutARow) {
  SharedPrefs::setInt(PrefKeys::kUserId, 42);
  const auto r = await<qint64>([&](QObject* c, auto done) { manager->saveTradeAccount(fullAccount(42), c, done); });
  EXPECT_TRUE(r.ok);
  // Updating no row still counts as success; only the 0 tells the caller that nothing was stored.
  EXPECT_EQ(r.value, 0);
  EXPECT_TRUE(accounts().isEmpty());
}

TEST_F(DbWritesTest, SaveUserByDBUserWritesPreferencesAndEveryColumn) {
  seed(userWithContacts(42), fullAccount(42));
  DBUser changed = userWithContacts(42);
  changed.mobile = "222";
  changed.mail = "new@y.z";
  changed.grantLoginState = 1;
  changed.algorithmState = 2;
  // state becomes absent: every column is written, absent ones as NULL
  changed.state.reset();

  const auto r = await<qint64>([&](QObject* c, auto done) { manager->saveUserByDBUser(changed, c, done); });
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.value, 1);
  // The new contact data must reach the preferences as well as the row.
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kMobile), "222");
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kEmail), "new@y.z");
  const auto read = await<DBUser>([&](QObject* c, auto done) { manager->getUserById(42, c, done); });
  EXPECT_EQ(read.value, changed);
}

TEST_F(DbWritesTest, SaveUserByDBUserNeedsMobileAndMail) {
  seed(userWithContacts(42), fullAccount(42));
  // Marker values, so that even a write of empty text would show.
  SharedPrefs::setString(PrefKeys::kMobile, "keep-m");
  SharedPrefs::setString(PrefKeys::kEmail, "keep-e");
  for (const char* missing : {"mobile", "mail"}) {
    SCOPED_TRACE(missing);
    DBUser changed = userWithContacts(42);
    // Differs from the stored state 0, so a write of the remaining columns would show in the
    // comparison below.
    changed.state = 2;
    (QLatin1String(missing) == QLatin1String("mobile") ? changed.mobile : changed.mail).reset();

    const auto r = await<qint64>([&](QObject* c, auto done) { manager->saveUserByDBUser(changed, c, done); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(SharedPrefs::getString(PrefKeys::kMobile), "keep-m");
    EXPECT_EQ(SharedPrefs::getString(PrefKeys::kEmail), "keep-e");
    const auto read = await<DBUser>([&](QObject* c, auto done) { manager->getUserById(42, c, done); });
    EXPECT_EQ(read.value, userWithContacts(42));
  }
}

TEST_F(DbWritesTest, UpdateTradeAccountChangesOnlyTheStatusColumns) {
  SharedPrefs::setInt(PrefKeys::kUserId, 42);
  seed(userWithContacts(42), fullAccount(42));
  // The reply carries numbers as text: "2" must be stored as 2. Its account number must not
  // replace the stored "A1".
  UserAccountInfo reply;
  reply.accountType = "3";
  reply.status = "2";
  reply.statusStr = "待登录";
  reply.accountNo = "ignored";
  const auto r = await<qint64>([&](QObject* c, auto done) { manager->updateTradeAccount(reply, c, done); });
  EXPECT_EQ(r.value, 1);

  DBUserTradeAccount expected = fullAccount(42);
  expected.status = 2;
  expected.statusStr = "待登录";
  const auto read = await<DBUserTradeAccount>([&](QObject* c, auto done) { manager->getTradeAccount(3, c, done); });
  EXPECT_EQ(read.value, expected);

  // Text that is no integer makes the update fail.
  reply.status = "two";
  EXPECT_FALSE(await<qint64>([&](QObject* c, auto done) { manager->updateTradeAccount(reply, c, done); }).ok);
}
