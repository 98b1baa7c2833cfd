#pragma once

#include "services/bean/finance/configuration_item.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>

#include <optional>

// The choices of the financing forms: the data of the configuration reply.
// The five lists are required and keep the order received. The line lists
// are keyed by a ratio's "Content" (their "ID"); the period and ratio "ID"s
// are what an application sends.
struct FinanceConfigureModel {
  QList<ConfigurationItem> closeLineList;
  QList<ConfigurationItem> effectMonthList;
  QList<ConfigurationItem> levelRateList;
  QList<ConfigurationItem> warnLineList;
  QList<ConfigurationItem> yearRateList;

  static std::optional<FinanceConfigureModel> fromJson(const QJsonObject& json);
  // The five lists, in the order above.
  OrderedJsonMap toJson() const;

  bool operator==(const FinanceConfigureModel&) const = default;
};
