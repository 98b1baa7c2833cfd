#pragma once

#include "support/database_answer.h"
#include "support/event_loop_wait.h"
#include "support/leftover_check.h"
#include "utils/database/db_manager.h"
#include "utils/database/sqlite_connection.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// Waits on the event loop for one asynchronous database answer.
// `call(context, done)` starts the operation.
template <class T, class Call>
DbResult<T> awaitDb(Call&& call) {
  const std::optional<DbResult<T>> result = databaseAnswer<T>(std::forward<Call>(call));
  EXPECT_TRUE(result.has_value()) << "no database answer";
  return result.value_or(DbResult<T>::failure(QStringLiteral("no answer")));
}

// A direct connection to a database file, for setting up and checking
// files behind the manager's back.
inline std::shared_ptr<SqliteConnection> openDirect(const QString& path) {
  auto opened = SqliteConnection::open(path);
  EXPECT_TRUE(opened.ok) << opened.error.toStdString();
  return opened.value;
}

inline QList<QJsonObject> rowsOf(const QString& path, const QString& sql) {
  auto db = openDirect(path);
  if (!db) return {};
  auto r = db->exec(sql);
  EXPECT_TRUE(r.ok) << r.error.toStdString();
  return r.value.rows;
}

// Each test gets its own database file in a fresh temporary folder (the
// "database" folder inside it does not exist yet) and a manager for it that
// getInstance() answers.
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.path() + QStringLiteral("/database/Test.db");
    SharedPrefs::useFile(dir.path() + QStringLiteral("/prefs.json"));
    manager = std::make_unique<DBManager>(path, 1);
    previous = DBManager::setInstance(manager.get());
  }
  void TearDown() override {
    LeftoverCheck::expectNoDatabaseReplyOnItsWay();
    DBManager::setInstance(previous);
    manager.reset();
    drainEvents();
    SharedPrefs::useFile(QString());
  }

  template <class T, class Call>
  DbResult<T> await(Call&& call) {
    return awaitDb<T>(std::forward<Call>(call));
  }

  QTemporaryDir dir;
  QString path;
  QObject context;
  std::unique_ptr<DBManager> manager;
  DBManager* previous = nullptr;
};
