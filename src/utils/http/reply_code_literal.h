#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// Qt's JSON values store an integral number written with a fraction or an
// exponent ("code": 0.0, 2e2) as an integer, so 0.0 would pass for 0. The
// reply code is read from the text instead: these helpers find the literal
// of a top-level member and keep such a code recognisably fractional.
class ReplyCodeLiteral {
 public:
  // The raw text of the top-level member `key` of a JSON object text (the
  // last one when repeated); nothing when the text is no object or has none.
  static std::optional<QByteArray> topLevel(const QByteArray& json, const QByteArray& key);

  // When the reply's "code" was written as a number with a fraction or an
  // exponent, replaces it in `reply` by its text ("0.0", "200.0").
  static void keepFraction(const QByteArray& json, QJsonObject& reply);
};
