#pragma once

#include "utils/common/ordered_json_value.h"
#include "utils/database/db_result.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

struct sqlite3;

// What one statement produced: its rows (column name → value: integers as
// qint64, texts as text, NULL as null), the rows it changed and the id of the
// row it inserted.
struct SqlOutcome {
  QList<QJsonObject> rows;
  qint64 changes = 0;
  qint64 lastInsertId = 0;
};

// One SQLite connection. Not thread-safe: it is created, used and destroyed
// by the database worker's thread (or after that thread has stopped).
// Every value reaches a statement through a "?" parameter.
class SqliteConnection {
 public:
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Opens (creating when missing) the file for reading and writing.
  static DbResult<std::shared_ptr<SqliteConnection>> open(const QString& path);

  DbResult<SqlOutcome> exec(const QString& sql, const QList<OrderedJsonValue>& args = {});

  // Runs `work` between BEGIN IMMEDIATE and COMMIT; a failure of `work` or of
  // the commit rolls everything back and is answered as it came.
  template <class T, class Work>
  DbResult<T> inTransaction(Work&& work);

  DbResult<qint64> userVersion();
  DbStatus setUserVersion(int version);

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  QString lastError() const;
  DbStatus execPlain(const char* sql);

  sqlite3* db_ = nullptr;
};

template <class T, class Work>
DbResult<T> SqliteConnection::inTransaction(Work&& work) {
  const DbStatus begun = execPlain("BEGIN IMMEDIATE");
  if (!begun.ok) return DbResult<T>::failure(begun.error);
  DbResult<T> result;
  try {
    result = work();
  } catch (...) {
    result = DbResult<T>::failure(QStringLiteral("unexpected failure inside a transaction"));
  }
  if (result.ok) {
    const DbStatus committed = execPlain("COMMIT");
    if (committed.ok) return result;
    result = DbResult<T>::failure(committed.error);
  }
  execPlain("ROLLBACK");
  return result;
}
