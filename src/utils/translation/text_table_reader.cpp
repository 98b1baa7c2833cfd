/*
 * Turns JSON bytes into an ordered table, all or nothing: the first bad entry ends the parse with
 * a reason. Loading wraps that parse, and reports a failure through the log and an assertion
 * instead of to its caller.
 */
#include "utils/translation/text_table_reader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtGlobal>

namespace {

std::optional<OrderedStringMap> fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return std::nullopt;
}

}  // namespace

std::optional<OrderedStringMap> TextTableReader::parse(const QByteArray& json, QString* error) {
  QJsonParseError parseError{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (!doc.isArray()) {
    return fail(error, QStringLiteral("text table is not a JSON array: ") + parseError.errorString());
  }
  OrderedStringMap table;
  const QJsonArray entries = doc.array();
  for (qsizetype i = 0; i < entries.size(); ++i) {
    // An entry that is not an array becomes an empty one here, so the size test below rejects it
    // before any element is read.
    const QJsonArray entry = entries.at(i).toArray();
    const bool wellFormed =
        (entry.size() == 1 || entry.size() == 2) && entry.at(0).isString() && entry.last().isString();
    if (!wellFormed) return fail(error, QStringLiteral("text table entry %1 is malformed").arg(i));
    const QString key = entry.at(0).toString();
    // Tested before the insert, which would otherwise silently replace the earlier text.
    if (table.contains(key)) return fail(error, QStringLiteral("text table entry %1 repeats a key").arg(i));
    // With one string, last() is the key itself: ["a"] maps a to a, ["a", "b"] maps a to b.
    table.insert(key, entry.last().toString());
  }
  return table;
}

OrderedStringMap TextTableReader::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qCritical("text table %s cannot be opened", qUtf8Printable(path));
    // Stops a build with assertions on; elsewhere the caller goes on with an empty table.
    Q_ASSERT_X(false, "TextTableReader::load", "embedded text table missing");
    return {};
  }
  QString error;
  std::optional<OrderedStringMap> table = parse(file.readAll(), &error);
  if (!table) {
    qCritical("text table %s is unreadable: %s", qUtf8Printable(path), qUtf8Printable(error));
    Q_ASSERT_X(false, "TextTableReader::load", "embedded text table malformed");
    return {};
  }
  return *std::move(table);
}
