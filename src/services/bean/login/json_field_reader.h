#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <QList>

#include <optional>

// Reads the members of a decoded JSON object with the types the server
// promises. A member that is absent or null reads as nothing; a member of
// another JSON type reads as nothing too and marks the whole read as failed,
// so a record parser answers "no record" instead of a half-filled one.
// Integers are read as qint64 without passing through double.
class JsonFieldReader {
 public:
  explicit JsonFieldReader(const QJsonObject& object) : object_(object) {}

  std::optional<QString> text(const QString& key);
  std::optional<qint64> integer(const QString& key);
  std::optional<QJsonArray> array(const QString& key);
  std::optional<QJsonObject> object(const QString& key);
  // A reply code: text as it stands, a number as its decimal text.
  std::optional<QString> code(const QString& key);

  // A member holding an array of records of type R (each element an object
  // that R::fromJson accepts). Absent or null reads as an empty list.
  template <class R>
  QList<R> list(const QString& key);

  // Marks the read as failed from outside (a nested record that failed).
  void fail(const QString& key);

  bool ok() const { return failedKey_.isEmpty(); }
  // The first member that had the wrong type.
  const QString& failedKey() const { return failedKey_; }

  // An integral JSON number as qint64 (a whole double within 2^53 too);
  // nothing for any other value.
  static std::optional<qint64> toInteger(const QJsonValue& value);

 private:
  // The member, or nothing when absent or null.
  std::optional<QJsonValue> member(const QString& key) const;

  QJsonObject object_;
  QString failedKey_;
};

template <class R>
QList<R> JsonFieldReader::list(const QString& key) {
  QList<R> out;
  const auto items = array(key);
  if (!items) return out;
  out.reserve(items->size());
  for (const QJsonValue& item : *items) {
    std::optional<R> record = item.isObject() ? R::fromJson(item.toObject()) : std::nullopt;
    if (!record) {
      fail(key);
      return {};
    }
    out.append(std::move(*record));
  }
  return out;
}
