#pragma once

#include <QList>
#include <QPair>
#include <QString>

class LocalBroker;

// Every export query the broker received, for the tests: the path and the
// query's items in the order sent, decoded.
struct HistoryExportLog {
  struct Query {
    QString path;
    QList<QPair<QString, QString>> items;
  };
  QList<Query> queries;

  static HistoryExportLog& of(LocalBroker& broker);
};
