/*
 * Reads the five choice lists of the financing forms through one JsonFieldReader and writes them
 * back under the same keys. The items themselves are handled by ConfigurationItem.
 */
#include "services/bean/finance/finance_configure_model.h"

#include "services/bean/common/json_field_reader.h"

namespace {

// Converts the items one by one in list order; an empty list gives an empty array, so its key is
// still written.
OrderedJsonValue configurationItemsJson(const QList<ConfigurationItem>& items) {
  QList<OrderedJsonValue> out;
  out.reserve(items.size());
  for (const ConfigurationItem& item : items) out.append(item.toJson());
  return out;
}

}  // namespace

std::optional<FinanceConfigureModel> FinanceConfigureModel::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  FinanceConfigureModel model;
  model.closeLineList = in.requiredList<ConfigurationItem>(QStringLiteral("closeLineList"));
  model.effectMonthList = in.requiredList<ConfigurationItem>(QStringLiteral("effectMonthList"));
  model.levelRateList = in.requiredList<ConfigurationItem>(QStringLiteral("levelRateList"));
  model.warnLineList = in.requiredList<ConfigurationItem>(QStringLiteral("warnLineList"));
  model.yearRateList = in.requiredList<ConfigurationItem>(QStringLiteral("yearRateList"));
  // The lists above are assigned without a check of their own. This single test stands for all
  // five and must stay after the last read, or a partly filled model could be returned.
  if (!in.ok()) return std::nullopt;
  return model;
}

OrderedJsonMap FinanceConfigureModel::toJson() const {
  return OrderedJsonMap{{QStringLiteral("closeLineList"), configurationItemsJson(closeLineList)},
                        {QStringLiteral("effectMonthList"), configurationItemsJson(effectMonthList)},
                        {QStringLiteral("levelRateList"), configurationItemsJson(levelRateList)},
                        {QStringLiteral("warnLineList"), configurationItemsJson(warnLineList)},
                        {QStringLiteral("yearRateList"), configurationItemsJson(yearRateList)}};
}
