/*
 * Turns SQLite's C calls into results that carry either a value or an error text. A connection
 * object exists only after a successful open and closes its handle when destroyed. exec prepares,
 * binds, steps and finalizes one statement per call, while execPlain runs text that has no values
 * to bind and no rows to return. Error texts are copied from the connection right after the
 * failing call, because a later call on it can replace them.
 */
#include "utils/database/sqlite_connection.h"

#include <sqlite3.h>

#include <QByteArray>

namespace {

// Releases a prepared statement on every path out of exec().
struct StatementGuard {
  sqlite3_stmt* stmt = nullptr;
  // Finalizing null does nothing, so a statement that failed to prepare needs no special case.
  ~StatementGuard() { sqlite3_finalize(stmt); }
};

int bindValue(sqlite3_stmt* stmt, int index, const OrderedJsonValue& v) {
  switch (v.type()) {
    case OrderedJsonValue::Type::Null: return sqlite3_bind_null(stmt, index);
    case OrderedJsonValue::Type::Bool: return sqlite3_bind_int64(stmt, index, v.toBool() ? 1 : 0);
    case OrderedJsonValue::Type::Integer: return sqlite3_bind_int64(stmt, index, v.toInteger());
    case OrderedJsonValue::Type::Double: return sqlite3_bind_double(stmt, index, v.toDouble());
    case OrderedJsonValue::Type::String: {
      const QByteArray utf8 = v.toString().toUtf8();
      // SQLite must copy the bytes here, since utf8 is gone once this function returns, before the
      // statement is stepped.
      return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    case OrderedJsonValue::Type::Map:
    case OrderedJsonValue::Type::Array: {
      const QByteArray json = v.toJson();
      return sqlite3_bind_text(stmt, index, json.constData(), int(json.size()), SQLITE_TRANSIENT);
    }
  }
  return sqlite3_bind_null(stmt, index);
}

// Goes by the type of the value in this row, not by the column's declared type, as SQLite lets the
// two differ.
QJsonValue columnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return QJsonValue(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return QJsonValue(sqlite3_column_double(stmt, column));
    case SQLITE_NULL: return QJsonValue(QJsonValue::Null);
    default: {
      // The text is fetched before its length, because a conversion to UTF-8 can change the byte
      // count.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return QJsonValue(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
    }
  }
}

}  // namespace

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

DbResult<std::shared_ptr<SqliteConnection>> SqliteConnection::open(const QString& path) {
  sqlite3* db = nullptr;
  const QByteArray file = path.toUtf8();
  const int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite leaves db null only when it cannot allocate the handle; otherwise even a failed open
    // returns one, whose message must be copied before the close.
    const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return DbResult<std::shared_ptr<SqliteConnection>>::failure(text);
  }
  sqlite3_extended_result_codes(db, 1);
  return DbResult<std::shared_ptr<SqliteConnection>>::success(
      std::shared_ptr<SqliteConnection>(new SqliteConnection(db)));
}

QString SqliteConnection::lastError() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

DbResult<SqlOutcome> SqliteConnection::exec(const QString& sql, const QList<OrderedJsonValue>& args) {
  using R = DbResult<SqlOutcome>;
  StatementGuard guard;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &guard.stmt, nullptr) != SQLITE_OK)
    return R::failure(lastError());
  // Blank or comment-only text prepares without an error but yields no statement.
  if (!guard.stmt) return R::failure(QStringLiteral("empty statement"));
  // Without this check a missing value would silently run as NULL.
  if (sqlite3_bind_parameter_count(guard.stmt) != args.size())
    return R::failure(QStringLiteral("statement expects %1 values, %2 given")
                          .arg(sqlite3_bind_parameter_count(guard.stmt))
                          .arg(args.size()));
  for (int i = 0; i < args.size(); ++i) {
    if (bindValue(guard.stmt, i + 1, args.at(i)) != SQLITE_OK) return R::failure(lastError());
  }

  SqlOutcome outcome;
  const int columns = sqlite3_column_count(guard.stmt);
  for (;;) {
    const int rc = sqlite3_step(guard.stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return R::failure(lastError());
    QJsonObject row;
    // When two columns share a name, the later one replaces the earlier in the row.
    for (int c = 0; c < columns; ++c)
      row.insert(QString::fromUtf8(sqlite3_column_name(guard.stmt, c)), columnValue(guard.stmt, c));
    outcome.rows.append(row);
  }
  // Both numbers belong to the connection, so after a SELECT they still describe an earlier write.
  outcome.changes = sqlite3_changes64(db_);
  outcome.lastInsertId = sqlite3_last_insert_rowid(db_);
  return R::success(std::move(outcome));
}

DbStatus SqliteConnection::execPlain(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return dbSuccess();
  // The message is SQLite's own allocation, so it is copied first and then released with
  // sqlite3_free, which accepts null.
  const QString text = message ? QString::fromUtf8(message) : lastError();
  sqlite3_free(message);
  return DbStatus::failure(text);
}

DbResult<qint64> SqliteConnection::userVersion() {
  const DbResult<SqlOutcome> r = exec(QStringLiteral("PRAGMA user_version"));
  if (!r.ok) return DbResult<qint64>::failure(r.error);
  if (r.value.rows.isEmpty()) return DbResult<qint64>::success(0);
  return DbResult<qint64>::success(r.value.rows.first().value(QStringLiteral("user_version")).toInteger());
}

DbStatus SqliteConnection::setUserVersion(int version) {
  // A pragma takes no parameters; the version is the build's own integer.
  const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(version);
  return execPlain(sql.constData());
}
