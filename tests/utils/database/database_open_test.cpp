/*
 * Checks what opening a database leaves on disk: folder, file, tables and stored version. It
 * covers a first start, files stored at an older, equal or newer version, and a path that cannot
 * be opened. The tests await a manager's asynchronous answer and then mostly read the file through
 * a separate direct connection, so they judge the file itself and not the manager's view of it.
 * Files of a given version are seeded directly, before the manager under test exists.
 */
#include "db_test_support.h"

#include "utils/common/private_files.h"
#include "utils/database/database_schema.h"
#include "utils/database/user_tables.h"

#include <QFileInfo>

namespace {

// Compared as exact text, so a changed space, type or column order fails just like a missing
// table. The list order is the order in which the tables are created.
const QStringList kExpectedTables = {
    "CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER,mail TEXT,mobile TEXT,mobileNo TEXT,mailNo TEXT,"
    "mobileType TEXT,examineStatus TEXT,realName TEXT,male TEXT,riskAuthState TEXT,grantLoginState INTEGER,"
    "organUserType INTEGER,rqstate INTEGER,annualState INTEGER,annualMark TEXT,algorithmState INTEGER,state INTEGER)",
    "CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY,userId INTEGER,accountType INTEGER,accountNo TEXT,"
    "status INTEGER,statusStr TEXT,expireDate TEXT,expireRemind INTEGER,accountCate INTEGER,followNo INTEGER,"
    "applyId INTEGER)",
    "CREATE TABLE StockSearchHistory (id INTEGER PRIMARY KEY,cId INTEGER,code TEXT,innerCode TEXT,name TEXT,"
    "marketNo TEXT,type INTEGER,time BIGINT,businessType INTEGER)",
    "CREATE TABLE OptionSearchHistory (id INTEGER PRIMARY KEY,contractNo TEXT,commodity TEXT,code TEXT,"
    "innerCode TEXT,marketId TEXT,marketType INTEGER,time BIGINT)",
};

QStringList tableSql(const QString& path) {
  QStringList out;
  // SQLite keeps the text of each CREATE statement in sqlite_master. None of the expected tables
  // uses AUTOINCREMENT, which would add a table of SQLite's own to this result.
  for (const QJsonObject& row : rowsOf(path, "SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"))
    out.append(row.value("sql").toString());
  return out;
}

qint64 userVersion(const QString& path) {
  auto db = openDirect(path);
  // -1 marks a file that did not open; it equals no version these tests expect.
  return db ? db->userVersion().value : -1;
}

// A file of the given schema version holding one user and one account.
void seedFile(const QString& path, int version) {
  // SQLite creates a missing file but not a missing folder.
  QDir().mkpath(QFileInfo(path).absolutePath());
  auto db = openDirect(path);
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_TRUE(db);
  ASSERT_TRUE(DatabaseSchema::migrate(*db, version).ok);
  DBUser user;
  user.userId = 7;
  user.mail = "a@b.c";
  ASSERT_TRUE(UserTables::insertUser(*db, user).ok);
  DBUserTradeAccount account;
  account.userId = 7;
  account.accountType = 3;
  ASSERT_TRUE(UserTables::insertTradeAccount(*db, account).ok);
}

qint64 countRows(const QString& path, const QString& table) {
  const auto rows = rowsOf(path, "SELECT count(*) AS n FROM " + table);
  // -1 keeps a query without a row apart from an empty table, which gives 0.
  return rows.isEmpty() ? -1 : rows.first().value("n").toInteger();
}

}  // namespace

TEST_F(DbTest, FirstStartCreatesFolderFileAndTables) {
  // An existing folder would hide whether initDB creates it.
  ASSERT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));

  const auto opened = await<std::monostate>([&](QObject* c, auto done) { manager->initDB(c, done); });
  ASSERT_TRUE(opened.ok) << opened.error.toStdString();

  EXPECT_TRUE(QFileInfo(path).isFile());
  // Personal data: neither the folder nor the file is readable by others.
  EXPECT_EQ(QFile::permissions(QFileInfo(path).absolutePath()) & 0xF0FF, PrivateFiles::kFolder);
  // In Qt's flags 0x0F00 holds the rights of the current user, which depend on who runs the test.
  // The mask drops them and keeps owner, group and other.
  EXPECT_EQ(QFile::permissions(path) & 0xF0FF, PrivateFiles::kFile);
  EXPECT_EQ(tableSql(path), kExpectedTables);
  EXPECT_EQ(userVersion(path), 1);

  // Finding no user is a success with an empty value, not an error.
  const auto user = await<DBUser>([&](QObject* c, auto done) { manager->getUser(c, done); });
  EXPECT_TRUE(user.ok);
  EXPECT_TRUE(user.value.isEmpty());
}

TEST_F(DbTest, AnyOperationOpensTheFileOnFirstUse) {
  const auto account = await<DBUserTradeAccount>([&](QObject* c, auto done) { manager->getTradeAccount(3, c, done); });
  EXPECT_TRUE(account.ok);
  EXPECT_TRUE(account.value.isEmpty());
  // All four tables exist, not just the one that was asked for.
  EXPECT_EQ(tableSql(path).size(), 4);
}

// A file is seeded at `stored` and opened by a manager set to `configured`. With {2, 1, true, 2}
// both rows stay and the file's version remains 2 instead of dropping to 1.
struct VersionCase {
  int stored;
  int configured;
  bool rowsKept;
  int versionAfter;
};

// Not built on DbTest, whose manager is fixed at version 1; each case here needs its own.
class DbVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(DbVersionTest, OpensStoredFileAsTheVersionsRequire) {
  const VersionCase c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.path() + "/database/Test.db";
  seedFile(path, c.stored);
  {
    DBManager manager(path, c.configured);
    const auto opened = awaitDb<std::monostate>([&](QObject* ctx, auto done) { manager.initDB(ctx, done); });
    ASSERT_TRUE(opened.ok) << opened.error.toStdString();
  }
  EXPECT_EQ(tableSql(path), kExpectedTables);
  EXPECT_EQ(countRows(path, "User"), c.rowsKept ? 1 : 0);
  EXPECT_EQ(countRows(path, "UserTradeAccount"), c.rowsKept ? 1 : 0);
  EXPECT_EQ(userVersion(path), c.versionAfter);
}

INSTANTIATE_TEST_SUITE_P(Versions, DbVersionTest,
                         ::testing::Values(VersionCase{1, 2, false, 2},   // upgrade rebuilds every table
                                           VersionCase{1, 1, true, 1},    // same version: untouched
                                           VersionCase{2, 1, true, 2}));  // newer file opens as is

TEST(DbOpenFailure, IsReportedWithItsErrorAndEveryOperationFails) {
  QTemporaryDir dir;
  // A plain file where the "database" folder should be.
  QFile blocker(dir.path() + "/database");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  DBManager manager(dir.path() + "/database/Test.db", 1);
  const auto opened = awaitDb<std::monostate>([&](QObject* c, auto done) { manager.initDB(c, done); });
  EXPECT_FALSE(opened.ok);
  EXPECT_FALSE(opened.error.isEmpty());

  // awaitDb records a failure of its own when no answer comes, so this also shows that a manager
  // without a database still answers.
  const auto user = awaitDb<DBUser>([&](QObject* c, auto done) { manager.getUser(c, done); });
  EXPECT_FALSE(user.ok);
  EXPECT_TRUE(user.value.isEmpty());
}
