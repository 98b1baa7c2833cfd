/*
 * Reads and writes one ID and Content pair, and looks up a Content by ID from either end of a
 * list. The two lookups differ only when an ID repeats: for (1, A), (1, B) lastContentOf gives B
 * and firstContentOf gives A.
 */
#include "services/bean/finance/configuration_item.h"

#include "services/bean/common/json_field_reader.h"

std::optional<ConfigurationItem> ConfigurationItem::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  ConfigurationItem item{in.requiredText(QStringLiteral("ID")), in.requiredText(QStringLiteral("Content"))};
  // One test covers both reads above, so it has to follow them.
  if (!in.ok()) return std::nullopt;
  return item;
}

OrderedJsonMap ConfigurationItem::toJson() const {
  return OrderedJsonMap{{QStringLiteral("ID"), ID}, {QStringLiteral("Content"), Content}};
}

std::optional<QString> ConfigurationItems::lastContentOf(const QList<ConfigurationItem>& items, const QString& id) {
  for (auto it = items.crbegin(); it != items.crend(); ++it)
    if (it->ID == id) return it->Content;
  return std::nullopt;
}

std::optional<QString> ConfigurationItems::firstContentOf(const QList<ConfigurationItem>& items, const QString& id) {
  for (const ConfigurationItem& item : items)
    if (item.ID == id) return item.Content;
  return std::nullopt;
}
