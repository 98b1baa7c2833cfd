#pragma once

#include "utils/database/db_result.h"

#include <QStringList>

class SqliteConnection;

// The client's tables and how a file of an older schema version is brought
// to the current one.
class DatabaseSchema {
 public:
  static const QStringList& createStatements();
  static const QStringList& dropStatements();

  static DbStatus createAllTable(SqliteConnection& db);
  static DbStatus deleteAllTable(SqliteConnection& db);

  // A new file (version 0) gets the tables; an older version loses every
  // table and row and gets them anew; the same or a newer version is left as
  // it is. The work runs in one transaction with the version update, so a
  // failure leaves the file as it was.
  static DbStatus migrate(SqliteConnection& db, int schemaVersion);
};
