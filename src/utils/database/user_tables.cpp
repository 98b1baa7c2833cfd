/*
 * Builds and runs the SQL that stores and reads users and their trade accounts. Records are turned
 * into ordered maps of column to value, from which insertRow and updateRows derive both the
 * statement text and the bound values; reads go through firstRow and are turned back into records.
 * The functions keep no state and open no transaction, so a caller that needs several of them to
 * succeed together must wrap them in one.
 */
#include "utils/database/user_tables.h"

#include "services/bean/login/json_field_writer.h"
#include "utils/database/sqlite_connection.h"

#include <QStringList>

namespace {

const QString kUser = QStringLiteral("User");
const QString kTradeAccount = QStringLiteral("UserTradeAccount");
const QString kUserWhere = QStringLiteral("userId = ?");
// The placeholders fix the order of the bound values: userId first, then accountType.
const QString kAccountWhere = QStringLiteral("userId = ? and accountType = ?");

// Column names come from the records' own keys, never from data.
DbResult<qint64> insertRow(SqliteConnection& db, const QString& table, const OrderedJsonMap& row) {
  // One walk over the row fills all three lists, so the nth column, mark and value belong
  // together. A row {a: 1, b: 2} gives "(a,b) VALUES (?,?)" with the values 1 and 2.
  QStringList columns;
  QStringList marks;
  QList<OrderedJsonValue> args;
  for (const auto& [column, value] : row) {
    columns.append(column);
    marks.append(QStringLiteral("?"));
    args.append(value);
  }
  const QString sql =
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u','));
  const auto r = db.exec(sql, args);
  if (!r.ok) return DbResult<qint64>::failure(r.error);
  return DbResult<qint64>::success(r.value.lastInsertId);
}

DbResult<qint64> updateRows(SqliteConnection& db, const QString& table, const OrderedJsonMap& values,
                            const QString& where, const QList<OrderedJsonValue>& whereArgs) {
  QStringList assignments;
  QList<OrderedJsonValue> args;
  for (const auto& [column, value] : values) {
    assignments.append(column + QStringLiteral(" = ?"));
    args.append(value);
  }
  // The WHERE values go last because their marks follow those of the SET part. Setting status 1
  // and statusStr "ok" for user 7, account type 2 binds 1, "ok", 7, 2 in that order.
  args.append(whereArgs);
  const QString sql =
      QStringLiteral("update %1 set %2 where %3").arg(table, assignments.join(QStringLiteral(", ")), where);
  const auto r = db.exec(sql, args);
  if (!r.ok) return DbResult<qint64>::failure(r.error);
  // An update that matches no row is still a success, with 0 changes.
  return DbResult<qint64>::success(r.value.changes);
}

DbResult<QJsonObject> firstRow(SqliteConnection& db, const QString& table, const QString& where,
                               const QList<OrderedJsonValue>& args) {
  // Reads every matching row and keeps the first. There is no ORDER BY, so with several matches
  // the choice is SQLite's.
  const auto r = db.exec(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where), args);
  if (!r.ok) return DbResult<QJsonObject>::failure(r.error);
  return DbResult<QJsonObject>::success(r.value.rows.isEmpty() ? QJsonObject() : r.value.rows.first());
}

}  // namespace

DbResult<DBUser> UserTables::selectUser(SqliteConnection& db, qint64 userId) {
  const auto row = firstRow(db, kUser, kUserWhere, {userId});
  if (!row.ok) return DbResult<DBUser>::failure(row.error);
  return DbResult<DBUser>::success(DBUser::fromJson(row.value));
}

DbResult<DBUserTradeAccount> UserTables::selectTradeAccount(SqliteConnection& db, qint64 userId, qint64 accountType) {
  const auto row = firstRow(db, kTradeAccount, kAccountWhere, {userId, accountType});
  if (!row.ok) return DbResult<DBUserTradeAccount>::failure(row.error);
  return DbResult<DBUserTradeAccount>::success(DBUserTradeAccount::fromJson(row.value));
}

DbResult<qint64> UserTables::insertUser(SqliteConnection& db, const DBUser& user) {
  // The keys of toJson must be columns of the table, or the statement fails to prepare.
  return insertRow(db, kUser, user.toJson());
}

DbResult<qint64> UserTables::insertTradeAccount(SqliteConnection& db, const DBUserTradeAccount& account) {
  return insertRow(db, kTradeAccount, account.toJson());
}

// The row is found by the userId argument, not by the id inside the record.
DbResult<qint64> UserTables::updateUser(SqliteConnection& db, const DBUser& user, qint64 userId) {
  return updateRows(db, kUser, user.toJson(), kUserWhere, {userId});
}

DbResult<qint64> UserTables::updateTradeAccount(SqliteConnection& db, const DBUserTradeAccount& account, qint64 userId,
                                                qint64 accountType) {
  return updateRows(db, kTradeAccount, account.toJson(), kAccountWhere, {userId, accountType});
}

DbResult<qint64> UserTables::updateTradeAccountStatus(SqliteConnection& db, const std::optional<qint64>& status,
                                                      const std::optional<QString>& statusStr, qint64 userId,
                                                      qint64 accountType) {
  // Both keys are set whatever the optionals hold, so each call overwrites both columns.
  OrderedJsonMap values;
  values.insert(QStringLiteral("status"), jsonOrNull(status));
  values.insert(QStringLiteral("statusStr"), jsonOrNull(statusStr));
  return updateRows(db, kTradeAccount, values, kAccountWhere, {userId, accountType});
}
