#pragma once

#include <QString>

#include <utility>
#include <variant>

// The outcome of a database operation: a value, or the error text of the
// statement (or check) that failed. Failures never travel as exceptions.
// A failed result still carries a default value (an empty record, 0, false),
// so a caller that treats "failed" like "nothing stored" can read `value`.
template <class T>
struct DbResult {
  T value{};
  QString error;
  bool ok = true;

  static DbResult success(T v) { return DbResult{std::move(v), QString(), true}; }
  static DbResult failure(QString text) { return DbResult{T{}, std::move(text), false}; }
};

// An operation that answers only success or failure.
using DbStatus = DbResult<std::monostate>;

inline DbStatus dbSuccess() { return DbStatus::success({}); }
