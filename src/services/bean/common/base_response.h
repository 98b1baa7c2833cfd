#pragma once

#include "utils/common/ordered_json_map.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The outer shape of every REST reply: a code, a message and a payload.
//
// `code` is always text, whatever type the reply used: 0 reads as "0", 200 as
// "200", a fractional number keeps its fraction ("0.0"), and a missing code
// reads as "null". Reading the message falls back from "msg" to "message".
class BaseResponse {
 public:
  QString code;
  QJsonValue data;  // unchanged; undefined/null when the reply had none
  QString msg;

  BaseResponse() = default;
  BaseResponse(QString code, QString msg, QJsonValue data = QJsonValue::Null)
      : code(std::move(code)), data(std::move(data)), msg(std::move(msg)) {}

  static BaseResponse fromJson(const QJsonObject& json);
  // "code", "msg", "data" in this order.
  OrderedJsonMap toJson() const;

  // The envelope every transport failure turns into: code "999999", the
  // failure's description (or "未知错误" when it has none), no data.
  static BaseResponse failure(const QString& description = {});

  static QString failureCode() { return QStringLiteral("999999"); }
  static QString unknownErrorText() { return QStringLiteral("未知错误"); }

  // The text a JSON value reads as when a text is expected: text unchanged,
  // integers in decimal, fractional numbers with their fraction ("0.0",
  // "1.5"), flags and null by name, lists and maps as compact JSON.
  static QString valueText(const QJsonValue& value);
  // A number that was written with a fraction or an exponent: "0.0", "1.5".
  static QString fractionalText(double value);
};

// Decodes JSON text and builds the envelope; nothing when the text is not a
// JSON object.
std::optional<BaseResponse> baseResponseFromJson(const QByteArray& json);
