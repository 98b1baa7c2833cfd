#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QStringList>

// The history lists' answers built from the deal and order rows the routes
// already filtered: the deal summary and the CSV files of the exports.
namespace HistoryJson {

// One row per day, security and direction of `deals` (the deal list's rows,
// newest first), in that order: quantity, amount, average price and the sum
// of profit and loss. Like the server, some rows leave out "money" or "yk".
QJsonArray summary(const QJsonArray& deals);

// The CSV columns of an export: a header title and the row key of each.
struct CsvColumn {
  const char* title;
  const char* key;
};
// UTF-8 with a byte-order mark, a header row and one line per row; cells
// with a comma, a quote or a line break quoted.
QByteArray csv(const QList<CsvColumn>& columns, const QJsonArray& rows);

QList<CsvColumn> dealColumns();
QList<CsvColumn> summaryColumns();
QList<CsvColumn> orderColumns();

}  // namespace HistoryJson
