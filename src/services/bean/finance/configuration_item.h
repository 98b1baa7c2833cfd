#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One choice of a financing configuration list: its identifier and the text
// shown. Both keys are required texts.
struct ConfigurationItem {
  QString ID;
  QString Content;

  static std::optional<ConfigurationItem> fromJson(const QJsonObject& json);
  // "ID", "Content".
  OrderedJsonMap toJson() const;

  bool operator==(const ConfigurationItem&) const = default;
};

namespace ConfigurationItems {

// The "Content" of the last item whose "ID" is `id`, or nothing.
std::optional<QString> lastContentOf(const QList<ConfigurationItem>& items, const QString& id);
// The "Content" of the first item whose "ID" is `id`, or nothing.
std::optional<QString> firstContentOf(const QList<ConfigurationItem>& items, const QString& id);

}  // namespace ConfigurationItems
