/*
 * Turns decoded reply objects into a response of code, message and payload, and builds the same
 * shape for failures. Raw bytes are parsed first and then go through fromJson, which renders code
 * and message as text with valueText and keeps the payload as JSON. Numbers not held as integers
 * pass on to fractionalText.
 */
#include "services/bean/common/base_response.h"

#include "utils/common/decimal_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>

#include <cmath>

QString BaseResponse::valueText(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: {
      const QVariant v = value.toVariant();
      // toVariant gives LongLong when the number is held as an integer, so 9007199254740993 prints
      // exactly; going through double would round it to 9007199254740992.
      if (v.typeId() == QMetaType::LongLong) return QString::number(v.toLongLong());
      return fractionalText(value.toDouble());
    }
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
  }
  return QStringLiteral("null");
}

QString BaseResponse::fractionalText(double value) {
  if (!std::isfinite(value)) return QStringLiteral("null");
  QString text = DecimalText::shortest(value);
  // Stays recognisably fractional, so that 0.0 never reads like the integer 0.
  if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
  return text;
}

BaseResponse BaseResponse::fromJson(const QJsonObject& json) {
  BaseResponse r;
  r.code = valueText(json.value(QStringLiteral("code")));
  QJsonValue message = json.value(QStringLiteral("msg"));
  if (message.isNull() || message.isUndefined()) message = json.value(QStringLiteral("message"));
  // Checked before valueText, which would turn a missing message into the text "null".
  r.msg = (message.isNull() || message.isUndefined()) ? QString() : valueText(message);
  r.data = json.value(QStringLiteral("data"));
  return r;
}

OrderedJsonMap BaseResponse::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("msg"), msg);
  out.insert(QStringLiteral("data"), OrderedJsonValue::fromJsonValue(data));
  return out;
}

BaseResponse BaseResponse::failure(const QString& description) {
  return BaseResponse(failureCode(), description.isEmpty() ? unknownErrorText() : description, QJsonValue::Null);
}

std::optional<BaseResponse> baseResponseFromJson(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  // An object without any envelope key still passes and reads as code "null" with an empty
  // message.
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  return BaseResponse::fromJson(doc.object());
}
