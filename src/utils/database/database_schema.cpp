/*
 * Holds the SQL that creates and drops the client's tables and runs it through a connection.
 * Migration compares the file's stored version with the wanted one, then drops old tables if there
 * are any, creates the current ones and records the version, all in one transaction.
 */
#include "utils/database/database_schema.h"

#include "utils/database/sqlite_connection.h"

namespace {

// Stops at the first failing statement and returns its error; undoing the earlier ones is left to
// a surrounding transaction.
DbStatus runAll(SqliteConnection& db, const QStringList& statements) {
  for (const QString& sql : statements) {
    const DbResult<SqlOutcome> r = db.exec(sql);
    if (!r.ok) return DbStatus::failure(r.error);
  }
  return dbSuccess();
}

}  // namespace

// Each table here needs its DROP in dropStatements: without IF NOT EXISTS, creating a table that
// survived the drop fails, and the migration with it.
const QStringList& DatabaseSchema::createStatements() {
  static const QStringList statements = {
      QStringLiteral("CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER,mail TEXT,mobile TEXT,mobileNo TEXT,"
                     "mailNo TEXT,mobileType TEXT,examineStatus TEXT,realName TEXT,male TEXT,riskAuthState TEXT,"
                     "grantLoginState INTEGER,organUserType INTEGER,rqstate INTEGER,annualState INTEGER,"
                     "annualMark TEXT,algorithmState INTEGER,state INTEGER)"),
      QStringLiteral("CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY,userId INTEGER,accountType INTEGER,"
                     "accountNo TEXT,status INTEGER,statusStr TEXT,expireDate TEXT,expireRemind INTEGER,"
                     "accountCate INTEGER,followNo INTEGER,applyId INTEGER)"),
      QStringLiteral("CREATE TABLE StockSearchHistory (id INTEGER PRIMARY KEY,cId INTEGER,code TEXT,innerCode TEXT,"
                     "name TEXT,marketNo TEXT,type INTEGER,time BIGINT,businessType INTEGER)"),
      QStringLiteral("CREATE TABLE OptionSearchHistory (id INTEGER PRIMARY KEY,contractNo TEXT,commodity TEXT,"
                     "code TEXT,innerCode TEXT,marketId TEXT,marketType INTEGER,time BIGINT)"),
  };
  return statements;
}

const QStringList& DatabaseSchema::dropStatements() {
  static const QStringList statements = {
      QStringLiteral("DROP TABLE User"),
      QStringLiteral("DROP TABLE UserTradeAccount"),
      QStringLiteral("DROP TABLE StockSearchHistory"),
      QStringLiteral("DROP TABLE OptionSearchHistory"),
  };
  return statements;
}

DbStatus DatabaseSchema::createAllTable(SqliteConnection& db) { return runAll(db, createStatements()); }

DbStatus DatabaseSchema::deleteAllTable(SqliteConnection& db) { return runAll(db, dropStatements()); }

DbStatus DatabaseSchema::migrate(SqliteConnection& db, int schemaVersion) {
  const DbResult<qint64> stored = db.userVersion();
  if (!stored.ok) return DbStatus::failure(stored.error);
  if (stored.value >= schemaVersion) return dbSuccess();

  // SQLite reports user version 0 for a new file. It has no tables yet, and DROP TABLE without IF
  // EXISTS would fail on it.
  const bool fresh = stored.value == 0;
  return db.inTransaction<std::monostate>([&]() -> DbStatus {
    if (!fresh) {
      const DbStatus dropped = deleteAllTable(db);
      if (!dropped.ok) return dropped;
    }
    const DbStatus created = createAllTable(db);
    if (!created.ok) return created;
    // Reached only after the tables exist, so the new version is not recorded for a failed
    // rebuild.
    return db.setUserVersion(schemaVersion);
  });
}
