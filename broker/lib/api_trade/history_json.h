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
// with a comma, a quote or a line break quoted. Numbers are written as
// numerals; a text cell that a spreadsheet would take for a formula, a number
// or a date (one starting with = + - @, a tab, a line break, a digit or a
// point) is written as the constant formula ="…", so that it shows as the
// text itself (codes keep their leading zeros); past 255 characters, Excel's
// limit for such a constant, it gets a leading apostrophe instead.
QByteArray csv(const QList<CsvColumn>& columns, const QJsonArray& rows);

QList<CsvColumn> dealColumns();
QList<CsvColumn> summaryColumns();
QList<CsvColumn> orderColumns();

}  // namespace HistoryJson
