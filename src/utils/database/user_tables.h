#pragma once

#include "utils/database/db_result.h"
#include "utils/database/db_user.h"
#include "utils/database/db_user_trade_account.h"

class SqliteConnection;

// The statements on the tables "User" and "UserTradeAccount". They run on
// the database worker, inside a job; every value is bound as a parameter.
class UserTables {
 public:
  // The first matching row, or an empty record when none matches.
  static DbResult<DBUser> selectUser(SqliteConnection& db, qint64 userId);
  static DbResult<DBUserTradeAccount> selectTradeAccount(SqliteConnection& db, qint64 userId, qint64 accountType);

  // The id SQLite gave the new row.
  static DbResult<qint64> insertUser(SqliteConnection& db, const DBUser& user);
  static DbResult<qint64> insertTradeAccount(SqliteConnection& db, const DBUserTradeAccount& account);

  // The number of rows changed. Every column is written, absent fields as NULL.
  static DbResult<qint64> updateUser(SqliteConnection& db, const DBUser& user, qint64 userId);
  static DbResult<qint64> updateTradeAccount(SqliteConnection& db, const DBUserTradeAccount& account, qint64 userId,
                                             qint64 accountType);
  // Only the status columns.
  static DbResult<qint64> updateTradeAccountStatus(SqliteConnection& db, const std::optional<qint64>& status,
                                                   const std::optional<QString>& statusStr, qint64 userId,
                                                   qint64 accountType);
};
