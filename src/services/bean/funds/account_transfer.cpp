/*
 * Reads institution accounts leniently in their members but strictly in their list: an odd member
 * becomes text or "", while one element that is no object discards the whole list. listFromJson
 * hands each element to fromJson, which cannot fail.
 */
#include "services/bean/funds/account_transfer.h"

#include "utils/common/decimal_text.h"

#include <QJsonArray>

namespace {

QString textOfValue(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: return DecimalText::shortest(value.toDouble());
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, a missing key, an array and an object all end here.
    default: return QString();
  }
}

}  // namespace

AccountTransfer AccountTransfer::fromJson(const QJsonObject& json) {
  return AccountTransfer{
      textOfValue(json.value(QLatin1String("id"))), textOfValue(json.value(QLatin1String("organCode"))),
      textOfValue(json.value(QLatin1String("name"))), textOfValue(json.value(QLatin1String("money")))};
}

std::optional<QList<AccountTransfer>> AccountTransfer::listFromJson(const QJsonValue& json) {
  // An empty array passes this test and gives an empty list, which callers can tell from nothing.
  if (!json.isArray()) return std::nullopt;
  QList<AccountTransfer> accounts;
  for (const QJsonValue& element : json.toArray()) {
    if (!element.isObject()) return std::nullopt;
    accounts.append(fromJson(element.toObject()));
  }
  return accounts;
}

OrderedJsonMap AccountTransfer::toJson() const {
  return {{"id", id}, {"organCode", organCode}, {"name", name}, {"money", money}};
}
