#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <optional>

// The one reader of a decoded JSON record's members, for every record type.
// Each member is read in one of three forms:
//   text(key)                 optional: absent or null reads as nothing;
//   requiredText(key)         required: absent or null fails the read;
//   text(key, fallback)       absent or null reads as the fallback.
// A member of another JSON type fails the read in every form, so a record
// parser answers "no record" (std::nullopt) instead of a half-filled one;
// failedKey() names the first member at fault. Never throws. Integers are
// read as qint64 without passing through double above 2^53.
class JsonFieldReader {
 public:
  explicit JsonFieldReader(const QJsonObject& object) : object_(object) {}

  std::optional<QString> text(const QString& key);
  std::optional<qint64> integer(const QString& key);
  std::optional<double> number(const QString& key);  // any JSON number
  std::optional<QJsonArray> array(const QString& key);
  std::optional<QJsonObject> object(const QString& key);
  // A reply code: text as it stands, a number as its decimal text.
  std::optional<QString> code(const QString& key);

  QString requiredText(const QString& key);
  qint64 requiredInteger(const QString& key);
  double requiredNumber(const QString& key);
  QJsonObject requiredObject(const QString& key);

  QString text(const QString& key, const QString& fallback);
  qint64 integer(const QString& key, qint64 fallback);
  double number(const QString& key, double fallback);

  // The member as it stands (undefined when absent).
  QJsonValue value(const QString& key) const;
  bool contains(const QString& key) const { return find(key).has_value(); }

  // A member holding an array of records of type R (each element an object
  // that R::fromJson or R::read accepts); one bad element fails the read.
  // list: absent or null reads as an empty list; requiredList fails.
  template <class R>
  QList<R> list(const QString& key) {
    return records<R>(key, false);
  }
  template <class R>
  QList<R> requiredList(const QString& key) {
    return records<R>(key, true);
  }
  // A list of numbers, or of integers; an empty list when absent.
  QList<double> numbers(const QString& key);
  QList<qint64> integers(const QString& key);

  // Marks the read as failed from outside (a nested record that failed).
  void fail(const QString& key = QString());

  bool ok() const { return !failed_; }
  // The first member at fault (empty when the failure named none).
  const QString& failedKey() const { return failedKey_; }

  // An integral JSON number as qint64 (a whole double within 2^53 too);
  // nothing for any other value.
  static std::optional<qint64> toInteger(const QJsonValue& value);

 private:
  // The member where it lies in the object (no copy), or nothing when absent;
  // member(): nothing when absent or null.
  std::optional<QJsonValueConstRef> find(const QString& key) const;
  std::optional<QJsonValueConstRef> member(const QString& key) const;
  std::optional<QJsonArray> array(const QString& key, bool required);
  template <class R>
  QList<R> records(const QString& key, bool required);

  QJsonObject object_;
  // The object's keys in its own order, taken in one pass at the first
  // look-up: a record reads most of its members, and comparing a key with a
  // few others of mostly different lengths costs far less than a search of
  // the object per member. Objects with many members are searched instead.
  static constexpr qsizetype kKeysCompared = 32;
  mutable QVarLengthArray<QString, kKeysCompared> keys_;
  mutable bool keysTaken_ = false;
  QString failedKey_;
  bool failed_ = false;
};

template <class R>
QList<R> JsonFieldReader::records(const QString& key, bool required) {
  QList<R> out;
  const std::optional<QJsonArray> items = array(key, required);
  if (!items) return out;
  out.reserve(items->size());
  for (const auto& item : *items) {  // references into the array, no copies
    bool read = false;
    if constexpr (requires(R& r) { R::read(QJsonObject(), r); }) {
      // Large records are filled where they stay instead of being moved there.
      read = item.isObject() && R::read(item.toObject(), out.emplace_back());
    } else {
      std::optional<R> record = item.isObject() ? R::fromJson(item.toObject()) : std::nullopt;
      if (record) out.append(std::move(*record));
      read = record.has_value();
    }
    if (!read) {
      fail(key);
      return {};
    }
  }
  return out;
}
