/*
 * Reads and writes the five numbers of an FxCashModel under the same keys, in the same order.
 */
#include "services/bean/funds/fx_cash_model.h"

#include <QJsonValue>

std::optional<FxCashModel> FxCashModel::fromJson(const QJsonObject& json) {
  FxCashModel m;
  // Pairs each key with the address of its field in the local m, so m must be declared first. A
  // new field needs an entry here and in toJson.
  const std::pair<const char*, double*> fields[] = {{"currentCash", &m.currentCash},
                                                    {"interest", &m.interest},
                                                    {"withDrawcash", &m.withDrawcash},
                                                    {"remainderCash", &m.remainderCash},
                                                    {"levleRecordId", &m.levleRecordId}};
  for (const auto& [key, field] : fields) {
    const QJsonValue value = json.value(QLatin1String(key));
    // Absent, null and text values all fail this test; "5" in quotes is refused, 5 is accepted.
    if (!value.isDouble()) return std::nullopt;
    *field = value.toDouble();
  }
  return m;
}

OrderedJsonMap FxCashModel::toJson() const {
  return {{"currentCash", currentCash},
          {"interest", interest},
          {"withDrawcash", withDrawcash},
          {"remainderCash", remainderCash},
          {"levleRecordId", levleRecordId}};
}
