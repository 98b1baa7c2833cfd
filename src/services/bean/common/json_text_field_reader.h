#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The twin of JsonFieldReader for replies read straight from their JSON text
// (large lists, on a worker), without building Qt's JSON objects first.
// Records read their members with the same calls, under the same rules:
// absent or null reads as nothing, a member of another JSON type fails the
// read, integers above 2^53 are exact, failedKey() names the first member at
// fault. A member repeated in an object reads as its last occurrence, as Qt's
// decoder keeps it. Record keys are compared as text (any key works; ASCII
// keys are compared fastest).
//
// A text this reader does not take (not a JSON object, or JSON it is stricter
// about than Qt's decoder: control characters in strings, lone surrogates;
// or a number beyond double, above the largest or so small it would read as
// 0, which Qt's decoder refuses) reads as nothing, so that the caller can
// fall back to Qt's decoder and get exactly the usual answer.
class JsonTextFieldReader {
 public:
  // Reads `text` as a JSON object: `read` gets the object's reader and its
  // answer is returned. False when the text is not a JSON object this reader
  // takes (`read` then never runs).
  static bool readObject(const QByteArray& text, const std::function<void(JsonTextFieldReader&)>& read);

  std::optional<QString> text(const QString& key);
  std::optional<qint64> integer(const QString& key);
  std::optional<double> number(const QString& key);  // any JSON number
  // A reply code: text as it stands, a number as its decimal text.
  std::optional<QString> code(const QString& key);

  QString requiredText(const QString& key);
  qint64 requiredInteger(const QString& key);
  double requiredNumber(const QString& key);

  QString text(const QString& key, const QString& fallback);
  qint64 integer(const QString& key, qint64 fallback);
  double number(const QString& key, double fallback);

  // The member decoded as Qt's decoder would have it (undefined when absent).
  QJsonValue value(const QString& key) const;
  bool contains(const QString& key) const;
  // Every member decoded as Qt's decoder would have it, except `key` when it
  // holds a list or a map (a reply's envelope without its payload).
  QJsonObject decodedExcept(const QString& key) const;

  // A member holding an array of records of type R (each element an object
  // that R::fromText accepts); one bad element fails the read. list: absent
  // or null reads as an empty list; requiredList fails.
  template <class R>
  QList<R> list(const QString& key) {
    return records<R>(key, false);
  }
  template <class R>
  QList<R> requiredList(const QString& key) {
    return records<R>(key, true);
  }

  void fail(const QString& key = QString());
  bool ok() const { return !failed_; }
  const QString& failedKey() const { return failedKey_; }

  struct Members;  // the object's members, taken in one pass (defined with the reader)
  explicit JsonTextFieldReader(const Members& members) : members_(members) {}

 private:
  // Runs `read` on each element of the array member `key`; false when the
  // member is no array (or absent and required) or an element is no object
  // or `read` refused it. `size` receives the element count first.
  bool eachObject(const QString& key, bool required, const std::function<void(qsizetype size)>& size,
                  const std::function<bool(JsonTextFieldReader&)>& read);
  template <class R>
  QList<R> records(const QString& key, bool required);

  const Members& members_;
  QString failedKey_;
  bool failed_ = false;
};

template <class R>
QList<R> JsonTextFieldReader::records(const QString& key, bool required) {
  QList<R> out;
  const bool read = eachObject(
      key, required, [&out](qsizetype size) { out.reserve(size); },
      [&out](JsonTextFieldReader& element) {
        std::optional<R> record = R::fromText(element);
        if (!record) return false;
        out.append(std::move(*record));
        return true;
      });
  if (!read) {
    fail(key);
    return {};
  }
  return out;
}
